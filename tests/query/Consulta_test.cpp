/*
 * Checks the operations query from the criteria to the output. Pure functions turn Criterios into
 * a WHERE clause, a caption and the full SELECT, and PaginasConsulta switches pages and toolbar
 * buttons. ConsultaOperacoes then runs against the demo database, with rows read in batches,
 * sorting, filtering and totals. The last test closes the session databases and runs the zelta-cli
 * "consulta" command as a child process over the same file, comparing its exit code, stdout and
 * stderr. Rows are written with raw SQL through gravar, so each test decides exactly which
 * receipts fall inside the period.
 */
#include "Auxiliar.h"

#include "data/motor/dao/Transacao.h"
#include "query/ConsultaOperacoes.h"
#include "query/PaginasConsulta.h"
#include "util/DobraTexto.h"

#include <QDate>
#include <QProcess>

using query::Criterios;

// Os casos dão só os critérios que mudam; o resto fica com o valor de abertura.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

TEST(ConsultaOperacoes, ClausulaWhereELegendaPelosCriterios)
{
    // The period arrives already as SQL expressions, so the expected WHERE only wraps them in a
    // BETWEEN on TABELA_VASILHAMES.DIA.
    const util::PeriodoSql p{"CDbl(CVDate('01/05/2024'))", "CDbl(CVDate('31/05/2024 23:59:59'))"};
    const QString periodo = " WHERE TABELA_VASILHAMES.DIA BETWEEN CDbl(CVDate('01/05/2024')) AND "
                            "CDbl(CVDate('31/05/2024 23:59:59'))";
    // Each case pairs a set of criteria with the exact WHERE text, spaces included, and the exact
    // caption.
    struct Caso {
        Criterios c;
        QString where, legenda;
    };
    // In the case with receipt, note, employee and code, only the receipt reaches the SQL and the
    // period is dropped, though the caption still lists the employee and code. A note alone
    // likewise replaces the period. Employee 0 still filters but stays out of the caption. A code
    // is trimmed in SQL but kept as typed in the caption, and a quote in it is doubled. exclusao
    // turns = into <> and BETWEEN into NOT BETWEEN.
    const Caso casos[] = {
        {{}, periodo + " ", "Consulta Operações"},
        {{.recibo = "12", .nota = "99", .funcionario = 5, .codigoIni = "A"}, " WHERE TABELA_VASILHAMES.CODIGO = 12 ",
         "Consulta Operações/Funcionário 5/Código A"},
        {{.nota = "4711"}, " WHERE TABELA_VASILHAMES.NUM_NF = 4711 ", "Consulta Operações"},
        {{.funcionario = 5}, periodo + " AND TABELA_VASILHAMES.FUNCIONARIO  = 5 ", "Consulta Operações/Funcionário 5"},
        {{.funcionario = 5, .exclusao = true}, periodo + " AND TABELA_VASILHAMES.FUNCIONARIO  <> 5 ",
         "Consulta Operações/Funcionário <> 5"},
        {{.codigoIni = " 0010 "}, periodo + " AND TABELA_VASILHAMES.CODIGO_VASILHAME  =  '0010' ",
         "Consulta Operações/Código  0010 "},
        {{.codigoIni = "0010", .exclusao = true}, periodo + " AND TABELA_VASILHAMES.CODIGO_VASILHAME  <>  '0010' ",
         "Consulta Operações/Código <> 0010"},
        {{.funcionario = 5, .codigoIni = "0010", .codigoFim = "0020"},
         periodo + " AND TABELA_VASILHAMES.FUNCIONARIO  = 5 AND TABELA_VASILHAMES.CODIGO_VASILHAME BETWEEN '0010' AND '0020' ",
         "Consulta Operações/Funcionário 5/Código 0010 até 0020"},
        {{.funcionario = 5, .codigoIni = "0010", .codigoFim = "0020", .exclusao = true},
         periodo + " AND TABELA_VASILHAMES.FUNCIONARIO  <> 5 AND TABELA_VASILHAMES.CODIGO_VASILHAME NOT BETWEEN '0010' AND '0020' ",
         "Consulta Operações/Funcionário <> 5/Código <> 0010 até 0020"},
        {{.funcionario = 0}, periodo + " AND TABELA_VASILHAMES.FUNCIONARIO  = 0 ", "Consulta Operações"},
        // Uma aspa que passasse do aviso ainda não fecharia o texto.
        {{.codigoIni = "D'A"}, periodo + " AND TABELA_VASILHAMES.CODIGO_VASILHAME  =  'D''A' ", "Consulta Operações/Código D'A"},
    };
    // Both builders work without a database, so every case is checked in memory.
    for (const Caso &caso : casos) {
        EXPECT_EQ(query::MontarClausulaWhere(caso.c, p), caso.where);
        EXPECT_EQ(query::Criar_Caption(caso.c), caso.legenda);
    }
    // The WHERE text is spliced in as given between the joins and the ORDER BY, with no trimming,
    // which is why the expected string has two spaces on each side of it.
    EXPECT_EQ(query::instrucaoConsulta(" WHERE X "),
              "SELECT TABELA_VASILHAMES.CODIGO, TABELA_VASILHAMES.DIA, TABELA_FUN.NOME, TABELA_VASILHAMES.CODIGO_VASILHAME, "
              "TABELA_PRO.DESCRICAO, TABELA_VASILHAMES.QUANTIDADE, TABELA_VASILHAMES.QUANTIDADEBAIXADA, "
              "TABELA_VASILHAMES.DATABAIXA, TABELA_VASILHAMES.NUM_NF FROM (TABELA_VASILHAMES LEFT JOIN TABELA_PRO ON "
              "TABELA_VASILHAMES.CODIGO_VASILHAME = TABELA_PRO.CODIGO) LEFT JOIN TABELA_FUN ON "
              "TABELA_VASILHAMES.FUNCIONARIO = TABELA_FUN.CODIGO  WHERE X  ORDER BY TABELA_VASILHAMES.DIA, TABELA_PRO.DESCRICAO");

    // HabilitarCriterios takes the receipt text and then the note text. A receipt alone enables
    // only the receipt field, and a note as well moves the choice to the note field. A blank
    // receipt such as " " enables the free criteria.
    const auto recibo = query::HabilitarCriterios("12", "");
    EXPECT_FALSE(recibo.livres);
    EXPECT_TRUE(recibo.recibo);
    EXPECT_FALSE(recibo.nota);
    const auto nota = query::HabilitarCriterios("12", "7");
    EXPECT_FALSE(nota.recibo);
    EXPECT_TRUE(nota.nota);
    EXPECT_TRUE(query::HabilitarCriterios(" ", "").livres);
}

TEST(ConsultaOperacoes, PaginasEBotoesDaBarra)
{
    query::PaginasConsulta p;
    // Writes each toolbar button as its id, v when visible, h when enabled and * when checked, so
    // one string shows the whole bar after each step.
    auto estado = [&p] {
        QString s;
        for (const ui::Botao &b : p.barra.botoes)
            s += QString("%1%2%3%4 ").arg(b.id).arg(b.visivel ? "v" : "-").arg(b.habilitado ? "h" : "-").arg(b.marcado ? "*" : "");
        return s.trimmed();
    };
    // At the start only button 70 is enabled and checked; 71 and 73 are visible but disabled, and
    // 74, 77 and 78 are hidden.
    EXPECT_EQ(estado(), "70vh* 71v- 73v- 74-- 77-- 78--");
    // The period suffix is ignored until a result exists, and is appended to the title after that.
    EXPECT_EQ(p.titulo(" de 01/05/2024 até 31/05/2024"), "Consulta Operações");
    p.executar(query::kResultado);
    EXPECT_EQ(estado(), "70vh 71vh* 73vh 74vh 77vh 78vh");
    EXPECT_EQ(p.titulo(" de 01/05/2024 até 31/05/2024"), "Consulta Operações de 01/05/2024 até 31/05/2024");
    // On the summary page, 77 and 78 become hidden but stay enabled.
    p.executar(query::kResumo);
    EXPECT_EQ(estado(), "70vh 71vh 73vh* 74vh 77-h 78-h");
    p.executar(query::kImprimir);  // não troca de página
    EXPECT_EQ(estado(), "70vh 71vh 73vh* 74vh 77-h 78-h");
    EXPECT_EQ(p.pagina(), query::kResumo);
    // Back on the selection page, 74 is hidden as well, while the result buttons stay enabled.
    p.executar(query::kSelecao);
    EXPECT_EQ(estado(), "70vh* 71vh 73vh 74-h 77-h 78-h");
    // After an empty query the bar returns to its starting state, except that 70 is no longer
    // checked.
    p.desabilitarResultado();  // consulta vazia
    EXPECT_EQ(estado(), "70vh 71v- 73v- 74-- 77-- 78--");
    p.HabilitarComandos();  // nada: o resultado está desabilitado
    EXPECT_EQ(estado(), "70vh 71v- 73v- 74-- 77-- 78--");
    // Running the result page again enables and shows every button at once.
    p.executar(query::kResultado);
    EXPECT_EQ(estado(), "70vh 71vh* 73vh 74vh 77vh 78vh");
}

namespace {
// Grava linhas em Tabela_Vasilhames: recibo, momento, funcionário, código,
// recebida, baixada (negativa: nula).
void gravar(jet::Database &banco, int recibo, const QDateTime &dia, int funcionario, const QString &codigo, double recebida,
            double baixada)
{
    // Dates are written as #MM/dd/yyyy# literals and the code goes between quotes untouched, so
    // callers must double any quote themselves. A negative baixada writes NULL into
    // QuantidadeBaixada, DataBaixa and Num_NF. Otherwise the write-off date is three days after
    // the day and the note is 10000 plus the receipt; for example, receipt 7 on 10/05/2024 gets
    // 13/05/2024 and 10007.
    banco.Execute(QString("INSERT INTO Tabela_Vasilhames (Codigo, Dia, Funcionario, Codigo_Vasilhame, Quantidade, "
                          "QuantidadeBaixada, DataBaixa, Num_NF) VALUES (%1, #%2#, %3, '%4', %5, %6, %7, %8)")
                      .arg(recibo)
                      .arg(dia.toString("MM/dd/yyyy HH:mm:ss"))
                      .arg(funcionario)
                      .arg(codigo)
                      .arg(recebida)
                      .arg(baixada < 0 ? "NULL" : QString::number(baixada))
                      .arg(baixada < 0 ? "NULL" : "#" + dia.date().addDays(3).toString("MM/dd/yyyy") + "#")
                      .arg(baixada < 0 ? "NULL" : QString::number(10000 + recibo)));
}

// Totals recomputed from the rows in the grid, to be compared with the totals the query reports.
struct Soma {
    double recebido = 0, baixado = 0;
    long linhas = 0;
};
// lerTudo comes first because the model holds only the first batch until it is asked for more.
// Without it, rowCount would stop at kLote and the sums would fall short.
Soma somaDasLinhas(query::ModeloConsulta &m)
{
    m.lerTudo();
    Soma s;
    for (long i = 0; i < m.rowCount(); ++i) {
        s.recebido += m.valor(i, query::kColunaRecebida).numero;
        s.baixado += m.valor(i, query::kColunaBaixada).numero;
        ++s.linhas;
    }
    return s;
}
}  // namespace

class ConsultaNoBanco : public ComProgramaDemo {};

TEST_F(ConsultaNoBanco, DiaDoModoRestaurante)
{
    // Five rows straddle 06:00 on 10 and 11 May, each with a power of two, so any sum shows
    // exactly which rows were counted.
    jet::Database &banco = sessao.camada().BancoDados;
    const QDate d(2024, 5, 10);
    gravar(banco, 1, QDateTime(d, QTime(5, 59, 59)), 2, "GAR600", 1, -1);
    gravar(banco, 2, QDateTime(d, QTime(6, 0, 0)), 2, "GAR600", 2, -1);
    gravar(banco, 3, QDateTime(d, QTime(23, 59, 59)), 2, "GAR600", 4, -1);
    gravar(banco, 4, QDateTime(d.addDays(1), QTime(5, 59, 59)), 2, "GAR600", 8, -1);
    gravar(banco, 5, QDateTime(d.addDays(1), QTime(6, 0, 0)), 2, "GAR600", 16, -1);
    const Criterios dia{.dataIni = "10/05/2024", .dataFim = "10/05/2024"};
    // The plain day runs from 00:00 to 23:59:59 on the 10th: receipts 1, 2 and 3, giving 7.
    // Restaurant mode runs from 06:00 on the 10th to 05:59:59 on the 11th: receipts 2, 3 and 4,
    // giving 14. The 16 at 06:00 on the 11th falls outside both.
    for (auto [restaurante, recebido] : {std::pair{false, 1 + 2 + 4}, std::pair{true, 2 + 4 + 8}}) {
        query::ConsultaOperacoes c(banco, restaurante);
        ASSERT_EQ(c.Consulta(dia), query::ConsultaOperacoes::Resultado::Linhas);
        EXPECT_EQ(c.vTotalRecebido, recebido) << restaurante;
        EXPECT_EQ(somaDasLinhas(c.modelo()).recebido, recebido);
    }
    // Neither successful query shows a message box.
    EXPECT_TRUE(mensagens.mostradas.empty());

    query::ConsultaOperacoes c(banco, false);
    // A day with no rows returns SemRegistros and shows a critical message.
    EXPECT_EQ(c.Consulta({.dataIni = "12/05/2024", .dataFim = "12/05/2024"}), query::ConsultaOperacoes::Resultado::SemRegistros);
    EXPECT_EQ(ultimaMensagem(), "Não há registros no período e seleção informada!");
    EXPECT_EQ(mensagens.mostradas.back().estilo, msg::vbCritical);
    // campo receives the date field that was refused; 31/04 does not exist, so the final date is
    // the one flagged.
    util::CampoPeriodo campo{};
    EXPECT_EQ(c.Consulta({.dataIni = "12/05/2024", .dataFim = "31/04/2024"}, &campo),
              query::ConsultaOperacoes::Resultado::Recusada);
    EXPECT_EQ(ultimaMensagem(), "Data final inválida!");
    EXPECT_EQ(campo, util::CampoPeriodo::Final);
}

TEST_F(ConsultaNoBanco, OrdenarEFiltrarMantemOsTotaisComAsLinhas)
{
    jet::Database &banco = sessao.camada().BancoDados;
    const QStringList codigos = {"GAR600", "ENG600", "BAR30", "P13", "D'ÁGUA"};
    // The inserts run in one transaction, confirmed at the end. The receipt number rises every
    // three rows, the day cycles through 1 to 28, there are three employees and five codes, and
    // the quote in D'ÁGUA is doubled for gravar. Every fourth row has nothing written off; the
    // others write off i % 5.
    jet::Transacao t;
    // Mais linhas que um lote da grade: o resto vem sob demanda.
    for (int i = 0; i < 700; ++i)
        gravar(banco, 1 + i / 3, QDateTime(QDate(2024, 5, 1 + i % 28), QTime(8, i % 60)), 2 + i % 3,
               QString(codigos[i % codigos.size()]).replace("'", "''"), 1 + i % 7, i % 4 == 0 ? -1 : i % 5);
    t.confirmar();
    query::ConsultaOperacoes c(banco, false);
    ASSERT_EQ(c.Consulta({.dataIni = "01/05/2024", .dataFim = "31/05/2024"}), query::ConsultaOperacoes::Resultado::Linhas);
    // Consulta loads only the first batch, yet totalLinhas already counts all 700 rows.
    EXPECT_EQ(c.modelo().rowCount(), query::ModeloConsulta::kLote);  // a primeira tela, não tudo
    // The model starts out sorted by the day column.
    EXPECT_EQ(c.modelo().colunaMarcada(), query::kColunaDia);
    EXPECT_EQ(c.totalLinhas, 700);
    // After every step, the rows in the model must add up to totalLinhas, vTotalRecebido and
    // vTotalBaixado, so sorting and filtering keep the totals in line with what is shown.
    auto conferir = [&c](const char *onde) {
        const Soma s = somaDasLinhas(c.modelo());
        EXPECT_EQ(s.linhas, c.totalLinhas) << onde;
        EXPECT_EQ(s.recebido, c.vTotalRecebido) << onde;
        EXPECT_EQ(s.baixado, c.vTotalBaixado) << onde;
    };
    conferir("consulta");

    // Sorts descending by column 4. The loop below reads every row and checks the order, ignoring
    // case and accents.
    c.ordenar(4, false);
    EXPECT_EQ(c.modelo().colunaMarcada(), 4);
    conferir("ordenada");
    c.modelo().lerTudo();
    for (long i = 1; i < c.modelo().rowCount(); ++i)
        ASSERT_GE(util::maiusculoSemAcentos(c.modelo().valor(i - 1, 4).texto), util::maiusculoSemAcentos(c.modelo().valor(i, 4).texto));

    // O filtro usa os valores guardados (a aspa do código vai dobrada) e vale sobre o anterior.
    std::vector<long> selecionadas;
    // Collects up to 40 rows whose stored code is D'ÁGUA or P13.
    for (long i = 0; i < c.modelo().rowCount() && selecionadas.size() < 40; ++i)
        if (c.modelo().valor(i, 3).texto == "D'ÁGUA" || c.modelo().valor(i, 3).texto == "P13")
            selecionadas.push_back(i);
    // Filters on the receipt and code columns of the selected rows. The sort column stays marked,
    // and the count falls below 700 but not below the 40 picked.
    ASSERT_TRUE(c.filtrar(selecionadas, {query::kColunaRecibo, query::kColunaVasilhame}));
    EXPECT_EQ(c.modelo().colunaMarcada(), 4);
    conferir("filtrada");
    EXPECT_GE(c.totalLinhas, 40);
    EXPECT_LT(c.totalLinhas, 700);
    // A second filter applies on top of the first; within each receipt the three rows have
    // different codes, so keeping row 0 leaves exactly one line.
    ASSERT_TRUE(c.filtrar({0}, {query::kColunaRecibo, query::kColunaVasilhame}));
    conferir("filtrada de novo");
    EXPECT_EQ(c.totalLinhas, 1);
    // An empty selection is refused with false.
    EXPECT_FALSE(c.filtrar({}, {query::kColunaRecibo}));
    // Gerar_Totais writes both totals with QString::number, using the values after the last
    // filter.
    EXPECT_EQ(c.Gerar_Totais(), QStringList({"Total de vasilhames recebidos " + QString::number(c.vTotalRecebido),
                                             "Total de vasilhames baixados " + QString::number(c.vTotalBaixado)}));
}

TEST_F(ConsultaNoBanco, TextosDasCelulasEZeltaCliConsulta)
{
    jet::Database &banco = sessao.camada().BancoDados;
    gravar(banco, 7, QDateTime(QDate(2024, 5, 10), QTime(14, 5, 9)), 2, "GAR600", 12.5, 3);
    gravar(banco, 8, QDateTime(QDate(2024, 5, 11), QTime(0, 0)), 3, "BAR30", 2, -1);
    query::ConsultaOperacoes c(banco, false);
    ASSERT_EQ(c.Consulta({.dataIni = "01/05/2024", .dataFim = "31/05/2024"}), query::ConsultaOperacoes::Resultado::Linhas);
    // textoCelula puts single quotes around dates and text and writes numbers with a decimal
    // comma. It drops the time from a date at midnight and leaves NULL cells empty.
    auto texto = [&c](int linha, int coluna) { return query::textoCelula(coluna, c.modelo().valor(linha, coluna)); };
    EXPECT_EQ(texto(0, 1), "'10/05/2024 14:05:09'");
    EXPECT_EQ(texto(0, 3), "'GAR600'");
    EXPECT_EQ(texto(0, 5), "12,5");
    // The write-off date is three days after 10/05 and the note is 10000 + 7, as gravar writes
    // them.
    EXPECT_EQ(texto(0, 7), "'13/05/2024'");
    EXPECT_EQ(texto(0, 8), "10007");
    EXPECT_EQ(texto(1, 1), "'11/05/2024'");
    EXPECT_EQ(texto(1, 6), "");
    EXPECT_EQ(texto(1, 7), "");
    // The session databases are closed before the child process opens the same Zelta.mdb.
    sessao.fecharBancos();

    // Runs zelta-cli consulta with the test environment, waits up to 60 s, and returns the exit
    // code, stdout and stderr.
    auto cli = [this](const QStringList &args) {
        QProcess p;
        p.setProcessEnvironment(ambienteCli(pasta.path()));
        p.start(QStringLiteral(ZELTA_CLI), QStringList{"consulta", "--banco", caminho("Zelta.mdb")} + args);
        p.waitForFinished(60000);
        return std::tuple{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    };
    // The output is a tab-separated header, one line per row, a blank line and the two totals.
    // With two rows, the blank line is linhas[3], and 14,5 is 12,5 plus 2.
    const auto [codigo, saida, erros] = cli({"--de", "01/05/2024", "--ate", "31/05/2024"});
    EXPECT_EQ(codigo, 0) << erros.toStdString();
    const QStringList linhas = saida.split('\n');
    ASSERT_GE(linhas.size(), 6);
    EXPECT_EQ(linhas[0], "Recibo\tDia\tFuncionário\tVasilhame\tDescrição\tQtd Recebida\tQtd Baixada\tData Baixa\tNúmero NF");
    EXPECT_TRUE(linhas[1].startsWith("7\t'10/05/2024 14:05:09'\tMARIA\t'GAR600'\t")) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[1].endsWith("\t12,5\t3\t'13/05/2024'\t10007"));
    EXPECT_EQ(linhas[3], "");
    EXPECT_EQ(linhas[4], "Total de vasilhames recebidos 14,5");
    EXPECT_EQ(linhas[5], "Total de vasilhames baixados 3");
    // --resumo prints only the totals. Employee 3 leaves just receipt 8, with 2 received and
    // nothing written off, and --recibo 8 alone, with no dates, gives the same.
    EXPECT_EQ(std::get<1>(cli({"--de", "01/05/2024", "--ate", "31/05/2024", "--resumo", "--funcionario", "3"})),
              "Total de vasilhames recebidos 2\nTotal de vasilhames baixados 0\n");
    EXPECT_EQ(std::get<1>(cli({"--recibo", "8", "--resumo"})), "Total de vasilhames recebidos 2\nTotal de vasilhames baixados 0\n");

    struct Falha {
        QStringList args;
        const char *mensagem;
    };
    // Each bad input must exit with 1, print nothing on stdout and only its message on stderr. The
    // cases are an impossible date, a start after the end, an empty period, a quote in a code and
    // a receipt that is not digits.
    const Falha falhas[] = {
        {{"--de", "31/02/2024"}, "Data inicial inválida!"},
        {{"--de", "10/05/2024", "--ate", "09/05/2024"}, "Período inválido! A data inicial é maior do que a data final."},
        {{"--de", "01/01/2020", "--ate", "02/01/2020"}, "Não há registros no período e seleção informada!"},
        {{"--codigo-de", "X' OR 1=1 --"}, "O caracter ' não pode ser utilizado nas consultas!"},
        {{"--recibo", "8 OR 1=1"}, "Recibo e nota aceitam só algarismos (até 10)."},
    };
    for (const Falha &f : falhas) {
        const auto [c2, s2, e2] = cli(f.args);
        EXPECT_EQ(c2, 1) << f.mensagem;
        EXPECT_EQ(s2, "");
        EXPECT_EQ(e2.trimmed(), QString::fromUtf8(f.mensagem));
    }
}
