/*
 * Updates the checked components one after another on the window's copy of the rows, reporting
 * each status through mostrar. Successful rows get the version read from disk and leave control.
 * If Tessela changed it is initialised again, and the registry then recomputes its own rows.
 */
#include "AtualizarMarcados.h"

#include "InformacoesVersao.h"
#include "Instalacao.h"
#include "Tessela.h"

namespace updates {

bool atualizarMarcados(ClassAtualizacoes &registro, std::vector<Componente> &copia,
                       const std::vector<ItemMarcado> &marcados,
                       const std::function<void(int id, const QString &situacao)> &mostrar,
                       const std::function<bool()> &parar)
{
    ContextoAtualizacao ctx = registro.contexto();
    // The context carries parar, so a download in progress can stop too.
    ctx.parar = parar;
    bool todos = true;
    bool tesselaAtualizada = false;
    for (const ItemMarcado &item : marcados) {
        auto linha = std::find_if(copia.begin(), copia.end(), [&](const Componente &c) { return c.ID == item.id; });
        // Ids not found in the copy are skipped without a message and without counting as a
        // failure.
        if (linha == copia.end())
            continue;
        // Once parar answers true, each remaining item is reported as cancelled and the result
        // becomes false.
        if (parar && parar()) {
            todos = false;
            mostrar(item.id, QStringLiteral("Cancelado pelo operador."));
            continue;
        }
        mostrar(item.id, QStringLiteral("Baixando o arquivo..."));
        QString situacao;
        bool ok = false;
        // Installer components replace the status with a fixed success text. Other components keep
        // the status that Func_Atualizar_Modulos wrote.
        if (linha->Instalacao) {
            ok = fAtualizarInstalador(ctx, item.texto, linha->CaminhoSite, situacao, linha->VersaoMinima);
            if (ok)
                situacao = QStringLiteral("Módulo atualizado!");
        } else {
            ok = Func_Atualizar_Modulos(ctx, item.texto, linha->CaminhoLocal, linha->CaminhoSite, situacao,
                                        linha->Dependencias);
        }
        if (ok) {
            linha->VersaoAtual = fVersaoProduto(registro.arquivoLocal(*linha));
            linha->Controlar = false;
            // Compared through chaveArquivo, so the path and letter case of the name do not
            // matter.
            tesselaAtualizada = tesselaAtualizada || linha->Arquivo == chaveArquivo(QLatin1String(kArquivoTessela));
        }
        todos = todos && ok;
        mostrar(item.id, situacao);
    }
    if (tesselaAtualizada)
        TesselaInicializar(registro);
    // Only the registry's rows are recomputed here; copia keeps the values set in the loop.
    registro.VerificarAtualizacoes(false);
    return todos;
}

}  // namespace updates
