/*
 * Sets the process's current directory to the store folder. The folder comes from a given file,
 * from the current or remembered folder, or from a folder dialog that keeps asking until it gets a
 * valid answer.
 */
#include "EscolherPastaDaLoja.h"

#include "app/PastaDaLoja.h"
#include "util/Mensagem.h"

#include <QDir>
#include <QFileDialog>

namespace app {

bool entrarNaPastaDaLoja(const QString &arquivo)
{
    if (!arquivo.isEmpty()) {
        const QString doBanco = pastaDoBanco(arquivo);
        if (doBanco.isEmpty()) {
            fMensagem(QStringLiteral("O Zelta Vasilhames abre o Zelta.mdb da loja, e %1 não é ele. Para trazer um "
                                     "banco do Access, use: zelta-cli importar ARQUIVO PASTA")
                          .arg(QDir::toNativeSeparators(arquivo)),
                      msg::vbExclamation);
            return false;
        }
        QDir::setCurrent(doBanco);
        return true;
    }
    // An empty result starts the dialog loop. A non-empty one is entered directly, without asking
    // and without remembering it again.
    QString pasta = pastaDaLojaNaPartida(QDir::currentPath(), pastaLembrada());
    while (pasta.isEmpty()) {
        const QString escolhida = QFileDialog::getExistingDirectory(
            nullptr, QStringLiteral("Escolha a pasta da loja (a que tem o Zelta.mdb)"), QDir::homePath());
        // Cancel returns true with the current directory untouched. Only a rejected file argument
        // returns false.
        if (escolhida.isEmpty())
            return true;
        // A folder without the database gets the warning and the loop asks again. Only an accepted
        // folder is remembered.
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
    return true;
}

}  // namespace app
