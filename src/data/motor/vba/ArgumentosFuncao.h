#pragma once
// Peças comuns das funções do Jet: ler os argumentos como o VB os converte,
// devolver resultados e falhar com o número do Jet.
#include "data/motor/vba/CalendarioVb.h"
#include "data/motor/vba/Chamada.h"

#include <QString>
#include <optional>

namespace jet::funcoes {

#define FUNCAO_JET(nome) void nome(Contexto *ctx, int argc, Valor **argv)

bool ehNulo(Valor *v);
bool ehTexto(Valor *v);
// Texto cru do valor, como o armazenamento o guarda.
QString textoDe(Valor *v);
// Texto como CStr no Windows brasileiro (1,5 e não 1.5); tipoDao 8 escreve data.
QString textoVb(Valor *v, int tipoDao = 0);
// Tipo DAO de origem que o tradutor passa como argumento extra (0 se não passou).
int tipoDoArgumento(int argc, Valor **argv, int indice);

// &H1F e &O17 (ou &17) a partir de inicio: o valor (Integer até 16 bits,
// Long até 32) e onde a leitura parou; valor vazio quando estoura ou não há.
struct LeituraHex {
    std::optional<double> valor;
    int fim = 0;
    int algarismos = 0;
};
LeituraHex lerHexOuOctal(const QString &texto, int inicio);
// Texto de número com vírgula decimal ("3,9"): para o VB é número, não data.
bool ehNumeroComVirgula(const QString &texto);

// Número de um valor: números como estão, textos como o Windows brasileiro os lê.
std::optional<double> numeroDe(Valor *v, bool aceitaData);
// Data (número do Jet) de um número ou de um texto em dia/mês/ano.
std::optional<double> dataDe(Valor *v);
// Verdadeiro como no VB: número não zero, ou "Verdadeiro"/"Sim"/"True"...
std::optional<bool> logicoDe(Valor *v);

// Os mesmos, já falhando: Nulo dá 94, o que não converte dá 3464.
std::optional<double> exigirNumero(Contexto *ctx, Valor *v);
std::optional<double> exigirData(Contexto *ctx, Valor *v);
// Inteiro (arredondado ao par) dentro da faixa; fora dela, erro 6.
std::optional<qint64> exigirInteiro(Contexto *ctx, Valor *v, qint64 minimo, qint64 maximo);
// O primeiro caractere de um texto (Asc, AscW): Nulo dá 94, texto vazio 5.
std::optional<QChar> exigirPrimeiroCaractere(Contexto *ctx, Valor *v);
// Posição ou tamanho (um Long) que não pode ficar abaixo do mínimo: abaixo, erro 5.
std::optional<qint64> exigirPosicao(Contexto *ctx, Valor *v, qint64 minimo);

// Argumento opcional inteiro (ausente ou Nulo: o padrão); fora do que
// valida aceita, erro 5.
std::optional<int> opcaoInteira(Contexto *ctx, int argc, Valor **argv, int indice, int padrao,
                                bool (*valida)(int));

// Os dois argumentos opcionais de semana (primeiro dia, primeira semana do
// ano) a partir de indice; inválidos dão erro 5.
std::optional<calendario::Opcoes> exigirSemanas(Contexto *ctx, int argc, Valor **argv, int indice);

void resultadoTexto(Contexto *ctx, const QString &s);
// Número inteiro quando não tem fração, senão real.
void resultadoNumero(Contexto *ctx, double v);
void resultadoLogico(Contexto *ctx, bool v);
// Valor de CURRENCY (quatro casas); fora da faixa, o erro dado.
void resultadoMoeda(Contexto *ctx, double v, int numeroEstouro);
void falhar(Contexto *ctx, int numero);

// Arredondamento do VB: metade para o par.
double arredondarPar(double v);
// Valor de CURRENCY: inteiro de 64 bits em décimos de milésimo; nullopt se estoura.
std::optional<qint64> moedaEscalada(double v);

}  // namespace jet::funcoes
