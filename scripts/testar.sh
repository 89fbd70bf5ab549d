#!/usr/bin/env bash
# Instala, compila e roda todos os testes (inclusive o fuzzing do tradutor).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/instalar-dependencias.sh
./scripts/compilar.sh
# O alvo do libFuzzer precisa do clang: vai para build-fuzz/, reaproveitada.
cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j2
cmake -S . -B build -DZELTA_FUZZ_TRADUTOR="$PWD/build-fuzz/zelta-fuzz-tradutor" \
  -DZELTA_FUZZ_LEITOR="$PWD/build-fuzz/zelta-fuzz-leitor-access" >/dev/null
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 --timeout 300
