#!/usr/bin/env bash
# Instala, compila e roda todos os testes.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/instalar-dependencias.sh
./scripts/compilar.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 --timeout 300
