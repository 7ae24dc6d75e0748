#include "export/text/GerarAnexo18.h"

#include "export/text/ContextoEscritor.h"
#include "export/text/LayoutRegistro.h"
#include "export/text/RegrasRgf.h"

namespace {

const QString kTabela = QStringLiteral("ANEXO_RGF_04");
const QStringList kColunas{QStringLiteral("NO_QUAD"), QStringLiteral("ATE_QUAD"), QStringLiteral("VALOR"),
                           QStringLiteral("PERC_RCL")};

LayoutRegistro registro(const QString& tipo, const QString& primeira, const QString& segunda)
{
    return LayoutRegistro(QStringLiteral("A18_ tipo %1").arg(tipo.trimmed()), 162,
                          {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, tipo},
                           {QStringLiteral("CODIGO"), 2, CampoLayout::Texto},
                           {QString(), 6, CampoLayout::Brancos},
                           {primeira, 14, CampoLayout::Valor},
                           {segunda, 14, CampoLayout::Valor},
                           {QString(), 114, CampoLayout::Brancos}});
}

const LayoutRegistro kCabecalho = LayoutRegistro::cabecalho(QStringLiteral("A18_ cabeçalho"), 162, 12);
const LayoutRegistro kOperacoes = registro(QStringLiteral("1 "), QStringLiteral("NO_QUAD"), QStringLiteral("ATE_QUAD"));
const LayoutRegistro kApuracao = registro(QStringLiteral("2 "), QStringLiteral("VALOR"), QStringLiteral("PERC_RCL"));
const LayoutRegistro kOutras = registro(QStringLiteral("3 "), QStringLiteral("NO_QUAD"), QStringLiteral("ATE_QUAD"));
const LayoutRegistro kRodape = LayoutRegistro::rodape(QStringLiteral("A18_ rodapé"), 162);

} // namespace

std::unique_ptr<EscritorArquivo> GerarAnexo18::cria()
{
    return std::make_unique<GerarAnexo18>();
}

QVector<const LayoutRegistro*> GerarAnexo18::layouts() const
{
    return {&kCabecalho, &kOperacoes, &kApuracao, &kOutras, &kRodape};
}

QString GerarAnexo18::tipoRegistro(int codigo)
{
    if (codigo <= 17)
        return QStringLiteral("1 ");
    if (codigo <= 26)
        return QStringLiteral("2 ");
    return QStringLiteral("3 ");
}

void GerarAnexo18::gera(ContextoEscritor& ctx)
{
    const std::optional<RegrasRgf::PeriodoRgf> periodo = RegrasRgf::periodoDoBimestre(ctx);
    if (!periodo)
        return; // the bimester closes no RGF period: no file
    ctx.abreArquivo(QStringLiteral("A18_"));
    ctx.escreveCabecalho(kCabecalho);
    PedidoAnexo pedido;
    pedido.periodo = periodo->periodoAnexo(ctx.periodo().ano.toInt());
    // Only the national layout's rows, in code order.
    const QString sql = QStringLiteral("SELECT CODIGO, ") + kColunas.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM ANEXO_RGF_04 WHERE SEMESTRAL = ? AND QUADRIMESTRE = ? AND "
                                       "LAYOUT_STN = 'S' ORDER BY CODIGO");
    const QVariantList parametros{periodo->semestral, QString::number(periodo->quadrimestre)};
    const QVector<RegrasRgf::LinhaRgf> linhas = RegrasRgf::leOuCalcula<QVector<RegrasRgf::LinhaRgf>>(
        ctx, Anexo::RgfAnexo4, kTabela, pedido, [&] { return RegrasRgf::leLinhas(ctx.conexao(), sql, parametros); });
    for (const RegrasRgf::LinhaRgf& l : linhas) {
        const QString tipo = tipoRegistro(l.codigo);
        // The verification writes its amount and share; the other sections the period's and the year's.
        const int primeira = tipo == QLatin1String("2 ") ? 2 : 0;
        const auto valor = [&l](int c) {
            return ValorCampo(l.valores.at(c))
                .rotulo(QStringLiteral("%1 DA LINHA %2").arg(kColunas.at(c)).arg(l.codigo));
        };
        const LayoutRegistro& layout =
            tipo == QLatin1String("1 ") ? kOperacoes : (tipo == QLatin1String("2 ") ? kApuracao : kOutras);
        ctx.escreve(layout, {QString::number(l.codigo), valor(primeira), valor(primeira + 1)});
    }
    ctx.escreve(kRodape, {});
    ctx.fechaArquivo();
}
