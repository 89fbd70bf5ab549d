/*
 * Finds the employee whose stored password matches the typed text, and checks an employee's rights
 * by code. The text is scrambled with util::fEmbaralharSenha and quoted into the SQL. Each lookup
 * here keeps only employees of the installation's unit or of LOJA -1 who have at least one of the
 * four functions. The administrative check is the exception: it looks at that flag alone.
 */
#include "BuscarFuncionario.h"

#include "data/Camada_BaseDados.h"
#include "util/EmbaralharSenha.h"
#include "util/Texto.h"

namespace containers {

namespace {

// Alguma das quatro funções, com o literal verdadeiro do dialeto.
QString condicaoFuncoes(Camada_BaseDados &camada)
{
    // Con_Boolean gives the true literal in the database's own dialect, so the condition does not
    // hard-code one dialect's value.
    const QString t = camada.Con_Boolean(true);
    return QStringLiteral(" AND (GERENTE = ") + t + QStringLiteral(" OR VENDEDOR = ") + t + QStringLiteral(" OR OPERADOR = ") + t
           + QStringLiteral(" OR ADMINISTRATIVO = ") + t + QLatin1Char(')');
}

// Runs one query for one spelling of the text. Unscramblable text, a failed read and an empty
// result all give nullopt.
std::optional<FuncionarioEncontrado> tentar(Camada_BaseDados &camada, int minhaUN, const QString &texto)
{
    const auto embaralhada = util::fEmbaralharSenha(texto, true);
    // Um caractere sem código de um byte não tem forma embaralhada: nenhuma
    // senha guardada pode ser igual a ele.
    if (!embaralhada)
        return std::nullopt;
    const QString s = util::dobrarAspas(*embaralhada);
    // A match is either SENHA alone or the expression SENHA & SENHA_AUXILIAR. The scrambled text
    // goes into both places with its quotes doubled.
    const QString sql = QStringLiteral("SELECT * FROM TABELA_FUN WHERE ") + QStringLiteral("(SENHA = '") + s
                        + QStringLiteral("' OR ") + QStringLiteral("SENHA & SENHA_AUXILIAR = '") + s + QStringLiteral("') ")
                        + QStringLiteral(" AND (LOJA IN (-1,") + QString::number(minhaUN) + QStringLiteral("))")
                        + condicaoFuncoes(camada);
    auto rs = camada.ler(sql, {});
    if (!rs || rs->EOF_())
        return std::nullopt;
    // Only the first matching row is used.
    return FuncionarioEncontrado{true, rs->Fields(QStringLiteral("Codigo")).toInt(), rs->Fields(QStringLiteral("Nome")).toString()};
}

}  // namespace

// Makes at most two tries: the text as typed, then, only if it ends in "-", the text with that
// character chopped. Example: "abc-" fails, texto becomes "abc" and is tried again, and the caller
// keeps the shortened text even if that try fails too. "xyz" fails once and the loop stops.
FuncionarioEncontrado fBuscarFuncionario(Camada_BaseDados &camada, int minhaUN, QString &texto)
{
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        if (auto f = tentar(camada, minhaUN, texto))
            return *f;
        if (tentativa == 0 && texto.endsWith(QLatin1Char('-')))
            texto.chop(1);
        else
            break;
    }
    // Returns the default result: encontrado false, Codigo 0 and an empty Nome.
    return {};
}

bool funcionarioPodeMovimentar(Camada_BaseDados &camada, int codigo, int minhaUN)
{
    auto rs = camada.ler(
        QStringLiteral("SELECT Codigo FROM TABELA_FUN WHERE Codigo = %1 AND LOJA IN (-1,%2)").arg(codigo).arg(minhaUN)
            + condicaoFuncoes(camada),
        {.chamadorTrataErro = true});
    // A failed read (null rs) and an empty result both answer false.
    return rs && !rs->EOF_();
}

// Unlike funcionarioPodeMovimentar there is no unit filter, so an administrative employee of any
// unit answers true.
bool funcionarioAdministrativo(Camada_BaseDados &camada, int codigo)
{
    auto rs =
        camada.ler(QStringLiteral("SELECT Codigo FROM TABELA_FUN WHERE Codigo = %1 AND ADMINISTRATIVO = ").arg(codigo)
                       + camada.Con_Boolean(true),
                   {.chamadorTrataErro = true});
    return rs && !rs->EOF_();
}

}  // namespace containers
