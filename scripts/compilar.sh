#!/usr/bin/env bash
# Compila em build/ (reaproveitada entre execuções), com dois núcleos.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2
