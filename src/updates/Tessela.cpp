/*
 * Tests once per run whether the shared control library loads, and caches the answer in the
 * registry's TesselaTestada and TesselaDisponivel flags. The test looks up the component row,
 * loads the plugin from its local file, then unloads it. The initializer calls ControlarTessela
 * when that test failed or the file in the Windows folder is outdated, then re-evaluates the
 * mandatory updates.
 */
#include "Tessela.h"

#include "ClassAtualizacoes.h"

#include <QPluginLoader>

namespace updates {

void fTestarTessela(ClassAtualizacoes &registro, bool repetir)
{
    if (repetir)
        registro.TesselaTestada = false;
    if (registro.TesselaTestada)
        return;
    // The flag is set before loading, so a library that fails to load is not tried again unless
    // repetir is passed.
    registro.TesselaTestada = true;
    // Criar o controle hospedeiro é carregar a biblioteca e a sua instância.
    const std::optional<Componente> linha = registro.Informacoes(0, QLatin1String(kArquivoTessela));
    // Without a component row the loader gets an empty path, and the availability flag ends up
    // false.
    QPluginLoader carregador(linha ? registro.arquivoLocal(*linha) : QString());
    registro.TesselaDisponivel = linha && carregador.instance() != nullptr;
    carregador.unload();
}

void TesselaInicializar(ClassAtualizacoes &registro)
{
    const QString tessela = registro.pastas().pastaWindows + QLatin1String(kArquivoTessela);
    if (!registro.TesselaDisponivel || registro.Desatualizado(tessela, {}))
        registro.ControlarTessela();
    registro.VerificarAtualizacoesObrigatorias();
}

}  // namespace updates
