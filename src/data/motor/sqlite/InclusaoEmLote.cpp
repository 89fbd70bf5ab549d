/*
 * Inserts many rows into one SQLite table through a single prepared INSERT. The constructor checks
 * that the storage is a Conexao and that the table exists, then prepares the statement once. The
 * setters bind each value to a zero-based column position. incluir runs the statement, then resets
 * it and clears the bindings so the next row starts all null. Values are bound with
 * SQLITE_TRANSIENT, so SQLite copies them and the caller's buffers need not outlive the call.
 */
#include "data/motor/sqlite/InclusaoEmLote.h"

#include <sqlite3.h>

#include "data/motor/sqlite/Conexao.h"
#include "data/motor/comum/NumeroExato.h"
#include "data/motor/sql/TradutorInterno.h"

namespace jet {

using tradutor::aspasDuplas;

// A storage that is not a Conexao is refused as unsupported; a null storage, an internal table
// name or a missing table all give table not found.
InclusaoEmLote::InclusaoEmLote(const std::shared_ptr<Armazenamento> &banco, const QString &tabela,
                               const QStringList &colunas)
    : con_(std::dynamic_pointer_cast<Conexao>(banco))
{
    // Trazer um banco de fora é só para o arquivo; o servidor recebe por COPY.
    if (banco && !con_)
        throw ErroJet(erro::OperacaoNaoSuportada, descricaoPadrao(erro::OperacaoNaoSuportada));
    if (!con_ || ehNomeInterno(tabela) || !con_->tabela(tabela))
        throw ErroJet(erro::TabelaNaoEncontrada, descricaoPadrao(erro::TabelaNaoEncontrada, tabela));
    QStringList nomes, marcas;
    for (const QString &c : colunas) {
        nomes << aspasDuplas(c);
        marcas << QStringLiteral("?");
    }
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(aspasDuplas(tabela), nomes.join(QLatin1String(", ")), marcas.join(QLatin1String(", ")));
    // The statement is prepared once here and reused for every row.
    comando_ = std::make_unique<Comando>(con_->preparar(sql, Verbo::Insert));
}

InclusaoEmLote::~InclusaoEmLote() = default;

void InclusaoEmLote::inteiro(int coluna, qint64 valor)
{
    // Column positions start at 0 but SQLite parameters start at 1.
    sqlite3_bind_int64(comando_->stmt(), coluna + 1, valor);
}

void InclusaoEmLote::real(int coluna, double valor)
{
    sqlite3_bind_double(comando_->stmt(), coluna + 1, valor);
}

void InclusaoEmLote::texto(int coluna, QByteArrayView utf8)
{
    sqlite3_bind_text(comando_->stmt(), coluna + 1, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void InclusaoEmLote::binario(int coluna, QByteArrayView bytes)
{
    sqlite3_bind_blob(comando_->stmt(), coluna + 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

void InclusaoEmLote::moeda(int coluna, qint64 decimosDeMilesimo)
{
    // Currency is stored as exact text; 12345 ten-thousandths stands for 1.2345.
    texto(coluna, NumeroExato::deMoeda(decimosDeMilesimo).texto());
}

void InclusaoEmLote::decimal(int coluna, const QByteArray &texto)
{
    // Text that NumeroExato cannot read gives TipoIncompativel; valid text is written back in
    // NumeroExato's own form.
    const auto n = NumeroExato::deTexto(texto);
    if (!n)
        throw ErroJet(erro::TipoIncompativel, descricaoPadrao(erro::TipoIncompativel));
    this->texto(coluna, n->texto());
}

void InclusaoEmLote::incluir()
{
    comando_->executarTudo();
    // Reset makes the statement ready to run again, and clearing the bindings keeps the last row's
    // values from leaking into columns left unset in the next row.
    sqlite3_reset(comando_->stmt());
    sqlite3_clear_bindings(comando_->stmt());
}

}  // namespace jet
