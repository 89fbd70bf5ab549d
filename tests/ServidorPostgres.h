#pragma once
// Um cluster PostgreSQL 15 particular: initdb numa pasta temporária como o
// usuário postgres, só socket Unix (nenhuma porta TCP) e senha num .pgpass
// do teste, como numa estação de verdade. Derrubado no fim do processo.
#include <QString>
#include <QTemporaryDir>

class ServidorPostgres {
public:
    // O cluster dos testes deste processo, criado no primeiro uso.
    static ServidorPostgres &compartilhado();
    ServidorPostgres();
    ~ServidorPostgres();
    ServidorPostgres(const ServidorPostgres &) = delete;
    ServidorPostgres &operator=(const ServidorPostgres &) = delete;

    bool pronto() const { return pronto_; }
    QString erro;
    // Onde fica o socket (o "host" do libpq).
    QString pastaSocket() const { return pasta_.filePath(QStringLiteral("sock")); }
    int porta() const { return 5432; }
    static QString usuario() { return QStringLiteral("zelta"); }
    // Cria uma base vazia com nome novo e devolve o nome.
    QString novaBase();
    // Texto de conexão do libpq para uma base (sem senha: ela vem do .pgpass).
    QString conninfo(const QString &base) const;
    // Roda um comando no psql como o usuário do programa; falso se falhou.
    bool psql(const QString &base, const QString &sql, QString *saida = nullptr) const;

private:
    bool comoPostgres(const QStringList &argumentos, QString *saida = nullptr) const;
    QTemporaryDir pasta_;
    bool pronto_ = false;
    int bases_ = 0;
};
