#pragma once
// Pasta temporária e banco de teste reais, apagados no fim de cada teste.
#include "data/motor/dao/Motor.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ComPasta : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    QString caminho(const QString &nome) const { return pasta.filePath(nome); }
    // Banco novo, protegido pela senha dada, aberto no espaço de trabalho.
    jet::Database novoBanco(const QString &nome = QStringLiteral("Zelta.mdb"),
                            const QString &senha = QStringLiteral("segredo"));
};

#include <QProcessEnvironment>
// Ambiente dos processos do zelta-cli: configurações dentro da pasta do teste.
QProcessEnvironment ambienteCli(const QString &pasta);

// Um processo do zelta-cli na pasta dada: o código de saída e o que ele
// escreveu (saída e erros juntos).
struct SaidaCli {
    int codigo = -1;
    QString texto;
};
SaidaCli rodarCli(const QString &pasta, const QStringList &args);

// Cria PASTA/Zelta.mdb com o zelta-cli (saída descartada).
bool criarDemo(const QString &pasta, const QStringList &extra = {});
// Uma instrução pelo zelta-cli na pasta dada, antes da partida do programa.
void sqlNaPasta(const QString &pasta, const QString &instrucao);

// Executa o número de erro que uma chamada lança (0 quando não lança).
template <typename F>
int numeroDoErro(F &&f)
{
    try {
        f();
    } catch (const jet::ErroJet &e) {
        return e.Number();
    }
    return 0;
}

#include "util/Mensagem.h"

// Serviço de mensagens roteirizado e encerramento que vira exceção.
struct ProgramaEncerrado {
    int codigo;
};

class ComMensagens : public ComPasta {
protected:
    msg::ServicoRoteirizado mensagens;
    void SetUp() override;
    void TearDown() override;
    QString ultimaMensagem() const { return mensagens.mostradas.empty() ? QString() : mensagens.mostradas.back().texto; }
};

#include <ostream>
inline void PrintTo(const QString &s, std::ostream *os)
{
    QString t = s;
    t.replace("\r", "\\r").replace("\n", "\\n");
    *os << '"' << t.toStdString() << '"';
}

#include "sessao/Sessao.h"

// A pasta do teste vira a pasta de trabalho, com uma sessão do programa que
// se fecha no fim.
class NaPastaDoTeste : public ComMensagens {
protected:
    Sessao sessao;
    void SetUp() override;
    void TearDown() override;

private:
    QString anterior_;
};

#include <QFileDevice>
// Tira a escrita de um arquivo ou pasta enquanto existir. O root passa por
// cima das permissões: para ele vale o atributo imutável (chattr +i).
class SemEscrita {
public:
    explicit SemEscrita(const QString &caminho);
    ~SemEscrita();
    SemEscrita(const SemEscrita &) = delete;
    SemEscrita &operator=(const SemEscrita &) = delete;
    // Falso quando esta máquina não deixa tirar a escrita (root sem chattr).
    bool ok() const { return ok_; }

private:
    QString caminho_;
    QFileDevice::Permissions antes_;
    bool imutavel_ = false;
    bool ok_ = false;
};

// Banco de demonstração na pasta de trabalho e a partida do programa já
// feita na sessão (BancoLocal e camada de dados abertos).
class ComProgramaDemo : public NaPastaDoTeste {
protected:
    void SetUp() override;
};
