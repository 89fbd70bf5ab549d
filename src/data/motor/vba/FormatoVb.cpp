// Format: formatos nomeados e a escolha entre data, número e texto.
#include "data/motor/vba/FormatoVb.h"
#include "data/motor/vba/FormatoPecas.h"

#include "util/DataJet.h"

namespace jet::formato {

// semanas is only passed on to date formats.
std::optional<QString> formatar(const Valor &valor, const QString &formato, const calendario::Opcoes &semanas)
{
    // With no format, the value's text is returned; Nulo gives nullopt.
    if (formato.isEmpty()) {
        if (valor.nulo)
            return std::nullopt;
        return valor.texto;
    }
    // Formatos nomeados, como o Windows brasileiro os escreve.
    static const struct {
        const char *nome;
        const char *equivalente;
    } nomeados[] = {
        {"currency", "\"R$ \"#,##0.00;-\"R$ \"#,##0.00"},
        {"fixed", "0.00"},
        {"standard", "#,##0.00"},
        {"percent", "0.00%"},
        {"scientific", "0.00E+00"},
        {"long date", "dddddd"},
        {"medium date", "dd-mmm-yy"},
        {"short date", "dd/mm/yyyy"},
        {"long time", "hh:nn:ss"},
        {"medium time", "hh:nn AM/PM"},
        {"short time", "hh:nn"},
    };
    static const struct {
        const char *nome;
        const char *sim;
        const char *nao;
    } logicos[] = {{"yes/no", "Sim", "Não"}, {"true/false", "Verdadeiro", "Falso"}, {"on/off", "Ativado", "Desativado"}};
    // Named formats match after trimming and ignoring case.
    const QString nome = formato.trimmed().toLower();
    // Formato de texto: o Nulo e o texto vazio usam a segunda seção, ou ficam vazios.
    if (contemFora(formato, "@&<>") || (contemFora(formato, "!") && !contemFora(formato, "0#dwmqyhnstc"))) {
        if (!valor.nulo && !valor.texto.isEmpty())
            return formatarTexto(valor.texto, formato);
        const QStringList lista = secoes(formato);
        // Nulo or empty text is formatted with the second section over empty text. Without a
        // second section the result is an empty string, not nullopt.
        return lista.size() > 1 ? formatarTexto(QString(), lista[1]) : QString();
    }
    // Elsewhere Nulo needs a ; outside literals to reach a section for it.
    if (valor.nulo && !contemFora(formato, ";"))
        return std::nullopt;
    if (nome == QLatin1String("general number"))
        return valor.numero ? util::textoNumeroBrasileiro(*valor.numero) : valor.texto;
    if (nome == QLatin1String("general date"))
        return valor.data ? util::textoDataBrasileira(*valor.data) : valor.texto;
    for (const auto &l : logicos)
        if (nome == QLatin1String(l.nome))
            return valor.numero ? QString::fromUtf8(*valor.numero != 0 ? l.sim : l.nao) : valor.texto;
    QString f = formato;
    // A named format is replaced by its custom equivalent and then handled like any custom format.
    for (const auto &n : nomeados)
        if (nome == QLatin1String(n.nome))
            f = QString::fromUtf8(n.equivalente);
    // Marcadores de número decidem antes das letras de data ("0 dias" é número).
    if (!contemFora(f, "0#") && contemFora(f, "dwmqyhnstc")) {
        if (valor.nulo)
            return std::nullopt;
        const bool temData = valor.data && util::deNumeroJet(*valor.data).isValid();
        // A value with no valid date form comes back as its text.
        return temData ? formatarData(*valor.data, f, semanas) : valor.texto;
    }
    // A value with no number form comes back as its text.
    if (!valor.nulo && !valor.numero)
        return valor.texto;
    return formatarNumero(valor, f);
}

}  // namespace jet::formato
