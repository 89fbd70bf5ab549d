/*
 * Dialog that lists the registry's controlled components, sorted by title and checked when
 * mandatory. Each row stores the component ID in its user role, so progress callbacks find rows by
 * ID. Pressing Atualizar passes the checked IDs and the copy taken at construction to
 * atualizarMarcados. While that runs, the same button is rewired to cancel, then restored.
 */
#include "frm_Atualizacoes.h"

#include "updates/AtualizarMarcados.h"
#include "util/Mensagem.h"

#include <QApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

namespace updates {

namespace {
constexpr int kMargem = 120;  // twips

// Linear search on the ID in column 0's user data; it returns null when no row matches, and the
// progress callback then skips the update.
QTreeWidgetItem *itemDoId(QTreeWidget *lista, int id)
{
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        if (lista->topLevelItem(i)->data(0, Qt::UserRole).toInt() == id)
            return lista->topLevelItem(i);
    }
    return nullptr;
}

// Runs a nested event loop that a single-shot timer quits, so the window keeps handling events
// during the pause.
void pAguardar(double segundos)
{
    QEventLoop espera;
    QTimer::singleShot(static_cast<int>(segundos * 1000), &espera, &QEventLoop::quit);
    espera.exec();
}
}  // namespace

frm_Atualizacoes::frm_Atualizacoes(ClassAtualizacoes &registro, QWidget *dono)
    : QDialog(dono, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      registro_(registro)
{
    setWindowTitle(QStringLiteral("Atualizações"));
    setFixedSize(ui::twips(6945), ui::twips(4305));
    ListView = new QTreeWidget(this);
    ListView->setRootIsDecorated(false);
    ListView->setColumnCount(2);
    ListView->setHeaderLabels({QStringLiteral("Título"), QStringLiteral("Situação")});
    Botao_Atualizar = new QPushButton(QStringLiteral("Atualizar"), this);
    Botao_Atualizar->resize(ui::twips(1215), ui::twips(375));
    inicializador_.Inicializar(this);
    // A null event lays out the controls once before the first show and skips the base class call.
    // The column widths come from the resulting list width: with 600 px they are 204 and 390.
    resizeEvent(nullptr);
    ListView->setColumnWidth(0, ListView->width() * 34 / 100);
    ListView->setColumnWidth(1, ListView->width() * 65 / 100);

    // The check runs before the copy is taken, so the list is built from fresh results.
    registro_.VerificarAtualizacoes(true);
    copia_ = registro_.FiltraItensControlados();
    // A stable sort keeps the registry's order among components with equal titles.
    std::stable_sort(copia_.begin(), copia_.end(),
                     [](const Componente &a, const Componente &b) { return a.Titulo < b.Titulo; });
    for (const Componente &c : copia_) {
        auto *item = new QTreeWidgetItem(ListView, {c.Titulo, QString()});
        item->setData(0, Qt::UserRole, c.ID);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, c.Obrigatoria ? Qt::Checked : Qt::Unchecked);
    }
    connect(Botao_Atualizar, &QPushButton::clicked, this, &frm_Atualizacoes::atualizar);
}

void frm_Atualizacoes::showEvent(QShowEvent *evento)
{
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    QDialog::showEvent(evento);
    Botao_Atualizar->setFocus();
}

void frm_Atualizacoes::resizeEvent(QResizeEvent *evento)
{
    const int m = ui::twips(kMargem);
    const int botao = Botao_Atualizar->height();
    ListView->setGeometry(m, m, width() - 2 * m, height() - 3 * m - botao);
    Botao_Atualizar->move(width() - m - Botao_Atualizar->width(), height() - m - botao);
    if (evento)
        QDialog::resizeEvent(evento);
}

void frm_Atualizacoes::atualizar()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<ItemMarcado> marcados;
    for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = ListView->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            marcados.push_back({item->data(0, Qt::UserRole).toInt(), item->text(0)});
    }
    // Durante os downloads o botão cancela: a janela atende o operador
    // enquanto espera o servidor.
    bool cancelado = false;
    // The original handler is disconnected first; otherwise a click during the downloads would
    // re-enter atualizar instead of cancelling.
    disconnect(Botao_Atualizar, &QPushButton::clicked, this, &frm_Atualizacoes::atualizar);
    // The lambda refers to a local flag, so this connection has to be removed before the function
    // returns.
    const auto cancelar = connect(Botao_Atualizar, &QPushButton::clicked, this, [&cancelado] { cancelado = true; });
    Botao_Atualizar->setText(QStringLiteral("Cancelar"));
    atualizarMarcados(
        registro_, copia_, marcados,
        [this](int id, const QString &situacao) {
            if (QTreeWidgetItem *item = itemDoId(ListView, id)) {
                const QString texto = QString(situacao).replace(QLatin1String("\r\n"), QLatin1String("\n"));
                item->setText(1, texto);
                // A coluna é estreita para as situações longas: o texto inteiro na dica.
                item->setToolTip(1, texto);
            }
            // Pumping events in both callbacks repaints the rows and lets a click on Cancelar set
            // the flag between steps.
            QApplication::processEvents();
        },
        [&cancelado] {
            QApplication::processEvents();
            return cancelado;
        });
    disconnect(cancelar);
    Botao_Atualizar->setText(QStringLiteral("Atualizar"));
    connect(Botao_Atualizar, &QPushButton::clicked, this, &frm_Atualizacoes::atualizar);
    pAguardar(0.5);
    fMensagem(QStringLiteral("Processo concluído!"), msg::vbInformation);
    // The window closes by itself only when there was nothing to list.
    if (ListView->topLevelItemCount() == 0)
        close();
    QApplication::restoreOverrideCursor();
}

}  // namespace updates
