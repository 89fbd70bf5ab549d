#pragma once
// Um erro de um passo da impressão (da impressora, do componente de PDF ou
// do relatório), com número e descrição, como os outros erros do sistema.
#include <QString>

namespace reports {

struct ErroImpressao {
    int numero;
    QString descricao;
};

// Números dos erros que a impressão levanta.
constexpr int kErroObjetoAusente = 91;  // o componente não está carregado
constexpr int kErroValorInvalido = 380;  // a impressora recusa o valor (a bandeja)
constexpr int kErroAutomacao = 440;  // o componente recusou um comando
constexpr int kErroArquivoEmUso = 70;
constexpr int kErroImpressora = 482;  // a impressora recusou o trabalho

}  // namespace reports

namespace mod_TratamentoErro {
struct DestinoLog;
}

namespace reports {

// Só o log de erros, sem caixa: erros que não param a impressão.
void gravarErro(const mod_TratamentoErro::DestinoLog &log, const QString &texto, const QString &rotina);

}  // namespace reports
