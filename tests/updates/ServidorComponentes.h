#pragma once
// O lado de fora das atualizações, real: um servidor HTTP em 127.0.0.1 sobre
// uma pasta do teste (python3 -m http.server), pares de chaves Ed25519 feitos
// pelo openssl, e os componentes de teste compilados em várias versões.
#include "Auxiliar.h"
#include "updates/ClassAtualizacoes.h"

#include <QMap>
#include <QProcess>

// Caminho de um componente de teste: "10_1_2_0", "sem_versao", "outra_empresa"...
QString componenteTeste(const QString &id);
QString instaladorTeste();

class ServidorHttp {
public:
    explicit ServidorHttp(const QString &pasta);
    ~ServidorHttp();
    int porta() const { return porta_; }

private:
    QProcess processo_;
    int porta_ = 0;
};

// Uma porta de 127.0.0.1 em que ninguém escuta.
int portaFechada();

// Par de chaves Ed25519: privada.pem e publica.pem na pasta dada.
struct ParDeChaves {
    explicit ParDeChaves(const QString &pasta);
    QString privada, publica;
    // Escreve ARQUIVO.sig com a assinatura dos bytes do arquivo.
    void assinar(const QString &arquivo) const;
};

// O que o publicador escreve no manifesto de um arquivo.
struct ManifestoPublicado {
    QString arquivo, sha256, versao;  // versao vazia: sem a linha
};
// O manifesto verdadeiro do arquivo publicado com o nome dado (SHA-256 pelo
// openssl, versão dos metadados do arquivo).
ManifestoPublicado manifestoDe(const QString &arquivo, const QString &nome);

// Pasta de trabalho do sistema, site com os componentes e o servidor no ar.
class ComServidorDeComponentes : public ComMensagens {
protected:
    void SetUp() override;
    QString sistema() const { return caminho(QStringLiteral("sistema/")); }
    QString site() const { return caminho(QStringLiteral("site/download/zelta10/customizacoes/")); }
    QString servidor() const;
    // Põe o componente no site com o nome dado e o seu manifesto assinado pela
    // chave dada (nenhuma: sem manifesto).
    void publicar(const QString &arquivo, const QString &nome, const ParDeChaves *chave);
    // Põe no site NOME.manifesto assinado pela chave dada (nenhuma: sem .sig).
    void publicarManifesto(const QString &nome, const ManifestoPublicado &m, const ParDeChaves *chave);
    // Instala o componente de teste em sistema/Dlls/ com o nome dado.
    void instalar(const QString &id, const QString &nome = QStringLiteral("ZeltaPDF.so"));
    updates::PastasComponentes pastas() const;
    updates::ClassAtualizacoes registro(const QString &servidorUsado = {}) const;
    // Cada arquivo sob sistema/ com o seu conteúdo: o disco antes e depois.
    QMap<QString, QByteArray> fotografia() const;

    std::unique_ptr<ParDeChaves> chave, outraChave;
    std::unique_ptr<ServidorHttp> http;
};
