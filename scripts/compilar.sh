#!/usr/bin/env bash
# Compila em build/ (reaproveitada entre execuções), com dois núcleos.
# Avisos são erros.
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache, quando houver, divide o trabalho entre worktrees da mesma máquina.
lancador=()
command -v ccache >/dev/null && lancador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "${lancador[@]}" >/dev/null
cmake --build build -j2
