#pragma once
// Linhas de Tabela_Vasilhames para os testes de impressão: recibo i, dia
// 10/05/2024, funcionário 2, "GAR600", i recebidos, 1 baixado, nota 70000 + i.
#include "data/motor/dao/Motor.h"

#include <QString>
#include <QStringList>
#include <QProcess>

void gravarLinhas(jet::Database &banco, int quantas);
QString notaDaLinha(int i);

// O zelta-cli na pasta, com o ambiente dos testes mais o extra.
struct Saida {
    int codigo;
    QString erros;
    QString saida;  // a saída padrão
};
// programa: outro executável do zelta-cli (uma cópia longe dos componentes).
Saida cliNaPasta(const QString &pasta, const QStringList &args, const QProcessEnvironment &extra = {},
                 const QString &programa = QStringLiteral(ZELTA_CLI));
// zelta-cli consulta de maio de 2024 na pasta, com os argumentos dados.
Saida consultaCli(const QString &pasta, const QStringList &args, const QProcessEnvironment &extra = {});
