// zelta-vasilhames: o programa de controle de vasilhames.
#include "app/Globais.h"
#include "app/Inicializacao.h"
#include "app/janelas/Principal.h"
#include "ui/janelas/Ajuda.h"
#include "ui/janelas/ServicoMensagensQt.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Botões padrão em português ("Sim", "Não", "Repetir").
    QTranslator traducao;
    if (traducao.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        aplicacao.installTranslator(&traducao);
    app::definirNomeExecutavel(QStringLiteral("zelta-vasilhames"));
    ui::ServicoMensagensQt mensagens;
    msg::instalar(&mensagens);
    app::definirEncerramento([](int codigo) {
        app::fecharBancos();
        std::exit(codigo);
    });
    ui::instalarAjuda(&aplicacao);
    app::Principal janela;
    janela.show();
    return aplicacao.exec();
}
