#include "Recordset.h"

#include "ValoresRs.h"

#define SQLITE_ENABLE_COLUMN_METADATA
#include <sqlite3.h>

#include "Conexao.h"
#include "Motor.h"

namespace jet {

namespace {

QString aspasDuplas(const QString &v)
{
    QString s = v;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

}  // namespace

using valores::ligar;
using valores::lerBruto;
using valores::tipoPorValor;

// ------------------------------------------------------------ abertura

Recordset Recordset::consultar(std::shared_ptr<Conexao> con, const QString &sqlAccess, int tipo,
                               const Parametros *parametros)
{
    Recordset rs;
    rs.con_ = std::move(con);
    rs.tipo_ = tipo;
    rs.sqlAccess_ = sqlAccess;
    QVariantList valores;
    const Traducao t = rs.con_->traduzir(sqlAccess, valores);
    if (t.verbo != Verbo::Select)
        throw ErroJet(erro::OperacaoInvalida, descricaoPadrao(erro::OperacaoInvalida));
    completarParametros(t, valores, parametros);
    if (tipo == dbOpenForwardOnly) {
        rs.cursor_ = std::make_shared<Comando>(rs.abrirLeitura(t.sql, valores, false, &t.colunas));
        rs.lerAdiante();
    } else if (tipo == dbOpenDynaset && t.tabelaUnica) {
        rs.tabela_ = t.tabela;
        // rowid escondido na primeira coluna: é por ele que Edit grava.
        rs.carregar(t.sqlComRowid, valores, true, &t.colunas);
    } else {
        rs.carregar(t.sql, valores, false, &t.colunas);
    }
    return rs;
}

Recordset Recordset::deTabela(std::shared_ptr<Conexao> con, const QString &tabela)
{
    Recordset rs;
    rs.con_ = std::move(con);
    rs.tipo_ = dbOpenTable;
    rs.tabela_ = tabela;
    rs.sqlAccess_ = QLatin1Char('[') + tabela + QLatin1Char(']');
    rs.dados_ = std::make_shared<DadosRs>();
    // Colunas já conhecidas; as linhas só quando alguém navegar sem Seek.
    const auto colunas = rs.con_->colunasTabela(tabela);
    if (colunas.isEmpty())
        throw ErroJet(erro::TabelaNaoEncontrada, descricaoPadrao(erro::TabelaNaoEncontrada, tabela));
    const auto meta = rs.con_->metadados(QStringLiteral("tabela:") + tabela.toUpper(), static_cast<int>(colunas.size()), [&] {
        MetadadosRs m;
        for (const auto &[nome, declarado] : colunas) {
            ColunaRs c;
            c.nome = nome;
            c.tipo = tipoDaoDeclarado(declarado, &c.tamanho, &c.autoNumero);
            m.porNome.insert(nome.toUpper(), static_cast<int>(m.colunas.size()));
            m.colunas.push_back(c);
        }
        return m;
    });
    rs.dados_->colunas = meta->colunas;
    rs.dados_->porNome = meta->porNome;
    rs.tabelaCarregada_ = false;
    return rs;
}

// Prepara a instrução e deixa em dados_ só as colunas (nomes e tipos).
Comando Recordset::abrirLeitura(const QString &sqlSqlite, const QVariantList &parametros, bool comRowid,
                                const std::vector<ColunaRs> *traduzidas)
{
    Comando cmd = con_->preparar(sqlSqlite, Verbo::Select);
    sqlite3_stmt *s = cmd.stmt();
    ligarValores(s, parametros);
    auto dados = std::make_shared<DadosRs>();
    // Os metadados das colunas valem para a instrução enquanto a estrutura não muda.
    const auto meta = con_->metadados(sqlSqlite, sqlite3_column_count(s) - (comRowid ? 1 : 0), [&] {
        MetadadosRs m;
        // O tradutor já sabe os nomes e os tipos que o Jet daria.
        if (traduzidas && static_cast<int>(traduzidas->size()) == sqlite3_column_count(s) - (comRowid ? 1 : 0)) {
            m.colunas = *traduzidas;
            for (int i = 0; i < static_cast<int>(m.colunas.size()); ++i)
                if (!m.porNome.contains(m.colunas[i].nome.toUpper()))
                    m.porNome.insert(m.colunas[i].nome.toUpper(), i);
            return m;
        }
        const int total = sqlite3_column_count(s);
        const int primeira = comRowid ? 1 : 0;
        QHash<QString, int> repetidos;
        for (int i = primeira; i < total; ++i) {
            ColunaRs c;
            c.nome = QString::fromUtf8(sqlite3_column_name(s, i));
            if (const char *d = sqlite3_column_decltype(s, i))
                c.tipo = tipoDaoDeclarado(QString::fromUtf8(d), &c.tamanho, &c.autoNumero);
            repetidos[c.nome.toUpper()]++;
            m.colunas.push_back(c);
        }
        // Nomes repetidos (SELECT * de uma junção) ficam Tabela.Campo, como no Jet.
        for (int i = 0; i < static_cast<int>(m.colunas.size()); ++i) {
            ColunaRs &c = m.colunas[i];
            if (repetidos.value(c.nome.toUpper()) > 1)
                if (const char *t = sqlite3_column_table_name(s, i + primeira))
                    c.nome = QString::fromUtf8(t) + QLatin1Char('.') + c.nome;
            if (!m.porNome.contains(c.nome.toUpper()))
                m.porNome.insert(c.nome.toUpper(), i);
        }
        return m;
    });
    dados->colunas = meta->colunas;
    dados->porNome = meta->porNome;
    if (dados_ && !dados_->colunas.empty() && tipo_ == dbOpenTable) {
        dados->colunas = dados_->colunas;  // mantém os tipos da tabela
        dados->porNome = dados_->porNome;
    }
    dados_ = std::move(dados);
    pos_ = 0;
    return cmd;
}

void Recordset::carregar(const QString &sqlSqlite, const QVariantList &parametros, bool comRowid,
                         const std::vector<ColunaRs> *traduzidas)
{
    Comando cmd = abrirLeitura(sqlSqlite, parametros, comRowid, traduzidas);
    sqlite3_stmt *s = cmd.stmt();
    DadosRs *dados = dados_.get();
    const int primeira = comRowid ? 1 : 0;
    const int n = static_cast<int>(dados->colunas.size());
    while (cmd.passo()) {
        for (int i = 0; i < n; ++i)
            dados->acrescentarBruto(lerBruto(s, i + primeira));
        if (comRowid)
            dados->rowids.push_back(sqlite3_column_int64(s, 0));
    }
    // Expressões sem tipo declarado: o tipo do primeiro valor não nulo.
    for (int i = 0; i < n; ++i) {
        if (dados->colunas[i].tipo != 0)
            continue;
        for (long l = 0; l < dados->nLinhas(); ++l) {
            const ValorBruto v = dados->bruto(l, i);
            if (v.tipo != ValorBruto::Nulo) {
                dados->colunas[i].tipo = tipoPorValor(v);
                break;
            }
        }
    }
}

// A instrução terminada volta ao cache e solta a leitura do arquivo.
void Recordset::lerAdiante()
{
    if (cursor_ && !cursor_->passo())
        cursor_.reset();
    fimCursor_ = !cursor_;
}

void Recordset::carregarTabelaSeNecessario() const
{
    if (tabelaCarregada_)
        return;
    auto *self = const_cast<Recordset *>(this);
    QString ordem = QStringLiteral("rowid");
    if (!indice_.isEmpty()) {
        QStringList cols;
        for (const QString &c : con_->colunasIndice(tabela_, indice_))
            cols << aspasDuplas(c);
        ordem = cols.join(QLatin1String(", "));
    }
    self->carregar(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY %2").arg(aspasDuplas(tabela_), ordem), {}, true);
    tabelaCarregada_ = true;
}

// ------------------------------------------------------------ navegação

void Recordset::exigirVolta() const
{
    if (paraFrente())
        throw ErroJet(erro::OperacaoNaoSuportada, descricaoPadrao(erro::OperacaoNaoSuportada));
}

bool Recordset::EOF_() const
{
    if (paraFrente())
        return fimCursor_;
    carregarTabelaSeNecessario();
    return !dados_ || pos_ >= dados_->nLinhas();
}

bool Recordset::BOF() const
{
    if (paraFrente())
        return fimCursor_ && pos_ == 0;
    carregarTabelaSeNecessario();
    return !dados_ || pos_ < 0 || dados_->nLinhas() == 0;
}

void Recordset::MoveFirst()
{
    if (paraFrente() && pos_ == 0)
        return;
    exigirVolta();
    carregarTabelaSeNecessario();
    pos_ = 0;
}

void Recordset::MoveNext()
{
    carregarTabelaSeNecessario();
    if (EOF_())
        throw ErroJet(erro::RegistroAtualInexistente, descricaoPadrao(erro::RegistroAtualInexistente));
    ++pos_;
    if (paraFrente())
        lerAdiante();
}

void Recordset::MovePrevious()
{
    exigirVolta();
    carregarTabelaSeNecessario();
    if (BOF())
        throw ErroJet(erro::RegistroAtualInexistente, descricaoPadrao(erro::RegistroAtualInexistente));
    --pos_;
}

void Recordset::MoveLast()
{
    exigirVolta();
    carregarTabelaSeNecessario();
    pos_ = dados_->nLinhas() - 1;
    if (pos_ < 0)
        pos_ = 0;
}

long Recordset::RecordCount() const
{
    if (paraFrente())  // como no DAO: as linhas vistas até aqui
        return pos_ + (fimCursor_ ? 0 : 1);
    carregarTabelaSeNecessario();
    return dados_ ? dados_->nLinhas() : 0;
}

// ------------------------------------------------------------ campos

int Recordset::FieldCount() const
{
    return dados_ ? static_cast<int>(dados_->colunas.size()) : 0;
}

const ColunaRs &Recordset::colunaRs(int i) const
{
    if (!dados_ || i < 0 || i >= FieldCount())
        throw ErroJet(erro::ItemNaoEncontrado, descricaoPadrao(erro::ItemNaoEncontrado));
    return dados_->colunas[i];
}

QString Recordset::FieldName(int i) const
{
    return colunaRs(i).nome;
}

int Recordset::FieldType(int i) const
{
    return colunaRs(i).tipo;
}

int Recordset::FieldSize(int i) const
{
    return colunaRs(i).tamanho;
}

bool Recordset::temCampo(const QString &nome) const
{
    return dados_ && dados_->porNome.contains(nome.toUpper());
}

int Recordset::coluna(const QString &nome) const
{
    if (!dados_)
        throw ErroJet(erro::ObjetoInvalido, descricaoPadrao(erro::ObjetoInvalido));
    auto it = dados_->porNome.constFind(nome.toUpper());
    if (it == dados_->porNome.cend()) {
        // Tabela.Campo também acha o campo pelo nome curto.
        auto curto = dados_->porNome.constFind(nome.section(QLatin1Char('.'), -1).toUpper());
        if (curto == dados_->porNome.cend())
            throw ErroJet(erro::ItemNaoEncontrado, descricaoPadrao(erro::ItemNaoEncontrado));
        return *curto;
    }
    return *it;
}

void Recordset::exigirRegistro() const
{
    if (EOF_() || pos_ < 0)
        throw ErroJet(erro::RegistroAtualInexistente, descricaoPadrao(erro::RegistroAtualInexistente));
}

QVariant Recordset::valor(int c) const
{
    const int tipo = dados_->colunas[c].tipo;
    if (edicao_ == Edicao::Incluindo)
        return deCelula(novo_[c], tipo);
    if (edicao_ == Edicao::Editando)
        for (const auto &[coluna, celula] : alterados_)
            if (coluna == c)
                return deCelula(celula, tipo);
    exigirRegistro();
    if (paraFrente()) {
        const ValorBruto v = lerBruto(cursor_->stmt(), c);
        return deBruto(v, tipo != 0 ? tipo : tipoPorValor(v));
    }
    return deBruto(dados_->bruto(pos_, c), tipo);
}

ValorBruto Recordset::bruto(int i) const
{
    colunaRs(i);
    exigirRegistro();
    return paraFrente() ? lerBruto(cursor_->stmt(), i) : dados_->bruto(pos_, i);
}

QVariant Recordset::Fields(const QString &nome) const
{
    return valor(coluna(nome));
}

QVariant Recordset::Fields(int i) const
{
    colunaRs(i);
    return valor(i);
}

// ------------------------------------------------------------ edição

void Recordset::AddNew()
{
    if (!Updatable())
        throw ErroJet(erro::NaoAtualizavel, descricaoPadrao(erro::NaoAtualizavel));
    edicao_ = Edicao::Incluindo;
    alterados_.clear();
    novo_.assign(dados_->colunas.size(), std::monostate{});
    // O autonumeração já tem seu valor quando a linha nova começa.
    for (size_t i = 0; i < dados_->colunas.size(); ++i) {
        if (!dados_->colunas[i].autoNumero)
            continue;
        Comando c = con_->preparar(
            QStringLiteral("UPDATE MSysAutoNumero SET Ultimo = Ultimo + 1 WHERE Tabela = upper(?) AND Campo = upper(?) "
                           "RETURNING Ultimo"),
            Verbo::Update);
        const QByteArray t = tabela_.toUtf8(), n = dados_->colunas[i].nome.toUtf8();
        sqlite3_bind_text(c.stmt(), 1, t.constData(), t.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(c.stmt(), 2, n.constData(), n.size(), SQLITE_TRANSIENT);
        if (c.passo())
            novo_[i] = static_cast<qint64>(sqlite3_column_int64(c.stmt(), 0));
        c.executarTudo();
    }
}

void Recordset::Edit()
{
    if (!Updatable())
        throw ErroJet(erro::NaoAtualizavel, descricaoPadrao(erro::NaoAtualizavel));
    exigirRegistro();
    edicao_ = Edicao::Editando;
    alterados_.clear();
}

void Recordset::SetField(const QString &nome, const QVariant &v)
{
    const int c = coluna(nome);
    if (edicao_ == Edicao::Nenhuma)
        throw ErroJet(erro::UpdateSemEdit, descricaoPadrao(erro::UpdateSemEdit));
    const Celula celula = paraCelula(v, dados_->colunas[c].tipo);
    if (edicao_ == Edicao::Incluindo) {
        novo_[c] = celula;
        return;
    }
    for (auto &[coluna, atual] : alterados_)
        if (coluna == c) {
            atual = celula;
            return;
        }
    alterados_.push_back({c, celula});
}

void Recordset::Update()
{
    if (edicao_ == Edicao::Nenhuma)
        throw ErroJet(erro::UpdateSemEdit, descricaoPadrao(erro::UpdateSemEdit));
    if (edicao_ == Edicao::Incluindo) {
        QStringList nomes, marcas;
        std::vector<Celula> valores;
        for (size_t i = 0; i < novo_.size(); ++i) {
            if (std::holds_alternative<std::monostate>(novo_[i]))
                continue;
            nomes << aspasDuplas(dados_->colunas[i].nome);
            marcas << QStringLiteral("?");
            valores.push_back(novo_[i]);
        }
        const QString sql = nomes.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(aspasDuplas(tabela_))
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(aspasDuplas(tabela_), nomes.join(QLatin1String(", ")),
                                           marcas.join(QLatin1String(", ")));
        Comando c = con_->preparar(sql, Verbo::Insert);
        for (size_t i = 0; i < valores.size(); ++i)
            ligar(c.stmt(), static_cast<int>(i) + 1, valores[i]);
        c.executarTudo();
        const bool comRowid = static_cast<long>(dados_->rowids.size()) == dados_->nLinhas();
        dados_->acrescentar(novo_);
        if (comRowid)
            dados_->rowids.push_back(sqlite3_last_insert_rowid(con_->db()));
        novo_.clear();
    } else if (!alterados_.empty()) {
        QStringList atribuicoes;
        for (const auto &[coluna, celula] : alterados_)
            atribuicoes << aspasDuplas(dados_->colunas[coluna].nome) + QLatin1String(" = ?");
        Comando c = con_->preparar(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                       .arg(aspasDuplas(tabela_), atribuicoes.join(QLatin1String(", "))),
                                   Verbo::Update);
        int i = 1;
        for (const auto &[coluna, celula] : alterados_)
            ligar(c.stmt(), i++, celula);
        sqlite3_bind_int64(c.stmt(), i, dados_->rowids[pos_]);
        c.executarTudo();
        for (const auto &[coluna, celula] : alterados_)
            dados_->definir(pos_, coluna, celula);
    }
    edicao_ = Edicao::Nenhuma;
    alterados_.clear();
}

void Recordset::CancelUpdate()
{
    edicao_ = Edicao::Nenhuma;
    alterados_.clear();
    novo_.clear();
}

void Recordset::Delete()
{
    if (!Updatable())
        throw ErroJet(erro::NaoAtualizavel, descricaoPadrao(erro::NaoAtualizavel));
    exigirRegistro();
    Comando c = con_->preparar(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(aspasDuplas(tabela_)), Verbo::Delete);
    sqlite3_bind_int64(c.stmt(), 1, dados_->rowids[pos_]);
    c.executarTudo();
    // A posição passa a ser a do registro seguinte.
    dados_->remover(pos_);
    --pos_;
}

// ------------------------------------------------------------ índice

void Recordset::setIndex(const QString &indice)
{
    if (tipo_ != dbOpenTable)
        throw ErroJet(erro::OperacaoNaoSuportada, descricaoPadrao(erro::OperacaoNaoSuportada));
    con_->colunasIndice(tabela_, indice);  // confere que existe
    indice_ = indice;
}

void Recordset::Seek(const QString &comparacao, const QVariantList &chaves)
{
    if (tipo_ != dbOpenTable || indice_.isEmpty())
        throw ErroJet(erro::OperacaoNaoSuportada, descricaoPadrao(erro::OperacaoNaoSuportada));
    const QStringList colunas = con_->colunasIndice(tabela_, indice_);
    const int n = qMin(colunas.size(), chaves.size());
    const QString op = comparacao.trimmed();
    if (op != QLatin1String("=") && op != QLatin1String(">=") && op != QLatin1String(">")
        && op != QLatin1String("<=") && op != QLatin1String("<"))
        throw ErroJet(erro::ArgumentoInvalido, descricaoPadrao(erro::ArgumentoInvalido));
    QStringList esquerda, marcas, todas;
    QVariantList valores;
    for (const QString &c : colunas)
        todas << aspasDuplas(c);
    for (int i = 0; i < n; ++i) {
        esquerda << aspasDuplas(colunas[i]);
        marcas << QStringLiteral("?");
        const int tipo = dados_->colunas[coluna(colunas[i])].tipo;
        const Celula cel = paraCelula(chaves[i], tipo);
        valores << deCelula(cel, tipo == dbDate || tipo == dbBoolean ? dbDouble : tipo);
    }
    const bool decrescente = op.startsWith(QLatin1Char('<'));
    QString ordem = todas.join(decrescente ? QLatin1String(" DESC, ") : QLatin1String(", "));
    if (decrescente)
        ordem += QLatin1String(" DESC");
    const QString sql = QStringLiteral("SELECT rowid, * FROM %1 WHERE (%2) %3 (%4) ORDER BY %5%6")
                            .arg(aspasDuplas(tabela_), esquerda.join(QLatin1String(", ")), op,
                                 marcas.join(QLatin1String(", ")), ordem,
                                 op == QLatin1String("=") ? QString() : QStringLiteral(" LIMIT 1"));
    carregar(sql, valores, true);
    tabelaCarregada_ = true;
    noMatch_ = dados_->nLinhas() == 0;
}

// ------------------------------------------------------------ derivados

Recordset Recordset::Clone() const
{
    exigirVolta();
    carregarTabelaSeNecessario();
    Recordset r = *this;
    r.pos_ = 0;
    r.edicao_ = Edicao::Nenhuma;
    r.alterados_.clear();
    r.novo_.clear();
    return r;
}

Recordset Recordset::OpenRecordset() const
{
    QString sql = QStringLiteral("SELECT * FROM (%1) AS zelta_origem").arg(
        sqlAccess_.startsWith(QLatin1Char('[')) ? QLatin1String("SELECT * FROM ") + sqlAccess_ : sqlAccess_);
    if (!Filter.trimmed().isEmpty())
        sql += QLatin1String(" WHERE ") + Filter;
    if (!Sort.trimmed().isEmpty())
        sql += QLatin1String(" ORDER BY ") + Sort;
    return consultar(con_, sql, paraFrente() ? dbOpenForwardOnly : dbOpenSnapshot);
}

void Recordset::Close()
{
    cursor_.reset();
    con_.reset();
    dados_.reset();
    edicao_ = Edicao::Nenhuma;
}

}  // namespace jet

