/*
 * Startup checks run in a fixed order on the session: the database file must open for reading, a
 * network folder is refused unless allowed, the session opens its databases, the base version must
 * be exactly "10", and the tables are updated. Each failure shows a message and ends with code 1.
 * An ErroJet thrown while opening or updating is mapped by its number to a text, an icon and a
 * title.
 */
#include "Inicializacao.h"

#include "config/PastaDeRede.h"
#include "containers/AtualizarBanco.h"
#include "data/motor/dao/ArquivoDeVinculo.h"
#include "sessao/Sessao.h"
#include "util/Encerramento.h"
#include "util/Mensagem.h"
#include "util/SistemaArquivos.h"

#include <QDir>
#include <QFile>

namespace app {

QString versaoSistema(int maior, int menor, int revisao)
{
    // Minor is zero-padded to two digits and revision to three, so (10, 1, 1) gives "10.01.001".
    return QStringLiteral("%1.%2.%3").arg(maior).arg(menor, 2, 10, QLatin1Char('0')).arg(revisao, 3, 10, QLatin1Char('0'));
}

MensagemPartida mensagemErroPartida(int numero)
{
    // Known engine error numbers get fixed texts, and BancoCorrompido and FormatoNaoReconhecido
    // share one. Only the default case sets a title and puts the number into the text.
    switch (numero) {
    case jet::erro::ArquivoNaoEncontrado:
        return {QStringLiteral("O programa não encontrou a base de dados. Para instalá-la use o CD original do Zelta."),
                msg::vbCritical, {}};
    case jet::erro::SenhaInvalida:
        return {QStringLiteral("O banco de dados do Zelta não está na versão correta. Por favor, atualize o banco de dados."),
                msg::vbCritical, {}};
    case jet::erro::ErroDiscoRede:
        return {QStringLiteral("Ocorreu um erro no acesso a base de dados. Reinicialize o seu computador para solucionar "
                               "este problema."),
                msg::vbExclamation, {}};
    case jet::erro::BancoCorrompido:
    case jet::erro::FormatoNaoReconhecido:
        return {QStringLiteral("A Base de dados precisa ser reparada! Utilize a opção Compacta/Repara base de dados."),
                msg::vbCritical, {}};
    case jet::erro::SomenteLeitura:
        return {QStringLiteral("O banco de dados do Zelta está 'somente para leitura'. Se você estiver em rede, verifique "
                               "o compartilhamento da pasta do Zelta."),
                msg::vbCritical, {}};
    default:
        return {QStringLiteral("Ocorreu o erro %1. Entre em contato com seu fornecedor, informe o número do erro para "
                               "solucionar este problema.")
                    .arg(numero),
                msg::vbCritical, QStringLiteral("Atenção")};
    }
}

bool versaoDoBancoAceita(const QString &versaoBase)
{
    return versaoBase == QLatin1String("10");
}

QString mensagemPastaDeRede(const QString &sistema)
{
    return QStringLiteral("O banco de dados do Zelta está numa pasta de rede (%1). O arquivo Zelta.mdb usado por "
                          "várias estações pela rede pode ser corrompido. Para trabalhar em rede, passe os dados "
                          "para o modo servidor (zelta-cli servidor migrar) e use o Zelta.mdb de vínculo em cada "
                          "estação.")
        .arg(sistema);
}

QString recusaPastaDeRede(const QString &arquivo)
{
    // O arquivo de vínculo para o servidor pode estar em qualquer lugar.
    const QString rede = util::sistemaDeRedeDoCaminho(arquivo);
    // Nothing is refused when the path is not on a network file system, when this station has the
    // permission, or when the file is a link file.
    if (rede.isEmpty() || config::pastaDeRedePermitida() || jet::ehArquivoDeVinculo(arquivo))
        return {};
    return mensagemPastaDeRede(rede);
}

void iniciarPrograma(Sessao &sessao, int maior, int menor, int revisao)
{
    iniciarBase(sessao, versaoSistema(maior, menor, revisao));
}

void iniciarBase(Sessao &sessao, const QString &versao)
{
    QFile arquivo(sessao.arquivoBanco);
    // Opening read-only only checks that the file exists and can be read; the file is closed right
    // away.
    if (!arquivo.open(QIODevice::ReadOnly)) {
        fMensagem(QStringLiteral("O banco de dados do Zelta não foi encontrado!"), msg::vbCritical);
        util::encerrarPrograma(1);
    }
    arquivo.close();
    // Dados num arquivo SQLite pela rede: recusado, salvo na estação que tem a permissão.
    if (const QString recusa = recusaPastaDeRede(sessao.arquivoBanco); !recusa.isEmpty()) {
        fMensagem(recusa, msg::vbCritical);
        util::encerrarPrograma(1);
    }
    try {
        // The system folder is taken from the current directory, so callers set it beforehand, as
        // the bench does with QDir::setCurrent.
        sessao.ambiente.caminhoSistema = util::pastaComSeparador(QDir::currentPath());
        sessao.ambiente.versaoSistema = versao;
        sessao.abrirBancos();
        if (!versaoDoBancoAceita(sessao.camada().VersaoBase)) {
            fMensagem(QStringLiteral("O banco de dados do ZELTA não está na versão 10!"), msg::vbCritical);
            sessao.fecharBancos();
            util::encerrarPrograma(1);
        }
        // AtualizarBanco receives a callback that reopens the session's databases.
        containers::AtualizarBanco(sessao.bancoLocal, [&sessao] { sessao.reabrirBancos(); });
    } catch (const jet::ErroJet &e) {
        // e.Number() selects the message; for example, SomenteLeitura gives the read-only warning
        // with a critical icon and no title.
        const MensagemPartida m = mensagemErroPartida(e.Number());
        fMensagem(m.texto, m.estilo, m.titulo);
        util::encerrarPrograma(1);
    }
}

}  // namespace app
