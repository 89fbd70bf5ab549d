/*
 * Installs the jet schema in a server database by running the SQL scripts bundled as Qt resources,
 * in kArquivos order, and stores a signature of those scripts as the schema's comment. The
 * signature is a SHA-256 over every script, computed once per process, so any edit to a script
 * makes the stored comment differ. garantirEsquemaJet reads the comment first and only on a
 * mismatch takes a transaction-scoped advisory lock, checks again and reruns the scripts.
 * instalarEsquemaJet reruns them under the same lock every time, and both roll back on error.
 */
#include "data/motor/postgres/EsquemaJetPostgres.h"

#include "data/motor/postgres/ConexaoPostgres.h"
#include "data/motor/comum/ErroJet.h"

#include <QCryptographicHash>
#include <QFile>

namespace jet {

namespace {

// Os arquivos de esquema/ (recursos do Qt), na ordem em que uns usam os
// outros. Cada um só tem CREATE OR REPLACE e IF NOT EXISTS: pode rodar de novo.
constexpr const char *kArquivos[] = {"esquema", "conversao", "operadores", "numeros",
                                     "texto",   "datas",     "formato",    "agregados"};

// Chave da trava consultiva da instalação ("ZELTAJET").
constexpr qint64 kTravaInstalacao = 0x5A454C54414A4554;

QString roteiro(const char *nome)
{
    QFile f(QStringLiteral(":/esquema/%1.sql").arg(QLatin1String(nome)));
    if (!f.open(QIODevice::ReadOnly))
        throw ErroJet(erro::OperacaoInvalida, descricaoPadrao(erro::OperacaoInvalida));
    return QString::fromUtf8(f.readAll());
}

QString assinaturaGravada(ConexaoPostgres &con)
{
    const ResultadoPg r =
        con.executar(QStringLiteral("SELECT obj_description(to_regnamespace('jet'), 'pg_namespace')"));
    // A missing schema gives NULL here, read as an empty string, which can never match a signature
    // that starts with "zelta ".
    return r.nulo(0, 0) ? QString() : r.texto(0, 0);
}

void rodarRoteiros(ConexaoPostgres &con)
{
    for (const char *nome : kArquivos)
        con.executarRoteiro(roteiro(nome));
    con.executarRoteiro(QStringLiteral("COMMENT ON SCHEMA jet IS '%1'").arg(assinaturaEsquemaJet()));
}

}  // namespace

QString assinaturaEsquemaJet()
{
    static const QString assinatura = [] {
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const char *nome : kArquivos)
            h.addData(roteiro(nome).toUtf8());
        // Only the first 16 hex digits of the digest are kept.
        return QStringLiteral("zelta ") + QString::fromLatin1(h.result().toHex().left(16));
    }();
    return assinatura;
}

void instalarEsquemaJet(ConexaoPostgres &con)
{
    con.iniciarTransacao();
    try {
        // The lock is transaction-scoped, so the commit or the rollback below releases it.
        con.executar(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kTravaInstalacao));
        rodarRoteiros(con);
        con.confirmarTransacao();
    } catch (...) {
        con.reverterTransacao();
        throw;
    }
}

QString garantirEsquemaJet(ConexaoPostgres &con)
{
    if (assinaturaGravada(con) == assinaturaEsquemaJet())
        return {};
    con.iniciarTransacao();
    try {
        // Outra estação pode ter reinstalado enquanto esta esperava a trava.
        con.executar(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kTravaInstalacao));
        if (assinaturaGravada(con) != assinaturaEsquemaJet())
            rodarRoteiros(con);
        con.confirmarTransacao();
        return {};
    } catch (const ErroJet &e) {
        con.reverterTransacao();
        // Any other error is rethrown after the rollback; only a read-only refusal turns into the
        // returned warning, and the older schema stays in use.
        if (e.Number() != erro::SomenteLeitura)
            throw;
        return QStringLiteral("As funções do Jet no servidor são de outra versão do programa e o usuário desta "
                              "estação não pode atualizá-las; abra o programa uma vez com o dono da base.");
    }
}

}  // namespace jet
