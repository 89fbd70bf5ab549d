// As instruções de estrutura do Jet no servidor: os nomes de tabelas,
// colunas e índices são conferidos no catálogo sem diferença de caixa, como
// no Jet, e entram citados; a tabela e os índices saem como a migração os faz.
#include "data/motor/postgres/ArmazenamentoPostgres.h"
#include "data/motor/postgres/EstruturaPostgres.h"
#include "data/motor/sql/TradutorInterno.h"

#include <algorithm>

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

// A coluna de mesmo nome, sem diferença de caixa; nullptr se não há.
const ColunaRs *achada(const std::vector<ColunaRs> &colunas, const QString &nome)
{
    const auto it = std::find_if(colunas.cbegin(), colunas.cend(),
                                 [&](const ColunaRs &c) { return c.nome.compare(nome, Qt::CaseInsensitive) == 0; });
    return it == colunas.cend() ? nullptr : &*it;
}

// O nome da coluna como está gravado. Um que não existe é 3061, como no
// arquivo; a identidade escondida da linha também não existe para o Jet.
QString gravada(const std::vector<ColunaRs> &colunas, const QString &nome)
{
    if (const ColunaRs *c = achada(colunas, nome))
        return c->nome;
    lancarJet(erro::ParametrosInsuficientes, nome);
}

QString declaracao(const ColunaDdl &c)
{
    return colunaPostgres(campoDe(c.coluna)) + c.resto;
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

QStringList ArmazenamentoPostgres::instrucoesEstrutura(const Traducao &t)
{
    const EstruturaDdl &e = t.estrutura;
    QString tabela = nomeTabela(t.tabela);
    if (t.verbo == Verbo::CreateTable) {
        if (!tabela.isEmpty())
            lancarJet(erro::TabelaExiste, tabela);
        tabela = t.tabela;
    } else if (tabela.isEmpty()) {
        lancarJet(erro::TabelaNaoEncontrada, t.tabela);
    }
    if (t.verbo == Verbo::DropTable)
        return {QStringLiteral("DROP TABLE %1").arg(aspasDuplas(tabela))};
    if (!e.indice.isEmpty()) {
        const QString indice = indiceGravado(tabela, e.indice);
        if (indice.isEmpty())
            lancarJet(erro::IndiceInexistente, e.indice);
        // O gatilho de uma chave primária tem o nome do índice e sai com ele.
        return {QStringLiteral("DROP INDEX %1").arg(aspasDuplas(indice)),
                QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(aspasDuplas(indice), aspasDuplas(tabela))};
    }
    std::vector<ColunaRs> colunas = t.verbo == Verbo::CreateTable ? std::vector<ColunaRs>{}
                                                                   : this->tabela(tabela).value_or(std::vector<ColunaRs>{});
    if (!e.coluna.isEmpty()) {
        const QString coluna = gravada(colunas, e.coluna);
        // O servidor levaria junto os índices da coluna; o Jet recusa.
        for (const Index &i : indices(tabela))
            if (i.Fields.contains(coluna))
                lancarJet(erro::CampoEmIndice);
        return {QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(aspasDuplas(tabela), aspasDuplas(coluna))};
    }
    QStringList sql, declaradas;
    for (const ColunaDdl &c : e.colunas) {
        if (achada(colunas, c.coluna.nome))
            lancarJet(erro::CampoExiste, c.coluna.nome);
        colunas.push_back(c.coluna);
        declaradas << declaracao(c);
    }
    if (t.verbo == Verbo::CreateTable)
        sql << criarTabelaPostgres(tabela, declaradas);
    else
        for (const QString &d : declaradas)
            sql << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(aspasDuplas(tabela), d);
    for (const IndiceDdl &i : e.indices) {
        if (t.verbo != Verbo::CreateTable && !indiceGravado(tabela, i.nome).isEmpty())
            lancarJet(erro::IndiceExiste);
        QStringList citadas, ordenadas;
        for (int k = 0; k < i.colunas.size(); ++k) {
            citadas << aspasDuplas(gravada(colunas, i.colunas[k]));
            ordenadas << citadas.back() + (i.decrescente[k] ? QLatin1String(" DESC") : QLatin1String(""));
        }
        sql << criarIndicePostgres(tabela, i.nome, ordenadas, i.unico);
        if (i.primario)
            sql << chavePrimariaPostgres(tabela, i.nome, citadas);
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
        for (const QString &sql : instrucoesEstrutura(t))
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
