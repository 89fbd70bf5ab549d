/*
 * Fills Tabela_Vasilhames with the fixed open-container rows that the tests of open containers
 * share. gravarLinhaAberta writes one row at 08:00 and leaves Num_NF out. It takes the written-off
 * quantity and date as raw SQL fragments, so a caller can pass NULL or a #mm/dd/yyyy# literal.
 * gravarLinhasAbertas calls it six times, giving the rows that the header's counts are based on.
 */
#include "LinhasAbertas.h"

#include <QDate>

void gravarLinhaAberta(jet::Database &banco, int recibo, const QDate &dia, int funcionario, const char *codigo,
                       int recebida, const char *baixada, const char *dataBaixa)
{
    // Both fragments go into a single arg call, which fills %6 and %7 in one pass.
    banco.Execute(QString("INSERT INTO Tabela_Vasilhames (Codigo, Dia, Funcionario, Codigo_Vasilhame, Quantidade, "
                          "QuantidadeBaixada, DataBaixa) VALUES (%1, #%2 08:00:00#, %3, '%4', %5, %6, %7)")
                      .arg(recibo)
                      .arg(dia.toString("MM/dd/yyyy"))
                      .arg(funcionario)
                      .arg(codigo)
                      .arg(recebida)
                      .arg(baixada, dataBaixa));
}

void gravarLinhasAbertas(jet::Database &b)
{
    // Dates are month first: #05/05/2024# is 5 May and #06/10/2024# is 10 June.
    gravarLinhaAberta(b, 1, {2024, 5, 1}, 2, "GAR600", 10, "4", "#05/05/2024#");  // parcial: faltam 6
    gravarLinhaAberta(b, 1, {2024, 5, 1}, 2, "ENG600", 5, "5", "#05/06/2024#");   // devolvido inteiro
    gravarLinhaAberta(b, 2, {2024, 5, 25}, 3, "GAR600", 3, "NULL", "NULL");       // nada baixado
    gravarLinhaAberta(b, 3, {2024, 2, 1}, 2, "BAR30", 2, "2", "#06/10/2024#");    // baixa depois da data pedida
    gravarLinhaAberta(b, 4, {2024, 6, 10}, 3, "GAR600", 7, "NULL", "NULL");       // depois da data pedida
    gravarLinhaAberta(b, 5, {2024, 3, 15}, 2, "GAR600", 4, "1", "NULL");          // baixa sem data conta
}
