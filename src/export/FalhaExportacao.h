#pragma once
// Uma falha da exportação com número e descrição, como as mensagens do
// sistema mostram ("Ocorreu o erro " + número + ...).
#include <QString>

class QFileDevice;

namespace exportacao {

struct FalhaExportacao {
    int numero = 0;
    QString descricao;
};

// A falha de abrir, ler ou gravar um arquivo, com os números de erro de
// arquivo do sistema de origem (76 caminho não encontrado, 70 permissão
// negada, 61 disco cheio, 75 acesso ao arquivo).
FalhaExportacao falhaDoArquivo(const QFileDevice &arquivo);

}  // namespace exportacao
