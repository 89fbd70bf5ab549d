#pragma once
// O recibo como bytes (Windows-1252), sem saber de impressora: as linhas na
// ordem em que vão, sem o CR LF que a impressora acrescenta.
#include "ConfiguracaoRecibo.h"
#include "DadosEmpresa.h"

#include <QByteArray>
#include <QDate>
#include <vector>

namespace receipt {

struct LinhaRecibo {
    QString codigo, descricao;
    double quantidade = 0;
};

struct Recibo {
    bool entrada = true;
    qint32 numero = 0;
    std::vector<LinhaRecibo> linhas;
    DadosEmpresa empresa;
    ConfiguracaoRecibo configuracao;
    QDate hoje = QDate::currentDate();
};

// Todas as cópias do recibo, em ordem.
std::vector<QByteArray> linhasRecibo(const Recibo &r);

}  // namespace receipt
