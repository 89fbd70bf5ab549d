#pragma once
// Um banco do Access (Jet 3 ou Jet 4) aberto só para leitura pela libmdb do
// mdbtools: a estrutura das tabelas, os vínculos, as linhas das consultas
// gravadas e as linhas de cada tabela com os valores crus das células.
#include "ValorAccess.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

namespace importacao {

// Arquivo que não é do Access, danificado ou incompleto; a mensagem é para o operador.
class ErroArquivo : public std::runtime_error {
public:
    explicit ErroArquivo(const QString &mensagem) : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString &mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

struct ColunaAccess {
    QString nome;
    int tipo = 0;                  // tipo da coluna no Jet (os mesmos números do DAO)
    int tamanho = 0;               // caracteres de um texto
    int precisao = 0, escala = 0;  // de um decimal
    bool autoNumero = false;
    bool obrigatoria = false;
};

struct ChaveIndice {
    QString coluna;
    bool decrescente = false;
};

struct IndiceAccess {
    QString nome;
    bool primario = false;
    bool unico = false;
    std::vector<ChaveIndice> chaves;
};

struct TabelaAccess {
    QString nome;
    std::vector<ColunaAccess> colunas;
    std::vector<IndiceAccess> indices;
    long linhas = 0;  // quantas o próprio arquivo diz ter
};

struct VinculoAccess {
    QString nome, conexao, origem;
};

// Uma linha de MSysQueries: a consulta gravada desmontada em atributos.
struct LinhaConsulta {
    int atributo = 0;
    QString nome1, nome2, expressao;
    int bandeira = 0;
};

struct ConsultaAccess {
    QString nome;
    std::vector<LinhaConsulta> linhas;
};

class LeitorTabela;

class ArquivoAccess {
public:
    // Lança ErroArquivo quando o arquivo não pode ser lido como banco do Access.
    explicit ArquivoAccess(const QString &caminho);
    ~ArquivoAccess();
    ArquivoAccess(const ArquivoAccess &) = delete;
    ArquivoAccess &operator=(const ArquivoAccess &) = delete;

    QString versao() const;  // "Jet 3", "Jet 4"...
    const std::vector<TabelaAccess> &tabelas() const { return tabelas_; }
    const std::vector<VinculoAccess> &vinculos() const { return vinculos_; }
    std::vector<ConsultaAccess> consultas() const;
    // Linhas de uma das tabelas(), uma de cada vez.
    std::unique_ptr<LeitorTabela> ler(const TabelaAccess &tabela) const;

    struct Interno;

private:
    std::unique_ptr<Interno> d_;
    std::vector<TabelaAccess> tabelas_;
    std::vector<VinculoAccess> vinculos_;
};

class LeitorTabela {
public:
    virtual ~LeitorTabela() = default;
    // Falso no fim da tabela; a linha lida fica em valores(), na ordem das colunas.
    virtual bool proxima() = 0;
    virtual const std::vector<ValorAccess> &valores() const = 0;
};

}  // namespace importacao
