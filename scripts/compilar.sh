#!/usr/bin/env bash
# Compila em build/ (reaproveitada entre execuções), com dois núcleos.
# Avisos são erros. ZELTA_BENCH=ON compila também todos os benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache, quando houver, divide o trabalho entre worktrees e clones da mesma
# máquina (caminhos relativos à pasta do projeto); com cabeçalhos
# pré-compilados ele precisa dessa tolerância.
lancador=()
command -v ccache >/dev/null &&
  lancador=("-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_BASEDIR=$PWD;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;ccache")
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DZELTA_BENCH="${ZELTA_BENCH:-OFF}" "${lancador[@]}" >/dev/null
cmake --build build -j2
