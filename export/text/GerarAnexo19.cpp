/*
 * Writes one record per stored annex-5 row, with the line code and its amounts in a fixed column
 * order. That order, kColunasA19, drives the SELECT, the position of each amount in Linha and the
 * fields of the records, so the three move together. gera opens the file and writes the header,
 * gets the rows through RegrasRgf::leOuCalcula with leLinhasA19 as the reader, then writes the
 * lines and the footer. For entity type "L" it leaves out one column and uses the shorter layout.
 */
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

const QString kTabelaA19 = QStringLiteral("ANEXO_RGF_05");
// Named apart from the list because gera compares against it to drop the column for a chamber.
const QString kInsuficiencia = QStringLiteral("RESTOS_INSU");

// The amounts of a record, in the court's order.
const QStringList kColunasA19 = {QStringLiteral("DISP_CAIXA"),
                                 QStringLiteral("RESTOS_LIQUIDADOS_ANTERIORES"),
                                 QStringLiteral("RESTOS_LIQUIDADOS_EXERC"),
                                 QStringLiteral("RESTOS_EMPENHADOS_ANTERIORES"),
                                 QStringLiteral("RESTOS_DEMAIS_OBRIG"),
                                 kInsuficiencia,
                                 QStringLiteral("RESTOS_DISP_LIQ_ANT"),
                                 QStringLiteral("RESTOS_EMPENHADOS_EXERC"),
                                 QStringLiteral("RESTOS_CANCELADOS"),
                                 QStringLiteral("RESTOS_DISP_LIQ_APOS")};

const LayoutRegistro kCabecalhoA19 = LayoutRegistro::cabecalho(QStringLiteral("A19_ cabeçalho"), 390, 240);
// The fields take 2 + 2 + 7 + 10 × 14 + 229 = 380 characters and the sequence the last 10. The
// layout reads its names from kColunasA19, which must stay defined above it: constants of one
// source file are initialised from top to bottom.
const LayoutRegistro kLinhaA19(QStringLiteral("A19_ linha"), 390,
                               {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("1 ")},
                                {QStringLiteral("CODIGO"), 2, CampoLayout::Texto},
                                {QString(), 7, CampoLayout::Brancos},
                                {kColunasA19.at(0), 14, CampoLayout::Valor},
                                {kColunasA19.at(1), 14, CampoLayout::Valor},
                                {kColunasA19.at(2), 14, CampoLayout::Valor},
                                {kColunasA19.at(3), 14, CampoLayout::Valor},
                                {kColunasA19.at(4), 14, CampoLayout::Valor},
                                {kColunasA19.at(5), 14, CampoLayout::Valor},
                                {kColunasA19.at(6), 14, CampoLayout::Valor},
                                {kColunasA19.at(7), 14, CampoLayout::Valor},
                                {kColunasA19.at(8), 14, CampoLayout::Valor},
                                {kColunasA19.at(9), 14, CampoLayout::Valor},
                                {QString(), 229, CampoLayout::Brancos}});
// The chamber's record: no insufficiency, so 14 characters shorter than the others.
const LayoutRegistro kLinhaCamara(QStringLiteral("A19_ linha da câmara"), 376,
                                  {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("1 ")},
                                   {QStringLiteral("CODIGO"), 2, CampoLayout::Texto},
                                   {QString(), 7, CampoLayout::Brancos},
                                   {kColunasA19.at(0), 14, CampoLayout::Valor},
                                   {kColunasA19.at(1), 14, CampoLayout::Valor},
                                   {kColunasA19.at(2), 14, CampoLayout::Valor},
                                   {kColunasA19.at(3), 14, CampoLayout::Valor},
                                   {kColunasA19.at(4), 14, CampoLayout::Valor},
                                   {kColunasA19.at(6), 14, CampoLayout::Valor},
                                   {kColunasA19.at(7), 14, CampoLayout::Valor},
                                   {kColunasA19.at(8), 14, CampoLayout::Valor},
                                   {kColunasA19.at(9), 14, CampoLayout::Valor},
                                   {QString(), 229, CampoLayout::Brancos}});
// The header and the footer keep 390 characters for a chamber too; only its lines are shorter.
const LayoutRegistro kRodapeA19 = LayoutRegistro::rodape(QStringLiteral("A19_ rodapé"), 390);

// One row of the table. The array has one place per name in kColunasA19, in the same order; a
// column added there needs a larger array here, since the reading loop runs to the size of the
// list.
struct Linha
{
    QVariant codigo;
    std::optional<double> valor[10];
};

// Copies all the rows into memory, so the transaction guard has already gone out of scope when
// gera starts writing records.
QVector<Linha> leLinhasA19(FbDatabase& db, const QString& tipo)
{
    TransactionGuard tr(db);
    FbStatement st(tr, QStringLiteral("SELECT CODIGO, ") + kColunasA19.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM ANEXO_RGF_05 WHERE TIPO_ENTIDADE = ? AND LAYOUT_STN = 'S' "
                                          "ORDER BY CODIGO"));
    st.execute({tipo});
    QVector<Linha> linhas;
    while (st.fetch()) {
        Linha l;
        l.codigo = st.value(0);
        // Column 0 of the result is CODIGO, so amount c is in column c + 1: DISP_CAIXA, c = 0,
        // comes from column 1. A null leaves the optional empty and so stays distinct from a
        // stored zero.
        for (int c = 0; c < kColunasA19.size(); ++c)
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
    return {&kCabecalhoA19, &kLinhaA19, &kLinhaCamara, &kRodapeA19};
}

void GerarAnexo19::gera(ContextoEscritor& ctx)
{
    const QString tipo = RegrasRgf::tipoEntidade(ctx);
    // The entity type both selects the rows and decides the shape of the record.
    const bool camara = tipo == QLatin1String("L");

    ctx.abreArquivo(QStringLiteral("A19_"));
    ctx.escreveCabecalho(kCabecalhoA19);

    // The request carries the same entity type and layout mark that leLinhasA19 filters on; the
    // two have to agree for computed rows to be found by the read.
    PedidoAnexo pedido;
    pedido.tipoEntidade = tipo;
    pedido.layoutStn = QStringLiteral("S");
    // The reader is passed as a function, not called here, so leOuCalcula decides when the table
    // is read.
    const QVector<Linha> linhas = RegrasRgf::leOuCalcula<QVector<Linha>>(
        ctx, Anexo::RgfAnexo5, kTabelaA19, pedido, [&] { return leLinhasA19(ctx.conexao(), tipo); });

    for (const Linha& l : linhas) {
        // A null code becomes an empty text instead of the 0 that toInt would give.
        const QString codigo = l.codigo.isNull() ? QString() : QString::number(l.codigo.toInt());
        QVector<ValorCampo> campos{codigo};
        // The values must follow the chosen layout field by field. A chamber skips index 5, which
        // leaves the code and nine amounts, just as kLinhaCamara lists them.
        for (int c = 0; c < kColunasA19.size(); ++c) {
            if (camara && kColunasA19.at(c) == kInsuficiencia)
                continue;
            // The label names the amount by column and line, for example "DISP_CAIXA DA LINHA 3".
            campos << ValorCampo(l.valor[c]).rotulo(QStringLiteral("%1 DA LINHA %2").arg(kColunasA19.at(c), codigo));
        }
        ctx.escreve(camara ? kLinhaCamara : kLinhaA19, campos);
    }

    ctx.escreve(kRodapeA19, {});
    ctx.fechaArquivo();
}
