/*
 * Maps theme ids to the resource, section, visual code and faixa flag they use, and to control
 * appearance and alternate-row colour. It reads an operator's stored theme, then resolves an id
 * into the globals TemaAplicado and CorLinhaAlternada. resolverTema is the only step here that
 * writes those globals.
 */
#include "Temas.h"

#include "data/Camada_BaseDados.h"
#include "util/PastasDoPrograma.h"

#include <QFileInfo>

namespace ui {

int TemaAplicado = 0;
int CorLinhaAlternada = 0;

LinhaTema linhaTema(int id)
{
    switch (id) {
    case 2890: return {QStringLiteral("Dlls/Office2007.dll"), QStringLiteral("Office2007Blue.ini"), 6, false};
    case 2891: return {QStringLiteral("Dlls/Office2007.dll"), QStringLiteral("Office2007Silver.ini"), 6, false};
    case 2892: return {QStringLiteral("Dlls/Office2007.dll"), QStringLiteral("Office2007Black.ini"), 6, false};
    case 2893: return {QStringLiteral("Dlls/Office2007.dll"), QStringLiteral("Office2007Aqua.ini"), 6, false};
    case 2895: return {QStringLiteral("Dlls/Office2010.dll"), QStringLiteral("Office2010Blue.ini"), 6, true};
    case 2896: return {QStringLiteral("Dlls/Office2010.dll"), QStringLiteral("Office2010Silver.ini"), 6, true};
    case 2897: return {QStringLiteral("Dlls/Office2010.dll"), QStringLiteral("Office2010Black.ini"), 6, true};
    case 2899: return {QStringLiteral("Dlls/Office2013.dll"), QStringLiteral("Office2013White.ini"), 12, true};
    case 2900: return {{}, {}, 3, true};
    case 2901: return {{}, {}, 0, true};
    case 2902: return {{}, {}, 1, true};
    case 2903: return {{}, {}, 2, true};
    // Ids with no case get visual 2, no resource and faixa false, the same as LinhaTema's
    // defaults.
    default: return {{}, {}, 2, false};
    }
}

AparenciaControles aparenciaControles(int id)
{
    // Ids 2890–2893 and 2895–2897 share one appearance. Ids 2894 and 2898 fall to the default.
    if ((id >= 2890 && id <= 2893) || (id >= 2895 && id <= 2897))
        return {6, 12, -1};
    switch (id) {
    case 2899: return {12, 14, 2048};
    case 2902: return {4, 0, 1};
    case 2903: return {5, 0, -1};
    default: return {1, 0, 1};
    }
}

int corLinhaAlternadaDoTema(int id)
{
    switch (id) {
    case 2891: case 2893: case 2896: case 2899: return 15658218;
    case 2892: case 2897: return 15066597;
    // Any id not listed, 0 included, gets the default colour.
    default: return 16575196;
    }
}

int fundoTematico(int id)
{
    return id == 2899 ? 16777215 : kCorFaceBotao;
}

int fTemaDoFuncionario(Camada_BaseDados &camada, const QString &codigo, bool comPadrao)
{
    // An empty codigo is queried as Codigo = 0, so the statement stays complete. Any other codigo
    // is joined into the SQL as given.
    int tema = 0;
    auto rs = camada.ler(QStringLiteral("SELECT TemaZelta FROM Tabela_Fun WHERE Codigo = ")
                             + (codigo.isEmpty() ? QStringLiteral("0") : codigo),
                         {.chamadorTrataErro = true});
    if (rs && !rs->EOF_()) {
        const QVariant v = rs->Fields(QStringLiteral("TemaZelta"));
        // A null or empty field leaves tema at 0. Non-numeric text also gives 0 through toInt().
        if (!v.isNull() && !v.toString().isEmpty())
            tema = v.toInt();
    }
    // Without comPadrao, an operator with no stored theme gets 0.
    if (tema == 0 && comPadrao)
        tema = 2899;
    return tema;
}

LinhaTema resolverTema(int &id, const QString &caminhoSistema)
{
    // Id 0 becomes 2899 when its resource file exists, and 2902 otherwise, since 2902 needs no
    // resource.
    if (id == 0)
        id = QFileInfo::exists(util::recursoDaLojaOuDoPrograma(caminhoSistema, QStringLiteral("Dlls/Office2013.dll")))
                 ? 2899
                 : 2902;
    LinhaTema linha = linhaTema(id);
    // A theme whose resource file is missing falls back to 2902 with visual 1 and keeps the faixa
    // of the requested row. For example, 2895 without its file ends as id 2902, visual 1, faixa
    // true.
    if (!linha.recurso.isEmpty()
        && !QFileInfo::exists(util::recursoDaLojaOuDoPrograma(caminhoSistema, linha.recurso))) {
        linha.recurso.clear();
        linha.configuracao.clear();
        id = 2902;
        linha.visual = 1;
    }
    // The globals are written from the final id, so after a fallback the caller's id and
    // TemaAplicado agree.
    TemaAplicado = id;
    CorLinhaAlternada = corLinhaAlternadaDoTema(id);
    return linha;
}

}  // namespace ui
