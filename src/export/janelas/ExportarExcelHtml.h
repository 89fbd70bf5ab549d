#pragma once
// A janela "Exportar" da consulta: escolhe entre planilha e página HTML e
// chama a exportação do núcleo. Só controles e desenho.
#include "export/Exportar.h"
#include "export/GradeExportada.h"
#include "ui/BarraComandos.h"
#include "ui/janelas/Estilo.h"

#include <QDialog>
#include <QHash>
#include <memory>

class QAction;
class QLabel;
class QPushButton;
class QToolBar;

namespace mod_TratamentoErro {
struct DestinoLog;
}
namespace reports {
class frm_Mensagem;
}

namespace exportacao {

class ExportarExcelHtml : public QDialog, private TelaExportacao {
    Q_OBJECT
public:
    // Montar_Form_Consulta: título e ícone da janela da grade, a grade e o
    // nome sugerido; abrir com exec().
    ExportarExcelHtml(QWidget *janelaDaGrade, GradeExportada grade, const QString &NomeArquivoSugerido,
                      QStringList &LinhasTotais, ContextoExportacao contexto,
                      const mod_TratamentoErro::DestinoLog &log);
    ~ExportarExcelHtml() override;

    enum Comando : int { kHtml = 83, kExcel = 84 };
    void Executar_Comando(int Qual);
    void Imprimir_Form(bool Imprimindo) override;
    bool excelMarcado() const;
    QAction *acao(int id) const { return acoes_.value(id); }
    // O texto que a página mostra agora.
    const QString &textoPagina() const { return textoPagina_; }

    // A janela de progresso enquanto o LibreOffice faz a planilha (só então existe).
    reports::frm_Mensagem *progresso() const { return progresso_.get(); }

    QToolBar *CommandBars;
    QPushButton *Botao_Ok;
    QLabel *IcoExcel, *IcoExplorer, *Imagem_Excel, *Imagem_Html;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void Botao_Ok_Click();
    void aplicarBarra();
    QString escolherArquivo(const QString &pasta, const QString &filtro, const QString &nome) override;
    void ampulheta(bool ligada) override;
    void iniciarEspera() override;
    bool esperar() override;
    void terminarEspera() override;

    GradeExportada grade_;
    QString nomeSugerido_;
    QStringList &LinhasTotais_;
    ContextoExportacao contexto_;
    const mod_TratamentoErro::DestinoLog &log_;
    ui::Barra barra_;
    QHash<int, QAction *> acoes_;
    QString textoPagina_;
    ui::Objetos_Inicializar inicializador_;
    bool cancelar_ = false;
    std::unique_ptr<reports::frm_Mensagem> progresso_;
};

}  // namespace exportacao
