#include "data/motor/postgres/EsquemaJetPostgres.h"

#include "data/motor/postgres/ConexaoPostgres.h"
#include "data/motor/comum/ErroJet.h"

#include <QFile>

namespace jet {

namespace {

// Os arquivos de esquema/ (recursos do Qt), na ordem em que uns usam os
// outros. Cada um só tem CREATE OR REPLACE e IF NOT EXISTS: pode rodar de novo.
constexpr const char *kArquivos[] = {"esquema", "conversao", "operadores", "numeros",
                                     "texto",   "datas",     "formato",    "agregados"};

QString roteiro(const char *nome)
{
    QFile f(QStringLiteral(":/esquema/%1.sql").arg(QLatin1String(nome)));
    if (!f.open(QIODevice::ReadOnly))
        throw ErroJet(erro::OperacaoInvalida, descricaoPadrao(erro::OperacaoInvalida));
    return QString::fromUtf8(f.readAll());
}

}  // namespace

void instalarEsquemaJet(ConexaoPostgres &con)
{
    con.iniciarTransacao();
    try {
        for (const char *nome : kArquivos)
            con.executarRoteiro(roteiro(nome));
        con.confirmarTransacao();
    } catch (...) {
        con.reverterTransacao();
        throw;
    }
}

}  // namespace jet
