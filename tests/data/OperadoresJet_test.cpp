// Os operadores do Jet como funções internas, chamados pelo nome registrado
// num arquivo SQLite real.
#include "Auxiliar.h"
#include "data/BancoFuncoes.h"

class OperadoresJet : public ComPasta {
protected:
    BancoFuncoes banco{caminho("funcoes.db")};
};

TEST_F(OperadoresJet, ConcatenacaoDivisaoPotenciaESoma)
{
    banco.conferir({
        // & : Nulo só se os dois forem; números e datas como CStr brasileiro.
        {"jet_cat(NULL, NULL)", "Nulo"},
        {"jet_cat('a', NULL)", "'a'"},
        {"jet_cat(NULL, 5)", "'5'"},
        {"jet_cat('n=', 1.5)", "'n=1,5'"},
        {"jet_cat('', 1e20)", "'1E+20'"},
        {"jet_cat('d=', 45413.5, 0, 8)", "'d=01/05/2024 12:00:00'"},
        {"jet_cat(45413, '', 8, 10)", "'01/05/2024'"},
        {"jet_cat(0.75, '', 8)", "'18:00:00'"},
        // / sempre real; zero é erro, 0/0 estoura como no VB.
        {"jet_div(7, 2)", "3.5"},
        {"jet_div(6, 2)", "3.0"},
        {"jet_div('1,5', 0.5)", "3.0"},
        {"jet_div(1, 0)", "#11"},
        {"jet_div(0, 0)", "#6"},
        {"jet_div(NULL, 0)", "Nulo"},
        {"jet_div('abc', 2)", "#3464"},
        // \ e Mod: operandos ao inteiro par, divisão truncada.
        {"jet_idiv(7, 2)", "3"},
        {"jet_idiv(-7, 2)", "-3"},
        {"jet_idiv(7.5, 2.5)", "4"},
        {"jet_idiv(5, 0.4)", "#11"},
        {"jet_mod(10, 3)", "1"},
        {"jet_mod(-10, 3)", "-1"},
        {"jet_mod(10.5, 3)", "1"},
        {"jet_mod(11.5, 3)", "0"},
        {"jet_mod(5, 0)", "#11"},
        {"jet_mod(NULL, 0)", "Nulo"},
        // ^
        {"jet_pot(2, 10)", "1024.0"},
        {"jet_pot(2, -1)", "0.5"},
        {"jet_pot(-8, 0.5)", "#5"},
        {"jet_pot(10, 400)", "#6"},
        // + entre variantes: dois textos concatenam.
        {"jet_soma('1', '2')", "'12'"},
        {"jet_soma('1,5', 1)", "2.5"},
        {"jet_soma(2, 3)", "5"},
        {"jet_soma('x', 1)", "#3464"},
        {"jet_soma(NULL, 'a')", "Nulo"},
        {"jet_moeda(1.234567)", "1.2346"},
        {"jet_moeda(NULL)", "Nulo"},
    });
}

TEST_F(OperadoresJet, GravacaoConverteAoTipoDaColuna)
{
    banco.conferir({
        {"jet_conv(NULL, 4)", "Nulo"},
        // YESNO (1): qualquer não-zero é -1; textos de verdade em português e inglês.
        {"jet_conv(5, 1)", "-1"},
        {"jet_conv(0, 1)", "0"},
        {"jet_conv('Sim', 1)", "-1"},
        {"jet_conv('True', 1)", "-1"},
        {"jet_conv('Falso', 1)", "0"},
        {"jet_conv('talvez', 1)", "#3464"},
        // BYTE (2), SHORT (3), LONG (4): arredonda ao par e confere a faixa.
        {"jet_conv(2.5, 4)", "2"},
        {"jet_conv(3.5, 4)", "4"},
        {"jet_conv('1.234', 4)", "1234"},
        {"jet_conv(40000, 3)", "#3349"},
        {"jet_conv(256, 2)", "#3349"},
        {"jet_conv(-1, 2)", "#3349"},
        {"jet_conv(2147483648, 4)", "#3349"},
        {"jet_conv('abc', 4)", "#3464"},
        // CURRENCY (5) a quatro casas, SINGLE (6) com a precisão dele, DOUBLE (7).
        {"jet_conv(1.23456, 5)", "1.2346"},
        {"jet_conv(0.1, 6)", "0.10000000149011612"},
        {"jet_conv('1.234,5', 7)", "1234.5"},
        {"jet_conv('x', 7)", "#3464"},
        // DATETIME (8): texto em dia/mês/ano vira o número do Jet.
        {"jet_conv('01/05/2024', 8)", "@01/05/2024"},
        {"jet_conv('13/05/2024 10:30', 8)", "@13/05/2024 10:30:00"},
        {"jet_conv(45413, 8)", "@01/05/2024"},
        {"jet_conv('abc', 8)", "#3464"},
        // TEXT (10) e MEMO (12): como CStr brasileiro.
        {"jet_conv(2.5, 10)", "'2,5'"},
        {"jet_conv(7, 12)", "'7'"},
        {"jet_conv(45413, 10, 8)", "'01/05/2024'"},
    });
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
        {"jet_soma_moeda(v) = 1 AND sum(v) <> 1 FROM m", "1"},
        {"jet_soma_moeda(v) FROM m", "1.0"},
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
