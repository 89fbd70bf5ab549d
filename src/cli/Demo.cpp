// zelta-cli demo: um depósito de bebidas e gás de verdade, para experimentar
// o programa, para os testes e, com --grande, para os benchmarks.
#include "BancoEmConstrucao.h"
#include "Comum.h"

#include "config/SenhaBanco.h"
#include "containers/AtualizarBanco.h"
#include "util/EmbaralharSenha.h"
#include "data/motor/dao/Motor.h"
#include "data/motor/dao/Transacao.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <random>

namespace cli {

namespace {

using jet::Database;
using jet::Recordset;

// Tabelas da suíte que o programa lê e grava.
const char *const kEstrutura[] = {
    "CREATE TABLE TABELA_FUN (Codigo LONG, Nome TEXT(40), Senha TEXT(10), SENHA_AUXILIAR TEXT(10), LOJA SHORT, "
    "GERENTE YESNO, Vendedor YESNO, OPERADOR YESNO, ADMINISTRATIVO YESNO, TemaZelta LONG, "
    "CONSTRAINT PrimaryKey PRIMARY KEY (Codigo))",
    "CREATE TABLE TABELA_PRO (Codigo TEXT(20), Descricao TEXT(60), Codigo_Vasilhame TEXT(40), USA_VASILHAME YESNO, "
    "Qt_Estoque DOUBLE, Qt_Consignada DOUBLE, QT_ENCOMENDADA DOUBLE, QT_MINIMO DOUBLE, QT_MAXIMO DOUBLE, "
    "Preco_Compra CURRENCY, PRECO_VENDA CURRENCY, PRECO_PROMOCAO CURRENCY, INICIO_PROMOCAO DATE, FINAL_PROMOCAO DATE, "
    "DiasPromocao TEXT(7), SEM_DESCONTO YESNO, SEM_DESCONTO_AUTOMATICO YESNO, Situacao YESNO, OCULTARPRODUTO YESNO, "
    "Fornecedor LONG, CODIGO_FORN TEXT(20), Categoria LONG, Observacoes MEMO, Localizacao TEXT(30), Unidade TEXT(6), "
    "Aplicacao TEXT(60), DATA_CADASTRO DATE, Data_Atualizado DATE, Data_GPO DATE)",
    "CREATE UNIQUE INDEX ID_PRO ON TABELA_PRO (Codigo)",
    "CREATE INDEX Descricao ON TABELA_PRO (Descricao)",
    "CREATE INDEX Vasilhame ON TABELA_PRO (Codigo_Vasilhame)",
    "CREATE INDEX UsaVasilhame ON TABELA_PRO (USA_VASILHAME, Codigo_Vasilhame)",
    "CREATE TABLE TABELA_MOV (Contador COUNTER, Codigo_Contador LONG, Unidade_Negocio LONG, Codigo TEXT(20), "
    "Tipo SHORT, Dia DATE, Quantidade DOUBLE, Saldo_Quantidade DOUBLE, Comentario TEXT(255), Valor CURRENCY, "
    "Data_Inclusao DATE, Funcionario LONG, Movimentacao SHORT, CONSTRAINT PrimaryKey PRIMARY KEY (Contador))",
    "CREATE INDEX Codigo_Contador ON TABELA_MOV (Codigo_Contador)",
    "CREATE TABLE TABELA_ESTOQUE_UN (CODIGO TEXT(20), UNIDADE_NEGOCIO SHORT, UN_ESTOQUE DOUBLE, UN_CONSIGNADA DOUBLE, "
    "UN_ENCOMENDADA DOUBLE, UN_MINIMO DOUBLE, UN_MAXIMO DOUBLE, DATA_VENDA DATE, DATA_CONTAGEM DATE, "
    "CONSTRAINT PrimaryKey PRIMARY KEY (CODIGO, UNIDADE_NEGOCIO))",
    "CREATE TABLE TABELA_NF (Numero LONG, Orcamento LONG, Link LONG)",
    "CREATE TABLE Tabela_Habilita (Codigo LONG, Funcionario LONG, Habilitado YESNO)",
    "CREATE UNIQUE INDEX id_habilita ON Tabela_Habilita (Codigo, Funcionario)",
    "CREATE TABLE TABELA_PRECOS (CODPRO TEXT(20), CODTABPRE LONG, PRECO CURRENCY, "
    "CONSTRAINT PrimaryKey PRIMARY KEY (CODPRO, CODTABPRE))",
    "CREATE TABLE tabela_tabpreco (codtabpre LONG, DescTabPre TEXT(40), CONSTRAINT PrimaryKey PRIMARY KEY (codtabpre))",
    "CREATE TABLE TABELA_PROFOR (CODPRO TEXT(20), CODFOR LONG, CODIGO_FORN TEXT(20))",
    "CREATE INDEX Fornecedor ON TABELA_PROFOR (CODFOR)",
    "CREATE TABLE TABELA_CODIGO (CODIGO TEXT(20), BARRAS TEXT(20))",
    "CREATE UNIQUE INDEX Barras ON TABELA_CODIGO (BARRAS)",
    "CREATE TABLE TABELA_FOR (CODIGO LONG, NOME TEXT(60), INATIVO YESNO, CONSTRAINT PrimaryKey PRIMARY KEY (CODIGO))",
    "CREATE TABLE TABELA_CATEG (CODIGO LONG, NOME TEXT(40), TIPO SHORT, GRUPO TEXT(40), SUB_GRUPO TEXT(40), "
    "CONSTRAINT PrimaryKey PRIMARY KEY (CODIGO))",
    "CREATE TABLE TABELA_EMPRESA (NOME TEXT(60), ENDERECO TEXT(60), BAIRRO TEXT(40), CIDADE TEXT(40), UF TEXT(2), "
    "TELEFONE TEXT(20), CNPJ TEXT(14), IE TEXT(20))",
    "CREATE TABLE TABELA_GRADE (CODIGO TEXT(20), TAMANHO TEXT(10), COR TEXT(20))",
    "CREATE TABLE Tabela_Nota1 (Numero LONG, Dia DATE, Valor CURRENCY)",
};

// Colunas de TABELA_CONFIG: texto, data ou número.
const char *const kConfigTexto[] = {
    "Situacao_Tributaria_ICM_Saida_NE", "UF", "Versao", "Senha", "DescricaoAplicacao", "Coletor_Arquivo",
    "BACKUP_QuandoFoiUltimo", "BACKUP_Onde", "Men_CupomTroca", "Men_nota1", "Men_nota2", "Men_nota3", "LeiRetencao",
    "Situacao_Tributaria_ICM_Saida_FE", "Situacao_Tributaria_ICM_Entrada", "Situacao_Tributaria_IPI",
    "Situacao_Tributaria_PIS", "Situacao_Tributaria_PIS_Entrada", "Situacao_Tributaria_Cofins",
    "Situacao_Tributaria_Cofins_Entrada", "Legenda_Gerente", "Legenda_Agrupamento", "SerieNFE", "IDToken", "Token",
    "Men_Boleto_Recibo", "Men_Boleto_Ficha", "TAMANHO_Email", "Lista_Servico",
};
// In criarEstrutura these names become DATE columns, kConfigTexto names become TEXT(255) and
// kConfigNumero names become DOUBLE. The order of the three lists sets the column order of
// TABELA_CONFIG.
const char *const kConfigData[] = {"Hvinicio", "Hvfinal", "TAMANHO_DataAviso"};
// Every numeric setting is created as DOUBLE, including those that hold codes, counts or digit
// widths.
const char *const kConfigNumero[] = {
    "Aliquota_ICM_Saida_NE", "Base_ICM_Saida_NE", "MargemLucro", "Tamanho_codigo", "Desconto", "UltimoCodPro",
    "TaxaJuros", "imposto", "DigitosInicio", "DigitosCodigo", "DigitosPreco", "Percent1", "Percent2", "Percent3",
    "TabPreco1", "TabPreco2", "TabPreco3", "ICM_Frete", "MINHA_UN", "Dias_Folga", "DiasJuros", "Aliquota_PIS",
    "Aliquota_Cofins", "Multa", "Coletor_Codigo", "Coletor_Quantidade", "Margem_Fixa", "TabPreWeb", "validade_troca",
    "Vencendo", "Vencidos", "LimiteCaixaPDV", "Limite_Credito", "Base_ICM_Saida_FE", "Modelo_Determinacao_ICM",
    "Modelo_Determinacao_ICM_ST", "Margem_Valor_Agregado", "Calculo_IPI", "Base_IPI", "Aliquota_IPI_Saida",
    "Valor_IPI", "Calculo_PIS", "Base_PIS", "Valor_PIS", "Calculo_PIS_Entrada", "Base_PIS_Entrada",
    "Aliquota_PIS_Entrada", "Valor_PIS_Entrada", "Calculo_Cofins", "Base_Cofins", "Valor_Cofins",
    "Calculo_Cofins_Entrada", "Base_Cofins_Entrada", "Aliquota_Cofins_Entrada", "Valor_Cofins_Entrada",
    "CODIGO_NATUREZA_RECEITA_PIS_COFINS", "Grupo_Natureza_Receita_PIS_Cofins", "Base_ISS", "Aliquota_ISS",
    "CSOSN_Ent_Simples", "CSOSN_Simples_NE", "CSOSN_Geral_NE", "CSOSN_Simples_FE", "CSOSN_Geral_FE", "ARREDONDAMENTO",
    "Taxa_Boleto", "Limite_Taxa_Boleto", "Aliquota_ICM_Simples", "TAMANHO_Maximo", "DiasVenceCertificado",
};

// One row of TABELA_FUN. A null auxiliar leaves SENHA_AUXILIAR null and a tema of 0 leaves
// TemaZelta null. A loja of -1 is stored as it is.
struct Funcionario {
    int codigo;
    const char *nome;
    const char *senha;
    const char *auxiliar;
    int loja;
    bool gerente, vendedor, operador, administrativo;
    int tema;
};

// Os três primeiros são fixos: o README e os testes contam com eles.
const Funcionario kFuncionarios[] = {
    {1, "ADMINISTRADOR", "1234", nullptr, -1, true, true, true, true, 0},
    {2, "MARIA", "2222", nullptr, 1, false, false, true, false, 2899},
    {3, "JOAO", "3333", nullptr, 2, false, true, false, false, 2896},
    {4, "ANA PAULA", "4444", nullptr, 1, true, false, false, false, 2892},
    {5, "CARLOS EDUARDO", "5555", "12", 1, false, true, false, false, 0},
    {6, "FERNANDA", "6666", nullptr, 1, false, false, false, true, 2890},
    {7, "JOSÉ ANTÔNIO", "7777", nullptr, -1, false, false, true, false, 2902},
    {8, "LUCIANA", "8888", nullptr, 1, false, false, false, false, 0},
    {9, "RAFAEL", "9999", nullptr, 3, false, false, true, false, 2901},
    {10, "PATRÍCIA", "1010", nullptr, 1, false, true, true, false, 2895},
    {11, "MARCOS", "1111", nullptr, 2, true, false, false, false, 2897},
    {12, "BEATRIZ", "1212", "345", 1, false, false, true, false, 2903},
};

// A container product, stored under its own code with no container of its own. Its sale price is
// derived as custo / 0.62, so the purchase price written by gravarProduto comes back to custo. For
// 28.0: 45.1613 is stored as 45.16 for sale, and centavos(45.1613 * 0.62) gives 28.00 for
// purchase.
struct Vasilhame {
    const char *codigo;
    const char *descricao;
    double custo;
    double estoque;
};

// Their codes are also the pool that the --grande receipts draw from, together with the generated
// containers.
const Vasilhame kVasilhames[] = {
    {"ENG600", "ENGRADADO PLÁSTICO 24 GARRAFAS 600ML", 28.0, 140},
    {"ENG1L", "ENGRADADO PLÁSTICO 12 GARRAFAS 1 LITRO", 26.5, 60},
    {"GAR600", "GARRAFA DE VIDRO ÂMBAR 600ML RETORNÁVEL", 1.35, 3100},
    {"GAR1L", "GARRAFA DE VIDRO ÂMBAR 1 LITRO RETORNÁVEL", 1.9, 720},
    {"BAR30", "BARRIL DE CHOPE INOX 30 LITROS", 480.0, 18},
    {"BAR50", "BARRIL DE CHOPE INOX 50 LITROS", 620.0, 9},
    {"GAL20", "GALÃO DE ÁGUA MINERAL 20 LITROS", 22.0, 85},
    {"P13", "BOTIJÃO DE GÁS P13 VAZIO", 165.0, 42},
};

// A product sold inside a returnable container. It gets the next sequential code, USA_VASILHAME
// true and Codigo_Vasilhame set to vasilhame.
struct Vendido {
    const char *descricao;
    const char *vasilhame;
    double preco;
    int fornecedor;
    int categoria;
};

// Codes are given in array order starting at 0001, because proximoCodigo is created just before
// this list is walked.
const Vendido kVendidos[] = {
    {"CERVEJA BRAHMA CHOPP 600ML RETORNÁVEL", "GAR600", 7.49, 1, 1},
    {"CERVEJA SKOL PILSEN 600ML RETORNÁVEL", "GAR600", 7.29, 1, 1},
    {"CERVEJA ANTARCTICA ORIGINAL 600ML RETORNÁVEL", "GAR600", 8.99, 1, 1},
    {"CERVEJA POLAR EXPORT 600ML RETORNÁVEL", "GAR600", 7.79, 1, 1},
    {"CERVEJA BRAHMA CHOPP 1 LITRO RETORNÁVEL", "GAR1L", 10.49, 1, 1},
    {"CERVEJA SKOL PILSEN 1 LITRO RETORNÁVEL", "GAR1L", 10.29, 1, 1},
    {"REFRIGERANTE GUARANÁ ANTARCTICA 1 LITRO VIDRO", "GAR1L", 6.49, 1, 2},
    {"ENGRADADO CERVEJA BRAHMA 600ML COM 24", "ENG600", 169.9, 1, 1},
    {"ENGRADADO CERVEJA SKOL 600ML COM 24", "ENG600", 164.9, 1, 1},
    {"ENGRADADO CERVEJA BRAHMA 1 LITRO COM 12", "ENG1L", 119.9, 1, 1},
    {"CHOPE PILSEN HEINEKEN BARRIL 30 LITROS", "BAR30", 749.0, 2, 1},
    {"CHOPE PILSEN BRAHMA BARRIL 30 LITROS", "BAR30", 649.0, 1, 1},
    {"CHOPE PILSEN BRAHMA BARRIL 50 LITROS", "BAR50", 999.0, 1, 1},
    {"ÁGUA MINERAL SARANDI GALÃO 20 LITROS", "GAL20", 14.0, 6, 3},
    {"ÁGUA MINERAL SÃO LOURENÇO GALÃO 20 LITROS", "GAL20", 16.5, 6, 3},
    {"GÁS DE COZINHA ULTRAGAZ P13", "P13", 119.0, 4, 4},
    {"GÁS DE COZINHA LIQUIGÁS P13", "P13", 117.0, 5, 4},
    {"GELO EM CUBOS 5KG NA CAIXA RETORNÁVEL", "XCAIXA", 12.0, 9, 8},
};

// One row of TABELA_FOR; inativo goes to INATIVO.
struct Fornecedor {
    int codigo;
    const char *nome;
    bool inativo;
};

const Fornecedor kFornecedores[] = {
    {1, "AMBEV S.A.", false},
    {2, "HEINEKEN BRASIL", false},
    {3, "COCA-COLA FEMSA", false},
    {4, "ULTRAGAZ DISTRIBUIDORA", false},
    {5, "LIQUIGÁS DISTRIBUIDORA", false},
    {6, "ÁGUAS MINERAIS SARANDI", false},
    {7, "VINÍCOLA AURORA", false},
    {8, "PEPSICO DO BRASIL", false},
    {9, "DISTRIBUIDORA GAÚCHA DE GELO", false},
    {10, "BEBIDAS FRUKI (ANTIGO)", true},
};

struct Categoria {
    int codigo;
    const char *nome;
    int tipo;
    const char *grupo;
    const char *subgrupo;
};

// The categoria fields elsewhere refer to these codes; 5 is given to every container and to every
// special product.
const Categoria kCategorias[] = {
    {1, "CERVEJAS", 1, "BEBIDAS ALCOÓLICAS", "CERVEJAS E CHOPES"},
    {2, "REFRIGERANTES", 1, "BEBIDAS NÃO ALCOÓLICAS", "REFRIGERANTES"},
    {3, "ÁGUAS", 1, "BEBIDAS NÃO ALCOÓLICAS", "ÁGUAS"},
    {4, "GÁS", 1, "GÁS E COMBUSTÍVEIS", ""},
    {5, "VASILHAMES", 1, "VASILHAMES", ""},
    {6, "VINHOS", 1, "BEBIDAS ALCOÓLICAS", "VINHOS E ESPUMANTES"},
    {7, "DESTILADOS", 1, "BEBIDAS ALCOÓLICAS", "DESTILADOS"},
    {8, "MERCEARIA", 1, "ALIMENTOS", "MERCEARIA"},
    {9, "SALGADINHOS", 1, "ALIMENTOS", "SALGADINHOS"},
    {10, "SUCOS", 1, "BEBIDAS NÃO ALCOÓLICAS", "SUCOS"},
    {20, "DESPESAS GERAIS", 0, "", ""},
};

// Sortimento comum: tipo x marca x embalagem.
struct Linha {
    // Each marca is combined with each embalagem into one product, so the first line gives 14 × 6
    // = 84 products.
    const char *tipo;
    std::initializer_list<const char *> marcas;
    std::initializer_list<const char *> embalagens;
    // Scaled by a random factor from 0.8 to 1.6, and by 11 more when the package name contains
    // "PACK".
    double precoBase;
    int fornecedor;
    int categoria;
};

// Codes continue after the sold products: with 18 entries in kVendidos, the first product built
// from these lines is 0019.
const Linha kLinhas[] = {
    {"CERVEJA", {"BRAHMA", "SKOL", "ANTARCTICA", "HEINEKEN", "AMSTEL", "BUDWEISER", "STELLA ARTOIS", "CORONA", "POLAR", "ORIGINAL",
      "EISENBAHN", "BADEN BADEN", "SPATEN", "PATAGONIA"},
     {"LATA 350ML", "LATÃO 473ML", "LONG NECK 330ML", "PACK 12 LATAS 350ML", "LATA 269ML", "GARRAFA 600ML DESCARTÁVEL"},
     4.2, 1, 1},
    {"REFRIGERANTE", {"COCA-COLA", "GUARANÁ ANTARCTICA", "PEPSI", "FANTA LARANJA", "SPRITE", "SODA LIMONADA", "H2OH",
      "KUAT", "SCHWEPPES"},
     {"LATA 350ML", "PET 600ML", "PET 2 LITROS", "PET 1,5 LITRO", "PET 1 LITRO", "LATA 220ML"}, 3.9, 3, 2},
    {"ÁGUA MINERAL", {"SARANDI", "SÃO LOURENÇO", "CRYSTAL", "BONAFONT"}, {"500ML SEM GÁS", "500ML COM GÁS", "1,5 LITRO", "5 LITROS"}, 1.8, 6, 3},
    {"SUCO", {"DEL VALLE", "SUFRESH", "MAGUARY", "ADES"}, {"UVA 1 LITRO", "LARANJA 1 LITRO", "PÊSSEGO 1 LITRO", "MARACUJÁ 1 LITRO", "CAJU 1 LITRO", "MANGA 1 LITRO"}, 6.5, 8, 10},
    {"VINHO", {"AURORA", "SALTON", "MIOLO", "CASA VALDUGA", "CHANDON", "PERGOLA"}, {"TINTO SECO 750ML", "BRANCO SUAVE 750ML", "ESPUMANTE BRUT 750ML"}, 32.0, 7, 6},
    {"DESTILADO", {"CACHAÇA 51", "YPIÓCA", "SMIRNOFF", "JOHNNIE WALKER RED", "VELHO BARREIRO", "ABSOLUT", "TANQUERAY"}, {"965ML", "1 LITRO"}, 24.0, 8, 7},
    {"SALGADINHO", {"ELMA CHIPS RUFFLES", "ELMA CHIPS DORITOS", "CHEETOS", "TORCIDA"}, {"PACOTE 96G", "PACOTE 45G"}, 5.5, 8, 9},
    {"ENERGÉTICO", {"RED BULL", "MONSTER", "TNT"}, {"LATA 250ML", "LATA 473ML"}, 8.9, 8, 2},
    {"ISOTÔNICO", {"GATORADE", "POWERADE", "MATTE LEÃO"}, {"500ML", "1,5 LITRO"}, 5.9, 8, 10},
    {"MERCEARIA", {"GELO", "CARVÃO", "COPO DESCARTÁVEL"}, {"PACOTE 2KG", "SACO 5KG", "PACOTE 50 UNIDADES"}, 7.0, 9, 8},
};

// A Mersenne Twister with a fixed seed, so the same seed gives the same data (dates still follow
// today). Every draw comes from one engine, so adding, removing or reordering a draw shifts every
// value drawn after it.
class Gerador {
public:
    explicit Gerador(unsigned semente) : aleatorio_(semente) {}
    // Both ends are included: inteiro(1, 5) can return 1 or 5.
    int inteiro(int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(aleatorio_); }
    // The upper end is excluded: real(0, 1) lies in [0, 1).
    double real(double de, double ate) { return std::uniform_real_distribution<double>(de, ate)(aleatorio_); }
    // Because real(0, 1) never reaches 1, chance(1) is always true and chance(0) always false.
    bool chance(double p) { return real(0, 1) < p; }

private:
    std::mt19937 aleatorio_;
};

// Rounds to two decimals: 7.4938 gives 749.38, rounded to 749, then 7.49.
double centavos(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// A null password gives an empty string, and so does a scrambling that returns no value.
QString senhaEmbaralhada(const char *senha)
{
    return senha ? util::fEmbaralharSenha(QString::fromUtf8(senha), true).value_or(QString()) : QString();
}

QString codigoBarras(int n)
{
    // EAN-13 brasileiro (789) com dígito verificador.
    const QString base = QStringLiteral("789%1").arg(n, 9, 10, QLatin1Char('0'));
    int soma = 0;
    // Weight 1 at even positions and 3 at odd ones. For n = 1 the base is 789000000001: 7 + 8×3 +
    // 9 + 1×3 = 43.
    for (int i = 0; i < 12; ++i)
        soma += base[i].digitValue() * (i % 2 ? 3 : 1);
    // The outer % 10 turns a sum ending in 0 into check digit 0 instead of 10; for the sum 43 the
    // digit is 7, giving 7890000000017.
    return base + QString::number((10 - soma % 10) % 10);
}

// Appends one row to an open TABELA_PRO recordset. The draws from g happen in a fixed order in
// every call, which keeps the whole database repeatable for a given seed.
void gravarProduto(Recordset &rs, Gerador &g, const QString &codigo, const QString &descricao, const QVariant &vasilhame,
                   bool usaVasilhame, double preco, int fornecedor, int categoria, double estoque)
{
    const QDate hoje = QDate::currentDate();
    rs.AddNew();
    rs.SetField("Codigo", codigo);
    rs.SetField("Descricao", descricao);
    rs.SetField("Codigo_Vasilhame", vasilhame);
    rs.SetField("USA_VASILHAME", usaVasilhame);
    rs.SetField("Qt_Estoque", estoque);
    rs.SetField("Qt_Consignada", 0.0);
    // About one product in ten has a pending order of 6 to 48 units.
    rs.SetField("QT_ENCOMENDADA", g.chance(0.1) ? g.inteiro(6, 48) : 0);
    // Minimum is a quarter of the stock and maximum twice the stock plus 10, both rounded down:
    // stock 140 gives 35 and 290.
    rs.SetField("QT_MINIMO", std::floor(estoque / 4));
    rs.SetField("QT_MAXIMO", std::floor(estoque * 2 + 10));
    // The purchase price is always 62% of the sale price.
    rs.SetField("Preco_Compra", centavos(preco * 0.62));
    rs.SetField("PRECO_VENDA", centavos(preco));
    // About 8% go on sale at 10% off, from 1 to 20 days ago until 5 to 40 days ahead, on one of
    // two day patterns.
    if (g.chance(0.08)) {
        rs.SetField("PRECO_PROMOCAO", centavos(preco * 0.9));
        rs.SetField("INICIO_PROMOCAO", hoje.addDays(-g.inteiro(1, 20)));
        rs.SetField("FINAL_PROMOCAO", hoje.addDays(g.inteiro(5, 40)));
        rs.SetField("DiasPromocao", g.chance(0.5) ? QStringLiteral("1234567") : QStringLiteral("0000067"));
    }
    rs.SetField("SEM_DESCONTO", g.chance(0.05));
    rs.SetField("SEM_DESCONTO_AUTOMATICO", false);
    // About 3% of products come out inactive.
    rs.SetField("Situacao", !g.chance(0.03));
    rs.SetField("OCULTARPRODUTO", false);
    rs.SetField("Fornecedor", fornecedor);
    // The supplier's code joins supplier and product, e.g. F1-0001.
    rs.SetField("CODIGO_FORN", QStringLiteral("F%1-%2").arg(fornecedor).arg(codigo));
    rs.SetField("Categoria", categoria);
    if (g.chance(0.1))
        rs.SetField("Observacoes", QStringLiteral("Conferir validade na entrega. Manter em local fresco."));
    rs.SetField("Localizacao", QStringLiteral("CORREDOR %1 - PRATELEIRA %2").arg(g.inteiro(1, 8)).arg(g.inteiro(1, 5)));
    rs.SetField("Unidade", QStringLiteral("UN"));
    rs.SetField("Aplicacao", QString());
    rs.SetField("DATA_CADASTRO", hoje.addDays(-g.inteiro(0, 900)));
    rs.SetField("Data_Atualizado", hoje.addDays(-g.inteiro(0, 60)));
    rs.SetField("Data_GPO", hoje.addDays(-g.inteiro(0, 60)));
    rs.Update();
}

// Runs the DDL in array order, so each index comes right after its table. TABELA_CONFIG is built
// last from the three name lists.
void criarEstrutura(Database &db)
{
    for (const char *ddl : kEstrutura)
        db.Execute(QString::fromUtf8(ddl));
    QStringList colunas;
    for (const char *c : kConfigTexto)
        colunas << QString::fromLatin1(c) + QStringLiteral(" TEXT(255)");
    for (const char *c : kConfigData)
        colunas << QString::fromLatin1(c) + QStringLiteral(" DATE");
    for (const char *c : kConfigNumero)
        colunas << QString::fromLatin1(c) + QStringLiteral(" DOUBLE");
    db.Execute(QStringLiteral("CREATE TABLE TABELA_CONFIG (") + colunas.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

void preencherConfiguracao(Database &db)
{
    // The configuration holds a single row. Columns not listed below stay null.
    Recordset rs = db.OpenRecordset("TABELA_CONFIG", jet::dbOpenTable);
    rs.AddNew();
    const std::pair<const char *, QVariant> valores[] = {
        {"Situacao_Tributaria_ICM_Saida_NE", "00"}, {"Aliquota_ICM_Saida_NE", 17}, {"Base_ICM_Saida_NE", 100},
        {"MargemLucro", 60}, {"UF", "RS"}, {"Tamanho_codigo", 4}, {"Desconto", 0}, {"UltimoCodPro", 0},
        {"TaxaJuros", 0}, {"imposto", 0}, {"DigitosInicio", 2}, {"DigitosCodigo", 4}, {"DigitosPreco", 7},
        {"Percent1", 0}, {"Percent2", 0}, {"Percent3", 0}, {"TabPreco1", 1}, {"TabPreco2", 2}, {"TabPreco3", 0},
        {"ICM_Frete", 0}, {"Versao", "10.01"}, {"MINHA_UN", 1}, {"Dias_Folga", 0},
        {"Senha", senhaEmbaralhada("ZELTA")}, {"DiasJuros", 0}, {"DescricaoAplicacao", "Aplicação"},
        {"Aliquota_PIS", 0}, {"Aliquota_Cofins", 0}, {"Multa", 0}, {"Coletor_Arquivo", "Produto"},
        {"Coletor_Codigo", 14}, {"Coletor_Quantidade", 6}, {"BACKUP_QuandoFoiUltimo", ""}, {"BACKUP_Onde", ""},
        {"SerieNFE", "1"}, {"DiasVenceCertificado", 10},
    };
    for (const auto &[coluna, valor] : valores)
        rs.SetField(QString::fromLatin1(coluna), valor);
    rs.Update();
}

// Uma linha da tabela por item da lista, com os campos que preencher põe.
template <typename Lista, typename Preencher>
void inserirLinhas(Database &db, const char *tabela, const Lista &itens, Preencher preencher)
{
    // The recordset is opened once for the whole list. Each item gets AddNew, the fill and Update,
    // so the lambdas only need to set fields.
    Recordset rs = db.OpenRecordset(QLatin1String(tabela), jet::dbOpenTable);
    for (const auto &item : itens) {
        rs.AddNew();
        preencher(rs, item);
        rs.Update();
    }
}

void preencherCadastros(Database &db, Gerador &g)
{
    inserirLinhas(db, "TABELA_FUN", kFuncionarios, [](Recordset &rs, const Funcionario &f) {
        rs.SetField("Codigo", f.codigo);
        rs.SetField("Nome", QString::fromUtf8(f.nome));
        rs.SetField("Senha", senhaEmbaralhada(f.senha));
        rs.SetField("SENHA_AUXILIAR", f.auxiliar ? QVariant(senhaEmbaralhada(f.auxiliar)) : QVariant());
        rs.SetField("LOJA", f.loja);
        rs.SetField("GERENTE", f.gerente);
        rs.SetField("Vendedor", f.vendedor);
        rs.SetField("OPERADOR", f.operador);
        rs.SetField("ADMINISTRATIVO", f.administrativo);
        rs.SetField("TemaZelta", f.tema ? QVariant(f.tema) : QVariant());
    });
    inserirLinhas(db, "TABELA_FOR", kFornecedores, [](Recordset &rs, const Fornecedor &f) {
        rs.SetField("CODIGO", f.codigo);
        rs.SetField("NOME", QString::fromUtf8(f.nome));
        rs.SetField("INATIVO", f.inativo);
    });
    inserirLinhas(db, "TABELA_CATEG", kCategorias, [](Recordset &rs, const Categoria &c) {
        rs.SetField("CODIGO", c.codigo);
        rs.SetField("NOME", QString::fromUtf8(c.nome));
        rs.SetField("TIPO", c.tipo);
        rs.SetField("GRUPO", QString::fromUtf8(c.grupo));
        rs.SetField("SUB_GRUPO", QString::fromUtf8(c.subgrupo));
    });
    db.Execute("INSERT INTO tabela_tabpreco (codtabpre, DescTabPre) VALUES (1, 'ATACADO')");
    db.Execute("INSERT INTO tabela_tabpreco (codtabpre, DescTabPre) VALUES (2, 'VAREJO')");
    db.Execute("INSERT INTO tabela_tabpreco (codtabpre, DescTabPre) VALUES (3, 'DISTRIBUIDOR')");
    db.Execute("INSERT INTO TABELA_NF (Numero, Orcamento, Link) VALUES (1520, 310, 0)");
    db.Execute("INSERT INTO TABELA_EMPRESA VALUES ('Distribuidora de Bebidas Água Viva Ltda', "
               "'Rua Sete de Setembro, 1450 - Loja 2', 'Nossa Senhora de Fátima', 'Santa Maria', 'RS', "
               "'(55) 3222-1234', '12345678000195', '0960012345')");
    // Five notes numbered 4001 to 4005, dated one to five days back as dd/MM/yyyy through CVDate,
    // with values from 50 to 900 drawn from g.
    for (int i = 1; i <= 5; ++i)
        db.Execute(QStringLiteral("INSERT INTO Tabela_Nota1 (Numero, Dia, Valor) VALUES (%1, CVDate('%2'), %3)")
                       .arg(4000 + i)
                       .arg(QDate::currentDate().addDays(-i).toString(QStringLiteral("dd/MM/yyyy")))
                       .arg(g.inteiro(50, 900)));
}

// Five table recordsets stay open together. Each product written is followed by complementos,
// which draws its prices, barcode, extra supplier and store stock.
void preencherProdutos(Database &db, Gerador &g)
{
    Recordset pro = db.OpenRecordset("TABELA_PRO", jet::dbOpenTable);
    Recordset precos = db.OpenRecordset("TABELA_PRECOS", jet::dbOpenTable);
    Recordset barras = db.OpenRecordset("TABELA_CODIGO", jet::dbOpenTable);
    Recordset profor = db.OpenRecordset("TABELA_PROFOR", jet::dbOpenTable);
    Recordset estoqueUn = db.OpenRecordset("TABELA_ESTOQUE_UN", jet::dbOpenTable);
    // Counts every product across all three loops. Each one gets a distinct number, so the
    // barcodes never clash with the unique Barras index, even though only some products get one.
    int sequencia = 0;
    auto complementos = [&](const QString &codigo, double preco, int fornecedor, double estoque) {
        ++sequencia;
        // Tables 1 and 2 always get a price and table 3 only 30% of the time, at 0.9, 1.0 and 0.85
        // of the price: 10.00 gives 9.00, 10.00 and 8.50.
        for (int tabela = 1; tabela <= 3; ++tabela) {
            if (tabela == 3 && !g.chance(0.3))
                continue;
            precos.AddNew();
            precos.SetField("CODPRO", codigo);
            precos.SetField("CODTABPRE", tabela);
            precos.SetField("PRECO", centavos(preco * (tabela == 1 ? 0.9 : tabela == 2 ? 1.0 : 0.85)));
            precos.Update();
        }
        if (g.chance(0.4)) {
            barras.AddNew();
            barras.SetField("CODIGO", codigo);
            barras.SetField("BARRAS", codigoBarras(sequencia));
            barras.Update();
        }
        if (g.chance(0.25)) {
            profor.AddNew();
            profor.SetField("CODPRO", codigo);
            // The extra supplier is fornecedor % 9 + 1, so 1 gives 2 and 9 gives 1. For suppliers
            // 1 to 9 it always differs from the main one and is never 10.
            profor.SetField("CODFOR", fornecedor % 9 + 1);
            profor.SetField("CODIGO_FORN", QStringLiteral("ALT-%1").arg(codigo));
            profor.Update();
        }
        if (g.chance(0.5)) {
            estoqueUn.AddNew();
            estoqueUn.SetField("CODIGO", codigo);
            // Only business unit 1 gets a stock row, for about half of the products.
            estoqueUn.SetField("UNIDADE_NEGOCIO", 1);
            estoqueUn.SetField("UN_ESTOQUE", estoque);
            estoqueUn.SetField("UN_CONSIGNADA", 0.0);
            estoqueUn.SetField("UN_ENCOMENDADA", 0.0);
            estoqueUn.SetField("UN_MINIMO", std::floor(estoque / 4));
            estoqueUn.SetField("UN_MAXIMO", std::floor(estoque * 2 + 10));
            estoqueUn.Update();
        }
    };
    // Containers are written first under their own codes, without a container of their own, with
    // supplier 1 and category 5.
    for (const Vasilhame &v : kVasilhames) {
        gravarProduto(pro, g, QString::fromLatin1(v.codigo), QString::fromUtf8(v.descricao), QVariant(), false, v.custo / 0.62,
                      1, 5, v.estoque);
        complementos(QString::fromLatin1(v.codigo), v.custo / 0.62, 1, v.estoque);
    }
    int numero = 1;
    // Four digits, padded with zeros: 1 gives "0001". The width is only a minimum, so past 9999
    // the codes get longer.
    auto proximoCodigo = [&] { return QStringLiteral("%1").arg(numero++, 4, 10, QLatin1Char('0')); };
    for (const Vendido &v : kVendidos) {
        const QString codigo = proximoCodigo();
        // A whole number from 0 to 200, stored as a double.
        const double estoque = g.inteiro(0, 200);
        gravarProduto(pro, g, codigo, QString::fromUtf8(v.descricao), QString::fromLatin1(v.vasilhame), true, v.preco,
                      v.fornecedor, v.categoria, estoque);
        complementos(codigo, v.preco, v.fornecedor, estoque);
    }
    for (const Linha &l : kLinhas)
        for (const char *marca : l.marcas)
            for (const char *embalagem : l.embalagens) {
                const QString codigo = proximoCodigo();
                const double preco = l.precoBase * g.real(0.8, 1.6) * (QByteArray(embalagem).contains("PACK") ? 11 : 1);
                const double estoque = g.inteiro(0, 300);
                gravarProduto(pro, g, codigo,
                              QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(l.tipo), QString::fromUtf8(marca),
                                                             QString::fromUtf8(embalagem)),
                              QVariant(), false, preco, l.fornecedor, l.categoria, estoque);
                complementos(codigo, preco, l.fornecedor, estoque);
            }
}

// Os casos da busca dos seletores: acentos e grafias de mesmo som, uma
// promoção só em alguns dias da semana, um vasilhame oculto e um inativo.
// Gerador próprio: o resto do banco não muda.
struct Especial {
    const char *codigo;
    const char *descricao;
    bool situacao, oculto;
    const char *diasPromocao;  // nulo: sem promoção
};

// Each entry produces two products: the container itself and a product coded "U" plus its code
// that uses it.
const Especial kEspeciais[] = {
    {"GFA10", "GARRAFÃO DE ÁGUA MINERAL 10 LITROS", true, false, "0111110"},
    {"CXT40", "CAIXA TÉRMICA PARA CHOPE 40 LITROS", true, false, nullptr},
    {"CXG20", "CAIXA DE GELO ACÚSTICA 20KG", true, false, "1"},
    {"JRR05", "JARRA DE AÇAÍ 5 LITROS", true, false, nullptr},
    {"ENGOC", "ENGRADADO OCULTO", true, true, nullptr},
    {"BARIN", "BARRIL INATIVO", false, false, nullptr},
};

void preencherEspeciais(Database &db)
{
    Gerador g(5150);
    Recordset pro = db.OpenRecordset("TABELA_PRO", jet::dbOpenTable);
    const QDate hoje = QDate::currentDate();
    for (const Especial &e : kEspeciais) {
        const QString codigo = QString::fromLatin1(e.codigo);
        // Fixed price 30 and stock 12.5. Its own settings are rewritten by the UPDATE below.
        gravarProduto(pro, g, codigo, QString::fromUtf8(e.descricao), QVariant(), false, 30.0, 1, 5, 12.5);
        // O produto que usa o vasilhame.
        gravarProduto(pro, g, QStringLiteral("U") + codigo, QStringLiteral("PRODUTO NO ") + QString::fromUtf8(e.descricao),
                      codigo, true, 40.0, 1, 5, 10);
        // Overrides the drawn status, hidden flag and promotion. With diasPromocao the promotion
        // is 25 from three days ago to three days ahead. Without it every promotion field is set
        // to NULL, wiping any promotion gravarProduto may have drawn.
        db.Execute(QStringLiteral("UPDATE TABELA_PRO SET Situacao = %1, OCULTARPRODUTO = %2, PRECO_PROMOCAO = %3, "
                                  "INICIO_PROMOCAO = %4, FINAL_PROMOCAO = %5, DiasPromocao = %6 WHERE Codigo = '%7'")
                       .arg(e.situacao ? "TRUE" : "FALSE", e.oculto ? "TRUE" : "FALSE",
                            e.diasPromocao ? QStringLiteral("25") : QStringLiteral("NULL"),
                            e.diasPromocao ? QStringLiteral("CVDate('%1')").arg(hoje.addDays(-3).toString("dd/MM/yyyy")) : QStringLiteral("NULL"),
                            e.diasPromocao ? QStringLiteral("CVDate('%1')").arg(hoje.addDays(3).toString("dd/MM/yyyy")) : QStringLiteral("NULL"),
                            e.diasPromocao ? QStringLiteral("'%1'").arg(QLatin1String(e.diasPromocao)) : QStringLiteral("NULL"),
                            codigo));
        // The product using the container is forced active, so only the container carries the
        // hidden or inactive case.
        db.Execute(QStringLiteral("UPDATE TABELA_PRO SET Situacao = TRUE WHERE Codigo = 'U%1'").arg(codigo));
    }
}

// --grande: N produtos a mais, dos quais os primeiros vasilhames (todos,
// sem --vasilhames) são vasilhames de si mesmos e os outros usam um deles,
// e um histórico de recibos de dois anos.
void preencherGrande(Database &db, Gerador &g, int n, int vasilhames)
{
    // The receipts table and the Vasilhames column of TABELA_NF exist only in --grande databases.
    db.Execute("CREATE TABLE Tabela_Vasilhames(Codigo LONG, Dia DATE, Funcionario LONG, Codigo_Vasilhame TEXT(40), "
               "Quantidade DOUBLE, QuantidadeBaixada DOUBLE, DataBaixa DATE, Num_NF LONG, FuncionarioBaixa LONG, "
               "Data_GPO DATE, CONSTRAINT ID_Vasilhames PRIMARY KEY (Codigo, Codigo_Vasilhame) )");
    db.Execute("ALTER TABLE Tabela_NF ADD COLUMN Vasilhames LONG ");
    QStringList codigos;
    for (const Vasilhame &v : kVasilhames)
        codigos << QString::fromLatin1(v.codigo);
    {
        Recordset pro = db.OpenRecordset("TABELA_PRO", jet::dbOpenTable);
        static const char *const tipos[] = {"CAIXA PLÁSTICA", "GARRAFA", "BOMBONA", "BARRIL", "ENGRADADO", "CILINDRO", "GALÃO", "PALETE"};
        static const char *const cores[] = {"AZUL", "VERDE", "ÂMBAR", "BRANCA", "PRETA", "VERMELHA", "AMARELA", "TRANSPARENTE"};
        for (int i = 1; i <= n; ++i) {
            // Codes V000001 to V0000nn, padded with zeros to six digits.
            const QString codigo = QStringLiteral("V%1").arg(i, 6, 10, QLatin1Char('0'));
            const QString descricao = QStringLiteral("%1 %2 %3 LITROS MODELO %4")
                                          .arg(QString::fromUtf8(tipos[g.inteiro(0, 7)]), QString::fromUtf8(cores[g.inteiro(0, 7)]))
                                          .arg(g.inteiro(1, 60))
                                          .arg(i);
            const bool ehVasilhame = i <= vasilhames;
            // Each of the other products uses one of the first vasilhames codes: with n = 1000 and
            // vasilhames = 10, V000011 onwards each use one of V000001 to V000010.
            const QString usado = ehVasilhame ? codigo : QStringLiteral("V%1").arg(g.inteiro(1, vasilhames), 6, 10, QLatin1Char('0'));
            gravarProduto(pro, g, codigo, descricao, usado, true, g.real(5, 300), g.inteiro(1, 9), 5, g.inteiro(0, 500));
            if (ehVasilhame)
                codigos << codigo;
        }
    }
    // Ten rows per container, including the eight fixed ones: vasilhames = 10 gives 180 rows.
    const int linhas = 10 * (vasilhames + static_cast<int>(std::size(kVasilhames)));
    const QDateTime inicio = QDateTime(QDate::currentDate().addYears(-2), QTime(8, 0));
    // The span runs from 08:00 two years ago until now.
    const qint64 segundos = inicio.secsTo(QDateTime::currentDateTime());
    Recordset rs = db.OpenRecordset("Tabela_Vasilhames", jet::dbOpenTable);
    int recibo = 0, feitas = 0;
    while (feitas < linhas) {
        ++recibo;
        // Recibos em ordem de data, como foram lançados.
        const QDateTime dia = inicio.addSecs(segundos * feitas / linhas);
        // One to five lines per receipt, capped by the rows still missing, so the total is never
        // passed.
        const int nLinhas = std::min(g.inteiro(1, 5), linhas - feitas);
        QStringList usados;
        for (int k = 0; k < nLinhas; ++k) {
            QString codigo = codigos[g.inteiro(0, codigos.size() - 1)];
            // The key is (Codigo, Codigo_Vasilhame), so a code repeated in the same receipt is
            // skipped without a retry. The receipt ends shorter and the outer loop keeps going
            // until the total is reached.
            if (usados.contains(codigo))
                continue;
            usados << codigo;
            const double quantidade = g.inteiro(1, 48);
            rs.AddNew();
            rs.SetField("Codigo", recibo);
            rs.SetField("Dia", dia);
            // Indexes 0 to 6 pick from the first seven employees, codes 1 to 7.
            rs.SetField("Funcionario", kFuncionarios[g.inteiro(0, 6)].codigo);
            rs.SetField("Codigo_Vasilhame", codigo);
            rs.SetField("Quantidade", quantidade);
            // About 60% of lines are partly returned: a whole part from 20% to 100% of the
            // quantity, 1 to 30 days later, under note 10000 plus the receipt number.
            if (g.chance(0.6)) {
                rs.SetField("QuantidadeBaixada", std::floor(quantidade * g.real(0.2, 1.0)));
                rs.SetField("DataBaixa", dia.date().addDays(g.inteiro(1, 30)));
                rs.SetField("Num_NF", 10000 + recibo);
                rs.SetField("FuncionarioBaixa", 2);
            }
            rs.SetField("Data_GPO", dia.date());
            rs.Update();
            ++feitas;
        }
    }
    // The receipt counter is left at the last number used.
    db.Execute(QStringLiteral("UPDATE TABELA_NF SET Vasilhames = %1").arg(recibo));
    // Os índices da atualização do banco, criados depois das linhas (mais rápido).
    containers::AtualizarBanco(db, [] {});
}

}  // namespace

int comandoDemo(QStringList args)
{
    const QString grande = opcao(args, QStringLiteral("--grande"));
    const QString textoVasilhames = opcao(args, QStringLiteral("--vasilhames"));
    // Exactly one positional argument is allowed, the folder; --vasilhames is accepted only with
    // --grande.
    if (args.size() != 1 || (!textoVasilhames.isEmpty() && grande.isEmpty()))
        return falha(QStringLiteral("Uso: zelta-cli demo [--grande N [--vasilhames V]] PASTA"));
    bool ok = true;
    // An absent --grande, or --grande 0, gives the plain demo database without the large part.
    const int n = grande.isEmpty() ? 0 : grande.toInt(&ok);
    if (!ok || n < 0)
        return falha(QStringLiteral("O número de --grande deve ser um inteiro positivo."));
    const int vasilhames = textoVasilhames.isEmpty() ? n : textoVasilhames.toInt(&ok);
    // Vasilhames must go from 1 to n. Without the option it equals n, so every generated product
    // is a container.
    if (!ok || (n > 0 && (vasilhames < 1 || vasilhames > n)))
        return falha(QStringLiteral("O número de --vasilhames deve ir de 1 ao número de --grande."));
    const QString pasta = args.first();
    if (!QDir().mkpath(pasta))
        return falha(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("Zelta.mdb"));
    const QString existe = QStringLiteral("O arquivo %1 já existe; nada foi alterado.").arg(arquivo);
    // Nothing is touched when the final name already exists. If it shows up later, concluir fails
    // and the same message is given.
    if (QFileInfo::exists(arquivo))
        return falha(existe);
    // Um banco pela metade não serve a ninguém: só o inteiro ganha o nome.
    BancoEmConstrucao construcao(arquivo);
    // Fails while another run holds the lock for this folder's temporary name.
    if (!construcao.reservar())
        return falha(QStringLiteral("Outro zelta-cli demo está criando um banco em %1.").arg(pasta));
    try {
        // db lives inside the try block, so it is closed when the block ends and before concluir,
        // which needs the database closed. On an error the builder's destructor deletes the
        // unfinished files.
        Database db = jet::Workspace::padrao().CreateDatabase(construcao.caminho(), config::senhaBancoDados());
        // A fixed seed, so every run writes the same contents apart from dates taken from today.
        Gerador g(20241213);
        jet::Transacao transacao;
        criarEstrutura(db);
        preencherConfiguracao(db);
        preencherCadastros(db, g);
        preencherProdutos(db, g);
        preencherEspeciais(db);
        if (n > 0)
            preencherGrande(db, g, n, vasilhames);
        // Only after every table is filled are the changes confirmed; an exception before this
        // exits with code 1.
        transacao.confirmar();
    } catch (const jet::ErroJet &e) {
        return falha(e);
    }
    if (!construcao.concluir())
        return falha(existe);
    // On success the only output is the final path.
    escrever(arquivo);
    return 0;
}

}  // namespace cli
