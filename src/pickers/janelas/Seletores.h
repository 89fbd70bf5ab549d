#pragma once
// Os dois seletores de produtos de uma janela principal, carregados no
// primeiro uso e guardados (escondidos) para os usos seguintes.
#include <QObject>
#include <QString>

class QWidget;
class Sessao;

namespace pickers {

class SeletorCodigo;
class SeletorDescricao;

class Seletores : public QObject {
    Q_OBJECT
public:
    Seletores(Sessao &sessao, QWidget *janela);

    // Os seletores da janela mais de fora de quem pede (a principal, para a
    // consulta aberta sobre ela); criados ali quando ainda não há.
    static Seletores &de(QWidget *janela, Sessao &sessao);

    // F3 (porDescricao falso) ou F4: o código escolhido, aparado; vazio
    // quando o operador desistiu.
    QString escolher(bool porDescricao);

    SeletorCodigo &porCodigo();
    SeletorDescricao &porDescricao();

private:
    Sessao &sessao_;
    QWidget *janela_;
    SeletorCodigo *codigo_ = nullptr;
    SeletorDescricao *descricao_ = nullptr;
};

}  // namespace pickers
