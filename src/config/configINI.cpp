/*
 * Loads a few per-station integers from the Operação section of zelta.ini and writes the F4
 * selector values back. Each read passes its default as text, so a missing key parses to the
 * default. An unparsable or out-of-range value leaves the member's initializer.
 */
#include "configINI.h"

#include "ArquivoIni.h"
#include "util/DataJet.h"

#include <cmath>
#include <limits>

namespace {

// Como CLng/CInt de um texto no Windows brasileiro: arredonda ao par e
// recusa o que não cabe no tipo.
template <typename Inteiro>
void lerInteiro(Inteiro &propriedade, const char *chave, const char *padrao, int tamanho)
{
    // tamanho is GetString's MaxSize, so at most tamanho − 1 characters are parsed: with 3, "1234"
    // is read as "12".
    const QString texto = config::Busca_Valor_do_INI(configINI::kSecao, QLatin1String(chave), QLatin1String(padrao),
                                                     tamanho, configINI::kArquivo);
    const auto numero = util::lerNumeroBrasileiro(texto);
    if (!numero)
        return;
    // Under the default rounding mode, halves round to even: 2.5 gives 2 and 3.5 gives 4.
    const double arredondado = std::nearbyint(*numero);
    // Checked before the cast, because casting an out-of-range double is undefined; 40000 is
    // rejected for a qint16.
    if (arredondado < std::numeric_limits<Inteiro>::min() || arredondado > std::numeric_limits<Inteiro>::max())
        return;
    propriedade = static_cast<Inteiro>(arredondado);
}

}  // namespace

configINI::configINI()
{
    lerInteiro(OPER_MostrarEstoqueTempo, "MostrarEstoqueTempo", "30", 3);
    lerInteiro(OPER_F4Largura, "F4Largura", "8970", 14);
    lerInteiro(OPER_F4Altura, "F4Altura", "6450", 14);
    lerInteiro(OPER_F4LegendaAltura, "F4LegendaAltura", "870", 14);
    lerInteiro(OPER_F4QualCodigo, "F4QualCodigo", "0", 3);
}

void configINI::SalvarF4() const
{
    // Each value is written as a decimal string; each WriteString rewrites the whole file, and its
    // result is ignored.
    const std::pair<const char *, int> valores[] = {{"F4Largura", OPER_F4Largura},
                                                    {"F4Altura", OPER_F4Altura},
                                                    {"F4LegendaAltura", OPER_F4LegendaAltura},
                                                    {"F4QualCodigo", OPER_F4QualCodigo}};
    for (const auto &[chave, valor] : valores)
        config::WriteString(kSecao, QLatin1String(chave), QString::number(valor), kArquivo);
}
