// zelta-vasilhames: o programa de controle de vasilhames.
#include "app/EncerrarNosSinais.h"
#include "app/Versao.h"
#include "app/janelas/AplicacaoProtegida.h"
#include "app/janelas/EscolherPastaDaLoja.h"
#include "app/janelas/Principal.h"
#include "sessao/Sessao.h"
#include "ui/janelas/Ajuda.h"
#include "ui/janelas/ServicoMensagensQt.h"
#include "util/Encerramento.h"
#include "util/MemoriaDoProcesso.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[])
{
    util::manterTopoDoHeap();
    // Antes da janela: a versão se lê sem tela.
    if (argc > 1 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "--versao") == 0)) {
        std::puts(app::textoVersao().toUtf8().constData());
        return 0;
    }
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
    app::encerrarNosSinais(&aplicacao);
    ui::instalarAjuda(&aplicacao);
    // Iniciado pelo menu de aplicativos (na pasta pessoal) ou por "Abrir com"
    // num Zelta.mdb, vai para a pasta da loja.
    if (!app::entrarNaPastaDaLoja(aplicacao.arguments().value(1)))
        return 1;
    app::Principal janela(sessao);
    janela.show();
    return aplicacao.exec();
}
