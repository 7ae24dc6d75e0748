/*
 * Completes a filled demo exercise with the columns and rows that the monthly annex reads, all
 * inside one transaction. Execucao carries that transaction through the three steps and adds up
 * the rows they touch. First come set-based updates over all movements, then invoices for March's
 * liquidations, and last a purchase that is made and undone within March. The order matters: the
 * updates would overwrite values the purchase sets for itself, and the invoices depend on the
 * document kinds the updates assign.
 */
#include "schema/DemoAnexo14.h"

#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QDate>

namespace {

QString u(const char* texto)
{
    return QString::fromUtf8(texto);
}

// Amounts are kept as whole centavos and become a decimal with two places only when bound: 50000
// is 500.00.
QVariant reais(qint64 centavos)
{
    return QVariant::fromValue(Decimal(centavos, 2));
}

// Holds the transaction by reference, so it must not outlive the guard in insere().
struct Execucao
{
    FbTransaction& tr;
    DemoDatabase::Counts contagem;

    // Binds the values to the question marks by position. The total counts rows touched, not
    // distinct ones: a commitment changed by three updates adds three.
    qint64 executa(const QString& sql, const QVariantList& valores = {})
    {
        FbStatement st(tr, sql);
        st.execute(valores);
        const qint64 n = st.rowsAffected();
        contagem.rows += n;
        return n;
    }

    // Gives the first column of the first row, or a null variant if there is no row. MIN or MAX
    // over nothing still returns one row holding NULL, so callers test isNull() or let
    // toLongLong() make it 0. Reads do not add to the row count.
    QVariant escalar(const QString& sql, const QVariantList& valores = {})
    {
        FbStatement st(tr, sql);
        st.execute(valores);
        return st.fetch() ? st.value(0) : QVariant();
    }
};

// The person who attests the liquidations: the town hall's contract inspector.
const int kFiscal = 900101;

// Columns every commitment, liquidation and payment of the exercise gets.
void completaMovimentos(Execucao& e)
{
    // Has no WHERE, so it rewrites every row of DESPES. Commitment 27 of 2020 gets the process
    // '0027/2020'.
    e.executa(u("UPDATE DESPES SET PRODU = HISTORICO, "
                "PROC = LPAD(CAST(NEMPG AS VARCHAR(10)), 4, '0') || '/' || EXTRACT(YEAR FROM DATAE)"));
    e.executa(u("UPDATE DESPES SET CATEGORIA = SUBSTRING(COALESCE(CATEC, CATEC_ANT) FROM 1 FOR 1), "
                "GRUPO = SUBSTRING(COALESCE(CATEC, CATEC_ANT) FROM 3 FOR 1), "
                "MODALIDADE = SUBSTRING(COALESCE(CATEC, CATEC_ANT) FROM 5 FOR 2), "
                "ELEMENTO = SUBSTRING(COALESCE(CATEC, CATEC_ANT) FROM 8 FOR 2)"));
    // Takes both values from the budget line with the same FICHA and leaves rows alone that
    // already have a VINGRUPO.
    e.executa(u("UPDATE DESPES A SET VINGRUPO = (SELECT B.VINGRUPO FROM DESDIS B WHERE B.FICHA = A.FICHA), "
                "VINCODIGO = (SELECT B.VINCODIGO FROM DESDIS B WHERE B.FICHA = A.FICHA) WHERE A.VINGRUPO IS NULL"));
    // Annulments point at what they annul.
    e.executa(u("UPDATE DESPES SET TPEM = 'AN' WHERE VADEM < 0 AND PKEMPA IS NOT NULL"));
    // Payroll and debt instalments come from no bid; purchases from one of each modality, a few of the
    // chamber's without the court's receipt of the bid; a waiver is a direct purchase.
    e.executa(u("UPDATE DESPES SET LICIT = 'OUTROS' WHERE HISTORICO STARTING WITH 'Folha' "
                "OR HISTORICO STARTING WITH 'Parcela'"));
    // Must follow the 'OUTROS' update, whose rows the LICIT IS NULL test then skips. PKEMP 30
    // leaves 2 when divided by 7 and becomes a waiver, with '000030' as the court's number. PKEMP
    // 33 is a multiple of 11, so it gets no number if its budget line belongs to entity 2.
    e.executa(u("UPDATE DESPES SET LICIT = CASE MOD(PKEMP, 7) WHEN 0 THEN 'PREGÃO PRESENCIAL' "
                "WHEN 1 THEN 'PREGÃO ELETRÔNICO' WHEN 2 THEN 'DISPENSA DE LICITAÇÃO' WHEN 3 THEN 'CONVITE' "
                "WHEN 4 THEN 'TOMADA DE PREÇOS' WHEN 5 THEN 'CONCORRÊNCIA' ELSE 'INEXIGIBILIDADE' END, "
                "LICITACAO_JUV = IIF(MOD(PKEMP, 11) = 0 AND EXISTS (SELECT 1 FROM DESDIS D WHERE D.FICHA = "
                "DESPES.FICHA AND D.EMPRESA = 2), NULL, LPAD(CAST(PKEMP AS VARCHAR(10)), 6, '0')) "
                "WHERE LICIT IS NULL AND VADEM > 0"));
    // Needs the modalities assigned just before. The LICIT test keeps out payroll and instalments
    // whose key also leaves 2, and only type 'OR' is turned into 'AD'.
    e.executa(u("UPDATE DESPES SET TPEM = 'AD' WHERE MOD(PKEMP, 7) = 2 AND TPEM = 'OR' AND LICIT STARTING WITH "
                "'DISPENSA'"));
    e.executa(u("UPDATE DESPES SET CONTRATO_JUV = LPAD(CONTRATO, 6, '0') WHERE CONTRATO IS NOT NULL"));
    // Also without a WHERE: a bid with no matching CADLIC row ends up with a null CARONA.
    e.executa(u("UPDATE CADLICITACAO L SET CARONA = (SELECT C.CARONA FROM CADLIC C WHERE C.NUMLIC = L.NUMLIC)"));
    // Who attests the liquidations, and the kinds of their documents.
    e.executa(u("INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, ENDERECO, CIDADE, UF, CEP) "
                "VALUES (?, 'Roberto Fiscal de Contratos', '02', '111.444.777-35', 'Praça da Matriz, 100', "
                "'Exemplo', 'SP', '00000-000')"),
              {kFiscal});
    e.executa(u("UPDATE VIEWLIQ SET CODIF_RESPATESTO = ? WHERE VADEM > 0"), {kFiscal});
    // Has to run before the next update, which turns every remaining 'FP' document into a
    // contract. The new text begins with 'FO', so that update passes it by.
    e.executa(u("UPDATE VIEWLIQ V SET DOC = 'FOLHA DE PAGAMEN' WHERE DOC STARTING WITH 'FP' AND EXISTS "
                "(SELECT 1 FROM DESPES D WHERE D.PKEMP = V.PKEMP AND D.CODIF = 1)"));
    e.executa(u("UPDATE VIEWLIQ SET DOC = 'CONTRATO' WHERE DOC STARTING WITH 'FP'"));
    // Invoices from suppliers of type '02' become receipts; notasDeMarco() accepts both kinds.
    e.executa(u("UPDATE VIEWLIQ V SET DOC = 'RECIBO' WHERE DOC STARTING WITH 'NF' AND EXISTS (SELECT 1 FROM "
                "DESPES D JOIN DESFOR F ON F.CODIF = D.CODIF WHERE D.PKEMP = V.PKEMP AND F.CODTIP = '02')"));

    // The payments of each liquidation, and their cheques: one document kind in three is a transfer.
    e.executa(u("UPDATE RATEIO_PAGAMENTO SET CHEQN = LPAD(CAST(ORDPG AS VARCHAR(10)), 6, '0'), "
                "TIPODOCFINAN = IIF(MOD(ORDPG, 3) = 0, 3, 2) WHERE CHEQN IS NULL"));
    // One row per liquidation, however many payments it has: payments on the 5th and the 20th give
    // a single row dated the 5th. The liquidation's number serves as both NUMSUB and NUMLIQ.
    e.executa(u("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DTPAG) SELECT PKEMP, NUMSUB, NUMSUB, MIN(DTLAN) "
                "FROM RATEIO_PAGAMENTO WHERE NUMSUB IS NOT NULL GROUP BY 1, 2"));
    // Each withheld amount is received on a revenue order of its own, tied to the payment order.
    e.executa(u("INSERT INTO ORDCRE (ORDCRE, ORDPG, DTLAN, EMPRESA) SELECT R.NLANC, "
                "(SELECT MIN(P.ORDPG) FROM RATEIO_PAGAMENTO P WHERE P.PKEMP = R.PKEMP AND P.NUMSUB = R.NUMSUB), "
                "R.DTLAN, 1 FROM RECEIT R WHERE R.PKEMP IS NOT NULL"));
    // Order and receipt share the receipt's own number: receipt 300 gets order 300, so the link
    // can be followed from either side.
    e.executa(u("UPDATE RECEIT SET ORDCRE = NLANC WHERE PKEMP IS NOT NULL"));
    e.executa(u("UPDATE TABEMPRESA SET CPF_ORDENA = CPF_GESTOR"));
}

// March's purchase that is undone step by step: every list of the month has rows, while the
// monthly sums of the record, of the account and of the withheld revenue stay as they were.
void desfeitaEmMarco(Execucao& e, int ano)
{
    const auto dia = [ano](int d) { return QDate(ano, 3, d); };
    // The nature asked for here must agree with the fixed parts '3', '3', '90', '30' in the
    // commitment insert below; change them together.
    const QVariant ficha = e.escalar(u("SELECT MIN(FICHA) FROM DESDIS WHERE EXTRA = 'N' AND EMPRESA = 1 "
                                       "AND CATEC = '3.3.90.30'"));
    // Type '02' goes with the 'RECIBO' document used below. Code 1 is left out because
    // completaMovimentos() treats it as the payroll's creditor.
    const QVariant pessoa = e.escalar(u("SELECT MIN(CODIF) FROM DESFOR WHERE CODTIP = '02' AND CODIF > 1"));
    const QVariant fichaRetencao = e.escalar(u("SELECT MIN(FICHA) FROM RECDIS WHERE SUBTIPO_JUV IS NOT NULL"));
    // Without a budget line, a supplier or a revenue line to build on, the purchase is left out
    // before anything is written, and the other two steps are still committed.
    if (ficha.isNull() || pessoa.isNull() || fichaRetencao.isNull())
        return;
    // New keys start one above the highest in use, or at 1 in an empty table. The annulment takes
    // the number after the commitment.
    const qint64 empenho = e.escalar(u("SELECT MAX(PKEMP) FROM DESPES")).toLongLong() + 1;
    const qint64 anulacao = empenho + 1;
    // Looks in both tables, since either may hold the higher number: with 310 in the payments and
    // 295 in ORDPAG the new order is 311.
    const qint64 ordem = e.escalar(u("SELECT MAX(O) FROM (SELECT MAX(ORDPG) AS O FROM RATEIO_PAGAMENTO "
                                     "UNION ALL SELECT MAX(ORDPG) FROM ORDPAG) T"))
                             .toLongLong() +
                         1;
    const qint64 lancamento = e.escalar(u("SELECT MAX(NLANC) FROM RECEIT")).toLongLong() + 1;
    const qint64 conta = e.escalar(u("SELECT MAX(CONTA) FROM DESCON")).toLongLong() + 1;
    const qint64 valor = 50000; // R$ 500,00
    // R$ 25,00, or 5 % of the purchase.
    const qint64 retido = 2500;

    // The account is new and starts empty, so the payment and its return leave it at zero.
    e.executa(u("INSERT INTO DESCON (CONTA, NOME, BANCO, AGENCIA, NUMERO, EMPRESA) "
                "VALUES (?, 'Caixa da Tesouraria', '000', '0000', '0', 1)"),
              {conta});
    e.executa(u("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DTPAG, DATAE, COMP, JUSTIFICATIVA) "
                "VALUES (?, ?, 1, ?, ?, 'S', 'Pago fora da ordem cronológica: fornecimento emergencial')"),
              {ordem, ordem, dia(12), dia(12)});

    // Used for the commitment and for its annulment. Nature and VIN columns are copied from the
    // budget line, while type, process and bid are given outright, because completaMovimentos()
    // has already run and will not fill them.
    const QString despes =
        u("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PKEMPA, CATEC, CATEC_STN, HISTORICO, "
          "PRODU, PROC, LICIT, LICITACAO_JUV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO) "
          "SELECT ?, ?, B.FICHA, ?, ?, ?, ?, ?, B.CATEC, B.CATEC_STN, ?, ?, ?, 'PREGÃO PRESENCIAL', '000777', '3', "
          "'3', '90', '30', B.VINGRUPO, B.VINCODIGO FROM DESDIS B WHERE B.FICHA = ?");
    const QString processo = u("0777/%1").arg(ano);
    e.executa(despes, {empenho, empenho, pessoa, dia(9), reais(valor), u("GL"), QVariant(),
                       u("Material de limpeza - fornecimento emergencial"),
                       u("Material de limpeza - fornecimento emergencial"), processo, ficha});
    // Used for the liquidation and for its annulment; the third value, NUMSUBA, is null for the
    // former and names the annulled liquidation for the latter.
    const QString viewliq =
        u("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, VALOR, DOC, CODIF_RESPATESTO, PRODU) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    e.executa(viewliq, {empenho, 1, QVariant(), dia(10), reais(valor), reais(valor), u("RECIBO"), kFiscal, QVariant()});
    e.executa(u("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, DTLAN, VALOR, DTATESTO, DATA_RECEBIMENTO_NF) "
                "VALUES (?, 1, '777', ?, ?, ?, ?)"),
              {empenho, dia(9), reais(valor), dia(10), dia(9)});

    const QString rateio =
        u("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, ORDPG, DTLAN, VALOR, EMPRESA, CONTA, CONTAD, CHEQN, "
          "TIPODOCFINAN) VALUES (?, 1, ?, ?, ?, 1, ?, 1, ?, 3)");
    // The return of the payment repeats this cheque number, so both entries show the same
    // document.
    const QString cheque = QString::number(ordem).rightJustified(6, QLatin1Char('0'));
    e.executa(rateio, {empenho, ordem, dia(12), reais(valor), conta, cheque});
    e.executa(u("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DTPAG) VALUES (?, 1, 1, ?)"), {empenho, dia(12)});
    const QString descsub = u("INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (?, 1, ?, ?)");
    const QString receit = u("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTORICO, CONTA, CONTAD, PKEMP, "
                             "NUMSUB, ORDCRE) VALUES (?, ?, ?, ?, ?, ?, 1, ?, 1, ?)");
    const QString ordcre = u("INSERT INTO ORDCRE (ORDCRE, ORDPG, DTLAN, EMPRESA) VALUES (?, ?, ?, 1)");
    e.executa(descsub, {empenho, fichaRetencao, reais(retido)});
    // The order takes the receipt's number, following the same rule as in completaMovimentos().
    e.executa(ordcre, {lancamento, ordem, dia(12)});
    e.executa(receit, {lancamento, fichaRetencao, dia(12), reais(retido), u("Retenção do pagamento %1").arg(ordem),
                       conta, empenho, lancamento});

    // Undone: the payment returned, its retention reversed, the liquidation and the commitment annulled.
    e.executa(rateio, {empenho, ordem, dia(16), reais(-valor), conta, cheque});
    // Same liquidation and budget line with the sign turned: 25.00 and -25.00 add up to zero
    // within March.
    e.executa(descsub, {empenho, fichaRetencao, reais(-retido)});
    // The reversal gets a revenue order of its own, one number higher, tied to the same payment
    // order.
    e.executa(ordcre, {lancamento + 1, ordem, dia(16)});
    e.executa(receit, {lancamento + 1, fichaRetencao, dia(16), reais(-retido),
                       u("Estorno da retenção do pagamento %1").arg(ordem), conta, empenho, lancamento + 1});
    // Liquidation 2 annuls liquidation 1. It names no attesting person, just as
    // completaMovimentos() sets one only on positive liquidations.
    e.executa(viewliq, {empenho, 2, 1, dia(17), reais(-valor), reais(-valor), u("RECIBO"), QVariant(),
                        u("Material devolvido pelo almoxarifado")});
    e.executa(despes, {anulacao, anulacao, pessoa, dia(18), reais(-valor), u("AN"), empenho,
                       u("Anulação: fornecimento cancelado"), u("Anulação: fornecimento cancelado"), processo, ficha});

    // These counters tell movements by kind and are kept by hand; the rows themselves were already
    // counted in executa(). A step added above needs its number added here.
    e.contagem.expenseMovements += 2 + 2 + 2; // two commitments, two liquidations, two payments
    e.contagem.revenueMovements += 2;
}

// Invoices of March's liquidations that have none: electronic ones, with series and key.
void notasDeMarco(Execucao& e, int ano)
{
    // Liquidation 2 of commitment 57 gets invoice 572, and its key is '3520' followed by that
    // number padded to 40 digits, 44 in all. The invoice is dated two days before the liquidation
    // and received one day before it, so a liquidation of 1 March has both dates in February. NOT
    // EXISTS leaves liquidations alone that already have an invoice.
    e.executa(u("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR, NFE_CHAVE_ACESSO, DTATESTO, "
                "DATA_RECEBIMENTO_NF) SELECT V.PKEMP, V.NUMSUB, CAST(V.PKEMP * 10 + V.NUMSUB AS VARCHAR(20)), '1', "
                "V.DATAE - 2, V.VADEM, '3520' || LPAD(CAST(V.PKEMP * 10 + V.NUMSUB AS VARCHAR(20)), 40, '0'), "
                "V.DATAE, V.DATAE - 1 FROM VIEWLIQ V WHERE V.DATAE BETWEEN ? AND ? AND V.VADEM > 0 "
                "AND (V.DOC STARTING WITH 'NF' OR V.DOC = 'RECIBO') "
                "AND NOT EXISTS (SELECT 1 FROM NOTA N WHERE N.PKEMP = V.PKEMP AND N.NUMSUB = V.NUMSUB)"),
              {QDate(ano, 3, 1), QDate(ano, 3, 31)});
}

} // namespace

DemoDatabase::Counts DemoAnexo14::insere(FbDatabase& db, int ano)
{
    TransactionGuard tr(db);
    Execucao e{tr, {}};
    // Runs first because its updates without a WHERE would replace the process and description of
    // the purchase made last, and its inserts into DESSUB and ORDCRE would repeat rows that the
    // purchase writes itself.
    completaMovimentos(e);
    notasDeMarco(e, ano);
    desfeitaEmMarco(e, ano);
    // Reached only if all three steps succeed; an exception leaves the function before the commit,
    // and none of the changes are kept.
    tr.commit();
    return e.contagem;
}
