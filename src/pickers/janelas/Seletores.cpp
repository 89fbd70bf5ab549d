/*
 * Holds one pair of product pickers per top-level window, as a child QObject of that window; each
 * picker is created on first use and reused afterwards.
 */
#include "Seletores.h"

#include "SeletorCodigo.h"
#include "SeletorDescricao.h"

namespace pickers {

Seletores::Seletores(Sessao &sessao, QWidget *janela) : QObject(janela), sessao_(sessao), janela_(janela) {}

Seletores &Seletores::de(QWidget *janela, Sessao &sessao)
{
    QWidget *deFora = janela;
    // Walking up to the outermost widget lets pickers opened from different child windows share
    // one set.
    while (deFora->parentWidget())
        deFora = deFora->parentWidget();
    // Only direct children are searched, so a set belonging to another window is never found here.
    if (auto *existentes = deFora->findChild<Seletores *>(QString(), Qt::FindDirectChildrenOnly))
        return *existentes;
    return *new Seletores(sessao, deFora);
}

SeletorCodigo &Seletores::porCodigo()
{
    // Created lazily and parented to janela_, so Qt deletes it along with the window.
    if (!codigo_)
        codigo_ = new SeletorCodigo(sessao_, janela_);
    return *codigo_;
}

SeletorDescricao &Seletores::porDescricao()
{
    if (!descricao_)
        descricao_ = new SeletorDescricao(sessao_, janela_);
    return *descricao_;
}

QString Seletores::escolher(bool descricao)
{
    return descricao ? porDescricao().escolher() : porCodigo().escolher();
}

}  // namespace pickers
