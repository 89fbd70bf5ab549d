#pragma once
// Peças comuns das funções do Jet que rodam dentro do SQLite: ler os
// argumentos como o VB os converte, devolver resultados e falhar com o
// número do Jet.
#include "CalendarioVb.h"

#include <QString>
#include <optional>

struct sqlite3_context;
struct sqlite3_value;

namespace jet::funcoes {

#define FUNCAO_JET(nome) void nome(sqlite3_context *ctx, int argc, sqlite3_value **argv)

bool ehNulo(sqlite3_value *v);
bool ehTexto(sqlite3_value *v);
// Texto cru do valor, como o SQLite o guarda.
QString textoDe(sqlite3_value *v);
// Texto como CStr no Windows brasileiro (1,5 e não 1.5); tipoDao 8 escreve data.
QString textoVb(sqlite3_value *v, int tipoDao = 0);
// Tipo DAO de origem que o tradutor passa como argumento extra (0 se não passou).
int tipoDoArgumento(int argc, sqlite3_value **argv, int indice);

// Número de um valor: números como estão, textos como o Windows brasileiro os lê.
std::optional<double> numeroDe(sqlite3_value *v, bool aceitaData);
// Data (número do Jet) de um número ou de um texto em dia/mês/ano.
std::optional<double> dataDe(sqlite3_value *v);
// Verdadeiro como no VB: número não zero, ou "Verdadeiro"/"Sim"/"True"...
std::optional<bool> logicoDe(sqlite3_value *v);

// Os mesmos, já falhando: Nulo dá 94, o que não converte dá 3464.
std::optional<double> exigirNumero(sqlite3_context *ctx, sqlite3_value *v);
std::optional<double> exigirData(sqlite3_context *ctx, sqlite3_value *v);
// Inteiro (arredondado ao par) dentro da faixa; fora dela, erro 6.
std::optional<qint64> exigirInteiro(sqlite3_context *ctx, sqlite3_value *v, qint64 minimo, qint64 maximo);
// Posição ou tamanho (um Long) que não pode ficar abaixo do mínimo: abaixo, erro 5.
std::optional<qint64> exigirPosicao(sqlite3_context *ctx, sqlite3_value *v, qint64 minimo);

// Argumento opcional inteiro (ausente ou Nulo: o padrão); fora do que
// valida aceita, erro 5.
std::optional<int> opcaoInteira(sqlite3_context *ctx, int argc, sqlite3_value **argv, int indice, int padrao,
                                bool (*valida)(int));

// Os dois argumentos opcionais de semana (primeiro dia, primeira semana do
// ano) a partir de indice; inválidos dão erro 5.
std::optional<calendario::Opcoes> exigirSemanas(sqlite3_context *ctx, int argc, sqlite3_value **argv, int indice);

void resultadoTexto(sqlite3_context *ctx, const QString &s);
// Número inteiro quando não tem fração, senão real.
void resultadoNumero(sqlite3_context *ctx, double v);
void resultadoLogico(sqlite3_context *ctx, bool v);
// Valor de CURRENCY (quatro casas); fora da faixa, o erro dado.
void resultadoMoeda(sqlite3_context *ctx, double v, int numeroEstouro);
void falhar(sqlite3_context *ctx, int numero);

// Arredondamento do VB: metade para o par.
double arredondarPar(double v);
// Valor de CURRENCY: inteiro de 64 bits em décimos de milésimo; nullopt se estoura.
std::optional<qint64> moedaEscalada(double v);

}  // namespace jet::funcoes
