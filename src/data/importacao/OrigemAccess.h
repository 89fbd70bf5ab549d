#pragma once
// O que a importação lê de um banco do Access: a estrutura das tabelas, os
// vínculos, as consultas gravadas e as linhas de cada tabela com os valores
// crus das células. Quem lê o arquivo de fato fica atrás desta interface.
#include "DefinicaoTabelaJet.h"
#include "ValorAccess.h"

#include <QString>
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

[[noreturn]] void danificado(const QString &caminho);

// Ctrl+C: a leitura e a importação param e lançam isto.
struct Interrompida {};

struct ColunaAccess {
    QString nome;
    int tipo = 0;                  // tipo da coluna no Jet (os mesmos números do DAO)
    int tamanho = 0;               // caracteres de um texto
    int precisao = 0, escala = 0;  // de um decimal
    bool autoNumero = false;
    bool obrigatoria = false;
    bool calculada = false;       // traz-se o valor guardado, como coluna comum
    bool guidAutomatico = false;  // o motor não gera GUID sozinho
    bool dataEstendida = false;   // Data/Hora Estendida, trazida como Data/Hora
    bool decimalCalculado = false;  // resultado decimal de uma calculada, trazido como Duplo
};

using ChaveIndice = ChaveDefinida;
using IndiceAccess = IndiceDefinido;

struct TabelaAccess {
    QString nome;
    std::vector<ColunaAccess> colunas;
    std::vector<IndiceAccess> indices;
    long linhas = 0;  // quantas o próprio arquivo diz ter (pode estar atrasado)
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

class LeitorTabela {
public:
    virtual ~LeitorTabela() = default;
    // Falso no fim da tabela; a linha lida fica em valores(), na ordem das colunas.
    virtual bool proxima() = 0;
    virtual const std::vector<ValorAccess> &valores() const = 0;
};

class OrigemAccess {
public:
    virtual ~OrigemAccess() = default;
    virtual QString versao() const = 0;  // "Jet 3", "Jet 4"...
    virtual const std::vector<TabelaAccess> &tabelas() const = 0;
    virtual const std::vector<VinculoAccess> &vinculos() const = 0;
    virtual const std::vector<ConsultaAccess> &consultas() const = 0;
    // Linhas de uma das tabelas(), uma de cada vez; uma tabela por vez.
    virtual std::unique_ptr<LeitorTabela> ler(const TabelaAccess &tabela) const = 0;
};

}  // namespace importacao
