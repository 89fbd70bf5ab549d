// F1 > "Cópia de Segurança": o mesmo núcleo do zelta-cli copia, com a pasta e
// o número de cópias das configurações e a janela de progresso na frente.
#include "Principal.h"

#include "app/FazerCopia.h"
#include "containers/BuscarFuncionario.h"
#include "data/TratamentoErro.h"
#include "reports/janelas/frm_Mensagem.h"
#include "sessao/Sessao.h"
#include "util/Mensagem.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>

namespace app {

void Principal::copiaDeSeguranca()
{
    if (!containers::funcionarioAdministrativo(sessao_.camada(), sessao_.operador.Codigo)) {
        fMensagem(QStringLiteral("Só um funcionário com a função administrativa pode fazer a cópia de segurança."),
                  msg::vbExclamation);
        return;
    }
    const QString texto = QStringLiteral("Fazendo a cópia de segurança, aguarde ...");
    bool cancelar = false;
    reports::frm_Mensagem progresso(cancelar, this);
    progresso.setWindowTitle(QStringLiteral("Cópia de Segurança"));
    progresso.setWindowModality(Qt::ApplicationModal);
    progresso.iniciar();
    progresso.Serie->setText(texto);
    const auto avanco = [&](qint64 feito, qint64 total) {
        // Sem total (o servidor, a conferência): a barra só mostra que anda.
        progresso.Percent->setRange(0, total > 0 ? 100 : 0);
        if (total > 0)
            progresso.avancar(100.0 * static_cast<double>(feito) / static_cast<double>(total), texto);
        progresso.processarEventos();
        return !cancelar;
    };
    try {
        const dados::CopiaFeita feita =
            app::fazerCopiaDeSeguranca(QDir(sessao_.ambiente.caminhoSistema).absoluteFilePath(sessao_.arquivoBanco),
                                       sessao_.ambiente.caminhoSistema, {}, 0, avanco);
        progresso.terminar();
        fMensagem(QStringLiteral("Cópia de segurança feita e conferida:\n%1").arg(feita.arquivo), msg::vbInformation);
    } catch (const jet::ErroJet &e) {
        progresso.terminar();
        if (cancelar)
            fMensagem(QStringLiteral("Cópia de segurança cancelada; nada foi gravado."), msg::vbInformation);
        else
            fMensagem(textoErro(e.Number(), e.Description()), msg::vbCritical);
    }
}

}  // namespace app
