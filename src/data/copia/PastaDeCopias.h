#pragma once
// A pasta das cópias de segurança: nomes com data e hora, o arquivo parcial
// enquanto a cópia não está pronta, o resumo SHA-256 ao lado de cada cópia
// (o formato do sha256sum) e a rotação que guarda só as mais novas.
#include <QString>
#include <QStringList>
#include <vector>

namespace dados {

class PastaDeCopias {
public:
    // Cria a pasta, se falta, e a reserva para este processo (duas cópias ao
    // mesmo tempo na mesma pasta: 3045); limpa parciais de cópias interrompidas.
    // prefixo: o nome do banco sem extensão ("Zelta").
    PastaDeCopias(const QString &pasta, const QString &prefixo);
    ~PastaDeCopias();
    PastaDeCopias(const PastaDeCopias &) = delete;
    PastaDeCopias &operator=(const PastaDeCopias &) = delete;

    // "Zelta-copia-AAAA-MM-DD-HHMMSS.ext", com -2, -3... se o nome já existe.
    QString nomeNovo(const QString &extensao) const;
    // Onde a cópia é escrita antes de ficar pronta (escondido, fora da rotação).
    QString parcial(const QString &nome) const;
    // A cópia conferida ganha o resumo e o nome final.
    void concluir(const QString &nome);
    // As cópias da pasta, da mais antiga para a mais nova.
    QStringList copias() const;
    // Apaga as mais antigas além de manter (e os resumos delas); devolve os nomes apagados.
    QStringList manterSo(int manter);

private:
    struct CopiaNaPasta {
        QString nome, quando;
        int ordem;
    };
    std::vector<CopiaNaPasta> copiasNaPasta() const;
    QString pasta_, prefixo_;
    int trava_ = -1;
};

// O resumo de uma cópia, lido do arquivo .sha256 ao lado dela.
enum class Resumo { Confere, NaoConfere, Ausente };
Resumo conferirResumo(const QString &copia);

}  // namespace dados
