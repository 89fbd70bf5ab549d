#pragma once
// Ajuda: uma página HTML por número de contexto, numa janela de ajuda.
class QWidget;
class QObject;

namespace ui {
void abrirAjuda(int contexto, QWidget *dono);
// F1 nas janelas que têm a propriedade "contextoAjuda" abre a página delas
// (a janela principal trata o próprio F1).
void instalarAjuda(QObject *aplicacao);
}
