// A biblioteca de controles compartilhada da suíte: cria hospedeiros, e cada
// hospedeiro carrega um componente (um plugin do Qt) e repassa a ele os
// comandos de texto do programa.
#include "reports/pdf/InterfacesComponentes.h"

#include <QPluginLoader>
#include <memory>

namespace tessela {

class Conteiner : public componentes::Hospedeiro {
public:
    explicit Conteiner(QString nome) : nome_(std::move(nome)) {}
    ~Conteiner() override { UnloadControl(); }

    void definirDlls(const QString &caminho) override { dlls_ = caminho; }

    bool LoadControl(const QString &arquivo, const QString &classe) override
    {
        UnloadControl();
        carregador_.setFileName(arquivo);
        auto *fabrica = qobject_cast<componentes::FabricaControles *>(carregador_.instance());
        if (fabrica)
            controle_.reset(fabrica->criarControle(classe));
        if (!controle_)
            carregador_.unload();
        return controle_ != nullptr;
    }

    void definirPropriedade(const QString &nome, const QString &valor) override
    {
        if (controle_)
            controle_->definirPropriedade(nome, valor);
    }

    void Inicializar() override
    {
        if (controle_)
            controle_->Inicializar();
    }

    bool Executar(const QString &comando, QString &resposta) override
    {
        if (!controle_) {
            resposta = QStringLiteral("Nenhum controle carregado em ") + nome_ + QStringLiteral(" (") + dlls_ + ')';
            return false;
        }
        return controle_->Executar(comando, resposta);
    }

    void UnloadControl() override
    {
        // O controle vem do código do componente: sai antes da biblioteca.
        if (!controle_)
            return;
        controle_.reset();
        carregador_.unload();
    }

private:
    QString nome_, dlls_;
    QPluginLoader carregador_;
    std::unique_ptr<componentes::ControleComponente> controle_;
};

class Tessela : public QObject, public componentes::FabricaHospedeiros {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "br.com.zelta.Componente" FILE "componente.json")
    Q_INTERFACES(componentes::FabricaHospedeiros)
public:
    componentes::Hospedeiro *criarHospedeiro(const QString &nome) override { return new Conteiner(nome); }
};

}  // namespace tessela

#include "Tessela.moc"
