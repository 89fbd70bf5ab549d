#pragma once
// Estado do programa inteiro (uma instância só), visível a todo o núcleo.
#include "data/motor/Motor.h"

#include <QString>
#include <functional>

namespace app {

struct Funcionario {
    int Codigo = 0;  // 0 = ninguém entrou ainda
    QString Nome;
    int Tema = 0;
};

extern Funcionario FuncionarioAtual;
// Pasta de trabalho, sempre terminada pelo separador.
extern QString CaminhoSistema;
extern QString VersaoSistema;
// O acesso direto do programa ao arquivo, ao lado da camada de dados.
extern jet::Database BancoLocal;
// O arquivo do banco: "Zelta.mdb" na pasta de trabalho (o zelta-cli aceita outro).
extern QString ArquivoBanco;

// Nome-base do executável: nome do programa no registro de configurações, nas
// consultas de passagem, na pasta da cópia local e no log de erros.
QString nomeExecutavel();
void definirNomeExecutavel(const QString &nome);

// Pasta corrente com o separador no fim.
QString pastaComSeparador(const QString &pasta);

// Encerra o programa (o End do sistema). Os testes trocam o tratador.
[[noreturn]] void encerrarPrograma(int codigo = 1);
void definirEncerramento(std::function<void(int)> tratador);

// Pasta das cópias locais de um front-end: a pasta de cache do usuário.
QString pastaTemporariaUsuario();

}  // namespace app
