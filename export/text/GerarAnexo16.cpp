#include "export/text/GerarAnexo16.h"

#include "export/text/ContextoEscritor.h"
#include "export/text/LayoutRegistro.h"
#include "export/text/RegrasRgf.h"

#include <QStringList>
#include <QVector>
#include <optional>

namespace {

const QString kTabela = QStringLiteral("ANEXO_RGF_02");
const QStringList kColunas{QStringLiteral("SALDO_ANTERIOR"), QStringLiteral("QUAD_1"), QStringLiteral("QUAD_2"),
                           QStringLiteral("QUAD_3")};

const LayoutRegistro kCabecalho = LayoutRegistro::cabecalho(QStringLiteral("A16_ cabeçalho"), 419, 269);
const LayoutRegistro kLinha(QStringLiteral("A16_ linha"), 419,
                            {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("1 ")},
                             {QStringLiteral("CODIGO"), 2, CampoLayout::Texto},
                             {QString(), 7, CampoLayout::Brancos},
                             {QStringLiteral("SALDO_ANTERIOR"), 14, CampoLayout::Valor},
                             {QStringLiteral("QUAD_1"), 14, CampoLayout::Valor},
                             {QStringLiteral("QUAD_2"), 14, CampoLayout::Valor},
                             {QStringLiteral("QUAD_3"), 14, CampoLayout::Valor},
                             {QString(), 342, CampoLayout::Brancos}});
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
    RegrasRgf::escreveArquivoDoPeriodo(ctx, QStringLiteral("A16_"), Anexo::RgfAnexo2, kTabela, kColunas, kCabecalho,
                                       kRodape, [&ctx](const RegrasRgf::LinhaRgf& l) {
                                           ctx.escreve(kLinha,
                                                       QVector<ValorCampo>{QString::number(l.codigo)} +
                                                           RegrasRgf::valoresDaLinha(ctx, kLinha, l, kColunas, 0, 3));
                                       });
}
