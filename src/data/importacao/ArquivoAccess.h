#pragma once
// Um banco do Access (Jet 3, Jet 4 ou ACE) aberto só para leitura, neste
// processo: o catálogo e as linhas pela libmdb do mdbtools; as definições
// das tabelas e as células que ela erra, pelos bytes do próprio arquivo.
// Um arquivo danificado pode derrubar ou prender a libmdb: quem importa usa
// LeituraIsolada, que roda isto num processo filho.
#include "OrigemAccess.h"

namespace importacao {

class ArquivoAccess : public OrigemAccess {
public:
    // Lança ErroArquivo quando o arquivo não pode ser lido como banco do
    // Access, ou quando pede senha e senha não a traz, como o Access.
    ArquivoAccess(const QString &caminho, const QString &senha);
    ~ArquivoAccess() override;
    ArquivoAccess(const ArquivoAccess &) = delete;
    ArquivoAccess &operator=(const ArquivoAccess &) = delete;

    QString versao() const override;
    const std::vector<TabelaAccess> &tabelas() const override { return tabelas_; }
    const std::vector<VinculoAccess> &vinculos() const override { return vinculos_; }
    const std::vector<ConsultaAccess> &consultas() const override { return consultas_; }
    std::unique_ptr<LeitorTabela> ler(const TabelaAccess &tabela) const override;

    struct Interno;

private:
    void lerConsultas();

    std::unique_ptr<Interno> d_;
    std::vector<TabelaAccess> tabelas_;
    std::vector<VinculoAccess> vinculos_;
    std::vector<ConsultaAccess> consultas_;
};

}  // namespace importacao
