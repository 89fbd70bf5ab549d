#!/usr/bin/env bash
# Instala, compila, cria o banco de demonstração em demo/ (se faltar) e abre o programa lá.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/instalar-dependencias.sh
./scripts/compilar.sh
[ -f demo/Zelta.mdb ] || ./build/src/zelta-cli demo demo
# Os temas são lidos da pasta de trabalho, como os da suíte.
mkdir -p demo/Dlls && cp -n recursos/Dlls/* demo/Dlls/
# Os componentes da suíte compilados (Zelta PDF e Tessela).
cp -f build/src/Dlls/*.so demo/Dlls/
cd demo
exec ../build/src/zelta-vasilhames "$@"
