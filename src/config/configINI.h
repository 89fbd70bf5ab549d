#pragma once
// configINI: as configurações da suíte por estação, no zelta.ini (seção
// "Operação"). Lidas todas de uma vez na criação; os seletores de produtos
// gravam de volta o tamanho e a escolha do código (SalvarF4).
#include <QString>
#include <QtGlobal>

class configINI {
public:
    // Lê o arquivo. Chave ou arquivo ausente dá o padrão; um valor que não se
    // converte deixa o padrão (nunca zero: um seletor de largura 0 não serve).
    configINI();

    qint32 OPER_F4Largura = 8970;
    qint32 OPER_F4Altura = 6450;
    qint32 OPER_F4LegendaAltura = 870;
    qint16 OPER_F4QualCodigo = 0;
    qint16 OPER_MostrarEstoqueTempo = 30;
    // Fixos, sem leitura do arquivo.
    bool OPER_MostrarEstoque = true;
    bool OPER_MostrarEstoqueMinMax = true;
    qint16 TECLADO_Tipo = 0;

    // Grava largura, altura, altura da legenda e escolha do código, nessa ordem.
    void SalvarF4() const;

    static inline const QString kArquivo = QStringLiteral("zelta.ini");
    static inline const QString kSecao = QStringLiteral("Operação");
};
