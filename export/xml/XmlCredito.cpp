/*
 * Turns one month's credit movements into a document with a single query, one element per row. The
 * chosen kind picks a row of a constant table that supplies the names, the SQL condition and the
 * law switch, so the three documents share the code below. The month is checked first; then
 * geraDocumento gets a callback that reads the rows inside a short transaction, announces their
 * number and adds the elements. Amounts become text while the statement is open, so the writing
 * loop needs no database.
 */
#include "export/xml/XmlCredito.h"

#include "app/FuncoesTexto.h"
#include "export/xml/ErroXml.h"
#include "export/xml/FormatoXml.h"
#include "export/xml/XmlRemessaCredito.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"

namespace {

struct Documento
{
    CabecalhoRemessa::Tipo tipo;
    const char* arquivo;
    const char* secao;
    const char* item;
    // Special and extraordinary credits are told apart by law and decree, and carry the law.
    bool porLei;
    // Which appropriations count.
    const char* condicao;
    const char* arquiv;
    // Decoded as UTF-8 like semDados, because both carry accents; the other strings go through
    // fromLatin1 and must stay plain ASCII.
    const char* log;
    const char* semDados;
};

// Indexed directly by XmlCredito::Tipo, so the rows must keep the order of that enum. The
// conditions hold the documents apart: an appropriation with dotac 500 is supplementary whatever
// its credito, while one with dotac 0 and credito 'ES' counts only in the second row.
const Documento kDocumentos[] = {
    {CabecalhoRemessa::CreditosSuplementares, "creditos_suplementar.XML", "creditosSuplementares", "creditoSuplementar",
     false, "    AND ((X.dotac > 0) OR (X.dotac = 0 AND X.credito NOT IN ('ES','EX'))) ", "creditos_suplementar_XML",
     "CRÉDITOS SUPLEMENTARES", " NÃO EXISTEM DADOS DE CRÉDITO SUPLEMENTAR PARA SEREM GERADOS."},
    {CabecalhoRemessa::CreditosEspeciais, "creditos_especiais.XML", "creditosEspeciais", "creditoEspecial", true,
     "    AND (X.dotac = 0 AND X.credito IN ('ES')) ", "creditos_especiais_XML", "CRÉDITOS ESPECIAIS",
     " NÃO EXISTEM DADOS DE CRÉDITO ESPECIAL PARA SEREM GERADOS."},
    {CabecalhoRemessa::CreditosExtraordinarios, "creditos_extraordinarios.XML", "creditosExtraordinarios",
     "creditoExtraordinario", true, "    AND (X.dotac = 0 AND X.credito IN ('EX')) ", "creditos_extraordinarios_XML",
     "CRÉDITOS EXTRAORDINARIOS", " NÃO EXISTEM DADOS DE CRÉDITO EXTRAORDINARIO PARA SEREM GERADOS."},
};

// Per source of the credit (DESALD.IE 1 to 4), the column it is summed into.
const char* const kColunas[] = {
    "            SUM(Z.VALOR) AS ANULACAO, 0 AS EXCESSO, 0 AS SUPERAVIT, 0 AS OPERACAO ",
    "            0 AS ANULACAO, SUM(Z.VALOR) AS EXCESSO, 0 AS SUPERAVIT, 0 AS OPERACAO ",
    "            0 AS ANULACAO, 0 AS EXCESSO, SUM(Z.VALOR) AS SUPERAVIT, 0 AS OPERACAO ",
    "            0 AS ANULACAO, 0 AS EXCESSO, 0 AS SUPERAVIT, SUM(Z.VALOR) AS OPERACAO ",
};

// The positive movements of the month's decrees, summed by source into one row per decree number
// (per law and decree number when porLei). The month is bound once per source.
QString consulta(const Documento& d)
{
    // LEI joins number and year, so law 123 dated in 2024 reads "123/2024". The grouping goes by
    // position: 1 and 2 with the law, 1 without it.
    const QString selecao = d.porLei ? QStringLiteral("    SELECT CAST(A.LEI AS VARCHAR(10))||'/'||EXTRACT(YEAR FROM "
                                                      "A.DTLEI) AS LEI, A.DECRETONUM AS DECRETO, ")
                                     : QStringLiteral("    SELECT A.DECRETONUM AS DECRETO, ");
    const QString grupo = d.porLei ? QStringLiteral("    GROUP BY 1,2 ") : QStringLiteral("    GROUP BY 1 ");
    QString sql = QStringLiteral("WITH RECURSIVE TABELA AS ( ");
    // Each pass fills one amount column and leaves the other three at 0, so the outer query can
    // add them up. Decree 7 with 100 from source 1 and 50 from source 3 leaves the union as two
    // rows and ends as one, with ANULACAO 100 and SUPERAVIT 50.
    for (int ie = 1; ie <= 4; ++ie) {
        if (ie > 1)
            sql += QStringLiteral(" ") + QStringLiteral("    UNION ALL ") + QStringLiteral(" ");
        sql += selecao + QString::fromLatin1(kColunas[ie - 1]) + QStringLiteral("    FROM DESALD Z ") +
               QStringLiteral("    INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO ") +
               QStringLiteral("    INNER JOIN DESDIS X ON X.ficha = Z.ficha ") + QStringLiteral("    WHERE ") +
               QStringLiteral("    Z.IE = %1 ").arg(ie) + QString::fromLatin1(d.condicao) +
               QStringLiteral("    AND Z.VALOR > 0 ") + QStringLiteral("    AND EXTRACT(MONTH FROM A.DTLAN) IN (?) ") +
               grupo;
    }
    sql += (d.porLei ? QStringLiteral(") SELECT LEI, DECRETO, ") : QStringLiteral(") SELECT DECRETO, ")) +
           QStringLiteral("        SUM(ANULACAO) AS ANULACAO, ") + QStringLiteral("        SUM(EXCESSO) AS EXCESSO, ") +
           QStringLiteral("        SUM(SUPERAVIT) AS SUPERAVIT, ") +
           QStringLiteral("        SUM(OPERACAO) AS OPERACAO ") +
           (d.porLei ? QStringLiteral("    FROM TABELA GROUP BY 1,2 ") : QStringLiteral("    FROM TABELA GROUP BY 1 "));
    return sql;
}

// One decree ready for writing. lei stays empty unless the document is porLei, since only then
// does the query return that column.
struct Linha
{
    QString lei, decreto, superavit, excesso, anulacao, operacao;
};

QString dinheiro(const FbStatement& st, const char* coluna)
{
    return FormatoXml::dinheiro(st.value(QString::fromLatin1(coluna)).value<Decimal>());
}

} // namespace

XmlCredito::XmlCredito(QObject* owner, SqlConnection& conexao, Tipo tipo) : GeradorXml(owner, conexao), m_tipo(tipo) {}

QString XmlCredito::geraCreditoXml()
{
    const Documento& d = kDocumentos[m_tipo];
    bool ok = false;
    // "03" becomes 3, the form EXTRACT(MONTH) is compared with; an empty text, "13" or letters
    // stop here, before geraDocumento is called.
    const int numeroMes = mes().toInt(&ok);
    if (!ok || numeroMes < 1 || numeroMes > 12)
        throw ErroXml(QStringLiteral("Mês p/ Arq. Crédito inválido: \"%1\".").arg(mes()));

    const QString log = QString::fromUtf8(d.log);
    return geraDocumento(d.tipo, QString::fromLatin1(d.arquivo), log, [&](const XmlRemessa& remessa) {
        std::vector<Linha> linhas;
        {
            TransactionGuard tr(conexao().database());
            FbStatement st(tr, consulta(d));
            // One value for each of the four placeholders that the loop in consulta produces; a
            // fifth source would need a fifth value here.
            st.execute({numeroMes, numeroMes, numeroMes, numeroMes});
            while (st.fetch())
                linhas.push_back({d.porLei ? st.value(QStringLiteral("LEI")).toString() : QString(),
                                  completaZeros(st.value(QStringLiteral("DECRETO")).toString(), 2),
                                  dinheiro(st, "SUPERAVIT"), dinheiro(st, "EXCESSO"), dinheiro(st, "ANULACAO"),
                                  dinheiro(st, "OPERACAO")});
        }
        emit onBar1(false, int(linhas.size()));
        if (linhas.empty()) {
            emit onErro(QString::fromLatin1(d.arquiv), QString(), QString::fromUtf8(d.semDados), log, log, 0, 1);
            return;
        }
        const XmlCreditosTipo creditos =
            XmlRemessaCredito(remessa.elemento()).creditos(QString::fromLatin1(d.secao), QString::fromLatin1(d.item));
        for (const Linha& l : linhas) {
            const XmlCreditoTipo credito = creditos.add();
            if (d.porLei)
                credito.setLei(l.lei);
            credito.setNumeroDecreto(l.decreto);
            credito.setValorSupervavitFinanceiro(l.superavit);
            credito.setValorExcessoArrecadacao(l.excesso);
            credito.setValorAnulacao(l.anulacao);
            credito.setValorOpercaoCredito(l.operacao);
            // Only the supplementary credit gets this element, with an empty text; the other two
            // kinds carry the law instead.
            if (!d.porLei)
                credito.setExcecoesLoa(QString());
            emit onBar1(true, 0);
        }
    });
}
