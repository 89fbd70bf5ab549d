#pragma once
// O relatório da grade dos vasilhames em aberto, igual na janela e no
// zelta-cli: as colunas e as linhas da tabela, o título da janela com o da
// visão e, no fim, as linhas de totais da tabela.
#include "VasilhamesEmAberto.h"
#include "reports/GradeRelatorio.h"
#include "reports/ImprimirGrade.h"

namespace query {

class GradeAbertos : public reports::GradeRelatorio {
public:
    // colunas vazias: as de colunasAbertos.
    GradeAbertos(const TabelaAbertos &tabela, QString legenda, std::vector<reports::ColunaRelatorio> colunas = {});

    // Todas visíveis, na ordem da tabela, cada uma da largura do seu texto
    // mais longo (o relatório só usa a proporção entre elas). Numa folha
    // deitada as datas e os números cabem inteiros.
    static std::vector<reports::ColunaRelatorio> colunasAbertos(const TabelaAbertos &tabela);

    QString legenda() const override { return legenda_; }
    QString legendaJanela() const override { return QString::fromUtf8(kJanelaAbertos); }
    std::vector<reports::ColunaRelatorio> colunas() const override { return colunas_; }
    long linhas() override { return static_cast<long>(tabela_.linhas.size()); }
    jet::formato::Valor valor(long linha, int coluna) override;
    QString texto(long linha, int coluna) override;

private:
    const TabelaAbertos &tabela_;
    QString legenda_;
    std::vector<reports::ColunaRelatorio> colunas_;
};

// O relatório com os totais da tabela, na impressora dos relatórios do estado.
reports::ResultadoRelatorio imprimirAbertos(reports::EstadoImpressao &estado, GradeAbertos &grade,
                                            const TabelaAbertos &tabela, const reports::ContextoRelatorio &contexto);

}  // namespace query
