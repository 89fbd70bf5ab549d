/*
 * Builds unit-prefixed codes and opens and closes the database connection held by
 * Camada_BaseDados.
 */
#include "Camada_BaseDados.h"

using jet::ErroJet;

qint32 codigoComUnidade(qint32 unidade, qint64 contador)
{
    // Unit 3 and counter 45 give "0300000045", so 300000045. Unit 22 gives 2200000000, which is
    // above INT32_MAX and throws Estouro.
    const QString texto = QStringLiteral("%1%2").arg(unidade, 2, 10, QLatin1Char('0')).arg(contador, 8, 10, QLatin1Char('0'));
    bool ok = false;
    const qint64 codigo = texto.toLongLong(&ok);
    if (!ok || codigo > INT32_MAX || codigo < INT32_MIN)
        throw ErroJet(jet::erro::Estouro, jet::descricaoPadrao(jet::erro::Estouro));
    return static_cast<qint32>(codigo);
}

// ====================================================================== vida

Camada_BaseDados::Camada_BaseDados(util::Ambiente ambiente) : ambiente_(std::move(ambiente))
{
    // Opções do Jet: o buffer vira o cache de páginas; travas por arquivo não se aplicam.
    jet::Workspace::padrao().SetOption(jet::Workspace::dbMaxLocksPerFile, 120000);
    jet::Workspace::padrao().SetOption(jet::Workspace::dbMaxBufferSize, 60000);
    // Outros_BuscarNumeroMaquinas returns the fixed "99".
    MinhaMaquina = Outros_BuscarNumeroMaquinas();
}

Camada_BaseDados::~Camada_BaseDados()
{
    fecharBanco();
}

void Camada_BaseDados::fecharBanco()
{
    if (BancoDados.aberto())
        BancoDados.Close();
    // The object is replaced by a default Database whether or not it was open.
    BancoDados = jet::Database();
}

