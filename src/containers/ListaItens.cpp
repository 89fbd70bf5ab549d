/*
 * Keeps the item list for the operation being prepared and checks typed codes against TABELA_PRO.
 * Lines are never erased one by one: removing a line blanks it, and vivas, grade and vazia skip
 * the blank ones, so the stored order stays as typed. validarCodigo runs its checks from the
 * cheapest, a character test with no query, to the database lookups.
 */
#include "ListaItens.h"

#include "data/Camada_BaseDados.h"
#include "util/DataJet.h"

#include "util/Texto.h"

namespace containers {

namespace {
QString entreAspas(const QString &texto)
{
    return QLatin1Char('\'') + util::dobrarAspas(texto) + QLatin1Char('\'');
}
}  // namespace

void ListaItens::limpar()
{
    linhas_.clear();
}

bool ListaItens::incluir(const QString &codigo, const QString &descricao, double quantidade)
{
    // Matching is trimmed and case-insensitive, so " p13" and "P13 " land on the same line and
    // their quantities add. This works even when the list is full, because the search comes before
    // the limit test.
    const QString chave = codigo.trimmed();
    for (Linha &l : linhas_)
        if (l.viva() && l.Codigo.trimmed().compare(chave, Qt::CaseInsensitive) == 0) {
            l.Quantidade += quantidade;
            return true;
        }
    // Blanked lines still count here. Together with the implicit reserve line, the total is capped
    // at kMaximoLinhas: with 32766 stored lines, 32766 + 1 reaches 32767 and the next new code is
    // refused.
    if (static_cast<int>(linhas_.size()) + 1 >= kMaximoLinhas)
        return false;
    linhas_.push_back({codigo, descricao, quantidade});
    return true;
}

void ListaItens::remover(const QString &codigo)
{
    for (Linha &l : linhas_)
        if (l.viva() && l.Codigo.trimmed() == codigo.trimmed()) {
            // The line stays in place with an empty code, which viva() reads as removed, and it
            // still takes a slot toward the limit. Matching here is trimmed but case-sensitive.
            l = Linha{};
            return;
        }
}

std::vector<Linha> ListaItens::vivas() const
{
    std::vector<Linha> v;
    for (const Linha &l : linhas_)
        if (l.viva())
            v.push_back(l);
    return v;
}

std::vector<QStringList> ListaItens::grade() const
{
    std::vector<QStringList> g;
    for (const Linha &l : vivas())
        g.push_back({l.Codigo, l.Descricao, util::textoNumeroBrasileiro(l.Quantidade)});
    return g;
}

QString fDescricaoVasilhame(Camada_BaseDados &camada, const QString &codigo)
{
    auto rs = camada.ler(QStringLiteral("SELECT descricao FROM tabela_pro WHERE codigo = ") + entreAspas(codigo), {});
    if (!rs || rs->EOF_())
        return QStringLiteral("Vasilhame não encontrado!");
    return rs->Fields(QStringLiteral("Descricao")).toString();
}

bool fEhVasilhame(Camada_BaseDados &camada, const QString &codigo)
{
    // True when at least one product with usa_vasilhame set names this code as its
    // codigo_vasilhame. GROUP BY folds those products into a single row.
    auto rs = camada.ler(
        QStringLiteral("SELECT codigo_vasilhame FROM tabela_pro WHERE usa_vasilhame = ") + camada.Con_Boolean(true)
            + QStringLiteral(" GROUP BY codigo_vasilhame HAVING codigo_vasilhame = ") + entreAspas(codigo),
        {});
    return rs && !rs->EOF_();
}

namespace {

// Caracteres de controle e formas de compatibilidade (largura total, como
// "Ｐ13") comparam de um jeito no arquivo e de outro no servidor: um código
// digitado com eles não é de vasilhame nenhum, nos dois.
bool codigoDigitavel(const QString &codigo)
{
    for (const QChar c : codigo) {
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_NotAssigned:
        case QChar::Other_PrivateUse:
            return false;
        default:
            break;
        }
    }
    // Compatibility forms change under NFKC but not under NFC. Any such character therefore makes
    // the two normal forms differ, and the code is refused.
    return codigo.normalized(QString::NormalizationForm_KC) == codigo.normalized(QString::NormalizationForm_C);
}

}  // namespace

Validacao validarCodigo(Camada_BaseDados &camada, const QString &codigo)
{
    Validacao v;
    if (!codigoDigitavel(codigo)) {
        v.descricao = QStringLiteral("Vasilhame não encontrado!");
        v.mensagem = QStringLiteral("O código informado não pertence a um vasilhame!");
        return v;
    }
    // The description is looked up before the container check, so even a refused code shows what
    // the product table calls it.
    v.descricao = fDescricaoVasilhame(camada, codigo);
    if (!fEhVasilhame(camada, codigo)) {
        v.mensagem = QStringLiteral("O código informado não pertence a um vasilhame!");
        return v;
    }
    // Sem produto próprio o estoque não tem onde entrar: toda movimentação falharia.
    auto rs = camada.ler(QStringLiteral("SELECT codigo FROM tabela_pro WHERE codigo = ") + entreAspas(codigo), {});
    if (!rs || rs->EOF_()) {
        v.mensagem = QStringLiteral("O vasilhame informado não está cadastrado como produto! Cadastre-o antes de "
                                    "registrar a movimentação.");
        return v;
    }
    // A code is accepted only after all three checks pass: it is typeable, some product uses it as
    // a container code, and it exists itself in TABELA_PRO.
    v.aceito = true;
    return v;
}

}  // namespace containers
