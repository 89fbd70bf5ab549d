#include "AtualizarBanco.h"

#include "data/motor/dao/Motor.h"
#include "util/Mensagem.h"

namespace containers {

namespace {

const char *kMensagemOcupado =
    "O banco de dados de Zelta está com uma versão diferente do programa e precisa ser atualizado.\n"
    "A atualização no banco de dados não pode ser efetuada, pois algum módulo do Zelta está em uso!\n"
    "Para que a atualização possa ser efetuada: \n"
    "-> Feche todos os módulos do Zelta\n"
    "-> Pressione o botão Repetir";

// Executa a instrução de estrutura; repete enquanto o operador pedir.
// Devolve true quando a instrução rodou.
bool executarEstrutura(jet::Database &banco, const QString &sql, const QString &prefixo,
                       std::initializer_list<int> jaExiste)
{
    for (;;) {
        try {
            banco.Execute(sql);
            return true;
        } catch (const jet::ErroJet &e) {
            if (jet::erro::ehTabelaEmUso(e.Number())) {
                if (fMensagem(QString::fromUtf8(kMensagemOcupado), msg::vbRetryCancel + msg::vbCritical) == msg::vbRetry)
                    continue;
                return false;
            }
            for (int n : jaExiste)
                if (e.Number() == n)
                    return false;
            MensagemErroAtualizacao(prefixo, e.Number(), QString());
            return false;
        }
    }
}

}  // namespace

bool TabelaExiste(jet::Database &banco, const QString &nome)
{
    try {
        // Conjunto de tabela: abre sem ler as linhas.
        jet::Recordset rs = banco.OpenRecordset(nome, jet::dbOpenTable);
        rs.Close();
        return true;
    } catch (const jet::ErroJet &e) {
        // Ocupado não é "não existe": criar por cima seria pior que avisar.
        if (jet::erro::ehFalhaDeAcesso(e.Number()))
            throw;
        return false;
    }
}

bool CriarTabela(jet::Database &banco, const QString &tabela, const QString &colunas, bool comChave,
                 const QString &nomeChave, const QString &colunasChave, const QString &extra)
{
    if (banco.tableDef(tabela))
        return false;
    QString sql = QStringLiteral("CREATE TABLE ") + tabela + QLatin1Char('(') + colunas;
    if (comChave)
        sql += QStringLiteral(", CONSTRAINT ") + nomeChave + QStringLiteral(" PRIMARY KEY (") + colunasChave + QLatin1Char(')');
    if (!extra.isEmpty())
        sql += QStringLiteral(", ") + extra;
    sql += QStringLiteral(" )");
    return executarEstrutura(banco, sql, QStringLiteral("CT"), {jet::erro::TabelaExiste});
}

bool CriarCampo(jet::Database &banco, const QString &tabela, const QString &definicao, const QString &extra)
{
    const QString campo = definicao.section(QLatin1Char(' '), 0, 0);
    if (const auto t = banco.tableDef(tabela))
        for (const jet::Campo &c : t->Fields)
            if (c.Name.compare(campo, Qt::CaseInsensitive) == 0)
                return false;
    QString sql = QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" ADD COLUMN ") + definicao + QLatin1Char(' ');
    if (!extra.trimmed().isEmpty())
        sql += extra;
    return executarEstrutura(banco, sql, QStringLiteral("CC"), {jet::erro::CampoExiste, jet::erro::ItemNaoEncontrado});
}

bool CriarIndice(jet::Database &banco, const QString &tabela, const QString &nome, const QString &colunas)
{
    const auto def = banco.tableDef(tabela);
    if (!def || !def->Connect.isEmpty() || IndiceExiste(banco, tabela, nome))
        return false;
    return executarEstrutura(banco, QStringLiteral("CREATE INDEX ") + nome + QStringLiteral(" ON ") + tabela + QStringLiteral(" (")
                                        + colunas + QLatin1Char(')'),
                             QStringLiteral("CI"), {jet::erro::IndiceExiste});
}

void MensagemErroAtualizacao(const QString &prefixo, int numero, const QString &texto)
{
    fMensagem(QStringLiteral("Ocorreu o erro ") + QLatin1Char(' ') + (prefixo.isEmpty() ? QString() : prefixo + QLatin1Char('-'))
                  + QString::number(numero) + (texto.isEmpty() ? QStringLiteral(" na atualização do banco de dados.") : texto),
              msg::vbCritical);
}

void AtualizarBanco(jet::Database &banco, const std::function<void()> &reabrir)
{
    bool criou = false;
    if (!TabelaExiste(banco, QStringLiteral("Tabela_Vasilhames"))) {
        criou = CriarTabela(banco, QStringLiteral("Tabela_Vasilhames"),
                            QStringLiteral("Codigo LONG, Dia DATE, Funcionario LONG, Codigo_Vasilhame TEXT(40), "
                                           "Quantidade DOUBLE, QuantidadeBaixada DOUBLE, DataBaixa DATE, Num_NF LONG, "
                                           "FuncionarioBaixa LONG, Data_GPO DATE"),
                            true, QStringLiteral("ID_Vasilhames"), QStringLiteral("Codigo, Codigo_Vasilhame"), QString());
    }
    // O contador é conferido sempre: sem ele toda entrada falharia.
    criou = CriarCampo(banco, QStringLiteral("Tabela_NF"), QStringLiteral("Vasilhames LONG"), QString()) || criou;
    // A consulta de operações filtra e ordena pelo dia: sem o índice, cada
    // consulta lê todos os recibos antes da primeira linha.
    CriarIndice(banco, QStringLiteral("Tabela_Vasilhames"), QStringLiteral("Dia"), QStringLiteral("Dia"));
    // Os vasilhames em aberto por vasilhame leem as linhas por este índice:
    // já na ordem do código, com tudo que a soma usa, sem passar pela tabela.
    CriarIndice(banco, QStringLiteral("Tabela_Vasilhames"), QStringLiteral("Vasilhame"),
                QStringLiteral("Codigo_Vasilhame, Dia, Quantidade, QuantidadeBaixada, DataBaixa"));
    // Por recibo: as linhas já na ordem do dia e do recibo, com tudo que a
    // visão mostra, sem passar pela tabela nem ordenar.
    CriarIndice(banco, QStringLiteral("Tabela_Vasilhames"), QStringLiteral("DiaRecibo"),
                QStringLiteral("Dia, Codigo, Codigo_Vasilhame, Funcionario, Quantidade, QuantidadeBaixada, DataBaixa"));
    // Por funcionário: as linhas agrupadas por funcionário e recibo, idem.
    CriarIndice(banco, QStringLiteral("Tabela_Vasilhames"), QStringLiteral("FuncionarioRecibo"),
                QStringLiteral("Funcionario, Codigo, Dia, Quantidade, QuantidadeBaixada, DataBaixa"));
    CriarIndiceVasilhames(banco);
    if (criou)
        reabrir();
}

bool IndiceExiste(jet::Database &banco, const QString &tabela, const QString &indice)
{
    try {
        jet::Recordset rs = banco.OpenRecordset(tabela, jet::dbOpenTable);
        rs.setIndex(indice);
        return true;
    } catch (const jet::ErroJet &e) {
        if (jet::erro::ehFalhaDeAcesso(e.Number()))
            throw;
        return false;
    }
}

void CriarIndiceVasilhames(jet::Database &banco)
{
    // A conferência de todo código digitado agrupa os vasilhames dos produtos
    // que usam vasilhame: com este índice o banco lê só esses, já em ordem,
    // sem passar pela tabela.
    CriarIndice(banco, QStringLiteral("TABELA_PRO"), QStringLiteral("UsaVasilhame"),
                QStringLiteral("USA_VASILHAME, Codigo_Vasilhame"));
}

}  // namespace containers
