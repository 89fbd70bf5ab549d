#include "Importacao.h"

#include "EstruturaJet.h"
#include "MontarConsulta.h"

#include "data/motor/InclusaoEmLote.h"

#include <QElapsedTimer>
#include <cmath>

namespace importacao {

namespace {

// Somas de conferência: inteiros e moeda exatos, reais somados na ordem das linhas.
struct Somador {
    QString coluna;
    size_t indice = 0;  // posição da coluna nas linhas lidas
    bool exata = true;
    bool moeda = false;
    qint64 inteiro = 0;
    double real = 0;

    void somar(const ValorAccess &v)
    {
        if (v.tipo == ValorAccess::Inteiro || v.tipo == ValorAccess::Moeda)
            inteiro += v.inteiro;
        else if (v.tipo == ValorAccess::Real)
            real += v.real;
    }
    double total() const { return exata ? (moeda ? inteiro / 10000.0 : static_cast<double>(inteiro)) : real; }
};

bool numerica(const ColunaAccess &c)
{
    return c.tipo == jet::dbBoolean || jet::tipoSomavel(c.tipo);
}

bool iguais(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 + 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

void gravar(jet::InclusaoEmLote &inclusao, int coluna, const ValorAccess &v)
{
    switch (v.tipo) {
    case ValorAccess::Nulo: break;
    case ValorAccess::Inteiro: inclusao.inteiro(coluna, v.inteiro); break;
    case ValorAccess::Moeda:
        // O double mais próximo do valor exato de quatro casas.
        inclusao.real(coluna, static_cast<double>(v.inteiro) / 10000.0);
        break;
    case ValorAccess::Real: inclusao.real(coluna, v.real); break;
    case ValorAccess::Texto: inclusao.texto(coluna, v.bytes); break;
    case ValorAccess::Binario: inclusao.binario(coluna, v.bytes); break;
    }
}

class ImportacaoTabela {
public:
    ImportacaoTabela(const ArquivoAccess &origem, jet::Database &destino, const TabelaAccess &tabela,
                     Relatorio &relatorio)
        : origem_(origem), destino_(destino), tabela_(tabela), relatorio_(relatorio)
    {}

    void executar(const std::function<void(const Progresso &)> &avisar, const std::atomic<bool> *interromper)
    {
        QStringList colunas;
        for (size_t i = 0; i < tabela_.colunas.size(); ++i) {
            const ColunaAccess &c = tabela_.colunas[i];
            if (!nomeAceito(c.nome)) {
                relatorio_.naoTrazidos
                    << QStringLiteral("%1.%2: nome de coluna que o Jet não aceita").arg(tabela_.nome, c.nome);
                continue;
            }
            if (tipoJet(c).isEmpty()) {
                relatorio_.naoTrazidos << QStringLiteral("%1.%2: %3 sem tipo correspondente no Jet")
                                              .arg(tabela_.nome, c.nome, nomeTipoAccess(c.tipo));
                continue;
            }
            origemDe_.push_back(i);
            colunas << c.nome;
            if (numerica(c))
                somadores_.push_back({c.nome, i,
                                      c.tipo != jet::dbSingle && c.tipo != jet::dbDouble && c.tipo != jet::dbDate,
                                      c.tipo == jet::dbCurrency, 0, 0});
        }
        if (colunas.isEmpty()) {
            relatorio_.naoTrazidos << QStringLiteral("%1: nenhuma coluna pôde ser trazida").arg(tabela_.nome);
            return;
        }
        destino_.Execute(criarTabela(tabela_));
        Progresso progresso{tabela_.nome, 0, tabela_.linhas, 0, false};
        QElapsedTimer relogio, aviso;
        relogio.start();
        aviso.start();
        {
            jet::InclusaoEmLote inclusao(destino_, tabela_.nome, colunas);
            auto leitor = origem_.ler(tabela_);
            while (leitor->proxima()) {
                if (interromper && interromper->load(std::memory_order_relaxed))
                    throw Interrompida{};
                const auto &linha = leitor->valores();
                for (size_t k = 0; k < origemDe_.size(); ++k)
                    gravar(inclusao, static_cast<int>(k), linha[origemDe_[k]]);
                inclusao.incluir();
                for (Somador &s : somadores_)
                    s.somar(linha[s.indice]);
                ++progresso.feitas;
                if (avisar && aviso.elapsed() >= 250) {
                    aviso.restart();
                    progresso.segundos = relogio.nsecsElapsed() / 1e9;
                    avisar(progresso);
                }
            }
        }
        // O arquivo diz quantas linhas a tabela tem: menos é arquivo cortado.
        if (progresso.feitas != tabela_.linhas)
            throw ErroArquivo(
                QStringLiteral("A tabela %1 deveria ter %2 linhas, mas só %3 puderam ser lidas: o arquivo "
                               "está danificado ou incompleto.")
                    .arg(tabela_.nome)
                    .arg(tabela_.linhas)
                    .arg(progresso.feitas));
        for (const QString &indice : criarIndices(tabela_))
            destino_.Execute(indice);
        for (const IndiceAccess &ix : tabela_.indices)
            if (!nomeAceito(ix.nome))
                relatorio_.naoTrazidos
                    << QStringLiteral("%1, índice %2: nome que o Jet não aceita").arg(tabela_.nome, ix.nome);
        progresso.concluida = true;
        progresso.segundos = relogio.nsecsElapsed() / 1e9;
        if (avisar)
            avisar(progresso);
        conferir(progresso.feitas);
    }

private:
    void conferir(long linhasOrigem)
    {
        ResultadoTabela r;
        r.nome = tabela_.nome;
        r.linhasOrigem = linhasOrigem;
        QStringList expressoes{QStringLiteral("Count(*)")};
        for (const Somador &s : somadores_)
            expressoes << QStringLiteral("Sum(CDbl(Nz(%1, 0)))").arg(colchetes(s.coluna));
        jet::Recordset rs = destino_.OpenRecordset(
            QStringLiteral("SELECT %1 FROM %2").arg(expressoes.join(QStringLiteral(", ")), colchetes(tabela_.nome)),
            jet::dbOpenSnapshot);
        r.linhasDestino = rs.Fields(0).toLongLong();
        for (size_t i = 0; i < somadores_.size(); ++i) {
            SomaColuna soma{somadores_[i].coluna, somadores_[i].total(), rs.Fields(static_cast<int>(i) + 1).toDouble(),
                            true};
            soma.confere = iguais(soma.origem, soma.destino);
            r.somas.push_back(soma);
        }
        relatorio_.tabelas.push_back(r);
    }

    const ArquivoAccess &origem_;
    jet::Database &destino_;
    const TabelaAccess &tabela_;
    Relatorio &relatorio_;
    std::vector<size_t> origemDe_;  // coluna do banco -> coluna do arquivo
    std::vector<Somador> somadores_;
};

}  // namespace

bool ResultadoTabela::confere() const
{
    if (linhasOrigem != linhasDestino)
        return false;
    for (const SomaColuna &s : somas)
        if (!s.confere)
            return false;
    return true;
}

bool Relatorio::confere() const
{
    for (const ResultadoTabela &t : tabelas)
        if (!t.confere())
            return false;
    return naoTrazidos.isEmpty();
}

Relatorio importar(const ArquivoAccess &origem, jet::Database &destino,
                   const std::function<void(const Progresso &)> &avisar, const std::atomic<bool> *interromper)
{
    Relatorio relatorio;
    for (const TabelaAccess &t : origem.tabelas()) {
        if (!nomeAceito(t.nome)) {
            relatorio.naoTrazidos << QStringLiteral("%1: nome de tabela que o Jet não aceita").arg(t.nome);
            continue;
        }
        ImportacaoTabela(origem, destino, t, relatorio).executar(avisar, interromper);
    }
    for (const ConsultaAccess &c : origem.consultas()) {
        QString motivo;
        const auto sql = nomeAceito(c.nome) ? montarConsulta(c, motivo) : std::nullopt;
        if (!sql) {
            relatorio.consultasDeFora << QStringLiteral("%1 (%2)").arg(
                c.nome, motivo.isEmpty() ? QStringLiteral("nome que o Jet não aceita") : motivo);
            continue;
        }
        destino.CreateQueryDef(c.nome, *sql);
        relatorio.consultas << c.nome;
    }
    for (const VinculoAccess &v : origem.vinculos()) {
        destino.CreateTableDefLink(v.nome, v.conexao, v.origem);
        relatorio.vinculos << v.nome;
    }
    return relatorio;
}

}  // namespace importacao
