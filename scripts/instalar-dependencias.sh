#!/usr/bin/env bash
# Instala o que o programa e os testes precisam num Debian 12 novo.
set -euo pipefail
PACOTES=(
  g++ cmake ninja-build pkg-config ccache lld
  qt6-base-dev qt6-translations-l10n libgl-dev
  libsqlite3-dev libgtest-dev clang libclang-rt-14-dev
  cups cups-daemon cups-client libcups2-dev
  fonts-liberation fonts-dejavu-core adwaita-icon-theme
  mdbtools mdbtools-dev
  libcurl4-openssl-dev libssl-dev openssl python3
  poppler-utils
  libreoffice-calc-nogui python3-uno
  python3-xlrd
  libxlsxwriter-dev python3-openpyxl
  postgresql-15 libpq-dev
  dpkg-dev lintian desktop-file-utils appstream librsvg2-bin
)
faltando=()
for p in "${PACOTES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltando+=("$p")
done
[ ${#faltando[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${faltando[@]}"
