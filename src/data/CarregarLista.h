#pragma once
// pCarregarLista, sem a janela: lê a tabela e monta os itens de uma lista ou
// combo (texto e, quando há, o código na segunda coluna).
#include <QString>
#include <optional>
#include <vector>

class Camada_BaseDados;

struct ItemLista {
    QString texto;
    QString codigo;  // vazio quando a lista não tem coluna de código
};

struct ItensLista {
    std::vector<ItemLista> itens;
    bool selecionarPrimeiro = false;  // quando há a primeira linha " (Todos)"
};

// tabela pode trazer um WHERE ("TABELA_FUN WHERE ..."). Numa falha mostra a
// mensagem da lista e devolve os itens lidos até ali.
ItensLista pCarregarLista(Camada_BaseDados &camada, const QString &tabela, const QString &colunaTexto,
                          const QString &colunaCodigo, const QString &nomeLista, const QString &primeiraLinha);
