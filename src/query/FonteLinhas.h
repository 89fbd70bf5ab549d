#pragma once
// De onde a grade lê as linhas: um conjunto de registros lido para a frente,
// linha a linha, sem voltar.
#include "data/motor/dao/Motor.h"


namespace query {

class FonteLinhas {
public:
    virtual ~FonteLinhas() = default;
    virtual int FieldCount() const = 0;
    virtual int FieldType(int coluna) const = 0;
    virtual bool EOF_() const = 0;
    virtual void MoveNext() = 0;
    // O valor da coluna na linha atual; um texto vale até a próxima linha.
    virtual jet::ValorBruto bruto(int coluna) const = 0;
};

// A fonte sobre um conjunto de registros do motor (só para a frente: as
// linhas vêm do SQLite à medida que a grade anda).
class FonteRecordset : public FonteLinhas {
public:
    explicit FonteRecordset(jet::Recordset rs) : rs_(std::move(rs)) {}
    int FieldCount() const override { return rs_.FieldCount(); }
    int FieldType(int coluna) const override { return rs_.FieldType(coluna); }
    bool EOF_() const override { return rs_.EOF_(); }
    void MoveNext() override { rs_.MoveNext(); }
    jet::ValorBruto bruto(int coluna) const override { return rs_.bruto(coluna); }

private:
    jet::Recordset rs_;
};

}  // namespace query
