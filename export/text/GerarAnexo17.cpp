#include "export/text/GerarAnexo17.h"

#include "export/text/ContextoEscritor.h"
#include "export/text/LayoutRegistro.h"
#include "export/text/RegrasRgf.h"

namespace {

const QString kTabela = QStringLiteral("ANEXO_RGF_03");
const LayoutRegistro kCabecalho = LayoutRegistro::cabecalho(QStringLiteral("A17_ cabeçalho"), 160, 10);
const LayoutRegistro kLinha = RegrasRgf::linhaDeSaldos(QStringLiteral("A17_ linha"), 160);
const LayoutRegistro kRodape = LayoutRegistro::rodape(QStringLiteral("A17_ rodapé"), 160);

} // namespace

std::unique_ptr<EscritorArquivo> GerarAnexo17::cria()
{
    return std::make_unique<GerarAnexo17>();
}

QVector<const LayoutRegistro*> GerarAnexo17::layouts() const
{
    return {&kCabecalho, &kLinha, &kRodape};
}

void GerarAnexo17::gera(ContextoEscritor& ctx)
{
    RegrasRgf::escreveSaldosDoPeriodo(ctx, QStringLiteral("A17_"), Anexo::RgfAnexo3, kTabela, kCabecalho, kLinha,
                                      kRodape);
}
