/*
 * Splits a Format string for the formatters. secoes cuts it at semicolons outside quotes and keeps
 * quotes and backslashes, so each section can be passed to pecas. pecas separates literal text
 * from code characters and drops color brackets and fill marks. marcasDe joins the code
 * characters, and contemFora asks whether any given letter appears among them.
 */
#include "data/motor/vba/FormatoPecas.h"

#include <cstring>

namespace jet::formato {

std::vector<Peca> pecas(const QString &formato)
{
    std::vector<Peca> r;
    auto somar = [&](bool literal, QChar c) {
        // Consecutive characters of the same kind merge into one piece.
        if (r.empty() || r.back().literal != literal)
            r.push_back({literal, QString()});
        r.back().texto += c;
    };
    for (int i = 0; i < formato.size(); ++i) {
        const QChar c = formato[i];
        if (c == QLatin1Char('"')) {
            // The quotes themselves are dropped; with no closing quote the rest of the string is
            // literal.
            for (++i; i < formato.size() && formato[i] != QLatin1Char('"'); ++i)
                somar(true, formato[i]);
        } else if (c == QLatin1Char('\\')) {
            // A backslash at the very end is dropped.
            if (++i < formato.size())
                somar(true, formato[i]);
        } else if (c == QLatin1Char('[')) {
            // Cores ([Red], [Color 3]) valem na tela do Access, não no texto.
            while (i < formato.size() && formato[i] != QLatin1Char(']'))
                ++i;
        } else if (c == QLatin1Char('*')) {
            // "*x" preenche a largura da célula com x: no texto não há largura.
            ++i;
        } else {
            somar(false, c);
        }
    }
    return r;
}

QString marcasDe(const std::vector<Peca> &partes)
{
    QString r;
    for (const Peca &p : partes)
        if (!p.literal)
            r += p.texto;
    return r;
}

QStringList secoes(const QString &formato)
{
    // Starts with one empty section, so an empty format gives one section and a trailing ; gives
    // an empty last one.
    QStringList r{QString()};
    bool aspas = false;
    for (int i = 0; i < formato.size(); ++i) {
        const QChar c = formato[i];
        if (c == QLatin1Char('"'))
            aspas = !aspas;
        // The escaped character is kept with its backslash, so pecas still reads it as literal,
        // and an escaped ; does not split.
        if (!aspas && c == QLatin1Char('\\') && i + 1 < formato.size()) {
            r.back() += c;
            r.back() += formato[++i];
            continue;
        }
        if (!aspas && c == QLatin1Char(';'))
            r.push_back(QString());
        else
            r.back() += c;
    }
    return r;
}

bool contemFora(const QString &formato, const char *caracteres)
{
    for (QChar c : marcasDe(pecas(formato)))
        if (c.unicode() < 128 && std::strchr(caracteres, c.toLower().toLatin1()))
            return true;
    return false;
}

}  // namespace jet::formato
