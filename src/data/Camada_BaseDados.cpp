#include "Camada_BaseDados.h"

#include "app/Globais.h"
#include "util/DataJet.h"
#include "util/Mensagem.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cmath>
#include <memory>
#include "util/Texto.h"

using jet::ErroJet;

namespace {

const QString kQuebra = QStringLiteral("\r\n");
std::unique_ptr<Camada_BaseDados> g_compartilhada;

// Texto de um valor como o VB o converte no Windows brasileiro.
QString textoVB(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return util::textoNumeroBrasileiro(v.toDouble());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        if (d.time() == QTime(0, 0))
            return d.toString(QStringLiteral("dd/MM/yyyy"));
        if (d.date() == QDate(1899, 12, 30))
            return d.toString(QStringLiteral("HH:mm:ss"));
        return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    default:
        return v.toString();
    }
}

std::optional<QDateTime> comoData(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return util::lerDataBrasileira(v.toString());
}

bool comoBooleano(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed().toUpper();
        return !(t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("FALSE") || t == QLatin1String("FALSO"));
    }
    return v.toBool();
}

// Arquivo existe na pasta, sem distinguir maiúsculas (o nome do .LDB vem em maiúsculas).
bool existeSemCaixa(const QString &pasta, const QString &nome)
{
    const QDir d(pasta);
    for (const QString &f : d.entryList(QDir::Files | QDir::Hidden))
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

qint32 codigoComUnidade(qint32 unidade, qint64 contador)
{
    const QString texto = QStringLiteral("%1%2").arg(unidade, 2, 10, QLatin1Char('0')).arg(contador, 8, 10, QLatin1Char('0'));
    bool ok = false;
    const qint64 codigo = texto.toLongLong(&ok);
    if (!ok || codigo > INT32_MAX || codigo < INT32_MIN)
        throw ErroJet(jet::erro::Estouro, jet::descricaoPadrao(jet::erro::Estouro));
    return static_cast<qint32>(codigo);
}

// ====================================================================== vida

Camada_BaseDados::Camada_BaseDados()
{
    // Opções do Jet (travas por arquivo e buffer): guardadas, sem efeito aqui.
    jet::Workspace::padrao().SetOption(jet::Workspace::dbMaxLocksPerFile, 120000);
    jet::Workspace::padrao().SetOption(jet::Workspace::dbMaxBufferSize, 60000);
    MinhaMaquina = Outros_BuscarNumeroMaquinas();
}

Camada_BaseDados::~Camada_BaseDados()
{
    fecharBanco();
}

Camada_BaseDados &Camada_BaseDados::compartilhada()
{
    if (!g_compartilhada)
        g_compartilhada = std::make_unique<Camada_BaseDados>();
    return *g_compartilhada;
}

void Camada_BaseDados::liberar()
{
    g_compartilhada.reset();
}

void Camada_BaseDados::fecharBanco()
{
    if (BancoDados.aberto())
        BancoDados.Close();
    BancoDados = jet::Database();
}

// ====================================================================== sessão

QString Camada_BaseDados::pastaCopiaLocal()
{
    return app::pastaTemporariaUsuario() + app::nomeExecutavel() + QLatin1Char('/');
}

void Camada_BaseDados::BASE_Definir(QString &vLocal, QString &vSenha, bool vRotinaQueChamaTemTratamentoErro,
                                    bool vCopiarSQLParaTemp, bool vTenhoDadosBancoOriginal, bool vTrocarSenha,
                                    bool vSQLServerNaoExcluirTemporario, bool vForcarUtilizacaoSQLServerLocal)
{
    (void)vTrocarSenha;  // sempre falso: o sistema não troca a senha
    Erro_Limpar();
    int linha = 0;
    try {
        linha = 70;
        fecharBanco();
        if (vForcarUtilizacaoSQLServerLocal) {
            linha = 140;
            vCopiarSQLParaTemp = false;
            vTenhoDadosBancoOriginal = true;
            linha = 270;
            vLocal = pastaCopiaLocal() + Outros_Arquivos_RetornaBanco(vLocal);
        }
        linha = 290;
        BancoDados_Local = vLocal;
        linha = 300;
        BancoDados_Senha = vSenha;
        linha = 310;
        BancoDados = jet::Workspace::padrao().OpenDatabase(vLocal, false, false, BancoDados_Senha);
        linha = 320;
        const auto config = BancoDados.tableDef(QStringLiteral("TABELA_CONFIG"));
        SQL_Servidor.clear();
        SQL_User.clear();
        SQL_Base.clear();
        SQL_Password.clear();
        if (config) {
            linha = 330;
            TipoBancoDados = config->Connect.trimmed().isEmpty() ? 0 : 1;
            if (!vTenhoDadosBancoOriginal) {
                linha = 350;
                vBancoOriginal_Local = vLocal;
                linha = 360;
                vBancoOriginal_Conexao = config->Connect;
            }
            if (TipoBancoDados == 1) {
                linha = 390;
                SQL_Servidor = Outros_ValorParametroConexao(vBancoOriginal_Conexao, QStringLiteral("SERVER="));
                linha = 400;
                SQL_User = Outros_ValorParametroConexao(vBancoOriginal_Conexao, QStringLiteral("UID="));
                linha = 410;
                SQL_Base = Outros_ValorParametroConexao(vBancoOriginal_Conexao, QStringLiteral("DATABASE="));
                linha = 420;
                SQL_Password = Outros_ValorParametroConexao(vBancoOriginal_Conexao, QStringLiteral("PWD="));
            }
        } else {
            linha = 450;
            TipoBancoDados = 0;
        }
        linha = 470;
        if (TipoBancoDados == 1 && vCopiarSQLParaTemp) {
            linha = 480;
            if (vLocal.toUpper().contains(app::pastaTemporariaUsuario().toUpper())) {
                // O arquivo aberto já é a cópia: refaz só se os vínculos mudaram.
                linha = 780;
                if (vLocal.toUpper() != vBancoOriginal_Local.toUpper() && config->Connect != vConexaoDaCopia) {
                    linha = 790;
                    fecharBanco();
                    linha = 800;
                    jet::copiarBanco(vBancoOriginal_Local, vLocal);
                    linha = 820;
                    BASE_Definir(vLocal, vSenha, vRotinaQueChamaTemTratamentoErro, false, true, false, false, false);
                }
            } else {
                linha = 490;
                vConexaoDaCopia = vBancoOriginal_Conexao;
                linha = 500;
                QDir().mkpath(app::pastaTemporariaUsuario());
                linha = 590;
                const QString pasta = pastaCopiaLocal();
                linha = 610;
                QDir().mkpath(pasta);
                linha = 620;
                vBancoOriginal_Local = vLocal;
                linha = 630;
                vBancoOriginal_Conexao = config->Connect;
                linha = 640;
                fecharBanco();
                linha = 660;
                const QString arquivo = Outros_Arquivos_RetornaBanco(vLocal);
                linha = 661;
                const QString trava = arquivo.toUpper().replace(QLatin1String(".MDB"), QLatin1String(".LDB"));
                const QString copia = pasta + arquivo;
                linha = 680;
                if (QFileInfo::exists(copia)) {
                    linha = 700;
                    if (!vSQLServerNaoExcluirTemporario && !existeSemCaixa(pasta, trava)) {
                        linha = 701;
                        pExcluirArquivoLocal(copia);
                    }
                }
                linha = 730;
                if (!QFileInfo::exists(copia)) {
                    linha = 739;
                    if (!existeSemCaixa(pasta, trava)) {
                        linha = 740;
                        jet::copiarBanco(vLocal, copia);
                    }
                }
                linha = 760;
                vLocal = copia;
                BASE_Definir(vLocal, vSenha, vRotinaQueChamaTemTratamentoErro, false, true, false, false, false);
                return;
            }
        }
        linha = 860;
        Outros_Buscar_Dados_CFG();
        linha = 870;
        MinhaMaquina = Outros_BuscarNumeroMaquinas();
    } catch (const ErroJet &e) {
        if (vRotinaQueChamaTemTratamentoErro)
            throw;
        Erro_Carregar(e);
        QString texto;
        switch (ErroNumero) {
        case 3049:
        case 3343:
            texto = QStringLiteral("A Base de dados precisa ser reparada.");
            break;
        case 3024:
            texto = QStringLiteral("O programa não encontrou a base de dados. Para instalá-la use o CD original do Zelta.");
            break;
        case 3043:
            texto = QStringLiteral("Ocorreu um erro no acesso a base de dados. Reinicialize o seu computador para "
                                   "solucionar este problema.");
            break;
        case 3031:
            texto = QStringLiteral("A base de dados do Zelta não se encontra na versão 9!");
            break;
        default:
            texto = QStringLiteral("Ocorreu o erro %1. Entre em contato com seu fornecedor, informe o número do erro "
                                   "para solucionar este problema.")
                        .arg(ErroNumero);
        }
        texto += QStringLiteral(" Erro na linha: %1").arg(linha);
        if (ErroNumero == 3031) {
            fMensagem(texto, msg::vbCritical);
        } else {
            texto += kQuebra + QStringLiteral("(Base de dados = ") + vLocal + QLatin1Char(')');
            Erro_Tratar(true, QStringLiteral("Camada_BaseDados.BASE_Definir"), texto, false, false, false, QString());
        }
        app::encerrarPrograma(1);
    }
}

bool Camada_BaseDados::Existe_Tabela(const QString &vTabela) const
{
    try {
        return BancoDados.aberto() && BancoDados.tableDef(vTabela).has_value();
    } catch (const ErroJet &) {
        return false;
    }
}

bool Camada_BaseDados::Existe_Campo(const QString &vTabela, const QString &vCampo) const
{
    try {
        if (!BancoDados.aberto())
            return false;
        const auto t = BancoDados.tableDef(vTabela);
        if (!t)
            return false;
        for (const jet::Campo &c : t->Fields)
            if (c.Name.compare(vCampo, Qt::CaseInsensitive) == 0)
                return true;
    } catch (const ErroJet &) {
    }
    return false;
}

bool Camada_BaseDados::Outros_Arquivos_ExisteDiretorio(const QString &vDiretorio)
{
    return QFileInfo(vDiretorio).isDir();
}

bool Camada_BaseDados::Outros_Arquivos_ExisteArquivo(const QString &vPath)
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    QFile f(vPath);
    return QFileInfo(vPath).isFile() && f.open(QIODevice::ReadOnly);
}

QString Camada_BaseDados::Outros_Arquivos_RetornaBanco(const QString &vLocalBanco)
{
    const int i = std::max(vLocalBanco.lastIndexOf(QLatin1Char('/')), vLocalBanco.lastIndexOf(QLatin1Char('\\')));
    return i < 0 ? vLocalBanco : vLocalBanco.mid(i + 1);
}

void Camada_BaseDados::pExcluirArquivoLocal(const QString &vArquivo)
{
    QFile::remove(vArquivo);
}

void Camada_BaseDados::Outros_Buscar_Dados_CFG()
{
    MinhaUN = 1;
    VersaoBase.clear();
    if (!Existe_Campo(QStringLiteral("TABELA_CONFIG"), QStringLiteral("MINHA_UN"))
        || !Existe_Campo(QStringLiteral("TABELA_CONFIG"), QStringLiteral("VERSAO")))
        return;
    auto rs = CONSULTA_Carregar(QStringLiteral("TABELA_CONFIG"), false, true, 10);
    if (!rs || rs->EOF_())
        return;
    const QVariant un = rs->Fields(QStringLiteral("MINHA_UN"));
    MinhaUN = un.isNull() ? 1 : un.toInt();
    const QVariant versao = rs->Fields(QStringLiteral("Versao"));
    VersaoBase = versao.isNull() ? QString() : versao.toString().left(2);
    if (VersaoBase.endsWith(QLatin1Char('.')))
        VersaoBase = VersaoBase.left(1);
}

QString Camada_BaseDados::Outros_ValorParametroConexao(const QString &vConexao, const QString &vChave) const
{
    const int i = vConexao.indexOf(vChave);
    if (i < 0)
        return {};
    QString resto = vConexao.mid(i);
    const int fim = resto.indexOf(QLatin1Char(';'));
    if (fim >= 0)
        resto = resto.left(fim);
    return resto.mid(vChave.size());
}

// ====================================================================== dialeto

QString Camada_BaseDados::Con_Texto(const QString &vExpressao) const
{
    return QStringLiteral(" '") + util::dobrarAspas(vExpressao) + QStringLiteral("' ");
}

QString Camada_BaseDados::Con_Valor(const QVariant &vValor, bool vDivisao) const
{
    QString t = textoVB(vValor);
    if (t.contains(QLatin1Char(',')) && t.contains(QLatin1Char('.')))
        t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (TipoBancoDados == 1) {
        if (vDivisao)
            t = QLatin1Char('\'') + t + QLatin1Char('\'');
        t = QLatin1Char('(') + t + QLatin1Char(')');
    }
    return t;
}

QString Camada_BaseDados::Con_Boolean(bool vTrue) const
{
    if (TipoBancoDados == 1)
        return vTrue ? QStringLiteral(" 1 ") : QStringLiteral(" 0 ");
    return vTrue ? QStringLiteral(" TRUE ") : QStringLiteral(" FALSE ");
}

QString Camada_BaseDados::Con_DataHora(const QVariant &vExpressao, bool vComHora, bool vComFormatacao,
                                       bool vComApostrofe, bool vSoHora) const
{
    const QString q = vComApostrofe ? QStringLiteral("'") : QString();
    // Formato do VB já traduzido para o do Qt.
    QString formato;
    if (vSoHora)
        formato = vComHora ? QStringLiteral("HH:mm:ss") : QString();
    else
        formato = (TipoBancoDados == 1 ? QStringLiteral("yyyy/MM/dd") : QStringLiteral("dd/MM/yyyy"))
                  + (vComHora ? QStringLiteral(" HH:mm:ss") : QString());
    auto formatado = [&]() -> QString {
        if (formato.isEmpty())
            return textoVB(vExpressao);
        const auto d = comoData(vExpressao);
        return d ? d->toString(formato) : textoVB(vExpressao);
    };
    if (TipoBancoDados == 1)
        return QLatin1Char(' ') + q + formatado() + q + QLatin1Char(' ');
    const QString valor = vComFormatacao ? formatado() : textoVB(vExpressao);
    return QStringLiteral(" CDBL(CVDATE(") + q + valor + q + QStringLiteral(")) ");
}

QString Camada_BaseDados::Con_IIf(const QString &vExpressao, const QString &vParteVerdadeira,
                                  const QString &vParteFalsa, bool vNaoFinalizar) const
{
    if (TipoBancoDados == 1)
        return QStringLiteral(" (CASE WHEN ") + vExpressao + QStringLiteral(" THEN ") + vParteVerdadeira
               + QStringLiteral(" ELSE ") + vParteFalsa + (vNaoFinalizar ? QString() : QStringLiteral(" END) "));
    return QStringLiteral(" IIF(") + vExpressao + QLatin1Char(',') + vParteVerdadeira + QLatin1Char(',') + vParteFalsa
           + (vNaoFinalizar ? QString() : QStringLiteral(") "));
}

QString Camada_BaseDados::Con_IsNull(const QString &vExpressao, bool vNot) const
{
    if (TipoBancoDados == 1)
        return QLatin1Char(' ') + vExpressao + QStringLiteral(" IS ") + (vNot ? QStringLiteral(" NOT ") : QString())
               + QStringLiteral(" NULL ");
    return (vNot ? QStringLiteral(" NOT ") : QString()) + QStringLiteral(" ISNULL(") + vExpressao + QStringLiteral(") ");
}

QString Camada_BaseDados::Con_CaracterEspecial(const QString &vExpressao) const
{
    if (TipoBancoDados != 1)
        return vExpressao;
    QString t = vExpressao;
    t.replace(QLatin1Char('*'), QLatin1Char('%'));
    t.replace(QLatin1Char('?'), QLatin1Char('_'));
    return t;
}

QString Camada_BaseDados::Con_Idioma() const
{
    return TipoBancoDados == 1 ? QStringLiteral(" SET LANGUAGE 'English' ") : QString();
}

// ====================================================================== leitura e comandos

std::optional<jet::Recordset> Camada_BaseDados::CONSULTA_Carregar(QString vSQL, bool vEdit,
                                                                  bool vRotinaQueChamaTemTratamentoErro, int vTimeOut)
{
    if (!BancoDados.aberto())
        return std::nullopt;
    Erro_Limpar();
    try {
        if (TipoBancoDados == 0)
            return BancoDados.OpenRecordset(vSQL, vEdit ? 0 : jet::dbOpenSnapshot);
        if (vSQL.left(7).toUpper() == QLatin1String("TABELA_"))
            vSQL = QStringLiteral("SELECT * FROM ") + vSQL;
        if (vEdit)
            return BancoDados.OpenRecordset(vSQL, jet::dbOpenDynaset, jet::dbSeeChanges);
        CONSULTA_CriarConsultaPassagem(false);
        const QString texto = CONSULTA_TextoPassagem(vSQL);
        auto q = BancoDados.queryDef(cConsultaPadrao);
        if (!q)
            throw ErroJet(jet::erro::ItemNaoEncontrado, jet::descricaoPadrao(jet::erro::ItemNaoEncontrado));
        q->setODBCTimeout(vTimeOut);
        q->setSQL(texto);
        return BancoDados.OpenRecordset(cConsultaPadrao, jet::dbOpenSnapshot);
    } catch (const ErroJet &e) {
        if (vRotinaQueChamaTemTratamentoErro)
            throw;
        relatar(e, QStringLiteral("Camada_BaseDados.CONSULTA_Carregar"), vSQL);
        return std::nullopt;
    }
}

void Camada_BaseDados::COMANDO_Executar(QString &vSQL, bool vRotinaQueChamaTemTratamentoErro, bool vRodarComoAccess,
                                        bool vDefinirIdioma, int vTimeOut)
{
    if (!BancoDados.aberto())
        return;
    Erro_Limpar();
    RegistrosAfetados = 0;
    try {
        if (TipoBancoDados == 0 || vRodarComoAccess) {
            BancoDados.Execute(vSQL, jet::dbFailOnError);
            if (vSQL.left(6).toUpper() == QLatin1String("INSERT") && BancoDados.RecordsAffected() == 0
                && !vSQL.toUpper().contains(QLatin1String("MS ACCESS;DATABASE"))) {
                EDITAR_Limpar();
                throw ErroJet(jet::erro::ChaveDuplicada,
                              jet::descricaoPadrao(jet::erro::ChaveDuplicada) + kQuebra + kQuebra
                                  + QStringLiteral("RecordsAffected = 0") + kQuebra + QStringLiteral("Comando: ") + vSQL);
            }
            RegistrosAfetados = static_cast<qint32>(BancoDados.RecordsAffected());
            return;
        }
        CONSULTA_CriarConsultaPassagem(true);
        const QString texto = COMANDO_TextoPassagem(vSQL, vDefinirIdioma);
        auto q = BancoDados.queryDef(cConsultaExecutar);
        if (!q)
            throw ErroJet(jet::erro::ItemNaoEncontrado, jet::descricaoPadrao(jet::erro::ItemNaoEncontrado));
        q->setSQL(texto);
        q->setODBCTimeout(vTimeOut);
        vSQL = texto;
        jet::Recordset rs = BancoDados.OpenRecordset(cConsultaExecutar, jet::dbOpenSnapshot);
        if (!rs.EOF_())
            RegistrosAfetados = rs.Fields(QStringLiteral("RegistroAfetados")).toInt();
    } catch (const ErroJet &e) {
        if (vRotinaQueChamaTemTratamentoErro)
            throw;
        Erro_Carregar(e);
        if (TipoBancoDados == 1) {
            const auto erros = jet::Workspace::padrao().Errors();
            for (size_t i = 0; i < erros.size() && i < 3; ++i)
                if (erros[i].Number == 5701 || erros[i].Number == 5703)
                    ErroDescricao = QStringLiteral("(Tamanho do banco de dados atingiu o limite de dados)");
        }
        Erro_Tratar(true, QStringLiteral("Camada_BaseDados.COMANDO_Executar"), QString(), false, false, true,
                    QStringLiteral(" SQL = ") + vSQL);
    }
}

void Camada_BaseDados::CONSULTA_CriarConsultaPassagem(bool vExecutar)
{
    if (cConsultaExecutar.trimmed().isEmpty())
        cConsultaExecutar = app::nomeExecutavel() + QStringLiteral("ConsultaExecutar");
    if (cConsultaPadrao.trimmed().isEmpty())
        cConsultaPadrao = app::nomeExecutavel() + QStringLiteral("ConsultaPadrao");
    const QString nome = vExecutar ? cConsultaExecutar : cConsultaPadrao;
    try {
        const auto config = BancoDados.tableDef(QStringLiteral("TABELA_CONFIG"));
        const QString conexao = config ? config->Connect : QString();
        auto q = BancoDados.queryDef(nome);
        if (!q) {
            jet::QueryDef nova = BancoDados.CreateQueryDef(nome, QStringLiteral("SELECT VERSAO FROM TABELA_CONFIG"));
            nova.setConnect(conexao);
            nova.setReturnsRecords(true);
            return;
        }
        // Já existe (o 3012 do Jet): renova e confere o vínculo.
        BancoDados.RefreshQueryDefs();
        if (q->Connect() != conexao) {
            q->setConnect(conexao);
            q->setReturnsRecords(true);
        }
    } catch (const ErroJet &e) {
        Erro_Carregar(e);
        Erro_Tratar(true, QStringLiteral("Camada_BaseDados.CONSULTA_CriarConsultaPassagem"), QString(), false, false,
                    true, QString());
    }
}

QString Camada_BaseDados::CONSULTA_TextoPassagem(const QString &vSQL) const
{
    return Con_Idioma() + kQuebra + QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED") + kQuebra + vSQL;
}

QString Camada_BaseDados::COMANDO_TextoPassagem(const QString &vSQL, bool vDefinirIdioma) const
{
    QString texto = QStringLiteral(" SET NOCOUNT ON ") + kQuebra + vSQL;
    if (vDefinirIdioma)
        texto = Con_Idioma() + kQuebra + texto;
    return texto + kQuebra + QStringLiteral(" SELECT @@RowCount AS RegistroAfetados ");
}

bool Camada_BaseDados::Existe_Consulta(const QString &vNome) const
{
    try {
        return BancoDados.aberto() && BancoDados.queryDef(vNome).has_value();
    } catch (const ErroJet &) {
        return false;
    }
}

// ====================================================================== editor de registros

void Camada_BaseDados::EDITAR_Limpar()
{
    EditarCampoValor.clear();
}

void Camada_BaseDados::EDITAR_CampoValor(const QString &vCampo, const QVariant &vValor, int vTipo)
{
    QString literal;
    if (!vValor.isValid() || vValor.isNull()) {
        literal = QStringLiteral("NULL");
    } else {
        const QString texto = textoVB(vValor).trimmed();
        switch (vTipo) {
        case 0:
            literal = Con_Texto(texto);
            break;
        case 1:
        case 6:
            literal = texto;
            break;
        case 2: {
            if (texto.contains(QLatin1Char('/')) || texto.contains(QLatin1Char('*')) || texto.contains(QLatin1Char('-'))
                || texto.contains(QLatin1Char('+'))) {
                literal = Con_Valor(texto);
                break;
            }
            // CCur: ponto fixo de quatro casas.
            const auto numero = util::lerNumeroBrasileiro(texto);
            if (!numero)
                throw ErroJet(13, QStringLiteral("Tipo incompatível"));
            literal = Con_Valor(std::nearbyint(*numero * 10000.0) / 10000.0);
            break;
        }
        case 3:
            literal = Con_DataHora(texto, false, true, true, false);
            break;
        case 4:
            literal = Con_DataHora(texto, true, true, true, false);
            break;
        case 5:
            literal = Con_Boolean(comoBooleano(vValor));
            break;
        default:
            break;
        }
    }
    EditarCampoValor.push_back({vCampo, literal});
}

QString Camada_BaseDados::EDITAR_TextoINSERT(const QString &vTabela, bool bInsert_Key_Unidade_Negocio) const
{
    QStringList campos, valores;
    for (const auto &e : EditarCampoValor) {
        campos << e.comCampo;
        valores << e.comValor;
    }
    QString sql = QStringLiteral("INSERT INTO ") + vTabela + QStringLiteral(" (") + campos.join(QLatin1String(", "))
                  + QStringLiteral(") VALUES (") + valores.join(QLatin1String(", ")) + QLatin1Char(')');
    if (TipoBancoDados == 1 && (bInsert_Key_Unidade_Negocio || vTabela.toUpper() == QLatin1String("TABELA_OPER")))
        sql = QStringLiteral("SET IDENTITY_INSERT ") + vTabela + QStringLiteral(" ON") + kQuebra + sql + kQuebra
              + QStringLiteral("SET IDENTITY_INSERT ") + vTabela + QStringLiteral(" OFF");
    return sql;
}

QString Camada_BaseDados::EDITAR_TextoUPDATE(const QString &vTabela, const QString &vWhere) const
{
    QStringList atribuicoes;
    for (const auto &e : EditarCampoValor)
        atribuicoes << e.comCampo + QStringLiteral(" = ") + e.comValor;
    QString sql = QStringLiteral("UPDATE ") + vTabela + QStringLiteral(" SET ") + atribuicoes.join(QLatin1String(", "));
    if (!vWhere.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + vWhere;
    return sql;
}

void Camada_BaseDados::EDITAR_Executar_INSERT(const QString &vTabela, bool vRotinaQueChamaTemTratamentoErro,
                                              bool vCopiandoRegistro, bool bInsert_Key_Unidade_Negocio)
{
    QString sql = EDITAR_TextoINSERT(vTabela, bInsert_Key_Unidade_Negocio);
    const QString tabela = vTabela.toUpper();
    COMANDO_Executar(sql, vRotinaQueChamaTemTratamentoErro, false, true, 270);
    EDITAR_Limpar();
    if (vCopiandoRegistro)
        return;
    if (tabela == QLatin1String("TABELA_FLUXO"))
        Editar_Trocar_CodigoFluxo();
    else if (tabela == QLatin1String("TABELA_MOV"))
        Editar_Trocar_CodigoMov();
    else if (tabela == QLatin1String("TABELA_MOV_BANCARIA"))
        Editar_Trocar_CodigoMovBancaria();
    else if (tabela == QLatin1String("TABELA_CHEQUE"))
        Editar_Trocar_CodigoCheque();
    else if (tabela == QLatin1String("TABELA_CREDITOS"))
        Editar_Trocar_CodigoCredito();
    else if (tabela == QLatin1String("TABELA_USO_SENHA"))
        Editar_Trocar_CodigoSenha();
    else if (tabela == QLatin1String("TABELA_USO_CUPONS"))
        Editar_Trocar_CodigoCupom();
}

void Camada_BaseDados::EDITAR_Executar_UPDATE(const QString &vTabela, const QString &vWhere,
                                              bool vRotinaQueChamaTemTratamentoErro, bool vRodarComoAccess,
                                              int vTimeOut)
{
    const QString tabela = vTabela.toUpper();
    if (vWhere.trimmed().isEmpty() && tabela != QLatin1String("TABELA_NF") && tabela != QLatin1String("TABELA_CONFIG")) {
        fMensagem(QStringLiteral("Erro catastrófico: UPDATE SEM TABELA!") + kQuebra
                      + QStringLiteral("O comando não foi executado!"),
                  msg::vbCritical, QStringLiteral("ATENÇÃO!"));
        return;
    }
    QString sql = EDITAR_TextoUPDATE(vTabela, vWhere);
    COMANDO_Executar(sql, vRotinaQueChamaTemTratamentoErro, vRodarComoAccess, true, vTimeOut);
    EDITAR_Limpar();
}

struct Camada_BaseDados::Renumeracao {
    const char *rotina;
    const char *tabela;
    const char *contadorSelect;
    const char *contadorCampo;
    const char *colunaCodigo;
    const char *colunaData;
};

void Camada_BaseDados::trocarCodigo(const Renumeracao &r, QString &codigoTemp)
{
    try {
        for (int tentativa = 0; tentativa < 10; ++tentativa) {
            qint64 contador = 0;
            auto rs = CONSULTA_Carregar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ")
                                                .arg(QLatin1String(r.contadorSelect), QLatin1String(r.tabela),
                                                     QLatin1String(r.colunaCodigo))
                                            + codigoTemp,
                                        false, false, 270);
            if (rs && !rs->EOF_())
                contador = rs->Fields(QLatin1String(r.contadorCampo)).toLongLong();
            if (contador > 0) {
                // Unidades a partir de 22 não cabem em 32 bits: estouro, nada muda.
                const qint32 novo = codigoComUnidade(MinhaUN, contador);
                EDITAR_CampoValor(QLatin1String(r.colunaCodigo), novo, 1);
                EDITAR_CampoValor(QLatin1String(r.colunaData), QDate::currentDate(), 3);
                EDITAR_Executar_UPDATE(QLatin1String(r.tabela), QLatin1String(r.colunaCodigo) + QStringLiteral(" = ") + codigoTemp,
                                       false, false, 3);
                codigoTemp = QString::number(novo);
                return;
            }
            Outros_Aguardar(0.5);
        }
    } catch (const ErroJet &e) {
        Erro_Carregar(e);
        Erro_Tratar(true, QStringLiteral("Camada_BaseDados.") + QLatin1String(r.rotina), QString(), false, false, true,
                    QString());
    }
}

void Camada_BaseDados::Editar_Trocar_CodigoMov()
{
    trocarCodigo({"Editar_Trocar_CodigoMov", "TABELA_MOV", "CONTADOR", "Contador", "CODIGO_CONTADOR", "DATA_INCLUSAO"},
                 CodigoMovTemp);
}

void Camada_BaseDados::Editar_Trocar_CodigoCupom()
{
    trocarCodigo({"Editar_Trocar_CodigoCupom", "TABELA_USO_CUPONS", "CONTADOR", "Contador", "CODIGO_CONTADOR",
                  "DATA_ATUALIZADO"},
                 CodigoCupomTemp);
}

void Camada_BaseDados::Editar_Trocar_CodigoMovBancaria()
{
    trocarCodigo({"Editar_Trocar_CodigoMovBancaria", "TABELA_MOV_BANCARIA", "CODIGO", "Codigo", "CODIGO_MOV_BANCARIA",
                  "DATA_INCLUSAO"},
                 CodigoMovBancariaTemp);
}

void Camada_BaseDados::Editar_Trocar_CodigoSenha()
{
    trocarCodigo({"Editar_Trocar_CodigoSenha", "TABELA_USO_SENHA", "CONTADOR", "Contador", "CODIGO_CONTADOR",
                  "DATA_INCLUSAO"},
                 CodigoSenhaTemp);
}

void Camada_BaseDados::Editar_Trocar_CodigoCredito()
{
    trocarCodigo({"Editar_Trocar_CodigoCredito", "TABELA_CREDITOS", "CODIGO", "Codigo", "CODIGO_CONTADOR",
                  "DATA_ATUALIZADO"},
                 CodigoCreditoTemp);
}

void Camada_BaseDados::Editar_Trocar_CodigoCheque()
{
    trocarCodigo({"Editar_Trocar_CodigoCheque", "TABELA_CHEQUE", "CONTADOR", "Contador", "CODIGO", "DATA_INCLUSAO"},
                 CodigoChequeTemp);
}

void Camada_BaseDados::Editar_Trocar_CodigoFluxo()
{
    trocarCodigo({"Editar_Trocar_CodigoFluxo", "TABELA_FLUXO", "CODIGO", "Codigo", "CODIGO_FLUXO", "DATA_INCLUSAO"},
                 CodigoFluxoTemp);
}

void Camada_BaseDados::Outros_Aguardar(double vSegundos)
{
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < static_cast<qint64>(vSegundos * 1000)) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
}

// ====================================================================== erros

void Camada_BaseDados::Erro_Limpar()
{
    ErroNumero = 0;
    ErroDescricao.clear();
}

void Camada_BaseDados::Erro_Carregar(const ErroJet &erro)
{
    ErroNumero = erro.Number();
    ErroDescricao = erro.Description();
    if (erro.Number() == jet::erro::FalhaOdbc && TipoBancoDados != 0) {
        const auto erros = jet::Workspace::padrao().Errors();
        if (!erros.empty()) {
            ErroNumero = erros.front().Number;
            ErroDescricao = erros.front().Description;
        }
    }
    EDITAR_Limpar();
}

void Camada_BaseDados::relatar(const ErroJet &e, const QString &rotina, const QString &sql)
{
    Erro_Carregar(e);
    Erro_Tratar(true, rotina, QString(), false, false, true, QStringLiteral(" SQL = ") + sql);
}

qint16 Camada_BaseDados::Erro_Tratar(bool vMostrarErro, const QString &vRotinaErro, const QString &vDetalhe,
                                     bool vAtualizacao, bool vLinkDuplicado, bool vMsgMovimentacao, const QString &sSQL)
{
    (void)sSQL;  // os chamadores passam a instrução; a mensagem não a mostra
    const bool sqlServer = TipoBancoDados == 1;
    const bool conexao = ErroNumero == 3151 || ErroNumero == 10054;
    QString m = QStringLiteral("Ocorreu o erro %1").arg(ErroNumero)
                + (vAtualizacao ? QStringLiteral(" na ATUALIZAÇÃO da") : QStringLiteral(" na"))
                + QStringLiteral(" base de dados ") + (sqlServer ? QStringLiteral("(SQL Server).") : QStringLiteral("(Access)."));
    m += QLatin1Char(' ') + ErroDescricao;
    if (!vDetalhe.trimmed().isEmpty())
        m += kQuebra + kQuebra + vDetalhe;
    if (!conexao && vMsgMovimentacao)
        m += kQuebra + kQuebra + QStringLiteral("A movimentação não foi efetuada. Você deve refazer a operação.");
    else
        m += kQuebra + (sqlServer && conexao ? QStringLiteral("Não foi possível se conectar ao SQL Server.") : QString());
    if (!vRotinaErro.trimmed().isEmpty())
        m += kQuebra + QLatin1Char('(') + vRotinaErro + QLatin1Char(')');
    ErroDescricao = m;

    if (TipoBancoDados != 0 && TipoBancoDados != 1)
        return 0;
    if (jet::erro::ehOcupado(ErroNumero)) {
        const int r = fMensagem(QStringLiteral("A movimentação não pode ser efetuada pois a base de dados está ocupada!")
                                    + kQuebra + kQuebra + m,
                                msg::vbRetryCancel + msg::vbExclamation);
        return r == msg::vbRetry ? 4 : 2;
    }
    if (vLinkDuplicado && (ErroNumero == 3022 || (sqlServer && ErroNumero == 2601)))
        return 4;
    if (sqlServer && ErroNumero == 1205)
        return 4;
    if (sqlServer && conexao) {
        ErroDescricao = m + kQuebra + kQuebra + QStringLiteral("O programa será encerrado!");
        fMensagem(ErroDescricao, msg::vbCritical, QStringLiteral("A T E N Ç Ã O"));
        app::encerrarPrograma(1);
    }
    if (vMostrarErro)
        fMensagem(m, msg::vbCritical);
    return 2;
}
