#pragma once
// As dobras do texto de busca: sem acentos, troca de um caractere e os
// padrões LIKE que perdoam acentos, maiúsculas e letras de mesmo som.
#include <QChar>
#include <QString>

namespace pickers {

// Maiúsculas (salvo manterCaixa) e a tabela de acentos, caractere por
// caractere: o tamanho nunca muda.
QString fRemoverAcentos(const QString &texto, bool manterCaixa = false);

// Cada ocorrência do caractere vira a troca (que pode ser vazia ou maior).
QString fTrocarCaractere(const QString &texto, QChar caractere, const QString &troca);

struct PadraoPesquisa {
    QString Padrao1;
    QString Padrao2;
};

// Os dois padrões para LIKE. simples: só vogais; brancoCuringa: o branco
// vira "*". As aspas saem dobradas: o padrão pode ficar entre aspas no SQL.
PadraoPesquisa fPadraoPesquisa(const QString &texto, bool simples, bool brancoCuringa);

}  // namespace pickers
