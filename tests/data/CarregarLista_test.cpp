#include "Auxiliar.h"

#include "data/Camada_BaseDados.h"
#include "data/CarregarLista.h"

class CarregarLista : public ComMensagens {};

TEST_F(CarregarLista, PrimeiraLinhaCodigosEFalha)
{
    jet::Database db = novoBanco();
    db.Execute("CREATE TABLE TABELA_FOR (CODIGO LONG, NOME TEXT(40), INATIVO YESNO)");
    db.Execute("INSERT INTO TABELA_FOR VALUES (1, '  AMBEV  ', FALSE)");
    db.Execute("INSERT INTO TABELA_FOR VALUES (2, NULL, FALSE)");
    db.Execute("INSERT INTO TABELA_FOR VALUES (3, 'Velho', TRUE)");
    Camada_BaseDados camada;
    QString local = caminho("Zelta.mdb"), senha = ";pwd=segredo";
    camada.BASE_Definir(local, senha, {.rotinaTrataErro = true});
    const ItensLista l = pCarregarLista(camada, "TABELA_FOR WHERE INATIVO = " + camada.Con_Boolean(false), "NOME", "CODIGO",
                                        "Fornecedores", "Todos");
    ASSERT_EQ(l.itens.size(), 3u);
    EXPECT_EQ(l.itens[0].texto, " (Todos)");
    EXPECT_EQ(l.itens[0].codigo, "-1");
    EXPECT_EQ(l.itens[1].texto, "AMBEV");
    EXPECT_EQ(l.itens[2].texto, "");
    EXPECT_EQ(l.itens[2].codigo, "2");
    EXPECT_TRUE(l.selecionarPrimeiro);
    const ItensLista semCodigo = pCarregarLista(camada, "TABELA_FOR", "DISTINCT NOME", "", "Nomes", "");
    EXPECT_EQ(semCodigo.itens.size(), 3u);
    EXPECT_FALSE(semCodigo.selecionarPrimeiro);
    EXPECT_TRUE(mensagens.mostradas.empty());
    pCarregarLista(camada, "NaoExiste", "NOME", "CODIGO", "Categorias", "Todas");
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Ocorreu o erro 3078 e a lista de Categorias não foi carregada completamente."));
}
