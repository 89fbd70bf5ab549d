// zelta-cli copia e restaurar como processos de verdade: cópias tiradas com
// duas estações (processos do zelta-cli) gravando, no arquivo e no cluster
// PostgreSQL particular; cópias danificadas; a restauração recusada com o
// banco em uso; a rotação.
#include "Auxiliar.h"
#include "ServidorPostgres.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString kSenha = QStringLiteral(";pwd=vormitex");

QByteArray resumoDe(const QString &arquivo)
{
    QFile f(arquivo);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (f.open(QIODevice::ReadOnly))
        h.addData(&f);
    return h.result();
}

// A cópia que o "copia" anunciou ("Cópia conferida: CAMINHO (...").
QString copiaAnunciada(const SaidaCli &s)
{
    const qsizetype i = s.texto.indexOf(QStringLiteral("Cópia conferida: "));
    return i < 0 ? QString() : s.texto.mid(i + 17).section(QStringLiteral(" ("), 0, 0);
}

// O que a loja tem antes das estações começarem.
struct Antes {
    qint64 recibo = 0, contador = 0;
    std::map<QString, double> estoque;
};

QVariant valor(jet::Database db, const QString &sql)
{
    return db.OpenRecordset(sql).Fields(0);
}

std::map<QString, double> estoque(jet::Database &db)
{
    std::map<QString, double> e;
    for (jet::Recordset rs = db.OpenRecordset(
             QStringLiteral("SELECT Codigo, Qt_Estoque FROM TABELA_PRO WHERE Codigo IN ('P13', 'GAL20')"));
         !rs.EOF_(); rs.MoveNext())
        e[rs.Fields(0).toString()] = rs.Fields(1).toDouble();
    return e;
}

Antes lerAntes(jet::Database db)
{
    return {valor(db, QStringLiteral("SELECT MAX(Codigo) FROM TABELA_VASILHAMES")).toLongLong(),
            valor(db, QStringLiteral("SELECT MAX(Contador) FROM TABELA_MOV")).toLongLong(), estoque(db)};
}

// Cada recibo gravado depois de "antes" está inteiro: as duas linhas, os dois
// movimentos da entrada, os dois da devolução ou nenhum, o contador de
// recibos pelo menos no número dele; o estoque mudou o que os movimentos dizem.
// Devolve quantos recibos novos o banco tem.
qint64 conferirRecibos(jet::Database db, const Antes &antes)
{
    std::map<QString, qint64> movimentos;
    for (jet::Recordset rs = db.OpenRecordset(
             QStringLiteral("SELECT Comentario, COUNT(*) FROM TABELA_MOV WHERE Contador > %1 GROUP BY Comentario")
                 .arg(antes.contador));
         !rs.EOF_(); rs.MoveNext())
        movimentos[rs.Fields(0).toString()] = rs.Fields(1).toLongLong();
    qint64 recibos = 0, maior = 0, comMovimento = 0;
    for (jet::Recordset rs =
             db.OpenRecordset(QStringLiteral("SELECT Codigo, COUNT(*), SUM(Quantidade) FROM TABELA_VASILHAMES "
                                             "WHERE Codigo > %1 GROUP BY Codigo")
                                  .arg(antes.recibo));
         !rs.EOF_(); rs.MoveNext()) {
        const QString r = rs.Fields(0).toString();
        ++recibos;
        maior = std::max(maior, rs.Fields(0).toLongLong());
        EXPECT_EQ(rs.Fields(1).toInt(), 2) << "linhas do recibo " << r.toStdString();
        EXPECT_EQ(movimentos[QStringLiteral("Entrada de Vasilhame. Recibo ") + r], 2) << r.toStdString();
        const qint64 devolvidos = movimentos[QStringLiteral("Devolução de Vasilhame. Recibo ") + r];
        EXPECT_TRUE(devolvidos == 0 || devolvidos == 2) << r.toStdString();
        EXPECT_EQ(rs.Fields(2).toDouble(), devolvidos == 2 ? 0.0 : 5.0) << r.toStdString();
        comMovimento += 2 + devolvidos;
    }
    qint64 todos = 0;
    for (const auto &[comentario, n] : movimentos)
        todos += n;
    EXPECT_EQ(todos, comMovimento) << "movimentos sem recibo";
    EXPECT_GE(valor(db, QStringLiteral("SELECT VASILHAMES FROM TABELA_NF")).toLongLong(), maior);
    std::map<QString, double> mudou;
    for (jet::Recordset rs =
             db.OpenRecordset(QStringLiteral("SELECT Codigo, SUM(IIF(Tipo = 8, Quantidade, -Quantidade)) "
                                             "FROM TABELA_MOV WHERE Contador > %1 GROUP BY Codigo")
                                  .arg(antes.contador));
         !rs.EOF_(); rs.MoveNext())
        mudou[rs.Fields(0).toString()] = rs.Fields(1).toDouble();
    for (const auto &[codigo, agora] : estoque(db))
        EXPECT_EQ(agora - antes.estoque.at(codigo), mudou[codigo]) << codigo.toStdString();
    return recibos;
}

// Duas estações gravando entradas (e devolvendo uma a cada duas) até o
// arquivo "parar" aparecer; cada uma anota os recibos que gravou.
class Estacoes {
public:
    explicit Estacoes(const QString &pasta) : pasta_(pasta)
    {
        const QString z = QStringLiteral(ZELTA_CLI);
        for (int i = 0; i < 2; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(ambienteCli(pasta));
            p->setWorkingDirectory(pasta);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QStringLiteral("bash"),
                     {QStringLiteral("-c"),
                      QStringLiteral(
                          "for i in $(seq 1 400); do [ -e parar ] && exit 0; r=$('%1' entrada --funcionario 2 P13=3 "
                          "GAL20=2) || exit 1; echo $r >> gravados-%2; if [ $((i % 2)) = 0 ]; then "
                          "'%1' devolucao --funcionario 2 $r > /dev/null || exit 1; fi; done")
                          .arg(z)
                          .arg(i)});
            estacoes_.push_back(std::move(p));
        }
    }
    int gravados() const
    {
        int n = 0;
        for (int i = 0; i < 2; ++i) {
            QFile f(pasta_ + QStringLiteral("/gravados-%1").arg(i));
            if (f.open(QIODevice::ReadOnly))
                n += f.readAll().count('\n');
        }
        return n;
    }
    // Espera até haver pelo menos n recibos gravados (ou uma estação parar).
    bool esperar(int n) const
    {
        QElapsedTimer t;
        t.start();
        while (gravados() < n) {
            for (const auto &p : estacoes_)
                if (p->state() == QProcess::NotRunning)
                    return false;
            if (t.elapsed() > 120000)
                return false;
            QThread::msleep(20);
        }
        return true;
    }
    // Para as duas e diz se terminaram bem.
    bool parar()
    {
        QFile(pasta_ + QStringLiteral("/parar")).open(QIODevice::WriteOnly);
        bool ok = true;
        for (const auto &p : estacoes_)
            ok = p->waitForFinished(120000) && p->exitCode() == 0 && ok;
        QFile::remove(pasta_ + QStringLiteral("/parar"));
        return ok;
    }

private:
    QString pasta_;
    std::vector<std::unique_ptr<QProcess>> estacoes_;
};

// Cópias tiradas no meio das gravações: a primeira quando já há recibos, e
// cada uma com recibos gravados depois da anterior (um pode estar a caminho
// do arquivo de cada estação: mais três são pelo menos um novo de verdade).
QStringList copiasComEstacoes(const QString &pasta, Estacoes &estacoes)
{
    QStringList copias;
    int depois = 0;
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_TRUE(estacoes.esperar(std::max(4, depois + 3)));
        const SaidaCli copia = rodarCli(pasta, {"copia", "--destino", "copias"});
        EXPECT_EQ(copia.codigo, 0) << copia.texto.toStdString();
        copias << copiaAnunciada(copia);
        depois = estacoes.gravados();
    }
    EXPECT_TRUE(estacoes.esperar(depois + 3));
    EXPECT_TRUE(estacoes.parar());
    return copias;
}

}  // namespace

TEST(CopiaCli, TiradaComDuasEstacoesGravandoRestauraRecibosInteiros)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(criarDemo(pasta.path()));
    ASSERT_EQ(rodarCli(pasta.path(), {"entrada", "--funcionario", "2", "P13=1"}).codigo,
              0);  // cria as tabelas da partida
    const Antes antes =
        lerAntes(jet::Workspace::padrao().OpenDatabase(pasta.filePath("Zelta.mdb"), false, false, kSenha));
    Estacoes estacoes(pasta.path());
    const QStringList copias = copiasComEstacoes(pasta.path(), estacoes);
    ASSERT_EQ(copias.size(), 2);
    const qint64 naLoja = conferirRecibos(
        jet::Workspace::padrao().OpenDatabase(pasta.filePath("Zelta.mdb"), false, false, kSenha), antes);
    qint64 anterior = 0;
    for (const QString &copia : copias) {
        ASSERT_TRUE(QFileInfo::exists(copia + ".sha256")) << copia.toStdString();
        QTemporaryDir nova;
        const SaidaCli r = rodarCli(nova.path(), {"restaurar", copia});
        ASSERT_EQ(r.codigo, 0) << r.texto.toStdString();
        const qint64 recibos = conferirRecibos(
            jet::Workspace::padrao().OpenDatabase(nova.filePath("Zelta.mdb"), false, false, kSenha), antes);
        // Tiradas com as estações gravando: cada uma tem mais que a de antes e menos que a loja no fim.
        EXPECT_GT(recibos, anterior);
        EXPECT_LT(recibos, naLoja);
        anterior = recibos;
    }
}

// Bytes trocados ou arquivo cortado: a conferência e o restaurar recusam, e o banco fica como estava.
TEST(CopiaCli, CopiaDanificadaRecusadaPelaConferenciaEPeloRestaurar)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(criarDemo(pasta.path()));
    const SaidaCli feita = rodarCli(pasta.path(), {"copia"});
    ASSERT_EQ(feita.codigo, 0) << feita.texto.toStdString();
    const QString boa = copiaAnunciada(feita);
    struct Caso {
        const char *nome;
        qint64 trocarEm;  // -1: não troca bytes
        qint64 cortarEm;  // -1: não corta
        bool comResumo;
        const char *motivo;
    };
    const Caso casos[] = {
        {"bytes trocados no meio", 150000, -1, true, "resumo SHA-256"},
        {"cortada", -1, 100000, true, "resumo SHA-256"},
        {"cortada, sem o resumo", -1, 100000, false, "danificada"},
        {"cabeçalho de página trocado, sem o resumo", 4096, -1, false, "danificada"},
    };
    const QByteArray banco = resumoDe(pasta.filePath("Zelta.mdb"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString estragada = pasta.filePath("estragada.mdb");
        QFile::remove(estragada);
        QFile::remove(estragada + ".sha256");
        ASSERT_TRUE(QFile::copy(boa, estragada));
        if (c.comResumo) {
            ASSERT_TRUE(QFile::copy(boa + ".sha256", estragada + ".sha256"));
        }
        QFile f(estragada);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        if (c.trocarEm >= 0) {
            f.seek(c.trocarEm);
            f.write(QByteArray(16, '\x5a'));
        }
        if (c.cortarEm >= 0)
            f.resize(c.cortarEm);
        f.close();
        for (const QStringList &comando :
             {QStringList{"copia", "--conferir", estragada}, QStringList{"restaurar", estragada}}) {
            const SaidaCli s = rodarCli(pasta.path(), comando);
            EXPECT_EQ(s.codigo, 1) << s.texto.toStdString();
            EXPECT_TRUE(s.texto.contains("3049") && s.texto.contains(c.motivo)) << s.texto.toStdString();
        }
        EXPECT_EQ(resumoDe(pasta.filePath("Zelta.mdb")), banco);
        EXPECT_EQ(QDir(pasta.path()).entryList({"Zelta.antes*", "Zelta.restaurando*"}), QStringList());
    }
}

// Com uma estação de banco aberto, restaurar é recusado e nada muda; fechada, a cópia volta.
// A rotação guarda exatamente N; uma cópia que falha não deixa nada na pasta.
TEST(CopiaCli, RestaurarRecusadoComOBancoAbertoERotacao)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(criarDemo(pasta.path()));
    const QString banco = pasta.filePath("Zelta.mdb");
    QStringList feitas;
    for (int i = 0; i < 5; ++i) {
        const SaidaCli s = rodarCli(pasta.path(), {"copia", "--manter", "3"});
        ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
        feitas << QFileInfo(copiaAnunciada(s)).fileName();
    }
    const QDir backup(pasta.filePath("Backup"));
    {
        // Outra cópia em andamento na mesma pasta (a trava dela): recusada, nada novo.
        const int trava = ::open(QFile::encodeName(backup.filePath(".zelta-copia.trava")).constData(), O_RDWR);
        ASSERT_EQ(::flock(trava, LOCK_EX | LOCK_NB), 0);
        const SaidaCli junto = rodarCli(pasta.path(), {"copia", "--manter", "3"});
        ::close(trava);
        EXPECT_EQ(junto.codigo, 1);
        EXPECT_TRUE(junto.texto.contains("Outra cópia de segurança está sendo feita")) << junto.texto.toStdString();
    }
    QStringList ficaram = backup.entryList({"*.mdb"}, QDir::Files), esperadas = feitas.mid(2);
    ficaram.sort();
    esperadas.sort();
    EXPECT_EQ(ficaram, esperadas);
    EXPECT_EQ(backup.entryList({"*.sha256"}, QDir::Files).size(), 3);
    {
        jet::Database estacao = jet::Workspace::padrao().OpenDatabase(banco, false, false, kSenha);
        estacao.Execute("UPDATE TABELA_FUN SET Nome = 'ANTES' WHERE Codigo = 3");
        const QByteArray antes = resumoDe(banco);
        const SaidaCli recusada = rodarCli(pasta.path(), {"restaurar", backup.filePath(feitas.last())});
        EXPECT_EQ(recusada.codigo, 1);
        EXPECT_TRUE(recusada.texto.contains("Ocorreu o erro 3045")) << recusada.texto.toStdString();
        EXPECT_EQ(resumoDe(banco), antes);
        EXPECT_EQ(QDir(pasta.path()).entryList({"Zelta.antes*", "Zelta.restaurando*"}), QStringList());
        EXPECT_EQ(valor(estacao, "SELECT Nome FROM TABELA_FUN WHERE Codigo = 3").toString(), "ANTES");
    }
    const SaidaCli restaurou = rodarCli(pasta.path(), {"restaurar", backup.filePath(feitas.last())});
    ASSERT_EQ(restaurou.codigo, 0) << restaurou.texto.toStdString();
    EXPECT_EQ(valor(jet::Workspace::padrao().OpenDatabase(banco, false, false, kSenha),
                    "SELECT Nome FROM TABELA_FUN WHERE Codigo = 3")
                  .toString(),
              "JOAO");
    // O banco de antes ficou ao lado, com o que a estação gravou.
    const QStringList guardados = QDir(pasta.path()).entryList({"Zelta.antes-da-restauracao-*.mdb"});
    ASSERT_EQ(guardados.size(), 1);
    EXPECT_EQ(valor(jet::Workspace::padrao().OpenDatabase(pasta.filePath(guardados[0]), false, false, kSenha),
                    "SELECT Nome FROM TABELA_FUN WHERE Codigo = 3")
                  .toString(),
              "ANTES");

    // Um Zelta.mdb que se danificou (aqui, trocado por lixo) também é substituído, e o estragado fica ao lado.
    QFile::remove(banco);
    QFile lixo(banco);
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write(QByteArray(8192, '\x13'));
    lixo.close();
    const SaidaCli sobreOEstragado = rodarCli(pasta.path(), {"restaurar", backup.filePath(feitas.last())});
    ASSERT_EQ(sobreOEstragado.codigo, 0) << sobreOEstragado.texto.toStdString();
    EXPECT_EQ(valor(jet::Workspace::padrao().OpenDatabase(banco, false, false, kSenha), "SELECT COUNT(*) FROM TABELA_FUN").toInt(), 12);
    EXPECT_EQ(QDir(pasta.path()).entryList({"Zelta.antes-da-restauracao-*.mdb"}).size(), 2);

    // Senha errada na configuração: a cópia falha e a pasta fica sem nada novo.
    QDir().mkpath(pasta.filePath("config/Zelta"));
    QFile conf(pasta.filePath("config/Zelta/zelta.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[BancoDados]\nSenha=errada\n");
    conf.close();
    const SaidaCli falhou = rodarCli(pasta.path(), {"copia", "--manter", "3"});
    EXPECT_EQ(falhou.codigo, 1);
    EXPECT_TRUE(falhou.texto.contains("3031")) << falhou.texto.toStdString();
    EXPECT_EQ(backup.entryList(QDir::Files | QDir::Hidden).size(), 7);  // 3 cópias, 3 resumos e a trava da pasta
}

// No servidor: pg_dump com as estações gravando pelo vínculo, a conferência
// que lê a cópia inteira, a restauração numa base nova trocada pelo nome.
TEST(CopiaCli, ServidorCopiaComEstacoesGravandoERestaura)
{
    ServidorPostgres &s = ServidorPostgres::compartilhado();
    ASSERT_TRUE(s.pronto()) << s.erro.toStdString();
    QTemporaryDir pasta;
    ASSERT_TRUE(criarDemo(pasta.path()));
    const QString base = s.novaBase();
    const SaidaCli migrou =
        rodarCli(pasta.path(), {"servidor", "migrar", s.url(base), "--usuario", ServidorPostgres::usuario()});
    ASSERT_EQ(migrou.codigo, 0) << migrou.texto.toStdString();
    ASSERT_EQ(rodarCli(pasta.path(), {"entrada", "--funcionario", "2", "P13=1"}).codigo, 0);
    const QString vinculo = pasta.filePath("Zelta.mdb");
    const Antes antes = lerAntes(jet::Workspace::padrao().OpenDatabase(vinculo, false, false, kSenha));
    Estacoes estacoes(pasta.path());
    const QStringList copias = copiasComEstacoes(pasta.path(), estacoes);
    ASSERT_EQ(copias.size(), 2);
    ASSERT_TRUE(copias[0].endsWith(".dump")) << copias[0].toStdString();
    const qint64 naLoja = conferirRecibos(jet::Workspace::padrao().OpenDatabase(vinculo, false, false, kSenha), antes);

    // Cortada: recusada pela conferência do pg_restore mesmo sem o resumo.
    const QString cortada = pasta.filePath("cortada.dump");
    ASSERT_TRUE(QFile::copy(copias[1], cortada));
    QFile(cortada).resize(QFileInfo(cortada).size() * 2 / 3);
    const SaidaCli recusada = rodarCli(pasta.path(), {"restaurar", cortada});
    EXPECT_EQ(recusada.codigo, 1);
    EXPECT_TRUE(recusada.texto.contains("3049")) << recusada.texto.toStdString();

    {
        // Uma estação ligada à base: recusado, nada muda.
        jet::Database estacao = jet::Workspace::padrao().OpenDatabase(vinculo, false, false, kSenha);
        const SaidaCli emUso = rodarCli(pasta.path(), {"restaurar", copias[0]});
        EXPECT_EQ(emUso.codigo, 1);
        EXPECT_TRUE(emUso.texto.contains("Ocorreu o erro 3045")) << emUso.texto.toStdString();
        EXPECT_EQ(conferirRecibos(estacao, antes), naLoja);
    }
    const SaidaCli restaurou = rodarCli(pasta.path(), {"restaurar", copias[0]});
    ASSERT_EQ(restaurou.codigo, 0) << restaurou.texto.toStdString();
    const qint64 recibos = conferirRecibos(jet::Workspace::padrao().OpenDatabase(vinculo, false, false, kSenha), antes);
    EXPECT_GT(recibos, 0);
    EXPECT_LT(recibos, naLoja);
    // A base de antes ficou no servidor, com tudo o que as estações gravaram.
    QString anteriores;
    ASSERT_TRUE(s.psql("postgres",
                       QStringLiteral("SELECT count(*) FROM pg_database WHERE datname LIKE '%1_antes_%'").arg(base),
                       &anteriores));
    EXPECT_EQ(anteriores, "1");
    // Uma conferência que reprova (um pg_restore que acusa a cópia): a cópia
    // é apagada, e o motivo aparece com o código 1.
    QTemporaryDir falso;
    QFile acusa(falso.filePath("pg_restore"));
    ASSERT_TRUE(acusa.open(QIODevice::WriteOnly));
    acusa.write("#!/bin/sh\necho 'pg_restore: error: bloco 7 ilegível' >&2\nexit 1\n");
    acusa.close();
    acusa.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QProcess reprovada;
    QProcessEnvironment ambiente = ambienteCli(pasta.path());
    ambiente.insert("PATH", falso.path() + ":" + ambiente.value("PATH"));
    reprovada.setProcessEnvironment(ambiente);
    reprovada.setWorkingDirectory(pasta.path());
    reprovada.setProcessChannelMode(QProcess::MergedChannels);
    reprovada.start(QStringLiteral(ZELTA_CLI), {"copia", "--destino", "reprovadas"});
    ASSERT_TRUE(reprovada.waitForFinished(120000));
    const QString motivo = QString::fromUtf8(reprovada.readAll());
    EXPECT_EQ(reprovada.exitCode(), 1);
    EXPECT_TRUE(motivo.contains("A cópia não passou na conferência e foi apagada")
                && motivo.contains("bloco 7 ilegível"))
        << motivo.toStdString();
    EXPECT_EQ(QDir(pasta.filePath("reprovadas")).entryList(QDir::Files | QDir::Hidden),
              QStringList{".zelta-copia.trava"});

    // E a cópia do restaurado também se confere.
    const SaidaCli deNovo = rodarCli(pasta.path(), {"copia", "--destino", "copias"});
    EXPECT_EQ(deNovo.codigo, 0) << deNovo.texto.toStdString();
}
