#pragma once
// mod_TratamentoErro: mostra um erro e o acrescenta ao log LOGs/Log_Err.txt.
#include "util/Ambiente.h"

#include <QString>

namespace mod_TratamentoErro {

// Para onde vai o log e o que nunca entra nele.
struct DestinoLog {
    util::Ambiente ambiente;  // LOGs/ na pasta de trabalho; o nome do programa em cada entrada
    QString conexaoBanco;     // o ";pwd=" do banco, tirado de toda linha
};

void Sub_MsgErr_GravaLog(const DestinoLog &destino, const QString &texto, const QString &rotina);
void sub_Grava_Log(const DestinoLog &destino, const QString &tipo, const QString &texto, bool comData, bool novaData);

// Texto sem segredos: tira a conexão do banco e o PWD= de conexões ODBC.
QString semSegredos(const QString &texto, const QString &conexaoBanco);

}  // namespace mod_TratamentoErro

// "Ocorreu o erro " + número + " - " + descrição.
QString textoErro(int numero, const QString &descricao);
