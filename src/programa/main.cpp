// zelta-vasilhames: o programa de controle de vasilhames.
#include "app/janelas/AplicacaoProtegida.h"
#include "app/janelas/Principal.h"
#include "sessao/Sessao.h"
#include "ui/janelas/Ajuda.h"
#include "ui/janelas/ServicoMensagensQt.h"
#include "util/Encerramento.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>

int main(int argc, char *argv[])
{
    app::AplicacaoProtegida aplicacao(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Botões padrão em português ("Sim", "Não", "Repetir").
    QTranslator traducao;
    if (traducao.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        aplicacao.installTranslator(&traducao);
    Sessao sessao;
    aplicacao.usarSessao(&sessao);
    ui::ServicoMensagensQt mensagens;
    msg::instalar(&mensagens);
    util::definirEncerramento([&sessao](int codigo) {
        sessao.fecharBancos();
        std::exit(codigo);
    });
    ui::instalarAjuda(&aplicacao);
    app::Principal janela(sessao);
    janela.show();
    return aplicacao.exec();
}
