#!/usr/bin/env bash
# Instala, compila, cria o banco de demonstração em demo/ (se faltar) e abre o programa lá.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/instalar-dependencias.sh
./scripts/compilar.sh
[ -f demo/Zelta.mdb ] || ./build/src/zelta-cli demo demo
# Temas e componentes vêm de build/src, ao lado do programa.
cd demo
exec ../build/src/zelta-vasilhames "$@"
