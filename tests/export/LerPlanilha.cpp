#include "LerPlanilha.h"

#include <QDir>
#include <QJsonDocument>
#include <QProcess>

namespace {
const char *kLeitor = R"(
import json, sys, xlrd
livro = xlrd.open_workbook(sys.argv[1], formatting_info=True)
folha = livro.sheet_by_index(0)
def formato(xf):
    return livro.format_map[livro.xf_list[xf].format_key].format_str
celulas = [[{"v": folha.cell(r, c).value, "t": folha.cell(r, c).ctype, "f": formato(folha.cell(r, c).xf_index)}
            for c in range(folha.ncols)] for r in range(folha.nrows)]
colunas = {str(c): {"largura": i.width / 256.0, "f": formato(i.xf_index)} for c, i in folha.colinfo_map.items()}
print(json.dumps({"celulas": celulas, "colunas": colunas}))
)";
const char *kLeitorXlsx = R"(
import datetime, json, sys, openpyxl
folha = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
def valor(c):
    if isinstance(c.value, (datetime.datetime, datetime.date)):
        return c.value.isoformat()
    return c.value
celulas = [[{"v": valor(c), "t": c.data_type, "f": c.number_format} for c in linha] for linha in folha.iter_rows()]
larguras = {letra: d.width for letra, d in folha.column_dimensions.items()}
print(json.dumps({"folha": folha.title, "celulas": celulas, "larguras": larguras}))
)";

QJsonObject rodarLeitor(const char *leitor, const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(leitor), arquivo});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}
}  // namespace

QJsonObject lerPastaDeTrabalho(const QString &arquivo)
{
    return rodarLeitor(kLeitorXlsx, arquivo);
}

QJsonObject lerPlanilha(const QString &arquivo)
{
    return rodarLeitor(kLeitor, arquivo);
}

QString formatoSemEscapes(QString formato)
{
    return formato.replace(QLatin1String("\\"), QString());
}

QString cacheDosTestes()
{
    return QDir::temp().filePath(QStringLiteral("zelta-testes-cache"));
}

QString perfilCalcDosTestes()
{
    return cacheDosTestes() + QStringLiteral("/Zelta/LibreOffice");
}
