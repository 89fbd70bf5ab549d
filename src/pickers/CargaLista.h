#pragma once
// O que a janela e o "zelta-cli produtos" fazem igual com a lista: montar e
// rodar a instrução, pôr as colunas, achar a linha da busca e trocar um
// código de barras pelo código do produto.
#include "ColunasSeletor.h"

#include <QDate>
#include <optional>

class Sessao;

namespace pickers {

OpcoesColunas opcoesColunas(Sessao &sessao);

// Carrega a lista do seletor por código, com as colunas na largura dada;
// devolve as legendas dos preços, para quando a largura mudar.
LegendasPreco carregarPorCodigo(Sessao &sessao, ListaProdutos &lista, int qualCodigo, std::optional<int> fornecedor,
                       int larguraGrade, const QDate &hoje);
LegendasPreco carregarPorDescricao(Sessao &sessao, ListaProdutos &lista, const FiltrosDescricao &filtros, int larguraGrade,
                          const QDate &hoje);

// A linha da busca por código (na coluna do código escolhido); sem acerto, a
// primeira. -1 só com a lista vazia.
long linhaPorCodigo(const ListaProdutos &lista, int qualCodigo, const QString &texto);
// A linha cuja descrição começa com o texto; -1 sem acerto.
long linhaPorDescricao(const ListaProdutos &lista, const QString &texto);

// O código do produto de um código de barras de TABELA_CODIGO.
std::optional<QString> codigoDasBarras(Sessao &sessao, const QString &barras);

}  // namespace pickers
