// A aplicação do zelta-cli. Desenhar texto (os relatórios em PDF e em papel)
// pede a aplicação gráfica do Qt; sem tela, ela roda na plataforma offscreen.
#include "Comum.h"

#include <QGuiApplication>
#include <cstring>

namespace cli {

std::unique_ptr<QCoreApplication> criarAplicacao(int &argc, char **argv)
{
    bool desenha = false;
    for (int i = 1; i < argc; ++i)
        desenha = desenha || std::strcmp(argv[i], "--pdf") == 0 || std::strcmp(argv[i], "--impressora") == 0;
    if (!desenha || argc < 2 || (std::strcmp(argv[1], "consulta") != 0 && std::strcmp(argv[1], "abertos") != 0))
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace cli
