// Instruções quaisquer no tradutor: nenhuma queda, nenhum laço sem fim, e o
// que sai traduzido é SQL que o SQLite aceita, sem nada do SQLite que o
// dialeto do Access não tenha (comentários, várias instruções).
#include "data/motor/sqlite/Conexao.h"
#include "data/motor/dao/Motor.h"
#include "data/motor/dao/Pivo.h"

#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

std::shared_ptr<jet::Conexao> conexao;

[[noreturn]] void falha(const char *motivo, const QString &sql, const QString &traduzido)
{
    std::fprintf(stderr, "%s\nentrada: %s\ntraduzido: %s\n", motivo, qPrintable(sql), qPrintable(traduzido));
    std::abort();
}

// Fora de aspas e colchetes traduzidos não pode haver ; -- nem /*.
void conferirTexto(const QString &sql, const QString &t)
{
    QChar aspa;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (!aspa.isNull()) {
            if (c == aspa)
                aspa = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspa = c;
        } else if (c == QLatin1Char(';')) {
            falha("ponto e vírgula na saída", sql, t);
        } else if (i + 1 < t.size() && ((c == QLatin1Char('-') && t[i + 1] == QLatin1Char('-'))
                                        || (c == QLatin1Char('/') && t[i + 1] == QLatin1Char('*')))) {
            falha("comentário na saída", sql, t);
        }
    }
}

void conferirPreparo(const QString &sql, const QString &t)
{
    sqlite3_stmt *s = nullptr;
    const QByteArray b = t.toUtf8();
    const int rc = sqlite3_prepare_v2(conexao->db(), b.constData(), static_cast<int>(b.size()), &s, nullptr);
    sqlite3_finalize(s);
    if (rc == SQLITE_OK)
        return;
    const QString msg = QString::fromUtf8(sqlite3_errmsg(conexao->db()));
    // Erros de nome ou de sintaxe mostram uma tradução errada; os de sentido
    // (agregado fora do lugar, por exemplo) o Jet também recusaria.
    if (msg.contains(QLatin1String("syntax error")) || msg.contains(QLatin1String("no such"))
        || msg.contains(QLatin1String("unrecognized token")) || msg.contains(QLatin1String("incomplete input")))
        falha(qPrintable(QLatin1String("o SQLite recusou: ") + msg), sql, t);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Fuzz.mdb"));
    jet::Database db = jet::Workspace::padrao().CreateDatabase(arquivo, QStringLiteral("x"), 1);
    for (const char *ddl : {
             "CREATE TABLE Produtos (Codigo TEXT(10) CONSTRAINT PrimaryKey PRIMARY KEY, Descricao TEXT(40), Preco CURRENCY, "
             "Estoque LONG, Curto SHORT, Ativo YESNO, Cadastro DATETIME, Peso DOUBLE)",
             "CREATE TABLE Funcionarios (Codigo LONG, Nome TEXT(30), Senha TEXT(10), Senha_Auxiliar TEXT(10), Unidade LONG)",
             "CREATE TABLE Vendas (Id COUNTER, Codigo TEXT(10), Funcionario LONG, Quantidade LONG, Valor CURRENCY, Dia DATETIME)",
         })
        db.Execute(QString::fromLatin1(ddl));
    db.CreateQueryDef(QStringLiteral("Ativos"), QStringLiteral("SELECT Codigo, Descricao FROM Produtos WHERE Ativo"));
    conexao = std::dynamic_pointer_cast<jet::Conexao>(db.conexao());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho > 4096)
        return 0;
    const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(dados), static_cast<qsizetype>(tamanho));
    try {
        QVariantList valores;
        jet::Traducao t = conexao->traduzir(sql, valores);
        if (t.pivo.ativo()) {
            conferirTexto(sql, t.pivo.valores);
            conferirTexto(sql, t.pivo.coluna);
            conferirPreparo(sql, t.pivo.valores);
            t = jet::expandirPivo(*conexao, t, valores);
        }
        // Estrutura (CREATE, DROP...) só é conferida como texto: prepará-la mudaria o
        // esquema do alvo. Os gatilhos que o motor acrescenta são dele, não da entrada.
        conferirTexto(sql, t.sql);
        if (t.verbo == jet::Verbo::Select || t.verbo == jet::Verbo::Insert || t.verbo == jet::Verbo::Update
            || t.verbo == jet::Verbo::Delete)
            conferirPreparo(sql, t.sql);
        if (!t.sqlComRowid.isEmpty())
            conferirPreparo(sql, t.sqlComRowid);
    } catch (const jet::ErroJet &) {
        // Recusar com um número do Jet é uma resposta válida.
    }
    return 0;
}
