#pragma once
// Testes de janelas: a ação roda sobre a janela modal do tipo dado assim que
// ela abrir (o exec() de quem a abriu só volta depois).
#include <QApplication>
#include <QTimer>
#include <functional>

template <typename Janela> void quandoAbrir(std::function<void(Janela *)> acao)
{
    auto *relogio = new QTimer;
    relogio->setInterval(5);
    QObject::connect(relogio, &QTimer::timeout, [relogio, acao] {
        if (auto *janela = qobject_cast<Janela *>(QApplication::activeModalWidget())) {
            relogio->stop();
            relogio->deleteLater();
            acao(janela);
        }
    });
    relogio->start();
}
