#include "data/motor/postgres/ConexaoPostgres.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace jet {

// ---------------------------------------------------------------- ResultadoPg

ResultadoPg::ResultadoPg(pg_result *r) : r_(r, PQclear) {}

int ResultadoPg::linhas() const { return r_ ? PQntuples(r_.get()) : 0; }
int ResultadoPg::colunas() const { return r_ ? PQnfields(r_.get()) : 0; }
QString ResultadoPg::nome(int coluna) const { return QString::fromUtf8(PQfname(r_.get(), coluna)); }
unsigned ResultadoPg::tipo(int coluna) const { return PQftype(r_.get(), coluna); }
const char *ResultadoPg::dado(int linha, int coluna) const { return PQgetvalue(r_.get(), linha, coluna); }
int ResultadoPg::tamanho(int linha, int coluna) const { return PQgetlength(r_.get(), linha, coluna); }
bool ResultadoPg::nulo(int linha, int coluna) const { return PQgetisnull(r_.get(), linha, coluna) != 0; }

QByteArray ResultadoPg::bytes(int linha, int coluna) const
{
    return QByteArray(PQgetvalue(r_.get(), linha, coluna), PQgetlength(r_.get(), linha, coluna));
}

qint64 ResultadoPg::afetadas() const
{
    return r_ ? QByteArray(PQcmdTuples(r_.get())).toLongLong() : 0;
}

// ---------------------------------------------------------------- ConexaoPostgres

namespace {

// Valor ligado em texto: o servidor o converte pelo tipo da coluna.
QByteArray textoDoValor(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? "-1" : "0";
    case QMetaType::Double:
    case QMetaType::Float: return QByteArray::number(v.toDouble(), 'g', 17);
    case QMetaType::QByteArray: return v.toByteArray();
    default: return v.toString().toUtf8();
    }
}

}  // namespace

ConexaoPostgres::ConexaoPostgres(const EnderecoServidor &endereco, int tempoOcupadoMs)
    : endereco_(endereco), tempoOcupadoMs_(tempoOcupadoMs)
{
    con_ = PQconnectdb(endereco.conninfo().toUtf8().constData());
    if (PQstatus(con_) != CONNECTION_OK) {
        const ErroJet e = erroAoConectar(endereco_, con_);
        PQfinish(con_);
        con_ = nullptr;
        throw e;
    }
    // Avisos do servidor (em inglês, e o do encerramento da sessão) não vão
    // para a saída de erros: os erros chegam pelos resultados.
    PQsetNoticeProcessor(con_, [](void *, const char *) {}, nullptr);
    try {
        configurarSessao();
    } catch (...) {
        PQfinish(con_);
        con_ = nullptr;
        throw;
    }
}

// Uma linha travada por outra estação além do tempo curto é "ocupado", e o
// operador escolhe repetir ou cancelar: nada de espera sem fim.
void ConexaoPostgres::configurarSessao()
{
    executar(QStringLiteral("SET lock_timeout = %1").arg(std::max(1, tempoOcupadoMs_)));
    executar(QStringLiteral("SET search_path = public, jet"));
}

// O aviso do servidor que encerrou a sessão e o fim da conexão ficam no
// socket até alguém ler: ler o que houver, sem esperar, revela a queda.
bool ConexaoPostgres::caiu()
{
    for (int leituras = 0; leituras < 4 && PQstatus(con_) == CONNECTION_OK; ++leituras) {
        pollfd pendente{PQsocket(con_), POLLIN, 0};
        if (::poll(&pendente, 1, 0) <= 0)
            return false;
        if (PQconsumeInput(con_) == 0)
            break;
    }
    return PQstatus(con_) != CONNECTION_OK;
}

// Fora de transação, uma conexão que o servidor fechou (reiniciado,
// desligado e religado) é refeita antes da instrução: a janela que ficou
// aberta segue trabalhando. Dentro de uma transação não: o que ela gravou se
// perdeu, e quem a abriu desfaz e pergunta (Repetir refaz tudo).
void ConexaoPostgres::refazerSeCaiu()
{
    if (nivel_ > 0)
        return;
    if (!caiu())
        return;
    PQreset(con_);
    preparadas_.clear();
    if (PQstatus(con_) != CONNECTION_OK)
        throw erroAoConectar(endereco_, con_);
    configurarSessao();
}

ConexaoPostgres::~ConexaoPostgres()
{
    if (con_)
        PQfinish(con_);
}

namespace {

// Os valores em texto, com o Nulo como ponteiro nulo, como o libpq os recebe.
struct ValoresPg {
    explicit ValoresPg(const QVariantList &valores)
    {
        textos.reserve(static_cast<size_t>(valores.size()));
        for (const QVariant &v : valores) {
            textos.push_back(v.isNull() ? QByteArray() : textoDoValor(v));
            ponteiros.push_back(v.isNull() ? nullptr : textos.back().constData());
        }
    }
    int quantos() const { return static_cast<int>(ponteiros.size()); }
    std::vector<QByteArray> textos;
    std::vector<const char *> ponteiros;
};

}  // namespace

ResultadoPg ConexaoPostgres::conferido(pg_result *r, Verbo verbo) const
{
    ResultadoPg resultado(r);
    const ExecStatusType estado = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK)
        return resultado;
    falhar(resultado, verbo);
}

ResultadoPg ConexaoPostgres::executar(const QString &sql, const QVariantList &valores, Verbo verbo)
{
    refazerSeCaiu();
    const ValoresPg v(valores);
    return conferido(
        PQexecParams(con_, sql.toUtf8().constData(), v.quantos(), nullptr, v.ponteiros.data(), nullptr, nullptr, 0),
        verbo);
}

void ConexaoPostgres::executarRoteiro(const QString &sql)
{
    refazerSeCaiu();
    // Só o PQexec aceita várias instruções; o resultado é o da última, ou o erro.
    conferido(PQexec(con_, sql.toUtf8().constData()), Verbo::Outro);
}

ResultadoPg ConexaoPostgres::executarPreparada(const QString &sql, const QVariantList &valores, Verbo verbo)
{
    refazerSeCaiu();
    const QByteArray texto = sql.toUtf8();
    QByteArray nome = preparadas_.value(texto);
    if (nome.isEmpty()) {
        // Muitas formas diferentes (SQL montado fora do tradutor): recomeça
        // do zero, fora de transação, para a sessão do servidor não crescer.
        if (preparadas_.size() >= kMaximoPreparadas) {
            if (nivel_ > 0)
                return executar(sql, valores, verbo);
            executar(QStringLiteral("DEALLOCATE ALL"));
            preparadas_.clear();
        }
        nome = "zelta_" + QByteArray::number(++ultimaPreparada_);
        conferido(PQprepare(con_, nome.constData(), texto.constData(), 0, nullptr), verbo);
        preparadas_.insert(texto, nome);
    }
    const ValoresPg v(valores);
    return conferido(PQexecPrepared(con_, nome.constData(), v.quantos(), v.ponteiros.data(), nullptr, nullptr, 0), verbo);
}

void ConexaoPostgres::falhar(const ResultadoPg &resultado, Verbo verbo) const
{
    pg_result *r = resultado.r_.get();
    const char *sqlstate = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const char *primaria = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    // Sem SQLSTATE: a conexão caiu, e o texto do libpq (em inglês) não vai ao operador.
    if (!sqlstate || PQstatus(con_) != CONNECTION_OK)
        throw conexaoPerdida(endereco_);
    throw erroDoServidor(QByteArray(sqlstate), QString::fromUtf8(primaria ? primaria : "").trimmed(), verbo);
}

void ConexaoPostgres::copiar(const QString &sqlCopy, const QByteArray &linhas)
{
    refazerSeCaiu();
    ResultadoPg inicio(PQexec(con_, sqlCopy.toUtf8().constData()));
    if (PQresultStatus(inicio.r_.get()) != PGRES_COPY_IN)
        falhar(inicio, Verbo::Insert);
    constexpr qsizetype kBloco = 1 << 20;
    bool enviado = true;
    for (qsizetype i = 0; enviado && i < linhas.size(); i += kBloco)
        enviado = PQputCopyData(con_, linhas.constData() + i, static_cast<int>(std::min(kBloco, linhas.size() - i))) == 1;
    PQputCopyEnd(con_, enviado ? nullptr : "falha ao enviar");
    // Lê todos os resultados até o fim, para a conexão ficar pronta.
    std::optional<ResultadoPg> erro;
    while (pg_result *r = PQgetResult(con_)) {
        ResultadoPg resultado(r);
        if (PQresultStatus(r) != PGRES_COMMAND_OK && !erro)
            erro = resultado;
    }
    if (erro)
        falhar(*erro, Verbo::Insert);
}

void ConexaoPostgres::iniciarTransacao()
{
    executar(nivel_ == 0 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT zelta_%1").arg(nivel_));
    ++nivel_;
}

void ConexaoPostgres::confirmarTransacao()
{
    if (nivel_ == 0)
        throw ErroJet(erro::TransacaoInexistente, descricaoPadrao(erro::TransacaoInexistente));
    executar(nivel_ == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE SAVEPOINT zelta_%1").arg(nivel_ - 1));
    --nivel_;
}

void ConexaoPostgres::reverterTransacao()
{
    if (nivel_ == 0)
        throw ErroJet(erro::TransacaoInexistente, descricaoPadrao(erro::TransacaoInexistente));
    --nivel_;
    if (nivel_ == 0) {
        // Conexão perdida: o servidor já desfez tudo; a próxima instrução reconecta.
        if (PQstatus(con_) != CONNECTION_OK)
            return;
        executar(QStringLiteral("ROLLBACK"));
        return;
    }
    executar(QStringLiteral("ROLLBACK TO SAVEPOINT zelta_%1").arg(nivel_));
    executar(QStringLiteral("RELEASE SAVEPOINT zelta_%1").arg(nivel_));
}

}  // namespace jet
