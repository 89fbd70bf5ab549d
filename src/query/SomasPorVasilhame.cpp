#include "SomasPorVasilhame.h"
#include "ValoresBrutos.h"
#include "VasilhamesEmAberto.h"

#include "data/motor/dao/Motor.h"
#include "util/DataJet.h"
#include "util/Texto.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <iterator>
#include <thread>

namespace query {

namespace {

// Os códigos dos vasilhames do cadastro, em ordem, pelo índice UsaVasilhame:
// quantos são (quase sempre há um vasilhame por produto, e reservar as somas
// de uma vez evita recopiá-las) e o do meio, onde a leitura se divide.
QStringList codigosDosVasilhames(jet::Database &banco)
{
    QStringList codigos;
    for (jet::Recordset rs = banco.OpenRecordset(QStringLiteral("SELECT Codigo_Vasilhame FROM TABELA_PRO WHERE "
                                                                "USA_VASILHAME <> 0 ORDER BY Codigo_Vasilhame"),
                                                 jet::dbOpenForwardOnly);
         !rs.EOF_(); rs.MoveNext())
        if (const jet::ValorBruto v = rs.bruto(0); v.tipo == jet::ValorBruto::Texto)
            codigos << textoBruto(v);
    return codigos;
}

// A descrição e o estoque do cadastro, pelo código sem distinguir maiúsculas.
void buscarNoCadastro(jet::Database &banco, std::vector<SomaVasilhame> &somas)
{
    QHash<QByteArray, SomaVasilhame *> porChave;
    porChave.reserve(static_cast<qsizetype>(somas.size()));
    for (SomaVasilhame &s : somas)
        if (!s.nulo)
            porChave.insert(s.chave, &s);
    std::array<char, 64> espaco;
    for (jet::Recordset rs = banco.OpenRecordset(
             QStringLiteral("SELECT P.Codigo, P.Descricao, P.Qt_Estoque FROM TABELA_PRO AS P"), jet::dbOpenForwardOnly);
         !rs.EOF_(); rs.MoveNext()) {
        jet::ValorBruto v[3];
        rs.brutos(v, 3);
        if (v[0].tipo != jet::ValorBruto::Texto)
            continue;
        if (SomaVasilhame *s = porChave.value(chaveDoCodigo(v[0], espaco))) {
            s->descricao = textoBruto(v[1]);
            s->estoque = numeroBruto(v[2]);
        }
    }
}

// As linhas de uma faixa de códigos (condicao, no WHERE), na ordem deles.
jet::Recordset abrirFaixa(jet::Database &banco, const QDate &ate, const QString &condicao)
{
    const QString fim = util::literalDataJet(ate.addDays(1));
    // O aberto é a mesma conta das outras visões, com os nulos tratados aqui:
    // a recebida menos a baixada, e a baixa com data depois da pedida ainda
    // não aconteceu. Menos trabalho por linha para o banco.
    return banco.OpenRecordset(QStringLiteral("SELECT V.Codigo_Vasilhame, V.Dia, V.Quantidade, IIf(V.DataBaixa >= %1, "
                                              "0, V.QuantidadeBaixada) FROM Tabela_Vasilhames AS V WHERE V.Dia < %1 "
                                              "AND %2 ORDER BY V.Codigo_Vasilhame, V.Dia")
                                   .arg(fim, condicao),
                               jet::dbOpenForwardOnly);
}

// As somas das linhas, na ordem em que vêm. Só anda no recordset aberto (a
// tradução fica com quem abriu): pode correr noutra linha de execução.
std::vector<SomaVasilhame> somarLinhas(jet::Recordset &rs, const QDate &ate, size_t reserva,
                                       const std::atomic<bool> *parar)
{
    const double limites[] = {util::paraNumeroJet(ate.addDays(-7)), util::paraNumeroJet(ate.addDays(-30)),
                              util::paraNumeroJet(ate.addDays(-90))};
    std::vector<SomaVasilhame> somas;
    somas.reserve(reserva);
    QByteArray anterior;  // o código da linha anterior, como veio
    std::array<char, 64> espaco;
    for (; !rs.EOF_(); rs.MoveNext()) {
        conferirParada(parar);
        jet::ValorBruto v[4];
        rs.brutos(v, 4);
        const double aberto = numeroBruto(v[2]) - numeroBruto(v[3]);
        if (!(aberto > 0))
            continue;
        const jet::ValorBruto &codigo = v[0];
        const bool nulo = codigo.tipo == jet::ValorBruto::Nulo;
        // Quase toda linha repete os bytes da anterior; só a troca de código
        // monta textos.
        if (somas.empty() || nulo != somas.back().nulo || anterior.size() != codigo.n
            || std::memcmp(anterior.constData(), codigo.p, static_cast<size_t>(codigo.n)) != 0) {
            anterior.resize(codigo.n);
            std::memcpy(anterior.data(), codigo.p, static_cast<size_t>(codigo.n));
            const QByteArray chave = chaveDoCodigo(codigo, espaco);
            if (somas.empty() || nulo != somas.back().nulo || chave != somas.back().chave) {
                somas.emplace_back();
                somas.back().chave = QByteArray(chave.constData(), chave.size());
                somas.back().nulo = nulo;
            }
            somas.back().codigo = textoBruto(codigo);
        }
        SomaVasilhame &s = somas.back();
        const double d = numeroBruto(v[1]);
        s.primeiro = s.linhas == 0 ? d : std::min(s.primeiro, d);
        s.ultimo = s.linhas == 0 ? d : std::max(s.ultimo, d);
        ++s.linhas;
        s.aberto += aberto;
        s.faixas[d >= limites[0] ? 0 : d >= limites[1] ? 1 : d >= limites[2] ? 2 : 3] += aberto;
    }
    return somas;
}

}  // namespace

std::vector<SomaVasilhame> somarAbertosPorVasilhame(jet::Database &banco, const QDate &ate,
                                                    const std::atomic<bool> *parar)
{
    const QStringList codigos = codigosDosVasilhames(banco);
    const auto reserva = static_cast<size_t>(codigos.size());
    jet::Database outra = codigos.size() > 1 ? banco.outraConexaoDeLeitura() : jet::Database();
    if (!outra.aberto()) {
        jet::Recordset rs = abrirFaixa(banco, ate, QStringLiteral("True"));
        std::vector<SomaVasilhame> somas = somarLinhas(rs, ate, reserva, parar);
        buscarNoCadastro(banco, somas);
        return somas;
    }
    // Um milhão de linhas é quase todo o tempo: cada metade dos códigos é lida
    // por uma conexão, em paralelo. O Nulo vem primeiro, como no ORDER BY. As
    // duas leituras são abertas aqui; a outra linha de execução só anda.
    const QString meio = QLatin1Char('\'') + util::dobrarAspas(codigos.at(codigos.size() / 2)) + QLatin1Char('\'');
    jet::Recordset segundaMetade = abrirFaixa(outra, ate, QStringLiteral("V.Codigo_Vasilhame >= ") + meio);
    jet::Recordset primeiraMetade =
        abrirFaixa(banco, ate, QStringLiteral("(V.Codigo_Vasilhame < %1 OR V.Codigo_Vasilhame Is Null)").arg(meio));
    std::vector<SomaVasilhame> depois;
    std::exception_ptr falha;
    std::thread segunda([&] {
        try {
            depois = somarLinhas(segundaMetade, ate, reserva / 2 + 1, parar);
        } catch (...) {
            falha = std::current_exception();
        }
    });
    std::vector<SomaVasilhame> somas;
    try {
        somas = somarLinhas(primeiraMetade, ate, reserva, parar);
    } catch (...) {
        segunda.join();
        throw;
    }
    segunda.join();
    if (falha)
        std::rethrow_exception(falha);
    somas.insert(somas.end(), std::make_move_iterator(depois.begin()), std::make_move_iterator(depois.end()));
    buscarNoCadastro(banco, somas);
    return somas;
}

}  // namespace query
