#pragma once
// O registro das funções do Jet: o tradutor só chama o que está aqui (lista de
// permissão), e o armazenamento do arquivo registra exatamente estas funções.
#include "data/motor/vba/Chamada.h"

#include <QString>
#include <span>

namespace jet {

// Tipo de uma expressão, como o tradutor o deduz do catálogo e dos literais.
// Moeda e Decimal são exatos: no SQLite, texto com ponto (ou o real de um arquivo antigo).
enum class TipoExpr { Variante, Nulo, Texto, Logico, Inteiro, Moeda, Duplo, Data, Decimal };

using FuncaoEscalar = void (*)(funcoes::Contexto *, int, funcoes::Valor **);
using FuncaoFinal = void (*)(funcoes::Contexto *);

struct FuncaoJet {
    const char *nome;        // como no SQL do Access, em maiúsculas; nullptr nas internas
    const char *nomeSqlite;  // nome registrado na conexão
    int minimo;              // argumentos aceitos
    int maximo;
    TipoExpr retorno;        // Variante: o do argumento doArgumento, se houver
    int doArgumento;         // -1 ou o índice do argumento cujo tipo o resultado tem
    bool deterministica;
    FuncaoEscalar escalar;   // função comum, ou o passo de um agregado
    FuncaoFinal final;       // não nulo só nos agregados
};

// Função do Jet pelo nome (maiúsculo); nullptr quando o Jet não a tem.
const FuncaoJet *funcaoJet(const QString &nomeMaiusculo);
// O VarType de uma expressão pelo tipo que o tradutor deduziu (inteiro é
// Long, real é Double); 0 na variante, que só o valor diz.
int tipoVbDoTipo(TipoExpr tipo);
// O nome que TypeName dá a um VarType (8 é "String").
const char *nomeDoTipoVb(int tipoVb);
// "LEFT" para "LEFT$" e as outras formas do VB que devolvem String; vazio
// quando o nome não é uma delas.
QString semCifrao(const QString &nomeMaiusculo);
// Qualquer entrada, também as internas, pelo nome registrado no SQLite.
const FuncaoJet *funcaoRegistrada(const QString &nomeSqlite);
// A tabela inteira, para quem leva as mesmas funções a outro armazenamento.
std::span<const FuncaoJet> funcoesRegistradas();
// Chamada de uma entrada da tabela (a de ctx->dados()): confere o mínimo de
// argumentos e chama a função, ou o passo do agregado; e o fim do agregado.
void chamarFuncaoJet(funcoes::Contexto *ctx, int argc, funcoes::Valor **argv);
void finalizarAgregadoJet(funcoes::Contexto *ctx);

// Funções internas que o tradutor emite para os operadores do Jet.
namespace interna {
inline constexpr const char *Concatenar = "jet_cat";       // a & b: Nulo só se os dois forem
inline constexpr const char *Dividir = "jet_div";          // a / b: sempre real; zero dá erro 11
inline constexpr const char *DividirInteiro = "jet_idiv";  // a \ b
inline constexpr const char *Potencia = "jet_pot";         // a ^ b
inline constexpr const char *Resto = "jet_mod";            // a Mod b
inline constexpr const char *Somar = "jet_soma";           // a + b entre variantes: textos concatenam
inline constexpr const char *Subtrair = "jet_sub";         // a - b com texto ou variante
inline constexpr const char *Multiplicar = "jet_mult";     // a * b com texto ou variante
inline constexpr const char *Converter = "jet_conv";       // (valor, tipo DAO): gravação numa coluna
inline constexpr const char *SomaMoeda = "jet_soma_moeda"; // SUM exato de CURRENCY
inline constexpr const char *SomaDecimal = "jet_soma_decimal"; // SUM exato de DECIMAL
inline constexpr const char *MediaMoeda = "jet_media_moeda";   // AVG exato de CURRENCY
inline constexpr const char *MediaDecimal = "jet_media_decimal"; // AVG exato de DECIMAL
inline constexpr const char *Real = "jet_real";            // valor exato como real, para o que não é exato
inline constexpr const char *TextoExato = "jet_texto_exato"; // valor exato escrito como CStr: "-12,5"
inline constexpr const char *Aritmetica = "jet_arit";      // (a, b, 1 + 2 - 3 *, tipo DAO): conta exata
inline constexpr const char *SemNulo = "jet_sem_nulo";     // as formas com $: Nulo dá 94
}  // namespace interna

}  // namespace jet
