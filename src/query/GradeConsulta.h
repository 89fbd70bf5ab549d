#pragma once
// A grade da consulta como o relatório a lê: as colunas como a janela as
// mostra (ou as da consulta, sem janela) e as células pelo modelo, que lê
// do banco as linhas que ainda faltam.
#include "ConsultaOperacoes.h"
#include "reports/GradeRelatorio.h"

namespace query {

class GradeConsulta : public reports::GradeRelatorio {
public:
    GradeConsulta(ConsultaOperacoes &consulta, QString legenda, QString legendaJanela,
                  std::vector<reports::ColunaRelatorio> colunas = colunasPadrao());

    // As colunas da consulta com as larguras de origem, todas visíveis.
    static std::vector<reports::ColunaRelatorio> colunasPadrao();

    QString legenda() const override { return legenda_; }
    QString legendaJanela() const override { return legendaJanela_; }
    std::vector<reports::ColunaRelatorio> colunas() const override { return colunas_; }
    long linhas() override { return consulta_.totalLinhas; }
    jet::formato::Valor valor(long linha, int coluna) override;
    QString texto(long linha, int coluna) override;

private:
    Valor celula(long linha, int coluna);

    ConsultaOperacoes &consulta_;
    QString legenda_, legendaJanela_;
    std::vector<reports::ColunaRelatorio> colunas_;
};

}  // namespace query
