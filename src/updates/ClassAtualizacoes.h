#pragma once
// O registro dos componentes de que o programa depende: onde cada arquivo
// fica, de onde é baixado, a versão mínima que o programa pede e se entra nas
// atualizações. Vive em memória; o programa cria um e o passa a quem precisa.
#include "Instalacao.h"

#include <QString>
#include <optional>
#include <vector>

namespace updates {

struct Componente {
    int ID = 0;
    bool Controlar = false;
    bool Obrigatoria = false;
    QString Titulo;
    QString Arquivo;       // nome sem pasta, em maiúsculas: a chave das buscas
    QString CaminhoLocal;  // absoluto, ou relativo à pasta de trabalho
    QString CaminhoSite;
    QString VersaoMinima;  // quatro números (10.1.2.0); vazia = sem exigência
    QString VersaoAtual;   // forma curta da última leitura
    bool Fixa = false;
    bool Instalacao = false;
    bool Carregado = false;
    bool Forcar = false;
    QString Dependencias;  // nomes separados por vírgula
};

// Nomes dos componentes deste programa: o da plataforma, com o sufixo .so.
inline constexpr char kArquivoTessela[] = "Tessela.so";
inline constexpr char kArquivoZeltaPDF[] = "ZeltaPDF.so";

// "download/zelta10/customizacoes/" depois do endereço do servidor.
QString enderecoDownloads(const QString &servidor);
// Nome do arquivo como chave: depois da última barra, aparado, em maiúsculas.
QString chaveArquivo(const QString &arquivo);

class ClassAtualizacoes {
public:
    // executavel: caminho do executável do programa, que também é registrado.
    ClassAtualizacoes(PastasComponentes pastas, ConfiguracaoAtualizacoes configuracao, QString executavel);

    bool Registrar();
    void registrarComponente(bool obrigatoria, const QString &titulo, const QString &local, const QString &site,
                             const QString &versaoMinima, bool fixa, bool instalacao, const QString &dependencias);

    bool Registrado(const QString &vArquivo) const;
    bool existe(const QString &vArquivo) const;
    bool Pendente(const QString &vArquivo) const;
    bool Desatualizado(const QString &vArquivo, const QString &vVersaoMinima) const;
    // A linha pelo ID (abaixo de 1: pelo nome do arquivo).
    std::optional<Componente> Informacoes(int id, const QString &vArquivo = {}) const;
    bool Controlar(const QString &vArquivo, bool vControlar, bool vCarregado, bool vForcar, bool vObrigatoria);
    bool ControlarTessela();
    std::vector<Componente> FiltraItensControlados() const;
    void VerificarAtualizacoes(bool vControlados);
    void VerificarAtualizacoesObrigatorias();

    const std::vector<Componente> &linhas() const { return linhas_; }
    const PastasComponentes &pastas() const { return pastas_; }
    // O que o download e a instalação precisam saber.
    ContextoAtualizacao contexto() const { return {pastas_, configuracao_, {}}; }
    // Caminho do arquivo local da linha, como está no disco.
    QString arquivoLocal(const Componente &c) const;

    // Estado do teste da biblioteca de controles (fTestarTessela).
    bool TesselaTestada = false;
    bool TesselaDisponivel = false;

private:
    Componente *linha(const QString &vArquivo);
    const Componente *linha(const QString &vArquivo) const;
    void Registrar_ZeltaNFe();
    void Registrar_ZELTA();
    // Apaga o arquivo vazio e diz se o arquivo existe.
    bool existeSemVazio(const Componente &c) const;

    PastasComponentes pastas_;
    ConfiguracaoAtualizacoes configuracao_;
    QString executavel_;
    std::vector<Componente> linhas_;
};

}  // namespace updates
