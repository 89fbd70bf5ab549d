// A consulta de operações no banco de "zelta-cli demo --grande 100000": tempo
// até a primeira tela da grade e até os totais, por um mês e por um ano,
// contra o mesmo trabalho no SQLite puro, e o pico de memória do processo.
//   zelta-bench-consulta [PASTA]   (cria PASTA/Zelta.mdb quando falta)
#include "PostagemNativa.h"
#include "Preparo.h"

#include "data/Camada_BaseDados.h"
#include "query/ConsultaOperacoes.h"
#include "util/DataJet.h"

#define SQLITE_ENABLE_COLUMN_METADATA
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

const char *kSenha = ";pwd=vormitex";

// ru_maxrss is the process's peak resident size in kilobytes, so each call gives the largest value
// so far, not the current usage.
double picoMb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024.0;
}

// O mesmo trabalho à mão: a instrução da grade, lida até a primeira tela.
const char *kDe = "FROM Tabela_Vasilhames V LEFT JOIN TABELA_PRO P ON V.Codigo_Vasilhame = P.Codigo "
                  "LEFT JOIN TABELA_FUN F ON V.Funcionario = F.Codigo WHERE V.Dia BETWEEN ?1 AND ?2";

// Steps through at most linhas rows and asks for the byte size of each of the nine columns, so
// every value is fetched.
long primeiraTelaNativa(sqlite3 *db, double de, double ate, int linhas)
{
    const QByteArray sql = QByteArray("SELECT V.Codigo, V.Dia, F.Nome, V.Codigo_Vasilhame, P.Descricao, V.Quantidade, "
                                      "V.QuantidadeBaixada, V.DataBaixa, V.Num_NF ") + kDe + " ORDER BY V.Dia, P.Descricao";
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
    sqlite3_bind_double(s, 1, de);
    sqlite3_bind_double(s, 2, ate);
    long lidas = 0, bytes = 0;
    while (lidas < linhas && sqlite3_step(s) == SQLITE_ROW) {
        for (int i = 0; i < 9; ++i)
            bytes += sqlite3_column_bytes(s, i);
        ++lidas;
    }
    sqlite3_finalize(s);
    // bytes is a sum of sizes and is never negative, so the result is the number of rows read; the
    // sum reaches the result only through this test.
    return lidas + (bytes < 0 ? 1 : 0);
}

// Uses the same FROM and WHERE as the grid, with aggregates instead of columns; one step is enough
// because an aggregate returns a single row.
double totaisNativos(sqlite3 *db, double de, double ate)
{
    const QByteArray sql = QByteArray("SELECT SUM(V.Quantidade), SUM(V.QuantidadeBaixada), COUNT(*) ") + kDe;
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
    sqlite3_bind_double(s, 1, de);
    sqlite3_bind_double(s, 2, ate);
    sqlite3_step(s);
    const double total = sqlite3_column_double(s, 0) + sqlite3_column_double(s, 1);
    sqlite3_finalize(s);
    return total;
}

int medir(const QString &arquivo)
{
    Camada_BaseDados camada;
    QString local = arquivo, senha = kSenha;
    camada.BASE_Definir(local, senha, {.rotinaTrataErro = true});
    // A second, raw handle on the same file, used for the SQLite-only timings.
    sqlite3 *nativo = abrirNativo(arquivo);
    std::printf("pico de memória depois de abrir: %.1f MB\n", picoMb());

    const QDate hoje = QDate::currentDate();
    query::ConsultaOperacoes consulta(camada.BancoDados, false);
    for (auto [nome, meses] : {std::pair{"um mês", 1}, std::pair{"um ano", 12}}) {
        // For meses = 1 the range runs from six months back to five months back. For 12 it runs
        // from seventeen months back to five, so both ranges end on the same day.
        const QDate ini = hoje.addMonths(-6 - meses + 1), fim = hoje.addMonths(-5);
        query::Criterios c;
        c.dataIni = ini.toString("dd/MM/yyyy");
        c.dataFim = fim.toString("dd/MM/yyyy");
        // The same bounds as Jet SQL expressions, with the end at 23:59:59 so its whole last day
        // counts; de and ate below give the same bounds as numbers for the raw queries.
        const util::PeriodoSql periodo{"CDbl(CVDate('" + c.dataIni + "'))", "CDbl(CVDate('" + c.dataFim + " 23:59:59'))"};
        const QString sql = query::instrucaoConsulta(query::MontarClausulaWhere(c, periodo));
        consulta.Consulta(c);  // o WHERE do resumo
        // Each run reopens the grid on a fresh forward-only recordset, and the best of five runs
        // is kept.
        const double primeira = melhorDe(5, [&] {
            consulta.modelo().abrir(std::make_unique<query::FonteRecordset>(
                camada.BancoDados.OpenRecordset(sql, jet::dbOpenForwardOnly)));
        });
        const double totais = melhorDe(5, [&] { consulta.Recalcular_Resumo(); });
        const double de = util::paraNumeroJet(ini), ate = util::paraNumeroJet(QDateTime(fim, QTime(23, 59, 59)));
        // Reads kLote rows, the count printed as the first screen of the grid.
        const double primeiraNativa = melhorDe(5, [&] { primeiraTelaNativa(nativo, de, ate, query::ModeloConsulta::kLote); });
        const double totaisNativo = melhorDe(5, [&] { totaisNativos(nativo, de, ate); });
        // razão is the engine's totals time divided by the raw SQLite time.
        std::printf("%s (%ld linhas): primeira tela (%ld linhas) %.1f ms, SQLite puro %.1f ms; totais %.1f ms, SQLite "
                    "puro %.1f ms, razão %.2f; pico de memória %.1f MB\n",
                    nome, consulta.totalLinhas, query::ModeloConsulta::kLote, primeira, primeiraNativa, totais,
                    totaisNativo, totais / totaisNativo, picoMb());
    }
    // Rolar a grade até o fim traz tudo: o custo por linha guardada.
    QElapsedTimer t;
    t.start();
    const double antes = picoMb();
    // After the loop, the model holds the year query, so this reads the whole year; the printed
    // difference of peaks is the growth this read causes.
    consulta.modelo().lerTudo();
    std::printf("grade do ano lida até o fim: %d linhas em %.0f ms; pico de memória %.1f MB (+%.1f MB)\n",
                consulta.modelo().rowCount(), t.nsecsElapsed() / 1e6, picoMb(), picoMb() - antes);
    sqlite3_close(nativo);
    // O zelta-cli consulta escreve as linhas enquanto lê: a memória do
    // processo não cresce do mês para o ano.
    double mes = 0;
    for (auto [nome, meses] : {std::pair{"um mês", 1}, std::pair{"um ano", 12}}) {
        const MedidaProcesso m = melhorProcesso(
            1, {"consulta", "--banco", arquivo, "--de", hoje.addMonths(-6 - meses + 1).toString("dd/MM/yyyy"), "--ate",
                hoje.addMonths(-5).toString("dd/MM/yyyy")});
        // mes is set in the month pass, which runs first, so the year pass can divide by it.
        if (meses == 1)
            mes = m.picoMb;
        std::printf("zelta-cli consulta de %s: processo inteiro %.0f ms, pico de memória %.0f MB%s\n", nome, m.ms,
                    m.picoMb, m.codigo == 0 ? "" : " FALHOU");
        if (meses == 12)
            std::printf("  memória do ano / do mês: %.2f× (alvo: até 1,2×)\n", m.picoMb / mes);
    }
    return 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath("zelta-bench");
    // Builds the demo with --grande 100000 when Zelta.mdb is missing; if the build fails, the
    // program ends with code 1.
    if (!garantirDemo(pasta, {"--grande", "100000"}))
        return 1;
    return relatandoErros([&] { return medir(QDir(pasta).filePath("Zelta.mdb")); });
}
