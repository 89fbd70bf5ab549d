#include "EscolherPastaDaLoja.h"

#include "app/PastaDaLoja.h"
#include "util/Mensagem.h"

#include <QDir>
#include <QFileDialog>

namespace app {

void entrarNaPastaDaLoja()
{
    QString pasta = pastaDaLojaNaPartida(QDir::currentPath(), pastaLembrada());
    while (pasta.isEmpty()) {
        const QString escolhida = QFileDialog::getExistingDirectory(
            nullptr, QStringLiteral("Escolha a pasta da loja (a que tem o Zelta.mdb)"), QDir::homePath());
        if (escolhida.isEmpty())
            return;
        if (pastaTemBanco(escolhida)) {
            pasta = escolhida;
            lembrarPasta(pasta);
        } else {
            fMensagem(QStringLiteral("A pasta %1 não tem o Zelta.mdb. Escolha a pasta da loja, ou crie nela o banco "
                                     "de demonstração com: zelta-cli demo PASTA")
                          .arg(QDir::toNativeSeparators(escolhida)),
                      msg::vbExclamation);
        }
    }
    QDir::setCurrent(pasta);
}

}  // namespace app
