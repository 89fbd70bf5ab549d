/*
 * Seeds the test database and runs the zelta-cli executable for the report tests. gravarLinhas
 * writes each row's invoice number from notaDaLinha, so a test can later find row i in the report
 * text. cliNaPasta runs an executable in a folder with the test environment, and consultaCli adds
 * the May 2024 consulta arguments in front.
 */
#include "Linhas.h"

#include "Auxiliar.h"

void gravarLinhas(jet::Database &banco, int quantas)
{
    for (int i = 1; i <= quantas; ++i)
        banco.Execute(QString("INSERT INTO Tabela_Vasilhames (Codigo, Dia, Funcionario, Codigo_Vasilhame, Quantidade, "
                              "QuantidadeBaixada, DataBaixa, Num_NF) VALUES (%1, #05/10/2024 14:05:09#, 2, 'GAR600', %1, "
                              "1, #05/13/2024#, %2)")
                          .arg(i)
                          .arg(notaDaLinha(i)));
}

QString notaDaLinha(int i)
{
    // Row 1 gets 70001 and row 150 gets 70150: five digits that start with 7.
    return QString::number(70000 + i);
}

Saida cliNaPasta(const QString &pasta, const QStringList &args, const QProcessEnvironment &extra,
                 const QString &programa)
{
    QProcess p;
    QProcessEnvironment ambiente = ambienteCli(pasta);
    // The cache goes under the folder, so each test's cached components stay in its own folder.
    ambiente.insert("XDG_CACHE_HOME", pasta + "/cache");
    // Keys in extra replace the defaults, e.g. CUPS_SERVER.
    ambiente.insert(extra);
    p.setProcessEnvironment(ambiente);
    p.setWorkingDirectory(pasta);
    p.start(programa, args);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError()), QString::fromUtf8(p.readAllStandardOutput())};
}

Saida consultaCli(const QString &pasta, const QStringList &args, const QProcessEnvironment &extra)
{
    return cliNaPasta(pasta, QStringList{"consulta", "--de", "01/05/2024", "--ate", "31/05/2024"} + args, extra);
}
