#pragma once
// As pastas em que os componentes vivem, calculadas uma vez a partir da pasta
// de trabalho e levadas a quem precisa.
#include <QString>

namespace updates {

struct PastasComponentes {
    // CaminhoSistema, com o separador no fim.
    QString caminhoSistema;
    // fPastaWindows: no Windows, a pasta do sistema onde a biblioteca de
    // controles compartilhada da suíte (Tessela) é instalada para todos os
    // programas. Aqui as bibliotecas da suíte ficam juntas em Dlls/ na pasta
    // de trabalho, e é para lá que ela aponta: CaminhoSistema + "Dlls/".
    QString pastaWindows;
    // fPastaTemp: a pasta de cache do usuário, onde vai a cópia do instalador.
    QString pastaTemp;
    // Os componentes que vieram com o programa (build/src/Dlls/ ou
    // /usr/lib/zelta-vasilhames/Dlls/): só lidos, nunca trocados.
    QString pastaDoPrograma;
};

PastasComponentes pastasDoSistema(const QString &caminhoSistema);

// Caminho absoluto: um relativo fica sob a pasta de trabalho.
QString caminhoAbsoluto(const PastasComponentes &pastas, const QString &caminho);

// O arquivo como está no disco: nomes de componentes comparam sem caixa, então
// "zeltapdf.so" na pasta responde por "ZeltaPDF.so". Sem nenhum, o próprio caminho.
QString arquivoNoDisco(const QString &caminho);

// O arquivo de um componente que vale: o da pasta de trabalho (para onde as
// atualizações o trazem) quando existe, senão o que veio com o programa; o do
// programa também vale quando é mais novo (um pacote atualizado depois). Sem
// nenhum dos dois, o caminho na pasta de trabalho.
QString arquivoDoComponente(const PastasComponentes &pastas, const QString &caminho);

}  // namespace updates
