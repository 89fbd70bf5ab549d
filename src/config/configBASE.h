#pragma once
// configBASE: a configuração geral da suíte (a linha de TABELA_CONFIG e as
// chaves numeradas de Tabela_Habilita), carregada uma vez, só lida depois.
#include "data/motor/dao/Motor.h"

#include <QHash>
#include <QString>
#include <QVariant>

class Camada_BaseDados;

class configBASE {
public:
    // Carrega tudo: completa a linha padrão, a senha mestra e as chaves que
    // faltam. versaoSistema vai para a linha padrão quando ela falta.
    configBASE(Camada_BaseDados &camada, jet::Database &bancoLocal, const QString &versaoSistema);

    // Chaves (e os valores lógicos derivados) pelo nome da propriedade.
    bool chave(const QString &nome) const { return chaves_.value(nome, false); }
    // Valores lidos de TABELA_CONFIG e derivados, pelo nome da propriedade.
    QVariant valor(const QString &propriedade) const { return valores_.value(propriedade); }
    QString texto(const QString &propriedade) const { return valor(propriedade).toString(); }
    double numero(const QString &propriedade) const { return valor(propriedade).toDouble(); }

    int MinhaUN() const { return valor(QStringLiteral("MinhaUN")).toInt(); }
    bool PD_Restaurante() const { return chave(QStringLiteral("PD_Restaurante")); }
    QString Mascara_Preco() const { return texto(QStringLiteral("Mascara_Preco")); }

    static bool fHabilitado(jet::Database &banco, int numero, int funcionario, bool gravar, bool padrao);
    static QString SemAcentos(const QString &vTexto);
    bool Func_Estou_Agora_Em_Horario_Verao() const;
    void Sub_Ajusta_CRT();
    void Sub_Carregar_Data_Ultima_Nota();

private:
    void lerChaves(jet::Database &bancoLocal);
    void lerColunas(jet::Recordset &rs);
    void derivar();

    Camada_BaseDados &camada_;
    QHash<QString, bool> chaves_;
    QHash<QString, QVariant> valores_;
};
