/*
 * Builds the page frame that annex reports share, fills it from the entity's settings and the
 * database, and prints the report. montaRelatorio creates named parts, with the coat of arms and
 * the summary regions hidden; preencheCabecalho later finds those parts by the same names, so the
 * constants below tie the two steps together. The values shown come from m_cabecalho, which has to
 * be complete before the header is filled. Signers, note and errata each decide there which region
 * becomes visible. imprime loads the section rows through leRegistros and then hands the report to
 * imprimeRelatorio.
 */
#include "annexes/engine/ImpressaoAnexo.h"

#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/ParametrosStn.h"
#include "app/ImprimeRelatorio.h"
#include "app/TrataErros.h"
#include "platform/DialogSeam.h"
#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/ReportTable.h"
#include "platform/SqlQuery.h"

const QString ImpressaoAnexo::kCliente = QStringLiteral("ppCliente");
const QString ImpressaoAnexo::kPeriodo = QStringLiteral("ppPERI");
const QString ImpressaoAnexo::kUnidade = QStringLiteral("ppunid");
const QString ImpressaoAnexo::kBrasao = QStringLiteral("LogoBrasao1");
const QString ImpressaoAnexo::kAssinatura5 = QStringLiteral("ppRegionAssinatura");
const QString ImpressaoAnexo::kAssinatura4 = QStringLiteral("ppRegAss1");
const QString ImpressaoAnexo::kAssinatura3 = QStringLiteral("ppRegAss2");
const QString ImpressaoAnexo::kRegiaoNota = QStringLiteral("ppRegionNota");
const QString ImpressaoAnexo::kRegiaoErrata = QStringLiteral("ppRegionErrata");
const QString ImpressaoAnexo::kFonte = QStringLiteral("FONTE_REL");
const QString ImpressaoAnexo::kPortaria = QStringLiteral("PORTARIA_REL");
const QString ImpressaoAnexo::kMsgNotaAusente =
    QStringLiteral("Nota Explicativa não cadastrada no menu Relatórios -> Nota Explicativa");
const QString ImpressaoAnexo::kMsgErrataAusente =
    QStringLiteral("Errata não cadastrada no menu Relatórios -> Cadastro de Errata");
// January sits at index 0, so month numbers are looked up as mes - 1.
const QStringList ImpressaoAnexo::kMesesExtenso{
    QStringLiteral("Janeiro"),  QStringLiteral("Fevereiro"), QStringLiteral("Março"),    QStringLiteral("Abril"),
    QStringLiteral("Maio"),     QStringLiteral("Junho"),     QStringLiteral("Julho"),    QStringLiteral("Agosto"),
    QStringLiteral("Setembro"), QStringLiteral("Outubro"),   QStringLiteral("Novembro"), QStringLiteral("Dezembro")};
const QStringList ImpressaoAnexo::kMesesAbreviados{
    QStringLiteral("JAN/"), QStringLiteral("FEV/"), QStringLiteral("MAR/"), QStringLiteral("ABR/"),
    QStringLiteral("MAI/"), QStringLiteral("JUN/"), QStringLiteral("JUL/"), QStringLiteral("AGO/"),
    QStringLiteral("SET/"), QStringLiteral("OUT/"), QStringLiteral("NOV/"), QStringLiteral("DEZ/")};

// For mes = 6 the lookup is at index 5 and the result is "PERIODO: Janeiro a Junho".
QString ImpressaoAnexo::periodoAte(int mes)
{
    // value() gives an empty string for an index outside the list, where operator[] would not
    // tolerate it.
    return QStringLiteral("PERIODO: Janeiro a ") + kMesesExtenso.value(mes - 1);
}

// Bimester 3 of 2024 with reference "3" ends in month 2 * 3 = 6 and gives "PERIODO: Janeiro a
// Junho 2024/BIMESTRE 3".
QString ImpressaoAnexo::periodoDoBimestre(int bimestre, int ano, const QString& bimestreReferencia)
{
    return periodoAte(2 * bimestre) + QLatin1Char(' ') + QString::number(ano) + QStringLiteral("/BIMESTRE ") +
           bimestreReferencia;
}

namespace {

const QString kTexto = QStringLiteral("TEXTO");

// The first row's value of a column, or an invalid QVariant when the query gives no row.
QVariant primeiroValor(FbDatabase& conexao, const QString& sql, const QVariantList& parametros, const QString& coluna)
{
    SqlQuery q(conexao, sql, parametros);
    return q.next() ? q.value(coluna) : QVariant();
}

// Copies a whole result set into memory, so the report no longer depends on the query once this
// returns.
std::shared_ptr<ReportTable> leRegistros(FbDatabase& conexao, const ImpressaoAnexo::Leitor& leitor)
{
    SqlQuery q(conexao, leitor.sql, leitor.parametros);
    // The field names come from the statement and not from a row, so a query that finds nothing
    // still gives a table with its columns.
    QStringList campos;
    for (const FbColumn& c : q.statement().columns())
        campos << c.name;
    auto tabela = std::make_shared<ReportTable>(campos);
    while (q.next()) {
        QVariantList linha;
        for (int i = 0; i < campos.size(); ++i)
            linha << q.value(i);
        tabela->append(linha);
    }
    // Sorting waits until every row is in; the order comes from the reader's field list, whatever
    // order the query returned.
    tabela->sortBy(leitor.ordem);
    return tabela;
}

} // namespace

void ImpressaoAnexo::montaRelatorio(Report& relatorio, const QStringList& titulos, const QString& referenciaAnexo,
                                    QPageLayout::Orientation orientacao)
{
    // The orientation goes first because the width read next, and every rectangle computed from
    // it, has to match the final page.
    relatorio.orientation = orientacao;
    const double w = relatorio.printableWidthMm();
    ReportFont cliente;
    cliente.pointSize = 11;
    cliente.bold = true;
    ReportFont titulo;
    titulo.pointSize = 8;
    titulo.bold = true;
    const ReportFont texto;

    ReportBand& topo = relatorio.pageHeader;
    ReportElement& brasao = topo.addImage(kBrasao, QRectF(0, 0, 16, 16), QImage());
    // Stays hidden until preencheCabecalho has read BRASAO_STN.
    brasao.visible = false;
    topo.addLabel(kCliente, QRectF(20, 0, w - 40, 5), QString(), cliente, ReportAlign::Center);
    double y = 5.5;
    // Each title pushes what follows down by 3.8 mm: three titles leave y at 5.5 + 11.4 = 16.9 for
    // the period line.
    for (const QString& t : titulos) {
        topo.addLabel(QString(), QRectF(20, y, w - 40, 3.8), t, titulo, ReportAlign::Center);
        y += 3.8;
    }
    topo.addLabel(kPeriodo, QRectF(20, y, w - 40, 3.8), QStringLiteral("PERIODO:"), texto, ReportAlign::Center);
    // Keeps the reference line below the 16 mm coat of arms when there are few titles. With one
    // title y + 4.5 is 13.8, so 17 is used; with three it is 21.4 and the header ends up 25.9 mm
    // high.
    y = std::max(y + 4.5, 17.0);
    topo.addLabel(QString(), QRectF(0, y, w * 0.7, 3.5), referenciaAnexo, texto);
    topo.addLabel(kUnidade, QRectF(w * 0.7, y, w * 0.3, 3.5), QStringLiteral("R$ 1"), texto, ReportAlign::Right);
    topo.height = y + 4.5;

    ReportBand& rodape = relatorio.pageFooter;
    rodape.height = 5;
    rodape.addLabel(kFonte, QRectF(0, 1, w * 0.4, 3.5), QString());
    ReportElement& pagina =
        rodape.add(ReportElement::PageNumber, QStringLiteral("ppPagina"), QRectF(w * 0.4, 1, w * 0.2, 3.5));
    pagina.align = ReportAlign::Center;
    rodape.addLabel(kPortaria, QRectF(w * 0.6, 1, w * 0.4, 3.5), QString(), texto, ReportAlign::Right);

    relatorio.addNoteRegion(kRegiaoErrata, QStringLiteral("Errata")).visible = false;
    // All three signer regions are created, as the choice between them waits for the signers'
    // flags.
    for (const auto& [nome, quantos] : {std::pair{kAssinatura5, 5}, {kAssinatura4, 4}, {kAssinatura3, 3}})
        relatorio.addSignerRegion(nome, quantos).visible = false;
    relatorio.addNoteRegion(kRegiaoNota, QStringLiteral("Nota Explicativa")).visible = false;
}

// Call it after the orientation is set and the sections have their columns, since it works from
// both. The other columns must add up to less than the printable width: with 270 mm printable and
// 120 mm taken, the description gets 150 mm.
void ImpressaoAnexo::descricoesOcupamAPagina(Report& relatorio)
{
    for (ReportSection& s : relatorio.sections) {
        // front() on an empty column list would be undefined behaviour.
        if (s.columns.empty())
            continue;
        double outras = 0;
        for (size_t c = 1; c < s.columns.size(); ++c)
            outras += s.columns[c].width;
        s.columns.front().width = relatorio.printableWidthMm() - outras;
    }
}

// Connection, parameters and report are kept by reference, so they must outlive this object.
ImpressaoAnexo::ImpressaoAnexo(FbDatabase& conexao, ParametrosStn& dmSTN, Report& relatorio)
    : m_conexao(conexao), m_dmSTN(dmSTN), m_relatorio(relatorio)
{
}

void ImpressaoAnexo::aviso(const QString& texto)
{
    mostraMensagem(texto, m_cabecalho.avisoComoAlerta ? TipoMensagem::Aviso : TipoMensagem::Informacao, DialogSeam::Ok);
}

// Period text, footer texts, coat of arms and signer options are not touched here; the module sets
// them itself.
void ImpressaoAnexo::cabecalhoDoModulo(const AnnexModule& modulo, const QString& numeral, const QVariant& periodoNota)
{
    // With no row in cadcli the entity code becomes 0, and preencheAssinaturas then looks signers
    // up with that code.
    m_cabecalho.empresa =
        SqlQuery::firstValue(modulo.conexao(), QStringLiteral("select empresa from cadcli")).value_or(0).toInt();
    m_cabecalho.nomeCliente = modulo.nomeCliente();
    m_cabecalho.divisor = modulo.opcoes().divisor;
    m_cabecalho.notaExp = modulo.opcoes().notaExp;
    m_cabecalho.errata = modulo.opcoes().errata;
    m_cabecalho.numeralAnexo = numeral;
    m_cabecalho.periodoNota = periodoNota;
}

void ImpressaoAnexo::preencheCabecalho(const std::function<void()>& passosDoAnexo)
{
    // Besides repeating queries and notices, a second pass would move signer 4 again, because
    // centraQuartoAssinante shifts it relative to where it stands.
    if (m_passou)
        return;
    // A part the report does not have is skipped, so an annex may use a frame without some of
    // them.
    const auto texto = [this](const QString& nome, const QString& valor) {
        if (ReportElement* e = m_relatorio.element(nome))
            e->text = valor;
    };
    texto(kCliente, m_cabecalho.nomeCliente);
    texto(kPeriodo, m_cabecalho.periodo);
    texto(kUnidade, m_cabecalho.divisor == 1 ? QStringLiteral("R$ 1") : QStringLiteral("R$ Milhares"));
    texto(kFonte, m_cabecalho.fonte);
    texto(kPortaria, m_cabecalho.portaria);
    // Columns with negative decimals are left as they are; the others get 2 with divisor 1 and 0
    // with, say, divisor 1000.
    if (m_cabecalho.formataValores)
        for (ReportSection& s : m_relatorio.sections)
            for (ReportColumn& c : s.columns)
                if (c.decimals >= 0)
                    c.decimals = m_cabecalho.divisor == 1 ? 2 : 0;

    if (ReportElement* brasao = m_relatorio.element(kBrasao)) {
        const QVariant valor =
            primeiroValor(m_conexao, QStringLiteral("SELECT COALESCE(BRASAO_STN, 'N') AS BRASAO_STN FROM PARAMSTN"), {},
                          QStringLiteral("BRASAO_STN"));
        // COALESCE covers a NULL flag, and an empty PARAMSTN gives an invalid value that reads as
        // an empty string; both keep the image hidden.
        brasao->visible = valor.toString() == QLatin1String("S");
        if (!m_cabecalho.brasao.isNull())
            brasao->image = m_cabecalho.brasao;
    }

    preencheAssinaturas();
    preencheNota();
    preencheErrata();
    // Runs after the shared steps, so the annex can override what they filled. The test is needed
    // because calling an empty std::function throws.
    if (passosDoAnexo)
        passosDoAnexo();
    m_passou = true;
}

// Reads the signers, picks one region, then fills every region so that the ones not picked are
// explicitly hidden.
void ImpressaoAnexo::preencheAssinaturas()
{
    const ParametrosStn::Assinantes a = m_cabecalho.regraAssinantes
                                            ? m_dmSTN.assinantes(m_cabecalho.idAssinantes, m_cabecalho.primeiraSeVazio)
                                            : m_dmSTN.assinantes(m_cabecalho.empresa);
    // The two annex options force the five-signer region; otherwise the highest signer who signs
    // decides. With signer 4 signing and 5 not, the four-signer region is chosen.
    QString escolhida = m_cabecalho.regiaoUnicaAssinantes || m_cabecalho.assinantesPorFlag || a.assina(5)
                            ? kAssinatura5
                            : (a.assina(4) ? kAssinatura4 : kAssinatura3);
    // Overrides the choice above: signer 4 alone is enough for the five-signer region, where the
    // fifth's place is needed to centre him.
    if (m_cabecalho.quartoNoLugarDoQuinto && a.assina(4))
        escolhida = kAssinatura5;
    for (const auto& [nome, quantos] : {std::pair{kAssinatura5, 5}, {kAssinatura4, 4}, {kAssinatura3, 3}}) {
        // A report may repeat its signers under each of its statements: every copy alike.
        for (ReportBand* regiao : m_relatorio.bands(nome))
            preencheRegiaoAssinantes(*regiao, nome == escolhida, quantos, a);
    }
    // Has to follow the filling loop only for the chosen five-signer region; when signer 5 signs,
    // both keep their own places.
    if (m_cabecalho.quartoNoLugarDoQuinto && escolhida == kAssinatura5 && !a.assina(5))
        for (ReportBand* regiao : m_relatorio.bands(kAssinatura5))
            centraQuartoAssinante(*regiao);
}

// Elements are found by part name plus signer number, such as "CARGO2", and those missing from the
// region are skipped. Text is written even for someone who does not sign; visibility alone hides
// it.
void ImpressaoAnexo::preencheRegiaoAssinantes(ReportBand& regiao, bool escolhida, int quantos,
                                              const ParametrosStn::Assinantes& a)
{
    regiao.visible = escolhida;
    for (int n = 1; n <= quantos; ++n) {
        // Signers are numbered from 1 while the array starts at 0.
        const ParametrosStn::Assinante& s = a.assinante[n - 1];
        const QString i = QString::number(n);
        const auto mostra = [&](const QString& parte, const QString& valor) {
            if (ReportElement* e = regiao.element(parte + i)) {
                e->text = valor;
                e->visible = s.assina;
            }
        };
        mostra(QStringLiteral("NOME"), s.nome);
        mostra(QStringLiteral("CARGO"), s.cargo);
        // The "CPF: " prefix is added only to a non-blank number, so it never stands alone.
        mostra(QStringLiteral("CPF"), s.cpf.trimmed().isEmpty() ? QString() : QStringLiteral("CPF: ") + s.cpf);
        mostra(QStringLiteral("LINHA"), QString());
    }
    if (regiao.name == kAssinatura5 && m_cabecalho.esquerdaAssinante4 >= 0 && !a.assina(5)) {
        // Signer 4 takes the place the annex gives it when signer 5 leaves the row.
        const ReportElement* nome4 = regiao.element(QStringLiteral("NOME4"));
        // Measured before the loop, as NOME4 itself moves there. With a target of 120 mm and NOME4
        // at 100, all four parts shift by 20 and keep their offsets from one another; without
        // NOME4 nothing moves.
        const double desloca = nome4 ? m_cabecalho.esquerdaAssinante4 - nome4->rect.left() : 0;
        for (const QString& parte :
             {QStringLiteral("LINHA4"), QStringLiteral("NOME4"), QStringLiteral("CARGO4"), QStringLiteral("CPF4")})
            if (ReportElement* e = regiao.element(parte))
                e->rect.translate(desloca, 0);
    }
    // Here each part of signer 4 takes the top-left corner of the fifth's matching part and keeps
    // its own size. A part missing on either side stays where it is.
    if (m_cabecalho.assinantesPorFlag && regiao.name == kAssinatura5 && !a.assina(5)) {
        for (const char* parte : {"NOME", "CARGO", "CPF", "LINHA"}) {
            ReportElement* quarto = regiao.element(QLatin1String(parte) + QLatin1Char('4'));
            const ReportElement* quinto = regiao.element(QLatin1String(parte) + QLatin1Char('5'));
            if (quarto && quinto)
                quarto->rect.moveTo(quinto->rect.topLeft());
        }
    }
}

// With LINHA4 at 100 mm and LINHA5 at 160, the four parts of signer 4 move 30 mm to the right and
// the line starts at 130.
void ImpressaoAnexo::centraQuartoAssinante(ReportBand& regiao)
{
    ReportElement* linha4 = regiao.element(QStringLiteral("LINHA4"));
    ReportElement* linha5 = regiao.element(QStringLiteral("LINHA5"));
    if (!linha4 || !linha5)
        return;
    // Half the way to the fifth's place: the middle of the row the two share (the header is filled once).
    const double desloca = (linha5->rect.left() - linha4->rect.left()) / 2;
    for (const char* parte : {"LINHA4", "NOME4", "CARGO4", "CPF4"})
        if (ReportElement* e = regiao.element(QLatin1String(parte)))
            e->rect.translate(desloca, 0);
}

// With the note option off the region is hidden without any query or notice.
void ImpressaoAnexo::preencheNota()
{
    ReportBand* regiao = m_relatorio.band(kRegiaoNota);
    if (!m_cabecalho.notaExp) {
        if (regiao)
            regiao->visible = false;
        return;
    }
    // Placeholders are bound by position, so each condition appended below must add its parameter
    // in the same order.
    QString sql = QStringLiteral("SELECT * FROM LC101_NOTA WHERE TIPO = ? AND ANEXO LIKE ?");
    // The " -" after the numeral separates annexes that share a beginning: "ANEXO I -%" does not
    // match "ANEXO II - ...".
    QVariantList parametros{m_cabecalho.tipo,
                            m_cabecalho.anexoNota.isEmpty()
                                ? QStringLiteral("ANEXO ") + m_cabecalho.numeralAnexo + QStringLiteral(" -%")
                                : m_cabecalho.anexoNota};
    if (!m_cabecalho.periodoNota.isNull()) {
        sql += QStringLiteral(" AND PERIODO = ?");
        parametros << m_cabecalho.periodoNota.toString();
    }
    if (!m_cabecalho.semestralNota.isNull()) {
        sql += QStringLiteral(" AND SEMESTRAL = ?");
        parametros << m_cabecalho.semestralNota.toString();
    }
    const QString nota = primeiroValor(m_conexao, sql, parametros, QStringLiteral("NOTAEXPLICATIVA")).toString();
    // A missing row, a NULL and a text of blanks all count as no note.
    const bool temNota = !nota.trimmed().isEmpty();
    if (regiao) {
        regiao->visible = temNota;
        if (ReportElement* memo = regiao->element(kTexto))
            memo->text = temNota ? nota : QString();
    }
    // The notice does not depend on the region, so it also appears for a report that has none.
    if (!temNota)
        aviso(kMsgNotaAusente);
}

// Follows the note's steps on another table, without period or six-month conditions; the text is
// again read from NOTAEXPLICATIVA.
void ImpressaoAnexo::preencheErrata()
{
    ReportBand* regiao = m_relatorio.band(kRegiaoErrata);
    if (!m_cabecalho.errata) {
        if (regiao)
            regiao->visible = false;
        return;
    }
    const QString anexo = m_cabecalho.anexoErrata.isEmpty()
                              ? QStringLiteral("ANEXO ") + m_cabecalho.numeralAnexo + QStringLiteral(" -%")
                              : m_cabecalho.anexoErrata;
    const QString errata =
        primeiroValor(m_conexao, QStringLiteral("SELECT * FROM PPA_LDO_NOTA WHERE TIPO = ? AND ANEXO LIKE ?"),
                      {m_cabecalho.tipo, anexo}, QStringLiteral("NOTAEXPLICATIVA"))
            .toString();
    if (regiao) {
        regiao->visible = !errata.isEmpty();
        if (ReportElement* memo = regiao->element(kTexto))
            memo->text = errata;
    }
    if (errata.isEmpty())
        aviso(kMsgErrataAusente);
}

void ImpressaoAnexo::imprime(const QVector<Leitor>& leitores)
{
    // A database error in any reader leaves through the exception before anything is printed,
    // though sections already read keep their new rows.
    for (const Leitor& leitor : leitores) {
        ReportSection* secao = m_relatorio.section(leitor.secao);
        // The assertion stops debug builds on a misspelt section name; where assertions are
        // compiled out, the test below skips that reader.
        Q_ASSERT_X(secao, "ImpressaoAnexo::imprime", "reader for a section the report does not have");
        if (secao)
            secao->rows = leRegistros(m_conexao, leitor);
    }
    imprimeRelatorio(m_relatorio);
}
