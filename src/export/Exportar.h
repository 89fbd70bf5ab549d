#pragma once
// A exportação da grade para uma página HTML ou uma planilha (.xls): o
// modelo, o diálogo de salvar, a página, o resumo, a planilha e as
// mensagens. A janela só dá o diálogo e o desenho dela.
#include "FalhaExportacao.h"
#include "ModeloExportacao.h"

#include <QString>
#include <QStringList>

namespace exportacao {

struct GradeExportada;

struct ContextoExportacao {
    QString caminhoSistema;  // com o separador no fim
    Cabecalho cabecalho;
    QString perfilCalc;  // perfil próprio do LibreOffice
};

// O que a janela faz durante a exportação.
class TelaExportacao {
public:
    virtual ~TelaExportacao() = default;
    // O diálogo de salvar; filtros como "Descrição (*.ext)|*.ext", pares
    // separados por "|", o primeiro escolhido. Vazio quando o operador cancela.
    virtual QString escolherArquivo(const QString &pasta, const QString &filtro, const QString &nome) = 0;
    // Redesenha a página da janela ("Criando arquivo, aguarde ..." quando imprimindo).
    virtual void Imprimir_Form(bool imprimindo) = 0;
    virtual void ampulheta(bool ligada) = 0;
    // Enquanto o LibreOffice faz a planilha do Excel 97: a janela de
    // progresso com Cancelar. esperar() deixa as janelas se redesenharem e
    // diz se a exportação segue (falso: o operador cancelou; nada fica).
    virtual void iniciarEspera() {}
    virtual bool esperar() { return true; }
    virtual void terminarEspera() {}
};

// tipo: "Excel" ou "Html" (sem olhar maiúsculas); no Excel, um arquivo
// .xlsx é a pasta de trabalho gravada direto e outro nome, o Excel 97 feito
// pelo LibreOffice a partir da página. LinhasTotais volta ao
// estado vazio quando foi usado. Falso quando não exportou (cancelado,
// recusado ou com erro, já mostrado). Cancelada na janela de progresso, a
// planilha não deixa arquivo (nem a página intermediária) e nada é perguntado.
bool fExportar(const QString &tipo, const QString &nomeSugerido, GradeExportada &grade, QStringList &LinhasTotais,
               const ContextoExportacao &contexto, TelaExportacao &tela);

// A mesma exportação sem diálogos nem perguntas (zelta-cli): o arquivo que
// existir é substituído. tipo "Xlsx": a pasta de trabalho, qualquer que
// seja o nome. Devolve a mensagem de erro, vazia quando deu certo.
QString exportarPara(const QString &tipo, const QString &arquivo, GradeExportada &grade, QStringList &LinhasTotais,
                     const ContextoExportacao &contexto);

}  // namespace exportacao
