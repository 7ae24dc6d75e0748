#include "statements/Quadro5.h"

#include "app/ImprimeRelatorio.h"
#include "platform/SqlConnection.h"
#include "statements/RelatorioDemonstrativo.h"

namespace RD = RelatorioDemonstrativo;

namespace {

const QString kTituloA = QStringLiteral("BLOCO A – DECRETOS DE ABERTURA DE CRÉDITOS ADICIONAIS SUPLEMENTARES – LEI "
                                        "ORÇAMENTÁRIA ANUAL Nº");

const QStringList kValores = {QStringLiteral("SUPERAVIT"), QStringLiteral("EXCESSO"), QStringLiteral("ANULACAO"),
                              QStringLiteral("OPERACAO")};

void declaraValores(ClientDataSet& cds)
{
    for (const char* campo : {"ANULACAO", "EXCESSO", "SUPERAVIT", "OPERACAO"})
        cds.addField(QString::fromLatin1(campo), FieldType::Float);
}

// Block C's labels are matched upper-cased (a to z only) and trimmed, so the blanks that indent
// items 3 to 5 and those that pad the fixed-width column do not count.
QString comparavel(const QString& texto)
{
    QString s = texto;
    for (QChar& c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return s.trimmed();
}

Decimal quantiaDe(const DataField& f)
{
    if (f.isNull())
        return Decimal();
    const QVariant v = f.value();
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    bool ok = false;
    const Decimal d = Decimal::fromDouble(v.toDouble(), 4, &ok);
    return ok ? d : Decimal();
}

} // namespace

const QString Quadro5::kSqlQuadro5A =
    QStringLiteral("WITH RECURSIVE TABELA AS\r\n"
                   "(   SELECT A.DECRETO, A.DATAPUB, A.VEICPUB,\r\n"
                   "            SUM(Z.VALOR) AS ANULACAO, 0 AS EXCESSO, 0 AS SUPERAVIT, 0 AS OPERACAO\r\n"
                   "    FROM DESALD Z\r\n"
                   "    INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO\r\n"
                   "    INNER JOIN DESDIS X ON X.ficha = Z.ficha \r\n"
                   "    WHERE\r\n"
                   "    Z.IE = 1\r\n"
                   "    AND ((X.dotac > 0) OR (X.dotac = 0 AND X.credito NOT IN ('ES','EX')))\r\n"
                   "    AND Z.VALOR > 0\r\n"
                   "    GROUP BY 1,2,3\r\n"
                   "    \r\n"
                   "    UNION ALL\r\n"
                   "    \r\n"
                   "    SELECT A.DECRETO, A.DATAPUB, A.VEICPUB,\r\n"
                   "            0 AS ANULACAO, SUM(Z.VALOR) AS EXCESSO, 0 AS SUPERAVIT, 0 AS OPERACAO\r\n"
                   "    FROM DESALD Z\r\n"
                   "    INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO\r\n"
                   "    INNER JOIN DESDIS X ON X.ficha = Z.ficha \r\n"
                   "    WHERE\r\n"
                   "    Z.IE = 2\r\n"
                   "    AND ((X.dotac > 0) OR (X.dotac = 0 AND X.credito NOT IN ('ES','EX')))\r\n"
                   "    AND Z.VALOR > 0\r\n"
                   "    GROUP BY 1,2,3\r\n"
                   "    \r\n"
                   "    UNION ALL\r\n"
                   "    \r\n"
                   "    SELECT A.DECRETO, A.DATAPUB, A.VEICPUB,\r\n"
                   "            0 AS ANULACAO, 0 AS EXCESSO, SUM(Z.VALOR) AS SUPERAVIT, 0 AS OPERACAO\r\n"
                   "    FROM DESALD Z\r\n"
                   "    INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO\r\n"
                   "    INNER JOIN DESDIS X ON X.ficha = Z.ficha \r\n"
                   "    WHERE\r\n"
                   "    Z.IE = 3\r\n"
                   "    AND ((X.dotac > 0) OR (X.dotac = 0 AND X.credito NOT IN ('ES','EX')))\r\n"
                   "    AND Z.VALOR > 0\r\n"
                   "    GROUP BY 1,2,3\r\n"
                   "    \r\n"
                   "    UNION ALL\r\n"
                   "    \r\n"
                   "    SELECT A.DECRETO, A.DATAPUB, A.VEICPUB,\r\n"
                   "            0 AS ANULACAO, 0 AS EXCESSO, 0 AS SUPERAVIT, SUM(Z.VALOR) AS OPERACAO\r\n"
                   "    FROM DESALD Z\r\n"
                   "    INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO\r\n"
                   "    INNER JOIN DESDIS X ON X.ficha = Z.ficha \r\n"
                   "    WHERE\r\n"
                   "    Z.IE = 4\r\n"
                   "    AND ((X.dotac > 0) OR (X.dotac = 0 AND X.credito NOT IN ('ES','EX')))\r\n"
                   "    AND Z.VALOR > 0\r\n"
                   "    GROUP BY 1,2,3\r\n"
                   ") SELECT DECRETO, DATAPUB, VEICPUB,\r\n"
                   "        SUM(ANULACAO) AS ANULACAO,\r\n"
                   "        SUM(EXCESSO) AS EXCESSO,\r\n"
                   "        SUM(SUPERAVIT) AS SUPERAVIT,\r\n"
                   "        SUM(OPERACAO) AS OPERACAO\r\n"
                   "    FROM TABELA GROUP BY 1,2,3");

const QString Quadro5::kSqlQuadro5B = QStringLiteral(
    "WITH RECURSIVE TABELA AS\r\n"
    "(   SELECT CAST(A.LEI AS VARCHAR(10))||'/'||EXTRACT(YEAR FROM A.DTLEI) AS LEI, A.DECRETO, A.DATAPUB, A.VEICPUB, "
    "CASE WHEN X.credito = 'ES' THEN 'ESPECIAL' ELSE 'EXTRAORDINÁRIO' END AS TIPOCREDITO,\r\n"
    "            SUM(Z.VALOR) AS ANULACAO, 0 AS EXCESSO, 0 AS SUPERAVIT, 0 AS OPERACAO\r\n"
    "    FROM DESALD Z\r\n"
    "    INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO\r\n"
    "    INNER JOIN DESDIS X ON X.ficha = Z.ficha \r\n"
    "    WHERE\r\n"
    "    Z.IE = 1\r\n"
    "    AND (X.dotac = 0 AND X.credito IN ('ES','EX'))\r\n"
    "    AND Z.VALOR > 0\r\n"
    "    GROUP BY 1,2,3,4,5\r\n"
    "    \r\n"
    "    UNION ALL\r\n"
    "    \r\n"
    "    SELECT CAST(A.LEI AS VARCHAR(10))||'/'||EXTRACT(YEAR FROM A.DTLEI) AS LEI, A.DECRETO, A.DATAPUB, A.VEICPUB, "
    "CASE WHEN X.credito = 'ES' THEN 'ESPECIAL' ELSE 'EXTRAORDINÁRIO' END AS TIPOCREDITO,\r\n"
    "            0 AS ANULACAO, SUM(Z.VALOR) AS EXCESSO, 0 AS SUPERAVIT, 0 AS OPERACAO\r\n"
    "    FROM DESALD Z\r\n"
    "    INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO\r\n"
    "    INNER JOIN DESDIS X ON X.ficha = Z.ficha \r\n"
    "    WHERE\r\n"
    "    Z.IE = 2\r\n"
    "    AND (X.dotac = 0 AND X.credito IN ('ES','EX'))\r\n"
    "    AND Z.VALOR > 0\r\n"
    "    GROUP BY 1,2,3,4,5\r\n"
    "    \r\n"
    "    UNION ALL\r\n"
    "    \r\n"
    "    SELECT CAST(A.LEI AS VARCHAR(10))||'/'||EXTRACT(YEAR FROM A.DTLEI) AS LEI, A.DECRETO, A.DATAPUB, A.VEICPUB, "
    "CASE WHEN X.credito = 'ES' THEN 'ESPECIAL' ELSE 'EXTRAORDINÁRIO' END AS TIPOCREDITO,\r\n"
    "            0 AS ANULACAO, 0 AS EXCESSO, SUM(Z.VALOR) AS SUPERAVIT, 0 AS OPERACAO\r\n"
    "    FROM DESALD Z\r\n"
    "    INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO\r\n"
    "    INNER JOIN DESDIS X ON X.ficha = Z.ficha \r\n"
    "    WHERE\r\n"
    "    Z.IE = 3\r\n"
    "    AND (X.dotac = 0 AND X.credito IN ('ES','EX'))\r\n"
    "    AND Z.VALOR > 0\r\n"
    "    GROUP BY 1,2,3,4,5\r\n"
    "    \r\n"
    "    UNION ALL\r\n"
    "    \r\n"
    "    SELECT CAST(A.LEI AS VARCHAR(10))||'/'||EXTRACT(YEAR FROM A.DTLEI) AS LEI, A.DECRETO, A.DATAPUB, A.VEICPUB, "
    "CASE WHEN X.credito = 'ES' THEN 'ESPECIAL' ELSE 'EXTRAORDINÁRIO' END AS TIPOCREDITO,\r\n"
    "            0 AS ANULACAO, 0 AS EXCESSO, 0 AS SUPERAVIT, SUM(Z.VALOR) AS OPERACAO\r\n"
    "    FROM DESALD Z\r\n"
    "    INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO\r\n"
    "    INNER JOIN DESDIS X ON X.ficha = Z.ficha \r\n"
    "    WHERE\r\n"
    "    Z.IE = 4\r\n"
    "    AND (X.dotac = 0 AND X.credito IN ('ES','EX'))\r\n"
    "    AND Z.VALOR > 0\r\n"
    "    GROUP BY 1,2,3,4,5\r\n"
    ") SELECT LEI, DECRETO, DATAPUB, VEICPUB, TIPOCREDITO,\r\n"
    "        SUM(ANULACAO) AS ANULACAO,\r\n"
    "        SUM(EXCESSO) AS EXCESSO,\r\n"
    "        SUM(SUPERAVIT) AS SUPERAVIT,\r\n"
    "        SUM(OPERACAO) AS OPERACAO\r\n"
    "    FROM TABELA GROUP BY 1,2,3,4,5");

const QString Quadro5::kSqlQuadro5C =
    QStringLiteral("SELECT 1 AS ORDEM, '(1) Orçamento Inicial - LOA' AS DESCRICAO,\r\n"
                   "     SUM(A.DOTAC) AS VALOR\r\n"
                   "FROM DESORC A GROUP BY 1,2\r\n"
                   "\r\n"
                   "UNION ALL\r\n"
                   "\r\n"
                   "SELECT 2 AS ORDEM, '(2) Créditos Adicionais (2.1+2.2+2.3)' AS DESCRICAO,\r\n"
                   "     SUM(Z.VALOR) AS VALOR\r\n"
                   "FROM DESALD Z\r\n"
                   "WHERE\r\n"
                   "    (Z.IE >= 1 AND Z.IE <= 5)\r\n"
                   "    AND Z.VALOR > 0\r\n"
                   "GROUP BY 1,2\r\n"
                   "\r\n"
                   "UNION ALL\r\n"
                   "\r\n"
                   "SELECT\r\n"
                   "    CASE WHEN ((X.dotac > 0) OR (X.dotac = 0 AND X.credito NOT IN ('ES','EX'))) THEN 3\r\n"
                   "        WHEN (X.dotac = 0 AND X.credito IN ('ES')) THEN 4\r\n"
                   "        WHEN (X.dotac = 0 AND X.credito IN ('EX')) THEN 5\r\n"
                   "        ELSE 3\r\n"
                   "    END AS ORDEM,\r\n"
                   "    CASE WHEN ((X.dotac > 0) OR (X.dotac = 0 AND X.credito NOT IN ('ES','EX'))) THEN '2.1 - "
                   "Créditos Suplementares'\r\n"
                   "        WHEN (X.dotac = 0 AND X.credito IN ('ES')) THEN '2.2 - Créditos Especiais'\r\n"
                   "        WHEN (X.dotac = 0 AND X.credito IN ('EX')) THEN '2.3 -Créditos Extraordinários'\r\n"
                   "        ELSE '2.1 - Créditos Suplementares'\r\n"
                   "    END AS DESCRICAO,\r\n"
                   "    SUM(Z.VALOR) AS VALOR FROM DESALD Z\r\n"
                   "INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO\r\n"
                   "INNER JOIN DESDIS X ON X.ficha = Z.ficha \r\n"
                   "WHERE\r\n"
                   "    (Z.IE >= 1 AND Z.IE <= 5)\r\n"
                   "    AND Z.VALOR > 0\r\n"
                   "GROUP BY 1,2\r\n"
                   "\r\n"
                   "UNION ALL\r\n"
                   "\r\n"
                   "SELECT 6 AS ORDEM, '(3) Anulações de Dotações(deduzir)' AS DESCRICAO,\r\n"
                   "     SUM(Z.VALOR) AS VALOR\r\n"
                   "FROM DESALD Z\r\n"
                   "WHERE\r\n"
                   "    Z.IE = 1 AND Z.VALOR < 0\r\n"
                   "GROUP BY 1,2");

const std::array<QString, 7> Quadro5::kItens = {
    QStringLiteral("(1) Orçamento Inicial - LOA"),         QStringLiteral("(2) Créditos Adicionais (2.1+2.2+2.3)"),
    QStringLiteral("      2.1 - Créditos Suplementares"),  QStringLiteral("      2.2 - Créditos Especiais"),
    QStringLiteral("      2.3 -Créditos Extraordinários"), QStringLiteral("(3) Anulações de Dotações(deduzir)"),
    QStringLiteral("(4) ORÇAMENTO FINAL APURADO (1+2-3)"),
};

Quadro5::Quadro5()
{
    m_cdsQuadro5A.setCommandText(kSqlQuadro5A);
    m_cdsQuadro5A.addField(QStringLiteral("DECRETO"), FieldType::Int32, 0, true);
    m_cdsQuadro5A.addField(QStringLiteral("DATAPUB"), FieldType::Date);
    declaraValores(m_cdsQuadro5A);
    m_cdsQuadro5A.addField(QStringLiteral("VEICPUB"), FieldType::String, 80);

    m_cdsQuadro5B.setCommandText(kSqlQuadro5B);
    m_cdsQuadro5B.addField(QStringLiteral("LEI"), FieldType::String, 17);
    m_cdsQuadro5B.addField(QStringLiteral("DECRETO"), FieldType::Int32, 0, true);
    m_cdsQuadro5B.addField(QStringLiteral("DATAPUB"), FieldType::Date);
    m_cdsQuadro5B.addField(QStringLiteral("TIPOCREDITO"), FieldType::FixedChar, 14, true);
    declaraValores(m_cdsQuadro5B);
    m_cdsQuadro5B.addField(QStringLiteral("VEICPUB"), FieldType::String, 80);

    m_cdsQuadro5C.setCommandText(kSqlQuadro5C);
    m_cdsQuadro5C.addField(QStringLiteral("ORDEM"), FieldType::Int32, 0, true);
    m_cdsQuadro5C.addField(QStringLiteral("DESCRICAO"), FieldType::FixedChar, 37, true);
    m_cdsQuadro5C.addField(QStringLiteral("VALOR"), FieldType::Float);
    montaRelatorio();
}

void Quadro5::imprimir()
{
    for (ClientDataSet* cds : {&m_cdsQuadro5A, &m_cdsQuadro5B, &m_cdsQuadro5C})
        cds->close();
    for (ClientDataSet* cds : {&m_cdsQuadro5A, &m_cdsQuadro5B, &m_cdsQuadro5C}) {
        cds->setConnection(m_conexao);
        cds->open();
    }
    if (ReportElement* e = m_relQuadro5.element(QStringLiteral("nomeEnt")))
        e->text = RD::nomeEntidade(*m_conexao);

    ClientDataSet paramorc;
    paramorc.setConnection(m_conexao);
    paramorc.setCommandText(QStringLiteral("SELECT LEI FROM PARAMORC"));
    paramorc.open();
    if (ReportElement* e = m_relQuadro5.element(QStringLiteral("tituloA")))
        e->text = e->text + QLatin1Char(' ') +
                  (paramorc.isEmpty() ? QString() : paramorc.field(QStringLiteral("LEI")).asString());
    imprimeRelatorio(m_relQuadro5);
}

void Quadro5::titleBand3BeforePrint()
{
    m_varItem.fill(Decimal());
    if (!m_cdsQuadro5C.isActive() || m_cdsQuadro5C.isEmpty())
        return;
    std::array<QString, 7> rotulos;
    for (size_t i = 0; i < kItens.size(); ++i)
        rotulos[i] = comparavel(kItens[i]);
    const ClientDataSet::Bookmark volta = m_cdsQuadro5C.bookmark();
    const DataField& descricao = m_cdsQuadro5C.field(QStringLiteral("DESCRICAO"));
    const DataField& valor = m_cdsQuadro5C.field(QStringLiteral("VALOR"));
    for (m_cdsQuadro5C.first(); !m_cdsQuadro5C.eof(); m_cdsQuadro5C.next()) {
        const QString linha = comparavel(descricao.asString());
        const Decimal v = quantiaDe(valor);
        for (size_t i = 0; i < rotulos.size(); ++i) {
            if (linha != rotulos[i])
                continue;
            switch (i) {
            case 0:
            case 1:
            case 5:
                m_varItem[i] = v;
                m_varItem[6] = m_varItem[6] + v;
                break;
            default:
                m_varItem[i] = v;
                break;
            }
        }
    }
    m_cdsQuadro5C.gotoBookmark(volta);
}

void Quadro5::montaRelatorio()
{
    Report& r = m_relQuadro5;
    r.name = QStringLiteral("RelQuadro5");
    r.title = QStringLiteral("QUADRO Nº 5");
    r.orientation = QPageLayout::Landscape;
    const double w = r.printableWidthMm();
    const ReportFont titulo = RD::fonte(9, true);
    const ReportFont negrito = RD::fonte(7, true);

    r.pageHeader.height = 16;
    r.pageHeader.addLabel(QStringLiteral("ppQuadro"), QRectF(0, 0, 60, 5), QStringLiteral("QUADRO Nº 5"), titulo);
    r.pageHeader.addLabel(QStringLiteral("nomeEnt"), QRectF(0, 5, w, 5), QStringLiteral("ENTIDADE"), titulo,
                          ReportAlign::Center);
    r.pageHeader.addLabel(QStringLiteral("ppTitulo"), QRectF(0, 10, w, 5), QStringLiteral("CRÉDITOS ADICIONAIS"),
                          titulo, ReportAlign::Center);
    r.pageFooter.height = 5;
    r.pageFooter.add(ReportElement::PageNumber, QStringLiteral("ppPagina"), QRectF(w - 40, 1, 40, 3.5)).align =
        ReportAlign::Right;

    // Block A: decree, date, newspaper, the four sources and the LOA exceptions.
    ReportSection& a = r.addSection(QStringLiteral("BlocoA"));
    a.rows = RD::linhas(m_cdsQuadro5A);
    a.font = RD::fonte(6.5);
    a.title.height = 6;
    a.title.addLabel(QStringLiteral("tituloA"), QRectF(0, 1, w, 4), kTituloA, negrito);
    a.headRowHeight = 5;
    a.columns = {RD::texto(QStringLiteral("DECRETO"), 22, false), RD::texto(QStringLiteral("DATAPUB"), 30, false),
                 RD::texto(QStringLiteral("VEICPUB"), 60)};
    for (const QString& campo : kValores)
        a.columns.push_back(RD::valor(campo, 32));
    a.columns.push_back(RD::texto(QString(), w - 112 - 4 * 32));
    a.heads = {
        {QStringLiteral("cabDecreto"), 0, 0, 1, 2, QStringLiteral("DECRETO Nº")},
        {QStringLiteral("cabData"), 0, 1, 1, 2, QStringLiteral("DATA DA PUBLICAÇÃO DO DECRETO")},
        {QStringLiteral("cabJornal"), 0, 2, 1, 2, QStringLiteral("JORNAL DA PUBLICAÇÃO")},
        {QStringLiteral("cabFontes"), 0, 3, 4, 1, QStringLiteral("FONTES DE RECURSO")},
        {QStringLiteral("cabSuperavit"), 1, 3, 1, 1, QStringLiteral("SUPERÁVIT")},
        {QStringLiteral("cabExcesso"), 1, 4, 1, 1, QStringLiteral("EXCESSO DE ARRECADAÇÃO")},
        {QStringLiteral("cabAnulacao"), 1, 5, 1, 1, QStringLiteral("ANULAÇÃO")},
        {QStringLiteral("cabOperacao"), 1, 6, 1, 1, QStringLiteral("OPERAÇÕES DE CRÉDITO")},
        {QStringLiteral("cabExcecoes"), 0, 7, 1, 2, QStringLiteral("EXCEÇÕES PREVISTAS NA LOA (nota explicativa)")}};
    a.summary.height = 5;
    a.summary.addLabel(QStringLiteral("totalA"), QRectF(0, 0.5, 112, 4), QStringLiteral("TOTAL - R$"), negrito,
                       ReportAlign::Right);
    for (int i = 0; i < 4; ++i)
        RD::rotuloSoma(a.summary, QStringLiteral("somaA%1").arg(i + 1), QRectF(112 + 32 * i, 0.5, 31, 4), m_cdsQuadro5A,
                       kValores.at(i), 6.5);

    // Block B: law, decree, date, newspaper, the four sources and the kind of credit.
    ReportSection& b = r.addSection(QStringLiteral("BlocoB"));
    b.rows = RD::linhas(m_cdsQuadro5B);
    b.font = RD::fonte(6.5);
    b.title.height = 7;
    b.title.addLabel(
        QStringLiteral("tituloB"), QRectF(0, 2, w, 4),
        QStringLiteral("BLOCO B – LEIS E DECRETOS DE ABERTURA DE CRÉDITOS ADICIONAIS ESPECIAIS E EXTRAORDINÁRIOS"),
        negrito);
    b.headRowHeight = 5;
    b.columns = {RD::texto(QStringLiteral("LEI"), 26, false), RD::texto(QStringLiteral("DECRETO"), 20, false),
                 RD::texto(QStringLiteral("DATAPUB"), 26, false), RD::texto(QStringLiteral("VEICPUB"), 52)};
    for (const QString& campo : kValores)
        b.columns.push_back(RD::valor(campo, 32));
    b.columns.push_back(RD::texto(QStringLiteral("TIPOCREDITO"), w - 124 - 4 * 32, false));
    b.heads = {{QStringLiteral("cabLeiB"), 0, 0, 1, 2, QStringLiteral("LEI AUTORIZATIVA Nº/ANO")},
               {QStringLiteral("cabDecretoB"), 0, 1, 1, 2, QStringLiteral("DECRETO Nº")},
               {QStringLiteral("cabDataB"), 0, 2, 1, 2, QStringLiteral("DATA DA PUBLICAÇÃO DO DECRETO")},
               {QStringLiteral("cabJornalB"), 0, 3, 1, 2, QStringLiteral("JORNAL DA PUBLICAÇÃO")},
               {QStringLiteral("cabFontesB"), 0, 4, 4, 1, QStringLiteral("FONTES DE RECURSO")},
               {QStringLiteral("cabSuperavitB"), 1, 4, 1, 1, QStringLiteral("SUPERÁVIT")},
               {QStringLiteral("cabExcessoB"), 1, 5, 1, 1, QStringLiteral("EXCESSO DE ARRECADAÇÃO")},
               {QStringLiteral("cabAnulacaoB"), 1, 6, 1, 1, QStringLiteral("ANULAÇÃO")},
               {QStringLiteral("cabOperacaoB"), 1, 7, 1, 1, QStringLiteral("OPERAÇÕES DE CRÉDITO")},
               {QStringLiteral("cabTipoB"), 0, 8, 1, 2, QStringLiteral("TIPO DE CRÉDITO")}};
    b.summary.height = 5;
    b.summary.addLabel(QStringLiteral("totalB"), QRectF(0, 0.5, 124, 4), QStringLiteral("TOTAL"), negrito,
                       ReportAlign::Right);
    for (int i = 0; i < 4; ++i)
        RD::rotuloSoma(b.summary, QStringLiteral("somaB%1").arg(i + 1), QRectF(124 + 32 * i, 0.5, 31, 4), m_cdsQuadro5B,
                       kValores.at(i), 6.5);

    // Block C: no rows of its own; its title band holds the seven items.
    ReportSection& c = r.addSection(QStringLiteral("BlocoC"));
    ReportBand& t = c.title;
    t.name = QStringLiteral("ppTitleBand3");
    const double desc = 120;
    const double col = 40;
    t.height = 8 + 9 * 4.5 + 6;
    t.addLabel(QStringLiteral("tituloC"), QRectF(0, 2, w, 4),
               QStringLiteral("BLOCO C – DOTAÇÃO ORÇAMENTÁRIA - MOVIMENTAÇÃO"), negrito);
    t.addLabel(QStringLiteral("cabDescricaoC"), QRectF(0, 7, desc, 4), QStringLiteral("DESCRIÇÃO"), negrito);
    t.addLabel(QStringLiteral("cabValorC1"), QRectF(desc, 7, col, 4), QStringLiteral("VALOR (R$)"), negrito,
               ReportAlign::Right);
    t.addLabel(QStringLiteral("cabValorC2"), QRectF(desc + col, 7, col, 4), QStringLiteral("VALOR (R$)"), negrito,
               ReportAlign::Right);
    for (int i = 0; i < 7; ++i) {
        const double y = 12 + 4.5 * i;
        const ReportFont f = RD::fonte(7, i == 6);
        t.addLabel(QStringLiteral("descItem%1").arg(i + 1), QRectF(0, y, desc, 4), kItens[size_t(i)], f);
        // Items 3, 4 and 5 in the left-hand value column, the others in the right-hand one.
        const double x = (i >= 2 && i <= 4) ? desc : desc + col;
        ReportElement& v =
            t.addLabel(QStringLiteral("varItem%1").arg(i + 1), QRectF(x, y, col, 4), QString(), f, ReportAlign::Right);
        v.onPrint = [this, i](ReportElement& e) { e.text = RD::quantia(QVariant::fromValue(m_varItem[size_t(i)])); };
    }
    t.addLabel(QStringLiteral("ppTotalContabilizado"), QRectF(0, 12 + 4.5 * 7, desc, 4),
               QStringLiteral("Total Contabilizado (Anexo 11 Consolidado)"), RD::fonte(7));
    r.beforePrint = [this](Report&) { titleBand3BeforePrint(); };
}
