#pragma once
// Cópias de segurança do arquivo: o backup online do SQLite num retrato só
// (as estações seguem gravando), a conferência de uma cópia e a restauração,
// que só troca o arquivo com ninguém mais usando o banco.
#include <QString>
#include <functional>
#include <vector>

namespace jet {

struct LinhasTabela {
    QString tabela;
    qint64 linhas = 0;
    bool operator==(const LinhasTabela &) const = default;
};
// Todas as tabelas do arquivo, na ordem dos nomes.
using LinhasPorTabela = std::vector<LinhasTabela>;

// A cópia não serve: ErroJet 3049 com o motivo.
[[noreturn]] void copiaDanificada(const QString &arquivo, const QString &motivo);

// Quanto já foi copiado e o total (0: não se sabe); false interrompe a cópia.
using AvancoCopia = std::function<bool(qint64 feito, qint64 total)>;

// Copia o banco (a senha é conferida; estações podem estar gravando) para
// destino, que é criado. As linhas de cada tabela são contadas na mesma
// leitura que copia: é o que a cópia tem de ter. A cópia fica num arquivo só
// (sem diário ao lado). Falha ou interrupção: ErroJet e nada em destino.
LinhasPorTabela copiarComRetrato(const QString &banco, const QString &senha, const QString &destino, int tempoOcupadoMs,
                                 const AvancoCopia &avanco);

// Confere uma cópia: o integrity_check inteiro e as linhas de cada tabela.
// Danificada: ErroJet 3049 com o primeiro problema encontrado. avanco é
// chamado de tempos em tempos (sem total) e pode interromper.
LinhasPorTabela conferirArquivoSqlite(const QString &arquivo, const AvancoCopia &avanco = {});

struct ArquivoRestaurado {
    LinhasPorTabela linhas;
    QString anterior;  // onde ficou o banco de antes (vazio: não havia)
};

// Põe a cópia no lugar do banco: copia-a ao lado, confere o resultado contra
// a cópia (e a senha configurada), e só então, com o banco exclusivo (a mesma
// trava .ldb das estações: 3045 com alguém usando), guarda o banco de antes
// com a data no nome e dá ao restaurado o nome do banco. Qualquer falha
// deixa o banco como estava.
ArquivoRestaurado restaurarArquivoSqlite(const QString &copia, const QString &banco, const QString &senha,
                                         int tempoOcupadoMs);

}  // namespace jet
