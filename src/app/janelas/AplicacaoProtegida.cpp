#include "AplicacaoProtegida.h"

#include "data/TratamentoErro.h"
#include "data/motor/comum/ErroJet.h"
#include "sessao/Sessao.h"
#include "ui/janelas/EstiloAtalhos.h"

#include <QIcon>

namespace app {

AplicacaoProtegida::AplicacaoProtegida(int &argc, char **argv) : QApplication(argc, argv)
{
    ui::usarEstiloAtalhos();
    // Sem área de trabalho o Qt não escolhe tema de ícones: os do Adwaita
    // (planilha, página) servem onde o tema da máquina não tem o ícone.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

bool AplicacaoProtegida::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const jet::ErroJet &e) {
        relatar(textoErro(e.Number(), e.Description()));
    } catch (const std::bad_alloc &) {
        relatar(textoErro(jet::erro::MemoriaInsuficiente, QStringLiteral("Memória insuficiente")));
    } catch (const std::exception &e) {
        relatar(textoErro(jet::erro::ChamadaInvalida, QString::fromLocal8Bit(e.what())));
    }
    return false;
}

void AplicacaoProtegida::relatar(const QString &texto)
{
    // O cursor de espera de uma operação interrompida não pode ficar preso.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    try {
        const mod_TratamentoErro::DestinoLog destino = sessao_ ? sessao_->destinoLog() : mod_TratamentoErro::DestinoLog{};
        mod_TratamentoErro::Sub_MsgErr_GravaLog(destino, texto, QStringLiteral("Principal"));
    } catch (...) {
        // Nem a mensagem pôde ser mostrada: o programa segue mesmo assim.
    }
}

}  // namespace app
