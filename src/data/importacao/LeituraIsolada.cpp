#include "LeituraIsolada.h"

#include "ArquivoAccess.h"
#include "ProtocoloLeitura.h"

#include <QElapsedTimer>
#include <QtEndian>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace importacao {

namespace {

using protocolo::Quadro;

constexpr int kEsperaMs = 100;
constexpr int kFolgaDoPipe = 1024 * 1024;

// Repete a leitura ou a escrita até passar tudo; falso se o outro lado fechou.
template <typename Passo>
bool passarTudo(size_t n, Passo passo)
{
    for (size_t feito = 0; feito < n;) {
        const ssize_t r = passo(feito);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        feito += static_cast<size_t>(r);
    }
    return true;
}

bool escreverTudo(int fd, const char *p, size_t n)
{
    return passarTudo(n, [&](size_t feito) { return ::write(fd, p + feito, n - feito); });
}

bool lerTudo(int fd, char *p, size_t n)
{
    return passarTudo(n, [&](size_t feito) { return ::read(fd, p + feito, n - feito); });
}

void enviar(int fd, Quadro tipo, const QByteArray &conteudo)
{
    char cabeca[5];
    qToLittleEndian(static_cast<quint32>(conteudo.size()), cabeca);
    cabeca[4] = static_cast<char>(tipo);
    if (!escreverTudo(fd, cabeca, sizeof cabeca) || !escreverTudo(fd, conteudo.constData(), static_cast<size_t>(conteudo.size())))
        ::_exit(1);
}

void limitar(int recurso, rlim_t valor)
{
    const rlimit limite{valor, valor};
    ::setrlimit(recurso, &limite);
}

// O filho: abre o arquivo, manda a estrutura e depois as tabelas pedidas.
// Um sinal ou um limite passado o derruba: o pai vê o pipe fechar.
[[noreturn]] void servir(const QString &caminho, const QString &senha, int dados, int erros, int pedidos,
                         const LimitesLeitura &limites)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (int sinal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        ::signal(sinal, SIG_DFL);
    if (limites.memoriaBytes > 0)
        limitar(RLIMIT_AS, static_cast<rlim_t>(limites.memoriaBytes));
    limitar(RLIMIT_CPU, static_cast<rlim_t>(limites.segundosCpu));
    limitar(RLIMIT_CORE, 0);
    ::dup2(erros, STDERR_FILENO);
    const int nulo = ::open("/dev/null", O_WRONLY);
    if (nulo >= 0)
        ::dup2(nulo, STDOUT_FILENO);
    try {
        const ArquivoAccess arquivo(caminho, senha);
        enviar(dados, Quadro::Estrutura, protocolo::codificarEstrutura(arquivo));
        quint32 pedido = 0;
        while (lerTudo(pedidos, reinterpret_cast<char *>(&pedido), sizeof pedido) && pedido < arquivo.tabelas().size()) {
            auto leitor = arquivo.ler(arquivo.tabelas()[pedido]);
            QByteArray lote;
            while (leitor->proxima()) {
                protocolo::codificarLinha(leitor->valores(), lote);
                if (lote.size() >= protocolo::kLote) {
                    enviar(dados, Quadro::Linhas, lote);
                    lote.truncate(0);
                }
            }
            if (!lote.isEmpty())
                enviar(dados, Quadro::Linhas, lote);
            enviar(dados, Quadro::Fim, {});
        }
    } catch (const ErroArquivo &e) {
        enviar(dados, Quadro::Erro, e.mensagem().toUtf8());
    } catch (...) {
        ::_exit(1);
    }
    ::_exit(0);
}

class LeitorIsolado : public LeitorTabela {
public:
    LeitorIsolado(const LeituraIsolada &origem, size_t colunas) : origem_(origem), colunas_(colunas) {}

    bool proxima() override
    {
        while (!lote_ || lote_->fim()) {
            lote_.reset();
            quadro_ = origem_.receber();
            if (quadro_.tipo == static_cast<quint8>(Quadro::Fim))
                return false;
            if (quadro_.tipo != static_cast<quint8>(Quadro::Linhas))
                origem_.falhar();
            lote_.emplace(quadro_.conteudo, colunas_);
        }
        if (!lote_->proxima(valores_))
            origem_.falhar();
        return true;
    }

    const std::vector<ValorAccess> &valores() const override { return valores_; }

private:
    const LeituraIsolada &origem_;
    size_t colunas_;
    LeituraIsolada::QuadroLido quadro_;
    std::optional<protocolo::LeitorDeLote> lote_;
    std::vector<ValorAccess> valores_;
};

}  // namespace

LeituraIsolada::LeituraIsolada(const QString &caminho, const QString &senha, const std::atomic<bool> *interromper,
                               LimitesLeitura limites)
    : caminho_(caminho), interromper_(interromper), limites_(limites)
{
    int dados[2], erros[2], pedidos[2];
    if (::pipe2(dados, O_CLOEXEC) != 0)
        danificado(caminho_);
    if (::pipe2(erros, O_CLOEXEC) != 0 || ::pipe2(pedidos, O_CLOEXEC) != 0) {
        ::close(dados[0]);
        ::close(dados[1]);
        danificado(caminho_);
    }
    filho_ = ::fork();
    if (filho_ == 0) {
        ::close(dados[0]);
        ::close(erros[0]);
        ::close(pedidos[1]);
        servir(caminho, senha, dados[1], erros[1], pedidos[0], limites_);
    }
    ::close(dados[1]);
    ::close(erros[1]);
    ::close(pedidos[0]);
    dados_ = dados[0];
    erros_ = erros[0];
    pedidos_ = pedidos[1];
    if (filho_ < 0)
        danificado(caminho_);
    ::fcntl(erros_, F_SETFL, ::fcntl(erros_, F_GETFL) | O_NONBLOCK);
    // Folga para o filho ler adiante enquanto o pai grava (o padrão é 64 KB).
    ::fcntl(dados_, F_SETPIPE_SZ, kFolgaDoPipe);
    // Escrever no pipe de um filho que morreu não pode derrubar quem importa.
    ::signal(SIGPIPE, SIG_IGN);
    const QuadroLido q = receber();
    if (q.tipo == static_cast<quint8>(Quadro::Erro)) {
        encerrarFilho();
        throw ErroArquivo(QString::fromUtf8(q.conteudo));
    }
    protocolo::Estrutura e;
    if (q.tipo != static_cast<quint8>(Quadro::Estrutura) || !protocolo::decodificarEstrutura(q.conteudo, e)
        || filhoReclamou())
        falhar();
    versao_ = e.versao;
    tabelas_ = std::move(e.tabelas);
    vinculos_ = std::move(e.vinculos);
    consultas_ = std::move(e.consultas);
}

LeituraIsolada::~LeituraIsolada()
{
    encerrarFilho();
    for (int fd : {dados_, erros_, pedidos_})
        if (fd >= 0)
            ::close(fd);
}

void LeituraIsolada::encerrarFilho() const
{
    if (filho_ <= 0)
        return;
    ::kill(filho_, SIGKILL);
    while (::waitpid(filho_, nullptr, 0) < 0 && errno == EINTR) {
    }
    filho_ = -1;
}

void LeituraIsolada::falhar() const
{
    encerrarFilho();
    danificado(caminho_);
}

// A libmdb só escreve no stderr quando algo no arquivo não fecha.
bool LeituraIsolada::filhoReclamou() const
{
    char lixo[4096];
    for (;;) {
        const ssize_t r = ::read(erros_, lixo, sizeof lixo);
        if (r > 0)
            reclamou_ = true;
        else if (!(r < 0 && errno == EINTR))
            return reclamou_;
    }
}

LeituraIsolada::QuadroLido LeituraIsolada::receber() const
{
    QElapsedTimer calado;
    calado.start();
    auto lerExato = [&](char *p, qsizetype n) {
        while (n > 0) {
            if (interromper_ && interromper_->load()) {
                encerrarFilho();
                throw Interrompida{};
            }
            pollfd fds[2] = {{dados_, POLLIN, 0}, {erros_, POLLIN, 0}};
            const int r = ::poll(fds, 2, kEsperaMs);
            if (r < 0 && errno != EINTR)
                falhar();
            if (fds[1].revents & POLLIN)
                filhoReclamou();
            if (fds[0].revents & (POLLIN | POLLHUP)) {
                const ssize_t lidos = ::read(dados_, p, static_cast<size_t>(n));
                if (lidos == 0 || (lidos < 0 && errno != EINTR))
                    falhar();  // o filho morreu: sinal, limite ou queda da libmdb
                if (lidos > 0) {
                    p += lidos;
                    n -= lidos;
                    calado.restart();
                }
            }
            if (calado.elapsed() > limites_.segundosSemResposta * 1000LL)
                falhar();
        }
    };
    char cabeca[5];
    lerExato(cabeca, sizeof cabeca);
    const quint32 tamanho = qFromLittleEndian<quint32>(cabeca);
    if (tamanho > protocolo::kQuadroMaximo)
        falhar();
    QuadroLido q;
    q.tipo = static_cast<quint8>(cabeca[4]);
    q.conteudo.resize(tamanho);
    lerExato(q.conteudo.data(), tamanho);
    if (q.tipo == static_cast<quint8>(Quadro::Fim) && filhoReclamou())
        falhar();
    return q;
}

void LeituraIsolada::pedir(quint32 tabela) const
{
    const quint32 le = qToLittleEndian(tabela);
    if (!escreverTudo(pedidos_, reinterpret_cast<const char *>(&le), sizeof le))
        falhar();
}

// Quem importa lê as tabelas em ordem: ao entregar uma, a seguinte já é
// pedida, e o filho a lê enquanto o pai grava esta. Uma tabela pedida e não
// lida (a seguinte foi pulada) tem os quadros descartados.
std::unique_ptr<LeitorTabela> LeituraIsolada::ler(const TabelaAccess &tabela) const
{
    size_t indice = tabelas_.size();
    for (size_t i = 0; i < tabelas_.size() && indice == tabelas_.size(); ++i)
        if (&tabelas_[i] == &tabela || tabelas_[i].nome == tabela.nome)
            indice = i;
    if (indice == tabelas_.size())
        danificado(caminho_);
    while (!pedidas_.empty() && pedidas_.front() != indice) {
        LeitorIsolado sobra(*this, tabelas_[pedidas_.front()].colunas.size());
        while (sobra.proxima()) {
        }
        pedidas_.pop_front();
    }
    if (pedidas_.empty()) {
        pedir(static_cast<quint32>(indice));
        pedidas_.push_back(indice);
    }
    pedidas_.pop_front();
    if (indice + 1 < tabelas_.size()) {
        pedir(static_cast<quint32>(indice + 1));
        pedidas_.push_back(indice + 1);
    }
    return std::make_unique<LeitorIsolado>(*this, tabelas_[indice].colunas.size());
}

}  // namespace importacao
