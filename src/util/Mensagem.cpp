#include "Mensagem.h"

#include <cstdio>

namespace msg {

namespace {
ServicoMensagens *g_servico = nullptr;

std::vector<int> respostasDosBotoes(int botoes)
{
    switch (botoes) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}
}  // namespace

int Mensagem::respostaPadrao() const
{
    const auto r = respostasDosBotoes(botoes());
    const int i = botaoPadrao();
    return i < static_cast<int>(r.size()) ? r[i] : r.front();
}

int Mensagem::respostaDeDesistencia() const
{
    for (int r : respostasDosBotoes(botoes()))
        if (r == vbCancel || r == vbNo || r == vbAbort)
            return r;
    return vbOK;
}

int ServicoConsole::mostrar(const Mensagem &m)
{
    QString texto = m.texto;
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    std::fprintf(stderr, "%s\n", texto.toUtf8().constData());
    return m.respostaDeDesistencia();
}

int ServicoRoteirizado::mostrar(const Mensagem &m)
{
    mostradas.push_back(m);
    if (aoMostrar)
        aoMostrar(m);
    if (respostas.empty())
        return m.respostaPadrao();
    const int r = respostas.front();
    respostas.pop_front();
    return r;
}

void instalar(ServicoMensagens *s)
{
    g_servico = s;
}

ServicoMensagens &servico()
{
    static ServicoConsole console;
    return g_servico ? *g_servico : console;
}

QString tituloPrograma()
{
    return QStringLiteral("Controle de Vasilhames");
}

}  // namespace msg

int fMensagem(const QString &texto, int estilo, const QString &titulo)
{
    return msg::servico().mostrar({texto, estilo, titulo.isEmpty() ? msg::tituloPrograma() : titulo});
}
