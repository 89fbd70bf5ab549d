#!/usr/bin/env bash
# Cada subcomando e cada opção do texto de uso do zelta-cli estão na página de
# manual e no completar do bash.
# Uso: conferir-uso.sh ZELTA_CLI PASTA_DO_EMPACOTAMENTO
set -euo pipefail
cli=$1 pasta=$2
uso=$("$cli" 2>&1 >/dev/null || true)
grep -q '^Uso:' <<<"$uso" || { echo "sem o texto de uso: $uso"; exit 1; }
palavras=$( { grep -oP '^  zelta-cli \K[a-z-]+' <<<"$uso"; grep -oP '(?<![\w-])--[a-z][a-z-]*' <<<"$uso"; } | sort -u)
faltas=0
for p in $palavras; do
  grep -qF -- "${p//-/\\-}" "$pasta/zelta-cli.1" || { echo "falta na página de manual: $p"; faltas=1; }
  grep -qE -- "(^|[ \"])$p( |\"|\)|$)" "$pasta/zelta-cli.bash-completion" || { echo "falta no completar: $p"; faltas=1; }
done
exit $faltas
