#include "Texto.h"

namespace util {

QString dobrarAspas(const QString &texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return t;
}

QString maiusculasComTrocas(const QString &texto, std::initializer_list<Troca> trocas)
{
    QString t = texto.toUpper();
    for (QChar &c : t)
        for (const auto &[de, para] : trocas)
            if (QStringView(de).contains(c))
                c = para;
    return t;
}

}  // namespace util
