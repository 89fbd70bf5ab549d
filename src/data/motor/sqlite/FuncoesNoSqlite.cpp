// A ponte entre as funções do Jet e o SQLite: cada chamada embrulha os
// valores e o contexto do SQLite nos do motor, sem copiar nada.
#include "data/motor/sqlite/FuncoesNoSqlite.h"

#include <sqlite3.h>

#include "data/motor/vba/FuncoesPorFamilia.h"
#include "data/motor/vba/RegistroFuncoes.h"

#include <vector>

namespace jet {

namespace {

using funcoes::Contexto;
using funcoes::Valor;

// Non-owning view of an argument SQLite passes in; it is valid only during the callback. The
// default constructor lets ponte fill a fixed array on the stack.
class ValorSqlite final : public Valor {
public:
    ValorSqlite() = default;
    explicit ValorSqlite(sqlite3_value *v) : v_(v) {}
    // SQLite's storage class decides the kind; SQLITE_NULL falls through to Nulo.
    Tipo tipo() const override
    {
        switch (sqlite3_value_type(v_)) {
        case SQLITE_INTEGER: return Inteiro;
        case SQLITE_FLOAT: return Real;
        case SQLITE_TEXT: return Texto;
        case SQLITE_BLOB: return Binario;
        default: return Nulo;
        }
    }
    qint64 inteiro() const override { return sqlite3_value_int64(v_); }
    double real() const override { return sqlite3_value_double(v_); }
    QByteArrayView utf8() const override
    {
        // O texto antes do tamanho: é ele que converte um número em texto.
        const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v_));
        return {p, sqlite3_value_bytes(v_)};
    }
    // Used by copiar to hand the original value back without converting it.
    sqlite3_value *bruto() const { return v_; }

private:
    sqlite3_value *v_ = nullptr;
};

// Points the engine's results, errors and aggregate state at one SQLite call context.
class ContextoSqlite final : public Contexto {
public:
    explicit ContextoSqlite(sqlite3_context *ctx) : ctx_(ctx) {}
    void nulo() override { sqlite3_result_null(ctx_); }
    void inteiro(qint64 v) override { sqlite3_result_int64(ctx_, v); }
    void real(double v) override { sqlite3_result_double(ctx_, v); }
    void texto(QByteArrayView utf8) override
    {
        // Texto vazio não é Nulo: o SQLite lê um ponteiro nulo como Nulo.
        sqlite3_result_text(ctx_, utf8.data() ? utf8.data() : "", static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
    void copiar(const Valor &v) override
    {
        // Um argumento desta chamada volta como o SQLite o tem; um guardado, pelo tipo.
        if (const auto *s = dynamic_cast<const ValorSqlite *>(&v))
            return sqlite3_result_value(ctx_, s->bruto());
        switch (v.tipo()) {
        case Valor::Inteiro: return inteiro(v.inteiro());
        case Valor::Real: return real(v.real());
        case Valor::Texto: return texto(v.utf8());
        case Valor::Binario:
            // An empty binary value gets a non-null pointer so that it stays an empty blob and is
            // not read as Nulo.
            return sqlite3_result_blob(ctx_, v.utf8().data() ? v.utf8().data() : "", static_cast<int>(v.utf8().size()),
                                       SQLITE_TRANSIENT);
        case Valor::Nulo: return nulo();
        }
    }
    void erro(QByteArrayView mensagem) override
    {
        sqlite3_result_error(ctx_, mensagem.data(), static_cast<int>(mensagem.size()));
    }
    void semMemoria() override { sqlite3_result_error_nomem(ctx_); }
    // The first call allocates a zeroed block; later calls for the same group return that same
    // block, which is how aggregates keep state from step to finalizar.
    void *estado(std::size_t bytes) override { return sqlite3_aggregate_context(ctx_, static_cast<int>(bytes)); }
    // The FuncaoJet pointer given at registration; null for the like overrides.
    const void *dados() const override { return sqlite3_user_data(ctx_); }

private:
    sqlite3_context *ctx_;
};

// Os argumentos embrulhados na pilha; só uma chamada com muitos (Switch,
// Choose) usa a memória livre.
template <void (*F)(Contexto *, int, Valor **)>
void ponte(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // Calls with eight or fewer arguments build their wrappers on the stack.
    constexpr int kNaPilha = 8;
    ValorSqlite naPilha[kNaPilha];
    Valor *ponteirosNaPilha[kNaPilha];
    std::vector<ValorSqlite> muitos;
    std::vector<Valor *> ponteirosMuitos;
    ValorSqlite *valores = naPilha;
    Valor **ponteiros = ponteirosNaPilha;
    // Only calls with more than eight arguments allocate vectors; for example, a Switch with 12
    // arguments uses 12 heap wrappers.
    if (argc > kNaPilha) {
        muitos.resize(static_cast<size_t>(argc));
        ponteirosMuitos.resize(static_cast<size_t>(argc));
        valores = muitos.data();
        ponteiros = ponteirosMuitos.data();
    }
    for (int i = 0; i < argc; ++i) {
        valores[i] = ValorSqlite(argv[i]);
        ponteiros[i] = &valores[i];
    }
    ContextoSqlite c(ctx);
    // The wrappers and pointers die when this returns, so F must not keep them after the call.
    F(&c, argc, ponteiros);
}

// xFinal callback for aggregates; the accumulated state comes from estado().
void finalizar(sqlite3_context *ctx)
{
    ContextoSqlite c(ctx);
    finalizarAgregadoJet(&c);
}

}  // namespace

void registrarFuncoesJet(sqlite3 *db)
{
    for (const FuncaoJet &f : funcoesRegistradas()) {
        // Deterministic functions may be used by SQLite in indexes and evaluated once for constant
        // arguments.
        const int opcoes = SQLITE_UTF8 | (f.deterministica ? SQLITE_DETERMINISTIC : 0);
        void *dados = const_cast<FuncaoJet *>(&f);
        // A function with a final step is registered as an aggregate, with ponte as its step and
        // finalizar as its final; any other is scalar. nArg -1 accepts any number of arguments.
        if (f.final)
            sqlite3_create_function_v2(db, f.nomeSqlite, -1, opcoes, dados, nullptr, ponte<chamarFuncaoJet>, finalizar,
                                       nullptr);
        else
            sqlite3_create_function_v2(db, f.nomeSqlite, -1, opcoes, dados, ponte<chamarFuncaoJet>, nullptr, nullptr,
                                       nullptr);
    }
    // Overriding like with 2 and 3 arguments replaces SQLite's built-in LIKE, both with and
    // without ESCAPE.
    for (int argumentos : {2, 3})
        sqlite3_create_function_v2(db, "like", argumentos, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   ponte<funcoes::fLike>, nullptr, nullptr, nullptr);
    // These are the names DialetoSqlite writes in its COLLATE clauses.
    sqlite3_create_collation_v2(db, "JET", SQLITE_UTF8, nullptr, funcoes::colacaoJet, nullptr);
    sqlite3_create_collation_v2(db, "JETNUM", SQLITE_UTF8, nullptr, funcoes::colacaoNumerica, nullptr);
}

}  // namespace jet
