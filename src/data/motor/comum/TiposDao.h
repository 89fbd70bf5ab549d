#pragma once
// Os números e as estruturas do DAO que todo o motor compartilha: tipos de
// campo, opções, tipos de conjunto de registros, campos, índices e tabelas.
#include <QString>
#include <QStringList>
#include <vector>

namespace jet {

enum TipoRecordset { dbOpenTable = 1, dbOpenDynaset = 2, dbOpenSnapshot = 4, dbOpenForwardOnly = 8 };

// Tipos de campo do DAO.
enum TipoCampo {
    dbBoolean = 1, dbByte = 2, dbInteger = 3, dbLong = 4, dbCurrency = 5, dbSingle = 6, dbDouble = 7,
    dbDate = 8, dbBinary = 9, dbText = 10, dbLongBinary = 11, dbMemo = 12, dbGUID = 15, dbDecimal = 20,
};

// Colunas que se somam para conferir uma cópia: números e datas.
constexpr bool tipoSomavel(int tipoDao)
{
    return tipoDao == dbByte || tipoDao == dbInteger || tipoDao == dbLong || tipoDao == dbCurrency
           || tipoDao == dbSingle || tipoDao == dbDouble || tipoDao == dbDate;
}

// Opções de Execute e de OpenRecordset.
enum Opcao { dbSeeChanges = 512, dbFailOnError = 128, dbReadOnly = 4 };

struct Campo {
    QString Name;
    int Type = dbText;
    int Size = 0;
    bool AutoNumero = false;
};

struct Index {
    QString Name;  // nome do índice na tabela, como no Jet
    QStringList Fields;
    bool Unique = false;
    bool Primary = false;  // chave primária: recusa Nulo (3058)
};

struct TableDef {
    QString Name;
    QString Connect;          // não vazio numa tabela vinculada
    QString SourceTableName;
    std::vector<Campo> Fields;
};

}  // namespace jet
