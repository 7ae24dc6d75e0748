/*
 * Fetches the rows of one period from an annex table and turns each into its code plus a list of
 * optional amounts. leOuCalcula describes the period to RegrasRgf::leOuCalcula and hands it le as
 * the reader, so both entry points share one query.
 */
#include "export/text/LinhasRgfPeriodo.h"

#include "export/text/ContextoEscritor.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

QVector<LinhaRgfPeriodo> LinhasRgfPeriodo::le(FbDatabase& db, const QString& tabela, const QStringList& colunas,
                                              const RegrasRgf::PeriodoRgf& periodo)
{
    FbTransaction tr(db);
    // The table and columns are the writer's own constants; the period is bound.
    FbStatement st(tr, QStringLiteral("SELECT CODIGO, %1 FROM %2 WHERE SEMESTRAL = ? AND QUADRIMESTRE = ? AND "
                                      "LAYOUT_STN = 'S' ORDER BY CODIGO")
                           .arg(colunas.join(QStringLiteral(", ")), tabela));
    st.execute({periodo.semestral, QString::number(periodo.quadrimestre)});
    QVector<LinhaRgfPeriodo> linhas;
    while (st.fetch()) {
        LinhaRgfPeriodo l;
        l.codigo = st.value(0).toInt();
        // Column 0 is CODIGO, so colunas[c] is read at c + 1: two columns asked for come from 1
        // and 2. A null stays nullopt, distinct from a stored zero, which keeps valores aligned
        // with colunas.
        for (int c = 0; c < colunas.size(); ++c)
            l.valores << (st.isNull(c + 1) ? std::nullopt : std::optional<double>(st.value(c + 1).toDouble()));
        linhas << l;
    }
    return linhas;
}

QVector<LinhaRgfPeriodo> LinhasRgfPeriodo::leOuCalcula(ContextoEscritor& ctx, Anexo anexo, const QString& tabela,
                                                       const QStringList& colunas,
                                                       const std::optional<RegrasRgf::PeriodoRgf>& periodo)
{
    // Has to come first, as everything below dereferences periodo.
    if (!periodo)
        return {};
    PedidoAnexo pedido;
    pedido.periodo.mes = periodo->mesFinal();
    pedido.periodo.semestral = periodo->seisMeses();
    return RegrasRgf::leOuCalcula<QVector<LinhaRgfPeriodo>>(
        ctx, anexo, tabela, pedido, [&] { return le(ctx.conexao(), tabela, colunas, *periodo); });
}
