#pragma once
// Erros do motor de banco de dados, numerados como os do Jet, para que as
// decisões do programa (repetir, avisar, encerrar) comparem os mesmos números.
#include <QString>
#include <stdexcept>
#include <vector>

namespace jet {

namespace erro {
// Números que o programa e o motor usam; as descrições ficam em ErroJet.cpp.
// Erros do VB que o sistema também informa:
constexpr int ChamadaInvalida = 5;
constexpr int Estouro = 6;
constexpr int DivisaoPorZero = 11;
constexpr int UsoInvalidoNulo = 94;
constexpr int MemoriaInsuficiente = 7;
constexpr int TipoIncompativelVB = 13;
constexpr int ArquivoInexistente = 53;
constexpr int DiscoCheio = 61;
constexpr int PermissaoNegada = 70;
constexpr int ErroAcessoCaminho = 75;
constexpr int CaminhoNaoEncontrado = 76;
// Erros do Jet:
constexpr int ArgumentoInvalido = 3001;
constexpr int RegistroAtualInexistente = 3021;
constexpr int ChaveDuplicada = 3022;
constexpr int ArquivoNaoEncontrado = 3024;
constexpr int SenhaInvalida = 3031;
constexpr int TransacaoInexistente = 3034;
constexpr int ErroDiscoRede = 3043;
constexpr int ArquivoEmUso = 3045;
constexpr int BancoCorrompido = 3049;
constexpr int SomenteLeitura = 3051;
// Nulo num campo da chave primária.
constexpr int ChaveNula = 3058;
constexpr int ParametrosInsuficientes = 3061;
constexpr int ConsultaSelecaoNaoExecuta = 3065;
constexpr int SintaxeExpressao = 3075;
constexpr int AgregadoNoWhere = 3096;
constexpr int ConsultaNaoAtualizavel = 3073;
constexpr int CampoAmbiguo = 3079;
constexpr int CampoDestinoDesconhecido = 3127;
constexpr int CampoNaoAtualizavel = 3164;
constexpr int SubconsultaVariosCampos = 3306;
constexpr int UniaoColunasDiferentes = 3307;
constexpr int ValoresDiferentesDestino = 3346;
constexpr int TabelaNaoEncontrada = 3078;
constexpr int FuncaoIndefinida = 3085;
constexpr int TabelaExiste = 3010;
constexpr int ObjetoExiste = 3012;
constexpr int UpdateSemEdit = 3020;
constexpr int NaoAtualizavel = 3027;
constexpr int SintaxeInstrucao = 3129;
constexpr int SintaxeInsert = 3134;
constexpr int CaracteresAposFim = 3142;
constexpr int SintaxeUpdate = 3144;
constexpr int FalhaOdbc = 3146;
constexpr int ConexaoOdbc = 3151;
constexpr int CampoPequeno = 3163;
// Outra estação mudou os mesmos dados ao mesmo tempo: pode ser repetido.
constexpr int GravacaoSimultanea = 3197;
constexpr int BancoExiste = 3204;
constexpr int OperacaoInvalida = 3219;
constexpr int Bloqueado = 3260;
constexpr int OperacaoCancelada = 3059;
constexpr int BloqueadoTabela = 3211;
constexpr int BloqueadoLeitura = 3218;
constexpr int TabelaEmUso = 3262;
constexpr int OperacaoNaoSuportada = 3251;
constexpr int ItemNaoEncontrado = 3265;
constexpr int CampoEmIndice = 3280;
constexpr int SintaxeCreate = 3290;
constexpr int CampoNulo = 3314;
constexpr int ValidacaoRegistro = 3317;
constexpr int FormatoNaoReconhecido = 3343;
constexpr int EstouroCampoNumerico = 3349;
constexpr int IndiceExiste = 3375;
constexpr int CampoExiste = 3380;
constexpr int ObjetoInvalido = 3420;
constexpr int ConversaoTipo = 3421;
constexpr int TipoIncompativel = 3464;
constexpr int IndiceInexistente = 3800;
// Erros do SQL Server que chegam pelo ODBC:
constexpr int ImpasseServidor = 1205;
constexpr int ChaveDuplicadaServidor = 2601;
constexpr int ContextoBancoMudou = 5701;
constexpr int IdiomaMudou = 5703;
constexpr int ConexaoReiniciada = 10054;

// Números dos erros "ocupado": a movimentação pode ser repetida.
bool ehOcupado(int numero);
// A tabela está em uso por outro processo: uma mudança de estrutura espera.
bool ehTabelaEmUso(int numero);
// O banco não pôde ser lido agora (ocupado, em uso, disco, arquivo danificado):
// quem pergunta se algo existe não pode tomar isto por "não existe".
bool ehFalhaDeAcesso(int numero);
}  // namespace erro

// Uma entrada da coleção Errors do motor.
struct EntradaErro {
    int Number = 0;
    QString Description;
};

// O único tipo de exceção do motor: número e descrição, como o Err do Jet.
class ErroJet : public std::runtime_error {
public:
    ErroJet(int numero, QString descricao);
    int Number() const { return numero_; }
    const QString &Description() const { return descricao_; }
    // Entradas adicionais (a do servidor vem primeiro, como no ODBC).
    std::vector<EntradaErro> entradas;

private:
    int numero_;
    QString descricao_;
};

// Descrição padrão de um número, com %1 trocado pelo objeto.
QString descricaoPadrao(int numero, const QString &objeto = {});
[[noreturn]] void lancar(int numero, const QString &objeto = {});

}  // namespace jet
