/*
 * Implements the recordset over a translated Access statement. Opening either keeps a live
 * forward-only reader or loads every row into a DadosRs. A single-table dynaset or a table
 * recordset also loads the hidden row id, which Edit, Update and Delete use to write back. A table
 * recordset starts with its columns only and loads its rows on first navigation, ordered by the
 * current index or by the row column, unless Seek loads matching rows first. Navigation moves pos_
 * over the loaded rows or advances the reader. Edits are held in novo_ or alterados_ until Update
 * turns them into INSERT or UPDATE statements.
 */
#include "data/motor/dao/Recordset.h"

#include "data/motor/sql/Armazenamento.h"
#include "data/motor/comum/NumeroExato.h"
#include "data/motor/dao/Pivo.h"
#include "data/motor/sql/TradutorInterno.h"

namespace jet {

using tradutor::aspasDuplas;

// ------------------------------------------------------------ abertura

Recordset Recordset::consultar(std::shared_ptr<Armazenamento> con, const QString &sqlAccess, int tipo,
                               const Parametros *parametros)
{
    Recordset rs;
    rs.con_ = std::move(con);
    rs.tipo_ = tipo;
    rs.sqlAccess_ = sqlAccess;
    QVariantList valores;
    // traduzir also fills valores; completarParametros then completes it from the caller's
    // parameters.
    Traducao t = rs.con_->traduzir(sqlAccess, valores);
    // Only statements that return rows open a recordset; action queries are refused here.
    if (t.verbo != Verbo::Select)
        throw ErroJet(erro::OperacaoInvalida, descricaoPadrao(erro::OperacaoInvalida));
    completarParametros(t, valores, parametros);
    // The pivot expansion comes after the parameters are complete, because it runs the values
    // query with them.
    if (t.pivo.ativo())
        t = expandirPivo(*rs.con_, t, valores);
    // The forward-only reader is advanced to its first row at once, so EOF_ is already right
    // before any MoveNext.
    if (tipo == dbOpenForwardOnly) {
        rs.cursor_ = rs.abrirLeitura(t.sql, valores, false, &t.colunas);
        rs.lerAdiante();
    } else if (tipo == dbOpenDynaset && t.tabelaUnica) {
        rs.tabela_ = rs.con_->nomeGravado(t.tabela);
        // Identidade da linha escondida na primeira coluna: é por ela que Edit grava.
        rs.carregar(t.sqlComRowid, valores, true, &t.colunas);
    } else {
        rs.carregar(t.sql, valores, false, &t.colunas);
    }
    return rs;
}

Recordset Recordset::deTabela(std::shared_ptr<Armazenamento> con, const QString &tabela)
{
    Recordset rs;
    rs.con_ = std::move(con);
    rs.tipo_ = dbOpenTable;
    rs.tabela_ = rs.con_->nomeGravado(tabela);
    // The brackets mark a table source; OpenRecordset checks for them to wrap it in SELECT * FROM.
    rs.sqlAccess_ = QLatin1Char('[') + tabela + QLatin1Char(']');
    rs.dados_ = std::make_shared<DadosRs>();
    // Colunas já conhecidas; as linhas só quando alguém navegar sem Seek.
    const auto colunas = rs.con_->colunasTabela(tabela);
    // An empty column list is taken to mean the table does not exist, and the error names it.
    if (colunas.isEmpty())
        throw ErroJet(erro::TabelaNaoEncontrada, descricaoPadrao(erro::TabelaNaoEncontrada, tabela));
    // The cache key upper-cases the name, so any spelling of the table shares one entry; the
    // builder maps each declared type to a DAO type and indexes columns by upper-cased name.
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
    // Rows stay unloaded until carregarTabelaSeNecessario runs, so a Seek before any navigation
    // loads only the rows it finds.
    rs.tabelaCarregada_ = false;
    return rs;
}

// Abre a leitura e deixa em dados_ só as colunas (nomes e tipos).
std::unique_ptr<Leitura> Recordset::abrirLeitura(const QString &sqlNativo, const QVariantList &parametros,
                                                 bool comRowid, const std::vector<ColunaRs> *traduzidas)
{
    const auto valores = celulas(parametros);
    auto leitura = paraFrente() ? con_->lerParaFrente(sqlNativo, valores) : con_->ler(sqlNativo, valores);
    auto dados = std::make_shared<DadosRs>();
    // With a row id the reader's column 0 is the id, so the fields start at 1: four reader columns
    // with a row id give three fields.
    const int primeira = comRowid ? 1 : 0;
    const int total = leitura->colunas();
    // Os metadados das colunas valem para a instrução enquanto a estrutura não muda.
    const auto meta = con_->metadados(sqlNativo, total - primeira, [&] {
        MetadadosRs m;
        // O tradutor já sabe os nomes e os tipos que o Jet daria.
        if (traduzidas && static_cast<int>(traduzidas->size()) == total - primeira) {
            m.colunas = *traduzidas;
            for (int i = 0; i < static_cast<int>(m.colunas.size()); ++i)
                if (!m.porNome.contains(m.colunas[i].nome.toUpper()))
                    m.porNome.insert(m.colunas[i].nome.toUpper(), i);
            return m;
        }
        QHash<QString, int> repetidos;
        // Duplicates are counted by upper-cased name: two ID columns from a join become
        // Clientes.ID and Pedidos.ID when the reader knows their tables, and i + primeira maps
        // back to the reader's index.
        for (int i = primeira; i < total; ++i) {
            m.colunas.push_back(leitura->descrever(i));
            repetidos[m.colunas.back().nome.toUpper()]++;
        }
        // Nomes repetidos (SELECT * de uma junção) ficam Tabela.Campo, como no Jet.
        for (int i = 0; i < static_cast<int>(m.colunas.size()); ++i) {
            ColunaRs &c = m.colunas[i];
            if (repetidos.value(c.nome.toUpper()) > 1)
                if (const QString t = leitura->tabelaDaColuna(i + primeira); !t.isEmpty())
                    c.nome = t + QLatin1Char('.') + c.nome;
            if (!m.porNome.contains(c.nome.toUpper()))
                m.porNome.insert(c.nome.toUpper(), i);
        }
        return m;
    });
    dados->colunas = meta->colunas;
    dados->porNome = meta->porNome;
    // A table recordset keeps the types read from the table's declaration instead of the reader's.
    if (dados_ && !dados_->colunas.empty() && tipo_ == dbOpenTable) {
        dados->colunas = dados_->colunas;  // mantém os tipos da tabela
        dados->porNome = dados_->porNome;
    }
    dados_ = std::move(dados);
    // The cached name lookups point into the old column list, so they are dropped whenever the
    // columns are replaced.
    nomesVistos_.clear();
    pos_ = 0;
    return leitura;
}

void Recordset::carregar(const QString &sqlNativo, const QVariantList &parametros, bool comRowid,
                         const std::vector<ColunaRs> *traduzidas)
{
    const auto leitura = abrirLeitura(sqlNativo, parametros, comRowid, traduzidas);
    DadosRs *dados = dados_.get();
    const int primeira = comRowid ? 1 : 0;
    const int n = static_cast<int>(dados->colunas.size());
    // Values are appended row by row, n per row, leaving out the id column, which goes into rowids
    // in step with the rows.
    while (leitura->proxima()) {
        for (int i = 0; i < n; ++i)
            dados->acrescentarBruto(leitura->valor(i + primeira));
        if (comRowid)
            dados->rowids.push_back(leitura->valor(0).i);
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
    // Once the reader has no next row it is released, and a missing reader means the end.
    if (cursor_ && !cursor_->proxima())
        cursor_.reset();
    fimCursor_ = !cursor_;
}

void Recordset::carregarTabelaSeNecessario() const
{
    if (tabelaCarregada_)
        return;
    // EOF_, BOF and RecordCount are const but must load rows, hence the cast; tabelaCarregada_ is
    // assigned from this const method.
    auto *self = const_cast<Recordset *>(this);
    // The row column is the default order; with an index set, the rows follow that index's
    // columns.
    QString ordem = con_->colunaLinha();
    if (!indice_.isEmpty()) {
        QStringList cols;
        for (const QString &c : con_->colunasIndice(tabela_, indice_))
            cols << aspasDuplas(c);
        ordem = cols.join(QLatin1String(", "));
    }
    self->carregar(selecaoDaTabela() + QLatin1String(" ORDER BY ") + ordem, {}, true);
    tabelaCarregada_ = true;
}

// A tabela inteira, com a identidade da linha na primeira coluna.
QString Recordset::selecaoDaTabela() const
{
    // The row column comes first because carregar is then called with comRowid true and stores it
    // apart.
    QStringList colunas{con_->colunaLinha()};
    for (const ColunaRs &c : dados_->colunas)
        colunas << aspasDuplas(c.nome);
    return QStringLiteral("SELECT %1 FROM %2").arg(colunas.join(QLatin1String(", ")), aspasDuplas(tabela_));
}

// ------------------------------------------------------------ navegação

void Recordset::exigirVolta() const
{
    if (paraFrente())
        throw ErroJet(erro::OperacaoNaoSuportada, descricaoPadrao(erro::OperacaoNaoSuportada));
}

bool Recordset::EOF_() const
{
    // A forward-only recordset is at its end when the reader is gone.
    if (paraFrente())
        return fimCursor_;
    carregarTabelaSeNecessario();
    return !dados_ || pos_ >= dados_->nLinhas();
}

bool Recordset::BOF() const
{
    // A forward-only recordset reports BOF only when it ended before its first row; a loaded one
    // does when pos_ went below 0, as after deleting row 0, or when it has no rows.
    if (paraFrente())
        return fimCursor_ && pos_ == 0;
    carregarTabelaSeNecessario();
    return !dados_ || pos_ < 0 || dados_->nLinhas() == 0;
}

void Recordset::MoveFirst()
{
    // On a forward-only recordset still at its first row, MoveFirst does nothing, so a loop can
    // call it right after opening.
    if (paraFrente() && pos_ == 0)
        return;
    exigirVolta();
    carregarTabelaSeNecessario();
    pos_ = 0;
}

void Recordset::MoveNext()
{
    carregarTabelaSeNecessario();
    // Reaching pos_ == nLinhas is allowed and reads as EOF; moving on from there throws.
    if (EOF_())
        throw ErroJet(erro::RegistroAtualInexistente, descricaoPadrao(erro::RegistroAtualInexistente));
    ++pos_;
    // For a forward-only recordset pos_ counts the rows passed, and the reader advances with it.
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
    // An empty set gives -1, clamped to 0, which EOF_ then reports as the end.
    pos_ = dados_->nLinhas() - 1;
    if (pos_ < 0)
        pos_ = 0;
}

long Recordset::RecordCount() const
{
    // With 5 rows read and the reader still on row 5, pos_ is 4 and the count is 5; after the last
    // MoveNext, pos_ is 5, fimCursor_ is true and the count stays 5.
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
    // Several callers use this check only to validate an index and discard the result.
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
    // O tamanho de um DECIMAL guarda a precisão e a escala; o DAO mostra 16 bytes.
    const ColunaRs &c = colunaRs(i);
    // A DECIMAL column's stored size holds its precision and scale, which the DAO does not show.
    return c.tipo == dbDecimal ? 16 : c.tamanho;
}

bool Recordset::temCampo(const QString &nome) const
{
    return dados_ && dados_->porNome.contains(nome.toUpper());
}

int Recordset::coluna(const QString &nome) const
{
    if (!dados_)
        throw ErroJet(erro::ObjetoInvalido, descricaoPadrao(erro::ObjetoInvalido));
    // O nome como o programa o escreve, já achado: sem passar para maiúsculas
    // a cada campo lido ou gravado.
    if (const auto visto = nomesVistos_.constFind(nome); visto != nomesVistos_.cend())
        return *visto;
    const int achado = colunaPeloNome(nome);
    if (nomesVistos_.size() < 256)
        nomesVistos_.insert(nome, achado);
    return achado;
}

int Recordset::colunaPeloNome(const QString &nome) const
{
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
    // pos_ is below 0 after the first row has been deleted.
    if (EOF_() || pos_ < 0)
        throw ErroJet(erro::RegistroAtualInexistente, descricaoPadrao(erro::RegistroAtualInexistente));
}

namespace {
// CURRENCY e DECIMAL chegam como texto exato; quem lê bruto recebe o real,
// como sempre recebeu (o exato sai por valorExato).
void exatoComoReal(ValorBruto &v, int tipo)
{
    // Values of type Exato are always converted; text is converted only in currency or decimal
    // columns.
    if (v.tipo == ValorBruto::Exato || (v.tipo == ValorBruto::Texto && (tipo == dbCurrency || tipo == dbDecimal))) {
        v.d = NumeroExato::deTexto(v.p, v.n).value_or(NumeroExato{}).real();
        v.tipo = ValorBruto::Real;
    }
}
}  // namespace

ValorBruto Recordset::brutoAtual(int c) const
{
    // During AddNew every read returns the pending new row; during Edit, changed columns return
    // their pending values and the others fall through to the stored row.
    if (edicao_ == Edicao::Incluindo)
        return brutoDaCelula(novo_[c]);
    if (edicao_ == Edicao::Editando)
        for (const auto &[coluna, celula] : alterados_)
            if (coluna == c)
                return brutoDaCelula(celula);
    exigirRegistro();
    // A forward-only recordset reads the reader's current row, and pos_ plays no part in it.
    return paraFrente() ? cursor_->valor(c) : dados_->bruto(pos_, c);
}

QVariant Recordset::valor(int c) const
{
    // There is no bounds check here; both Fields overloads validate the column before calling.
    const int tipo = dados_->colunas[c].tipo;
    const ValorBruto v = brutoAtual(c);
    return deBruto(v, tipo != 0 ? tipo : tipoPorValor(v));
}

QByteArray Recordset::valorExato(int i) const
{
    const int tipo = colunaRs(i).tipo;
    const ValorBruto v = brutoAtual(i);
    std::optional<NumeroExato> n;
    switch (v.tipo) {
    case ValorBruto::Nulo: return {};
    // Any numeric form converts; text that does not parse as a number throws TipoIncompativel.
    case ValorBruto::Inteiro: n = NumeroExato::deInteiro(v.i); break;
    case ValorBruto::Real: n = NumeroExato::deReal(v.d); break;
    case ValorBruto::Texto:
    case ValorBruto::Exato: n = NumeroExato::deTexto(v.p, v.n); break;
    }
    if (!n)
        throw ErroJet(erro::TipoIncompativel, descricaoPadrao(erro::TipoIncompativel));
    // O real de um arquivo antigo volta às quatro casas da moeda.
    return (tipo == dbCurrency ? n->arredondado(4) : *n).texto();
}

QByteArray Recordset::valorExato(const QString &nome) const
{
    return valorExato(coluna(nome));
}

ValorBruto Recordset::bruto(int i) const
{
    // Unlike valor, this reads only the stored row and ignores any pending edit.
    const int tipo = colunaRs(i).tipo;
    exigirRegistro();
    ValorBruto v = paraFrente() ? cursor_->valor(i) : dados_->bruto(pos_, i);
    exatoComoReal(v, tipo);
    return v;
}

void Recordset::brutos(ValorBruto *destino, int n) const
{
    // Checking column n-1 validates the whole range 0 to n-1 in one call.
    if (n > 0)
        colunaRs(n - 1);
    exigirRegistro();
    if (paraFrente())
        cursor_->valores(destino, n);
    else
        for (int i = 0; i < n; ++i)
            destino[i] = dados_->bruto(pos_, i);
    for (int i = 0; i < n; ++i)
        exatoComoReal(destino[i], dados_->colunas[i].tipo);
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
    // Every column starts unset, and Update sends only the columns that were set.
    novo_.assign(dados_->colunas.size(), std::monostate{});
    // O autonumeração já tem seu valor quando a linha nova começa.
    for (size_t i = 0; i < dados_->colunas.size(); ++i) {
        if (!dados_->colunas[i].autoNumero)
            continue;
        // If proximoAutoNumero returns a value of 0 or less, the column stays unset.
        if (const qint64 n = con_->proximoAutoNumero(tabela_, dados_->colunas[i].nome); n > 0)
            novo_[i] = n;
    }
}

void Recordset::Edit()
{
    if (!Updatable())
        throw ErroJet(erro::NaoAtualizavel, descricaoPadrao(erro::NaoAtualizavel));
    exigirRegistro();
    // Como o Jet com LockEdits: a linha fica travada desde o Edit, e o que
    // se edita é o valor atual dela, não o que foi lido antes.
    const auto atuais = con_->travarLinha(tabela_, dados_->colunas, dados_->rowids[pos_]);
    if (!atuais)
        throw ErroJet(erro::GravacaoSimultanea, descricaoPadrao(erro::GravacaoSimultanea));
    // The loaded copy is refreshed with those current values, so reads during the edit see them.
    for (size_t i = 0; i < atuais->size(); ++i)
        dados_->definir(pos_, static_cast<int>(i), (*atuais)[i]);
    edicao_ = Edicao::Editando;
    alterados_.clear();
}

void Recordset::SetField(const QString &nome, const QVariant &v)
{
    // The name is resolved first, so an unknown field throws ItemNaoEncontrado even outside an
    // edit.
    const int c = coluna(nome);
    if (edicao_ == Edicao::Nenhuma)
        throw ErroJet(erro::UpdateSemEdit, descricaoPadrao(erro::UpdateSemEdit));
    const Celula celula = paraCelula(v, dados_->colunas[c].tipo, dados_->colunas[c].tamanho);
    if (edicao_ == Edicao::Incluindo) {
        novo_[c] = celula;
        return;
    }
    // Setting the same field again overwrites its entry, so alterados_ holds one entry per column,
    // in the order first set.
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
        QStringList nomes;
        std::vector<Celula> valores;
        for (size_t i = 0; i < novo_.size(); ++i) {
            // Unset columns are left out of the INSERT.
            if (std::holds_alternative<std::monostate>(novo_[i]))
                continue;
            nomes << dados_->colunas[i].nome;
            valores.push_back(novo_[i]);
        }
        const qint64 linha = con_->incluir(tabela_, nomes, valores);
        // Row ids are appended only if the recordset already keeps one per row, so both lists stay
        // in step.
        const bool comRowid = static_cast<long>(dados_->rowids.size()) == dados_->nLinhas();
        // The new row goes to the end of the loaded rows; pos_ does not move.
        dados_->acrescentar(novo_);
        if (comRowid)
            dados_->rowids.push_back(linha);
        novo_.clear();
    } else if (!alterados_.empty()) {
        QStringList atribuicoes;
        std::vector<Celula> valores;
        for (const auto &[coluna, celula] : alterados_) {
            atribuicoes << aspasDuplas(dados_->colunas[coluna].nome) + QLatin1String(" = ?");
            valores.push_back(celula);
        }
        // The row id comes last to match the final ? in WHERE: changing A and B sends A, B, id.
        valores.push_back(dados_->rowids[pos_]);
        con_->executar(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                           .arg(aspasDuplas(tabela_), atribuicoes.join(QLatin1String(", ")), con_->colunaLinha()),
                       valores, Verbo::Update);
        // The loaded copy is updated only after executar returns; if it throws, the edit stays
        // pending.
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
    con_->executar(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(aspasDuplas(tabela_), con_->colunaLinha()),
                   {dados_->rowids[pos_]}, Verbo::Delete);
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
    // Keys beyond the index's columns are ignored; fewer keys compare only a leading prefix of the
    // index.
    const int n = qMin(colunas.size(), chaves.size());
    const QString op = comparacao.trimmed();
    if (op != QLatin1String("=") && op != QLatin1String(">=") && op != QLatin1String(">")
        && op != QLatin1String("<=") && op != QLatin1String("<"))
        throw ErroJet(erro::ArgumentoInvalido, descricaoPadrao(erro::ArgumentoInvalido));
    QVariantList valores;
    for (int i = 0; i < n; ++i) {
        const int tipo = dados_->colunas[coluna(colunas[i])].tipo;
        const Celula cel = paraCelula(chaves[i], tipo);
        // Moeda e decimal procuram pelo texto exato, não pelo double.
        if (std::holds_alternative<QByteArray>(cel) && (tipo == dbCurrency || tipo == dbDecimal))
            valores << std::get<QByteArray>(cel);
        else
            valores << deCelula(cel, tipo == dbDate || tipo == dbBoolean ? dbDouble : tipo);
    }
    // A mesma procura (índice, comparação, quantas chaves) repete a instrução.
    const QString chave = indice_ + QLatin1Char('\n') + op + QString::number(n);
    if (chave != procuraChave_) {
        QStringList esquerda, marcas, todas;
        for (const QString &c : colunas)
            todas << aspasDuplas(c);
        for (int i = 0; i < n; ++i) {
            esquerda << aspasDuplas(colunas[i]);
            marcas << QStringLiteral("?");
        }
        // The row-value comparison is lexicographic; < and <= sort every index column descending
        // so LIMIT 1 picks the nearest row below, while = returns all matches without LIMIT.
        const bool decrescente = op.startsWith(QLatin1Char('<'));
        QString ordem = todas.join(decrescente ? QLatin1String(" DESC, ") : QLatin1String(", "));
        if (decrescente)
            ordem += QLatin1String(" DESC");
        procura_ = QStringLiteral("%1 WHERE (%2) %3 (%4) ORDER BY %5%6")
                       .arg(selecaoDaTabela(), esquerda.join(QLatin1String(", ")), op, marcas.join(QLatin1String(", ")),
                            ordem, op == QLatin1String("=") ? QString() : QStringLiteral(" LIMIT 1"));
        procuraChave_ = chave;
    }
    // The found rows replace the loaded ones, and marking the table as loaded keeps navigation
    // within them.
    carregar(procura_, valores, true);
    tabelaCarregada_ = true;
    noMatch_ = dados_->nLinhas() == 0;
}

// ------------------------------------------------------------ derivados

Recordset Recordset::Clone() const
{
    // A forward-only recordset cannot be cloned.
    exigirVolta();
    carregarTabelaSeNecessario();
    // The copy starts at the first row with no edit pending.
    Recordset r = *this;
    r.pos_ = 0;
    r.edicao_ = Edicao::Nenhuma;
    r.alterados_.clear();
    r.novo_.clear();
    return r;
}

Recordset Recordset::OpenRecordset() const
{
    // The source becomes a derived table so that Filter and Sort, written in Access SQL, apply on
    // top of it; a table source [T] first becomes SELECT * FROM [T].
    QString sql = QStringLiteral("SELECT * FROM (%1) AS zelta_origem").arg(
        sqlAccess_.startsWith(QLatin1Char('[')) ? QLatin1String("SELECT * FROM ") + sqlAccess_ : sqlAccess_);
    if (!Filter.trimmed().isEmpty())
        sql += QLatin1String(" WHERE ") + Filter;
    if (!Sort.trimmed().isEmpty())
        sql += QLatin1String(" ORDER BY ") + Sort;
    // Forward-only stays forward-only; every other type reopens as a snapshot.
    return consultar(con_, sql, paraFrente() ? dbOpenForwardOnly : dbOpenSnapshot);
}

void Recordset::Close()
{
    cursor_.reset();
    // After Close, FieldCount is 0 and any lookup by name throws ObjetoInvalido.
    con_.reset();
    dados_.reset();
    edicao_ = Edicao::Nenhuma;
}

}  // namespace jet

