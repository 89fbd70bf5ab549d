/*
 * Loads, checks and stores receipt printer settings in QSettings under the "Vasilhames/" group,
 * using the keys and defaults listed by chavesRecibo. The file-local campo maps each key name,
 * ignoring case, to a QString member, so carregar, gravar, valor and definir all share one table.
 * definir validates a value by the kind of key before writing it, and conferirStrings re-checks
 * the two byte strings of a configuration that is already loaded.
 */
#include "ConfiguracaoRecibo.h"

#include "TextoRecibo.h"

#include <QDir>
#include <QSettings>
#include <cups/cups.h>

namespace receipt {

namespace {

QSettings armazenamento(const QString &programa)
{
    // The program name is both organization and application, so every call with the same name
    // reads and writes the same store.
    return QSettings(programa, programa);
}

QString *campo(ConfiguracaoRecibo &c, const QString &chave)
{
    const std::pair<const char *, QString ConfiguracaoRecibo::*> campos[] = {
        {"Impressora", &ConfiguracaoRecibo::Impressora},
        {"Tamanho", &ConfiguracaoRecibo::Tamanho},
        {"CabEndereco", &ConfiguracaoRecibo::CabEndereco},
        {"CabTelefone", &ConfiguracaoRecibo::CabTelefone},
        {"CabCNPJ", &ConfiguracaoRecibo::CabCNPJ},
        {"CodigoBarras", &ConfiguracaoRecibo::CodigoBarras},
        {"StringBarras", &ConfiguracaoRecibo::StringBarras},
        {"VasilhamesEntrada", &ConfiguracaoRecibo::VasilhamesEntrada},
        {"VasilhamesDevolucao", &ConfiguracaoRecibo::VasilhamesDevolucao},
        {"2Vias", &ConfiguracaoRecibo::DuasVias},
        {"Linhas", &ConfiguracaoRecibo::Linhas},
        {"StringGuilhotina", &ConfiguracaoRecibo::StringGuilhotina},
    };
    // Matching ignores case, so "tamanho" and "TAMANHO" reach the same member; key "2Vias" maps to
    // member DuasVias.
    for (const auto &[nome, membro] : campos)
        if (chave.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return &(c.*membro);
    // valor turns an unknown key into an empty string, and definir turns it into an error.
    return nullptr;
}

// A regra da impressão: a string do código de barras é sempre convertida; a
// da guilhotina, só quando não está em branco.
bool stringDeBytesValida(const QString &chave, const QString &valor)
{
    // A blank StringGuilhotina such as "  " passes without conversion, but a blank StringBarras
    // still goes through converterCodigos.
    if (chave.compare(QLatin1String("StringGuilhotina"), Qt::CaseInsensitive) == 0 && valor.trimmed().isEmpty())
        return true;
    return converterCodigos(valor).has_value();
}

QString mensagemStringInvalida(const QString &chave)
{
    const QString campo = chave.compare(QLatin1String("StringBarras"), Qt::CaseInsensitive) == 0
                              ? QStringLiteral("String Código de Barras")
                              : QStringLiteral("String Guilhotina");
    return QStringLiteral("\"%1\" inválida: use códigos de 0 a 255 separados por \";\" ou \",\".").arg(campo);
}

}  // namespace

const std::vector<ChaveRecibo> &chavesRecibo()
{
    static const std::vector<ChaveRecibo> chaves = {
        {"Impressora", "Nenhuma Impressora"}, {"Tamanho", "48"},          {"CabEndereco", "0"},
        {"CabTelefone", "0"},                 {"CabCNPJ", "0"},           {"CodigoBarras", "0"},
        {"StringBarras", ""},                 {"VasilhamesEntrada", "0"}, {"VasilhamesDevolucao", "1"},
        {"2Vias", "1"},                       {"Linhas", "10"},           {"StringGuilhotina", ""},
    };
    return chaves;
}

ConfiguracaoRecibo ConfiguracaoRecibo::carregar(const QString &programa)
{
    ConfiguracaoRecibo c;
    QSettings s = armazenamento(programa);
    // campo is dereferenced without a null check, which holds because each of the twelve keys in
    // chavesRecibo is also in campo's table.
    for (const ChaveRecibo &k : chavesRecibo())
        *campo(c, QLatin1String(k.chave)) = s.value(QStringLiteral("Vasilhames/") + QLatin1String(k.chave),
                                                    QString::fromUtf8(k.padrao))
                                                .toString();
    return c;
}

void ConfiguracaoRecibo::gravar(const QString &programa) const
{
    QSettings s = armazenamento(programa);
    for (const ChaveRecibo &k : chavesRecibo())
        s.setValue(QStringLiteral("Vasilhames/") + QLatin1String(k.chave), valor(QLatin1String(k.chave)));
}

int ConfiguracaoRecibo::largura() const
{
    // Any other Tamanho, including empty or invalid text, gives 48 columns.
    return Tamanho.trimmed() == QLatin1String("40") ? 40 : 48;
}

QString ConfiguracaoRecibo::valor(const QString &chave) const
{
    const QString *v = campo(const_cast<ConfiguracaoRecibo &>(*this), chave);
    return v ? *v : QString();
}

bool ConfiguracaoRecibo::definir(const QString &chave, const QString &valor, QString &erro)
{
    QString *v = campo(*this, chave);
    if (!v) {
        erro = QStringLiteral("Chave desconhecida: %1.").arg(chave);
        return false;
    }
    const QString k = chave.toLower();
    // Keys outside these five (the Cab flags, CodigoBarras, both Vasilhames keys and 2Vias) accept
    // only "0" or "1".
    const bool binaria = k != QLatin1String("impressora") && k != QLatin1String("tamanho") && k != QLatin1String("linhas")
                         && k != QLatin1String("stringbarras") && k != QLatin1String("stringguilhotina");
    bool ok = true;
    if (binaria)
        ok = valor == QLatin1String("0") || valor == QLatin1String("1");
    else if (k == QLatin1String("tamanho"))
        ok = valor == QLatin1String("40") || valor == QLatin1String("48");
    else if (k == QLatin1String("linhas"))
        valor.toUInt(&ok);
    else if (k == QLatin1String("stringbarras") || k == QLatin1String("stringguilhotina")) {
        // The limit is 100 characters for StringBarras and 50 for StringGuilhotina; a string that
        // is too long gets the generic invalid-value message, and a bad code list gets the
        // specific one.
        if (valor.size() > (k == QLatin1String("stringbarras") ? 100 : 50))
            ok = false;
        else if (!stringDeBytesValida(chave, valor)) {
            erro = mensagemStringInvalida(chave);
            return false;
        }
    }
    if (!ok) {
        erro = QStringLiteral("Valor inválido para %1: %2.").arg(chave, valor);
        return false;
    }
    *v = valor;
    return true;
}

std::optional<ConfiguracaoRecibo::StringInvalida> ConfiguracaoRecibo::conferirStrings() const
{
    // StringBarras is checked first, so only the first invalid string is reported.
    for (const QString &chave : {QStringLiteral("StringBarras"), QStringLiteral("StringGuilhotina")})
        if (!stringDeBytesValida(chave, valor(chave)))
            return StringInvalida{chave, mensagemStringInvalida(chave)};
    return std::nullopt;
}

QString impressoraConfigurada(const QString &programa)
{
    // Reads only the printer key, with kNenhumaImpressora as the fallback, without loading the
    // whole configuration.
    return armazenamento(programa).value(QStringLiteral("Vasilhames/Impressora"), kNenhumaImpressora).toString();
}

QStringList listarImpressoras()
{
    QStringList nomes{kNenhumaImpressora};
    cups_dest_t *destinos = nullptr;
    // cupsGetDests2 allocates the array, which is freed with the same count once the names are
    // copied; entries with an instance name are skipped.
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    for (int i = 0; i < n; ++i)
        if (!destinos[i].instance)
            nomes << QString::fromUtf8(destinos[i].name);
    cupsFreeDests(n, destinos);
    // Impressoras ligadas direto no computador, sem fila.
    for (const char *padrao : {"/dev/usb/lp*", "/dev/lp*"}) {
        // QFileInfo splits each pattern into directory and filter, e.g. "/dev/usb/lp*" gives
        // "/dev/usb" and "lp*"; QDir::System is needed because device nodes are not regular files.
        const QFileInfo p(QString::fromLatin1(padrao));
        for (const QFileInfo &f : QDir(p.path(), p.fileName(), QDir::Name, QDir::System).entryInfoList())
            nomes << f.filePath();
    }
    return nomes;
}

}  // namespace receipt
