#pragma once
// O que a loja ainda deve nos recibos de entrada numa data: as linhas com
// quantidade recebida maior que a baixada até aquele dia, vistas por
// vasilhame (com faixas de idade e a conferência com o estoque), por recibo
// ou por funcionário que recebeu. A janela e o "zelta-cli abertos" usam o
// mesmo texto das células.
#include "CelulasAbertas.h"

#include <QDate>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace jet {
class Database;
}

namespace query {

enum class VisaoAbertos { Vasilhame, Recibo, Funcionario };

struct TabelaAbertos {
    QStringList legendas;
    std::vector<TipoColunaAbertos> tipos;  // um por legenda
    CelulasAbertas linhas;            // as células, com o texto que a grade mostra
    QStringList totais;               // as linhas de total do relatório e da exportação
};

// Lê "vasilhame", "recibo" ou "funcionario"; vazio se não é nenhuma.
std::optional<VisaoAbertos> visaoAbertosDe(const QString &nome);
QString tituloAbertos(VisaoAbertos visao, const QDate &ate);
// As legendas das colunas da visão, na ordem das células.
QStringList legendasAbertos(VisaoAbertos visao);
// O título da janela, que também abre o cabeçalho do relatório e da página.
constexpr char kJanelaAbertos[] = "Vasilhames em Aberto";

// O cálculo parou porque parar ficou verdadeiro.
struct CalculoCancelado {};

// Quem escreve as linhas à medida que saem recebe as células aos blocos (e
// pode levá-las com retirarLote), e elas não ficam na tabela, que volta só
// com as legendas e os totais: o zelta-cli não guarda um milhão de linhas
// por recibo para depois escrevê-las.
using EscoarLinhas = std::function<void(CelulasAbertas &bloco)>;

// Baixa com data posterior a "ate" ainda não aconteceu; baixa sem data conta.
// parar, quando dado, é olhado entre as linhas lidas: verdadeiro lança
// CalculoCancelado (o que o banco faz dentro de uma instrução vai até o fim).
TabelaAbertos VasilhamesEmAberto(jet::Database &banco, const QDate &ate, VisaoAbertos visao,
                                 const std::atomic<bool> *parar = nullptr, const EscoarLinhas &escoar = {});

// Lança CalculoCancelado quando parar foi pedido.
inline void conferirParada(const std::atomic<bool> *parar)
{
    if (parar && parar->load(std::memory_order_relaxed))
        throw CalculoCancelado{};
}

}  // namespace query
