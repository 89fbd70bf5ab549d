#pragma once
// Um cluster PostgreSQL 15 particular: initdb numa pasta como o usuário
// postgres, só socket Unix (nenhuma porta TCP) e senha num .pgpass do teste,
// como numa estação de verdade.
//
// O ctest sobe um cluster só para a execução inteira (zelta-cluster-testes,
// numa pasta fixa do build); cada processo de teste se liga a ele e trabalha
// em bases próprias. Rodado à mão, sem esse cluster, o processo sobe o seu.
#include "data/motor/postgres/EnderecoServidor.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class ServidorPostgres {
public:
    // O cluster dos testes deste processo: o da execução, ou um criado no primeiro uso.
    static ServidorPostgres &compartilhado();
    // Cluster novo numa pasta temporária, derrubado no destrutor.
    ServidorPostgres();
    ~ServidorPostgres();
    ServidorPostgres(const ServidorPostgres &) = delete;
    ServidorPostgres &operator=(const ServidorPostgres &) = delete;

    // O cluster da execução, numa pasta fixa: subir cria de novo (derrubando
    // o que tenha ficado de uma execução interrompida); descer derruba e apaga.
    static bool subirDaExecucao(const QString &pasta, QString &erro);
    static void descerDaExecucao(const QString &pasta);

    bool pronto() const { return pronto_; }
    QString erro;
    // Onde fica o socket (o "host" do libpq).
    QString pastaSocket() const { return pasta_ + QStringLiteral("/sock"); }
    int porta() const { return 5432; }
    static QString usuario() { return QStringLiteral("zelta"); }
    // Cria uma base vazia com nome novo e devolve o nome.
    QString novaBase();
    // O endereço de uma base nova, com o usuário do programa.
    jet::EnderecoServidor enderecoDeBaseNova() { return {pastaSocket(), porta(), novaBase(), usuario()}; }
    // O endereço de uma base, como o operador o escreve (postgresql://...).
    QString url(const QString &base) const;
    // Texto de conexão do libpq para uma base (sem senha: ela vem do .pgpass).
    QString conninfo(const QString &base) const;
    // Reinicia o servidor (as conexões abertas caem) e espera ele voltar.
    bool reiniciar();
    // Roda um comando no psql como o usuário do programa; falso se falhou.
    bool psql(const QString &base, const QString &sql, QString *saida = nullptr) const;

private:
    explicit ServidorPostgres(const QString &pasta);
    bool criar();
    void parar();
    void usarSenhas();
    static bool comoPostgres(const QStringList &argumentos, QString *saida = nullptr);
    std::unique_ptr<QTemporaryDir> temporaria_;
    QString pasta_;
    bool pronto_ = false;
    bool dono_ = false;
    int bases_ = 0;
};
