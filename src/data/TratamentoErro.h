#pragma once
// mod_TratamentoErro: mostra um erro e o acrescenta ao log LOGs/Log_Err.txt.
#include <QString>

namespace mod_TratamentoErro {

void Sub_MsgErr_GravaLog(const QString &texto, const QString &rotina);
void sub_Grava_Log(const QString &tipo, const QString &texto, bool comData, bool novaData);

// Texto sem segredos: tira a senha do banco e o PWD= de conexões ODBC.
QString semSegredos(const QString &texto);

}  // namespace mod_TratamentoErro

// "Ocorreu o erro " + número + " - " + descrição.
QString textoErro(int numero, const QString &descricao);
