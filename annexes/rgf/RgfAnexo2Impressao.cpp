/*
 * Lays out and prints the statement from the rows stored in ANEXO_RGF_02. The constructor's call
 * to montaRelatorio() builds two sections with the same columns, one for the debt and one for the
 * other values, and registers a hook for just before printing. That hook adapts heads and columns
 * to the year and the period kind. imprimir() fills in the header data and supplies one query for
 * each section, tied to it by the section's name.
 */
#include "annexes/rgf/RgfAnexo2.h"

#include "annexes/engine/ParametrosStn.h"
#include "platform/FbDatabase.h"

namespace {

const QString kDivida = QStringLiteral("divida");
const QString kOutros = QStringLiteral("outros");
const QStringList kColunas{QStringLiteral("SALDO_ANTERIOR"), QStringLiteral("QUAD_1"), QStringLiteral("QUAD_2"),
                           QStringLiteral("QUAD_3")};
const QString kSaldoExercicio = QStringLiteral("SALDO DO EXERCÍCIO DE ");

// The section of one part of the statement: its title, the previous exercise's balance and the
// exercise's balances at the end of each period, the description indented by its own blanks.
void secao(Report& r, const QString& nome, const QString& titulo, const QString& cabecalhoAno)
{
    ReportSection& s = r.addSection(nome);
    // The description and the four value columns add up to 97.3 + 4 × 25 = 197.3 in width, so
    // widening one means narrowing another to keep the total.
    s.columns.push_back({QStringLiteral("DESCRICAO"), 97.3, ReportAlign::Left, -1, true});
    for (const QString& c : kColunas)
        s.columns.push_back({c, 25, ReportAlign::Right, 2});
    // The numbers are row, column, columns spanned and rows spanned. The year's head covers
    // columns 2 to 4 in the first row, with the three period heads below it; the title and the
    // previous balance take both rows.
    s.heads = {{QStringLiteral("ppTitulo"), 0, 0, 1, 2, titulo},
               {QStringLiteral("ppSaldoAnterior"), 0, 1, 1, 2, QStringLiteral("SALDO DO   EXERCÍCIO ANTERIOR")},
               {cabecalhoAno, 0, 2, 3, 1, kSaldoExercicio},
               {QStringLiteral("ppQuad1"), 1, 2, 1, 1, QStringLiteral("Até o 1º Quadrimestre")},
               {QStringLiteral("ppQuad2"), 1, 3, 1, 1, QStringLiteral("Até o 2º Quadrimestre")},
               {QStringLiteral("ppQuad3"), 1, 4, 1, 1, QStringLiteral("Até o 3º Quadrimestre")}};
    s.headRowHeight = 4.5;
}

} // namespace

void RgfAnexo2::montaRelatorio()
{
    Report& r = m_relatorio;
    ImpressaoAnexo::montaRelatorio(
        r,
        {QStringLiteral("RELATÓRIO DE GESTÃO FISCAL"), QStringLiteral("DEMONSTRATIVO DA DÍVIDA CONSOLIDADA"),
         QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL")},
        QStringLiteral("RGF – ANEXO 2 (LRF, art. 55, inciso I, alínea \"b\")"), QPageLayout::Portrait);
    r.name = QStringLiteral("Relatorio");
    r.title = QStringLiteral("RGF - Anexo 2 - Demonstrativo da Dívida Consolidada");

    // The year head has a different name in each section, and relatorioBeforePrint() finds it by
    // that name; a renamed head would print without its year.
    secao(r, kDivida, QStringLiteral("DÍVIDA CONSOLIDADA"), QStringLiteral("ppLabel48"));
    // A rule closes each print block of the debt.
    ReportGroup bloco;
    bloco.field = QStringLiteral("TIPO_IMPRESSAO");
    r.section(kDivida)->groups.push_back(bloco);
    secao(r, kOutros, QStringLiteral("OUTROS VALORES NÃO INTEGRANTES DA DC"), QStringLiteral("ppLabel7"));

    r.beforePrint = [this](Report&) { relatorioBeforePrint(); };
}

void RgfAnexo2::relatorioBeforePrint()
{
    m_impressao->preencheCabecalho([this] {
        Report& r = m_relatorio;
        // The third semester entry is only a filler: the loop below reads three texts for either
        // kind, and that column is hidden for semesters.
        const QStringList periodos =
            seisMeses() ? QStringList{QStringLiteral("1º Semestre"), QStringLiteral("2º Semestre"), QStringLiteral("-")}
                        : QStringList{QStringLiteral("1º Quadrimestre"), QStringLiteral("2º Quadrimestre"),
                                      QStringLiteral("3º Quadrimestre")};
        for (const QString& nome : {kDivida, kOutros}) {
            ReportSection& s = *r.section(nome);
            for (ReportHead& h : s.heads) {
                // The text is rebuilt from the constant instead of being appended to, so printing
                // again doesn't repeat the year.
                if (h.name == QLatin1String("ppLabel48") || h.name == QLatin1String("ppLabel7"))
                    h.text = kSaldoExercicio + QString::number(ano());
            }
            for (int i = 1; i <= 3; ++i)
                s.head(QStringLiteral("ppQuad%1").arg(i))->text = periodos.at(i - 1);
            // Visibility is assigned in both cases, not just switched off, so the report doesn't
            // depend on an earlier state. Column and head are separate objects and must change
            // together.
            s.column(QStringLiteral("QUAD_3"))->visible = !seisMeses();
            s.head(QStringLiteral("ppQuad3"))->visible = !seisMeses();
        }
    });
}

void RgfAnexo2::imprimir()
{
    Report& r = relatorio();
    m_impressao->cabecalhoDoModulo(*this, QStringLiteral("II"), QString::number(m_quadrimestre.toInt()));
    ImpressaoAnexo::Cabecalho& c = m_impressao->m_cabecalho;
    c.tipo = QStringLiteral("RGF");
    c.anexoNota = QStringLiteral("ANEXO II -%");
    c.anexoErrata = QStringLiteral("ANEXO II -%");
    c.semestralNota = m_semestral;
    // The signers of the client's entity, matched as a number.
    c.regraAssinantes = true;
    c.idAssinantes = c.empresa;
    c.regiaoUnicaAssinantes = true;
    c.esquerdaAssinante4 = 71.226;
    // The last month covered: the second four-month period ends in month 2 × 4 = 8, the first
    // semester in 1 × 6 = 6. The month list counts from 0, hence the minus one below. The year
    // fills both %1 marks, as in JANEIRO/2023 A AGOSTO/2023.
    const int mesFinal = m_quadrimestre.toInt() * (seisMeses() ? 6 : 4);
    c.periodo = QStringLiteral("JANEIRO/%1 A %2/%1")
                    .arg(ano())
                    .arg(ImpressaoAnexo::kMesesExtenso.value(mesFinal - 1).toUpper());
    Q_UNUSED(r);

    const QString condicao = QStringLiteral(" AND QUADRIMESTRE = ? AND LAYOUT_STN = ? AND SEMESTRAL = ? ORDER BY "
                                            "PK_ANEXO_RGF_02");
    // Same order as the three placeholders in condicao. Both queries share the key, and only
    // TIPO_RELATORIO separates the sections.
    const QVariantList chave{m_quadrimestre, layoutStn(), m_semestral};
    const QStringList ordem{QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3"),
                            QStringLiteral("NIVEL_4")};
    m_impressao->imprime(
        {{kDivida, QStringLiteral("SELECT * FROM ANEXO_RGF_02 WHERE TIPO_RELATORIO = 'DIVIDA_CONSOLIDADA'") + condicao,
          chave, ordem},
         {kOutros, QStringLiteral("SELECT * FROM ANEXO_RGF_02 WHERE TIPO_RELATORIO = 'OUTROS_VALORES'") + condicao,
          chave, ordem}});
    definePassou(m_impressao->passou());
}
