/*
 * Reads and writes single keys of a Windows-1252 INI file in the user's Zelta folder, working
 * directly on the file's bytes. linhas splits the bytes into lines that keep their start offset
 * and line-break length. localizar walks those lines once to find the first matching section, its
 * first matching key and the section's last nonblank line. GetString reads that key's value or
 * falls back to the default. WriteString uses the same offsets to splice a replacement or
 * insertion into the original bytes and writes the whole file back through QSaveFile, so every
 * other byte is unchanged.
 */
#include "ArquivoIni.h"

#include "PastaZelta.h"
#include "util/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <optional>
#include <vector>

namespace config {

namespace {

// Only space and tab count as blanks; a CR is removed separately by linhas, and any other
// whitespace is kept.
bool branco(char c)
{
    return c == ' ' || c == '\t';
}

// Moves two indices inward; an all-blank input ends with f equal to i and gives an empty array.
QByteArray aparado(const QByteArray &b)
{
    qsizetype i = 0, f = b.size();
    while (i < f && branco(b[i]))
        ++i;
    while (f > i && branco(b[f - 1]))
        --f;
    return b.mid(i, f - i);
}

// The file side is decoded from Windows-1252 first, so accented names compare case-insensitively;
// only the caller's name is trimmed here, so callers pass file bytes that are already trimmed.
bool mesmoNome(const QByteArray &doArquivo, const QString &nome)
{
    return util::deBytesCp1252(doArquivo).compare(nome.trimmed(), Qt::CaseInsensitive) == 0;
}

// Uma linha do arquivo: onde começa, o texto sem a quebra e o tamanho da quebra.
struct Linha {
    qsizetype inicio = 0;
    QByteArray texto;
    qsizetype quebra = 0;
};

// Splits on LF, leaving a CR just before the LF out of texto and counting it in quebra: "a\r\nb"
// gives {0,"a",2} and {3,"b",0}. A final line without a break has quebra 0. Empty input gives no
// lines.
std::vector<Linha> linhas(const QByteArray &bytes)
{
    std::vector<Linha> v;
    qsizetype i = 0;
    while (i < bytes.size()) {
        qsizetype f = bytes.indexOf('\n', i);
        qsizetype proximo = f < 0 ? bytes.size() : f + 1;
        if (f < 0)
            f = bytes.size();
        qsizetype fimTexto = f;
        if (fimTexto > i && bytes[fimTexto - 1] == '\r')
            --fimTexto;
        // inicio + texto.size() + quebra is the start of the next line; WriteString uses this sum
        // as the insertion point after a line.
        v.push_back({i, bytes.mid(i, fimTexto - i), proximo - fimTexto});
        i = proximo;
    }
    return v;
}

// Nome da seção quando a linha abre uma.
std::optional<QByteArray> secao(const QByteArray &linha)
{
    const QByteArray t = aparado(linha);
    if (!t.startsWith('['))
        return std::nullopt;
    // Without a closing bracket, mid(1, -1) takes the rest of the line, so "[Op" still names
    // section "Op"; anything after "]" is ignored.
    const qsizetype fecha = t.indexOf(']');
    return aparado(t.mid(1, fecha < 0 ? -1 : fecha - 1));
}

// Posição do "=" quando a linha é uma chave (nem seção, nem comentário).
qsizetype igual(const QByteArray &linha)
{
    const QByteArray t = aparado(linha);
    if (t.isEmpty() || t.startsWith('[') || t.startsWith(';'))
        return -1;
    // The offset is taken in the untrimmed line, so callers can cut texto with it directly; a line
    // without "=" gives -1 and is not a key.
    return linha.indexOf('=');
}

QString caminho(const QString &arquivo)
{
    return pastaZelta() + arquivo;
}

// Onde está a chave: índice da seção e da linha da chave (-1 quando faltam).
struct Local {
    int secao = -1;
    int chave = -1;
    int ultimaDaSecao = -1;  // última linha não branca da seção
};

// Searching stops at the first header after the matching section, so a later section with the same
// name is never searched. The header itself is the first ultimaDaSecao, so a new key in an empty
// section goes right after its header.
Local localizar(const std::vector<Linha> &v, const QString &app, const QString &chave)
{
    Local l;
    for (int i = 0; i < static_cast<int>(v.size()); ++i) {
        if (const auto nome = secao(v[i].texto)) {
            if (l.secao >= 0)
                break;
            if (mesmoNome(*nome, app))
                l.secao = l.ultimaDaSecao = i;
            continue;
        }
        if (l.secao < 0)
            continue;
        // Blank lines are not counted, so an appended key lands before blank lines that separate
        // sections; comment lines are nonblank and do count.
        if (!aparado(v[i].texto).isEmpty())
            l.ultimaDaSecao = i;
        const qsizetype eq = igual(v[i].texto);
        // Only the first matching key is kept; later duplicates in the section are ignored.
        if (l.chave < 0 && eq >= 0 && mesmoNome(aparado(v[i].texto.left(eq)), chave))
            l.chave = i;
    }
    return l;
}

}  // namespace

int GetString(const QString &Appname, const QString &KeyName, const QString &Default, QString &ReturnedString,
              int MaxSize, const QString &FileName)
{
    QString valor;
    QFile f(caminho(FileName));
    std::optional<QByteArray> achado;
    if (f.open(QIODevice::ReadOnly)) {
        const auto v = linhas(f.readAll());
        const Local l = localizar(v, Appname, KeyName);
        if (l.chave >= 0) {
            const QByteArray &t = v[l.chave].texto;
            // The value is everything after the first "=", trimmed, so a later "=" stays part of
            // the value.
            achado = aparado(t.mid(t.indexOf('=') + 1));
        }
    }
    // achado is empty when the file cannot be opened as well as when the key is missing; both
    // cases give the default.
    if (achado) {
        QByteArray b = *achado;
        // Quotes are removed only when both ends match: 'x' gives x, but 'x" is kept whole, and a
        // lone quote (size 1) stays.
        if (b.size() >= 2 && (b.front() == '"' || b.front() == '\'') && b.back() == b.front())
            b = b.mid(1, b.size() - 2);
        valor = util::deBytesCp1252(b);
    } else {
        valor = Default;
        // Only trailing blanks are removed from the default; leading ones stay.
        while (!valor.isEmpty() && (valor.back() == QLatin1Char(' ') || valor.back() == QLatin1Char('\t')))
            valor.chop(1);
    }
    // MaxSize counts a terminator as in the Windows call: MaxSize 3 keeps 2 characters, and
    // MaxSize 0 or 1 gives an empty string. The returned count is the truncated length.
    ReturnedString = valor.left(std::max(0, MaxSize - 1));
    return static_cast<int>(ReturnedString.size());
}

bool WriteString(const QString &Appname, const QString &KeyName, const QString &NewString, const QString &FileName)
{
    QString limpo = NewString;
    // Removing CR and LF keeps the value on one line, so the line offsets used below stay valid.
    limpo.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (!QDir().mkpath(pastaZelta()))
        return false;
    QByteArray bytes;
    {
        QFile f(caminho(FileName));
        // A missing file counts as empty; an existing file that cannot be read aborts instead of
        // being overwritten.
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly))
                return false;
            bytes = f.readAll();
        }
    }
    // As linhas novas seguem o arquivo: CR LF, salvo num arquivo só com LF.
    const QByteArray quebra = bytes.isEmpty() || bytes.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    const auto v = linhas(bytes);
    const Local l = localizar(v, Appname, KeyName);
    const QByteArray valor = util::textoCp1252(limpo);
    if (l.chave >= 0) {
        // O nome da chave fica como estava (maiúsculas e recuo); o resto da
        // linha vira "=" + valor.
        const Linha &linha = v[l.chave];
        qsizetype fimNome = linha.texto.indexOf('=');
        // Blanks between the name and "=" are dropped: "Chave  = x" becomes "Chave=novo". The line
        // break lies outside texto and is kept.
        while (fimNome > 0 && branco(linha.texto[fimNome - 1]))
            --fimNome;
        bytes.replace(linha.inicio + fimNome, linha.texto.size() - fimNome, '=' + valor);
    } else {
        const QByteArray nova = util::textoCp1252(KeyName.trimmed()) + '=' + valor + quebra;
        if (l.secao >= 0) {
            const Linha &ultima = v[l.ultimaDaSecao];
            qsizetype fim = ultima.inicio + ultima.texto.size() + ultima.quebra;
            // When the section's last line is the file's last line with no break, a break is
            // inserted first so the new key does not join that line.
            if (ultima.quebra == 0) {
                bytes.insert(fim, quebra);
                fim += quebra.size();
            }
            bytes.insert(fim, nova);
        } else {
            // Ensures the new section header starts on its own line.
            if (!bytes.isEmpty() && !bytes.endsWith('\n'))
                bytes += quebra;
            bytes += '[' + util::textoCp1252(Appname.trimmed()) + ']' + quebra + nova;
        }
    }
    QSaveFile saida(caminho(FileName));
    // QSaveFile replaces the file only on commit; the && chain skips commit after a failed open or
    // short write, and the old file stays.
    return saida.open(QIODevice::WriteOnly) && saida.write(bytes) == bytes.size() && saida.commit();
}

// Chave is passed as the section and Legenda as the key; GetString's count is discarded.
QString Busca_Valor_do_INI(const QString &Chave, const QString &Legenda, const QString &Default, int Tamanho,
                           const QString &ArquivoINI)
{
    QString valor;
    GetString(Chave, Legenda, Default, valor, Tamanho, ArquivoINI);
    return valor;
}

}  // namespace config
