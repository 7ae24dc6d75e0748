#include "export/text/GerarAnexo19.h"

#include "export/text/ContextoEscritor.h"
#include "export/text/LayoutRegistro.h"
#include "export/text/RegrasRgf.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QStringList>
#include <QVector>
#include <optional>

namespace {

const QString kTabela = QStringLiteral("ANEXO_RGF_05");
const QString kInsuficiencia = QStringLiteral("RESTOS_INSU");

// The amounts of a record, in the court's order.
const QStringList kColunas = {QStringLiteral("DISP_CAIXA"),
                              QStringLiteral("RESTOS_LIQUIDADOS_ANTERIORES"),
                              QStringLiteral("RESTOS_LIQUIDADOS_EXERC"),
                              QStringLiteral("RESTOS_EMPENHADOS_ANTERIORES"),
                              QStringLiteral("RESTOS_DEMAIS_OBRIG"),
                              kInsuficiencia,
                              QStringLiteral("RESTOS_DISP_LIQ_ANT"),
                              QStringLiteral("RESTOS_EMPENHADOS_EXERC"),
                              QStringLiteral("RESTOS_CANCELADOS"),
                              QStringLiteral("RESTOS_DISP_LIQ_APOS")};

const LayoutRegistro kCabecalho = LayoutRegistro::cabecalho(QStringLiteral("A19_ cabeçalho"), 390, 240);
const LayoutRegistro kLinha(QStringLiteral("A19_ linha"), 390,
                            {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("1 ")},
                             {QStringLiteral("CODIGO"), 2, CampoLayout::Texto},
                             {QString(), 7, CampoLayout::Brancos},
                             {kColunas.at(0), 14, CampoLayout::Valor},
                             {kColunas.at(1), 14, CampoLayout::Valor},
                             {kColunas.at(2), 14, CampoLayout::Valor},
                             {kColunas.at(3), 14, CampoLayout::Valor},
                             {kColunas.at(4), 14, CampoLayout::Valor},
                             {kColunas.at(5), 14, CampoLayout::Valor},
                             {kColunas.at(6), 14, CampoLayout::Valor},
                             {kColunas.at(7), 14, CampoLayout::Valor},
                             {kColunas.at(8), 14, CampoLayout::Valor},
                             {kColunas.at(9), 14, CampoLayout::Valor},
                             {QString(), 229, CampoLayout::Brancos}});
// The chamber's record: no insufficiency, so 14 characters shorter than the others.
const LayoutRegistro kLinhaCamara(QStringLiteral("A19_ linha da câmara"), 376,
                                  {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("1 ")},
                                   {QStringLiteral("CODIGO"), 2, CampoLayout::Texto},
                                   {QString(), 7, CampoLayout::Brancos},
                                   {kColunas.at(0), 14, CampoLayout::Valor},
                                   {kColunas.at(1), 14, CampoLayout::Valor},
                                   {kColunas.at(2), 14, CampoLayout::Valor},
                                   {kColunas.at(3), 14, CampoLayout::Valor},
                                   {kColunas.at(4), 14, CampoLayout::Valor},
                                   {kColunas.at(6), 14, CampoLayout::Valor},
                                   {kColunas.at(7), 14, CampoLayout::Valor},
                                   {kColunas.at(8), 14, CampoLayout::Valor},
                                   {kColunas.at(9), 14, CampoLayout::Valor},
                                   {QString(), 229, CampoLayout::Brancos}});
const LayoutRegistro kRodape = LayoutRegistro::rodape(QStringLiteral("A19_ rodapé"), 390);

struct Linha
{
    QVariant codigo;
    std::optional<double> valor[10];
};

QVector<Linha> leLinhas(FbDatabase& db, const QString& tipo)
{
    TransactionGuard tr(db);
    FbStatement st(tr, QStringLiteral("SELECT CODIGO, ") + kColunas.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM ANEXO_RGF_05 WHERE TIPO_ENTIDADE = ? AND LAYOUT_STN = 'S' "
                                          "ORDER BY CODIGO"));
    st.execute({tipo});
    QVector<Linha> linhas;
    while (st.fetch()) {
        Linha l;
        l.codigo = st.value(0);
        for (int c = 0; c < kColunas.size(); ++c)
            if (!st.isNull(c + 1))
                l.valor[c] = st.value(c + 1).toDouble();
        linhas << l;
    }
    return linhas;
}

} // namespace

std::unique_ptr<EscritorArquivo> GerarAnexo19::cria()
{
    return std::make_unique<GerarAnexo19>();
}

QVector<const LayoutRegistro*> GerarAnexo19::layouts() const
{
    return {&kCabecalho, &kLinha, &kLinhaCamara, &kRodape};
}

void GerarAnexo19::gera(ContextoEscritor& ctx)
{
    const QString tipo = RegrasRgf::tipoEntidade(ctx);
    const bool camara = tipo == QLatin1String("L");

    ctx.abreArquivo(QStringLiteral("A19_"));
    ctx.escreveCabecalho(kCabecalho);

    PedidoAnexo pedido;
    pedido.tipoEntidade = tipo;
    pedido.layoutStn = QStringLiteral("S");
    const QVector<Linha> linhas = RegrasRgf::leOuCalcula<QVector<Linha>>(ctx, Anexo::RgfAnexo5, kTabela, pedido,
                                                                         [&] { return leLinhas(ctx.conexao(), tipo); });

    for (const Linha& l : linhas) {
        const QString codigo = l.codigo.isNull() ? QString() : QString::number(l.codigo.toInt());
        QVector<ValorCampo> campos{codigo};
        for (int c = 0; c < kColunas.size(); ++c) {
            if (camara && kColunas.at(c) == kInsuficiencia)
                continue;
            campos << ValorCampo(l.valor[c]).rotulo(QStringLiteral("%1 DA LINHA %2").arg(kColunas.at(c), codigo));
        }
        ctx.escreve(camara ? kLinhaCamara : kLinha, campos);
    }

    ctx.escreve(kRodape, {});
    ctx.fechaArquivo();
}
