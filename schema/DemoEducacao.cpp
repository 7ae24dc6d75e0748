/*
 * Seeds one exercise with education budget records and the movements that follow from them, in a
 * single transaction. Amounts derive from the FUNDEB forecast already stored in RECDIS, so the
 * revenue and budget tables must be filled before the call. New keys continue from the highest
 * ones found in the tables. The receipt and payment loops also add up monthly totals, which the
 * cash book written after them needs. SQL passes through two local helpers, one that executes and
 * counts, one that reads a single number.
 */
#include "schema/DemoEducacao.h"

#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <QDate>
#include <QVariant>

namespace {

// Amounts travel as whole centavos and become decimals here, at the point of binding: 12345 is
// written as 123.45.
QVariant dinheiro(qint64 centavos)
{
    return QVariant::fromValue(Decimal(centavos, 2));
}

// An appropriation of the education body with its monthly commitment, liquidation and payment.
struct Dotacao
{
    // insere cuts the programme and the activity out of this code by position, so the dotted
    // layout with its widths must be kept: "12.365.0003.2007" gives "0003" and "2007".
    const char* cfpro;
    // Not derived from cfpro, so the two must be changed together.
    const char* subfuncao;
    const char* catec;
    const char* brux;
    // Written as text to FONCODIGO and VINCODIGO and as an integer to FONRO ("018" becomes 18), so
    // it has to stay numeric.
    const char* fonte;    // the family's source code
    const char* fonteStn; // its national code
    // A null pointer is stored as SQL NULL.
    const char* tipoMsc;
    // Zero stands for the salário-educação account, whose number is known only once insere has
    // picked it.
    int conta;          // the bank account that pays it
    double parteFundeb; // its yearly appropriation, as a share of the FUNDEB transfer's forecast
};

const Dotacao kDotacoes[] = {
    {"12.365.0003.2007", "365", "3.1.90.11.00", "CR", "018", "1.112.0000", nullptr, 2, 0.12},
    {"12.365.0003.2008", "365", "3.3.90.30.00", "PE", "001", "1.111.0000", "ED", 3, 0.05},
    {"12.361.0003.2009", "361", "3.3.90.30.00", "EF", "020", "1.120.0000", nullptr, 0, 0.06},
};

} // namespace

DemoDatabase::Counts DemoEducacao::insere(FbDatabase& db, int ano)
{
    FbTransaction tr(db);
    tr.start();
    DemoDatabase::Counts contagem;
    // Classifies a statement by the start of its text, so the SQL must begin exactly like this.
    // The space after the table name keeps a longer table name with the same beginning from
    // matching. Every affected row goes into `rows`, including those of the UPDATE and of the cash
    // book, which belong to neither movement count.
    const auto executa = [&](const QString& sql, const QVariantList& valores = {}) {
        FbStatement st(tr, sql);
        st.execute(valores);
        const qint64 n = st.rowsAffected();
        if (sql.startsWith(QLatin1String("INSERT INTO RECEIT ")))
            contagem.revenueMovements += n;
        else if (sql.startsWith(QLatin1String("INSERT INTO DESPES ")) ||
                 sql.startsWith(QLatin1String("INSERT INTO VIEWLIQ ")) ||
                 sql.startsWith(QLatin1String("INSERT INTO RATEIO_PAGAMENTO ")))
            contagem.expenseMovements += n;
        contagem.rows += n;
    };
    // Gives the first column of the first row as an integer, or 0 when there is no row. The
    // queries on amounts multiply by 100 first, so that centavos survive.
    const auto numero = [&](const QString& sql) {
        FbStatement st(tr, sql);
        st.execute();
        return st.fetch() ? st.value(0).toLongLong() : 0;
    };

    // The teaching records of fundamental education.
    executa(
        QStringLiteral("UPDATE DESDIS SET TIPO_BRUX = 'EF' WHERE SUBFUNCAO = '361' OR CFPRO STARTING WITH '12.361'"));

    // The FUNDEB transfer's forecast sets the size of the new records (the demo's scale).
    const qint64 fundeb =
        numero(QStringLiteral("SELECT CAST(COALESCE(MAX(TOTOR), 0) * 100 AS BIGINT) FROM RECDIS WHERE CODRE STARTING "
                              "WITH '1758.01.1.1'"));
    // Without a forecast every amount below would be zero. The commit keeps the UPDATE already
    // made, and the counts returned cover just that.
    if (fundeb <= 0) {
        tr.commit();
        return contagem;
    }

    // The salário-educação: its bank account, its transfer and its opening balance.
    const int contaSe = int(numero(QStringLiteral("SELECT COALESCE(MAX(CONTA), 0) + 1 FROM DESCON")));
    // The printed number is built from the key, so it differs from account to account: key 12
    // gives "10012-0".
    executa(QStringLiteral("INSERT INTO DESCON (CONTA, NOME, BANCO, AGENCIA, NUMERO, TIPO, BALCO, EMPRESA, FONCODIGO) "
                           "VALUES (?, 'Salário-Educação', '104', '0001', ?, 'QE', '111110600', 1, '020')"),
            {contaSe, QStringLiteral("%1-0").arg(10000 + contaSe)});
    // Detail 1 of the account is the one the cash book, the receipts and the payments below refer
    // to.
    executa(QStringLiteral("INSERT INTO DESCON_DETALHE (CONTA, CONTAD, DESCRICAO, FONGRUPO, FONCODIGO, VINGRUPO, "
                           "VINCODIGO, FONTE_STN) VALUES (?, 1, 'Salário-Educação', '1', '020', '100', '020', "
                           "'1.120.0000')"),
            {contaSe});
    // A fortieth of the forecast: 12,000,000.00 opens the account with 300,000.00.
    const qint64 abertura = fundeb / 40;
    executa(QStringLiteral("INSERT INTO ORDCAI (CONTA, CONTAD, DTLAN, NOME, DEBIT, CREDI) VALUES (?, 1, ?, 'SALDO DE "
                           "BALANCO', 0, ?)"),
            {contaSe, QDate(ano, 1, 1), dinheiro(abertura)});

    const int fichaReceita = int(numero(QStringLiteral("SELECT COALESCE(MAX(FICHA), 0) + 1 FROM RECDIS")));
    const qint64 previsaoSe = fundeb / 12 * 100 / 100;
    executa(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, NOMRE, TOTOR, EXTRA, FONINDUSO, FONGRUPO, "
                           "FONCODIGO, FONRO, VINGRUPO, VINCODIGO, FONTE_STN) VALUES (?, 1, '1718.05.1.1.00.00', "
                           "'Transferências do Salário-Educação', ?, 'N', '0', '1', '020', 20, '100', '020', "
                           "'1.120.0000')"),
            {fichaReceita, dinheiro(previsaoSe)});
    // Indexed by month number, 1 to 12; slot 0 stays unused.
    qint64 recebidoNoMes[13] = {};
    for (int mes = 1; mes <= 12; ++mes) {
        // The division drops the remainder, so the year's receipts may fall up to 11 centavos
        // short of the forecast: 1000 centavos give 12 × 83 = 996.
        const qint64 v = previsaoSe / 12;
        const QDate dia(ano, mes, 20);
        executa(QStringLiteral("INSERT INTO RECEIT (FICHA, DTLAN, VAREC, HISTORICO, CONTA, CONTAD) VALUES (?, ?, ?, "
                               "'Arrecadação - Salário-Educação', ?, 1)"),
                {fichaReceita, dia, dinheiro(v), contaSe});
        // Summed from the amounts inserted, so the month's line in the cash book agrees with its
        // receipts.
        recebidoNoMes[mes] += v;
    }

    // The records: committed on the 5th, liquidated on the 15th, paid on the 25th; December's
    // commitment is left unpaid, to be carried to the next exercise.
    int ficha = int(numero(QStringLiteral("SELECT COALESCE(MAX(FICHA), 0) FROM DESDIS")));
    // Like `ficha`, holds the last key in use and is raised before each insert.
    qint64 pkemp = numero(QStringLiteral("SELECT COALESCE(MAX(PKEMP), 0) FROM DESPES"));
    // Collects just the payments made from the salário-educação account; the other accounts get no
    // cash book here.
    qint64 pagoNoMes[13] = {};
    for (const Dotacao& d : kDotacoes) {
        ++ficha;
        const QString cfpro = QString::fromLatin1(d.cfpro);
        // Rounds down to a whole currency unit. With a forecast of 1,234,567.89 and a share of
        // 0.12, 14814814 centavos become 14814800, that is 148,148.00.
        const qint64 dotacao = qint64(double(fundeb) * d.parteFundeb) / 100 * 100;
        executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CFPRO, FUNCAO, SUBFUNCAO, PROGRAMA, "
                               "PROJATIV, CATEC, CATEC_STN, DOTAC, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, "
                               "VINGRUPO, VINCODIGO, FONTE_STN, TIPO_BRUX, TIPO_MSC) VALUES (?, 1, '0203001', ?, '12', "
                               "?, ?, ?, ?, ?, ?, 'N', '0', '1', ?, ?, '100', ?, ?, ?, ?)"),
                {ficha, cfpro, QString::fromLatin1(d.subfuncao), cfpro.mid(7, 4), cfpro.mid(12, 4),
                 QString::fromLatin1(d.catec), QString::fromLatin1(d.catec), dinheiro(dotacao),
                 QString::fromLatin1(d.fonte), QString::fromLatin1(d.fonte).toInt(), QString::fromLatin1(d.fonte),
                 QString::fromLatin1(d.fonteStn), QString::fromLatin1(d.brux),
                 d.tipoMsc ? QVariant(QString::fromLatin1(d.tipoMsc)) : QVariant()});
        const int conta = d.conta ? d.conta : contaSe;
        // Nine tenths of the appropriation spread over twelve months, so the commitments stay
        // within it: 148,148.00 gives 11,111.10 a month.
        const qint64 mensal = dotacao * 9 / 10 / 12;
        for (int mes = 1; mes <= 12; ++mes) {
            ++pkemp;
            // The detailed category swaps the last two digits for "01": "3.1.90.11.00" becomes
            // "3.1.90.11.01". The key doubles as the commitment number.
            executa(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, CATEC, "
                                   "CATEC_STN, FONTE_STN, TIPO_MSC, HISTORICO) VALUES (?, ?, ?, NULL, ?, ?, 'ES', ?, "
                                   "?, ?, ?, 'Educação - empenho do mês')"),
                    {pkemp, pkemp, ficha, QDate(ano, mes, 5), dinheiro(mensal), QString::fromLatin1(d.catec),
                     QString::fromLatin1(d.catec).left(10) + QStringLiteral("01"), QString::fromLatin1(d.fonteStn),
                     d.tipoMsc ? QVariant(QString::fromLatin1(d.tipoMsc)) : QVariant()});
            // One liquidation for the full amount, numbered 1; the payment below refers to it by
            // the same pair of PKEMP and NUMSUB.
            executa(QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VALOR, DOC) VALUES (?, 1, ?, ?, "
                                   "?, ?)"),
                    {pkemp, QDate(ano, mes, 15), dinheiro(mensal), dinheiro(mensal),
                     QStringLiteral("ED%1/%2").arg(mes).arg(ano)});
            // The skip comes after the liquidation, so December ends as liquidated and unpaid, and
            // its slot in pagoNoMes stays zero.
            if (mes == 12)
                continue;
            executa(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR, EMPRESA, CONTA, "
                                   "CONTAD) VALUES (?, 1, ?, ?, 1, ?, 1)"),
                    {pkemp, QDate(ano, mes, 25), dinheiro(mensal), conta});
            if (conta == contaSe)
                pagoNoMes[mes] += mensal;
        }
    }

    // The salário-educação account's cash book.
    for (int mes = 1; mes <= 12; ++mes)
        executa(QStringLiteral("INSERT INTO ORDCAI (CONTA, CONTAD, DTLAN, NOME, DEBIT, CREDI) VALUES (?, 1, ?, "
                               "'Movimento do mês', ?, ?)"),
                {contaSe, QDate(ano, mes, 1).addMonths(1).addDays(-1), dinheiro(pagoNoMes[mes]),
                 dinheiro(recebidoNoMes[mes])});

    // A commitment on own tax resources carried over from the previous exercise, half paid in March.
    ++ficha;
    // Unlike the records above, this one has no appropriation and is marked EXTRA 'S', since its
    // expense was committed against the earlier budget.
    executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CFPRO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
                           "CATEC, CATEC_STN, DOTAC, EXTRA, BALCO, RPROC, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, "
                           "VINGRUPO, VINCODIGO, FONTE_STN, TIPO_BRUX) VALUES (?, 1, '0203001', '12.361.0003.2003', "
                           "'12', '361', '0003', '2003', '3.3.90.39.00', '3.3.90.39.00', 0, 'S', '321110201', 'N', "
                           "'0', '1', '001', 1, '100', '001', '1.111.0000', 'EF')"),
            {ficha});
    // A fiftieth of the forecast: 5,000,000.00 gives 100,000.00, of which 50,000.00 is paid in
    // March and the rest stays open.
    const qint64 restos = fundeb / 50;
    ++pkemp;
    executa(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, CATEC, CATEC_ANT, CODLO_ANT, "
                           "CFPRO_ANT, FONTE_STN, HISTORICO) VALUES (?, ?, ?, ?, ?, 'OR', '3.3.90.39.00', "
                           "'3.3.90.39.00', '0203001', '12.361.0003.2003', '1.111.0000', ?)"),
            {pkemp, pkemp, ficha, QDate(ano - 1, 11, 20), dinheiro(restos),
             QStringLiteral("Restos a pagar de %1 - educação").arg(ano - 1)});
    // Liquidated in full before the March payment, so the half left open is a liquidated one.
    executa(QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VALOR, DOC) VALUES (?, 1, ?, ?, ?, "
                           "'NF restos')"),
            {pkemp, QDate(ano, 2, 10), dinheiro(restos), dinheiro(restos)});
    // Paid from account 3, the one the own-resources row of kDotacoes uses. Halving an odd amount
    // leaves the extra centavo in the unpaid part.
    executa(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR, EMPRESA, CONTA, CONTAD) VALUES "
                           "(?, 1, ?, ?, 1, 3, 1)"),
            {pkemp, QDate(ano, 3, 12), dinheiro(restos / 2)});

    tr.commit();
    return contagem;
}
