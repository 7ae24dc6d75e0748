#include "export/text/GerarAnexo17.h"

#include "export/text/ContextoEscritor.h"
#include "export/text/LayoutRegistro.h"
#include "export/text/RegrasRgf.h"

namespace {

const QString kTabela = QStringLiteral("ANEXO_RGF_03");
const QStringList kColunas{QStringLiteral("SALDO_ANTERIOR"), QStringLiteral("QUAD_1"), QStringLiteral("QUAD_2"),
                           QStringLiteral("QUAD_3")};

const LayoutRegistro kCabecalho = LayoutRegistro::cabecalho(QStringLiteral("A17_ cabeçalho"), 160, 10);
const LayoutRegistro kLinha(QStringLiteral("A17_ linha"), 160,
                            {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("1 ")},
                             {QStringLiteral("CODIGO"), 2, CampoLayout::Texto},
                             {QString(), 7, CampoLayout::Brancos},
                             {QStringLiteral("SALDO_ANTERIOR"), 14, CampoLayout::Valor},
                             {QStringLiteral("QUAD_1"), 14, CampoLayout::Valor},
                             {QStringLiteral("QUAD_2"), 14, CampoLayout::Valor},
                             {QStringLiteral("QUAD_3"), 14, CampoLayout::Valor},
                             {QString(), 83, CampoLayout::Brancos}});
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
    RegrasRgf::escreveArquivoDoPeriodo(ctx, QStringLiteral("A17_"), Anexo::RgfAnexo3, kTabela, kColunas, kCabecalho,
                                       kRodape, [&ctx](const RegrasRgf::LinhaRgf& l) {
                                           ctx.escreve(kLinha,
                                                       QVector<ValorCampo>{QString::number(l.codigo)} +
                                                           RegrasRgf::valoresDaLinha(ctx, kLinha, l, kColunas, 0, 3));
                                       });
}
