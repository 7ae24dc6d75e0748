/*
 * Builds the page frame shared by the derived statements and later fills and prints it. Derived
 * constructors add fields, columns and m_sql in between; executa needs all of these and the
 * connection in place.
 */
#include "statements/ModeloDemonstrativo.h"

#include "app/ImprimeRelatorio.h"
#include "platform/SqlConnection.h"
#include "statements/RelatorioDemonstrativo.h"

namespace RD = RelatorioDemonstrativo;

ModeloDemonstrativo::ModeloDemonstrativo(const QString& nomeRelatorio, const QStringList& titulos,
                                         QPageSize::PageSizeId papel, QPageLayout::Orientation orientacao)
{
    Report& r = m_rel;
    r.name = nomeRelatorio;
    r.title = titulos.join(QLatin1Char(' '));
    r.pageSize = papel;
    r.orientation = orientacao;
    const double w = r.printableWidthMm();
    // One title gives 12.5 mm and two give 18; the second title then ends at 16.5, inside the
    // band.
    r.pageHeader.height = 7 + 5.5 * titulos.size();
    r.pageHeader.addLabel(QStringLiteral("ppEntidade"), QRectF(0, 0, w, 5), QString(), RD::fonte(9, true),
                          ReportAlign::Center);
    for (int i = 0; i < titulos.size(); ++i)
        r.pageHeader.addLabel(QStringLiteral("ppTitulo%1").arg(i + 1), QRectF(0, 6 + 5.5 * i, w, 5), titulos.at(i),
                              RD::fonte(9, true), ReportAlign::Center);
    r.pageFooter.height = 5;
    r.pageFooter.add(ReportElement::PrintDate, QStringLiteral("ppData"), QRectF(0, 1, 60, 3.5));
    r.pageFooter.add(ReportElement::PageNumber, QStringLiteral("ppPagina"), QRectF(w - 40, 1, 40, 3.5)).align =
        ReportAlign::Right;
    ReportSection& s = r.addSection(QStringLiteral("detalhe"));
    // linhas() casts these rows to Linhas without a check, so their type must not change.
    s.rows = RD::linhas(m_cdsRel);
    s.font = RD::fonte(7);
    s.headRowHeight = 5;
}

ModeloDemonstrativo::~ModeloDemonstrativo() = default;

void ModeloDemonstrativo::executa(const QVariantList& parametros, const QStringList& nomes)
{
    m_cdsRel.close();
    m_cdsRel.setConnection(m_conexao);
    m_cdsRel.setCommandText(m_sql);
    // Values and names pair by position; a surplus in either list is ignored.
    for (int i = 0; i < parametros.size() && i < nomes.size(); ++i)
        m_cdsRel.setParam(nomes.at(i), parametros.at(i));
    m_cdsRel.open();
    // The name is filled in only now because the constructor has no connection to read it from.
    if (ReportElement* e = m_rel.element(QStringLiteral("ppEntidade")))
        e->text = RD::nomeEntidade(*m_conexao);
    imprimeRelatorio(m_rel);
}
