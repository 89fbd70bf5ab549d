// Quatro estações (processos do zelta-cli) numa loja no servidor: entradas e
// devoluções disputadas do mesmo recibo enquanto o servidor é reiniciado duas
// vezes. No fim, confere no banco o que cada estação disse ter gravado e
// imprime: entradas, devoluções, perdidas, duplicadas e parciais (estas três
// devem ser 0) e o tempo.
//   zelta-bench-caos [OPERACOES_POR_ESTACAO]   (padrão 60; sobe um cluster particular)
#include "Preparo.h"
#include "ServidorPostgres.h"

#include "app/LevarParaServidor.h"
#include "data/motor/postgres/EnderecoServidor.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

struct Saida {
    int codigo;
    QString texto;
};

Saida cli(const QString &pasta, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), pasta + QStringLiteral("/config"));
    p.setProcessEnvironment(ambiente);
    p.setWorkingDirectory(pasta);
    p.start(QStringLiteral(ZELTA_CLI), args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()).trimmed()};
}

// O que as estações disseram ter gravado.
struct Relato {
    std::mutex trava;
    std::vector<int> recibosGravados;   // um por entrada que saiu com número
    std::multiset<int> recibosDevolvidos;  // um por devolução que disse ter devolvido
    std::vector<int> abertos;           // recibos que ainda podem ser devolvidos
    std::atomic<int> falhas{0};
};

void estacao(const QString &pasta, int operacoes, unsigned semente, Relato &r)
{
    std::mt19937 sorte(semente);
    const char *codigos[] = {"P13=1", "GAL20=2", "ENG600=1", "GAR600=3"};
    for (int i = 0; i < operacoes; ++i) {
        int recibo = 0;
        if (i % 3 == 2) {
            std::lock_guard<std::mutex> l(r.trava);
            if (!r.abertos.empty())
                recibo = r.abertos[sorte() % r.abertos.size()];
        }
        if (recibo > 0) {
            // Outras estações podem estar devolvendo o mesmo recibo agora.
            const Saida s = cli(pasta, {"devolucao", "--funcionario", "2", QString::number(recibo)});
            std::lock_guard<std::mutex> l(r.trava);
            if (s.codigo == 0) {
                r.recibosDevolvidos.insert(recibo);
                std::erase(r.abertos, recibo);
            } else {
                ++r.falhas;
            }
            continue;
        }
        const Saida s = cli(pasta, {"entrada", "--funcionario", "2", QLatin1String(codigos[sorte() % 4]),
                                    QLatin1String(codigos[sorte() % 4])});
        bool ok = false;
        const int numero = s.texto.toInt(&ok);
        std::lock_guard<std::mutex> l(r.trava);
        if (s.codigo == 0 && ok) {
            r.recibosGravados.push_back(numero);
            r.abertos.push_back(numero);
        } else {
            ++r.falhas;
        }
    }
}

int contar(ServidorPostgres &s, const QString &base, const QString &sql)
{
    QString n;
    s.psql(base, sql, &n);
    return n.toInt();
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    const int operacoes = argc > 1 ? std::atoi(argv[1]) : 60;
    ServidorPostgres servidor;  // só deste benchmark: ele o reinicia
    if (!servidor.pronto()) {
        std::fprintf(stderr, "%s\n", servidor.erro.toUtf8().constData());
        return 1;
    }
    QTemporaryDir pasta;
    if (!garantirDemo(pasta.path()))
        return 1;
    return relatandoErros([&] {
        const QString base = servidor.novaBase();
        const jet::EnderecoServidor endereco{servidor.pastaSocket(), servidor.porta(), base, ServidorPostgres::usuario()};
        QDir::setCurrent(pasta.path());
        app::levarParaServidor(QStringLiteral("Zelta.mdb"), QStringLiteral(";pwd=vormitex"), endereco);
        const QString estoqueAntes = QStringLiteral("SELECT sum(\"Qt_Estoque\") FROM \"TABELA_PRO\"");
        const int estoqueInicial = contar(servidor, base, estoqueAntes);

        QElapsedTimer relogio;
        relogio.start();
        Relato relato;
        std::vector<std::thread> estacoes;
        for (unsigned e = 0; e < 4; ++e)
            estacoes.emplace_back([&, e] { estacao(pasta.path(), operacoes, e + 1, relato); });
        // Dois reinícios do servidor com as estações trabalhando.
        for (int reinicio = 0; reinicio < 2; ++reinicio) {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            if (!servidor.reiniciar())
                std::fprintf(stderr, "o servidor não reiniciou\n");
        }
        for (auto &t : estacoes)
            t.join();
        const double segundos = relogio.nsecsElapsed() / 1e9;

        // Perdida: a estação recebeu o número e o recibo não está no banco.
        int perdidas = 0;
        for (int recibo : relato.recibosGravados)
            if (contar(servidor, base, QStringLiteral("SELECT count(*) FROM \"Tabela_Vasilhames\" WHERE \"Codigo\" = %1").arg(recibo)) == 0)
                ++perdidas;
        // Duplicada: o mesmo número dado a duas entradas, ou um recibo devolvido duas vezes.
        int duplicadas = static_cast<int>(relato.recibosGravados.size()
                                          - std::set<int>(relato.recibosGravados.begin(), relato.recibosGravados.end()).size());
        for (int recibo : std::set<int>(relato.recibosDevolvidos.begin(), relato.recibosDevolvidos.end()))
            duplicadas += static_cast<int>(relato.recibosDevolvidos.count(recibo)) - 1;
        duplicadas += contar(servidor, base,
                             QStringLiteral("SELECT count(*) FROM (SELECT \"Comentario\", \"Codigo\" FROM \"TABELA_MOV\" "
                                            "WHERE \"Tipo\" = 7 GROUP BY 1, 2 HAVING count(*) > 1) d"));
        // Parcial: recibo cujas linhas não têm cada uma o seu movimento, ou
        // estoque que não é o de antes mais entradas menos devoluções.
        int parciais = contar(servidor, base,
                              QStringLiteral("SELECT count(*) FROM (SELECT v.\"Codigo\" FROM \"Tabela_Vasilhames\" v GROUP BY 1 "
                                             "HAVING count(*) <> (SELECT count(*) FROM \"TABELA_MOV\" m WHERE m.\"Tipo\" = 8 "
                                             "AND m.\"Comentario\" = 'Entrada de Vasilhame. Recibo ' || v.\"Codigo\")) p"));
        const int movido = contar(servidor, base,
                                  QStringLiteral("SELECT coalesce(sum(CASE WHEN \"Tipo\" = 8 THEN \"Quantidade\" ELSE "
                                                 "-\"Quantidade\" END), 0) FROM \"TABELA_MOV\""));
        if (contar(servidor, base, estoqueAntes) != estoqueInicial + movido)
            ++parciais;
        std::printf("caos: 4 estações, %d operações cada, 2 reinícios do servidor, %.1f s\n", operacoes, segundos);
        std::printf("entradas gravadas: %zu; devoluções: %zu; recusadas ou sem conexão: %d\n", relato.recibosGravados.size(),
                    relato.recibosDevolvidos.size(), relato.falhas.load());
        std::printf("perdidas: %d; duplicadas: %d; parciais: %d\n", perdidas, duplicadas, parciais);
        return perdidas + duplicadas + parciais == 0 ? 0 : 1;
    });
}
