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
