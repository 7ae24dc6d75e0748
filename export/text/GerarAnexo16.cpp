#include "export/text/GerarAnexo16.h"

#include "export/text/ContextoEscritor.h"
#include "export/text/LayoutRegistro.h"
#include "export/text/RegrasRgf.h"

#include <QStringList>
#include <QVector>
#include <optional>

namespace {

const QString kTabela = QStringLiteral("ANEXO_RGF_02");
const LayoutRegistro kCabecalho = LayoutRegistro::cabecalho(QStringLiteral("A16_ cabeçalho"), 419, 269);
const LayoutRegistro kLinha = RegrasRgf::linhaDeSaldos(QStringLiteral("A16_ linha"), 419);
const LayoutRegistro kRodape = LayoutRegistro::rodape(QStringLiteral("A16_ rodapé"), 419);

} // namespace

std::unique_ptr<EscritorArquivo> GerarAnexo16::cria()
{
    return std::make_unique<GerarAnexo16>();
}

QVector<const LayoutRegistro*> GerarAnexo16::layouts() const
{
    return {&kCabecalho, &kLinha, &kRodape};
}

void GerarAnexo16::gera(ContextoEscritor& ctx)
{
    RegrasRgf::escreveSaldosDoPeriodo(ctx, QStringLiteral("A16_"), Anexo::RgfAnexo2, kTabela, kCabecalho, kLinha,
                                      kRodape);
}
