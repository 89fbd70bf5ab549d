#pragma once
// Peças internas do Format: o formato em pedaços (literais e o resto), as
// seções separadas por ; e os formatadores de data, número e texto.
#include "data/motor/vba/FormatoVb.h"

#include <QStringList>
#include <vector>

namespace jet::formato {

// Pedaços de um formato: literais (entre aspas ou depois de \) e o resto.
struct Peca {
    bool literal;
    QString texto;
};

std::vector<Peca> pecas(const QString &formato);
// Os caracteres fora dos literais, em ordem.
QString marcasDe(const std::vector<Peca> &partes);
// Seções separadas por ; fora de aspas.
QStringList secoes(const QString &formato);
// Algum dos caracteres (sem distinguir maiúsculas) aparece fora dos literais?
bool contemFora(const QString &formato, const char *caracteres);

// Escreve os literais como estão e entrega cada caractere de fora deles.
template <typename F>
QString percorrer(const std::vector<Peca> &partes, F &&porCaractere)
{
    QString saida;
    for (const Peca &p : partes) {
        if (p.literal) {
            saida += p.texto;
            continue;
        }
        for (QChar c : p.texto)
            porCaractere(c, saida);
    }
    return saida;
}

QString formatarData(double numeroJet, const QString &formato, const calendario::Opcoes &semanas);
// Nulo usa a quarta seção; nullopt quando não há.
std::optional<QString> formatarNumero(const Valor &valor, const QString &formato);
QString formatarTexto(const QString &texto, const QString &formato);

}  // namespace jet::formato
