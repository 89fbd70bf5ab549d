/*
 * Makes, checks and restores backups of the store database through one of two paths: the SQLite
 * file path, or the PostgreSQL server path when the database file is a link to a server. For an
 * existing backup, the path is chosen by the backup's first bytes. fazerCopia writes the backup
 * under a hidden partial name from PastaDeCopias and has the matching engine read it back. It then
 * compares per-table row counts with those seen while copying, and only after that lets the folder
 * give it its final name, hash file and rotation. conferirCopia and restaurarCopia both start with
 * resumoETipo, so a hash mismatch stops them before anything else reads the backup.
 */
#include "CopiaDeSeguranca.h"

#include "CopiaServidor.h"
#include "PastaDeCopias.h"
#include "data/motor/dao/ArquivoDeVinculo.h"
#include "data/motor/dao/Motor.h"
#include "data/motor/postgres/ArmazenamentoPostgres.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dados {

namespace {

// O resumo, se houver, e o tipo da cópia pelo começo dela (o SQLite e o
// pg_dump se anunciam); as linhas ficam para a conferência de cada tipo.
CopiaConferida resumoETipo(const QString &arquivo)
{
    QFile f(arquivo);
    // A path that is not a regular file, or one that cannot be opened, is reported as not found
    // before the hash is computed.
    if (!QFileInfo(arquivo).isFile() || !f.open(QIODevice::ReadOnly))
        throw jet::ErroJet(jet::erro::ArquivoNaoEncontrado,
                           jet::descricaoPadrao(jet::erro::ArquivoNaoEncontrado, arquivo));
    CopiaConferida c;
    // A missing .sha256 file is allowed and only noted in semResumo. A mismatch is reported
    // through copiaDanificada before the header is looked at.
    const Resumo resumo = conferirResumo(arquivo);
    if (resumo == Resumo::NaoConfere)
        jet::copiaDanificada(arquivo,
                             QStringLiteral("o resumo SHA-256 guardado ao lado dela (%1.sha256) não confere: há bytes "
                                            "trocados ou faltando.")
                                 .arg(QFileInfo(arquivo).fileName()));
    c.semResumo = resumo == Resumo::Ausente;
    // Sixteen bytes cover both signatures: 'PGDMP' marks a pg_dump custom archive, and 'SQLite
    // format 3' marks a SQLite file. Anything else is reported as not a backup.
    const QByteArray inicio = f.read(16);
    if (inicio.startsWith("PGDMP"))
        c.servidor = true;
    else if (!inicio.startsWith("SQLite format 3"))
        jet::copiaDanificada(arquivo,
                             QStringLiteral("não é uma cópia do banco (nem arquivo do SQLite nem cópia do pg_dump)."));
    return c;
}

// O endereço do servidor de um vínculo (a senha da loja é conferida).
jet::EnderecoServidor enderecoDoVinculo(const QString &banco, const QString &conexao)
{
    // Opening the link through the default workspace checks the store password in conexao. The
    // storage behind the connection is then cast to the PostgreSQL kind to read its server
    // address.
    jet::Database db = jet::Workspace::padrao().OpenDatabase(banco, false, false, conexao);
    return std::dynamic_pointer_cast<jet::ArmazenamentoPostgres>(db.conexao())->conexao().endereco();
}

// As linhas lidas na cópia são as que a cópia viu no banco?
void conferirIguais(const jet::LinhasPorTabela &vistas, const jet::LinhasPorTabela &lidas)
{
    // Each table seen in the database must appear in the copy with the same count. For example,
    // seen {clientes: 10} against read {clientes: 9} fails and names both numbers. Once every seen
    // table has been found, a larger read list can only mean tables the database did not have,
    // which the size check after the loop catches.
    for (const jet::LinhasTabela &v : vistas) {
        const auto l = std::find_if(lidas.begin(), lidas.end(), [&](const auto &x) { return x.tabela == v.tabela; });
        if (l == lidas.end())
            throw jet::ErroJet(jet::erro::BancoCorrompido, QStringLiteral("falta a tabela %1.").arg(v.tabela));
        if (l->linhas != v.linhas)
            throw jet::ErroJet(jet::erro::BancoCorrompido,
                               QStringLiteral("a tabela %1 tem %2 linhas na cópia e tinha %3 no banco.")
                                   .arg(v.tabela)
                                   .arg(l->linhas)
                                   .arg(v.linhas));
    }
    if (lidas.size() != vistas.size())
        throw jet::ErroJet(jet::erro::BancoCorrompido, QStringLiteral("a cópia tem tabelas que o banco não tinha."));
}

}  // namespace

CopiaFeita fazerCopia(const PedidoCopia &pedido, const jet::AvancoCopia &avanco)
{
    const QFileInfo info(pedido.banco);
    if (!info.isFile())
        throw jet::ErroJet(jet::erro::ArquivoNaoEncontrado,
                           jet::descricaoPadrao(jet::erro::ArquivoNaoEncontrado, info.absoluteFilePath()));
    CopiaFeita feita;
    feita.servidor = jet::ehArquivoDeVinculo(pedido.banco);
    // Constructing the folder takes its exclusive lock and deletes leftover partials. A second
    // backup into the same folder therefore fails here, before anything is written, and the lock
    // is held until this function returns, rotation included.
    PastaDeCopias pasta(pedido.pasta, info.completeBaseName());
    const QString nome = pasta.nomeNovo(feita.servidor ? QStringLiteral("dump") : QStringLiteral("mdb"));
    const QString parcial = pasta.parcial(nome);
    try {
        // These counts were taken in the same snapshot the copy was made from, so they are the
        // reference the read-back must match.
        const jet::LinhasPorTabela vistas =
            feita.servidor ? copiarServidor(enderecoDoVinculo(pedido.banco, pedido.conexao), parcial,
                                            pedido.tempoOcupadoMs, avanco)
                           : jet::copiarComRetrato(pedido.banco, jet::senhaDaConexao(pedido.conexao), parcial,
                                                   pedido.tempoOcupadoMs, avanco);
        // The inner catch only rewraps ErroJet from the check, keeping its number and prefixing
        // the message. The outer catch deletes the partial for any failure, including copy or
        // rename errors, and rethrows.
        try {
            feita.linhas =
                feita.servidor ? conferirCopiaServidor(parcial, avanco) : jet::conferirArquivoSqlite(parcial, avanco);
            conferirIguais(vistas, feita.linhas);
        } catch (const jet::ErroJet &e) {
            throw jet::ErroJet(e.Number(),
                               QStringLiteral("A cópia não passou na conferência e foi apagada: ") + e.Description());
        }
        // The size is taken from the partial before concluir renames it.
        feita.bytes = QFileInfo(parcial).size();
        // A cópia leva todos os dados: tão reservada quanto o banco (ou o vínculo) da loja.
        QFile::setPermissions(parcial, QFile::permissions(pedido.banco));
        // concluir writes the .sha256 and gives the final name. Until it succeeds, a failure still
        // removes the partial.
        pasta.concluir(nome);
    } catch (...) {
        QFile::remove(parcial);
        throw;
    }
    feita.arquivo = QDir(pedido.pasta).absoluteFilePath(nome);
    // Rotation runs after the new copy has its final name, so manter includes it. For example,
    // manter 30 with 31 copies deletes the single oldest one.
    feita.apagadas = pasta.manterSo(pedido.manter);
    return feita;
}

CopiaConferida conferirCopia(const QString &arquivo)
{
    CopiaConferida c = resumoETipo(arquivo);
    // Both checks run here without a progress callback.
    c.linhas = c.servidor ? conferirCopiaServidor(arquivo, {}) : jet::conferirArquivoSqlite(arquivo);
    return c;
}

RestauracaoFeita restaurarCopia(const QString &copia, const QString &banco, const QString &conexao, int tempoOcupadoMs)
{
    RestauracaoFeita r;
    r.copia = resumoETipo(copia);
    // The kind of backup must match the target: a server dump only onto an existing link file, and
    // a SQLite backup only onto a path that is not a link. A missing banco counts as not a link.
    const bool vinculo = QFileInfo::exists(banco) && jet::ehArquivoDeVinculo(banco);
    if (r.copia.servidor && !vinculo)
        throw jet::ErroJet(
            jet::erro::OperacaoInvalida,
            QStringLiteral("A cópia '%1' é de uma base do servidor, e '%2' não é o vínculo com um servidor.")
                .arg(copia, banco));
    if (!r.copia.servidor && vinculo)
        throw jet::ErroJet(
            jet::erro::OperacaoInvalida,
            QStringLiteral("A cópia '%1' é de um arquivo, e os dados de '%2' estão num servidor.").arg(copia, banco));
    if (r.copia.servidor) {
        // Both branches report the restored row counts and where the previous data was kept: a
        // renamed server database, or a file beside banco.
        BaseRestaurada base = restaurarServidor(copia, enderecoDoVinculo(banco, conexao), tempoOcupadoMs);
        r.copia.linhas = std::move(base.linhas);
        r.anterior = base.anterior;
    } else {
        jet::ArquivoRestaurado arquivo =
            jet::restaurarArquivoSqlite(copia, banco, jet::senhaDaConexao(conexao), tempoOcupadoMs);
        r.copia.linhas = std::move(arquivo.linhas);
        r.anterior = arquivo.anterior;
    }
    return r;
}

}  // namespace dados
