#pragma once
// As instruções das listas dos seletores de produtos e as pequenas consultas
// que elas usam (nome da tabela de preços, produtos de um fornecedor,
// fornecedores, categorias, grupos).
#include "data/CarregarLista.h"

#include <QDate>
#include <QString>
#include <optional>

class Camada_BaseDados;
class configBASE;
class Sessao;

namespace pickers {

// As três colunas de preço: tabela de preços (0 ou menos: nenhuma) e
// percentual sobre o preço de venda.
struct Precos {
    int tabela[3] = {0, 0, 0};
    double percentual[3] = {0, 0, 0};
    static Precos daConfiguracao(const configBASE &config);
};

// QualCodigo do seletor por código.
enum QualCodigo : int { kCodigoProduto = 0, kCodigoFornecedorPrincipal = 1, kTodosCodigosFornecedores = 2 };

// fornecedor: o código do fornecedor escolhido (sem valor: "(Todos)").
QString instrucaoPorCodigo(Sessao &sessao, const Precos &precos, int qualCodigo,
                           std::optional<int> fornecedor);

struct FiltrosDescricao {
    bool completa = false;  // "Consulta completa": a pesquisa filtra a lista
    QString pesquisa;
    QString observacao, localizacao;  // vazios: sem filtro
    std::optional<int> categoria, fornecedor;
    std::optional<QString> grupo, subgrupo;
    int diasCadastro = 0;  // 0: todos
};
QString instrucaoPorDescricao(Sessao &sessao, const Precos &precos, const FiltrosDescricao &f,
                              const QDate &hoje);

// DescTabPre da tabela de preços, ou "".
QString fDescricaoTabelaPreco(Camada_BaseDados &camada, int tabela);
// Os códigos dos produtos do fornecedor em TABELA_PROFOR, entre aspas e
// separados por vírgulas; "" quando não há ou numa falha (registrada no log).
QString fBuscaProdutosDoFornecedor(Sessao &sessao, int fornecedor);

// Os itens das listas de filtro, com a primeira linha " (Todos)" e afins.
ItensLista pCarregarFornecedores(Camada_BaseDados &camada);
ItensLista pCarregarCategorias(Camada_BaseDados &camada);
ItensLista pCarregarGrupos(Camada_BaseDados &camada, bool subgrupos);

// A legenda de uma coluna de preço: nome da tabela (ou "Preço"), um branco
// e o percentual quando não é zero ("Preço +10%"). semTabela: o texto
// quando não há tabela.
QString legendaPreco(Camada_BaseDados &camada, int tabela, double percentual,
                     const QString &semTabela = QStringLiteral("Preço"));

}  // namespace pickers
