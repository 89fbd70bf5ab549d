#pragma once
// As linhas de recibo em aberto numa data somadas por vasilhame, na ordem dos
// códigos, com a descrição e o estoque do cadastro: os números da visão por
// vasilhame dos vasilhames em aberto.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <atomic>
#include <vector>

namespace jet {
class Database;
}

namespace query {

struct SomaVasilhame {
    QString codigo;     // como está na última linha: é o que o agrupamento do banco mostrava
    QByteArray chave;   // o código como o banco compara, sem distinguir maiúsculas
    bool nulo = false;  // linhas sem código: um grupo à parte, como no GROUP BY
    double aberto = 0, primeiro = 0, ultimo = 0;  // primeiro e último: dias do Jet
    double faixas[4] = {};                        // 0 a 7 dias, 8 a 30, 31 a 90, mais de 90
    qint64 linhas = 0;
    QString descricao;  // do cadastro; vazia quando o código não está lá
    double estoque = 0;
};

// O banco só entrega as linhas pelo índice Vasilhame, já na ordem dos
// códigos, e a soma é feita aqui: somando no SQL, cada linha recalculava o
// aberto em cada soma, e a junção com o cadastro e a ordenação vinham depois,
// no triplo do tempo. Baixa com data posterior a "ate" ainda não aconteceu;
// baixa sem data conta. parar: como em VasilhamesEmAberto.
std::vector<SomaVasilhame> somarAbertosPorVasilhame(jet::Database &banco, const QDate &ate,
                                                    const std::atomic<bool> *parar = nullptr);

}  // namespace query
