#include "EmissorSqlite.h"

#include "ErroJet.h"
#include "Motor.h"
#include "ParserJet.h"
#include "TradutorInterno.h"

#include <QHash>

namespace jet {

using namespace arvore;
using tradutor::aspasDuplas;
using tradutor::aspasSimples;

TipoExpr tipoExprDeDao(int tipoDao)
{
    switch (tipoDao) {
    case dbText: case dbMemo: case dbGUID: return TipoExpr::Texto;
    case dbBoolean: return TipoExpr::Logico;
    case dbByte: case dbInteger: case dbLong: return TipoExpr::Inteiro;
    case dbCurrency: return TipoExpr::Moeda;
    case dbSingle: case dbDouble: case dbDecimal: return TipoExpr::Duplo;
    case dbDate: return TipoExpr::Data;
    default: return TipoExpr::Variante;
    }
}

int tipoDaoDeExpr(TipoExpr tipo)
{
    switch (tipo) {
    case TipoExpr::Texto: return dbText;
    case TipoExpr::Logico: return dbBoolean;
    case TipoExpr::Inteiro: return dbLong;
    case TipoExpr::Moeda: return dbCurrency;
    case TipoExpr::Duplo: return dbDouble;
    case TipoExpr::Data: return dbDate;
    default: return 0;
    }
}

namespace {

constexpr int kProfundidadeMaxima = 16;  // consultas gravadas dentro de consultas gravadas

struct Expr {
    QString sql;
    TipoExpr tipo = TipoExpr::Variante;
    bool colunaBase = false;  // coluna de tabela: já compara com a collation JET
    bool agregado = false;
    ColunaRs coluna;          // nome, tipo, tamanho quando é coluna
    QString qualificador;
};

struct Fonte {
    QString qualificador;
    QString tabela;  // vazio numa subconsulta
    std::vector<ColunaRs> colunas;
};

struct Escopo {
    std::vector<Fonte> fontes;
    const Escopo *pai = nullptr;
    const QHash<QString, Expr> *apelidos = nullptr;  // apelidos da lista do SELECT
};

// O que o chamador pede a mais de uma consulta.
struct Pedido {
    const std::vector<int> *conversao = nullptr;  // tipos DAO de destino de cada coluna (INSERT)
    bool rowid = false;                            // quer também a forma com rowid
    const Instrucao *transformacao = nullptr;      // TRANSFORM ... PIVOT da consulta de fora
};

struct Resultado {
    QString sql;
    QString sqlComRowid;
    QString tabelaUnica;
    std::vector<ColunaRs> colunas;
    Pivo pivo;
};

bool numerico(TipoExpr t)
{
    return t == TipoExpr::Inteiro || t == TipoExpr::Duplo || t == TipoExpr::Moeda || t == TipoExpr::Logico;
}

QString declaracaoPara(const ColunaRs &c)
{
    switch (c.tipo) {
    case dbText: return QStringLiteral("TEXT(%1)").arg(c.tamanho > 0 ? c.tamanho : 255);
    case dbMemo: return QStringLiteral("MEMO");
    case dbBoolean: return QStringLiteral("YESNO");
    case dbByte: return QStringLiteral("BYTE");
    case dbInteger: return QStringLiteral("SHORT");
    case dbLong: return QStringLiteral("LONG");
    case dbCurrency: return QStringLiteral("CURRENCY");
    case dbSingle: return QStringLiteral("SINGLE");
    case dbDouble: case dbDecimal: return QStringLiteral("DOUBLE");
    case dbDate: return QStringLiteral("DATETIME");
    default: return QStringLiteral("TEXT(255)");
    }
}

class Emissor {
public:
    Emissor(Catalogo &cat, int valoresForma, const std::vector<Parametro> &declarados, QString original)
        : cat_(cat), valoresForma_(valoresForma), original_(std::move(original))
    {
        for (const Parametro &p : declarados)
            parametro(p.nome, p.tipoDao);
    }

    Traducao instrucao(const Instrucao &ins)
    {
        Traducao r;
        switch (ins.tipo) {
        case Instrucao::Selecao:
            selecao(ins, r);
            break;
        case Instrucao::Insercao:
            insercao(ins, r);
            break;
        case Instrucao::Atualizacao:
            atualizacao(ins, r);
            break;
        case Instrucao::Exclusao:
            exclusao(ins, r);
            break;
        }
        r.parametros = params_;
        return r;
    }

private:
    [[noreturn]] void erroSintaxe() const { lancar(erro::SintaxeExpressao, original_); }

    // ------------------------------------------------------------ instruções
    void selecao(const Instrucao &ins, Traducao &r)
    {
        Pedido pedido;
        pedido.rowid = !ins.transformar;
        if (ins.transformar) {
            if (ins.consulta->partes.size() != 1 || ins.consulta->partes.front().grupo.empty()
                || !ins.consulta->partes.front().into.isEmpty())
                erroSintaxe();
            pedido.transformacao = &ins;
        }
        Resultado res = consulta(*ins.consulta, nullptr, pedido);
        r.pivo = std::move(res.pivo);
        const QString into = ins.consulta->partes.front().into;
        if (!into.isEmpty()) {
            if (ehNomeInterno(into))
                lancar(erro::OperacaoNaoSuportada);
            // SELECT ... INTO: a tabela nova com os tipos das colunas, depois as linhas.
            QStringList colunas;
            for (const ColunaRs &c : res.colunas) {
                const QString decl = declaracaoPara(c);
                const QString tipo = decl.section(QLatin1Char('('), 0, 0);
                const int tamanho = decl.contains(QLatin1Char('(')) ? decl.section(QLatin1Char('('), 1).chopped(1).toInt() : 0;
                colunas << aspasDuplas(c.nome) + QLatin1Char(' ') + tipoColunaJet(tipo, tamanho, c.nome).declaracao;
            }
            r.verbo = Verbo::SelectInto;
            r.tabela = into;
            r.sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(aspasDuplas(into), colunas.join(QLatin1String(", ")));
            r.posteriores << QStringLiteral("INSERT INTO %1 %2").arg(aspasDuplas(into), res.sql);
            return;
        }
        r.verbo = Verbo::Select;
        r.sql = res.sql;
        r.colunas = std::move(res.colunas);
        if (!res.tabelaUnica.isEmpty()) {
            r.tabelaUnica = true;
            r.tabela = res.tabelaUnica;
            r.sqlComRowid = res.sqlComRowid;
        }
    }

    std::vector<ColunaRs> colunasDe(const QString &tabela)
    {
        if (ehNomeInterno(tabela))
            lancar(erro::TabelaNaoEncontrada, tabela);
        auto colunas = cat_.tabela(tabela);
        if (!colunas)
            lancar(erro::TabelaNaoEncontrada, tabela);
        return *colunas;
    }

    static const ColunaRs *acharColuna(const std::vector<ColunaRs> &colunas, const QString &nome)
    {
        for (const ColunaRs &c : colunas)
            if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    }

    // Valor gravado numa coluna: convertido como o Jet converte.
    QString convertido(const Expr &e, int tipoDao) const
    {
        const TipoExpr destino = tipoExprDeDao(tipoDao);
        if (e.tipo == TipoExpr::Nulo || (e.tipo == TipoExpr::Texto && destino == TipoExpr::Texto) || tipoDao == 0)
            return e.sql;
        if (e.tipo == TipoExpr::Data)
            return QStringLiteral("%1(%2, %3, %4)").arg(QLatin1String(interna::Converter), e.sql).arg(tipoDao).arg(dbDate);
        return QStringLiteral("%1(%2, %3)").arg(QLatin1String(interna::Converter), e.sql).arg(tipoDao);
    }

    void insercao(const Instrucao &ins, Traducao &r)
    {
        r.verbo = Verbo::Insert;
        r.tabela = ins.tabela;
        const std::vector<ColunaRs> colunas = colunasDe(ins.tabela);
        std::vector<const ColunaRs *> destino;
        if (ins.colunas.empty()) {
            for (const ColunaRs &c : colunas)
                destino.push_back(&c);
        } else {
            for (const QString &nome : ins.colunas) {
                const ColunaRs *c = acharColuna(colunas, nome);
                if (!c)
                    throw ErroJet(erro::CampoDestinoDesconhecido,
                                  descricaoPadrao(erro::CampoDestinoDesconhecido, nome));
                destino.push_back(c);
            }
        }
        QStringList nomes;
        std::vector<int> tipos;
        for (const ColunaRs *c : destino) {
            nomes << aspasDuplas(c->nome);
            tipos.push_back(c->tipo);
        }
        QString origem;
        if (ins.consulta) {
            Pedido pedido;
            pedido.conversao = &tipos;
            origem = consulta(*ins.consulta, nullptr, pedido).sql;
        } else {
            if (ins.valores.size() != destino.size())
                lancar(erro::ValoresDiferentesDestino);
            const Escopo vazio;
            QStringList valores;
            for (size_t i = 0; i < ins.valores.size(); ++i)
                valores << convertido(expr(*ins.valores[i], vazio, false), destino[i]->tipo);
            origem = QLatin1String("VALUES (") + valores.join(QLatin1String(", ")) + QLatin1Char(')');
        }
        r.sql = QStringLiteral("INSERT INTO %1 (%2) %3").arg(aspasDuplas(ins.tabela), nomes.join(QLatin1String(", ")), origem);
    }

    // Folhas e condições de uma junção só de INNER JOIN.
    void achatar(const Origem &o, std::vector<const Origem *> &folhas, std::vector<const No *> &condicoes)
    {
        if (o.tipo == Origem::Juncao) {
            if (o.juncao != QLatin1String("INNER"))
                lancar(erro::OperacaoNaoSuportada);
            achatar(*o.esquerda, folhas, condicoes);
            achatar(*o.direita, folhas, condicoes);
            condicoes.push_back(o.condicao.get());
            return;
        }
        if (o.tipo != Origem::Tabela)
            lancar(erro::ConsultaNaoAtualizavel);
        folhas.push_back(&o);
    }

    static QString qualificadorDe(const Origem &o) { return o.apelido.isEmpty() ? o.nome : o.apelido; }

    QString tabelaComApelido(const Origem &o) const
    {
        QString s = aspasDuplas(o.nome);
        if (!o.apelido.isEmpty())
            s += QLatin1String(" AS ") + aspasDuplas(o.apelido);
        return s;
    }

    void atualizacao(const Instrucao &ins, Traducao &r)
    {
        r.verbo = Verbo::Update;
        std::vector<const Origem *> folhas;
        std::vector<const No *> condicoes;
        achatar(*ins.alvo, folhas, condicoes);
        Escopo escopo;
        for (const Origem *f : folhas)
            escopo.fontes.push_back({qualificadorDe(*f), f->nome, colunasDe(f->nome)});
        // A tabela alterada é a das colunas do SET (uma só).
        int alvo = -1;
        QStringList sets;
        for (const Atribuicao &a : ins.atribuicoes) {
            const auto [fonte, coluna] = localizar(*a.coluna, escopo);
            if (fonte < 0) {
                // Coluna que não existe é parâmetro sem valor, como no Jet.
                throw ErroJet(erro::ParametrosInsuficientes, descricaoPadrao(erro::ParametrosInsuficientes, QStringLiteral("1")));
            }
            if (alvo >= 0 && alvo != fonte)
                lancar(erro::OperacaoNaoSuportada);
            alvo = fonte;
            if (coluna->autoNumero)
                throw ErroJet(erro::CampoNaoAtualizavel, descricaoPadrao(erro::CampoNaoAtualizavel, coluna->nome));
            sets << aspasDuplas(coluna->nome) + QLatin1String(" = ") + convertido(expr(*a.valor, escopo, false), coluna->tipo);
        }
        const Origem &tabela = *folhas[static_cast<size_t>(alvo)];
        r.tabela = tabela.nome;
        QStringList onde;
        for (const No *c : condicoes)
            onde << expr(*c, escopo, true).sql;
        if (ins.onde)
            onde << expr(*ins.onde, escopo, true).sql;
        r.sql = QLatin1String("UPDATE ") + tabelaComApelido(tabela) + QLatin1String(" SET ") + sets.join(QLatin1String(", "));
        QStringList outras;
        for (const Origem *f : folhas)
            if (f != &tabela)
                outras << tabelaComApelido(*f);
        if (!outras.isEmpty())
            r.sql += QLatin1String(" FROM ") + outras.join(QLatin1String(", "));
        if (!onde.isEmpty())
            r.sql += QLatin1String(" WHERE ") + onde.join(QLatin1String(" AND "));
    }

    void exclusao(const Instrucao &ins, Traducao &r)
    {
        r.verbo = Verbo::Delete;
        if (ins.alvo->tipo == Origem::Tabela) {
            Escopo escopo;
            escopo.fontes.push_back({qualificadorDe(*ins.alvo), ins.alvo->nome, colunasDe(ins.alvo->nome)});
            r.tabela = ins.alvo->nome;
            r.sql = QLatin1String("DELETE FROM ") + tabelaComApelido(*ins.alvo);
            if (ins.onde)
                r.sql += QLatin1String(" WHERE ") + expr(*ins.onde, escopo, true).sql;
            return;
        }
        // DELETE T.* FROM junção: as linhas de T que a junção escolhe.
        Escopo escopo;
        registrarOrigem(*ins.alvo, escopo);
        const Fonte *alvo = &escopo.fontes.front();
        if (!ins.tabelaExcluir.isEmpty()) {
            alvo = nullptr;
            for (const Fonte &f : escopo.fontes)
                if (f.qualificador.compare(ins.tabelaExcluir, Qt::CaseInsensitive) == 0)
                    alvo = &f;
            if (!alvo)
                lancar(erro::TabelaNaoEncontrada, ins.tabelaExcluir);
        }
        if (alvo->tabela.isEmpty())
            lancar(erro::ConsultaNaoAtualizavel);
        r.tabela = alvo->tabela;
        QString sub = QLatin1String("SELECT ") + aspasDuplas(alvo->qualificador) + QLatin1String(".rowid FROM ")
                      + textoOrigem(*ins.alvo, escopo);
        if (ins.onde)
            sub += QLatin1String(" WHERE ") + expr(*ins.onde, escopo, true).sql;
        r.sql = QStringLiteral("DELETE FROM %1 WHERE rowid IN (%2)").arg(aspasDuplas(alvo->tabela), sub);
    }

    // ------------------------------------------------------------ origens
    void registrarOrigem(const Origem &o, Escopo &escopo)
    {
        switch (o.tipo) {
        case Origem::Juncao:
            registrarOrigem(*o.esquerda, escopo);
            registrarOrigem(*o.direita, escopo);
            return;
        case Origem::Sub: {
            Resultado res = consulta(*o.sub, nullptr, {});
            const QString apelido = o.apelido.isEmpty() ? QStringLiteral("zelta_sub%1").arg(++subconsultas_) : o.apelido;
            textos_.insert(&o, QLatin1Char('(') + res.sql + QLatin1String(") AS ") + aspasDuplas(apelido));
            escopo.fontes.push_back({apelido, {}, res.colunas});
            return;
        }
        case Origem::Tabela:
            break;
        }
        const QString qualificador = qualificadorDe(o);
        if (!ehNomeInterno(o.nome)) {
            if (auto colunas = cat_.tabela(o.nome)) {
                textos_.insert(&o, tabelaComApelido(o));
                escopo.fontes.push_back({qualificador, o.nome, *colunas});
                return;
            }
            if (auto sql = cat_.consulta(o.nome)) {
                // Consulta gravada usada como tabela: entra como subconsulta.
                if (++profundidade_ > kProfundidadeMaxima)
                    lancar(erro::TabelaNaoEncontrada, o.nome);
                const Instrucao gravada = lerInstrucao(tradutor::tokenizar(*sql), *sql);
                if (gravada.tipo != Instrucao::Selecao || !gravada.consulta)
                    lancar(erro::TabelaNaoEncontrada, o.nome);
                Resultado res = consulta(*gravada.consulta, nullptr, {});
                --profundidade_;
                textos_.insert(&o, QLatin1Char('(') + res.sql + QLatin1String(") AS ") + aspasDuplas(qualificador));
                escopo.fontes.push_back({qualificador, {}, res.colunas});
                return;
            }
        }
        lancar(erro::TabelaNaoEncontrada, o.nome);
    }

    // Junções à esquerda escritas em sequência; à direita, entre parênteses.
    QString textoOrigem(const Origem &o, const Escopo &escopo)
    {
        if (o.tipo != Origem::Juncao)
            return textos_.value(&o);
        QString direita = textoOrigem(*o.direita, escopo);
        if (o.direita->tipo == Origem::Juncao)
            direita = QLatin1Char('(') + direita + QLatin1Char(')');
        const QString tipo = o.juncao == QLatin1String("INNER") ? QStringLiteral("INNER JOIN")
                             : o.juncao == QLatin1String("LEFT") ? QStringLiteral("LEFT JOIN")
                                                                 : QStringLiteral("RIGHT JOIN");
        return textoOrigem(*o.esquerda, escopo) + QLatin1Char(' ') + tipo + QLatin1Char(' ') + direita
               + QLatin1String(" ON ") + expr(*o.condicao, escopo, true).sql;
    }

    // ------------------------------------------------------------ consultas
    Resultado consulta(const Consulta &c, const Escopo *pai, const Pedido &pedido)
    {
        if (c.partes.size() == 1)
            return select(c.partes.front(), &c.ordem, pai, pedido, false);
        Resultado r;
        for (size_t i = 0; i < c.partes.size(); ++i) {
            Pedido p;
            p.conversao = pedido.conversao;
            Resultado parte = select(c.partes[i], nullptr, pai, p, true);
            if (i == 0) {
                r.colunas = parte.colunas;
            } else {
                if (parte.colunas.size() != r.colunas.size())
                    lancar(erro::UniaoColunasDiferentes);
                r.sql += c.unionAll[i - 1] ? QLatin1String(" UNION ALL ") : QLatin1String(" UNION ");
            }
            r.sql += parte.sql;
        }
        // ORDER BY da união: pelas colunas do resultado.
        QStringList termos;
        for (const Ordem &o : c.ordem) {
            int posicao = -1;
            if (o.expr->op == Op::Literal && o.expr->tipo == TipoExpr::Inteiro) {
                posicao = o.expr->texto.toInt();
            } else if (o.expr->op == Op::Coluna) {
                for (size_t k = 0; k < r.colunas.size() && posicao < 0; ++k)
                    if (r.colunas[k].nome.compare(o.expr->texto, Qt::CaseInsensitive) == 0
                        || r.colunas[k].nome.compare(o.expr->qualificador + QLatin1Char('.') + o.expr->texto,
                                                     Qt::CaseInsensitive) == 0)
                        posicao = static_cast<int>(k) + 1;
            }
            if (posicao < 1 || posicao > static_cast<int>(r.colunas.size()))
                erroSintaxe();
            QString termo = QString::number(posicao);
            if (tipoExprDeDao(r.colunas[static_cast<size_t>(posicao - 1)].tipo) == TipoExpr::Texto)
                termo += QLatin1String(" COLLATE \"JET\"");
            termos << termo + (o.decrescente ? QLatin1String(" DESC") : QString());
        }
        // A união inteira vai para dentro: o SQLite erra os nomes quando o
        // ORDER BY de uma união leva COLLATE.
        if (!termos.isEmpty())
            r.sql = QLatin1String("SELECT * FROM (") + r.sql + QLatin1String(") ORDER BY ") + termos.join(QLatin1String(", "));
        return r;
    }

    // Nome que o Jet dá a cada coluna: o apelido, o nome do campo, ou Expr1000...
    static void nomear(std::vector<ColunaRs> &colunas, const std::vector<QString> &qualificadores,
                       const std::vector<bool> &deCampo)
    {
        QHash<QString, int> vezes;
        for (size_t i = 0; i < colunas.size(); ++i)
            if (deCampo[i])
                vezes[colunas[i].nome.toUpper()]++;
        for (size_t i = 0; i < colunas.size(); ++i)
            if (deCampo[i] && vezes.value(colunas[i].nome.toUpper()) > 1 && !qualificadores[i].isEmpty())
                colunas[i].nome = qualificadores[i] + QLatin1Char('.') + colunas[i].nome;
    }

    Resultado select(const Select &s, const std::vector<Ordem> *ordem, const Escopo *pai, const Pedido &pedido,
                     bool membroDeUniao)
    {
        Escopo escopo;
        escopo.pai = pai;
        for (const auto &o : s.origens)
            registrarOrigem(*o, escopo);

        // Itens: * e T.* viram as colunas; cada item sai com o nome do Jet.
        std::vector<Expr> itens;
        std::vector<ColunaRs> colunas;
        std::vector<QString> qualificadores;
        std::vector<bool> deCampo;
        QHash<QString, Expr> apelidos;
        int expressoes = 0;
        for (const Item &item : s.itens) {
            if (item.expr->op == Op::Estrela) {
                bool achou = false;
                for (const Fonte &f : escopo.fontes) {
                    if (!item.expr->qualificador.isEmpty()
                        && f.qualificador.compare(item.expr->qualificador, Qt::CaseInsensitive) != 0)
                        continue;
                    achou = true;
                    for (const ColunaRs &c : f.colunas) {
                        Expr e = deColuna(f, c);
                        itens.push_back(e);
                        colunas.push_back(e.coluna);
                        qualificadores.push_back(f.qualificador);
                        deCampo.push_back(true);
                    }
                }
                if (!achou)
                    lancar(erro::TabelaNaoEncontrada, item.expr->qualificador);
                continue;
            }
            Expr e = expr(*item.expr, escopo, false);
            ColunaRs c;
            if (item.expr->op == Op::Coluna && !e.coluna.nome.isEmpty()) {
                c = e.coluna;
                c.nome = item.apelido.isEmpty() ? e.coluna.nome : item.apelido;
            } else {
                c.tipo = tipoDaoDeExpr(e.tipo);
                c.nome = item.apelido.isEmpty() ? QStringLiteral("Expr%1").arg(1000 + expressoes++) : item.apelido;
            }
            if (!item.apelido.isEmpty())
                apelidos.insert(item.apelido.toUpper(), e);
            qualificadores.push_back(e.qualificador);
            deCampo.push_back(item.apelido.isEmpty() && item.expr->op == Op::Coluna);
            itens.push_back(e);
            colunas.push_back(c);
        }
        nomear(colunas, qualificadores, deCampo);
        escopo.apelidos = &apelidos;

        if (pedido.conversao && pedido.conversao->size() != itens.size())
            lancar(erro::ValoresDiferentesDestino);
        QStringList lista;
        bool agregado = false;
        for (size_t i = 0; i < itens.size(); ++i) {
            agregado = agregado || itens[i].agregado;
            const QString valor = pedido.conversao ? convertido(itens[i], (*pedido.conversao)[i]) : itens[i].sql;
            lista << valor + QLatin1String(" AS ") + aspasDuplas(colunas[i].nome);
        }
        Resultado r;
        if (pedido.transformacao) {
            r.pivo = pivo(*pedido.transformacao, s, escopo);
            lista << QLatin1String(Pivo::kColunas);
        }

        QString corpo;
        QStringList origens;
        for (const auto &o : s.origens)
            origens << textoOrigem(*o, escopo);
        if (!origens.isEmpty())
            corpo += QLatin1String(" FROM ") + origens.join(QLatin1String(", "));
        if (s.onde)
            corpo += QLatin1String(" WHERE ") + expr(*s.onde, escopo, true).sql;
        if (!s.grupo.empty()) {
            QStringList g;
            for (const NoP &n : s.grupo)
                g << termoOrdem(*n, escopo);
            corpo += QLatin1String(" GROUP BY ") + g.join(QLatin1String(", "));
        }
        if (s.tendo)
            corpo += QLatin1String(" HAVING ") + expr(*s.tendo, escopo, true).sql;

        QStringList termos;
        if (ordem)
            for (const Ordem &o : *ordem)
                termos << termoOrdem(*o.expr, escopo) + (o.decrescente ? QLatin1String(" DESC") : QString());
        // A tabela de referência cruzada sai na ordem dos cabeçalhos de linha.
        if (pedido.transformacao && termos.isEmpty())
            for (const NoP &n : s.grupo)
                termos << termoOrdem(*n, escopo);
        const QString ordenacao = termos.join(QLatin1String(", "));
        const QString inicio = s.distinto ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");

        r.colunas = colunas;
        if (!s.top) {
            r.sql = inicio + lista.join(QLatin1String(", ")) + corpo;
            if (!ordenacao.isEmpty())
                r.sql += QLatin1String(" ORDER BY ") + ordenacao;
            const bool simples = pedido.rowid && s.origens.size() == 1 && s.origens.front()->tipo == Origem::Tabela
                                 && !escopo.fontes.front().tabela.isEmpty() && !s.distinto && s.grupo.empty()
                                 && !s.tendo && !agregado;
            if (simples) {
                r.tabelaUnica = s.origens.front()->nome;
                r.sqlComRowid = QLatin1String("SELECT ") + aspasDuplas(escopo.fontes.front().qualificador)
                                + QLatin1String(".rowid, ") + r.sql.mid(inicio.size());
            }
            return r;
        }
        // TOP n: com ORDER BY, os empates da última posição também entram.
        bool inteiro = false;
        const qint64 n = s.top->texto.toLongLong(&inteiro);
        if (!inteiro || n < 0)
            erroSintaxe();
        if (!s.percentual && ordenacao.isEmpty()) {
            r.sql = inicio + lista.join(QLatin1String(", ")) + corpo + QLatin1String(" LIMIT ") + QString::number(n);
            if (membroDeUniao)
                r.sql = QLatin1String("SELECT * FROM (") + r.sql + QLatin1Char(')');
            return r;
        }
        const QString posicao = ordenacao.isEmpty() ? QStringLiteral("ROW_NUMBER() OVER ()")
                                                    : QLatin1String("RANK() OVER (ORDER BY ") + ordenacao + QLatin1Char(')');
        QString interno = inicio + lista.join(QLatin1String(", ")) + QLatin1String(", ") + posicao
                          + QLatin1String(" AS \"zelta_pos\"");
        if (s.percentual)
            interno += QLatin1String(", COUNT(*) OVER () AS \"zelta_total\"");
        interno += corpo;
        QStringList nomes;
        for (const ColunaRs &c : colunas)
            nomes << aspasDuplas(c.nome);
        const QString limite = s.percentual ? QStringLiteral("(\"zelta_total\" * %1 + 99) / 100").arg(n) : QString::number(n);
        r.sql = QLatin1String("SELECT ") + nomes.join(QLatin1String(", ")) + QLatin1String(" FROM (") + interno
                + QLatin1String(") WHERE \"zelta_pos\" <= ") + limite;
        if (!membroDeUniao)
            r.sql += QLatin1String(" ORDER BY \"zelta_pos\"");
        return r;
    }

    // TRANSFORM: uma coluna por valor do pivô, que só se conhece ao executar.
    // O agregado de cada coluna só vê as linhas com aquele valor.
    Pivo pivo(const Instrucao &ins, const Select &s, const Escopo &escopo)
    {
        Pivo r;
        const Expr p = expr(*ins.pivo, escopo, false);
        if (p.agregado)
            erroSintaxe();
        const bool texto = p.tipo == TipoExpr::Texto || p.tipo == TipoExpr::Variante;
        const QString collation = texto && !p.colunaBase ? QStringLiteral(" COLLATE \"JET\"") : QString();
        condicaoPivo_ = QLatin1Char('(') + p.sql + QLatin1String(" IS ") + QLatin1String(Pivo::kValor)
                        + (texto ? QStringLiteral(" COLLATE \"JET\"") : QString()) + QLatin1Char(')');
        const Expr celula = expr(*ins.transformar, escopo, false);
        condicaoPivo_.clear();
        if (!celula.agregado)
            lancar(erro::SintaxeExpressao, original_);
        // Contagem sem linhas fica em branco, não zero.
        const bool contagem = ins.transformar->op == Op::Agregado && ins.transformar->texto == QLatin1String("COUNT");
        r.coluna = contagem ? QLatin1String("NULLIF(") + celula.sql + QLatin1String(", 0)") : celula.sql;
        r.tipoDao = tipoDaoDeExpr(celula.tipo);
        r.tipoPivo = tipoDaoDeExpr(p.tipo);
        if (!ins.pivoValores.empty()) {
            QStringList valores;
            for (const NoP &v : ins.pivoValores)
                valores << QLatin1Char('(') + expr(*v, escopo, false).sql + QLatin1Char(')');
            r.valores = QLatin1String("VALUES ") + valores.join(QLatin1String(", "));
            return r;
        }
        QStringList origens;
        for (const auto &o : s.origens)
            origens << textoOrigem(*o, escopo);
        r.valores = QLatin1String("SELECT ") + p.sql;
        if (!origens.isEmpty())
            r.valores += QLatin1String(" FROM ") + origens.join(QLatin1String(", "));
        if (s.onde)
            r.valores += QLatin1String(" WHERE ") + expr(*s.onde, escopo, true).sql;
        r.valores += QLatin1String(" GROUP BY ") + p.sql + collation + QLatin1String(" ORDER BY ") + p.sql + collation;
        return r;
    }

    // Termo de ORDER BY ou GROUP BY: número é posição; texto na ordem do Jet.
    QString termoOrdem(const No &n, const Escopo &escopo)
    {
        if (n.op == Op::Literal && n.tipo == TipoExpr::Inteiro)
            return n.texto;
        const Expr e = expr(n, escopo, false);
        if (e.tipo == TipoExpr::Texto && !e.colunaBase)
            return e.sql + QLatin1String(" COLLATE \"JET\"");
        return e.sql;
    }

    // ------------------------------------------------------------ nomes
    Expr deColuna(const Fonte &f, const ColunaRs &c) const
    {
        Expr e;
        e.sql = aspasDuplas(f.qualificador) + QLatin1Char('.') + aspasDuplas(c.nome);
        e.tipo = tipoExprDeDao(c.tipo);
        e.colunaBase = !f.tabela.isEmpty();
        e.coluna = c;
        e.qualificador = f.qualificador;
        return e;
    }

    // Fonte e coluna de uma referência no escopo (sem subir); -1 se não há.
    std::pair<int, const ColunaRs *> localizar(const No &n, const Escopo &escopo) const
    {
        int achada = -1;
        const ColunaRs *coluna = nullptr;
        for (size_t i = 0; i < escopo.fontes.size(); ++i) {
            const Fonte &f = escopo.fontes[i];
            if (!n.qualificador.isEmpty() && f.qualificador.compare(n.qualificador, Qt::CaseInsensitive) != 0)
                continue;
            if (const ColunaRs *c = acharColuna(f.colunas, n.texto)) {
                if (achada >= 0)
                    throw ErroJet(erro::CampoAmbiguo, descricaoPadrao(erro::CampoAmbiguo, n.texto));
                achada = static_cast<int>(i);
                coluna = c;
            }
        }
        return {achada, coluna};
    }

    Expr coluna(const No &n, const Escopo &escopo)
    {
        for (const Escopo *e = &escopo; e; e = e->pai) {
            const auto [fonte, c] = localizar(n, *e);
            if (fonte >= 0)
                return deColuna(e->fontes[static_cast<size_t>(fonte)], *c);
        }
        if (n.qualificador.isEmpty() && escopo.apelidos) {
            auto it = escopo.apelidos->constFind(n.texto.toUpper());
            if (it != escopo.apelidos->cend())
                return *it;
        }
        // Nome que não existe: parâmetro, que precisa de valor.
        const QString nome = n.qualificador.isEmpty() ? n.texto : n.qualificador + QLatin1Char('.') + n.texto;
        const ParametroNomeado &p = parametro(nome, 0);
        Expr r;
        r.sql = QStringLiteral("?%1").arg(p.indice);
        r.tipo = tipoExprDeDao(p.tipoDao);
        return r;
    }

    const ParametroNomeado &parametro(const QString &nome, int tipoDao)
    {
        const QString chave = nome.toUpper();
        auto it = porNome_.constFind(chave);
        if (it != porNome_.cend())
            return params_[static_cast<size_t>(*it)];
        porNome_.insert(chave, static_cast<int>(params_.size()));
        params_.push_back({nome, tipoDao, valoresForma_ + static_cast<int>(params_.size()) + 1});
        return params_.back();
    }

    // ------------------------------------------------------------ expressões
    static Expr feito(QString sql, TipoExpr tipo, bool agregado = false)
    {
        Expr e;
        e.sql = std::move(sql);
        e.tipo = tipo;
        e.agregado = agregado;
        return e;
    }

    // Comparação: em valor dá -1 ou 0, como no Jet.
    static Expr logico(const QString &sql, bool condicao, bool agregado)
    {
        if (condicao)
            return feito(sql, TipoExpr::Logico, agregado);
        return feito(QLatin1String("(-") + sql + QLatin1Char(')'), TipoExpr::Inteiro, agregado);
    }

    static QString comCollation(const Expr &a, const Expr &b, const QString &sql)
    {
        const bool texto = a.tipo == TipoExpr::Texto || b.tipo == TipoExpr::Texto;
        if (texto && !a.colunaBase && !b.colunaBase)
            return sql + QLatin1String(" COLLATE \"JET\"");
        return sql;
    }

    static QString funcao(const char *nome, const QStringList &args)
    {
        return QLatin1String(nome) + QLatin1Char('(') + args.join(QLatin1String(", ")) + QLatin1Char(')');
    }

    static TipoExpr tipoAritmetico(TipoExpr a, TipoExpr b)
    {
        if (a == TipoExpr::Nulo || b == TipoExpr::Nulo)
            return TipoExpr::Nulo;
        if (!numerico(a) || !numerico(b))
            return TipoExpr::Duplo;
        if (a == TipoExpr::Duplo || b == TipoExpr::Duplo)
            return TipoExpr::Duplo;
        if (a == TipoExpr::Moeda || b == TipoExpr::Moeda)
            return TipoExpr::Moeda;
        return TipoExpr::Inteiro;
    }

    static Expr aritmetico(const char *op, const Expr &a, const Expr &b, TipoExpr tipo)
    {
        QString sql = QLatin1Char('(') + a.sql + QLatin1Char(' ') + QLatin1String(op) + QLatin1Char(' ') + b.sql + QLatin1Char(')');
        if (tipo == TipoExpr::Moeda)
            sql = funcao(interna::Moeda, {sql});
        return feito(sql, tipo, a.agregado || b.agregado);
    }

    Expr expr(const No &n, const Escopo &escopo, bool condicao)
    {
        auto filho = [&](size_t i, bool cond = false) { return expr(*n.filhos[i], escopo, cond); };
        switch (n.op) {
        case Op::Literal:
            if (n.tipo == TipoExpr::Texto)
                return feito(aspasSimples(n.texto), TipoExpr::Texto);
            return feito(n.texto, n.tipo);
        case Op::Parametro:
            return feito(QStringLiteral("?%1").arg(n.indice), n.tipo);
        case Op::Nulo:
            return feito(QStringLiteral("NULL"), TipoExpr::Nulo);
        case Op::Coluna:
            return coluna(n, escopo);
        case Op::Estrela:
            erroSintaxe();
        case Op::Identidade:
            return feito(QStringLiteral("jet_identidade()"), TipoExpr::Inteiro);
        case Op::Funcao:
            return chamada(n, escopo);
        case Op::Agregado:
            return agregado(n, escopo);
        case Op::Neg: {
            const Expr a = filho(0);
            const TipoExpr t = a.tipo == TipoExpr::Logico ? TipoExpr::Inteiro : a.tipo;
            return feito(QLatin1String("(- ") + a.sql + QLatin1Char(')'), t, a.agregado);
        }
        case Op::Nao: {
            if (condicao) {
                const Expr a = filho(0, true);
                return feito(QLatin1String("(NOT ") + a.sql + QLatin1Char(')'), TipoExpr::Logico, a.agregado);
            }
            const Expr a = filho(0);
            return feito(QLatin1String("(~ ") + a.sql + QLatin1Char(')'), TipoExpr::Inteiro, a.agregado);
        }
        case Op::E:
        case Op::Ou: {
            const bool e = n.op == Op::E;
            const Expr a = filho(0, condicao), b = filho(1, condicao);
            const QString op = condicao ? (e ? QStringLiteral(" AND ") : QStringLiteral(" OR "))
                                        : (e ? QStringLiteral(" & ") : QStringLiteral(" | "));
            return feito(QLatin1Char('(') + a.sql + op + b.sql + QLatin1Char(')'), condicao ? TipoExpr::Logico : TipoExpr::Inteiro,
                         a.agregado || b.agregado);
        }
        case Op::Xor:
        case Op::Eqv:
        case Op::Imp: {
            const Expr a = filho(0), b = filho(1);
            QString v;
            if (n.op == Op::Imp)
                v = QStringLiteral("((~ %1) | %2)").arg(a.sql, b.sql);
            else
                v = QStringLiteral("((%1 | %2) & (~ (%1 & %2)))").arg(a.sql, b.sql);
            if (n.op == Op::Eqv)
                v = QLatin1String("(~ ") + v + QLatin1Char(')');
            if (condicao)
                v = QLatin1Char('(') + v + QLatin1String(" <> 0)");
            return feito(v, condicao ? TipoExpr::Logico : TipoExpr::Inteiro, a.agregado || b.agregado);
        }
        case Op::Pot: {
            const Expr a = filho(0), b = filho(1);
            return feito(funcao(interna::Potencia, {a.sql, b.sql}), TipoExpr::Duplo, a.agregado || b.agregado);
        }
        case Op::Div: {
            const Expr a = filho(0), b = filho(1);
            return feito(funcao(interna::Dividir, {a.sql, b.sql}), TipoExpr::Duplo, a.agregado || b.agregado);
        }
        case Op::DivInteira:
        case Op::Resto: {
            const Expr a = filho(0), b = filho(1);
            const char *f = n.op == Op::Resto ? interna::Resto : interna::DividirInteiro;
            return feito(funcao(f, {a.sql, b.sql}), TipoExpr::Inteiro, a.agregado || b.agregado);
        }
        case Op::Mult: {
            const Expr a = filho(0), b = filho(1);
            return aritmetico("*", a, b, tipoAritmetico(a.tipo, b.tipo));
        }
        case Op::Soma: {
            const Expr a = filho(0), b = filho(1);
            if (a.tipo == TipoExpr::Texto && b.tipo == TipoExpr::Texto)
                return feito(QLatin1Char('(') + a.sql + QLatin1String(" || ") + b.sql + QLatin1Char(')'), TipoExpr::Texto,
                             a.agregado || b.agregado);
            const bool variante = a.tipo == TipoExpr::Texto || b.tipo == TipoExpr::Texto || a.tipo == TipoExpr::Variante
                                  || b.tipo == TipoExpr::Variante;
            if (variante)
                return feito(funcao(interna::Somar, {a.sql, b.sql}), TipoExpr::Variante, a.agregado || b.agregado);
            if (a.tipo == TipoExpr::Data || b.tipo == TipoExpr::Data)
                return aritmetico("+", a, b, TipoExpr::Data);
            return aritmetico("+", a, b, tipoAritmetico(a.tipo, b.tipo));
        }
        case Op::Sub: {
            const Expr a = filho(0), b = filho(1);
            if (a.tipo == TipoExpr::Data)
                return aritmetico("-", a, b, b.tipo == TipoExpr::Data ? TipoExpr::Duplo : TipoExpr::Data);
            return aritmetico("-", a, b, tipoAritmetico(a.tipo, b.tipo));
        }
        case Op::Concat: {
            const Expr a = filho(0), b = filho(1);
            QStringList args = {a.sql, b.sql};
            // Uma data guardada é número: a função precisa saber para escrevê-la como data.
            if (a.tipo == TipoExpr::Data || b.tipo == TipoExpr::Data)
                args << QString::number(tipoDaoDeExpr(a.tipo)) << QString::number(tipoDaoDeExpr(b.tipo));
            return feito(funcao(interna::Concatenar, args), TipoExpr::Texto, a.agregado || b.agregado);
        }
        case Op::Igual:
        case Op::Diferente:
        case Op::Menor:
        case Op::MenorIgual:
        case Op::Maior:
        case Op::MaiorIgual: {
            static const QHash<int, QString> ops = {
                {int(Op::Igual), QStringLiteral(" = ")},      {int(Op::Diferente), QStringLiteral(" <> ")},
                {int(Op::Menor), QStringLiteral(" < ")},      {int(Op::MenorIgual), QStringLiteral(" <= ")},
                {int(Op::Maior), QStringLiteral(" > ")},      {int(Op::MaiorIgual), QStringLiteral(" >= ")},
            };
            const Expr a = filho(0), b = filho(1);
            const QString sql = QLatin1Char('(') + a.sql + ops.value(int(n.op)) + comCollation(a, b, b.sql) + QLatin1Char(')');
            return logico(sql, condicao, a.agregado || b.agregado);
        }
        case Op::Como: {
            const Expr a = filho(0), b = filho(1);
            const QString sql = QLatin1Char('(') + a.sql + (n.negado ? QLatin1String(" NOT LIKE ") : QLatin1String(" LIKE "))
                                + b.sql + QLatin1Char(')');
            return logico(sql, condicao, a.agregado || b.agregado);
        }
        case Op::EhNulo: {
            const Expr a = filho(0);
            return logico(QLatin1Char('(') + a.sql + (n.negado ? QLatin1String(" IS NOT NULL)") : QLatin1String(" IS NULL)")),
                          condicao, a.agregado);
        }
        case Op::Entre: {
            // Os limites valem em qualquer ordem, como no Jet.
            const Expr a = filho(0), de = filho(1), ate = filho(2);
            const bool texto = a.tipo == TipoExpr::Texto || de.tipo == TipoExpr::Texto || ate.tipo == TipoExpr::Texto;
            const QString primeiro = texto ? de.sql + QLatin1String(" COLLATE \"JET\"") : de.sql;
            const QString valor = texto && !a.colunaBase ? a.sql + QLatin1String(" COLLATE \"JET\"") : a.sql;
            const QString sql = QStringLiteral("(%1%2 BETWEEN min(%3, %4) AND max(%3, %4))")
                                    .arg(valor, n.negado ? QStringLiteral(" NOT") : QString(), primeiro, ate.sql);
            return logico(sql, condicao, a.agregado || de.agregado || ate.agregado);
        }
        case Op::Em: {
            const Expr a = filho(0);
            QStringList lista;
            bool texto = a.tipo == TipoExpr::Texto;
            for (size_t i = 1; i < n.filhos.size(); ++i) {
                const Expr v = filho(i);
                texto = texto || v.tipo == TipoExpr::Texto;
                lista << v.sql;
            }
            const QString valor = texto && !a.colunaBase ? a.sql + QLatin1String(" COLLATE \"JET\"") : a.sql;
            const QString sql = QLatin1Char('(') + valor + (n.negado ? QLatin1String(" NOT IN (") : QLatin1String(" IN ("))
                                + lista.join(QLatin1String(", ")) + QLatin1String("))");
            return logico(sql, condicao, a.agregado);
        }
        case Op::EmSub: {
            const Expr a = filho(0);
            const Resultado sub = consulta(*n.sub, &escopo, {});
            if (sub.colunas.size() != 1)
                lancar(erro::SubconsultaVariosCampos);
            const QString sql = QLatin1Char('(') + a.sql + (n.negado ? QLatin1String(" NOT IN (") : QLatin1String(" IN ("))
                                + sub.sql + QLatin1String("))");
            return logico(sql, condicao, a.agregado);
        }
        case Op::Existe: {
            const Resultado sub = consulta(*n.sub, &escopo, {});
            return logico(QLatin1String("(EXISTS (") + sub.sql + QLatin1String("))"), condicao, false);
        }
        case Op::SubEscalar: {
            const Resultado sub = consulta(*n.sub, &escopo, {});
            if (sub.colunas.size() != 1)
                lancar(erro::SubconsultaVariosCampos);
            return feito(QLatin1Char('(') + sub.sql + QLatin1Char(')'), tipoExprDeDao(sub.colunas.front().tipo));
        }
        }
        erroSintaxe();
    }

    Expr chamada(const No &n, const Escopo &escopo)
    {
        std::vector<Expr> args;
        bool agregado = false;
        for (const NoP &f : n.filhos) {
            args.push_back(expr(*f, escopo, false));
            agregado = agregado || args.back().agregado;
        }
        const size_t total = args.size();
        // IIF, Switch e Choose avaliam só o ramo escolhido, como nas consultas do Access.
        if (n.texto == QLatin1String("IIF")) {
            if (total != 3)
                lancar(erro::SintaxeExpressao, original_);
            const Expr cond = expr(*n.filhos[0], escopo, true);
            const TipoExpr t = args[1].tipo == args[2].tipo || args[2].tipo == TipoExpr::Nulo ? args[1].tipo
                               : args[1].tipo == TipoExpr::Nulo                               ? args[2].tipo
                                                                                               : TipoExpr::Variante;
            return feito(QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(cond.sql, args[1].sql, args[2].sql), t, agregado);
        }
        if (n.texto == QLatin1String("SWITCH")) {
            if (total < 2 || total % 2 != 0)
                lancar(erro::SintaxeExpressao, original_);
            QString sql = QStringLiteral("(CASE");
            for (size_t i = 0; i < total; i += 2)
                sql += QLatin1String(" WHEN ") + expr(*n.filhos[i], escopo, true).sql + QLatin1String(" THEN ") + args[i + 1].sql;
            return feito(sql + QLatin1String(" END)"), TipoExpr::Variante, agregado);
        }
        if (n.texto == QLatin1String("CHOOSE")) {
            if (total < 2)
                lancar(erro::SintaxeExpressao, original_);
            QString sql = QStringLiteral("(CASE CAST(%1 AS INTEGER)").arg(args[0].sql);
            for (size_t i = 1; i < total; ++i)
                sql += QStringLiteral(" WHEN %1 THEN %2").arg(i).arg(args[i].sql);
            return feito(sql + QLatin1String(" END)"), TipoExpr::Variante, agregado);
        }
        const FuncaoJet *f = funcaoJet(n.texto);
        if (!f || !f->nome)
            throw ErroJet(erro::FuncaoIndefinida, descricaoPadrao(erro::FuncaoIndefinida, n.texto));
        if (static_cast<int>(total) < f->minimo || static_cast<int>(total) > f->maximo)
            lancar(erro::SintaxeExpressao, original_);
        QStringList sqls;
        for (const Expr &a : args)
            sqls << a.sql;
        // Funções que escrevem o valor como texto precisam saber quando ele é data.
        const bool texto = n.texto == QLatin1String("CSTR") || n.texto == QLatin1String("ISDATE");
        if (texto && total == 1 && args[0].tipo == TipoExpr::Data)
            sqls << QString::number(dbDate);
        if (n.texto == QLatin1String("FORMAT") && total == 1 && args[0].tipo == TipoExpr::Data)
            sqls << QStringLiteral("'General Date'");
        TipoExpr tipo = f->retorno;
        if (f->doArgumento >= 0 && static_cast<size_t>(f->doArgumento) < total)
            tipo = args[static_cast<size_t>(f->doArgumento)].tipo;
        return feito(funcao(f->nomeSqlite, sqls), tipo, agregado);
    }

    Expr agregado(const No &n, const Escopo &escopo)
    {
        if (n.qualificador == QLatin1String("*"))
            return feito(condicaoPivo_.isEmpty() ? QStringLiteral("count(*)")
                                                 : QLatin1String("count(CASE WHEN ") + condicaoPivo_ + QLatin1String(" THEN 1 END)"),
                         TipoExpr::Inteiro, true);
        if (n.filhos.size() != 1)
            lancar(erro::SintaxeExpressao, original_);
        Expr a = expr(*n.filhos.front(), escopo, false);
        if (!condicaoPivo_.isEmpty())
            a.sql = QLatin1String("CASE WHEN ") + condicaoPivo_ + QLatin1String(" THEN ") + a.sql + QLatin1String(" END");
        const QString &m = n.texto;
        if (m == QLatin1String("COUNT"))
            return feito(funcao("count", {a.sql}), TipoExpr::Inteiro, true);
        if (m == QLatin1String("SUM")) {
            if (a.tipo == TipoExpr::Moeda)
                return feito(funcao(interna::SomaMoeda, {a.sql}), TipoExpr::Moeda, true);
            const TipoExpr t = a.tipo == TipoExpr::Inteiro || a.tipo == TipoExpr::Logico ? TipoExpr::Inteiro : TipoExpr::Duplo;
            return feito(funcao("sum", {a.sql}), t, true);
        }
        if (m == QLatin1String("AVG")) {
            if (a.tipo == TipoExpr::Moeda)
                return feito(funcao(interna::Moeda, {funcao("avg", {a.sql})}), TipoExpr::Moeda, true);
            return feito(funcao("avg", {a.sql}), TipoExpr::Duplo, true);
        }
        if (m == QLatin1String("MIN") || m == QLatin1String("MAX")) {
            const QString arg = a.tipo == TipoExpr::Texto && !a.colunaBase ? a.sql + QLatin1String(" COLLATE \"JET\"") : a.sql;
            return feito(funcao(m == QLatin1String("MIN") ? "min" : "max", {arg}), a.tipo, true);
        }
        const FuncaoJet *f = funcaoJet(m);
        if (!f || !f->nome)
            throw ErroJet(erro::FuncaoIndefinida, descricaoPadrao(erro::FuncaoIndefinida, m));
        const TipoExpr t = f->doArgumento == 0 ? a.tipo : f->retorno;
        return feito(funcao(f->nomeSqlite, {a.sql}), t, true);
    }

    Catalogo &cat_;
    int valoresForma_;
    QString original_;
    std::vector<ParametroNomeado> params_;
    QHash<QString, int> porNome_;
    QHash<const Origem *, QString> textos_;
    int subconsultas_ = 0;
    int profundidade_ = 0;
    QString condicaoPivo_;  // enquanto escreve a célula de um TRANSFORM
};

}  // namespace

Traducao emitirSqlite(const Instrucao &instrucao, Catalogo &catalogo, int valoresForma, const QString &original)
{
    Emissor e(catalogo, valoresForma, instrucao.parametros, original);
    return e.instrucao(instrucao);
}

}  // namespace jet
