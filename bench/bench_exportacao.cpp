// A exportação da consulta de operações: 10.000 linhas para a página HTML,
// para a pasta de trabalho .xlsx e para a planilha .xls, com a parte gasta
// dentro do LibreOffice Calc à parte e a segunda planilha no mesmo Calc;
// depois, o zelta-cli consulta --xlsx (processo inteiro) para períodos de
// tamanhos diferentes, ao lado do alvo de 0,5 s.
//   zelta-bench-exportacao [PASTA]   (cria PASTA/Zelta.mdb quando falta)
#include "Preparo.h"

#include "data/Camada_BaseDados.h"
#include "export/Exportar.h"
#include "export/FormatosPlanilha.h"
#include "export/GradeExportada.h"
#include "export/Planilha.h"
#include "query/ConsultaOperacoes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

const char *kSenha = ";pwd=vormitex";

int medir(const QString &pasta)
{
    Camada_BaseDados camada;
    QString local = QDir(pasta).filePath("Zelta.mdb"), senha = kSenha;
    camada.BASE_Definir(local, senha, {.rotinaTrataErro = true});
    query::ConsultaOperacoes consulta(camada.BancoDados, false);
    query::Criterios c;
    c.dataIni = QDate::currentDate().addYears(-3).toString("dd/MM/yyyy");
    c.dataFim = QDate::currentDate().toString("dd/MM/yyyy");
    const exportacao::ContextoExportacao contexto{
        QDir(pasta).absolutePath() + "/",
        {"Loja", "10.01.001", "Consulta Operações" + query::textoPeriodo(c), {}},
        QDir(pasta).filePath("perfil-calc")};
    // Cada exportação parte da consulta recém-aberta: a grade lê do banco o que falta.
    const auto exportar = [&](const QString &tipo, const QString &arquivo) {
        consulta.Consulta(c);
        exportacao::GradeExportada grade = exportacao::gradeDaConsulta(consulta.modelo(), query::Criar_Caption(c));
        QStringList totais = consulta.Gerar_Totais();
        const QString erro = exportacao::exportarPara(tipo, arquivo, grade, totais, contexto);
        if (!erro.isEmpty())
            std::fprintf(stderr, "%s\n", erro.toUtf8().constData());
        return grade;
    };
    // Nomes diferentes: a página intermediária da planilha (consulta.htm) é apagada no fim.
    const QString html = QDir(pasta).filePath("pagina.htm"), xls = QDir(pasta).filePath("consulta.xls");
    exportar("Html", html);
    const double pagina = melhorDe(5, [&] { exportar("Html", html); });
    std::printf("página HTML: %ld linhas, %.1f MB, %.0f ms (consulta aberta de novo e todas as linhas lidas)\n",
                consulta.totalLinhas, QFileInfo(html).size() / 1e6, pagina);

    const QString xlsx = QDir(pasta).filePath("consulta.xlsx");
    const double pasta_ = melhorDe(5, [&] { exportar("Xlsx", xlsx); });
    std::printf("pasta de trabalho .xlsx: %ld linhas, %.1f MB, %.0f ms (consulta aberta de novo e todas as linhas "
                "lidas)\n",
                consulta.totalLinhas, QFileInfo(xlsx).size() / 1e6, pasta_);

    std::fflush(stdout);
    // Uma vez só: o Calc leva dezenas de segundos (da primeira vez, mais a criação do perfil).
    exportacao::GradeExportada grade;
    const double planilha = melhorDe(1, [&] { grade = exportar("Excel", xls); });
    const double calc = melhorDe(1, [&] {
        try {
            exportacao::gerarPlanilha(html, xls, exportacao::colunasFormatadas(grade), contexto.perfilCalc);
        } catch (const exportacao::FalhaExportacao &f) {
            std::fprintf(stderr, "%d - %s\n", f.numero, f.descricao.toUtf8().constData());
        }
    });
    // Medidas de uma vez só numa máquina ocupada: a diferença entre as duas não é a página.
    std::printf("planilha .xls: %.1f MB, %.0f ms ao todo com a partida do Calc; a segunda, no mesmo Calc, só o Calc "
                "sobre a mesma página (leitura, formatos e gravação): %.0f ms; a página: os %.0f ms acima\n",
                QFileInfo(xls).size() / 1e6, planilha, calc, pagina);
    const double terceira = melhorDe(1, [&] { exportar("Excel", xls); });
    std::printf("planilha .xls de novo, no mesmo Calc, com a página: %.0f ms (alvo para 1.400 linhas: 6 s)\n", terceira);
    std::fflush(stdout);

    // O zelta-cli inteiro, para períodos de um mês a dois anos.
    const QDate hoje = QDate::currentDate();
    for (const int meses : {1, 4, 24}) {
        const QString de = hoje.addMonths(-meses).toString("dd/MM/yyyy");
        const MedidaProcesso m = melhorProcesso(3, {"consulta", "--banco", QDir(pasta).filePath("Zelta.mdb"), "--de",
                                                    de, "--ate", hoje.toString("dd/MM/yyyy"), "--xlsx", xlsx});
        query::Criterios periodo = c;
        periodo.dataIni = de;
        consulta.Consulta(periodo);
        std::printf("zelta-cli consulta --xlsx de %d meses (%ld linhas): processo inteiro %.0f ms, pico %.0f MB "
                    "(alvo: 500 ms)%s\n",
                    meses, consulta.totalLinhas, m.ms, m.picoMb, m.codigo == 0 ? "" : " FALHOU");
    }
    return 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath("zelta-bench-exportacao");
    // 992 vasilhames a mais: 10 × (992 + 8) = 10.000 linhas em dois anos.
    if (!garantirDemo(pasta, {"--grande", "992"}))
        return 1;
    return relatandoErros([&] { return medir(pasta); });
}
