/*
 * Runs one statement for a period and turns its records into a workbook, a printed report or both,
 * guided by the column lists of a Definicao. The constructor lays out the report once, before any
 * data is read; its rows are tied to m_cds, which imprimir reopens for each period. The workbook
 * is written first, and the report then goes through the same records again. Dates take two
 * routes: the workbook gets them as text from textoData, the report as real dates from Linhas.
 */
#include "statements/PlanilhaLicitacao.h"

#include "app/ImprimeRelatorio.h"
#include "platform/DialogSeam.h"
#include "platform/ReportDataSetRows.h"
#include "platform/SqlConnection.h"
#include "platform/WorkbookWriter.h"
#include "statements/ArquivoNaPasta.h"

#include <stdexcept>

namespace {

constexpr int kLarguraCabecalho = 21;

// Only these three characters allow a break; a slash or a no-break space keeps its neighbours
// together.
bool quebra(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('\t');
}

// montaRelatorio creates the label under this name and imprimir finds it again by it.
const QString kCliente = QStringLiteral("ppCliente");

// A date the statement turned into text comes in the database's form ("2020-04-10").
QDate dataDoTexto(const QString& texto)
{
    // The format must match the whole trimmed text, so an empty text or one with a time after the
    // date gives an invalid date, which both callers test for.
    return QDate::fromString(texto.trimmed(), QStringLiteral("yyyy-MM-dd"));
}

// The statement's records as the report prints them: its dates given as text read as dates.
class Linhas : public ReportDataSetRows
{
public:
    Linhas(ClientDataSet& dados, const QStringList& datas) : ReportDataSetRows(dados), m_datas(datas) {}
    QVariant value(int row, const QString& field) const override
    {
        const QVariant v = ReportDataSetRows::value(row, field);
        // Real dates, nulls and columns not listed as dates pass through untouched.
        if (!m_datas.contains(field, Qt::CaseInsensitive) || v.typeId() != QMetaType::QString)
            return v;
        const QDate data = dataDoTexto(v.toString());
        return data.isValid() ? QVariant(data) : v;
    }

private:
    QStringList m_datas;
};

} // namespace

// The definition is moved into m_definicao, so the body must read the member and not the
// parameter.
PlanilhaLicitacao::PlanilhaLicitacao(SqlConnection& conexao, Definicao definicao)
    : m_definicao(std::move(definicao)), m_conexao(conexao)
{
    m_cds.setConnection(&m_conexao);
    m_cds.setCommandText(m_definicao.sql);
    montaRelatorio();
}

PlanilhaLicitacao::~PlanilhaLicitacao() = default;

QString PlanilhaLicitacao::quebraCabecalho(const QString& texto)
{
    QString saida;
    QString resto = texto;
    while (resto.size() > kLarguraCabecalho + 1) {
        int corte = -1;
        // Starting at 1 makes each cut take at least two characters, so the loop always ends.
        // "Número do Processo Licitatório" has 30 characters and its last break in this range is
        // the blank at 18: the first line is "Número do Processo " and "Licitatório" remains.
        for (int i = 1; i < kLarguraCabecalho; ++i)
            if (quebra(resto.at(i)))
                corte = i;
        for (int i = kLarguraCabecalho; corte < 0 && i < resto.size(); ++i)
            if (quebra(resto.at(i)))
                corte = i;
        // A break on the very last character would only add an empty line, so the rest stays
        // whole.
        if (corte < 0 || corte == resto.size() - 1)
            break;
        saida += resto.left(corte + 1) + QStringLiteral("\r\n");
        resto = resto.mid(corte + 1);
    }
    return saida + resto;
}

QString PlanilhaLicitacao::textoQuantia(const DataField& campo)
{
    return Report::formatNumber(campo.isNull() ? QVariant(0.0) : campo.value(), 2);
}

QString PlanilhaLicitacao::textoData(const DataField& campo)
{
    const QDate data = dataDoTexto(campo.asString());
    // "2020-03-15" becomes "15/03/2020"; whatever does not parse keeps the field's own text.
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : campo.asString();
}

QString PlanilhaLicitacao::caminhoPlanilha() const
{
    // Worked out at each call, so m_local may be set or changed after construction.
    return arquivoNaPasta(m_local, m_definicao.arquivo);
}

void PlanilhaLicitacao::montaRelatorio()
{
    Report& r = m_relatorio;
    r.name = m_definicao.planilha;
    r.title = m_definicao.titulo;
    r.orientation = QPageLayout::Landscape;
    // Taken after the orientation is set, since the width depends on it.
    const double w = r.printableWidthMm();
    ReportFont grande;
    grande.pointSize = 11;
    grande.bold = true;
    ReportFont negrito;
    negrito.pointSize = 9;
    negrito.bold = true;
    r.pageHeader.height = 16;
    r.pageHeader.addLabel(QStringLiteral("ppQuadro"), QRectF(0, 0, 40, 5), m_definicao.quadro, negrito);
    // Leaves 40 mm free on both sides, which centres the name on the page. The text stays empty
    // until imprimir fills it in.
    r.pageHeader.addLabel(kCliente, QRectF(40, 0, w - 80, 5), QString(), grande, ReportAlign::Center);
    r.pageHeader.addLabel(QStringLiteral("ppTitulo"), QRectF(0, 7, w, 5), m_definicao.titulo, negrito,
                          ReportAlign::Center);
    r.pageFooter.height = 5;
    r.pageFooter.add(ReportElement::PrintDate, QStringLiteral("ppData"), QRectF(0, 1, 60, 3.5));
    r.pageFooter.add(ReportElement::PageNumber, QStringLiteral("ppPagina"), QRectF(w - 40, 1, 40, 3.5)).align =
        ReportAlign::Right;

    ReportSection& s = r.addSection(QStringLiteral("detalhe"));
    QStringList datas;
    for (const Coluna& c : m_definicao.colunas)
        if (c.valor == Valor::Data)
            datas << c.campo;
    s.rows = std::make_shared<Linhas>(m_cds, datas);
    s.font.pointSize = 6;
    s.headRowHeight = 6;
    // The table takes the page's width, each column in proportion to its designed width.
    double larguras = 0;
    for (const ColunaRelatorio& c : m_definicao.colunasRelatorio)
        larguras += c.largura;
    // Designed widths of 15, 30 and 15 add up to 60; on 270 printable mm the scale is 4.5 and the
    // columns become 67.5, 135 and 67.5. The test avoids dividing by zero when no widths are
    // given.
    const double escala = larguras > 0 ? w / larguras : 1;
    for (const ColunaRelatorio& c : m_definicao.colunasRelatorio) {
        ReportColumn coluna;
        coluna.field = c.campo;
        coluna.width = c.largura * escala;
        coluna.decimals = c.decimais;
        // Zero or more decimals marks a number, set to the right on one line; a negative value
        // marks text, set to the left and wrapped.
        coluna.align = c.decimais >= 0 ? ReportAlign::Right : ReportAlign::Left;
        coluna.wrap = c.decimais < 0;
        s.columns.push_back(coluna);
    }
    int n = 0;
    for (const CabecalhoRelatorio& c : m_definicao.cabecalhosRelatorio)
        s.heads.push_back({QStringLiteral("cab%1").arg(++n), c.linha, c.coluna, c.colunas, c.linhas, c.texto});
}

void PlanilhaLicitacao::imprimir(const QDate& dataInicio, const QDate& dataFim)
{
    // Closed first so that open runs the statement again with the new period instead of keeping
    // the earlier records.
    m_cds.close();
    m_cds.setParam(m_definicao.parametroInicio, dataInicio);
    m_cds.setParam(m_definicao.parametroFim, dataFim);
    m_cds.open();

    if (m_excel) {
        // Throws when the file cannot be written; then neither the message nor the report follows.
        gravaPlanilha();
        DialogSeam::Message m;
        m.caption = QStringLiteral("Aviso");
        m.text = QStringLiteral("Arquivo Excel exportado com sucesso!");
        m.icon = DialogSeam::Information;
        DialogSeam::current().message(m);
    }
    if (m_pdf) {
        ClientDataSet cliente;
        cliente.setConnection(&m_conexao);
        cliente.setCommandText(QStringLiteral("SELECT CLNT1 FROM CADCLI"));
        cliente.open();
        // Set at each print, so a name from an earlier run does not remain when CADCLI has no row.
        if (ReportElement* e = m_relatorio.element(kCliente))
            e->text = cliente.isEmpty() ? QString() : cliente.field(QStringLiteral("CLNT1")).asString();
        // gravaPlanilha leaves the dataset at its end.
        m_cds.first();
        imprimeRelatorio(m_relatorio);
    }
}

void PlanilhaLicitacao::gravaPlanilha()
{
    const int n = int(m_definicao.colunas.size());
    WorkbookWriter planilha(caminhoPlanilha(), m_definicao.planilha, QString::fromUtf8(kAplicativoRelatorios));
    // The title spans the statement's columns, so that it does not make the first one as wide as
    // itself, and every printed page holds all the columns side by side.
    planilha.writeTitle(0, 0, n - 1, m_definicao.titulo, WorkbookWriter::Bold);
    planilha.fitToPageWidth();
    for (int c = 0; c < n; ++c)
        planilha.writeText(2, c, quebraCabecalho(m_definicao.colunas[size_t(c)].cabecalho), WorkbookWriter::Bold);

    std::vector<const DataField*> campos;
    // One entry per column in the same order, null for an empty one, so that index c fits both
    // lists. The fields are looked up once and read the current record as the loop below moves on.
    for (const Coluna& c : m_definicao.colunas)
        campos.push_back(c.valor == Valor::Vazio ? nullptr : &m_cds.field(c.campo));
    // Rows count from 0: the title is in 0, the heads are in 2 and the records start at 3, the
    // sheet's row 4.
    int linha = 3;
    for (m_cds.first(); !m_cds.eof(); m_cds.next(), ++linha) {
        for (int c = 0; c < n; ++c) {
            const DataField* campo = campos[size_t(c)];
            QString texto;
            if (campo) {
                const Valor valor = m_definicao.colunas[size_t(c)].valor;
                texto = valor == Valor::Quantia ? textoQuantia(*campo)
                        : valor == Valor::Data  ? textoData(*campo)
                                                : campo->asString();
            }
            planilha.writeText(linha, c, texto, WorkbookWriter::Text);
        }
    }
    // Comes after the last record, because the widths depend on all the text written.
    planilha.fitColumns();
    QString erro;
    if (!planilha.close(&erro))
        throw std::runtime_error(erro.toStdString());
}
