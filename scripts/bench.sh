#!/usr/bin/env bash
# Compila todos os benchmarks e roda os que forem pedidos (sem nome: todos).
# Cada um só imprime números; os bancos grandes vão para /tmp.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/instalar-dependencias.sh
ZELTA_BENCH=ON ./scripts/compilar.sh
cd build/bench
nomes=("$@")
[ ${#nomes[@]} -gt 0 ] || nomes=(motor movimentacao consulta abertos seletores importar exportacao impressao servidor caos copia)
for nome in "${nomes[@]}"; do
  echo "== zelta-bench-$nome"
  QT_QPA_PLATFORM=offscreen "./zelta-bench-$nome"
done
