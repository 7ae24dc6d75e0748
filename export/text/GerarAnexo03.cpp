/*
 * Writes the A03_ text file from the rows ANEXO_RREO_03 holds for the last month of the period.
 * gera reads them through leLinhasA03 and, if none are found, reads again once garanteAnexo has
 * returned true. It then pivots the table: a stored row carries thirteen amounts, and each amount
 * becomes a detail record of its own, tagged with the line's court code and the column's period.
 * The row with code 0 is no line of the annex; it supplies the periods of the twelve month
 * columns. Without rows, only the header and the trailer are written.
 */
#include "export/text/GerarAnexo03.h"

#include "export/text/ContextoEscritor.h"
#include "export/text/CourtTextFile.h"
#include "export/text/LayoutRegistro.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QVector>
#include <cmath>
#include <iterator>
#include <optional>

namespace {

const int kColunasA03 = 13; // MES1 .. MES12, DOT_ATUAL
// Goes to garanteAnexo and the log only; leLinhasA03 spells the table name in its own SELECT, so a
// rename must touch both.
const QString kTabelaA03 = QStringLiteral("ANEXO_RREO_03");

// Line 34 (from 2022 on) has no court code: its amount is already inside line 25, which sums
// lines 26, 27, 28 and 34, so it gets no record.
const int kLinhaSemRegistro = 34;

const LayoutRegistro kCabecalhoA03 = LayoutRegistro::cabecalho(QStringLiteral("A03_ cabeçalho"), 160, 10);
const LayoutRegistro kDetalheA03(QStringLiteral("A03_ detalhe"), 190,
                                 {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("1 ")},
                                  {QStringLiteral("LINHA"), 4, CampoLayout::Texto},
                                  {QStringLiteral("PERIODO"), 6, CampoLayout::Texto},
                                  {QString(), 13, CampoLayout::Brancos},
                                  {QStringLiteral("VALOR"), 14, CampoLayout::Valor},
                                  {QString(), 141, CampoLayout::Brancos}});
const LayoutRegistro kRodapeA03 = LayoutRegistro::rodape(QStringLiteral("A03_ rodapé"), 160);

struct LinhaAnexo
{
    int codigo = 0;
    // Index c belongs to the column nomeColuna(c). An empty optional is a NULL in the table, kept
    // apart from a stored zero.
    std::optional<double> valor[kColunasA03];
};

QString nomeColuna(int c)
{
    return c < 12 ? QStringLiteral("MES%1").arg(c + 1) : QStringLiteral("DOT_ATUAL");
}

// The stored lines of the reference month. Rows typed in by another module (TIPO_RELATORIO
// 'TRANSF' and 'TRANSF_BANCADA') are no lines of the annex, as for every other reader of the table.
QVector<LinhaAnexo> leLinhasA03(FbDatabase& db, const QString& mes, const QString& ano)
{
    QString colunas;
    for (int c = 0; c < kColunasA03; ++c)
        colunas += QStringLiteral(", ") + nomeColuna(c);
    // Each call opens its own transaction, so the second read in gera can see rows committed after
    // the first.
    TransactionGuard tr(db);
    FbStatement st(tr, QStringLiteral("SELECT CODIGO") + colunas +
                           QStringLiteral(" FROM ANEXO_RREO_03 WHERE MES = ? AND LAYOUT_STN = 'S' AND ANO = ? "
                                          "AND (TIPO_RELATORIO IS NULL OR TIPO_RELATORIO NOT IN "
                                          "('TRANSF', 'TRANSF_BANCADA')) ORDER BY CODIGO"));
    st.execute({mes, ano});
    QVector<LinhaAnexo> linhas;
    while (st.fetch()) {
        LinhaAnexo l;
        l.codigo = st.value(0).toInt();
        // CODIGO is result column 0, which shifts the amounts by one: DOT_ATUAL, index 12, is read
        // from column 13.
        for (int c = 0; c < kColunasA03; ++c)
            if (!st.isNull(c + 1))
                l.valor[c] = st.value(c + 1).toDouble();
        linhas << l;
    }
    return linhas;
}

} // namespace

std::unique_ptr<EscritorArquivo> GerarAnexo03::cria()
{
    return std::make_unique<GerarAnexo03>();
}

QVector<const LayoutRegistro*> GerarAnexo03::layouts() const
{
    return {&kCabecalhoA03, &kDetalheA03, &kRodapeA03};
}

// The position in the table is the stored code minus one, so entries cannot be reordered or
// dropped: 25 gives "2   " and 33, the last, gives "7   ". Anything outside 1 to 33 gives a null
// string.
QString GerarAnexo03::codigoLinhaA03(int codigo)
{
    static const char* const codigos[] = {
        "1   ", "11  ", "1104", "1105", "1106", "1107", "1108", "12  ", "13  ", "1301", "1302",
        "14  ", "15  ", "16  ", "17  ", "1702", "1703", "1704", "1705", "1706", "1707", "1708",
        "1709", "18  ", "2   ", "22  ", "23  ", "24  ", "3   ", "4   ", "5   ", "6   ", "7   ",
    };
    if (codigo < 1 || codigo > int(std::size(codigos)))
        return QString();
    return QString::fromLatin1(codigos[codigo - 1]);
}

void GerarAnexo03::gera(ContextoEscritor& ctx)
{
    const QString mes = PeriodoAnexo::doisDigitos(ctx.periodo().ultimoMes());
    const QString ano = ctx.periodo().anoTexto();

    ctx.abreArquivo(QStringLiteral("A03_"));
    ctx.escreveCabecalho(kCabecalhoA03);

    QVector<LinhaAnexo> linhas = leLinhasA03(ctx.conexao(), mes, ano);
    if (linhas.isEmpty() && ctx.garanteAnexo(Anexo::RreoAnexo3, kTabelaA03)) {
        linhas = leLinhasA03(ctx.conexao(), mes, ano);
        // Header and trailer alone would pass for an annex without lines: the log says the data
        // is missing.
        if (linhas.isEmpty())
            ctx.gravaLogErro(QStringLiteral("0"), CourtTextFile::TabelaVazia, kTabelaA03);
    }

    // Points into linhas, which must not change from here on. If several rows have code 0, the
    // last one wins.
    const LinhaAnexo* periodos = nullptr;
    for (const LinhaAnexo& l : linhas)
        if (l.codigo == 0)
            periodos = &l;

    // Columns are the outer loop, so the file lists every line for MES1 before any line for MES2.
    for (int c = 0; c < kColunasA03 && !linhas.isEmpty(); ++c) {
        const QString coluna = nomeColuna(c);
        QString periodo;
        if (c == kColunasA03 - 1) {
            periodo = QStringLiteral("PA") + PeriodoAnexo::doisDigitos(ctx.periodo().bimestre);
        } else if (periodos && periodos->valor[c]) {
            // A period kept as a number has lost its leading zero: 12024 becomes "012024".
            periodo = QString::number(std::llround(*periodos->valor[c])).rightJustified(6, QLatin1Char('0'));
        } else {
            // Logged once per column; the column's records are still written, with an empty
            // period.
            ctx.gravaLogErro(QStringLiteral("1"), CourtTextFile::InformacaoInvalida,
                             QStringLiteral("PERÍODO DA COLUNA ") + coluna);
        }

        for (const LinhaAnexo& l : linhas) {
            if (l.codigo == 0 || l.codigo == kLinhaSemRegistro)
                continue;
            const QString codigo = codigoLinhaA03(l.codigo);
            // An unknown code is logged again for each of the thirteen columns, and its records
            // are still written, with an empty code.
            if (codigo.isEmpty())
                ctx.gravaLogErro(QStringLiteral("1"), CourtTextFile::InformacaoInvalida,
                                 QStringLiteral("CÓDIGO DA LINHA %1").arg(l.codigo));
            ctx.escreve(kDetalheA03,
                        {codigo, periodo,
                         ValorCampo(l.valor[c]).rotulo(QStringLiteral("%1 DA LINHA %2").arg(coluna).arg(l.codigo))});
            ctx.passo();
        }
    }

    ctx.escreve(kRodapeA03, {});
    ctx.fechaArquivo();
}
