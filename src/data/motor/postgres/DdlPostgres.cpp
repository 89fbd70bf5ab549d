// As instruções de estrutura do Jet no servidor, já vinculadas ao catálogo
// (nomes como estão gravados), entram citadas; a tabela e os índices saem
// como a migração os faz.
#include "data/motor/postgres/ArmazenamentoPostgres.h"
#include "data/motor/postgres/EstruturaPostgres.h"
#include "data/motor/sql/TradutorInterno.h"
#include "data/motor/sql/VinculoDdl.h"


namespace jet {

using tradutor::aspasDuplas;

namespace {

[[noreturn]] void lancarJet(int numero, const QString &nome = {})
{
    throw ErroJet(numero, descricaoPadrao(numero, nome));
}

Campo campoDe(const ColunaRs &c)
{
    return {c.nome, c.tipo, c.tamanho, c.autoNumero};
}

}  // namespace

// Nome do índice do Jet no servidor como está gravado; vazio se não há.
QString ArmazenamentoPostgres::indiceGravado(const QString &tabela, const QString &indice)
{
    const ResultadoPg r = con_.executar(
        QStringLiteral("SELECT i.relname FROM pg_class i JOIN pg_namespace n ON n.oid = i.relnamespace "
                       "WHERE n.nspname = 'public' AND i.relkind = 'i' AND lower(i.relname) = lower($1)"),
        {nomeIndiceSqlite(tabela, indice)});
    return r.linhas() > 0 ? r.texto(0, 0) : QString();
}

QStringList ArmazenamentoPostgres::instrucoesEstrutura(const InstrucaoDdl &e)
{
    const QString tabela = aspasDuplas(e.tabela);
    if (e.verbo == Verbo::DropTable)
        return {QStringLiteral("DROP TABLE %1").arg(tabela)};
    if (!e.indice.isEmpty()) {
        const QString indice = indiceGravado(e.tabela, e.indice);
        if (indice.isEmpty())
            lancarJet(erro::IndiceInexistente, e.indice);
        // O gatilho de uma chave primária tem o nome do índice e sai com ele.
        return {QStringLiteral("DROP INDEX %1").arg(aspasDuplas(indice)),
                QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(aspasDuplas(indice), tabela)};
    }
    if (!e.coluna.isEmpty())
        return {QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(tabela, aspasDuplas(e.coluna))};
    QStringList sql, declaradas;
    for (const ColunaDdl &c : e.colunas)
        declaradas << colunaPostgres(campoDe(c.coluna)) + c.resto;
    if (e.verbo == Verbo::CreateTable)
        sql << criarTabelaPostgres(e.tabela, declaradas);
    else
        for (const QString &d : declaradas)
            sql << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(tabela, d);
    for (const IndiceDdl &i : e.indices) {
        QStringList citadas, ordenadas;
        for (int k = 0; k < i.colunas.size(); ++k) {
            citadas << aspasDuplas(i.colunas[k]);
            ordenadas << citadas.back() + (i.decrescente[k] ? QLatin1String(" DESC") : QLatin1String(""));
        }
        sql << criarIndicePostgres(e.tabela, i.nome, ordenadas, i.unico);
        if (i.primario)
            sql << chavePrimariaPostgres(e.tabela, i.nome, citadas);
    }
    return sql;
}

// A instrução e o que a completa entram juntos ou nenhum; dentro de uma
// transação do Jet, ficam nela (um Rollback as desfaz). Outra estação com a
// tabela em uso faz o servidor esperar só o tempo de ocupado: 3211.
qint64 ArmazenamentoPostgres::executarEstrutura(const Traducao &t)
{
    // A conferência dos nomes lê o catálogo de agora, não o guardado.
    esquecerEstrutura();
    con_.iniciarTransacao();
    try {
        // O catálogo conferido é o lido dentro da mesma transação.
        for (const QString &sql : instrucoesEstrutura(vincularEstrutura(*t.estrutura, *this)))
            con_.executar(sql, {}, t.verbo);
        con_.confirmarTransacao();
    } catch (...) {
        con_.reverterTransacao();
        esquecerEstrutura();
        throw;
    }
    esquecerEstrutura();
    return 0;
}

}  // namespace jet
