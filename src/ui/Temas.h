#pragma once
// Temas de cores dos operadores: ids, recursos, retornos e cores.
#include <QString>

class Camada_BaseDados;

namespace ui {

struct LinhaTema {
    QString recurso;        // "Dlls/Office2013.dll", vazio quando o tema não usa
    QString configuracao;   // seção do recurso, "Office2013White.ini"
    int visual = 2;
    bool faixa = false;
};
LinhaTema linhaTema(int id);

struct AparenciaControles {
    int controle = 1;
    int aba = 0;
    int corAba = 1;
};
AparenciaControles aparenciaControles(int id);

int corLinhaAlternadaDoTema(int id);
// Fundo dos temas: branco no 2899, senão a cor de sistema de face de botão.
constexpr int kCorFaceBotao = static_cast<int>(0x8000000F);
int fundoTematico(int id);

// O tema aplicado por último (id já resolvido; 0 antes do primeiro) e a cor
// das suas linhas alternadas.
extern int TemaAplicado;
extern int CorLinhaAlternada;

int fTemaDoFuncionario(Camada_BaseDados &camada, const QString &codigo, bool comPadrao);

// A parte de pAplicarTema que decide: retornos do id e cor alternada. Os
// recursos dos temas vêm de caminhoSistema (a pasta de trabalho) ou, sem eles
// lá, dos dados do programa.
// Devolve a linha do tema com que as barras ficam.
LinhaTema resolverTema(int &id, const QString &caminhoSistema);

}  // namespace ui
