#include "Importacao.h"

#include "EstruturaJet.h"
#include "MontarConsulta.h"
#include "ResumoColuna.h"

#include "data/motor/sqlite/InclusaoEmLote.h"

#include <QElapsedTimer>

namespace importacao {

namespace {

void gravar(jet::InclusaoEmLote &inclusao, int coluna, const ValorAccess &v)
{
    switch (v.tipo) {
    case ValorAccess::Nulo: break;
    case ValorAccess::Inteiro: inclusao.inteiro(coluna, v.inteiro); break;
    case ValorAccess::Moeda: inclusao.moeda(coluna, v.inteiro); break;
    case ValorAccess::Decimal: inclusao.decimal(coluna, v.bytes); break;
    case ValorAccess::Real: inclusao.real(coluna, v.real); break;
    case ValorAccess::Texto: inclusao.texto(coluna, v.bytes); break;
    case ValorAccess::Binario: inclusao.binario(coluna, v.bytes); break;
    }
}

class ImportacaoTabela {
public:
    ImportacaoTabela(const OrigemAccess &origem, jet::Database &destino, const TabelaAccess &tabela,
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
            resumos_.emplace_back(c);
            if (c.calculada)
                relatorio_.avisos << QStringLiteral("%1.%2: coluna calculada, trazida com os valores guardados, "
                                                    "como coluna comum%3")
                                         .arg(tabela_.nome, c.nome,
                                              c.decimalCalculado
                                                  ? QStringLiteral(" (o resultado decimal, com a escala de cada "
                                                                   "valor, vem como Duplo)")
                                                  : QString());
            if (c.dataEstendida)
                relatorio_.avisos << QStringLiteral("%1.%2: Data/Hora Estendida trazida como Data/Hora; frações "
                                                    "abaixo do microssegundo se perdem")
                                         .arg(tabela_.nome, c.nome);
            if (c.guidAutomatico)
                relatorio_.avisos << QStringLiteral("%1.%2: o GUID automático não foi trazido; novas linhas "
                                                    "precisam informar o código")
                                         .arg(tabela_.nome, c.nome);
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
            jet::InclusaoEmLote inclusao(destino_.conexao(), tabela_.nome, colunas);
            auto leitor = origem_.ler(tabela_);
            while (leitor->proxima()) {
                if (interromper && interromper->load(std::memory_order_relaxed))
                    throw Interrompida{};
                const auto &linha = leitor->valores();
                for (size_t k = 0; k < origemDe_.size(); ++k)
                    gravar(inclusao, static_cast<int>(k), linha[origemDe_[k]]);
                inclusao.incluir();
                for (size_t k = 0; k < origemDe_.size(); ++k)
                    resumos_[k].somar(linha[origemDe_[k]]);
                ++progresso.feitas;
                if (avisar && aviso.elapsed() >= 250) {
                    aviso.restart();
                    progresso.segundos = relogio.nsecsElapsed() / 1e9;
                    avisar(progresso);
                }
            }
        }
        // O arquivo diz quantas linhas a tabela tem: menos é arquivo cortado;
        // mais é só o cabeçalho atrasado, que o Access também tolera.
        if (progresso.feitas < tabela_.linhas)
            throw ErroArquivo(
                QStringLiteral("A tabela %1 deveria ter %2 linhas, mas só %3 puderam ser lidas: o arquivo "
                               "está danificado ou incompleto.")
                    .arg(tabela_.nome)
                    .arg(tabela_.linhas)
                    .arg(progresso.feitas));
        for (const QString &indice : criarIndices(tabela_))
            destino_.Execute(indice);
        for (const IndiceAccess &ix : tabela_.indices) {
            if (!nomeAceito(ix.nome))
                relatorio_.naoTrazidos
                    << QStringLiteral("%1, índice %2: nome que o Jet não aceita").arg(tabela_.nome, ix.nome);
            else if (!indiceEntra(tabela_, ix))
                relatorio_.naoTrazidos
                    << QStringLiteral("%1, índice %2: uma das colunas não foi trazida").arg(tabela_.nome, ix.nome);
            if (ix.ignoraNulos)
                relatorio_.avisos << QStringLiteral("%1, índice %2: \"ignorar nulos\" não foi trazido (não muda o que "
                                                    "o índice aceita)")
                                         .arg(tabela_.nome, ix.nome);
            if (ix.obrigatorio && !ix.primario)
                relatorio_.avisos << QStringLiteral("%1, índice %2: \"exigir valor\" não foi trazido; as colunas "
                                                    "aceitam Nulo")
                                         .arg(tabela_.nome, ix.nome);
        }
        progresso.concluida = true;
        progresso.segundos = relogio.nsecsElapsed() / 1e9;
        if (avisar)
            avisar(progresso);
        conferir(progresso.feitas);
    }

private:
    // Lê a tabela nova de volta, em fluxo, e compara o resumo de cada coluna.
    void conferir(long linhasOrigem)
    {
        ResultadoTabela r;
        r.nome = tabela_.nome;
        r.linhasOrigem = linhasOrigem;
        QStringList leituras;
        std::vector<ResumoColuna> destino;
        for (size_t i : origemDe_) {
            leituras << colchetes(tabela_.colunas[i].nome);
            destino.emplace_back(tabela_.colunas[i]);
        }
        jet::Recordset rs = destino_.OpenRecordset(
            QStringLiteral("SELECT %1 FROM %2").arg(leituras.join(QStringLiteral(", ")), colchetes(tabela_.nome)),
            jet::dbOpenForwardOnly);
        for (; !rs.EOF_(); rs.MoveNext()) {
            ++r.linhasDestino;
            for (size_t k = 0; k < destino.size(); ++k)
                destino[k].somar(rs, static_cast<int>(k));
        }
        for (size_t k = 0; k < destino.size(); ++k)
            r.colunas.push_back({tabela_.colunas[origemDe_[k]].nome, resumos_[k].texto(), destino[k].texto(),
                                 resumos_[k] == destino[k]});
        relatorio_.tabelas.push_back(r);
    }

    const OrigemAccess &origem_;
    jet::Database &destino_;
    const TabelaAccess &tabela_;
    Relatorio &relatorio_;
    std::vector<size_t> origemDe_;  // coluna do banco -> coluna do arquivo
    std::vector<ResumoColuna> resumos_;  // na ordem de origemDe_
};

}  // namespace

bool ResultadoTabela::confere() const
{
    if (linhasOrigem != linhasDestino)
        return false;
    for (const ConferenciaColuna &c : colunas)
        if (!c.confere)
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

Relatorio importar(const OrigemAccess &origem, jet::Database &destino,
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
