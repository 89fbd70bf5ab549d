/*
 * Keeps an in-memory registry of components, each identified by the upper-case file name returned
 * by chaveArquivo. Registrar adds the fixed set, and registrarComponente adds a row or overwrites
 * the one with the same key. VerificarAtualizacoes and VerificarAtualizacoesObrigatorias recompute
 * Controlar and Obrigatoria from the files on disk and the minimum versions.
 * FiltraItensControlados copies the rows still controlled for the window.
 */
#include "ClassAtualizacoes.h"

#include "InformacoesVersao.h"
#include "Versoes.h"

#include <QFile>
#include <QFileInfo>

namespace updates {

QString enderecoDownloads(const QString &servidor)
{
    QString base = servidor.trimmed();
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + QStringLiteral("download/") + QStringLiteral("zelta10/") + QStringLiteral("customizacoes/");
}

QString chaveArquivo(const QString &arquivo)
{
    const QString t = arquivo.trimmed();
    // Example: " Dlls/ZeltaPDF.so " gives "ZELTAPDF.SO". With no slash, lastIndexOf returns -1 and
    // the whole name is kept. Only '/' counts as a separator.
    return t.mid(t.lastIndexOf(QLatin1Char('/')) + 1).trimmed().toUpper();
}

ClassAtualizacoes::ClassAtualizacoes(PastasComponentes pastas, ConfiguracaoAtualizacoes configuracao,
                                     QString executavel)
    : pastas_(std::move(pastas)), configuracao_(std::move(configuracao)), executavel_(std::move(executavel))
{
}

bool ClassAtualizacoes::Registrar()
{
    Registrar_ZeltaNFe();
    Registrar_ZELTA();
    return true;
}

void ClassAtualizacoes::Registrar_ZeltaNFe()
{
    const QString base = enderecoDownloads(configuracao_.servidor);
    registrarComponente(true, QStringLiteral("Tessela"), pastas_.pastaWindows + QLatin1String(kArquivoTessela),
                        base + QStringLiteral("Tessela.run"), QStringLiteral("10.1.3.0"), false, true, {});
    registrarComponente(true, QStringLiteral("EX Zelta PDF"), QStringLiteral("Dlls/") + QLatin1String(kArquivoZeltaPDF),
                        base + QLatin1String(kArquivoZeltaPDF), QStringLiteral("10.1.2.0"), false, false, {});
}

void ClassAtualizacoes::Registrar_ZELTA()
{
    // Dos outros módulos da suíte, só o próprio executável: nenhum outro entra
    // nas operações deste programa. Sem versão mínima, fica fora do controle.
    const QString nome = QFileInfo(executavel_).fileName();
    // Registered with no minimum version and not required, so it starts outside control.
    registrarComponente(false, QStringLiteral("Controle de Vasilhames"), executavel_,
                        enderecoDownloads(configuracao_.servidor) + nome + QStringLiteral(".run"), {}, false, true, {});
}

void ClassAtualizacoes::registrarComponente(bool obrigatoria, const QString &titulo, const QString &local,
                                            const QString &site, const QString &versaoMinima, bool fixa,
                                            bool instalacao, const QString &dependencias)
{
    QString versao;
    const QString arquivo = arquivoDoComponente(pastas_, local);
    // The version is read only when there is a minimum and the file exists; otherwise VersaoAtual
    // stays empty.
    if (!versaoMinima.isEmpty() && QFileInfo::exists(arquivo))
        versao = fVersaoProduto(arquivo);
    Componente *c = linha(local);
    // A new row's ID is the size after the push, so IDs run 1, 2, 3 in order. Registering the same
    // key again keeps its ID and overwrites every field. Pointers returned by linha become invalid
    // once a row is added.
    if (!c) {
        linhas_.push_back({});
        c = &linhas_.back();
        c->ID = static_cast<int>(linhas_.size());
    }
    c->Controlar = obrigatoria;
    c->Obrigatoria = obrigatoria;
    c->Titulo = titulo;
    c->Arquivo = chaveArquivo(local);
    c->CaminhoLocal = local;
    c->CaminhoSite = site;
    c->VersaoMinima = versaoMinima;
    c->VersaoAtual = versao;
    c->Fixa = fixa;
    c->Instalacao = instalacao;
    c->Carregado = false;
    c->Forcar = false;
    c->Dependencias = dependencias;
}

Componente *ClassAtualizacoes::linha(const QString &vArquivo)
{
    const QString chave = chaveArquivo(vArquivo);
    for (Componente &c : linhas_) {
        if (c.Arquivo == chave)
            return &c;
    }
    return nullptr;
}

const Componente *ClassAtualizacoes::linha(const QString &vArquivo) const
{
    // The non-const search is reused, and it changes nothing.
    return const_cast<ClassAtualizacoes *>(this)->linha(vArquivo);
}

QString ClassAtualizacoes::arquivoLocal(const Componente &c) const
{
    return arquivoDoComponente(pastas_, c.CaminhoLocal);
}

bool ClassAtualizacoes::Registrado(const QString &vArquivo) const
{
    return linha(vArquivo) != nullptr;
}

bool ClassAtualizacoes::existe(const QString &vArquivo) const
{
    // A registered file is checked at its own path. An unknown name is checked by its upper-case
    // key, under Dlls/ when it ends in .SO: "Tessela.so" becomes "Dlls/TESSELA.SO".
    if (const Componente *c = linha(vArquivo))
        return QFileInfo::exists(arquivoLocal(*c));
    const QString nome = chaveArquivo(vArquivo);
    return QFileInfo::exists(
        arquivoDoComponente(pastas_, nome.endsWith(QLatin1String(".SO")) ? QStringLiteral("Dlls/") + nome : nome));
}

bool ClassAtualizacoes::Pendente(const QString &vArquivo) const
{
    const Componente *c = linha(vArquivo);
    // An unregistered or missing file counts as pending. A row without a minimum version is never
    // pending.
    if (!c || !QFileInfo::exists(arquivoLocal(*c)))
        return true;
    if (c->VersaoMinima.isEmpty())
        return false;
    // Sem versão guardada (o arquivo faltava no registro), lê a do arquivo.
    const QString atual = c->VersaoAtual.isEmpty() ? fVersaoProduto(arquivoLocal(*c)) : c->VersaoAtual;
    return versaoAbaixo(atual, c->VersaoMinima);
}

bool ClassAtualizacoes::Desatualizado(const QString &vArquivo, const QString &vVersaoMinima) const
{
    const Componente *c = linha(vArquivo);
    if (!c)
        return false;
    // An empty argument uses the registered minimum, and an unregistered file is never outdated.
    // The version is read from disk on every call.
    const QString minima = vVersaoMinima.isEmpty() ? c->VersaoMinima : vVersaoMinima;
    return versaoAbaixo(fVersaoProduto(arquivoLocal(*c)), minima);
}

std::optional<Componente> ClassAtualizacoes::Informacoes(int id, const QString &vArquivo) const
{
    // Below 1 the search is by file name. Either way a copy of the row is returned.
    if (id < 1) {
        if (const Componente *c = linha(vArquivo))
            return *c;
        return std::nullopt;
    }
    for (const Componente &c : linhas_) {
        if (c.ID == id)
            return c;
    }
    return std::nullopt;
}

bool ClassAtualizacoes::Controlar(const QString &vArquivo, bool vControlar, bool vCarregado, bool vForcar,
                                  bool vObrigatoria)
{
    Componente *c = linha(vArquivo);
    if (!c)
        return false;
    c->Controlar = vControlar;
    c->Carregado = vCarregado;
    c->Forcar = vForcar;
    c->Obrigatoria = vObrigatoria;
    // Returns the new control flag; an unregistered file gives false.
    return vControlar;
}

bool ClassAtualizacoes::ControlarTessela()
{
    return Controlar(QLatin1String(kArquivoTessela), true, true, false, true);
}

std::vector<Componente> ClassAtualizacoes::FiltraItensControlados() const
{
    std::vector<Componente> copia;
    for (const Componente &c : linhas_) {
        if (c.Controlar)
            copia.push_back(c);
    }
    return copia;
}

bool ClassAtualizacoes::existeSemVazio(const Componente &c) const
{
    // Um download que falhou deixou o arquivo vazio: ele não vale como
    // componente. Só a pasta de trabalho recebe downloads; a cópia do
    // programa nunca é apagada.
    const QString daLoja = arquivoNoDisco(caminhoAbsoluto(pastas_, c.CaminhoLocal));
    const QFileInfo info(daLoja);
    // Only an empty file at the store path is deleted. Existence is then checked at arquivoLocal,
    // which may point to another copy.
    if (info.isFile() && info.size() == 0)
        QFile::remove(daLoja);
    return QFileInfo::exists(arquivoLocal(c));
}

void ClassAtualizacoes::VerificarAtualizacoes(bool vControlados)
{
    const QString tessela = chaveArquivo(QLatin1String(kArquivoTessela));
    // With vControlados, Tessela is always put under control and is required only when pending.
    if (vControlados) {
        if (Componente *t = linha(tessela)) {
            t->Controlar = true;
            t->Obrigatoria = Pendente(tessela);
        }
    }
    for (Componente &c : linhas_) {
        if (!c.Controlar)
            continue;
        const bool ehTessela = c.Arquivo == tessela;
        if (!existeSemVazio(c)) {
            // For a missing file, Tessela with TesselaDisponivel gets the opposite of
            // vControlados; every other row gets vControlados itself.
            c.Obrigatoria = ehTessela && TesselaDisponivel ? !vControlados : vControlados;
        } else if (!c.VersaoMinima.isEmpty()) {
            c.VersaoAtual = fVersaoProduto(arquivoLocal(c));
            const QString atual = fVersaoComparavel(c.VersaoAtual);
            const QString minima = fVersaoComparavel(c.VersaoMinima);
            // Versions are compared as strings in fVersaoComparavel's form. Only Tessela at
            // exactly the minimum leaves control.
            if (atual < minima) {
                c.Obrigatoria = vControlados;
            } else {
                c.Obrigatoria = false;
                if (atual == minima && ehTessela)
                    c.Controlar = false;
            }
        } else if (!c.Fixa && !c.Forcar) {
            c.Controlar = false;
        }
    }
}

void ClassAtualizacoes::VerificarAtualizacoesObrigatorias()
{
    for (Componente &c : linhas_) {
        // Uncontrolled rows and rows whose file is missing keep their flags as they are.
        if (!c.Controlar || !existeSemVazio(c))
            continue;
        if (c.VersaoMinima.isEmpty()) {
            if (!c.Fixa && !c.Forcar)
                c.Controlar = false;
            continue;
        }
        c.VersaoAtual = fVersaoProduto(arquivoLocal(c));
        if (versaoAbaixo(c.VersaoAtual, c.VersaoMinima)) {
            // Below the minimum, fixed or forced rows leave control, and every other row becomes
            // controlled and required.
            if (c.Fixa || c.Forcar) {
                c.Controlar = false;
            } else {
                c.Controlar = true;
                c.Obrigatoria = true;
            }
        } else {
            c.Obrigatoria = false;
        }
    }
}

}  // namespace updates
