#pragma once
// Um só serviço de mensagens por trás de fMensagem e de todas as caixas do
// programa. A janela instala o que mostra QMessageBox; os testes instalam um
// roteiro que responde de uma fila e guarda o que foi mostrado.
#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace msg {

// Estilos e respostas com os valores do MsgBox.
enum Estilo : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum Resposta : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct Mensagem {
    QString texto;
    int estilo = vbOKOnly;
    QString titulo;
    int botoes() const { return estilo & 7; }
    int icone() const { return estilo & 0x70; }
    int botaoPadrao() const { return (estilo & 0x300) >> 8; }
    // Resposta do botão padrão (o primeiro, salvo vbDefaultButton2/3).
    int respostaPadrao() const;
    // Resposta de quem desiste: Cancelar, Não, ou OK quando só há OK.
    int respostaDeDesistencia() const;
};

class ServicoMensagens {
public:
    virtual ~ServicoMensagens() = default;
    virtual int mostrar(const Mensagem &m) = 0;
};

// Sem janela: escreve na saída de erros e desiste (Cancelar/Não).
class ServicoConsole : public ServicoMensagens {
public:
    int mostrar(const Mensagem &m) override;
};

// Para testes: respostas em fila; sem resposta na fila, o botão padrão.
class ServicoRoteirizado : public ServicoMensagens {
public:
    int mostrar(const Mensagem &m) override;
    std::deque<int> respostas;
    std::vector<Mensagem> mostradas;
    std::function<void(const Mensagem &)> aoMostrar;  // roda antes de responder
};

void instalar(ServicoMensagens *servico);
ServicoMensagens &servico();

QString tituloPrograma();

}  // namespace msg

// Caixa de mensagem com o título do programa; devolve o botão pressionado.
int fMensagem(const QString &texto, int estilo = msg::vbOKOnly, const QString &titulo = {});
