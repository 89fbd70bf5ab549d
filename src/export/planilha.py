#!/usr/bin/python3
# Faz planilhas do Excel 97 a partir das páginas exportadas, pelo LibreOffice
# Calc sem interface, falando com ele pela UNO. Fica de pé enquanto o
# programa roda: o Calc é iniciado uma vez e atende a todos os pedidos.
#
# Uso: planilha.py PERFIL
# PERFIL é a pasta do perfil próprio do LibreOffice (não disputa o perfil de
# um LibreOffice aberto pelo usuário). Cada linha da entrada é um pedido em
# JSON, [PAGINA, PLANILHA, "LETRA=texto|moeda", ...]: abre a página, dá às
# colunas os formatos pedidos, salva a planilha e fecha a página. Cada
# pedido recebe uma linha na saída: {"ok": true} ou {"erro": "descrição"}.
# No fim da entrada, encerra o Calc e sai com 0. Sai com 2 logo de início
# quando não há LibreOffice (ou a ponte UNO), com o motivo na saída de erros;
# com 1 quando o Calc não inicia ou morre.
import json
import os
import shutil
import subprocess
import sys
import time

SEM_CALC = 2
try:
    import uno
    from com.sun.star.beans import PropertyValue
    from com.sun.star.connection import NoConnectException
    from com.sun.star.lang import Locale
except ImportError:
    sys.stderr.write("A ponte UNO do LibreOffice (python3-uno) não está instalada.\n")
    sys.exit(SEM_CALC)

ESPERA_PARTIDA = 120  # segundos até o Calc aceitar a conexão
MOEDA = "#,##0.00_);(#,##0.00)"
# Largura 12 da planilha é de 12 algarismos "0" da fonte padrão (Liberation
# Sans 10, 111 twips cada), em centésimos de milímetro.
LARGURA_MOEDA = round(12 * 111 * 2540 / 1440)


def propriedades(**valores):
    lista = []
    for nome, valor in valores.items():
        p = PropertyValue()
        p.Name = nome
        p.Value = valor
        lista.append(p)
    return tuple(lista)


def conectar(canal, calc):
    local = uno.getComponentContext()
    resolvedor = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    limite = time.monotonic() + ESPERA_PARTIDA
    while True:
        try:
            return resolvedor.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % canal)
        except NoConnectException:
            if calc.poll() is not None:
                raise RuntimeError("o LibreOffice Calc terminou ao iniciar (saída %d)" % calc.returncode)
            if time.monotonic() > limite:
                raise RuntimeError("o LibreOffice Calc não respondeu em %d s" % ESPERA_PARTIDA)
            time.sleep(0.05)


def chave_formato(documento, codigo):
    # Na língua do documento: com outra, o formato leva o prefixo dela.
    formatos = documento.NumberFormats
    lingua = Locale()
    chave = formatos.queryKey(codigo, lingua, False)
    return chave if chave != -1 else formatos.addNew(codigo, lingua)


def formatar(documento, colunas):
    folha = documento.Sheets.getByIndex(0)
    for pedido in colunas:
        letra, tipo = pedido.split("=", 1)
        coluna = folha.Columns.getByName(letra)
        if tipo == "moeda":
            coluna.NumberFormat = chave_formato(documento, MOEDA)
            coluna.Width = LARGURA_MOEDA
        else:
            coluna.NumberFormat = chave_formato(documento, "@")


def converter(area, pagina, planilha, colunas):
    documento = area.loadComponentFromURL(
        uno.systemPathToFileUrl(os.path.abspath(pagina)), "_blank", 0,
        propriedades(FilterName="HTML (StarCalc)", Hidden=True, ReadOnly=False))
    if documento is None:
        raise RuntimeError("o LibreOffice Calc não abriu a página " + pagina)
    try:
        formatar(documento, colunas)
        documento.storeToURL(uno.systemPathToFileUrl(os.path.abspath(planilha)),
                             propriedades(FilterName="MS Excel 97", Overwrite=True))
    finally:
        documento.close(True)


def responder(resposta):
    sys.stdout.write(json.dumps(resposta) + "\n")
    sys.stdout.flush()


def main():
    perfil = sys.argv[1]
    canal = "zelta_planilha_%d" % os.getpid()
    soffice = shutil.which("soffice")
    if soffice is None:
        sys.stderr.write("O LibreOffice Calc (soffice) não está instalado.\n")
        return SEM_CALC
    calc = subprocess.Popen(
        [soffice, "-env:UserInstallation=" + uno.systemPathToFileUrl(os.path.abspath(perfil)), "--headless",
         "--invisible", "--norestore", "--nologo", "--nodefault", "--nolockcheck",
         "--accept=pipe,name=%s;urp;" % canal],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    area = None
    try:
        try:
            contexto = conectar(canal, calc)
            area = contexto.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", contexto)
        except Exception as erro:
            sys.stderr.write(str(getattr(erro, "Message", "") or erro) + "\n")
            return 1
        for linha in sys.stdin:
            if not linha.strip():
                continue
            pagina, planilha, *colunas = json.loads(linha)
            try:
                converter(area, pagina, planilha, colunas)
                responder({"ok": True})
            except Exception as erro:  # a descrição vai para a mensagem do programa
                responder({"erro": str(getattr(erro, "Message", "") or erro)})
                if calc.poll() is not None:
                    return 1
    finally:
        try:
            if area is not None:
                area.terminate()
        except Exception:
            pass  # a conexão cai quando o Calc encerra
        try:
            calc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            calc.kill()
            calc.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
