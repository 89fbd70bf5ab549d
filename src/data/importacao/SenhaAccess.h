#pragma once
// A senha de banco de dados que o Access guarda na página zero do arquivo
// (Jet 3 e Jet 4) e a decisão, como o Access a toma, de se uma senha abre o
// arquivo. Só lê bytes já lidos: quem chama lê a primeira página.
#include <QByteArray>
#include <QString>

namespace importacao {

enum class ProtecaoAccess { SemSenha, Senha, Criptografado };

struct SenhaDoArquivo {
    ProtecaoAccess protecao;
    QString senha;  // só com ProtecaoAccess::Senha
};

// `cabecalho`: o começo do arquivo, ao menos a primeira página (2048 bytes no
// Jet 3, 4096 no Jet 4 e no Access 2007 ou posterior), ou o arquivo inteiro
// quando ele é menor. Não lança. Dá SemSenha quando o arquivo não pode ser um
// banco protegido: sem a assinatura do Jet ou do ACE, ou terminando antes dos
// campos da senha; quem o abre depois recusa esses arquivos com a própria
// mensagem. Um arquivo do Access 2007 ou posterior com a chave de
// criptografia preenchida é Criptografado.
SenhaDoArquivo lerSenhaDoArquivo(const QByteArray &cabecalho);

// Como o Access: diferencia maiúsculas de minúsculas; sem senha no arquivo,
// qualquer uma serve; um arquivo criptografado não é conferido aqui.
bool senhaConfere(const SenhaDoArquivo &s, const QString &informada);

// Lança ErroArquivo (OrigemAccess.h) quando o arquivo pede senha e ela
// falta ou não confere, ou quando ele é criptografado. Vazia é "não informada".
void exigirSenha(const QString &caminho, const QByteArray &cabecalho, const QString &informada);

// Os 128 bytes do RC4 de chave fixa que o Jet aplica à página zero a partir
// de 0x18; os testes gravam cabeçalhos protegidos com eles.
QByteArray sequenciaDaPaginaZero();

}  // namespace importacao
