#pragma once
// Inteiros de 128 bits do GCC e do Clang: somas e decimais de 28 dígitos exatos.
__extension__ typedef __int128 Inteiro128;
__extension__ typedef unsigned __int128 Natural128;
