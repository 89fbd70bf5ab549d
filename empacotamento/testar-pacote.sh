#!/usr/bin/env bash
# O pacote Debian de ponta a ponta: gera com o CPack, confere com o lintian,
# o desktop-file-validate e o appstreamcli, instala com o apt, usa o que foi
# instalado numa pasta de trabalho temporária (versão, banco de demonstração,
# uma entrada, o PDF do resumo pelos componentes do pacote, a janela) e
# remove, conferindo que nada dele ficou fora dessa pasta.
# Instala no sistema (precisa de root; sem ele, só gera e confere e sai com 77,
# "pulado" para o ctest): uma execução por vez na máquina.
# Uso: testar-pacote.sh PASTA_DE_BUILD VERSAO (10.1.1)
set -euo pipefail
build=$(realpath "$1") versao=$2
pacote=zelta-vasilhames
deb=$build/pacote/${pacote}_${versao}_amd64.deb
apt=(apt-get -y -qq -o DPkg::Lock::Timeout=300)
export DEBIAN_FRONTEND=noninteractive

falha() {
  echo "FALHOU: $*" >&2
  exit 1
}

trab=$(mktemp -d /tmp/zelta-pacote.XXXXXX)
instalou=0
limpar() {
  [ "$instalou" = 1 ] && "${apt[@]}" purge "$pacote" >/dev/null 2>&1
  rm -rf "$trab"
}
trap limpar EXIT

echo "== gerar"
rm -f "$deb"
cpack -G DEB --config "$build/CPackConfig.cmake" >"$trab/cpack.log" 2>&1 || { cat "$trab/cpack.log"; falha cpack; }
[ -f "$deb" ] || falha "o cpack não gerou $deb"
for campo in Depends Recommends Suggests; do echo "$campo: $(dpkg-deb -f "$deb" "$campo")"; done
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || falha "Depends sem as bibliotecas ligadas"
dpkg-deb -f "$deb" Recommends | grep -q 'libreoffice-calc' || falha "Recommends sem o LibreOffice Calc"
dpkg-deb -f "$deb" Recommends | grep -q 'postgresql-client' || falha "Recommends sem o cliente PostgreSQL"
[ "$(dpkg-deb -f "$deb" Suggests)" = cups ] || falha "Suggests não é o CUPS"

echo "== conferir"
lintian --fail-on error --tag-display-limit 0 "$deb" >"$trab/lintian.log" 2>&1 || {
  cat "$trab/lintian.log"
  falha "o lintian achou erros"
}
grep -v 'root privileges' "$trab/lintian.log" || true
dpkg-deb -x "$deb" "$trab/arvore"
desktop-file-validate "$trab"/arvore/usr/share/applications/*.desktop || falha desktop-file-validate
appstreamcli validate --no-net "$trab"/arvore/usr/share/metainfo/*.metainfo.xml || falha "appstreamcli validate"

echo "== instalar"
# Sem root (fora desta máquina e do CI), gerar e conferir é o que se pode: pulado.
[ "$(id -u)" = 0 ] || { echo "instalar no sistema precisa de root: o resto foi pulado"; exit 77; }
# Um pacote instalado por vez na máquina (outras pastas de build, outros clones).
exec 9>/tmp/zelta-teste-do-pacote.lock
flock 9
# Uma instalação que sobrou de uma execução interrompida.
dpkg-query -W -f='${Status}' "$pacote" 2>/dev/null | grep -q "install ok installed" && "${apt[@]}" purge "$pacote" >/dev/null
# O que já existia com o nome do programa, para comparar depois da remoção.
procurar() { find /usr /etc /var /opt -xdev -iname '*zelta*' 2>/dev/null | sort; }
procurar >"$trab/antes.txt"
instalou=1
"${apt[@]}" install --no-install-recommends "$deb" >"$trab/apt.log" 2>&1 || { cat "$trab/apt.log"; falha "apt-get install"; }
dpkg-query -L "$pacote" >"$trab/arquivos.txt"

echo "== usar"
# Tudo do usuário (configurações, cache) dentro da pasta temporária.
export HOME=$trab/casa XDG_CONFIG_HOME=$trab/casa/.config XDG_CACHE_HOME=$trab/casa/.cache
export XDG_DATA_HOME=$trab/casa/.local/share XDG_RUNTIME_DIR=$trab/run
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
IFS=. read -r maior menor revisao <<<"$versao"
sistema=$(printf '%d.%02d.%03d' "$maior" "$menor" "$revisao")
for programa in zelta-cli zelta-vasilhames; do
  saida=$("/usr/bin/$programa" --version)
  echo "$programa --version: $saida"
  [[ $saida == "Zelta Vasilhames $sistema (compilação "* ]] || falha "$programa --version"
done
loja=$trab/loja
zelta-cli demo "$loja" >/dev/null
cd "$loja"
recibo=$(zelta-cli entrada --funcionario 2 --saida recibo.txt ENG600=3 2>/dev/null)
[[ $recibo =~ ^[0-9]+$ ]] || falha "entrada: $recibo"
# Sem Dlls/ na pasta de trabalho: o PDF sai pelos componentes do pacote.
[ ! -e Dlls ] || falha "a pasta de trabalho já tem Dlls/"
zelta-cli consulta --resumo --pdf resumo.pdf 2>/dev/null
pdftotext resumo.pdf - | grep -q 'Total de vasilhames recebidos' || falha "o resumo no PDF"
cmp -s "$XDG_CACHE_HOME/Zelta/Dlls/ZeltaPDF.so" /usr/lib/zelta-vasilhames/Dlls/ZeltaPDF.so ||
  falha "o PDF não veio do componente instalado"
componentes=$(zelta-cli componentes)
grep -q $'\t/usr/lib/zelta-vasilhames/Dlls/ZeltaPDF.so\t' <<<"$componentes" || falha "componentes: $componentes"

# A janela, aberta na pasta dada com os argumentos dados. Aberta, ela tem o
# banco da loja aberto (o .ldb); o SIGTERM do fim da sessão a fecha, e o banco
# fica fechado.
abrir_janela() {
  local inicio=$1 janela codigo=0
  shift
  (cd "$inicio" && exec env QT_QPA_PLATFORM=offscreen zelta-vasilhames "$@") >"$trab/janela.log" 2>&1 &
  janela=$!
  for _ in $(seq 150); do
    [ -e "$loja/Zelta.ldb" ] && break
    kill -0 "$janela" 2>/dev/null || { cat "$trab/janela.log"; falha "a janela terminou sozinha ($*)"; }
    sleep 0.2
  done
  [ -e "$loja/Zelta.ldb" ] || { kill -9 "$janela"; falha "a janela não abriu o banco ($*)"; }
  sleep 1
  kill -TERM "$janela"
  wait "$janela" || codigo=$?
  [ "$codigo" = 0 ] || { cat "$trab/janela.log"; falha "a janela saiu com $codigo ($*)"; }
  [ ! -e "$loja/Zelta.ldb" ] || falha "o banco ficou aberto depois da janela ($*)"
}
# Como o menu de aplicativos a abre: na pasta pessoal, com a pasta da loja
# lembrada nas configurações.
configuracoes=$XDG_CONFIG_HOME/zelta-vasilhames/zelta-vasilhames.conf
mkdir -p "$(dirname "$configuracoes")"
printf '[Programa]\nPastaDeTrabalho=%s\n' "$loja" >"$configuracoes"
abrir_janela "$HOME"
# "Abrir com Zelta Vasilhames" no Zelta.mdb, sem pasta lembrada.
rm "$configuracoes"
abrir_janela / "$loja/Zelta.mdb"

# Completar no bash e as páginas de manual instaladas.
completar=$(bash -c 'source /usr/share/bash-completion/completions/zelta-cli
  COMP_WORDS=(zelta-cli co); COMP_CWORD=1; _zelta_cli; echo "${COMPREPLY[*]}"')
[ "$completar" = "componentes consulta copia" ] || falha "completar: $completar"
# (man -w acha a página; formatada pelo arquivo, sem deixar cópia no cache do man-db.)
for pagina in zelta-cli zelta-vasilhames; do
  arquivo=$(man -w "$pagina") || falha "man $pagina"
  MANWIDTH=80 man -l "$arquivo" 2>/dev/null | grep -q "$pagina" || falha "man $pagina"
done
# O programa nunca reescreve os arquivos do pacote.
[ -z "$(dpkg --verify "$pacote")" ] || falha "arquivos do pacote mudaram: $(dpkg --verify "$pacote")"

echo "== remover"
cd /
"${apt[@]}" purge "$pacote" >"$trab/apt.log" 2>&1 || { cat "$trab/apt.log"; falha "apt-get purge"; }
instalou=0
while read -r caminho; do
  [ -d "$caminho" ] && [ ! -L "$caminho" ] && continue
  [ ! -e "$caminho" ] || falha "sobrou $caminho"
done <"$trab/arquivos.txt"
procurar >"$trab/depois.txt"
diff "$trab/antes.txt" "$trab/depois.txt" || falha "sobrou algo do programa fora da pasta de trabalho"
echo "ok"
