// Format de números: 0 # . , % E+ e as seções (positivo; negativo; zero;
// Nulo), com vírgula decimal e ponto de milhar.
#include "data/motor/vba/FormatoPecas.h"

#include "util/DataJet.h"

#include <cmath>

namespace jet::formato {

namespace {

// Número decimal não negativo: algarismos e quantos ficam antes da vírgula.
struct Decimal {
    QString algarismos;  // sem zeros à esquerda; vazio é zero
    int ponto;           // valor = 0,algarismos × 10^ponto
};

// Quinze algarismos significativos, como o VB lê um Double para formatar.
Decimal decimalDe(double x)
{
    if (x == 0)
        return {QString(), 0};
    const QString e = QString::number(x, 'e', 14);  // d.ddddddddddddddde±XX
    const int marca = e.indexOf(QLatin1Char('e'));
    QString algarismos = e.left(marca).remove(QLatin1Char('.'));
    while (algarismos.endsWith(QLatin1Char('0')))
        algarismos.chop(1);
    return {algarismos, e.mid(marca + 1).toInt() + 1};
}

// Arredonda a "casas" decimais, metade para longe do zero (como o Format).
void arredondar(Decimal &d, int casas)
{
    const int manter = d.ponto + casas;
    if (manter >= d.algarismos.size())
        return;
    if (manter < 0) {
        d = {QString(), 0};
        return;
    }
    const bool subir = d.algarismos[manter] >= QLatin1Char('5');
    QString a = d.algarismos.left(manter);
    if (subir) {
        int i = a.size() - 1;
        while (i >= 0 && a[i] == QLatin1Char('9'))
            a[i--] = QLatin1Char('0');
        if (i >= 0) {
            a[i] = QChar(a[i].unicode() + 1);
        } else {
            a.prepend(QLatin1Char('1'));
            ++d.ponto;
        }
    }
    while (a.endsWith(QLatin1Char('0')))
        a.chop(1);
    d.algarismos = a;
    if (a.isEmpty())
        d.ponto = 0;
}

QString parteInteira(const Decimal &d)
{
    if (d.ponto <= 0)
        return QString();
    return d.algarismos.left(d.ponto).leftJustified(d.ponto, QLatin1Char('0'));
}

QString parteFracao(const Decimal &d, int casas)
{
    QString f;
    for (int i = 0; i < casas; ++i) {
        const int k = d.ponto + i;
        f += k >= 0 && k < d.algarismos.size() ? d.algarismos[k] : QLatin1Char('0');
    }
    return f;
}

// Uma seção de formato numérico, já analisada.
struct SecaoNumero {
    std::vector<Peca> antes;   // parte inteira: literais e marcadores (0 # ,)
    std::vector<Peca> depois;  // depois do ponto decimal
    std::vector<Peca> expoente;
    bool temPonto = false;
    bool agrupar = false;
    int divisoesPorMil = 0;
    int porcentos = 0;
    bool cientifico = false;
    bool expoenteComMais = false;
    QChar letraExpoente = QLatin1Char('E');  // o "e" minúsculo fica minúsculo
};

bool marcador(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

SecaoNumero analisar(const QString &formato)
{
    SecaoNumero s;
    std::vector<Peca> *alvo = &s.antes;
    auto somar = [&](bool literal, QChar c) {
        if (alvo->empty() || alvo->back().literal != literal)
            alvo->push_back({literal, QString()});
        alvo->back().texto += c;
    };
    for (const Peca &p : pecas(formato)) {
        if (p.literal) {
            for (QChar c : p.texto)
                somar(true, c);
            continue;
        }
        const QString &t = p.texto;
        for (int i = 0; i < t.size(); ++i) {
            const QChar c = t[i];
            if (c == QLatin1Char('.') && alvo == &s.antes) {
                s.temPonto = true;
                alvo = &s.depois;
            } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < t.size()
                       && (t[i + 1] == QLatin1Char('+') || t[i + 1] == QLatin1Char('-')) && !s.cientifico) {
                s.cientifico = true;
                s.letraExpoente = c;
                s.expoenteComMais = t[i + 1] == QLatin1Char('+');
                ++i;
                alvo = &s.expoente;
            } else if (c == QLatin1Char('%')) {
                ++s.porcentos;
                somar(true, c);
            } else if (marcador(c) || (c == QLatin1Char(',') && alvo == &s.antes)) {
                somar(false, c);
            } else if (c != QLatin1Char(',') && c != QLatin1Char('!')) {
                somar(true, c);
            }
        }
    }
    // Vírgulas entre marcadores agrupam milhares; as do fim dividem por mil.
    const QString marcas = marcasDe(s.antes);
    int fim = marcas.size();
    while (fim > 0 && marcas[fim - 1] == QLatin1Char(',')) {
        --fim;
        ++s.divisoesPorMil;
    }
    s.agrupar = marcas.left(fim).contains(QLatin1Char(','));
    return s;
}

// Preenche os marcadores de uma parte com os algarismos, da direita para a
// esquerda; os que sobram vão antes do primeiro marcador.
QString preencherInteira(const std::vector<Peca> &partes, const QString &algarismos, bool agrupar)
{
    const QString marcadores = marcasDe(partes).remove(QLatin1Char(','));
    const int total = static_cast<int>(marcadores.size());
    // Do primeiro '0' em diante os marcadores sempre mostram algarismo.
    const int primeiroZero = static_cast<int>(marcadores.indexOf(QLatin1Char('0')));
    QString digitos = algarismos;
    if (primeiroZero >= 0)
        digitos = digitos.rightJustified(total - primeiroZero, QLatin1Char('0'));
    const int tamanho = static_cast<int>(digitos.size());
    int proximo = 0;  // índice do próximo algarismo em digitos
    int marcadorAtual = 0;
    return percorrer(partes, [&](QChar c, QString &saida) {
        if (!marcador(c))
            return;
        // O marcador i recebe o algarismo i - total + tamanho; o primeiro, também os que sobram.
        const int ate = marcadorAtual - total + tamanho + 1;
        for (; proximo < ate; ++proximo) {
            saida += digitos[proximo];
            const int aDireita = tamanho - 1 - proximo;
            if (agrupar && aDireita > 0 && aDireita % 3 == 0)
                saida += QLatin1Char('.');
        }
        ++marcadorAtual;
    });
}

// Fração: '0' sempre mostra o algarismo, '#' some quando é zero no fim.
QString preencherFracao(const std::vector<Peca> &partes, const QString &fracao)
{
    const QString marcas = marcasDe(partes);
    int mostrar = fracao.size();
    while (mostrar > 0 && marcas[mostrar - 1] == QLatin1Char('#') && fracao[mostrar - 1] == QLatin1Char('0'))
        --mostrar;
    int k = 0;
    return percorrer(partes, [&](QChar c, QString &saida) {
        if (!marcador(c))
            return;
        if (k < mostrar)
            saida += fracao[k];
        ++k;
    });
}

int contarMarcadores(const std::vector<Peca> &partes)
{
    const QString marcas = marcasDe(partes);
    return static_cast<int>(marcas.count(QLatin1Char('0')) + marcas.count(QLatin1Char('#')));
}

double escalado(double x, const SecaoNumero &s)
{
    return x * std::pow(100.0, s.porcentos) / std::pow(1000.0, s.divisoesPorMil);
}

// O valor escrito nesta seção só teria zeros?
bool viraZero(double x, const SecaoNumero &s)
{
    x = escalado(std::fabs(x), s);
    if (s.cientifico || !std::isfinite(x))
        return x == 0;
    Decimal d = decimalDe(x);
    arredondar(d, contarMarcadores(s.depois));
    return d.algarismos.isEmpty();
}

QString formatarSecao(double x, const SecaoNumero &s)
{
    x = escalado(x, s);
    if (!std::isfinite(x))
        return util::textoNumeroBrasileiro(x);
    const int casas = contarMarcadores(s.depois);
    Decimal d = decimalDe(x);
    int expoente = 0;
    if (s.cientifico && !d.algarismos.isEmpty()) {
        const int inteiros = std::max(1, contarMarcadores(s.antes));
        expoente = d.ponto - inteiros;
        d.ponto = inteiros;
        arredondar(d, casas);
        if (d.ponto > inteiros) {
            ++expoente;
            d.ponto = inteiros;
        }
    } else {
        arredondar(d, casas);
    }
    QString saida = preencherInteira(s.antes, parteInteira(d), s.agrupar);
    // Como no VB, a vírgula decimal fica mesmo sem fração (Format(5, "#.##") é "5,").
    if (s.temPonto)
        saida += QLatin1Char(',') + preencherFracao(s.depois, parteFracao(d, casas));
    if (s.cientifico) {
        saida += s.letraExpoente;
        if (expoente < 0)
            saida += QLatin1Char('-');
        else if (s.expoenteComMais)
            saida += QLatin1Char('+');
        saida += preencherInteira(s.expoente, QString::number(std::abs(expoente)), false);
    }
    return saida;
}

}  // namespace

std::optional<QString> formatarNumero(const Valor &valor, const QString &formato)
{
    const QStringList lista = secoes(formato);
    if (valor.nulo) {
        if (lista.size() < 4)
            return std::nullopt;
        return formatarSecao(0, analisar(lista[3]));
    }
    const double v = *valor.numero;
    QString secao = lista[0];
    bool sinal = v < 0;
    if (v < 0 && lista.size() > 1 && !lista[1].isEmpty()) {
        secao = lista[1];
        sinal = false;
    }
    // O que arredonda para zero é zero: a seção do zero, e nunca "-0".
    if (v != 0 && viraZero(v, analisar(secao))) {
        secao = lista[0];
        sinal = false;
    }
    if ((v == 0 || !sinal) && viraZero(v, analisar(secao)) && lista.size() > 2 && !lista[2].isEmpty())
        secao = lista[2];
    const QString r = formatarSecao(std::fabs(v), analisar(secao));
    return sinal ? QLatin1Char('-') + r : r;
}

}  // namespace jet::formato
