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
// O título da janela, que também abre o cabeçalho do relatório e da página.
constexpr char kJanelaAbertos[] = "Vasilhames em Aberto";

// O cálculo parou porque parar ficou verdadeiro.
struct CalculoCancelado {};

// Baixa com data posterior a "ate" ainda não aconteceu; baixa sem data conta.
// parar, quando dado, é olhado entre as linhas lidas: verdadeiro lança
// CalculoCancelado (o que o banco faz dentro de uma instrução vai até o fim).
TabelaAbertos VasilhamesEmAberto(jet::Database &banco, const QDate &ate, VisaoAbertos visao,
                                 const std::atomic<bool> *parar = nullptr);

// Lança CalculoCancelado quando parar foi pedido.
inline void conferirParada(const std::atomic<bool> *parar)
{
    if (parar && parar->load(std::memory_order_relaxed))
        throw CalculoCancelado{};
}

}  // namespace query
