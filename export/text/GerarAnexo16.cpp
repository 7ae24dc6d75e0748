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
    const std::optional<RegrasRgf::PeriodoRgf> periodo = RegrasRgf::periodoDoBimestre(ctx);
    if (!periodo)
        return; // the bimester closes no RGF period: no file
    ctx.abreArquivo(QStringLiteral("A16_"));
    ctx.escreveCabecalho(kCabecalho);

    PedidoAnexo pedido;
    pedido.periodo = periodo->periodoAnexo(ctx.periodo().ano.toInt());
    // Only the national layout's rows: the state courts' computation stores its own codes beside them.
    const QString sql = QStringLiteral("SELECT CODIGO, ") + kColunas.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM ANEXO_RGF_02 WHERE SEMESTRAL = ? AND QUADRIMESTRE = ? AND "
                                       "LAYOUT_STN = 'S' ORDER BY CODIGO");
    const QVariantList parametros{periodo->semestral, QString::number(periodo->quadrimestre)};
    const QVector<RegrasRgf::LinhaRgf> linhas = RegrasRgf::leOuCalcula<QVector<RegrasRgf::LinhaRgf>>(
        ctx, Anexo::RgfAnexo2, kTabela, pedido, [&] { return RegrasRgf::leLinhas(ctx.conexao(), sql, parametros); });

    for (const RegrasRgf::LinhaRgf& l : linhas) {
        QVector<ValorCampo> campos{QString::number(l.codigo)};
        for (int c = 0; c < kColunas.size(); ++c)
            campos << ValorCampo(l.valores.at(c))
                          .rotulo(QStringLiteral("%1 DA LINHA %2").arg(kColunas.at(c)).arg(l.codigo));
        ctx.escreve(kLinha, campos);
        ctx.passo();
    }

    ctx.escreve(kRodape, {});
    ctx.fechaArquivo();
}
