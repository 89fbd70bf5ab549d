#pragma once
// Um arquivo SQLite real com as funções do Jet registradas, para chamá-las
// pelo nome registrado e conferir tabelas de casos.
#include <QString>
#include <initializer_list>
#include <span>

struct sqlite3;

class BancoFuncoes {
public:
    explicit BancoFuncoes(const QString &arquivo);
    ~BancoFuncoes();
    BancoFuncoes(const BancoFuncoes &) = delete;
    BancoFuncoes &operator=(const BancoFuncoes &) = delete;

    // Resultado de SELECT expressao: Nulo, 5 (inteiro), 3.5 ou 1.0 (real),
    // 'texto', #11 (erro do Jet com esse número).
    QString avaliar(const QString &expressao);
    // Executa instruções sem resultado (tabelas dos agregados).
    void executar(const QString &sql);

    // Caso de uma tabela: esperado como avaliar escreve, ou "@dd/mm/aaaa [hh:mm:ss]"
    // para um número do Jet lido como data.
    struct Caso {
        const char *expressao;
        const char *esperado;
    };
    void conferir(std::initializer_list<Caso> casos) { conferir(std::span<const Caso>(casos.begin(), casos.size())); }
    void conferir(std::span<const Caso> casos);

private:
    sqlite3 *db_ = nullptr;
};
