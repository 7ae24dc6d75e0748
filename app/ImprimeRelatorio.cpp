#include "app/ImprimeRelatorio.h"

#include "platform/Report.h"
#include "platform/ReportViewer.h"

const char* const kAutorRelatorios = "BRUX Sistemas";
const char* const kAplicativoRelatorios = "BRUX 8.0";

namespace {

// Attaches the data's screens again however the preview ends.
class ControlesReabilitados
{
public:
    explicit ControlesReabilitados(std::shared_ptr<ReportRowSource> rows) : m_rows(std::move(rows)) {}
    ~ControlesReabilitados()
    {
        if (m_rows)
            m_rows->enableControls();
    }
    ControlesReabilitados(const ControlesReabilitados&) = delete;
    ControlesReabilitados& operator=(const ControlesReabilitados&) = delete;

private:
    std::shared_ptr<ReportRowSource> m_rows;
};

} // namespace

void imprimeRelatorio(Report& relatorio)
{
    const std::shared_ptr<ReportRowSource> dados = relatorio.mainRows();
    if (dados && dados->rowCount() > 0)
        dados->disableControls();
    ControlesReabilitados reabilita(dados);

    ReportOutputSettings& saida = relatorio.output;
    saida.continuousPages = true;
    saida.zoomPercent = 100;
    saida.defaultFileDevice = QStringLiteral("PDF");
    saida.author = QString::fromUtf8(kAutorRelatorios);
    saida.pdfA = true;
    saida.xlsApplication = QString::fromUtf8(kAplicativoRelatorios);
    saida.openAfterExport = true;
    saida.blankWhenNoData = true;

    ReportViewer::current().show(relatorio);
}
