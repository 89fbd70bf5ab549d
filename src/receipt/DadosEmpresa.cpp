/*
 * Reads the store identification from the first row of TABELA_EMPRESA into a DadosEmpresa; an
 * absent column gives an empty field, and an empty table or a jet::ErroJet leaves every field
 * empty.
 */
#include "DadosEmpresa.h"

#include "data/motor/dao/Motor.h"

namespace receipt {

DadosEmpresa DadosEmpresa::carregar(jet::Database &banco)
{
    DadosEmpresa d;
    try {
        jet::Recordset rs = banco.OpenRecordset(QStringLiteral("SELECT * FROM TABELA_EMPRESA"), jet::dbOpenSnapshot);
        if (rs.EOF_())
            return d;
        auto ler = [&](const char *coluna) {
            const QString nome = QLatin1String(coluna);
            return rs.temCampo(nome) ? rs.Fields(nome).toString() : QString();
        };
        // Initializer order follows the struct fields, Nome through IE.
        d = {ler("NOME"), ler("ENDERECO"), ler("BAIRRO"), ler("CIDADE"), ler("UF"), ler("TELEFONE"), ler("CNPJ"), ler("IE")};
    } catch (const jet::ErroJet &) {
        // A loja sem TABELA_EMPRESA (ou ilegível) imprime o recibo sem cabeçalho.
    }
    return d;
}

}  // namespace receipt
