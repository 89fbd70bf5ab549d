// O componente Zelta PDF: um plugin do Qt com os metadados de versão da
// suíte, que a Tessela carrega e do qual pede o controle "PdfPrinter".
#include "PdfPrinter.h"

namespace zeltapdf {

class ZeltaPDF : public QObject, public componentes::FabricaControles {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "br.com.zelta.Componente" FILE "componente.json")
    Q_INTERFACES(componentes::FabricaControles)
public:
    componentes::ControleComponente *criarControle(const QString &classe) override
    {
        if (classe.compare(QLatin1String("PdfPrinter"), Qt::CaseInsensitive) == 0)
            return new PdfPrinter;
        return nullptr;
    }
};

}  // namespace zeltapdf

#include "ZeltaPDF.moc"
