#pragma once
// A camada de acesso a dados: sessão no arquivo do Access (ou front-end do
// SQL Server), auxiliares de dialeto, leitura, comandos, editor de registros,
// renumeração de códigos e tratamento de erros.
#include "data/motor/dao/Motor.h"
#include "util/Ambiente.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

struct Camada_BaseDados_Estrutura {
    QString comCampo;
    QString comValor;  // já escrito como literal SQL do dialeto
};

// As opções de BASE_Definir, por nome.
struct OpcoesBase {
    bool rotinaTrataErro = false;  // o erro volta a quem chamou, sem mensagem nem encerramento
    bool copiarSQLParaTemp = false;
    bool tenhoDadosBancoOriginal = false;
    bool sqlServerNaoExcluirTemporario = false;
    bool forcarSQLServerLocal = false;
};

// As opções de Con_DataHora, por nome.
struct OpcoesDataHora {
    bool comHora = false;
    bool comFormatacao = true;
    bool comApostrofe = true;
    bool soHora = false;
};

// O dialeto do banco: o próprio arquivo do Access, ou tabelas vinculadas a um
// SQL Server. Os números são os que o arquivo de configuração do relatório leva.
enum class TipoBanco : qint32 { Access = 0, SqlServer = 1 };

class Camada_BaseDados {
public:
    // ambiente: o nome do programa dá nome às consultas de passagem e à
    // pasta da cópia local.
    explicit Camada_BaseDados(util::Ambiente ambiente = {});
    ~Camada_BaseDados();
    Camada_BaseDados(const Camada_BaseDados &) = delete;
    Camada_BaseDados &operator=(const Camada_BaseDados &) = delete;

    // ---- membros públicos, na ordem da classe
    jet::Database BancoDados;
    QString BancoDados_Local;
    QString BancoDados_Senha;
    qint32 RegistrosAfetados = 0;
    qint32 ErroNumero = 0;
    QString ErroDescricao;
    TipoBanco TipoBancoDados = TipoBanco::Access;
    QString SQL_Servidor, SQL_User, SQL_Base, SQL_Password;
    QString cConsultaExecutar, cConsultaPadrao;
    std::vector<Camada_BaseDados_Estrutura> EditarCampoValor;
    QString CodigoFluxoTemp, CodigoMovTemp, CodigoMovBancariaTemp, CodigoChequeTemp, CodigoCreditoTemp,
        CodigoSenhaTemp, CodigoCupomTemp;
    qint32 MinhaUN = 1;
    QString MinhaMaquina;
    QString VersaoBase;
    QString vBancoOriginal_Conexao;

    // ---- sessão
    void BASE_Definir(QString &vLocal, QString &vSenha, const OpcoesBase &opcoes);
    // A mesma rotina com os argumentos na ordem de sempre; vTrocarSenha não tem efeito.
    void BASE_Definir(QString &vLocal, QString &vSenha, bool vRotinaQueChamaTemTratamentoErro,
                      bool vCopiarSQLParaTemp, bool vTenhoDadosBancoOriginal, bool vTrocarSenha,
                      bool vSQLServerNaoExcluirTemporario, bool vForcarUtilizacaoSQLServerLocal);
    bool Existe_Tabela(const QString &vTabela) const;
    bool Existe_Campo(const QString &vTabela, const QString &vCampo) const;
    static bool Outros_Arquivos_ExisteDiretorio(const QString &vDiretorio);
    bool Outros_Arquivos_ExisteArquivo(const QString &vPath);
    static QString Outros_Arquivos_RetornaBanco(const QString &vLocalBanco);
    static void pExcluirArquivoLocal(const QString &vArquivo);
    void Outros_Buscar_Dados_CFG();
    static QString Outros_BuscarNumeroMaquinas() { return QStringLiteral("99"); }
    QString Outros_ValorParametroConexao(const QString &vConexao, const QString &vChave) const;
    // Pasta da cópia local de um front-end.
    QString pastaCopiaLocal() const;

    // ---- dialeto
    QString Con_Texto(const QString &vExpressao) const;
    QString Con_Valor(const QVariant &vValor, bool vDivisao = false) const;
    QString Con_Boolean(bool vTrue) const;
    QString Con_DataHora(const QVariant &vExpressao, const OpcoesDataHora &opcoes) const;
    QString Con_DataHora(const QVariant &vExpressao, bool vComHora, bool vComFormatacao, bool vComApostrofe,
                         bool vSoHora) const;
    QString Con_IIf(const QString &vExpressao, const QString &vParteVerdadeira, const QString &vParteFalsa,
                    bool vNaoFinalizar = false) const;
    QString Con_IsNull(const QString &vExpressao, bool vNot) const;
    QString Con_CaracterEspecial(const QString &vExpressao) const;
    QString Con_Idioma() const;

    // ---- leitura e comandos
    // Quem chama e trata o erro recebe a exceção; senão a camada relata e
    // devolve vazio. Tempo limite em segundos, só no SQL Server.
    struct OpcoesLeitura {
        bool editavel = false;
        bool chamadorTrataErro = false;
        int tempoLimite = 270;
    };
    struct OpcoesComando {
        bool chamadorTrataErro = false;
        bool comoAccess = false;     // pelo motor mesmo com o SQL Server
        bool definirIdioma = false;  // SET LANGUAGE antes do comando
        int tempoLimite = 270;
    };
    std::optional<jet::Recordset> ler(QString sql, const OpcoesLeitura &opcoes);
    // sql volta com o texto que foi ao servidor.
    void executar(QString &sql, const OpcoesComando &opcoes);
    std::optional<jet::Recordset> CONSULTA_Carregar(QString vSQL, bool vEdit, bool vRotinaQueChamaTemTratamentoErro,
                                                    int vTimeOut)
    {
        return ler(std::move(vSQL), {vEdit, vRotinaQueChamaTemTratamentoErro, vTimeOut});
    }
    void COMANDO_Executar(QString &vSQL, bool vRotinaQueChamaTemTratamentoErro, bool vRodarComoAccess = false,
                          bool vDefinirIdioma = false, int vTimeOut = 270)
    {
        executar(vSQL, {vRotinaQueChamaTemTratamentoErro, vRodarComoAccess, vDefinirIdioma, vTimeOut});
    }
    void CONSULTA_CriarConsultaPassagem(bool vExecutar);
    bool Existe_Consulta(const QString &vNome) const;

    // ---- editor de registros
    void EDITAR_Limpar();
    void EDITAR_CampoValor(const QString &vCampo, const QVariant &vValor, int vTipo);
    void EDITAR_Executar_INSERT(const QString &vTabela, bool vRotinaQueChamaTemTratamentoErro,
                                bool vCopiandoRegistro = false, bool bInsert_Key_Unidade_Negocio = false);
    void EDITAR_Executar_UPDATE(const QString &vTabela, const QString &vWhere, bool vRotinaQueChamaTemTratamentoErro,
                                bool vRodarComoAccess = false, int vTimeOut = 270);
    // Os textos que o editor e as consultas de passagem mandam, no dialeto atual.
    QString EDITAR_TextoINSERT(const QString &vTabela, bool bInsert_Key_Unidade_Negocio) const;
    QString EDITAR_TextoUPDATE(const QString &vTabela, const QString &vWhere) const;
    QString CONSULTA_TextoPassagem(const QString &vSQL) const;
    QString COMANDO_TextoPassagem(const QString &vSQL, bool vDefinirIdioma) const;
    void Editar_Trocar_CodigoMov();
    void Editar_Trocar_CodigoCupom();
    void Editar_Trocar_CodigoMovBancaria();
    void Editar_Trocar_CodigoSenha();
    void Editar_Trocar_CodigoCredito();
    void Editar_Trocar_CodigoCheque();
    void Editar_Trocar_CodigoFluxo();
    static void Outros_Aguardar(double vSegundos);

    // ---- erros
    void Erro_Limpar();
    void Erro_Carregar(const jet::ErroJet &erro);
    struct OpcoesErro {
        bool mostrar = true;
        bool atualizacao = false;  // "na ATUALIZAÇÃO da base"
        bool linkDuplicado = false;
        bool msgMovimentacao = false;  // "A movimentação não foi efetuada..."
    };
    qint16 tratarErro(const QString &rotina, const QString &detalhe, const OpcoesErro &opcoes);
    qint16 Erro_Tratar(bool vMostrarErro, const QString &vRotinaErro, const QString &vDetalhe, bool vAtualizacao,
                       bool vLinkDuplicado, bool vMsgMovimentacao, const QString &sSQL)
    {
        (void)sSQL;  // os chamadores passam a instrução; a mensagem não a mostra
        return tratarErro(vRotinaErro, vDetalhe, {vMostrarErro, vAtualizacao, vLinkDuplicado, vMsgMovimentacao});
    }

private:
    struct Renumeracao;
    void trocarCodigo(const Renumeracao &r, QString &codigoTemp);
    void relatar(const jet::ErroJet &e, const QString &rotina);
    void fecharBanco();

    util::Ambiente ambiente_;
    QString vBancoOriginal_Local;
    QString vConexaoDaCopia;
};

// Código de 10 dígitos: unidade em dois dígitos e contador em oito. Fora de
// um inteiro de 32 bits lança o erro 6 (Estouro).
qint32 codigoComUnidade(qint32 unidade, qint64 contador);
