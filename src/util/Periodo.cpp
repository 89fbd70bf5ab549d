#include "Periodo.h"

#include "Mensagem.h"

namespace util {

namespace {
const QString kFormato = QStringLiteral("dd/MM/yyyy");

QString expressao(const QString &momento)
{
    return QStringLiteral("CDbl(CVDate('") + momento + QStringLiteral("'))");
}
}  // namespace

bool fDataValida(const QString &texto)
{
    const QDate d = QDate::fromString(texto, kFormato);
    return d.isValid() && d.year() > 1900 && d.toString(kFormato) == texto;
}

std::pair<QString, QString> pPeriodoDoMes(const QDate &hoje)
{
    return {QStringLiteral("01/") + hoje.toString(QStringLiteral("MM/yyyy")), hoje.toString(kFormato)};
}

std::optional<PeriodoSql> fValidarPeriodo(const QString &inicial, const QString &final, bool restaurante,
                                          CampoPeriodo *campoComErro)
{
    auto recusar = [&](const QString &mensagem, CampoPeriodo campo) -> std::optional<PeriodoSql> {
        fMensagem(mensagem, msg::vbCritical);
        if (campoComErro)
            *campoComErro = campo;
        return std::nullopt;
    };
    if (!fDataValida(inicial))
        return recusar(QStringLiteral("Data inicial inválida!"), CampoPeriodo::Inicial);
    if (!fDataValida(final))
        return recusar(QStringLiteral("Data final inválida!"), CampoPeriodo::Final);
    const QDate fim = QDate::fromString(final, kFormato);
    if (QDate::fromString(inicial, kFormato) > fim)
        return recusar(QStringLiteral("Período inválido! A data inicial é maior do que a data final."),
                       CampoPeriodo::Inicial);
    if (restaurante)
        return PeriodoSql{expressao(inicial + QStringLiteral(" 06:00:00")),
                          expressao(fim.addDays(1).toString(kFormato) + QStringLiteral(" 05:59:59"))};
    return PeriodoSql{expressao(inicial), expressao(final + QStringLiteral(" 23:59:59"))};
}

bool fTemApostrofo(std::initializer_list<QString> textos)
{
    for (const QString &t : textos)
        if (t.contains(QLatin1Char('\''))) {
            fMensagem(QStringLiteral("O caracter ' não pode ser utilizado nas consultas!"), msg::vbExclamation);
            return true;
        }
    return false;
}

}  // namespace util
