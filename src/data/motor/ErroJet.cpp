#include "ErroJet.h"

#include <QHash>

namespace jet {

namespace erro {
bool ehOcupado(int n)
{
    switch (n) {
    case 3008: case 3046: case 3072: case 3158: case 3186: case 3187: case 3188:
    case 3189: case 3197: case 3218: case 3260: case 3261: case 3263:
        return true;
    default:
        return false;
    }
}
}  // namespace erro

ErroJet::ErroJet(int numero, QString descricao)
    : std::runtime_error(descricao.toStdString()), numero_(numero), descricao_(std::move(descricao))
{
    entradas.push_back({numero_, descricao_});
}

QString descricaoPadrao(int numero, const QString &objeto)
{
    static const QHash<int, QString> textos = {
        {5, QStringLiteral("Chamada de procedimento ou argumento inválido")},
        {6, QStringLiteral("Estouro")},
        {11, QStringLiteral("Divisão por zero")},
        {94, QStringLiteral("Uso inválido de Nulo")},
        {3010, QStringLiteral("A tabela '%1' já existe.")},
        {3012, QStringLiteral("O objeto '%1' já existe.")},
        {3020, QStringLiteral("Update ou CancelUpdate sem AddNew ou Edit.")},
        {3021, QStringLiteral("Não há registro corrente.")},
        {3022, QStringLiteral("As alterações solicitadas para a tabela não tiveram êxito porque criariam valores duplicados no índice, chave primária ou relação.")},
        {3024, QStringLiteral("Não foi possível localizar o arquivo '%1'.")},
        {3027, QStringLiteral("Não é possível atualizar. O banco de dados ou objeto é somente leitura.")},
        {3031, QStringLiteral("Senha inválida.")},
        {3034, QStringLiteral("Você tentou confirmar ou reverter uma transação sem antes iniciá-la.")},
        {3043, QStringLiteral("Erro de disco ou de rede.")},
        {3049, QStringLiteral("Não é possível abrir o banco de dados '%1'. O arquivo pode estar corrompido.")},
        {3051, QStringLiteral("O mecanismo de banco de dados não pode gravar no arquivo '%1'. Ele é somente leitura ou você não tem permissão.")},
        {3061, QStringLiteral("Parâmetros insuficientes. Eram esperados %1.")},
        {3075, QStringLiteral("Erro de sintaxe na expressão de consulta '%1'.")},
        {3073, QStringLiteral("A operação deve usar uma consulta atualizável.")},
        {3079, QStringLiteral("O campo especificado '%1' pode se referir a mais de uma tabela listada na cláusula FROM da instrução SQL.")},
        {3085, QStringLiteral("Função '%1' indefinida na expressão.")},
        {3078, QStringLiteral("O mecanismo de banco de dados não encontrou a tabela ou consulta de entrada '%1'.")},
        {3129, QStringLiteral("Instrução SQL inválida; esperava 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT' ou 'UPDATE'.")},
        {3127, QStringLiteral("A instrução INSERT INTO contém o seguinte nome de campo desconhecido: '%1'.")},
        {3134, QStringLiteral("Erro de sintaxe na instrução INSERT INTO.")},
        {3142, QStringLiteral("Caracteres encontrados após o fim da instrução SQL.")},
        {3144, QStringLiteral("Erro de sintaxe na instrução UPDATE.")},
        {3146, QStringLiteral("ODBC--falha na chamada.")},
        {3151, QStringLiteral("ODBC--falha na conexão com '%1'.")},
        {3164, QStringLiteral("O campo '%1' não pode ser atualizado.")},
        {3163, QStringLiteral("O campo é pequeno demais para aceitar a quantidade de dados que você tentou adicionar.")},
        {3211, QStringLiteral("O mecanismo de banco de dados não pôde bloquear a tabela '%1' porque ela está em uso por outra pessoa ou processo.")},
        {3218, QStringLiteral("Não foi possível atualizar; bloqueado no momento.")},
        {3251, QStringLiteral("A operação não é suportada para este tipo de objeto.")},
        {3260, QStringLiteral("Não foi possível atualizar; bloqueado pelo usuário em outra estação.")},
        {3265, QStringLiteral("Item não encontrado nesta coleção.")},
        {3290, QStringLiteral("Erro de sintaxe na instrução CREATE TABLE ou ALTER TABLE.")},
        {3306, QStringLiteral("Você escreveu uma subconsulta que pode retornar mais de um campo sem usar a palavra reservada EXISTS na cláusula FROM da consulta principal.")},
        {3307, QStringLiteral("O número de colunas nas duas tabelas ou consultas selecionadas de uma consulta união não coincide.")},
        {3314, QStringLiteral("O campo '%1' não pode conter um valor nulo.")},
        {3317, QStringLiteral("Um valor do registro viola a regra de validação da tabela.")},
        {3343, QStringLiteral("Formato de banco de dados não reconhecido '%1'.")},
        {3346, QStringLiteral("O número de valores da consulta e o número de campos de destino são diferentes.")},
        {3349, QStringLiteral("Estouro do campo numérico.")},
        {3380, QStringLiteral("O campo '%1' já existe na tabela.")},
        {3464, QStringLiteral("Tipo de dados incompatível na expressão de critério.")},
        {3800, QStringLiteral("'%1' não é um índice nesta tabela.")},
    };
    QString texto = textos.value(numero, QStringLiteral("Erro do mecanismo de banco de dados."));
    if (texto.contains(QLatin1String("%1")))
        texto = texto.arg(objeto);
    return texto;
}

void lancar(int numero, const QString &objeto)
{
    throw ErroJet(numero, descricaoPadrao(numero, objeto));
}

}  // namespace jet
