/*
 * Checks the PDF component before use in two forms built on the same registry queries. The
 * interactive form asks the operator and opens the updates window through the callback. The silent
 * form returns whether the component is usable, plus a message naming the install command. The
 * component row is read only for its title and minimum version.
 */
#include "VerificarComponentePDF.h"

#include "ClassAtualizacoes.h"
#include "util/Mensagem.h"

namespace updates {

bool fVerificarComponentePDF(ClassAtualizacoes &registro, const std::function<void()> &mostrarAtualizacoes)
{
    const QString arquivo = QLatin1String(kArquivoZeltaPDF);
    const std::optional<Componente> linha = registro.Informacoes(0, arquivo);
    const QString titulo = linha ? linha->Titulo : QString();
    // An unregistered component is accepted whenever its file exists; otherwise there is nothing
    // to download, so a missing file is a critical error.
    if (!registro.Registrado(arquivo)) {
        if (registro.existe(arquivo))
            return true;
        fMensagem(QStringLiteral("A DLL necessária a execução de ") + titulo
                      + QStringLiteral(", não foi encontrada na pasta DLLs."),
                  msg::vbCritical);
        return false;
    }
    if (!registro.existe(arquivo)) {
        if (fMensagem(QStringLiteral("O componente (") + titulo
                          + QStringLiteral(") não está instalado, deseja realizar o download dele agora?"),
                      msg::vbYesNo + msg::vbQuestion)
            != msg::vbYes)
            return false;
        // Existence is checked again after the window closes, so the result reflects what the
        // window actually installed.
        mostrarAtualizacoes();
        return registro.existe(arquivo);
    }
    if (registro.Pendente(arquivo)
        && fMensagem(QStringLiteral("O componente (") + titulo
                         + QStringLiteral(") está desatualizado, deseja atualizá-lo agora?"),
                     msg::vbYesNo + msg::vbQuestion)
               == msg::vbYes) {
        // After Controlar and the window, the answer is true only when the file is no longer
        // pending.
        registro.Controlar(arquivo, true, false, true, true);
        mostrarAtualizacoes();
        return !registro.Pendente(arquivo);
    }
    // Also reached when the operator declines to update a pending component, because an outdated
    // component can still be used.
    return true;
}

SituacaoComponentePDF situacaoComponentePDF(const ClassAtualizacoes &registro)
{
    const QString arquivo = QLatin1String(kArquivoZeltaPDF);
    const std::optional<Componente> linha = registro.Informacoes(0, arquivo);
    const QString titulo = linha ? linha->Titulo : QStringLiteral("Zelta PDF");
    const QString comando = QStringLiteral("zelta-cli componentes --atualizar ") + arquivo;
    if (!registro.existe(arquivo))
        return {false, QStringLiteral("O componente (%1) não está instalado: falta Dlls/%2 na pasta de trabalho e "
                                      "em %3 (os do programa). Para instalá-lo: %4")
                           .arg(titulo, arquivo, registro.pastas().pastaDoPrograma, comando)};
    // Only a registered, pending component gets the warning; an unregistered file that exists is
    // usable with empty text. Without a row, the minimum version is printed empty.
    if (registro.Registrado(arquivo) && registro.Pendente(arquivo))
        return {true,
                QStringLiteral("Aviso: o componente (%1) está desatualizado (versão mínima %2). Para atualizá-lo: %3")
                    .arg(titulo, linha ? linha->VersaoMinima : QString(), comando)};
    return {true, {}};
}

}  // namespace updates
