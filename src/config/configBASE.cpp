/*
 * Loads the suite's general configuration into two name-keyed hashes: chaves_ for booleans and
 * valores_ for other values. The constructor works in a fixed order. It reads TABELA_CONFIG and
 * adds a row of defaults when the table is empty, then fills a missing master password and reads
 * the numbered switches from Tabela_Habilita. After that it copies the configuration columns and
 * finally derives dependent values. Later steps read what earlier ones stored, so the order
 * matters. Database errors in optional steps are caught and leave the affected names unset or
 * false; a zero business unit ends the program.
 */
#include "configBASE.h"

#include "SenhaBanco.h"

#include "data/Camada_BaseDados.h"
#include "util/DataJet.h"
#include "util/EmbaralharSenha.h"
#include "util/Encerramento.h"
#include "util/Mensagem.h"
#include "util/Texto.h"

#include <QDate>

namespace {

// Padrao keeps the table's fixed default; Igual and Negacao take the default from the referenced
// switch, as is or inverted.
enum class Regra { Padrao, Igual, Negacao };

struct Chave {
    const char *nome;
    int numero;
    bool padrao;
    Regra regra;
    const char *referencia;  // Igual/Negacao: a chave que acabou de ser lida
};

// Ordem de leitura, número e padrão: formato compartilhado com a suíte.
const Chave kChaves[] = {
#include "ChavesHabilita.inc"
};

struct Coluna {
    const char *coluna;
    const char *propriedade;
    QVariant padrao;  // inválido: um nulo deixa o valor inicial
};

}  // namespace

namespace {
// Maps a TABELA_CONFIG column to the property name it is stored under in valores_, with the value
// used when the column is null.
const Coluna kColunas[] = {
#include "ColunasConfig.inc"
};
}  // namespace

configBASE::configBASE(Camada_BaseDados &camada, jet::Database &bancoLocal, const QString &versaoSistema)
    : camada_(camada)
{
    std::optional<jet::Recordset> rs;
    // 1 e 2: a linha de configuração, criada com os padrões quando falta.
    try {
        rs = camada.ler(QStringLiteral("TABELA_CONFIG"), {.editavel = true, .chamadorTrataErro = true});
        // Only an empty table gets the default row; an existing row is not changed in this step.
        if (rs && rs->EOF_()) {
            const std::pair<const char *, QVariant> padroes[] = {
                {"Situacao_Tributaria_ICM_Saida_NE", QStringLiteral("00")}, {"Aliquota_ICM_Saida_NE", 17},
                {"Base_ICM_Saida_NE", 100}, {"MargemLucro", 60}, {"UF", QStringLiteral("RS")}, {"Tamanho_codigo", 4},
                {"Desconto", 0}, {"UltimoCodPro", 0}, {"TaxaJuros", 0}, {"imposto", 0}, {"DigitosInicio", 2},
                {"DigitosCodigo", 4}, {"DigitosPreco", 7}, {"Percent1", 0}, {"Percent2", 0}, {"Percent3", 0},
                {"TabPreco1", 0}, {"TabPreco2", 0}, {"TabPreco3", 0}, {"ICM_Frete", 0},
                {"Versao", versaoSistema.left(5)}, {"MINHA_UN", 0}, {"Dias_Folga", 0},
                {"Senha", util::fEmbaralharSenha(config::senhaMestrePadrao(), true).value_or(QString())},
                {"DiasJuros", 0}, {"DescricaoAplicacao", QStringLiteral("Aplicação")}, {"Aliquota_PIS", 0},
                {"Aliquota_Cofins", 0}, {"Multa", 0}, {"Coletor_Arquivo", QStringLiteral("Produto")},
                {"Coletor_Codigo", 14}, {"Coletor_Quantidade", 6}, {"BACKUP_QuandoFoiUltimo", QString()},
                {"BACKUP_Onde", QString()},
            };
            rs->AddNew();
            // Columns missing from this database are skipped, so an older table layout still gets
            // a row.
            for (const auto &[coluna, valor] : padroes)
                if (rs->temCampo(QLatin1String(coluna)))
                    rs->SetField(QLatin1String(coluna), valor);
            rs->Update();
            // Leaves the recordset on a row, so the checks below that require !EOF_() read the new
            // row.
            rs->MoveLast();
        }
    } catch (const jet::ErroJet &) {
        // Sem a linha, as colunas ficam nos valores iniciais; a unidade zero abaixo barra a partida.
    }
    // 3: senha mestra que falta.
    try {
        // Only a null Senha is filled; an empty string is left as it is.
        if (rs && !rs->EOF_() && rs->temCampo(QStringLiteral("Senha")) && rs->Fields(QStringLiteral("Senha")).isNull()) {
            // When scrambling yields no value, an empty string is written.
            const QString senha = util::fEmbaralharSenha(config::senhaMestrePadrao(), true).value_or(QString());
            QString sql = QStringLiteral("UPDATE TABELA_CONFIG SET SENHA =") + camada.Con_Texto(senha);
            camada.executar(sql, {.chamadorTrataErro = true, .definirIdioma = true});
        }
    } catch (const jet::ErroJet &) {
        // A senha mestra que falta é completada na próxima carga; esta segue sem ela.
    }
    // 4 a 6: as chaves.
    lerChaves(bancoLocal);
    // 7 a 13: colunas e derivados.
    if (rs && !rs->EOF_())
        lerColunas(*rs);
    // Must run after lerColunas, which stores MINHA_UN; a missing or null column gives 0, which
    // stops the program just below.
    valores_.insert(QStringLiteral("MinhaUN"), valor(QStringLiteral("MINHA_UN")).isNull() ? 0 : valor(QStringLiteral("MINHA_UN")).toInt());
    if (MinhaUN() == 0) {
        fMensagem(QStringLiteral("A unidade de negócio está com valor zero, não é possível prosseguir!"), msg::vbCritical);
        util::encerrarPrograma(1);
    }
    // Runs last because it reads MinhaUN and switches set by the earlier steps.
    derivar();
}

bool configBASE::fHabilitado(jet::Database &banco, int numero, int funcionario, bool gravar, bool padrao)
{
    // Funcionario -1 is always enabled, without opening the table.
    if (funcionario == -1)
        return true;
    jet::Recordset rs = banco.OpenRecordset(QStringLiteral("Tabela_Habilita"), jet::dbOpenTable);
    rs.setIndex(QStringLiteral("id_habilita"));
    rs.Seek(QStringLiteral("="), {numero, funcionario});
    // A missing (numero, funcionario) row is created with padrao, and padrao is returned.
    if (rs.NoMatch()) {
        rs.AddNew();
        rs.SetField(QStringLiteral("Codigo"), numero);
        rs.SetField(QStringLiteral("Funcionario"), funcionario);
        rs.SetField(QStringLiteral("Habilitado"), padrao);
        rs.Update();
        return padrao;
    }
    // With gravar, the existing row's Habilitado is set to padrao before it is read back.
    if (gravar) {
        rs.Edit();
        rs.SetField(QStringLiteral("Habilitado"), padrao);
        rs.Update();
    }
    return rs.Fields(QStringLiteral("Habilitado")).toBool();
}

// Switches are read in table order, always for funcionario 0 with gravar false, so existing rows
// are only read and missing ones are created. An Igual or Negacao reference must come earlier in
// kChaves; otherwise chave() gives false.
void configBASE::lerChaves(jet::Database &bancoLocal)
{
    for (const Chave &c : kChaves) {
        const QString nome = QLatin1String(c.nome);
        bool padrao = c.padrao;
        if (c.regra == Regra::Igual)
            padrao = chave(QLatin1String(c.referencia));
        else if (c.regra == Regra::Negacao)
            padrao = !chave(QLatin1String(c.referencia));
        bool v = false;
        try {
            v = fHabilitado(bancoLocal, c.numero, 0, false, padrao);
        } catch (const jet::ErroJet &) {
            v = false;  // uma chave que falha fica falsa, sem mensagem
        }
        chaves_.insert(nome, v);
        // Recomputes SimplesNacional as soon as the flag is read, using whatever ExcessoSublimite
        // holds at that moment (false if not yet read).
        if (nome == QLatin1String("FlagSimplesNacional"))
            Sub_Ajusta_CRT();
        if (nome == QLatin1String("TrabalharPreco4Casas"))
            valores_.insert(QStringLiteral("Mascara_Preco"), QStringLiteral("###,###,##0.00") + (v ? QStringLiteral("00") : QString()));
    }
}

// The first loop copies listed columns under their own names. The second loop renames columns
// through kColunas. A null value with an invalid padrao leaves the name absent, so valor() returns
// an invalid QVariant.
void configBASE::lerColunas(jet::Recordset &rs)
{
    // Colunas do registro padrão que a suíte lê com o mesmo nome.
    for (const char *c : {"MINHA_UN", "Percent1", "Percent2", "Percent3", "TabPreco1", "TabPreco2", "TabPreco3",
                          "DescricaoAplicacao", "SerieNFE", "IDToken", "Token", "Hvinicio", "Hvfinal"}) {
        const QString coluna = QLatin1String(c);
        if (rs.temCampo(coluna))
            valores_.insert(coluna, rs.Fields(coluna));
    }
    for (const Coluna &c : kColunas) {
        const QString coluna = QLatin1String(c.coluna);
        if (!rs.temCampo(coluna))
            continue;
        const QVariant v = rs.Fields(coluna);
        if (!v.isNull())
            valores_.insert(QLatin1String(c.propriedade), v);
        else if (c.padrao.isValid())
            valores_.insert(QLatin1String(c.propriedade), c.padrao);
    }
    // Listas de preço e percentuais dos seletores.
    for (int i = 1; i <= 3; ++i) {
        // A null TabPreco leaves ListaTabela unset; a null Percent becomes 0.0.
        const QVariant tabela = valor(QStringLiteral("TabPreco%1").arg(i));
        if (!tabela.isNull())
            valores_.insert(QStringLiteral("ListaTabela%1").arg(i), tabela.toInt());
        const QVariant percentual = valor(QStringLiteral("Percent%1").arg(i));
        valores_.insert(QStringLiteral("ListaPercent%1").arg(i), percentual.isNull() ? 0.0 : percentual.toDouble());
    }
    const QString descricao = texto(QStringLiteral("DescricaoAplicacao")).trimmed();
    // A description of only spaces becomes the default; otherwise the untrimmed original is kept.
    valores_.insert(QStringLiteral("DescricaoAplicacao"), descricao.isEmpty() ? QStringLiteral("Aplicação") : texto(QStringLiteral("DescricaoAplicacao")));
    const QString serie = texto(QStringLiteral("SerieNFE"));
    valores_.insert(QStringLiteral("SerieNFE"), serie.isEmpty() ? QStringLiteral("0") : serie);
    // True only when both token columns hold non-blank text.
    valores_.insert(QStringLiteral("UtilizaCFE"), !texto(QStringLiteral("IDToken")).trimmed().isEmpty()
                                                      && !texto(QStringLiteral("Token")).trimmed().isEmpty());
}

void configBASE::derivar()
{
    // When UNPadraoTodas is on, -1 is stored instead of the unit.
    valores_.insert(QStringLiteral("MinhaUNPadrao"), chave(QStringLiteral("UNPadraoTodas")) ? -1 : MinhaUN());
    if (texto(QStringLiteral("NomeGerente")).isEmpty())
        valores_.insert(QStringLiteral("NomeGerente"), QStringLiteral("Gerente"));
    if (texto(QStringLiteral("AgrupamentoPDO")).isEmpty())
        valores_.insert(QStringLiteral("AgrupamentoPDO"), QStringLiteral("Ambientes"));
    // Compared after SemAcentos, so accented spellings of the word match too.
    chaves_.insert(QStringLiteral("bAplicacao_Familia"), SemAcentos(texto(QStringLiteral("DescricaoAplicacao"))) == QLatin1String("FAMILIA"));
    valores_.insert(QStringLiteral("COLETOR_Separador"), QStringLiteral(","));
    chaves_.insert(QStringLiteral("COLETOR_Variavel"), false);
    chaves_.insert(QStringLiteral("TrocoEmValPgtoPrz"), false);
    // A UFLocal already stored from the columns is kept.
    if (!valores_.contains(QStringLiteral("UFLocal")))
        valores_.insert(QStringLiteral("UFLocal"), QStringLiteral("RS"));
    // Reads UFLocal and the Hv dates, so it must follow the UFLocal default above.
    chaves_.insert(QStringLiteral("Estou_em_HV"), Func_Estou_Agora_Em_Horario_Verao());
    valores_.insert(QStringLiteral("LegendaTicket"),
                    chave(QStringLiteral("PermiteTickets")) ? QStringLiteral("Ticket") : QStringLiteral("Depósito"));
    try {
        auto rs = camada_.ler(QStringLiteral("SELECT COUNT(CODIGO) FROM TABELA_GRADE"), {.chamadorTrataErro = true});
        // True only when the count is greater than zero; an error leaves the name absent, which
        // chave() reads as false.
        chaves_.insert(QStringLiteral("TemProduto_Grade"), rs && !rs->EOF_() && rs->Fields(0).toInt() > 0);
    } catch (const jet::ErroJet &) {
        // Sem TABELA_GRADE não há produto com grade: a chave fica falsa.
    }
    chaves_.insert(QStringLiteral("UtilizaSPED"), camada_.Existe_Tabela(QStringLiteral("TABELA_SPED_CONTABILISTA")));
    chaves_.insert(QStringLiteral("SoClientesDaMinhaUN"), false);
    try {
        Sub_Carregar_Data_Ultima_Nota();
    } catch (const jet::ErroJet &) {
        // Sem Tabela_Nota1 (das vendas da suíte) não há data da última venda a mostrar.
    }
}

QString configBASE::SemAcentos(const QString &vTexto)
{
    // Each pair maps every listed character to one replacement, including ordinal, section and
    // acute-accent signs.
    return util::maiusculasComTrocas(vTexto, {{u"ÁÃÂÀ", u'A'}, {u"ÉÊÈ", u'E'}, {u"ÍÌÎ", u'I'}, {u"ÓÔÕÒ", u'O'},
                                              {u"ÚÙÛ", u'U'}, {u"Ç", u'C'}, {u"º", u'o'}, {u"ª", u'a'}, {u"§", u'P'},
                                              {u"´", u'\''}});
}

bool configBASE::Func_Estou_Agora_Em_Horario_Verao() const
{
    const QVariant inicio = valor(QStringLiteral("Hvinicio")), fim = valor(QStringLiteral("Hvfinal"));
    // Both dates must be QDateTime values; a null or any other type gives false.
    if (inicio.typeId() != QMetaType::QDateTime || fim.typeId() != QMetaType::QDateTime)
        return false;
    const QDate hoje = QDate::currentDate();
    static const QStringList ufs = {"RS", "SC", "PR", "SP", "RJ", "ES", "MG", "GO", "DF", "MS", "MT"};
    // Compares dates only: the start day counts, the end day does not, and UFLocal must be one of
    // the listed states.
    return hoje >= inicio.toDateTime().date() && hoje < fim.toDateTime().date() && ufs.contains(texto(QStringLiteral("UFLocal")));
}

void configBASE::Sub_Ajusta_CRT()
{
    // SimplesNacional is the flag with no sublimit excess; it is also recomputed whenever the flag
    // is read.
    chaves_.insert(QStringLiteral("SimplesNacional"),
                   chave(QStringLiteral("FlagSimplesNacional")) && !chave(QStringLiteral("ExcessoSublimite")));
}

void configBASE::Sub_Carregar_Data_Ultima_Nota()
{
    QDate data = QDate::currentDate();
    // MAX(dia) arrives as a Jet date number and is converted with deNumeroJet.
    auto rs = camada_.ler(QStringLiteral("SELECT MAX(dia) AS DataMax FROM Tabela_Nota1 "), {.chamadorTrataErro = true});
    if (rs && !rs->EOF_() && !rs->Fields(QStringLiteral("DataMax")).isNull())
        data = util::deNumeroJet(rs->Fields(QStringLiteral("DataMax")).toDouble()).date();
    // The date is never earlier than today: a last sale yesterday still shows today's date,
    // formatted dd/MM/yyyy.
    if (data < QDate::currentDate())
        data = QDate::currentDate();
    valores_.insert(QStringLiteral("DataUltimaVenda"), data.toString(QStringLiteral("dd/MM/yyyy")));
}
