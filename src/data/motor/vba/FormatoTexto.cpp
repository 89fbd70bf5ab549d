// Format de textos: @ & < > !.
#include "data/motor/vba/FormatoPecas.h"

namespace jet::formato {

// @ mostra o caractere ou espaço, & o caractere ou nada; < minúsculas,
// > maiúsculas; ! preenche da esquerda (o padrão é da direita).
QString formatarTexto(const QString &texto, const QString &formato)
{
    const std::vector<Peca> partes = pecas(secoes(formato)[0]);
    QString t = texto;
    int marcadores = 0;
    bool esquerda = false;
    for (QChar c : marcasDe(partes)) {
        if (c == QLatin1Char('<'))
            t = t.toLower();
        else if (c == QLatin1Char('>'))
            t = t.toUpper();
        else if (c == QLatin1Char('!'))
            esquerda = true;
        else if (c == QLatin1Char('@') || c == QLatin1Char('&'))
            ++marcadores;
    }
    const int tamanho = static_cast<int>(t.size());
    int k = 0;
    QString saida = percorrer(partes, [&](QChar c, QString &destino) {
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('!'))
            return;
        if (c != QLatin1Char('@') && c != QLatin1Char('&')) {
            destino += c;
            return;
        }
        // Da direita, o que sobra do texto vai antes do primeiro marcador.
        if (!esquerda && k == 0)
            destino += t.left(std::max(0, tamanho - marcadores));
        const int j = esquerda ? k : k - marcadores + tamanho;
        if (j >= 0 && j < tamanho)
            destino += t[j];
        else if (c == QLatin1Char('@'))
            destino += QLatin1Char(' ');
        ++k;
    });
    // Sem marcadores (só < ou >), o texto inteiro vem depois dos literais.
    if (esquerda || marcadores == 0)
        saida += t.mid(marcadores);
    return saida;
}

}  // namespace jet::formato
