#pragma once
// O que o processo sabe de si: nome do programa, pasta de trabalho e versão.
// Um valor, preenchido na partida e levado a quem precisa.
#include <QString>

namespace util {

struct Ambiente {
    // Nome-base do executável: nome do programa nas configurações, nas
    // consultas de passagem, na pasta da cópia local e no log de erros. Os
    // dois programas usam o do programa de janelas.
    QString nomeExecutavel = QStringLiteral("zelta-vasilhames");
    // Pasta de trabalho, sempre terminada pelo separador.
    QString caminhoSistema;
    QString versaoSistema;
};

// Pasta com o separador no fim.
QString pastaComSeparador(const QString &pasta);

// Pasta das cópias locais de um front-end: a pasta de cache do usuário.
QString pastaTemporariaUsuario();

}  // namespace util
