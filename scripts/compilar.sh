#!/usr/bin/env bash
# Compila em build/ (reaproveitada entre execuções), com dois núcleos.
# Avisos são erros.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build -j2
