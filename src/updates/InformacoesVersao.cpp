#include "InformacoesVersao.h"

#include "Versoes.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

namespace updates {

std::optional<InformacoesVersao> lerInformacoesVersao(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    if (!info.isFile() || info.size() == 0)
        return std::nullopt;
    // Um carregador novo a cada leitura: o Qt guarda o estado de um arquivo
    // enquanto houver carregador sobre ele, e o arquivo pode ter sido trocado.
    const QPluginLoader carregador(info.absoluteFilePath());
    const QJsonObject dados = carregador.metaData().value(QStringLiteral("MetaData")).toObject();
    const QJsonValue versao = dados.value(QStringLiteral("ProductVersion"));
    if (!versao.isString())
        return std::nullopt;
    return InformacoesVersao{versao.toString().trimmed(), dados.value(QStringLiteral("CompanyName")).toString().trimmed()};
}

QString fVersaoProduto(const QString &arquivo, bool bruta)
{
    const std::optional<InformacoesVersao> info = lerInformacoesVersao(arquivo);
    if (!info)
        return {};
    return bruta ? info->ProductVersion : versaoCurta(info->ProductVersion);
}

bool empresaAceita(const QString &companyName)
{
    return companyName.isEmpty() || companyName.compare(QLatin1String("Zelta Sistemas"), Qt::CaseInsensitive) == 0
           || companyName.compare(QLatin1String("Zelta Sistemas Ltda."), Qt::CaseInsensitive) == 0;
}

}  // namespace updates
