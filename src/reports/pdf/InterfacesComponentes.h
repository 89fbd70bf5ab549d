#pragma once
// Como a biblioteca de controles (Tessela) e os componentes que ela hospeda
// conversam com o programa. Um componente é um plugin do Qt cuja instância
// raiz é uma FabricaControles: cria o controle pelo nome da classe, e o
// controle só entende comandos de texto. O programa nunca vê a classe do
// controle; vê o hospedeiro, que a Tessela cria.
#include <QObject>
#include <QString>

namespace componentes {

class ControleComponente {
public:
    virtual ~ControleComponente() = default;
    // As configurações do banco (DbTipo, DbArquivo, ...), antes de Inicializar.
    virtual void definirPropriedade(const QString &nome, const QString &valor) = 0;
    virtual void Inicializar() = 0;
    // Um comando; falso com a descrição do erro na resposta.
    virtual bool Executar(const QString &comando, QString &resposta) = 0;
};

class FabricaControles {
public:
    virtual ~FabricaControles() = default;
    // Nulo quando o componente não tem essa classe.
    virtual ControleComponente *criarControle(const QString &classe) = 0;
};

// O controle hospedeiro da Tessela: carrega um componente e repassa comandos.
class Hospedeiro {
public:
    virtual ~Hospedeiro() = default;
    virtual void definirDlls(const QString &caminho) = 0;
    virtual bool LoadControl(const QString &arquivo, const QString &classe) = 0;
    virtual void definirPropriedade(const QString &nome, const QString &valor) = 0;
    virtual void Inicializar() = 0;
    virtual bool Executar(const QString &comando, QString &resposta) = 0;
    virtual void UnloadControl() = 0;
};

class FabricaHospedeiros {
public:
    virtual ~FabricaHospedeiros() = default;
    virtual Hospedeiro *criarHospedeiro(const QString &nome) = 0;
};

}  // namespace componentes

Q_DECLARE_INTERFACE(componentes::FabricaControles, "br.com.zelta.FabricaControles/1.0")
Q_DECLARE_INTERFACE(componentes::FabricaHospedeiros, "br.com.zelta.FabricaHospedeiros/1.0")
