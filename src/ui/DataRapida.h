#pragma once
// A escolha rápida da data inicial de um período: hoje ou o começo dos
// últimos 30 dias (hoje e os 29 anteriores).
#include <QDate>
#include <QString>

namespace ui {

enum class EscolhaData { Hoje, Ultimos30Dias, Fundo };

// O Resultado do controle, como dd/mm/aaaa; vazio num clique fora das figuras.
QString resultadoDataRapida(EscolhaData escolha, const QDate &hoje = QDate::currentDate());

}  // namespace ui
