/*
 * Hands the annex-3 table and three 160-character layouts to RegrasRgf::escreveSaldosDoPeriodo,
 * which does the reading and writing for A17_ as it does for A16_.
 */
#include "export/text/GerarAnexo17.h"

#include "export/text/ContextoEscritor.h"
#include "export/text/LayoutRegistro.h"
#include "export/text/RegrasRgf.h"

namespace {

const QString kTabelaA17 = QStringLiteral("ANEXO_RGF_03");
const LayoutRegistro kCabecalhoA17 = LayoutRegistro::cabecalho(QStringLiteral("A17_ cabeçalho"), 160, 10);
// The same builder makes the A16_ line at 419 characters, so a change in linhaDeSaldos alters both
// files.
const LayoutRegistro kLinhaA17 = RegrasRgf::linhaDeSaldos(QStringLiteral("A17_ linha"), 160);
const LayoutRegistro kRodapeA17 = LayoutRegistro::rodape(QStringLiteral("A17_ rodapé"), 160);

} // namespace

std::unique_ptr<EscritorArquivo> GerarAnexo17::cria()
{
    return std::make_unique<GerarAnexo17>();
}

QVector<const LayoutRegistro*> GerarAnexo17::layouts() const
{
    return {&kCabecalhoA17, &kLinhaA17, &kRodapeA17};
}

void GerarAnexo17::gera(ContextoEscritor& ctx)
{
    RegrasRgf::escreveSaldosDoPeriodo(ctx, QStringLiteral("A17_"), Anexo::RgfAnexo3, kTabelaA17, kCabecalhoA17,
                                      kLinhaA17, kRodapeA17);
}
