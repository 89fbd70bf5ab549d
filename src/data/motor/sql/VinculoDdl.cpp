/*
 * Checks a requested structure instruction against the catalog that the storage reports now, and
 * returns a copy with every table, column and index name replaced by the stored spelling. The verb
 * decides the table check: a new table must not exist, and any other verb needs the table to
 * exist. A drop of a table stops there. An instruction that names an index or a column is resolved
 * and returned at once. Otherwise the new columns and indexes are checked against what exists plus
 * what the same instruction adds before them. Each refusal throws an ErroJet with its number.
 */
#include "data/motor/sql/VinculoDdl.h"

#include "data/motor/comum/ErroJet.h"

#include <algorithm>

namespace jet {

namespace {

// Builds the message from the default text for the number, with the given name in it, and throws,
// so callers can use it as the last step of a branch.
[[noreturn]] void recusar(int numero, const QString &nome = {})
{
    throw ErroJet(numero, descricaoPadrao(numero, nome));
}

// Names are compared without regard to case, so "Preco" and "PRECO" are the same column or index.
bool mesmoNome(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// O nome da coluna como está gravado; uma que não existe é 3061, como no Jet.
QString colunaGravada(const std::vector<ColunaRs> &colunas, const QString &nome)
{
    const auto it = std::find_if(colunas.cbegin(), colunas.cend(), [&](const ColunaRs &c) { return mesmoNome(c.nome, nome); });
    if (it == colunas.cend())
        recusar(erro::ParametrosInsuficientes, nome);
    // Returns the stored spelling: a request for "preco" on a table that holds "Preco" gives back
    // "Preco".
    return it->nome;
}

// Returns a pointer into the given vector, or nullptr when no index has the name; the pointer is
// only read before the vector is changed.
const Index *indiceGravado(const std::vector<Index> &indices, const QString &nome)
{
    const auto it = std::find_if(indices.cbegin(), indices.cend(), [&](const Index &i) { return mesmoNome(i.Name, nome); });
    return it == indices.cend() ? nullptr : &*it;
}

}  // namespace

InstrucaoDdl vincularEstrutura(const InstrucaoDdl &pedida, Armazenamento &banco)
{
    InstrucaoDdl r = pedida;
    // Holds no value when the table does not exist, which is what the two verb branches below
    // test.
    std::optional<std::vector<ColunaRs>> existentes = banco.tabela(pedida.tabela);
    if (r.verbo == Verbo::CreateTable) {
        if (existentes)
            recusar(erro::TabelaExiste, banco.nomeTabela(pedida.tabela));
        // A new table starts with no columns, so the loop over the requested columns builds its
        // list from nothing.
        existentes.emplace();
    } else {
        if (!existentes)
            recusar(erro::TabelaNaoEncontrada, pedida.tabela);
        // Every verb other than create continues with the table name as stored.
        r.tabela = banco.nomeGravado(pedida.tabela);
    }
    if (r.verbo == Verbo::DropTable)
        return r;
    // A table being created has no indexes yet; any other verb starts from the indexes stored for
    // the table.
    std::vector<Index> indices = r.verbo == Verbo::CreateTable ? std::vector<Index>{} : banco.indices(r.tabela);
    // An instruction that names an index is settled by finding that index; columns are not checked
    // on this path.
    if (!r.indice.isEmpty()) {
        const Index *i = indiceGravado(indices, r.indice);
        if (!i)
            recusar(erro::IndiceInexistente, r.indice);
        r.indice = i->Name;
        return r;
    }
    // An instruction that names one column needs that column to exist and to be outside every
    // index of the table.
    if (!r.coluna.isEmpty()) {
        r.coluna = colunaGravada(*existentes, r.coluna);
        // O armazenamento levaria junto os índices da coluna; o Jet recusa.
        for (const Index &i : indices)
            if (std::any_of(i.Fields.cbegin(), i.Fields.cend(), [&](const QString &c) { return mesmoNome(c, r.coluna); }))
                recusar(erro::CampoEmIndice);
        return r;
    }
    // Each accepted column is appended to the list, so a repeat inside the same instruction is
    // refused too: adding "Nome" and then "NOME" fails on the second.
    for (const ColunaDdl &c : r.colunas) {
        if (std::any_of(existentes->cbegin(), existentes->cend(), [&](const ColunaRs &e) { return mesmoNome(e.nome, c.coluna.nome); }))
            recusar(erro::CampoExiste, c.coluna.nome);
        existentes->push_back(c.coluna);
    }
    // Runs after the columns, so an index can use a column added by the same instruction; each
    // accepted index joins the local list, so two indexes with one name are refused.
    for (IndiceDdl &i : r.indices) {
        if (indiceGravado(indices, i.nome))
            recusar(erro::IndiceExiste);
        for (QString &c : i.colunas)
            c = colunaGravada(*existentes, c);
        indices.push_back({i.nome, i.colunas, i.unico, i.primario});
    }
    return r;
}

}  // namespace jet
