#include "data/motor/comum/ErroJet.h"

#include <QHash>

namespace jet {

namespace erro {
bool ehOcupado(int n)
{
    switch (n) {
    case 3008: case 3046: case 3072: case 3158: case 3186: case 3187: case 3188:
    case 3189: case GravacaoSimultanea: case BloqueadoLeitura: case Bloqueado: case 3261: case 3263:
        return true;
    default:
        return false;
    }
}

bool ehTabelaEmUso(int n)
{
    return n == BloqueadoTabela || n == TabelaEmUso;
}

bool ehFalhaDeAcesso(int n)
{
    return ehOcupado(n) || ehTabelaEmUso(n) || n == ErroDiscoRede || n == BancoCorrompido;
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
        {erro::Estouro, QStringLiteral("Estouro")},
        {erro::ChamadaInvalida, QStringLiteral("Chamada de procedimento ou argumento inválido")},
        {erro::DivisaoPorZero, QStringLiteral("Divisão por zero")},
        {erro::UsoInvalidoNulo, QStringLiteral("Uso inválido de Nulo")},
        {erro::ConsultaNaoAtualizavel, QStringLiteral("A operação deve usar uma consulta atualizável.")},
        {erro::CampoAmbiguo, QStringLiteral("O campo especificado '%1' pode se referir a mais de uma tabela listada na "
                                            "cláusula FROM da instrução SQL.")},
        {erro::CampoDestinoDesconhecido,
         QStringLiteral("A instrução INSERT INTO contém o seguinte nome de campo desconhecido: '%1'.")},
        {erro::CampoNaoAtualizavel, QStringLiteral("O campo '%1' não pode ser atualizado.")},
        {erro::AgregadoNoWhere, QStringLiteral("Não é possível ter uma função agregada na cláusula WHERE.")},
        {erro::SubconsultaVariosCampos,
         QStringLiteral("Você escreveu uma subconsulta que pode retornar mais de um campo sem usar a palavra reservada "
                        "EXISTS na cláusula FROM da consulta principal.")},
        {erro::UniaoColunasDiferentes,
         QStringLiteral(
             "O número de colunas nas duas tabelas ou consultas selecionadas de uma consulta união não coincide.")},
        {erro::ValoresDiferentesDestino,
         QStringLiteral("O número de valores da consulta e o número de campos de destino são diferentes.")},
        {erro::TabelaExiste, QStringLiteral("A tabela '%1' já existe.")},
        {erro::ObjetoExiste, QStringLiteral("O objeto '%1' já existe.")},
        {erro::UpdateSemEdit, QStringLiteral("Update ou CancelUpdate sem AddNew ou Edit.")},
        {erro::RegistroAtualInexistente, QStringLiteral("Não há registro corrente.")},
        {erro::ChaveDuplicada, QStringLiteral("As alterações solicitadas para a tabela não tiveram êxito porque "
                                              "criariam valores duplicados no índice, chave primária ou relação.")},
        {erro::ArquivoNaoEncontrado, QStringLiteral("Não foi possível localizar o arquivo '%1'.")},
        {erro::NaoAtualizavel,
         QStringLiteral("Não é possível atualizar. O banco de dados ou objeto é somente leitura.")},
        {erro::SenhaInvalida, QStringLiteral("Senha inválida.")},
        {erro::TransacaoInexistente,
         QStringLiteral("Você tentou confirmar ou reverter uma transação sem antes iniciá-la.")},
        {erro::ErroDiscoRede, QStringLiteral("Erro de disco ou de rede.")},
        {erro::ArquivoEmUso, QStringLiteral("Não foi possível usar '%1'; o arquivo já está em uso.")},
        {erro::BancoCorrompido,
         QStringLiteral("Não é possível abrir o banco de dados '%1'. O arquivo pode estar corrompido.")},
        {erro::SomenteLeitura, QStringLiteral("O mecanismo de banco de dados não pode gravar no arquivo '%1'. Ele é "
                                              "somente leitura ou você não tem permissão.")},
        {erro::ChaveNula, QStringLiteral("O índice ou a chave primária não pode conter um valor Nulo.")},
        {erro::ParametrosInsuficientes, QStringLiteral("Parâmetros insuficientes. Eram esperados %1.")},
        {erro::SintaxeExpressao, QStringLiteral("Erro de sintaxe na expressão de consulta '%1'.")},
        {erro::TabelaNaoEncontrada,
         QStringLiteral("O mecanismo de banco de dados não encontrou a tabela ou consulta de entrada '%1'.")},
        {erro::SintaxeInstrucao,
         QStringLiteral("Instrução SQL inválida; esperava 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT' ou 'UPDATE'.")},
        {erro::SintaxeInsert, QStringLiteral("Erro de sintaxe na instrução INSERT INTO.")},
        {erro::SintaxeUpdate, QStringLiteral("Erro de sintaxe na instrução UPDATE.")},
        {erro::FalhaOdbc, QStringLiteral("ODBC--falha na chamada.")},
        {erro::ConexaoOdbc, QStringLiteral("ODBC--falha na conexão com '%1'.")},
        {erro::CampoPequeno,
         QStringLiteral("O campo é pequeno demais para aceitar a quantidade de dados que você tentou adicionar.")},
        {erro::BloqueadoTabela, QStringLiteral("O mecanismo de banco de dados não pôde bloquear a tabela '%1' porque "
                                               "ela está em uso por outra pessoa ou processo.")},
        {erro::BloqueadoLeitura, QStringLiteral("Não foi possível atualizar; bloqueado no momento.")},
        {erro::OperacaoNaoSuportada, QStringLiteral("A operação não é suportada para este tipo de objeto.")},
        {erro::Bloqueado, QStringLiteral("Não foi possível atualizar; bloqueado pelo usuário em outra estação.")},
        {erro::OperacaoCancelada, QStringLiteral("Operação cancelada pelo usuário.")},
        {erro::ItemNaoEncontrado, QStringLiteral("Item não encontrado nesta coleção.")},
        {erro::CampoEmIndice,
         QStringLiteral(
             "Não é possível excluir um campo que faz parte de um índice ou que é necessário para o sistema.")},
        {erro::SintaxeCreate, QStringLiteral("Erro de sintaxe na instrução CREATE TABLE ou ALTER TABLE.")},
        {erro::CampoNulo, QStringLiteral("O campo '%1' não pode conter um valor nulo.")},
        {erro::ValidacaoRegistro, QStringLiteral("Um valor do registro viola a regra de validação da tabela.")},
        {erro::FormatoNaoReconhecido, QStringLiteral("Formato de banco de dados não reconhecido '%1'.")},
        {erro::CampoExiste, QStringLiteral("O campo '%1' já existe na tabela.")},
        {erro::TipoIncompativel, QStringLiteral("Tipo de dados incompatível na expressão de critério.")},
        {erro::IndiceInexistente, QStringLiteral("'%1' não é um índice nesta tabela.")},
        {erro::MemoriaInsuficiente, QStringLiteral("Memória insuficiente")},
        {erro::TipoIncompativelVB, QStringLiteral("Tipo incompatível")},
        {erro::ArquivoInexistente, QStringLiteral("Arquivo não encontrado")},
        {erro::DiscoCheio, QStringLiteral("Disco cheio")},
        {erro::PermissaoNegada, QStringLiteral("Permissão negada")},
        {erro::ErroAcessoCaminho, QStringLiteral("Erro de acesso ao caminho/arquivo")},
        {erro::CaminhoNaoEncontrado, QStringLiteral("Caminho não encontrado")},
        {erro::ArgumentoInvalido, QStringLiteral("Argumento inválido.")},
        {erro::ConsultaSelecaoNaoExecuta, QStringLiteral("Não é possível executar uma consulta seleção.")},
        {erro::FuncaoIndefinida, QStringLiteral("Função '%1' indefinida na expressão.")},
        {erro::CaracteresAposFim, QStringLiteral("Caracteres encontrados após o fim da instrução SQL.")},
        {erro::BancoExiste, QStringLiteral("O banco de dados '%1' já existe.")},
        {erro::OperacaoInvalida, QStringLiteral("Operação inválida.")},
        {erro::EstouroCampoNumerico, QStringLiteral("Estouro do campo numérico.")},
        {erro::IndiceExiste, QStringLiteral("A tabela já tem um índice com esse nome.")},
        {erro::ObjetoInvalido, QStringLiteral("O objeto é inválido ou não está mais definido.")},
        {erro::ConversaoTipo, QStringLiteral("Erro de conversão de tipo de dados.")},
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
