#include "app/janelas/AplicacaoProtegida.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A aplicação do programa, com a guarda que não deixa erro chegar ao laço de eventos.
    app::AplicacaoProtegida aplicacao(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
