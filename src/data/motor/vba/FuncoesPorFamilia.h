#pragma once
// As funções do Jet, por arquivo, para a tabela única do registro.
#include "data/motor/vba/ArgumentosFuncao.h"
#include "data/motor/comum/NumeroExato.h"

namespace jet::funcoes {

// FuncoesConversao.cpp
FUNCAO_JET(fCdbl);
FUNCAO_JET(fCsng);
FUNCAO_JET(fCcur);
FUNCAO_JET(fClng);
FUNCAO_JET(fCint);
FUNCAO_JET(fCbool);
FUNCAO_JET(fCdate);
FUNCAO_JET(fCvdate);
FUNCAO_JET(fCvar);
FUNCAO_JET(fCstr);
FUNCAO_JET(fVal);
FUNCAO_JET(fCbyte);
FUNCAO_JET(fStr);
FUNCAO_JET(fIsnumeric);
FUNCAO_JET(fIsdate);

// FuncoesEscolha.cpp
FUNCAO_JET(fIsnull);
FUNCAO_JET(fIif);
FUNCAO_JET(fNz);
FUNCAO_JET(fSwitch);
FUNCAO_JET(fChoose);

// FuncoesNumericas.cpp
FUNCAO_JET(fInt);
FUNCAO_JET(fFix);
FUNCAO_JET(fAbs);
FUNCAO_JET(fRound);
FUNCAO_JET(fSgn);
FUNCAO_JET(fSqr);
FUNCAO_JET(fLog);
FUNCAO_JET(fExp);
FUNCAO_JET(fAtn);
FUNCAO_JET(fSin);
FUNCAO_JET(fCos);
FUNCAO_JET(fTan);

// FuncoesTexto.cpp (Format: o texto em FormatoVb.cpp)
FUNCAO_JET(fUcase);
FUNCAO_JET(fLcase);
FUNCAO_JET(fLen);
FUNCAO_JET(fMid);
FUNCAO_JET(fLeft);
FUNCAO_JET(fRight);
FUNCAO_JET(fTrim);
FUNCAO_JET(fLtrim);
FUNCAO_JET(fRtrim);
FUNCAO_JET(fInstr);
FUNCAO_JET(fSpace);
FUNCAO_JET(fString);
FUNCAO_JET(fFormat);
FUNCAO_JET(fInstrrev);
FUNCAO_JET(fReplace);
FUNCAO_JET(fStrcomp);
FUNCAO_JET(fAsc);
FUNCAO_JET(fChr);

// FuncoesCaracteres.cpp
FUNCAO_JET(fHex);
FUNCAO_JET(fOct);
FUNCAO_JET(fAscw);
FUNCAO_JET(fChrw);
FUNCAO_JET(fStrreverse);
FUNCAO_JET(fStrconv);

// FuncoesFinanceiras.cpp
FUNCAO_JET(fFv);
FUNCAO_JET(fPv);
FUNCAO_JET(fPmt);
FUNCAO_JET(fNper);
FUNCAO_JET(fIpmt);
FUNCAO_JET(fPpmt);
FUNCAO_JET(fRate);
FUNCAO_JET(fSln);
FUNCAO_JET(fSyd);
FUNCAO_JET(fDdb);

// FuncoesFormatoNomeado.cpp
FUNCAO_JET(fFormatnumber);
FUNCAO_JET(fFormatpercent);
FUNCAO_JET(fFormatcurrency);
FUNCAO_JET(fFormatdatetime);

// FuncoesTipo.cpp
FUNCAO_JET(fVartype);
FUNCAO_JET(fTypename);
FUNCAO_JET(fCdec);
FUNCAO_JET(fRnd);
FUNCAO_JET(fTimer);
FUNCAO_JET(fSemNulo);
FUNCAO_JET(fFalso);
FUNCAO_JET(fRgb);
FUNCAO_JET(fQbcolor);
FUNCAO_JET(fPartition);

// FuncoesData.cpp
FUNCAO_JET(fNow);
FUNCAO_JET(fDate);
FUNCAO_JET(fTime);
FUNCAO_JET(fDatevalue);
FUNCAO_JET(fYear);
FUNCAO_JET(fMonth);
FUNCAO_JET(fDay);
FUNCAO_JET(fHour);
FUNCAO_JET(fMinute);
FUNCAO_JET(fSecond);
FUNCAO_JET(fTimevalue);
FUNCAO_JET(fWeekday);
FUNCAO_JET(fWeekdayname);
FUNCAO_JET(fMonthname);
FUNCAO_JET(fDateadd);
FUNCAO_JET(fDatediff);
FUNCAO_JET(fDatepart);
FUNCAO_JET(fDateserial);
FUNCAO_JET(fTimeserial);

// OperadoresJet.cpp: as funções internas dos operadores.
FUNCAO_JET(fConcatenar);
FUNCAO_JET(fDividir);
FUNCAO_JET(fDividirInteiro);
FUNCAO_JET(fPotencia);
FUNCAO_JET(fResto);
FUNCAO_JET(fSomar);
FUNCAO_JET(fSubtrair);
FUNCAO_JET(fMultiplicar);
FUNCAO_JET(fConverter);

// FuncoesAgregadas.cpp: passos e finais.
FUNCAO_JET(fFirst);
FUNCAO_JET(fLast);
void fimGuardado(Contexto *ctx);
FUNCAO_JET(fPassoDispersao);
void fimStdev(Contexto *ctx);
void fimStdevp(Contexto *ctx);
void fimVar(Contexto *ctx);
void fimVarp(Contexto *ctx);

// FuncoesExatas.cpp: CURRENCY e DECIMAL exatos (textos com ponto).
// textoDoMotor: o texto veio de uma coluna ou conta exata, não digitado.
std::optional<NumeroExato> exatoDe(Valor *v, bool textoDoMotor);
int colacaoNumerica(void *, int n1, const void *p1, int n2, const void *p2);
FUNCAO_JET(fReal);
FUNCAO_JET(fTextoExato);
FUNCAO_JET(fAritmeticaExata);
FUNCAO_JET(fPassoSomaExata);
void fimSomaExata(Contexto *ctx);
void fimMediaExata(Contexto *ctx);
void gravarExato(Contexto *ctx, Valor *v, bool textoDoMotor, int tipo, int precisao, int escala);

// FuncoesJet.cpp: o LIKE do Jet (x LIKE p chama like(p, x)) e a collation JET.
FUNCAO_JET(fLike);
int colacaoJet(void *, int n1, const void *p1, int n2, const void *p2);

}  // namespace jet::funcoes
