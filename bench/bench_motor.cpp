// Mede o motor e a camada de dados contra o SQLite puro, no banco de
// "zelta-cli demo --grande 100000".
//   zelta-bench-motor [PASTA]   (cria PASTA/Zelta.mdb quando falta)
#include "PostagemNativa.h"
#include "Preparo.h"

#include "data/Camada_BaseDados.h"
#include "data/motor/sqlite/Conexao.h"
#include "data/motor/sql/TradutorSql.h"
#include "data/motor/dao/Transacao.h"
#include "util/DataJet.h"

#define SQLITE_ENABLE_COLUMN_METADATA
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char *kSenha = ";pwd=vormitex";

// Builds the Jet-dialect query that the data layer and the engine translate. Dates are written as
// dd/MM/yyyy text through CVDate and CDbl, and the end is pushed to 23:59:59. For example, ini = 1
// March 2023 produces '01/03/2023'.
QString consultaOperacoes(const QDate &ini, const QDate &fim)
{
    return "SELECT TABELA_VASILHAMES.CODIGO, TABELA_VASILHAMES.DIA, TABELA_FUN.NOME, "
           "TABELA_VASILHAMES.CODIGO_VASILHAME, "
           "TABELA_PRO.DESCRICAO, TABELA_VASILHAMES.QUANTIDADE, TABELA_VASILHAMES.QUANTIDADEBAIXADA, "
           "TABELA_VASILHAMES.DATABAIXA, TABELA_VASILHAMES.NUM_NF FROM (TABELA_VASILHAMES LEFT JOIN TABELA_PRO ON "
           "TABELA_VASILHAMES.CODIGO_VASILHAME = TABELA_PRO.CODIGO) LEFT JOIN TABELA_FUN ON "
           "TABELA_VASILHAMES.FUNCIONARIO = TABELA_FUN.CODIGO  WHERE TABELA_VASILHAMES.DIA BETWEEN CDbl(CVDate('"
           + ini.toString("dd/MM/yyyy") + "')) AND CDbl(CVDate('" + fim.toString("dd/MM/yyyy")
           + " 23:59:59'))  ORDER BY TABELA_VASILHAMES.DIA, TABELA_PRO.DESCRICAO";
}

// The same joins, filter and order written directly for SQLite. The two date bounds are bound as
// doubles (?1, ?2) in the Jet day-number form that `util::paraNumeroJet` produces.
const char *kConsultaNativa =
    "SELECT V.Codigo, V.Dia, F.Nome, V.Codigo_Vasilhame, P.Descricao, V.Quantidade, V.QuantidadeBaixada, V.DataBaixa, "
    "V.Num_NF FROM Tabela_Vasilhames V LEFT JOIN TABELA_PRO P ON V.Codigo_Vasilhame = P.Codigo "
    "LEFT JOIN TABELA_FUN F ON V.Funcionario = F.Codigo WHERE V.Dia BETWEEN ?1 AND ?2 ORDER BY V.Dia, P.Descricao";

// Reads every column of every row. Text is copied into reused strings and everything else is
// summed as double, so the work per row roughly matches `lerParaFrente`.
long lerTudoNativo(sqlite3 *db, double de, double ate)
{
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, kConsultaNativa, -1, &s, nullptr);
    sqlite3_bind_double(s, 1, de);
    sqlite3_bind_double(s, 2, ate);
    long linhas = 0;
    std::vector<std::string> textos(9);
    double soma = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int i = 0; i < 9; ++i) {
            if (sqlite3_column_type(s, i) == SQLITE_TEXT)
                textos[i].assign(reinterpret_cast<const char *>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
            else
                soma += sqlite3_column_double(s, i);
        }
        ++linhas;
    }
    sqlite3_finalize(s);
    // The sum feeds the return value so the column reads have a use. A negative sum would add one
    // to the row count.
    return linhas + (soma < 0 ? 1 : 0);
}

long lerTudoCamada(Camada_BaseDados &camada, const QString &sql)
{
    // Loads through the data layer and then reads each field's value. Only nulls are counted, and
    // that count only affects the return value.
    auto rs = camada.CONSULTA_Carregar(sql, false, true, 270);
    long linhas = 0, nulos = 0;
    const int n = rs->FieldCount();
    for (; !rs->EOF_(); rs->MoveNext()) {
        for (int i = 0; i < n; ++i)
            nulos += rs->Fields(i).isNull() ? 1 : 0;
        ++linhas;
    }
    return linhas + (nulos < 0 ? 1 : 0);
}

// Como a grade da consulta lê: só para a frente, valores crus, textos copiados.
long lerParaFrente(jet::Database &banco, const QString &sql)
{
    // Forward-only recordset. `bruto` yields the raw value without conversion, and text is copied
    // from its pointer and length, as the grid does.
    jet::Recordset rs = banco.OpenRecordset(sql, jet::dbOpenForwardOnly);
    long linhas = 0;
    std::vector<std::string> textos(9);
    double soma = 0;
    const int n = rs.FieldCount();
    for (; !rs.EOF_(); rs.MoveNext()) {
        for (int i = 0; i < n; ++i) {
            const jet::ValorBruto v = rs.bruto(i);
            if (v.tipo == jet::ValorBruto::Texto)
                textos[i].assign(v.p, v.n);
            else
                soma += v.tipo == jet::ValorBruto::Inteiro ? static_cast<double>(v.i) : v.d;
        }
        ++linhas;
    }
    return linhas + (soma < 0 ? 1 : 0);
}

// Uma movimentação de dez linhas: contador, recibo, estoque, estoque da unidade, movimento.
void movimentacaoCamada(Camada_BaseDados &camada, jet::Database &local, int recibo, const QStringList &codigos)
{
    // Everything until `confirmar` runs in one transaction, covering the counter update and all
    // ten rows.
    jet::Transacao transacao;
    auto nf = camada.CONSULTA_Carregar("TABELA_NF", false, true, 270);
    // Reads the receipt counter in TABELA_NF, adds one and writes it back through the layer's
    // update.
    const int numero = nf->Fields("Vasilhames").toInt() + 1;
    camada.EDITAR_CampoValor("Vasilhames", numero, 1);
    camada.EDITAR_Executar_UPDATE("TABELA_NF", "", true, true, 3);
    const QDateTime agora = QDateTime::currentDateTime();
    // The TABELA_MOV recordset is opened once and reused for every code.
    jet::Recordset mov = local.OpenRecordset("TABELA_MOV", jet::dbOpenTable);
    for (const QString &codigo : codigos) {
        // Fields are staged one by one and then inserted, once per code.
        camada.EDITAR_CampoValor("Codigo", recibo, 1);
        camada.EDITAR_CampoValor("Dia", agora, 4);
        camada.EDITAR_CampoValor("Funcionario", 2, 1);
        camada.EDITAR_CampoValor("Codigo_Vasilhame", codigo, 0);
        camada.EDITAR_CampoValor("Quantidade", 3, 2);
        camada.EDITAR_CampoValor("Data_GPO", agora.date(), 3);
        camada.EDITAR_Executar_INSERT("Tabela_Vasilhames", true);
        // The product is found by a seek on the ID_PRO index and has 3 added to its stock, the
        // same quantity inserted above.
        jet::Recordset pro = local.OpenRecordset("TABELA_PRO", jet::dbOpenTable);
        pro.setIndex("ID_PRO");
        pro.Seek("=", {codigo});
        pro.Edit();
        pro.SetField("Qt_Estoque", pro.Fields("Qt_Estoque").toDouble() + 3);
        pro.Update();
        auto un = camada.CONSULTA_Carregar("SELECT * FROM TABELA_ESTOQUE_UN WHERE CODIGO = '" + codigo
                                               + "' AND UNIDADE_NEGOCIO = 1",
                                           false, true, 270);
        // Unit stock is updated only when that code already has a row for unit 1; no row is
        // created.
        if (!un->EOF_()) {
            camada.EDITAR_CampoValor("un_estoque", un->Fields("UN_ESTOQUE").toDouble() + 3, 2);
            camada.EDITAR_Executar_UPDATE("TABELA_ESTOQUE_UN", "CODIGO = '" + codigo + "' AND UNIDADE_NEGOCIO = 1",
                                          true, false, 3);
        }
        mov.AddNew();
        // Contador is read after `AddNew` to build Codigo_Contador, matching the native version,
        // which takes the counter from MSysAutoNumero.
        mov.SetField("Codigo_Contador", 100000000 + mov.Fields("Contador").toInt());
        mov.SetField("Unidade_Negocio", 1);
        mov.SetField("Codigo", codigo);
        mov.SetField("Tipo", 8);
        mov.SetField("Dia", agora);
        mov.SetField("Quantidade", 3.0);
        mov.SetField("Comentario", QStringLiteral("Entrada de Vasilhame. Recibo %1").arg(recibo));
        mov.Update();
    }
    transacao.confirmar();
}

// Runs a statement with no callback, for fixed transaction commands.
void executar(sqlite3 *db, const char *sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

void movimentacaoNativa(sqlite3 *db, int recibo, const QStringList &codigos)
{
    // BEGIN IMMEDIATE takes the write lock up front, before the first read of the counter.
    executar(db, "BEGIN IMMEDIATE");
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "SELECT Vasilhames FROM TABELA_NF", -1, &s, nullptr);
    sqlite3_step(s);
    const int numero = sqlite3_column_int(s, 0) + 1;
    sqlite3_finalize(s);
    sqlite3_prepare_v2(db, "UPDATE TABELA_NF SET Vasilhames = ?", -1, &s, nullptr);
    sqlite3_bind_int(s, 1, numero);
    sqlite3_step(s);
    sqlite3_finalize(s);
    const double agora = util::paraNumeroJet(QDateTime::currentDateTime());
    sqlite3_stmt *ins = nullptr, *selPro = nullptr, *updPro = nullptr, *selUn = nullptr, *updUn = nullptr,
                 *cont = nullptr, *mov = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO Tabela_Vasilhames (Codigo, Dia, Funcionario, Codigo_Vasilhame, Quantidade, Data_GPO) "
        "VALUES (?, ?, 2, ?, 3, ?)",
        -1, &ins, nullptr);
    // The rowid is selected so the stock update targets the same row without a second lookup by
    // code.
    sqlite3_prepare_v2(db, "SELECT rowid, Qt_Estoque FROM TABELA_PRO WHERE Codigo = ?", -1, &selPro, nullptr);
    sqlite3_prepare_v2(db, "UPDATE TABELA_PRO SET Qt_Estoque = ? WHERE rowid = ?", -1, &updPro, nullptr);
    sqlite3_prepare_v2(db, "SELECT UN_ESTOQUE FROM TABELA_ESTOQUE_UN WHERE CODIGO = ? AND UNIDADE_NEGOCIO = 1", -1,
                       &selUn, nullptr);
    sqlite3_prepare_v2(db, "UPDATE TABELA_ESTOQUE_UN SET UN_ESTOQUE = ? WHERE CODIGO = ? AND UNIDADE_NEGOCIO = 1", -1,
                       &updUn, nullptr);
    // RETURNING hands back the incremented counter in the same step, so no separate read is
    // needed.
    sqlite3_prepare_v2(
        db,
        "UPDATE MSysAutoNumero SET Ultimo = Ultimo + 1 WHERE Tabela = 'TABELA_MOV' AND Campo = 'CONTADOR' "
        "RETURNING Ultimo",
        -1, &cont, nullptr);
    sqlite3_prepare_v2(
        db,
        "INSERT INTO TABELA_MOV (Contador, Codigo_Contador, Unidade_Negocio, Codigo, Tipo, Dia, Quantidade, "
        "Comentario) VALUES (?, ?, 1, ?, 8, ?, 3, ?)",
        -1, &mov, nullptr);
    for (const QString &codigo : codigos) {
        const QByteArray c = codigo.toUtf8();
        sqlite3_bind_int(ins, 1, recibo);
        sqlite3_bind_double(ins, 2, agora);
        sqlite3_bind_text(ins, 3, c.constData(), c.size(), SQLITE_STATIC);
        sqlite3_bind_double(ins, 4, std::floor(agora));
        sqlite3_step(ins);
        sqlite3_reset(ins);
        sqlite3_bind_text(selPro, 1, c.constData(), c.size(), SQLITE_STATIC);
        sqlite3_step(selPro);
        // Both column values are bound before `selPro` is reset, because a reset invalidates them.
        sqlite3_bind_double(updPro, 1, sqlite3_column_double(selPro, 1) + 3);
        sqlite3_bind_int64(updPro, 2, sqlite3_column_int64(selPro, 0));
        sqlite3_reset(selPro);
        sqlite3_step(updPro);
        sqlite3_reset(updPro);
        sqlite3_bind_text(selUn, 1, c.constData(), c.size(), SQLITE_STATIC);
        // As in the layer version, unit stock is changed only when a row exists. `selUn` is reset
        // either way on the next step.
        if (sqlite3_step(selUn) == SQLITE_ROW) {
            sqlite3_bind_double(updUn, 1, sqlite3_column_double(selUn, 0) + 3);
            sqlite3_bind_text(updUn, 2, c.constData(), c.size(), SQLITE_STATIC);
            sqlite3_step(updUn);
            sqlite3_reset(updUn);
        }
        sqlite3_reset(selUn);
        sqlite3_step(cont);
        const int contador = sqlite3_column_int(cont, 0);
        sqlite3_reset(cont);
        // Bound with SQLITE_STATIC, so `comentario` and `c` must stay alive until `mov` is stepped
        // and reset, which happens before they leave the loop body.
        const QByteArray comentario = QStringLiteral("Entrada de Vasilhame. Recibo %1").arg(recibo).toUtf8();
        sqlite3_bind_int(mov, 1, contador);
        sqlite3_bind_int(mov, 2, 100000000 + contador);
        sqlite3_bind_text(mov, 3, c.constData(), c.size(), SQLITE_STATIC);
        sqlite3_bind_double(mov, 4, agora);
        sqlite3_bind_text(mov, 5, comentario.constData(), comentario.size(), SQLITE_STATIC);
        sqlite3_step(mov);
        sqlite3_reset(mov);
    }
    // All seven statements are finalized before COMMIT.
    for (auto *st : {ins, selPro, updPro, selUn, updUn, cont, mov})
        sqlite3_finalize(st);
    executar(db, "COMMIT");
}

int medir(const QString &arquivo, bool soMovimentacao)
{
    Camada_BaseDados camada;
    QString local = arquivo, senha = kSenha;
    camada.BASE_Definir(local, senha, {.rotinaTrataErro = true});
    // The engine database and the raw SQLite connection are opened beside the data layer on the
    // same file, so all three paths read the same data.
    jet::Database bancoLocal = jet::Workspace::padrao().OpenDatabase(arquivo, false, false, kSenha);
    sqlite3 *nativo = abrirNativo(arquivo);

    const QDate hoje = QDate::currentDate();
    // The month runs from six months back to five months back, which is the range the demo data is
    // queried on.
    const QString consultaMes = consultaOperacoes(hoje.addMonths(-6), hoje.addMonths(-5));

    if (!soMovimentacao) {
        // 1. Traduzir e preparar a consulta de operações.
        const int n = 2000;
        // The total for 2000 translations is turned into microseconds per translation. For
        // example, a best time of 4 ms gives 4 / 2000 × 1000 = 2 µs.
        const double traduzir = melhorDe(5,
                                         [&] {
                                             for (int i = 0; i < n; ++i)
                                                 jet::traduzir(consultaMes, *bancoLocal.conexao(), jet::dialetoSqlite());
                                         })
                                / n * 1000;
        // Translated once, so the prepare timing below measures SQLite alone.
        const QByteArray traduzida = jet::traduzir(consultaMes, *bancoLocal.conexao(), jet::dialetoSqlite()).sql.toUtf8();
        const double preparar =
            melhorDe(5,
                     [&] {
                         for (int i = 0; i < n; ++i) {
                             sqlite3_stmt *s = nullptr;
                             sqlite3_prepare_v2(nativo, traduzida.constData(), traduzida.size(), &s, nullptr);
                             sqlite3_finalize(s);
                         }
                     })
            / n * 1000;
        std::printf("consulta de operações: traduzir %.1f µs, preparar no SQLite %.1f µs\n", traduzir, preparar);

        // 2. A consulta por um mês e por um ano, contra o SQLite puro.
        for (auto [nome, meses] : {std::pair{"um mês", 1}, std::pair{"um ano", 12}}) {
            // Both spans end five months back. The one-month span starts six months back; the
            // one-year span starts 17 months back.
            const QDate ini = hoje.addMonths(-6 - meses + 1), fim = hoje.addMonths(-5);
            const QString sql = consultaOperacoes(ini, fim);
            long linhas = 0;
            const double camadaMs = melhorDe(5, [&] { linhas = lerTudoCamada(camada, sql); });
            const double frenteMs = melhorDe(5, [&] { lerParaFrente(bancoLocal, sql); });
            // The upper bound includes 23:59:59, matching the text version, so both sides select
            // the same rows.
            const double de = util::paraNumeroJet(ini), ate = util::paraNumeroJet(QDateTime(fim, QTime(23, 59, 59)));
            long linhasNativas = 0;
            const double nativoMs = melhorDe(5, [&] { linhasNativas = lerTudoNativo(nativo, de, ate); });
            std::printf(
                "consulta de %s: %ld linhas; SQLite puro %.1f ms (%ld linhas); camada (QVariant) %.1f ms, razão %.2f; "
                "só para a frente (valores crus) %.1f ms, razão %.2f\n",
                nome, linhas, nativoMs, linhasNativas, camadaMs, camadaMs / nativoMs, frenteMs, frenteMs / nativoMs);
        }
    }

    // 3. Movimentação de dez linhas.
    const QStringList codigos = {"ENG600", "GAR600", "GAR1L",   "BAR30",   "BAR50",
                                 "GAL20",  "P13",    "V000010", "V000020", "V000030"};
    // Receipts start above the largest existing code. The counter is shared, so the native
    // movements continue numbering after the layer ones.
    int recibo = camada.CONSULTA_Carregar("SELECT MAX(Codigo) AS M FROM Tabela_Vasilhames", false, true, 270)
                     ->Fields("M")
                     .toInt();
    const int repeticoes = 30;
    // Each timed run records 30 movements, and dividing by 30 gives ms per movement. Both paths
    // write to the same file, so the database keeps growing between runs.
    const double camadaMov = melhorDe(3,
                                      [&] {
                                          for (int i = 0; i < repeticoes; ++i)
                                              movimentacaoCamada(camada, bancoLocal, ++recibo, codigos);
                                      })
                             / repeticoes;
    const double nativaMov = melhorDe(3,
                                      [&] {
                                          for (int i = 0; i < repeticoes; ++i)
                                              movimentacaoNativa(nativo, ++recibo, codigos);
                                      })
                             / repeticoes;
    std::printf("movimentação de dez linhas: camada %.2f ms, SQLite puro %.2f ms, razão %.2f\n", camadaMov, nativaMov,
                camadaMov / nativaMov);
    sqlite3_close(nativo);
    return 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    // --so-movimentacao: só a parte 3 (para perfilar).
    const bool soMovimentacao = argc > 2 && QByteArray(argv[2]) == "--so-movimentacao";
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath("zelta-bench");
    // Builds the large demo (100000) when the folder has no database yet.
    if (!garantirDemo(pasta, {"--grande", "100000"}))
        return 1;
    return relatandoErros([&] { return medir(QDir(pasta).filePath("Zelta.mdb"), soMovimentacao); });
}
