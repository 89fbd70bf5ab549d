#pragma once
// As doze configurações do recibo, por usuário da estação: programa
// (nome-base do executável, o "programa" de cada função), seção "Vasilhames".
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace receipt {

struct ChaveRecibo {
    const char *chave;
    const char *padrao;
};
// Chaves e padrões, na ordem do diálogo.
const std::vector<ChaveRecibo> &chavesRecibo();

struct ConfiguracaoRecibo {
    QString Impressora, Tamanho, CabEndereco, CabTelefone, CabCNPJ, CodigoBarras, StringBarras, VasilhamesEntrada,
        VasilhamesDevolucao, DuasVias, Linhas, StringGuilhotina;

    static ConfiguracaoRecibo carregar(const QString &programa);
    void gravar(const QString &programa) const;
    int largura() const;  // W: 40 ou 48
    QString valor(const QString &chave) const;
    // Muda uma chave pelo nome; falso quando a chave ou o valor não servem.
    bool definir(const QString &chave, const QString &valor, QString &erro);
    // Confere as duas strings de bytes com a regra da impressão, antes de
    // gravar: a chave errada e a mensagem que diz qual campo é; nada quando servem.
    struct StringInvalida {
        QString chave, mensagem;
    };
    std::optional<StringInvalida> conferirStrings() const;
};

inline const QString kNenhumaImpressora = QStringLiteral("Nenhuma Impressora");
QString impressoraConfigurada(const QString &programa);

// "Nenhuma Impressora", as filas do CUPS e os dispositivos locais de impressora.
QStringList listarImpressoras();

}  // namespace receipt
