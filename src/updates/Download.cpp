/*
 * Runs single libcurl transfers for the update code. Pedido builds an easy handle with the
 * settings every request shares: HTTP or HTTPS only, up to five redirects, connect, total and
 * no-progress timeouts, no-cache headers, HTTP errors treated as failures, and optional
 * cancellation through the progress callback. Each public function then adds only the write
 * callback and its target before calling executar. testarConexao asks for headers only and drops
 * any body. baixarArquivo streams the body into a truncated file and deletes that file when
 * anything fails.
 */
#include "Download.h"

#include <QFile>
#include <curl/curl.h>
#include <algorithm>
#include <memory>

namespace updates {

namespace {

// Seconds allowed to connect, and for the whole transfer including redirects; a transfer still
// running after ten minutes fails.
constexpr long kSegundosConexao = 15;
constexpr long kSegundosTotal = 600;

struct IniciarCurl {
    IniciarCurl() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// Returns the count QFile actually wrote; any value other than tamanho * n, including a failed
// write, makes libcurl stop the transfer with an error.
size_t gravar(char *dados, size_t tamanho, size_t n, void *arquivo)
{
    return static_cast<size_t>(static_cast<QFile *>(arquivo)->write(dados, static_cast<qint64>(tamanho * n)));
}

// Claims every byte as handled, so a body that still arrives is dropped instead of going to
// libcurl's default writer.
size_t descartar(char *, size_t tamanho, size_t n, void *)
{
    return tamanho * n;
}

// Um pedido configurado como todos: protocolos, redirecionamentos, prazos, sem cache.
struct Pedido {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl{nullptr, curl_easy_cleanup};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> cabecalhos{nullptr, curl_slist_free_all};
    QByteArray url;
    std::function<bool()> parar;

    Pedido(const QString &endereco, const OpcoesDownload &opcoes) : url(endereco.trimmed().toUtf8()), parar(opcoes.parar)
    {
        // A function-local static runs curl_global_init once, on the first Pedido, and the
        // language makes that first construction thread-safe.
        static const IniciarCurl iniciar;
        curl.reset(curl_easy_init());
        if (!curl)
            return;
        cabecalhos.reset(curl_slist_append(nullptr, "Cache-Control: no-cache"));
        cabecalhos.reset(curl_slist_append(cabecalhos.release(), "Pragma: no-cache"));
        CURL *c = curl.get();
        curl_easy_setopt(c, CURLOPT_URL, url.constData());
        // Both the first request and every redirect target are limited to HTTP and HTTPS.
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kSegundosConexao);
        curl_easy_setopt(c, CURLOPT_TIMEOUT, kSegundosTotal);
        // Menos de um byte por segundo durante esse tempo: o servidor parou.
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // Never below one second: a setting of 0 or -5 still gives a one-second window.
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, std::max(1L, opcoes.segundosSemProgresso));
        if (parar) {
            curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
            // The callback receives the address of the parar member, so the Pedido must stay where
            // it was built while the transfer runs.
            curl_easy_setopt(c, CURLOPT_XFERINFODATA, &parar);
            curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION,
                             +[](void *dados, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
                                 // A true from parar returns 1, which ends curl_easy_perform with
                                 // an abort error, so executar returns false.
                                 return (*static_cast<std::function<bool()> *>(dados))() ? 1 : 0;
                             });
        }
        // An HTTP status of 400 or more, such as 404, counts as a failure instead of a body to
        // save.
        curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.get());
    }

    bool executar()
    {
        return curl && !url.isEmpty() && curl_easy_perform(curl.get()) == CURLE_OK;
    }
};

}  // namespace

bool testarConexao(const QString &endereco, const OpcoesDownload &opcoes)
{
    Pedido p(endereco, opcoes);
    if (!p.curl)
        return false;
    // Só o cabeçalho: basta saber que o servidor responde pelo endereço.
    curl_easy_setopt(p.curl.get(), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(p.curl.get(), CURLOPT_WRITEFUNCTION, descartar);
    return p.executar();
}

bool baixarArquivo(const QString &endereco, const QString &destino, const OpcoesDownload &opcoes)
{
    QFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    Pedido p(endereco, opcoes);
    bool ok = false;
    if (p.curl) {
        curl_easy_setopt(p.curl.get(), CURLOPT_WRITEFUNCTION, gravar);
        curl_easy_setopt(p.curl.get(), CURLOPT_WRITEDATA, &arquivo);
        ok = p.executar();
    }
    // flush is evaluated first, so buffered bytes are written even after a failed transfer; the
    // file is kept only when both the transfer and the flush succeeded.
    ok = arquivo.flush() && ok;
    arquivo.close();
    if (!ok)
        arquivo.remove();
    return ok;
}

}  // namespace updates
