#pragma once
// A aplicação do programa: nenhum erro de uma janela chega ao laço de eventos.
// O que escapa de um tratador (um erro do motor com o servidor reiniciado, por
// exemplo) é mostrado como os erros do programa e vai para o log; a janela segue.
#include <QApplication>

class Sessao;

namespace app {

class AplicacaoProtegida : public QApplication {
public:
    // Com o estilo que sublinha as letras de atalho.
    AplicacaoProtegida(int &argc, char **argv);
    // A sessão que dá o destino do log; antes dela, a pasta corrente.
    void usarSessao(const Sessao *sessao) { sessao_ = sessao; }
    bool notify(QObject *receptor, QEvent *evento) override;

private:
    void relatar(const QString &texto);
    const Sessao *sessao_ = nullptr;
};

}  // namespace app
