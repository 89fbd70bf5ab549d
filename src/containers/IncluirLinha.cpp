/*
 * Validates the code first and adds the line only if it was accepted. A full list becomes a
 * refusal with its own message, so the list never holds a code the validation refused.
 */
#include "IncluirLinha.h"

namespace containers {

Validacao incluirLinha(ListaItens &itens, Camada_BaseDados &camada, const QString &codigo, double quantidade)
{
    Validacao v = validarCodigo(camada, codigo);
    if (v.aceito && !itens.incluir(codigo, v.descricao, quantidade)) {
        v.aceito = false;
        v.mensagem = QStringLiteral("A lista chegou ao limite de linhas. Grave esta entrada e comece outra.");
    }
    return v;
}

}  // namespace containers
