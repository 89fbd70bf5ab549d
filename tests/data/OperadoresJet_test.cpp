// Os operadores do Jet como funções internas, chamados pelo nome registrado
// num arquivo SQLite real.
#include "Auxiliar.h"
#include "data/BancoFuncoes.h"
#include "data/CasosFuncoesJet.h"

class OperadoresJet : public ComPasta {
protected:
    BancoFuncoes banco{caminho("funcoes.db")};
};

TEST_F(OperadoresJet, ConcatenacaoDivisaoPotenciaESoma)
{
    banco.conferir(casos::operadores);
}

TEST_F(OperadoresJet, GravacaoConverteAoTipoDaColuna)
{
    banco.conferir(casos::gravacao);
}

TEST_F(OperadoresJet, AgregadosSomaDeMoedaEDispersao)
{
    banco.executar("CREATE TABLE m (v REAL); CREATE TABLE d (v REAL)");
    for (int i = 0; i < 10; ++i)
        banco.executar("INSERT INTO m VALUES (0.1)");
    banco.executar("INSERT INTO m VALUES (NULL)");
    for (int v : {2, 4, 4, 4, 5, 5, 7, 9})
        banco.executar(QString("INSERT INTO d VALUES (%1)").arg(v));
    banco.conferir({
        {"jet_real(jet_soma_moeda(v)) = 1 AND sum(v) <> 1 FROM m", "1"},
        {"jet_soma_moeda(v) FROM m", "'1'"},
        {"jet_soma_moeda(v) FROM m WHERE v IS NULL", "Nulo"},
        {"jet_stdevp(v) FROM d", "2.0"},
        {"jet_varp(v) FROM d", "4.0"},
        {"jet_var(v) FROM d", "4.571428571428571"},
        {"jet_stdev(v) FROM d", "2.138089935299395"},
        {"jet_stdev(v) FROM d WHERE v = 9", "Nulo"},
        {"jet_stdevp(v) FROM d WHERE v = 9", "0.0"},
        {"jet_first(v) FROM d", "2.0"},
        {"jet_last(v) FROM d", "9.0"},
        {"jet_first(v) FROM d WHERE v > 100", "Nulo"},
        {"jet_first(v) || jet_last(v) FROM (SELECT 'a' AS v UNION ALL SELECT 'b')", "'ab'"},
        {"jet_var(v) FROM (SELECT 'x' AS v)", "#3464"},
    });
}

// As contas de CURRENCY e DECIMAL com os textos exatos: o resultado é texto,
// o estouro é o 6 e a gravação fora da coluna o 3349.
TEST_F(OperadoresJet, ContasExatasDeMoedaEDecimal)
{
    banco.conferir({
        {"jet_arit('0.1', '0.2', 1, 5)", "'0.3'"},
        {"jet_arit('922337203685477.5807', 1, 2, 5)", "'922337203685476.5807'"},
        {"jet_arit('922337203685477.5807', '0.0001', 1, 5)", "#6"},
        {"jet_arit(0, '-922337203685477.5808', 2, 5)", "#6"},
        {"jet_arit('1.00005', 1, 3, 5)", "'1'"},
        {"jet_arit('1.00015', 1, 3, 5)", "'1.0002'"},
        {"jet_arit('9999999999999999999999999999', 1, 1, 20)", "#6"},
        {"jet_arit('123456789012345678.9012345678', 10, 3, 20)", "'1234567890123456789.012345678'"},
        {"jet_arit('0.0000000001', '-0.0000000001', 1, 20)", "'0'"},
        {"jet_arit(NULL, 1, 1, 5)", "Nulo"},
        {"jet_real('12.5')", "12.5"},
        {"jet_real('texto')", "'texto'"},
        {"jet_conv('1.234', 5, 5)", "'1.234'"},
        {"jet_conv('1.234', 5)", "'1234'"},
        {"jet_conv(2.5, 20, 7, 5, 0)", "'2'"},
        {"jet_conv(3.5, 20, 7, 5, 0)", "'4'"},
        {"jet_conv(123456, 20, 4, 5, 0)", "#3349"},
        {"jet_conv('922337203685477.5808', 5, 20)", "#3349"},
    });
    banco.executar("CREATE TABLE e (v TEXT)");
    for (const char *v : {"900719925474.0993", "0.1", "-0.0001"})
        banco.executar(QString("INSERT INTO e VALUES ('%1')").arg(v));
    banco.conferir({
        {"jet_soma_moeda(v) FROM e", "'900719925474.1992'"},
        {"jet_media_moeda(v) FROM e", "'300239975158.0664'"},
        {"jet_soma_decimal(v) FROM e WHERE v > '0'", "'900719925474.1993'"},
        {"jet_soma_moeda(v) FROM (SELECT '922337203685477.5807' AS v UNION ALL SELECT '0.0001')", "#6"},
        {"jet_media_moeda(v) FROM e WHERE v IS NULL", "Nulo"},
        {"max(v COLLATE JETNUM) FROM e", "'900719925474.0993'"},
        {"min(v COLLATE JETNUM) FROM e", "'-0.0001'"},
    });
    // A collation ordena como número, também o que não veio na forma curta.
    banco.executar("CREATE TABLE o (v TEXT)");
    for (const char *v : {"10", "9.99", "-10", "-9.5", "0.10", "-0", "1.0e+3", "007", "abc", "-0.0001"})
        banco.executar(QString("INSERT INTO o VALUES ('%1')").arg(v));
    banco.conferir({
        {"group_concat(v, ' ') FROM (SELECT v FROM o ORDER BY v COLLATE JETNUM)",
         "'-10 -9.5 -0.0001 -0 0.10 007 9.99 10 1.0e+3 abc'"},
        {"count(*) FROM o WHERE v = '0' COLLATE JETNUM", "1"},
        {"count(*) FROM o WHERE v = '0.1' COLLATE JETNUM", "1"},
    });
}
