/*
 * Supplies the record layouts and the table name of the A16_ file; finding the rows and writing
 * the records is left to RegrasRgf::escreveSaldosDoPeriodo.
 */
#include "export/text/GerarAnexo16.h"

#include "export/text/ContextoEscritor.h"
#include "export/text/LayoutRegistro.h"
#include "export/text/RegrasRgf.h"

#include <QStringList>
#include <QVector>
#include <optional>

namespace {

const QString kTabelaA16 = QStringLiteral("ANEXO_RGF_02");
// The 269 blanks bring the header to the same 419 characters as the line and the footer: 140 + 269
// + 10 for the sequence.
const LayoutRegistro kCabecalhoA16 = LayoutRegistro::cabecalho(QStringLiteral("A16_ cabeçalho"), 419, 269);
const LayoutRegistro kLinhaA16 = RegrasRgf::linhaDeSaldos(QStringLiteral("A16_ linha"), 419);
const LayoutRegistro kRodapeA16 = LayoutRegistro::rodape(QStringLiteral("A16_ rodapé"), 419);

} // namespace

std::unique_ptr<EscritorArquivo> GerarAnexo16::cria()
{
    return std::make_unique<GerarAnexo16>();
}

QVector<const LayoutRegistro*> GerarAnexo16::layouts() const
{
    return {&kCabecalhoA16, &kLinhaA16, &kRodapeA16};
}

void GerarAnexo16::gera(ContextoEscritor& ctx)
{
    RegrasRgf::escreveSaldosDoPeriodo(ctx, QStringLiteral("A16_"), Anexo::RgfAnexo2, kTabelaA16, kCabecalhoA16,
                                      kLinhaA16, kRodapeA16);
}
