/*
 * Builds, for one product code, the texts, positions and colors of the legend below the grid; the
 * caller only draws them and sets the observations box. The code always shows; the product row is
 * then read, and each optional field is added only when its configuration key is on and the field
 * is not empty. The first row sits at y 45, the second at 285, and the observations caption at
 * 525. Right-hand items are measured with the caller's medir so that they end 60 twips inside
 * larguraInterna.
 */
#include "Legenda.h"

#include "config/configBASE.h"
#include "data/Camada_BaseDados.h"
#include "sessao/Sessao.h"
#include "util/DataJet.h"
#include "util/Formatos.h"
#include "util/Texto.h"

#include <QLocale>

namespace pickers {

namespace {

const QColor kVerde(0, 128, 0), kPreto(0, 0, 0), kVermelho(255, 0, 0);

QString moeda(double v)
{
    // Two decimals in the Brazilian locale after "R$ ": 1234.5 gives "R$ 1.234,50".
    return QStringLiteral("R$ ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

}  // namespace

ConteudoLegenda pMontarLegendaF3F4(Sessao &sessao, const QString &codigo, int largura, int larguraInterna,
                                   const std::function<int(const QString &)> &medir, const QDate &hoje)
{
    ConteudoLegenda c;
    // Rótulo em verde e o valor, aparado, em preto logo depois.
    auto par = [&](int x, int y, const QString &rotulo, const QString &valor, const QColor &corRotulo = kVerde) {
        c.itens.push_back({x, y, rotulo, corRotulo});
        // The value starts right where the measured caption ends.
        c.itens.push_back({x + medir(rotulo), y, valor.trimmed(), kPreto});
    };
    par(45, 45, QStringLiteral("Código: "), codigo);
    auto rs = sessao.camada().ler(QStringLiteral("SELECT * FROM tabela_pro WHERE codigo = '")
                                      + util::dobrarAspas(codigo) + QLatin1Char('\''),
                                  {});
    // Without the product row only the code shows and mostrarObservacoes stays empty, so the
    // window leaves the box as it is.
    if (!rs || rs->EOF_())
        return c;
    const configBASE &config = sessao.configuracao();
    auto chave = [&](const char *nome) { return config.chave(QLatin1String(nome)); };
    auto campo = [&](const char *nome) {
        const QVariant v = rs->Fields(QLatin1String(nome));
        // Null fields read as "", which the key tests below treat as absent.
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    if (chave("MostrarUnidadeF3F4") && !campo("Unidade").isEmpty())
        par(static_cast<int>(largura / 4.260683761), 45, QStringLiteral("Unidade: "), campo("Unidade"));
    if (chave("MostrarLocalizacaoF3F4") && !campo("Localizacao").isEmpty())
        par(static_cast<int>(largura / 2.606535948), 45, QStringLiteral("Localização: "), campo("Localizacao"));
    if (chave("MostrarCodFornF3F4") && !campo("CODIGO_FORN").isEmpty()) {
        const QString rotulo = QStringLiteral("Cód.Forn.: ");
        // x is chosen so that caption plus value ends 60 twips before larguraInterna.
        par(larguraInterna - 60 - medir(rotulo + campo("CODIGO_FORN")), 45, rotulo, campo("CODIGO_FORN"));
    }
    if (chave("MostrarPrecoCompraF3F4") && !campo("Preco_Compra").isEmpty())
        par(45, 285, QStringLiteral("Preço Compra: "), moeda(rs->Fields(QStringLiteral("Preco_Compra")).toDouble()));
    if (chave("MostrarAplicacaoF3F4") && !campo("Aplicacao").isEmpty())
        par(static_cast<int>(largura / 4.260683761), 285, config.texto(QStringLiteral("DescricaoAplicacao")) + QStringLiteral(": "),
            campo("Aplicacao"));
    bool promocao = false;
    const QVariant inicio = rs->Fields(QStringLiteral("INICIO_PROMOCAO")), fim = rs->Fields(QStringLiteral("final_promocao"));
    // Shown only when both fields hold date-times and hoje falls between them, both ends included;
    // the text then names both dates and Preco_venda.
    if (chave("MostrarPrecoPromocaoF3F4") && inicio.typeId() == QMetaType::QDateTime && fim.typeId() == QMetaType::QDateTime
        && inicio.toDate() <= hoje && hoje <= fim.toDate()) {
        const QString p = QStringLiteral("Preço promoção de ") + inicio.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                          + QStringLiteral(" até ") + fim.toDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" (")
                          + moeda(rs->Fields(QStringLiteral("Preco_venda")).toDouble()) + QLatin1Char(')');
        c.itens.push_back({larguraInterna - 60 - medir(p), 285, p, kVermelho});
        promocao = true;
    }
    bool numero = false;
    const double encomendada = rs->Fields(QStringLiteral("qt_encomendada")).toDouble(&numero);
    if (!promocao && chave("MostrarEncomendadosF3F4") && numero && encomendada > 0) {
        const QString q = util::fFormatarQuantidade(encomendada), rotulo = QStringLiteral("Encomendados: ");
        par(larguraInterna - 60 - medir(rotulo + q), 285, rotulo, q, kVermelho);
    }
    // Set whenever the row exists, so the window shows or hides the box explicitly.
    c.mostrarObservacoes = chave("MostrarObsF3F4");
    if (*c.mostrarObservacoes) {
        c.itens.push_back({45, 525, QStringLiteral("Observações: "), kVerde});
        c.observacoes = rs->Fields(QStringLiteral("Observacoes")).toString();
    }
    return c;
}

}  // namespace pickers
