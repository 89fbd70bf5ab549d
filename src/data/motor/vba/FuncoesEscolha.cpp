// Funções que escolhem entre valores: IIf, Nz, Switch, Choose, IsNull.
#include "data/motor/vba/FuncoesPorFamilia.h"


#include "data/motor/comum/ErroJet.h"

#include <cmath>

namespace jet::funcoes {

FUNCAO_JET(fIsnull)
{
    (void)argc;
    resultadoLogico(ctx, ehNulo(argv[0]));
}

FUNCAO_JET(fIif)
{
    (void)argc;
    ctx->copiar(*(logicoDe(argv[0]).value_or(false) ? argv[1] : argv[2]));
}

FUNCAO_JET(fNz)
{
    if (!ehNulo(argv[0]))
        return ctx->copiar(*argv[0]);
    if (argc > 1)
        return ctx->copiar(*argv[1]);
    ctx->inteiro(0);
}

// Switch(condição1, valor1, condição2, valor2...): o valor da primeira
// condição verdadeira; nenhuma dá Nulo.
FUNCAO_JET(fSwitch)
{
    if (argc % 2 != 0)
        return falhar(ctx, erro::ChamadaInvalida);
    for (int i = 0; i < argc; i += 2)
        if (logicoDe(argv[i]).value_or(false))
            return ctx->copiar(*argv[i + 1]);
    ctx->nulo();
}

// Choose(índice, escolha1, escolha2...): fora da lista dá Nulo.
FUNCAO_JET(fChoose)
{
    if (ehNulo(argv[0]))
        return ctx->nulo();
    auto indice = exigirNumero(ctx, argv[0]);
    if (!indice)
        return;
    const double i = std::trunc(*indice);
    if (i < 1 || i > argc - 1)
        return ctx->nulo();
    ctx->copiar(*argv[static_cast<int>(i)]);
}

}  // namespace jet::funcoes
