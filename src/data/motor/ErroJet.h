#pragma once
// Erros do motor de banco de dados, numerados como os do Jet, para que as
// decisões do programa (repetir, avisar, encerrar) comparem os mesmos números.
#include <QString>
#include <stdexcept>
#include <vector>

namespace jet {

namespace erro {
// Números que o programa trata; as descrições ficam em ErroJet.cpp.
constexpr int ChamadaInvalida = 5;
constexpr int Estouro = 6;
constexpr int DivisaoPorZero = 11;
constexpr int UsoInvalidoNulo = 94;
constexpr int RegistroAtualInexistente = 3021;
constexpr int ChaveDuplicada = 3022;
constexpr int ArquivoNaoEncontrado = 3024;
constexpr int SenhaInvalida = 3031;
constexpr int TransacaoInexistente = 3034;
constexpr int ErroDiscoRede = 3043;
constexpr int BancoCorrompido = 3049;
constexpr int SomenteLeitura = 3051;
constexpr int ParametrosInsuficientes = 3061;
constexpr int SintaxeExpressao = 3075;
constexpr int CampoAmbiguo = 3079;
constexpr int FuncaoIndefinida = 3085;
constexpr int ConsultaNaoAtualizavel = 3073;
constexpr int CampoDestinoDesconhecido = 3127;
constexpr int CaracteresAposFim = 3142;
constexpr int CampoNaoAtualizavel = 3164;
constexpr int SubconsultaVariosCampos = 3306;
constexpr int UniaoColunasDiferentes = 3307;
constexpr int TabelaNaoEncontrada = 3078;
constexpr int TabelaExiste = 3010;
constexpr int ObjetoExiste = 3012;
constexpr int UpdateSemEdit = 3020;
constexpr int NaoAtualizavel = 3027;
constexpr int SintaxeInstrucao = 3129;
constexpr int SintaxeInsert = 3134;
constexpr int SintaxeUpdate = 3144;
constexpr int FalhaOdbc = 3146;
constexpr int ConexaoOdbc = 3151;
constexpr int CampoPequeno = 3163;
constexpr int Bloqueado = 3260;
constexpr int BloqueadoTabela = 3211;
constexpr int BloqueadoLeitura = 3218;
constexpr int OperacaoNaoSuportada = 3251;
constexpr int ItemNaoEncontrado = 3265;
constexpr int SintaxeCreate = 3290;
constexpr int CampoNulo = 3314;
constexpr int ValidacaoRegistro = 3317;
constexpr int FormatoNaoReconhecido = 3343;
constexpr int ValoresDiferentesDestino = 3346;
constexpr int EstouroCampo = 3349;
constexpr int CampoExiste = 3380;
constexpr int TipoIncompativel = 3464;
constexpr int IndiceInexistente = 3800;

// Números dos erros "ocupado": a movimentação pode ser repetida.
bool ehOcupado(int numero);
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
