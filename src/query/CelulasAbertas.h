#pragma once
// As células de uma visão dos vasilhames em aberto guardadas como números e
// textos: o texto de uma quantidade ou de um dia só se monta quando a grade,
// o relatório, a exportação ou o zelta-cli pede a célula. Montar os doze
// textos de cem mil linhas de uma vez custava mais que a própria consulta.
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <deque>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace query {

// O que cada coluna guarda: decide o texto da célula, o alinhamento na grade
// e no relatório e se a planilha recebe um número (só as quantidades são
// somáveis lá). Numero: um número que se lê como código (o recibo), guardado
// como número e mostrado como texto, sem separador de milhar.
enum class TipoColunaAbertos { Texto, Data, Contagem, Quantidade, Numero };

struct LoteAbertas;

class CelulasAbertas {
public:
    CelulasAbertas() = default;
    explicit CelulasAbertas(const std::vector<TipoColunaAbertos> &tipos);

    // Uma linha nova: os textos das colunas de texto e os números das outras
    // (quantidades, contagens e dias do Jet; um dia NaN fica vazio), cada
    // grupo na ordem das colunas.
    void acrescentar(std::span<QString> textos, std::span<const double> numeros);
    // O mesmo com os textos já guardados por guardarTexto: quem lê um milhão
    // de linhas reaproveita o índice de um texto que se repete.
    quint32 guardarTexto(const QString &texto);
    // O mesmo sem procurar o texto entre os guardados: quem já sabe que ele é
    // novo (o código visto pela primeira vez) não paga a procura.
    quint32 guardarTextoNovo(const QString &texto);
    void acrescentarGuardados(std::span<const quint32> textos, std::span<const double> numeros);

    // Tira as linhas e guarda os textos distintos: os índices já dados por
    // guardarTexto continuam valendo para as linhas seguintes.
    void descartarLinhas();
    // As linhas levadas para outra linha de execução, com os textos guardados
    // desde o lote anterior; quem recebe os lotes na ordem (receberLote) fica
    // com os mesmos índices de texto, sem nada dividido entre as duas.
    LoteAbertas retirarLote();
    // As linhas passam a ser as do lote; os textos dele entram no fim dos guardados.
    void receberLote(LoteAbertas &&lote);

    size_t size() const { return linhas_; }
    int colunas() const { return static_cast<int>(tipos_.size()); }
    bool empty() const { return linhas_ == 0; }
    QString texto(size_t linha, int coluna) const;
    // A mesma célula em UTF-8, acrescentada a destino: quem escreve um milhão
    // de linhas não monta um QString por célula (quantidades e números saem
    // direto; cada texto distinto é convertido uma vez, na primeira célula).
    void acrescentarUtf8(size_t linha, int coluna, QByteArray &destino) const;
    // O número guardado numa coluna que não é de texto (dia do Jet, NaN sem data).
    double numero(size_t linha, int coluna) const;
    TipoColunaAbertos tipo(int coluna) const { return tipos_[static_cast<size_t>(coluna)]; }
    // A linha inteira, como a grade a mostra.
    QStringList operator[](size_t linha) const;

    class Iterador {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = QStringList;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = QStringList;

        Iterador() = default;
        Iterador(const CelulasAbertas *celulas, size_t linha) : celulas_(celulas), linha_(linha) {}
        QStringList operator*() const { return (*celulas_)[linha_]; }
        Iterador &operator++()
        {
            ++linha_;
            return *this;
        }
        Iterador operator++(int)
        {
            Iterador antes = *this;
            ++linha_;
            return antes;
        }
        bool operator==(const Iterador &outro) const { return linha_ == outro.linha_; }

    private:
        const CelulasAbertas *celulas_ = nullptr;
        size_t linha_ = 0;
    };
    Iterador begin() const { return {this, 0}; }
    Iterador end() const { return {this, linhas_}; }

private:
    std::vector<TipoColunaAbertos> tipos_;
    std::vector<size_t> posicao_;  // da coluna entre as de texto ou entre as de número
    size_t porLinhaTextos_ = 0, porLinhaNumeros_ = 0;
    // Em blocos: crescer não recopia o que já foi guardado (um milhão de linhas por recibo).
    // Cada texto distinto uma vez só; as células guardam o índice dele.
    std::deque<quint32> textos_;
    std::vector<QString> distintos_;
    size_t distintosEnviados_ = 0;  // os que já foram num lote
    QHash<QString, quint32> indice_;
    std::deque<double> numeros_;
    size_t linhas_ = 0;
    // O texto do último dia montado (a parte inteira do número do Jet, que a
    // hora não muda): linhas seguidas repetem o dia, e montar a data custa
    // mais que a linha inteira. Só a linha de execução que lê as células o usa.
    mutable double ultimoDia_ = 0;
    mutable QString ultimoTextoDia_;
    // Os textos das quantidades inteiras pequenas, montados uma vez.
    mutable std::vector<QString> quantidadesPequenas_;
    mutable std::vector<QByteArray> quantidadesPequenasUtf8_;
    // Os textos distintos em UTF-8, um depois do outro na ordem em que saem
    // pela primeira vez (o código e a descrição de uma linha ficam juntos na
    // memória); o início e o tamanho de cada um, ou kSemUtf8.
    static constexpr quint32 kSemUtf8 = 0xFFFFFFFF;
    mutable std::string utf8_;
    mutable std::vector<std::pair<quint32, quint32>> ondeUtf8_;
};

struct LoteAbertas {
    std::vector<TipoColunaAbertos> tipos;
    std::deque<quint32> textos;
    std::deque<double> numeros;
    size_t linhas = 0;
    std::vector<QString> textosNovos;
};

}  // namespace query
