#include "Exportar.h"

#include "FormatosPlanilha.h"
#include "GradeExportada.h"
#include "PaginaHtml.h"
#include "PastaDeTrabalho.h"
#include "Planilha.h"
#include "data/motor/comum/ErroJet.h"
#include "util/Arquivos.h"
#include "util/Mensagem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace exportacao {

namespace {

enum class Etapa { Exportacao, Excel };

struct ErroExportacao {
    Etapa etapa;
    FalhaExportacao falha;
};

QString mensagemModelo(const FalhaExportacao &f)
{
    return QStringLiteral("Ocorreu o erro %1 e o arquivo modelo de exportação não foi criado com sucesso!")
        .arg(f.numero);
}

QString mensagem(const ErroExportacao &e)
{
    const QString o = e.etapa == Etapa::Excel ? QStringLiteral("a geração do Excel") : QStringLiteral("a exportação");
    return QStringLiteral("Ocorreu o erro %1 e %2 não foi feita com sucesso!\n%3")
        .arg(e.falha.numero)
        .arg(o, e.falha.descricao);
}

// A página HTML, a planilha do Excel 97 (pela página e o LibreOffice) ou a
// pasta de trabalho .xlsx (gravada direto).
enum class Destino { Html, Xls, Xlsx };

bool ehExcel(const QString &tipo)
{
    return tipo.toUpper() == QLatin1String("EXCEL");
}

// "Xlsx" é sempre a pasta de trabalho; "Excel", pela extensão do arquivo escolhido.
Destino destinoDe(const QString &tipo, const QString &arquivo)
{
    if (tipo.toUpper() == QLatin1String("XLSX")
        || (ehExcel(tipo) && arquivo.trimmed().endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)))
        return Destino::Xlsx;
    return ehExcel(tipo) ? Destino::Xls : Destino::Html;
}

Cabecalho comHora(const Cabecalho &c)
{
    Cabecalho r = c;
    if (!r.agora.isValid())
        r.agora = QDateTime::currentDateTime();
    return r;
}

QString arquivoModelo(const ContextoExportacao &c)
{
    return c.caminhoSistema + QStringLiteral("Html/Template.html");
}

// Passo 1: a pasta Html e o modelo, escrito de novo a cada exportação.
void escreverModelo(const ContextoExportacao &c)
{
    util::pCriarDiretorio(c.caminhoSistema + QStringLiteral("Html"));
    gravarModelo(arquivoModelo(c), comHora(c.cabecalho));
}

// A página a gerar: o próprio arquivo no HTML; na planilha, o nome com as
// três últimas letras trocadas por "htm" (nomes de até 5 caracteres usam
// temp.htm na pasta do sistema). Vazio quando o nome é inválido.
QString caminhoPagina(bool excel, const QString &escolhido, const ContextoExportacao &c)
{
    const QString nome = escolhido.trimmed();
    if (!excel)
        return nome;
    if (nome.isEmpty())
        return {};
    if (nome.size() <= 5)
        return c.caminhoSistema + QStringLiteral("temp.htm");
    const QString pagina = nome.left(nome.size() - 3) + QStringLiteral("htm");
    // Uma planilha chamada .htm não pode ser a própria página, que é apagada no fim.
    return pagina == nome ? nome + QStringLiteral(".htm") : pagina;
}

// A pasta de trabalho, sem página intermediária; lança ErroExportacao.
void gerarPastaDeTrabalho(const QString &arquivo, GradeExportada &grade, QStringList &LinhasTotais,
                          const ContextoExportacao &c)
{
    try {
        gravarPastaDeTrabalho(arquivo.trimmed(), grade, LinhasTotais, comHora(c.cabecalho));
    } catch (const FalhaExportacao &f) {
        throw ErroExportacao{Etapa::Excel, f};
    } catch (const jet::ErroJet &e) {
        throw ErroExportacao{Etapa::Excel, {e.Number(), e.Description()}};
    }
    if (LinhasTotais.size() > 1)
        LinhasTotais = QStringList{QString()};
}

// Passos 7 a 9; lança ErroExportacao, ou PlanilhaCancelada sem deixar a
// página nem a planilha.
void gerar(bool excel, const QString &escolhido, const QString &pagina, GradeExportada &grade,
           QStringList &LinhasTotais, const ContextoExportacao &c, const std::function<bool()> &continuar = {})
{
    try {
        QFile modelo(arquivoModelo(c));
        if (!modelo.open(QIODevice::ReadOnly))
            throw falhaDoArquivo(modelo);
        preencherModelo(modelo.readAll(), grade, pagina);
        if (LinhasTotais.size() > 1) {
            acrescentarResumo(pagina, LinhasTotais);
            LinhasTotais = QStringList{QString()};
        }
    } catch (const FalhaExportacao &f) {
        throw ErroExportacao{Etapa::Exportacao, f};
    } catch (const jet::ErroJet &e) {  // a grade lê do banco as linhas que faltam
        throw ErroExportacao{Etapa::Exportacao, {e.Number(), e.Description()}};
    }
    if (!excel)
        return;
    try {
        gerarPlanilha(pagina, escolhido, colunasFormatadas(grade), c.perfilCalc, continuar);
    } catch (const FalhaExportacao &f) {
        throw ErroExportacao{Etapa::Excel, f};  // a página fica no disco
    } catch (const PlanilhaCancelada &) {
        util::pExcluirArquivo(pagina, false);
        throw;
    }
    util::pExcluirArquivo(pagina, false);
}

// A janela de progresso durante a planilha, fechada também numa falha.
class EsperaNaTela {
public:
    explicit EsperaNaTela(TelaExportacao &tela) : tela_(tela) { tela_.iniciarEspera(); }
    EsperaNaTela(const EsperaNaTela &) = delete;
    EsperaNaTela &operator=(const EsperaNaTela &) = delete;
    ~EsperaNaTela() { tela_.terminarEspera(); }

private:
    TelaExportacao &tela_;
};

void pIrParaPastaDoSistema(const ContextoExportacao &c)
{
    QDir::setCurrent(c.caminhoSistema);
}

}  // namespace

bool fExportar(const QString &tipo, const QString &nomeSugerido, GradeExportada &grade, QStringList &LinhasTotais,
               const ContextoExportacao &contexto, TelaExportacao &tela)
{
    const bool excel = ehExcel(tipo);
    try {
        escreverModelo(contexto);
    } catch (const FalhaExportacao &f) {
        fMensagem(mensagemModelo(f), msg::vbCritical);
        return false;
    }
    // A pasta de trabalho .xlsx vem primeiro; o Excel 97 segue pela página.
    QString pasta = contexto.caminhoSistema + QStringLiteral("Html");
    if (excel) {
        pasta = contexto.caminhoSistema + QStringLiteral("Excel");
        util::pCriarDiretorio(pasta);
    }
    const QString escolhido =
        tela.escolherArquivo(pasta,
                             excel ? QStringLiteral("Pasta de Trabalho do Excel (*.xlsx)|*.xlsx|"
                                                    "Excel 97-2003 (*.xls)|*.xls")
                                   : QStringLiteral("Páginas da WEB (*.htm)|*.htm"),
                             nomeSugerido + (excel ? QStringLiteral(".xlsx") : QStringLiteral(".htm")));
    if (escolhido.isEmpty()) {
        pIrParaPastaDoSistema(contexto);
        return false;
    }
    if (QFileInfo::exists(escolhido)) {
        if (fMensagem(escolhido + QStringLiteral(" já existe.\nDeseja substituí-lo?"), msg::vbYesNo | msg::vbQuestion)
            == msg::vbNo) {
            pIrParaPastaDoSistema(contexto);
            return false;
        }
        util::pExcluirArquivo(escolhido, false);
    }
    const Destino destino = destinoDe(tipo, escolhido);
    const QString pagina = caminhoPagina(excel, escolhido, contexto);
    if (pagina.isEmpty()) {
        fMensagem(QStringLiteral("Nome do arquivo inválido"), msg::vbCritical);
        pIrParaPastaDoSistema(contexto);
        return false;
    }
    tela.Imprimir_Form(true);
    tela.ampulheta(true);
    try {
        if (destino == Destino::Xlsx) {
            gerarPastaDeTrabalho(escolhido, grade, LinhasTotais, contexto);
        } else if (destino == Destino::Xls) {
            // O Calc trabalha em outro processo: a janela de progresso, com
            // Cancelar, se redesenha enquanto ele não responde.
            const EsperaNaTela espera(tela);
            gerar(excel, escolhido, pagina, grade, LinhasTotais, contexto, [&tela] { return tela.esperar(); });
        } else {
            gerar(excel, escolhido, pagina, grade, LinhasTotais, contexto);
        }
    } catch (const ErroExportacao &e) {
        tela.ampulheta(false);
        fMensagem(mensagem(e), msg::vbCritical);
        pIrParaPastaDoSistema(contexto);
        tela.Imprimir_Form(false);
        return false;
    } catch (const PlanilhaCancelada &) {
        tela.ampulheta(false);
        pIrParaPastaDoSistema(contexto);
        tela.Imprimir_Form(false);
        return false;
    }
    tela.ampulheta(false);
    pIrParaPastaDoSistema(contexto);
    if (fMensagem(QStringLiteral("Arquivo de exportação gerado com sucesso.\r\n") + escolhido
                      + QStringLiteral("\r\n\r\nVocê deseja abri-lo?"),
                  msg::vbYesNo | msg::vbQuestion | msg::vbDefaultButton2)
        == msg::vbYes)
        util::fAbrirArquivo(escolhido);
    tela.Imprimir_Form(false);
    return true;
}

QString exportarPara(const QString &tipo, const QString &arquivo, GradeExportada &grade, QStringList &LinhasTotais,
                     const ContextoExportacao &contexto)
{
    const Destino destino = destinoDe(tipo, arquivo);
    const bool excel = destino != Destino::Html;
    try {
        escreverModelo(contexto);
    } catch (const FalhaExportacao &f) {
        return mensagemModelo(f);
    }
    const QString pagina = caminhoPagina(excel, arquivo, contexto);
    if (pagina.isEmpty())
        return QStringLiteral("Nome do arquivo inválido");
    util::pExcluirArquivo(arquivo, false);
    try {
        if (destino == Destino::Xlsx)
            gerarPastaDeTrabalho(arquivo, grade, LinhasTotais, contexto);
        else
            gerar(excel, arquivo, pagina, grade, LinhasTotais, contexto);
    } catch (const ErroExportacao &e) {
        return mensagem(e);
    }
    return {};
}

}  // namespace exportacao
