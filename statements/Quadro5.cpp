#include "statements/Quadro5.h"

#include "app/FuncoesTexto.h"
#include "app/ImprimeRelatorio.h"
#include "platform/Money.h"
#include "platform/SqlConnection.h"
#include "statements/RelatorioDemonstrativo.h"

#include <vector>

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
    return maiusculasAscii(texto).trimmed();
}

Decimal quantiaDe(const DataField& f)
{
    if (f.isNull())
        return Decimal();
    const QVariant v = f.value();
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    bool ok = false;
    const Decimal d = Money::toDecimal(v.toDouble(), 4, &ok);
    return ok ? d : Decimal();
}

struct Coluna
{
    QString campo;
    double largura;
    QString cabeca;
};

// Blocks A and B: their own leading columns, the four sources under "FONTES DE RECURSO", a last
// column, and a summary with the four sums.
ReportSection& blocoDecretos(Report& r, const QString& nome, ClientDataSet& dados, const std::vector<Coluna>& antes,
                             const std::pair<QString, QString>& ultima, const QString& total, const QString& sufixo)
{
    constexpr double kFonte = 32;
    const double w = r.printableWidthMm();
    ReportSection& s = r.addSection(nome);
    s.rows = RD::linhas(dados);
    s.font = RD::fonte(6.5);
    s.headRowHeight = 5;
    double x = 0;
    int c = 0;
    for (const Coluna& col : antes) {
        s.columns.push_back(RD::texto(col.campo, col.largura, col.campo == QLatin1String("VEICPUB")));
        s.heads.push_back({QStringLiteral("cab%1%2").arg(c).arg(sufixo), 0, c, 1, 2, col.cabeca});
        x += col.largura;
        ++c;
    }
    s.heads.push_back({QStringLiteral("cabFontes") + sufixo, 0, c, 4, 1, QStringLiteral("FONTES DE RECURSO")});
    const QString cabecas[] = {QStringLiteral("SUPERÁVIT"), QStringLiteral("EXCESSO DE ARRECADAÇÃO"),
                               QStringLiteral("ANULAÇÃO"), QStringLiteral("OPERAÇÕES DE CRÉDITO")};
    for (int i = 0; i < 4; ++i) {
        s.columns.push_back(RD::valor(kValores.at(i), kFonte));
        s.heads.push_back({QStringLiteral("cabFonte%1%2").arg(i).arg(sufixo), 1, c + i, 1, 1, cabecas[i]});
    }
    s.columns.push_back(RD::texto(ultima.first, w - x - 4 * kFonte, false));
    s.heads.push_back({QStringLiteral("cabUltima") + sufixo, 0, c + 4, 1, 2, ultima.second});
    s.summary.height = 5;
    s.summary.addLabel(QStringLiteral("total") + sufixo, QRectF(0, 0.5, x, 4), total, RD::fonte(7, true),
                       ReportAlign::Right);
    for (int i = 0; i < 4; ++i)
        RD::rotuloSoma(s.summary, QStringLiteral("soma%1%2").arg(sufixo).arg(i + 1),
                       QRectF(x + kFonte * i, 0.5, kFonte - 1, 4), dados, kValores.at(i), 6.5);
    return s;
}

} // namespace

const QString Quadro5::kSqlQuadro5A =
    QStringLiteral("WITH RECURSIVE TABELA AS\r\n"
                   "(   SELECT A.DECRETONUM AS DECRETO, A.DATAPUB, A.VEICPUB,\r\n"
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
                   "    SELECT A.DECRETONUM AS DECRETO, A.DATAPUB, A.VEICPUB,\r\n"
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
                   "    SELECT A.DECRETONUM AS DECRETO, A.DATAPUB, A.VEICPUB,\r\n"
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
                   "    SELECT A.DECRETONUM AS DECRETO, A.DATAPUB, A.VEICPUB,\r\n"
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

const QString Quadro5::kSqlQuadro5B =
    QStringLiteral("WITH RECURSIVE TABELA AS\r\n"
                   "(   SELECT CAST(A.LEI AS VARCHAR(10))||'/'||EXTRACT(YEAR FROM A.DTLEI) AS LEI, A.DECRETONUM AS "
                   "DECRETO, A.DATAPUB, A.VEICPUB, "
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
                   "    SELECT CAST(A.LEI AS VARCHAR(10))||'/'||EXTRACT(YEAR FROM A.DTLEI) AS LEI, A.DECRETONUM AS "
                   "DECRETO, A.DATAPUB, A.VEICPUB, "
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
                   "    SELECT CAST(A.LEI AS VARCHAR(10))||'/'||EXTRACT(YEAR FROM A.DTLEI) AS LEI, A.DECRETONUM AS "
                   "DECRETO, A.DATAPUB, A.VEICPUB, "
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
                   "    SELECT CAST(A.LEI AS VARCHAR(10))||'/'||EXTRACT(YEAR FROM A.DTLEI) AS LEI, A.DECRETONUM AS "
                   "DECRETO, A.DATAPUB, A.VEICPUB, "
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
    RD::cabecalhoQuadro(r, QStringLiteral("QUADRO Nº 5"), QStringLiteral("CRÉDITOS ADICIONAIS"));
    const double w = r.printableWidthMm();
    const ReportFont negrito = RD::fonte(7, true);

    // Block A: decree, date, newspaper, the four sources and the LOA exceptions.
    ReportSection& a = blocoDecretos(r, QStringLiteral("BlocoA"), m_cdsQuadro5A,
                                     {{QStringLiteral("DECRETO"), 22, QStringLiteral("DECRETO Nº")},
                                      {QStringLiteral("DATAPUB"), 30, QStringLiteral("DATA DA PUBLICAÇÃO DO DECRETO")},
                                      {QStringLiteral("VEICPUB"), 60, QStringLiteral("JORNAL DA PUBLICAÇÃO")}},
                                     {QString(), QStringLiteral("EXCEÇÕES PREVISTAS NA LOA (nota explicativa)")},
                                     QStringLiteral("TOTAL - R$"), QStringLiteral("A"));
    a.title.height = 6;
    a.title.addLabel(QStringLiteral("tituloA"), QRectF(0, 1, w, 4), kTituloA, negrito);

    // Block B: law, decree, date, newspaper, the four sources and the kind of credit.
    ReportSection& b = blocoDecretos(r, QStringLiteral("BlocoB"), m_cdsQuadro5B,
                                     {{QStringLiteral("LEI"), 26, QStringLiteral("LEI AUTORIZATIVA Nº/ANO")},
                                      {QStringLiteral("DECRETO"), 20, QStringLiteral("DECRETO Nº")},
                                      {QStringLiteral("DATAPUB"), 26, QStringLiteral("DATA DA PUBLICAÇÃO DO DECRETO")},
                                      {QStringLiteral("VEICPUB"), 52, QStringLiteral("JORNAL DA PUBLICAÇÃO")}},
                                     {QStringLiteral("TIPOCREDITO"), QStringLiteral("TIPO DE CRÉDITO")},
                                     QStringLiteral("TOTAL"), QStringLiteral("B"));
    b.title.height = 7;
    b.title.addLabel(
        QStringLiteral("tituloB"), QRectF(0, 2, w, 4),
        QStringLiteral("BLOCO B – LEIS E DECRETOS DE ABERTURA DE CRÉDITOS ADICIONAIS ESPECIAIS E EXTRAORDINÁRIOS"),
        negrito);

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
