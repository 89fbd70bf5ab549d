#pragma once
// As linhas de recibo dos testes dos vasilhames em aberto. Em 31/05/2024:
// BAR30 2 em aberto (recibo 3, de 01/02, baixa só em 10/06); GAR600 12 em
// aberto nos recibos 5 (3, baixa sem data), 1 (6, baixa parcial) e 2 (3,
// nada baixado); o ENG600 do recibo 1 voltou inteiro e o recibo 4 é de junho.
#include "data/motor/dao/Motor.h"

#include <QDate>

void gravarLinhasAbertas(jet::Database &banco);
// Uma linha às 08:00 do dia; baixada e dataBaixa vão como estão no SQL (NULL, #mm/dd/aaaa#).
void gravarLinhaAberta(jet::Database &banco, int recibo, const QDate &dia, int funcionario, const char *codigo,
                       int recebida, const char *baixada, const char *dataBaixa);
