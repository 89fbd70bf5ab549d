#pragma once
// Informações de versão de um componente, lidas sem carregar a biblioteca.
//
// Formato: todo componente da suíte (biblioteca em Dlls/, biblioteca
// compartilhada, instalador) é compilado com os metadados de plugin do Qt,
//
//     Q_PLUGIN_METADATA(IID "br.com.zelta.Componente" FILE "componente.json")
//
// e o componente.json tem as duas chaves, textos, com os nomes que elas têm
// nas informações de versão de um executável do Windows:
//
//     { "ProductVersion": "10.1.2.0", "CompanyName": "Zelta Sistemas" }
//
// ProductVersion tem até quatro números separados por ponto. Um arquivo sem
// esses metadados, ou cujos metadados não têm "ProductVersion", não tem
// informações de versão (uma página de erro do servidor, por exemplo). O
// QPluginLoader lê a seção de metadados do arquivo ELF sem carregá-lo: nada do
// componente roda para ler a versão.
#include <QString>
#include <optional>

namespace updates {

inline constexpr char kIidComponente[] = "br.com.zelta.Componente";

struct InformacoesVersao {
    QString ProductVersion;
    QString CompanyName;
};

std::optional<InformacoesVersao> lerInformacoesVersao(const QString &arquivo);

// A versão do produto do arquivo: como está gravada (bruta) ou na forma
// curta; vazia quando o arquivo não tem informações de versão.
QString fVersaoProduto(const QString &arquivo, bool bruta = false);

// A empresa vazia ou uma das duas grafias do fabricante da suíte.
bool empresaAceita(const QString &companyName);

}  // namespace updates
