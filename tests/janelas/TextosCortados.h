#pragma once
// Textos cortados numa janela à mostra, medidos com a fonte que ela usa.
#include <QStringList>

class QWidget;

// Cada problema como "Classe 'texto': motivo":
//  - rótulos, caixas de marcar, opções e botões mais estreitos que o texto
//    pede, ou mais baixos que uma linha da fonte;
//  - rótulos, caixas de marcar e opções cobertos por um vizinho ou saindo de
//    quem os contém;
//  - títulos de colunas das grades mais largos que a coluna e, nas colunas
//    dadas pelo título, células mais largas que a coluna.
QStringList textosCortados(const QWidget *janela, const QStringList &colunasInteiras = {});
