#include "FormatoVb.h"

#include "CalendarioVb.h"
#include "util/DataJet.h"

#include <QStringList>
#include <cmath>
#include <cstring>
#include <vector>

namespace jet::formato {

namespace {

// Pedaços de um formato: literais (entre aspas ou depois de \) e o resto.
struct Peca {
    bool literal;
    QString texto;
};

std::vector<Peca> pecas(const QString &formato)
{
    std::vector<Peca> r;
    auto somar = [&](bool literal, QChar c) {
        if (r.empty() || r.back().literal != literal)
            r.push_back({literal, QString()});
        r.back().texto += c;
    };
    for (int i = 0; i < formato.size(); ++i) {
        const QChar c = formato[i];
        if (c == QLatin1Char('"')) {
            for (++i; i < formato.size() && formato[i] != QLatin1Char('"'); ++i)
                somar(true, formato[i]);
        } else if (c == QLatin1Char('\\')) {
            if (++i < formato.size())
                somar(true, formato[i]);
        } else {
            somar(false, c);
        }
    }
    return r;
}

// Os caracteres fora dos literais, em ordem.
QString marcasDe(const std::vector<Peca> &partes)
{
    QString r;
    for (const Peca &p : partes)
        if (!p.literal)
            r += p.texto;
    return r;
}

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

// Seções separadas por ; fora de aspas.
QStringList secoes(const QString &formato)
{
    QStringList r{QString()};
    bool aspas = false;
    for (int i = 0; i < formato.size(); ++i) {
        const QChar c = formato[i];
        if (c == QLatin1Char('"'))
            aspas = !aspas;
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

// ---------------------------------------------------------------- datas

QString dataCurta(const QDateTime &m)
{
    return m.toString(QStringLiteral("dd/MM/yyyy"));
}

QString dataLonga(const QDateTime &m)
{
    const QDate d = m.date();
    return calendario::nomeDiaSemana(d.dayOfWeek() % 7 + 1, false) + QStringLiteral(", ") + QString::number(d.day())
           + QStringLiteral(" de ") + calendario::nomeMes(d.month(), false) + QStringLiteral(" de ")
           + QString::number(d.year());
}

QString formatarDataPersonalizado(double numeroJet, const QString &formato, const calendario::Opcoes &cal)
{
    const QDateTime m = util::deNumeroJet(numeroJet);
    const QDate d = m.date();
    const QTime t = m.time();
    // AM/PM em qualquer lugar faz as horas irem de 1 a 12.
    const QString minusculo = formato.toLower();
    const bool doze = minusculo.contains(QLatin1String("am/pm")) || minusculo.contains(QLatin1String("a/p"))
                      || minusculo.contains(QLatin1String("ampm"));
    auto dois = [](int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    QString saida;
    bool depoisDeHora = false;
    for (const Peca &p : pecas(formato)) {
        if (p.literal) {
            saida += p.texto;
            continue;
        }
        const QString &s = p.texto;
        for (int i = 0; i < s.size();) {
            const QChar c = s[i].toLower();
            int n = 1;
            while (i + n < s.size() && s[i + n].toLower() == c)
                ++n;
            const QString resto = s.mid(i).toLower();
            if (resto.startsWith(QLatin1String("am/pm")) || resto.startsWith(QLatin1String("a/p"))) {
                const int tamanho = resto.startsWith(QLatin1String("am/pm")) ? 5 : 3;
                const bool tarde = t.hour() >= 12;
                const QString escrito = s.mid(i, tamanho);
                saida += tamanho == 5 ? (tarde ? escrito.mid(3, 2) : escrito.left(2))
                                      : (tarde ? escrito.mid(2, 1) : escrito.left(1));
                i += tamanho;
                continue;
            }
            if (resto.startsWith(QLatin1String("ampm"))) {
                saida += t.hour() >= 12 ? QStringLiteral("PM") : QStringLiteral("AM");
                i += 4;
                continue;
            }
            bool hora = false;
            switch (c.unicode()) {
            case 'd':
                n = std::min(n, 6);
                if (n == 1) saida += QString::number(d.day());
                else if (n == 2) saida += dois(d.day());
                else if (n == 3) saida += calendario::nomeDiaSemana(d.dayOfWeek() % 7 + 1, true);
                else if (n == 4) saida += calendario::nomeDiaSemana(d.dayOfWeek() % 7 + 1, false);
                else if (n == 5) saida += dataCurta(m);
                else saida += dataLonga(m);
                break;
            case 'w':
                n = std::min(n, 2);
                saida += QString::number(n == 1 ? calendario::diaDaSemana(d, cal.primeiroDia)
                                                : calendario::semanaDoAno(d, cal.primeiroDia, cal.primeiraSemana));
                break;
            case 'm':
                n = std::min(n, 4);
                // m logo depois de uma hora é minuto.
                if (depoisDeHora && n <= 2) saida += n == 1 ? QString::number(t.minute()) : dois(t.minute());
                else if (n == 1) saida += QString::number(d.month());
                else if (n == 2) saida += dois(d.month());
                else saida += calendario::nomeMes(d.month(), n == 3);
                break;
            case 'q':
                n = 1;
                saida += QString::number((d.month() - 1) / 3 + 1);
                break;
            case 'y':
                if (n >= 4) { n = 4; saida += QString::number(d.year()).rightJustified(4, QLatin1Char('0')); }
                else if (n >= 2) { n = 2; saida += dois(d.year() % 100); }
                else saida += QString::number(d.dayOfYear());
                break;
            case 'h': {
                n = std::min(n, 2);
                int h = t.hour();
                if (doze)
                    h = h % 12 == 0 ? 12 : h % 12;
                saida += n == 1 ? QString::number(h) : dois(h);
                hora = true;
                break;
            }
            case 'n':
                n = std::min(n, 2);
                saida += n == 1 ? QString::number(t.minute()) : dois(t.minute());
                break;
            case 's':
                n = std::min(n, 2);
                saida += n == 1 ? QString::number(t.second()) : dois(t.second());
                break;
            case 't':
                if (n >= 5) {
                    n = 5;
                    saida += m.toString(QStringLiteral("HH:mm:ss"));
                } else {
                    saida += s.mid(i, n);
                }
                break;
            case 'c':
                n = 1;
                saida += util::textoDataBrasileira(numeroJet);
                break;
            default:
                saida += s.mid(i, n);
                i += n;
                continue;
            }
            depoisDeHora = hora;
            i += n;
        }
    }
    return saida;
}

// ---------------------------------------------------------------- números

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
                s.expoenteComMais = t[i + 1] == QLatin1Char('+');
                ++i;
                alvo = &s.expoente;
            } else if (c == QLatin1Char('%')) {
                ++s.porcentos;
                somar(true, c);
            } else if (marcador(c) || (c == QLatin1Char(',') && alvo == &s.antes)) {
                somar(false, c);
            } else if (c != QLatin1Char(',')) {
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

QString formatarSecao(double x, const SecaoNumero &s)
{
    x *= std::pow(100.0, s.porcentos) / std::pow(1000.0, s.divisoesPorMil);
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
        saida += QLatin1Char('E');
        if (expoente < 0)
            saida += QLatin1Char('-');
        else if (s.expoenteComMais)
            saida += QLatin1Char('+');
        saida += preencherInteira(s.expoente, QString::number(std::abs(expoente)), false);
    }
    return saida;
}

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
    } else if (v == 0 && lista.size() > 2 && !lista[2].isEmpty()) {
        secao = lista[2];
    }
    const QString r = formatarSecao(std::fabs(v), analisar(secao));
    return sinal ? QLatin1Char('-') + r : r;
}

// ---------------------------------------------------------------- textos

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
    QString saida = percorrer(partes, [&](QChar c, QString &saida) {
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('!'))
            return;
        if (c != QLatin1Char('@') && c != QLatin1Char('&')) {
            saida += c;
            return;
        }
        // Da direita, o que sobra do texto vai antes do primeiro marcador.
        if (!esquerda && k == 0)
            saida += t.left(std::max(0, tamanho - marcadores));
        const int j = esquerda ? k : k - marcadores + tamanho;
        if (j >= 0 && j < tamanho)
            saida += t[j];
        else if (c == QLatin1Char('@'))
            saida += QLatin1Char(' ');
        ++k;
    });
    // Sem marcadores (só < ou >), o texto inteiro vem depois dos literais.
    if (esquerda || marcadores == 0)
        saida += t.mid(marcadores);
    return saida;
}

}  // namespace

std::optional<QString> formatar(const Valor &valor, const QString &formato, const calendario::Opcoes &semanas)
{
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
    const QString nome = formato.trimmed().toLower();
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
    for (const auto &n : nomeados)
        if (nome == QLatin1String(n.nome))
            f = QString::fromUtf8(n.equivalente);
    // Marcadores de número decidem antes das letras de data ("0 dias" é número).
    if (contemFora(f, "@&<>!"))
        return valor.nulo ? std::nullopt : std::optional<QString>(formatarTexto(valor.texto, f));
    if (!contemFora(f, "0#") && contemFora(f, "dwmqyhnstc")) {
        if (valor.nulo)
            return std::nullopt;
        const bool temData = valor.data && util::deNumeroJet(*valor.data).isValid();
        return temData ? formatarDataPersonalizado(*valor.data, f, semanas) : valor.texto;
    }
    if (!valor.nulo && !valor.numero)
        return valor.texto;
    return formatarNumero(valor, f);
}

}  // namespace jet::formato
