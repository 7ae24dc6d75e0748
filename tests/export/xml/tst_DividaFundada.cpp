/*
 * Checks DividaFundada in two steps: first the table of twelve groups with the conditions that
 * select their accounts, then the XML that anexo16 writes from ledger entries. conta and lanca
 * fill the chart of accounts and the ledger of a Contas, a SecaoIsolada runs the section on it,
 * and the leaves are compared with lists that linhas builds from kElementos. Entries must be in
 * the database before the SecaoIsolada is built. The order of kElementos follows the group
 * numbers, so index 4 is group 5.
 */
#include "SecaoDeTeste.h"

#include "export/xml/DividaFundada.h"

#include <QRegularExpression>
#include <QTest>

namespace {

const QString kSecao = QStringLiteral("anexo16");

// The elements of a group's row: its element, and the item element with its description (form B) or
// "-" for the five amounts alone (form C).
struct Elemento
{
    // The outer element. A null item means that lc, data and the amounts stand directly under it.
    const char* nome;
    // Three cases share this field: null, the mark "-", or the name of a nested element that holds
    // the leaves.
    const char* item;
    // Set only for the three groups with a nested element, where it gives the text of the first
    // leaf.
    const char* descricao;
};

// One entry per group, in the order of DividaFundada::categorias(). The tests pick groups by
// index, so inserting or moving an entry shifts the expectations in contas().
const Elemento kElementos[] = {
    {"obrigacaoINSSA16", nullptr, nullptr},
    {"obrigacaoFGTSA16", nullptr, nullptr},
    {"obrigacaoPASEPA16", nullptr, nullptr},
    {"obrigacaoPrevidenciaA16", nullptr, nullptr},
    {"outrasObrigacoesLegaisTributariasA16", "outraObrigacaoLegalTributariaA16",
     "Outras Obrigações Legais Tributárias"},
    {"operacoesCreditosA16", "operacaoCreditoA16", "Operações de Crédito"},
    {"precatoriosTJA16", "-", nullptr},
    {"precatoriosTRTA16", "-", nullptr},
    {"rpvsA16", "-", nullptr},
    {"obrigacaoEnergiaA16", nullptr, nullptr},
    {"obrigacaoSaneamentoA16", nullptr, nullptr},
    {"outrasObrigacoesA16", "outraObrigacaoA16", "Outras Obrigações"},
};

// The leaves of one row's element: the five amounts (saldo the opening balance; emissao the issues,
// which are also the authorisation; pagamento; cancelamento), after lc and data except in form C.
QStringList linhas(const Elemento& e, const QString& saldo = QStringLiteral("0.00"),
                   const QString& emissao = QStringLiteral("0.00"), const QString& pagamento = QStringLiteral("0.00"),
                   const QString& cancelamento = QStringLiteral("0.00"))
{
    const QString nome = QString::fromUtf8(e.nome) + QLatin1Char('/');
    // Only a real item name lengthens the path: group 6 gives
    // operacoesCreditosA16/operacaoCreditoA16/, while null and "-" both leave the outer element
    // alone. The mark is compared as text, not by pointer.
    const QString item =
        e.item && QLatin1String(e.item) != QLatin1String("-") ? nome + QLatin1String(e.item) + '/' : nome;
    QStringList r;
    if (e.descricao)
        r << item + QStringLiteral("descricao=") + QString::fromUtf8(e.descricao);
    // Null and named items both get these two leaves, so a row has seven leaves without an item,
    // eight with a named one and five with "-".
    if (!e.item || QLatin1String(e.item) != QLatin1String("-"))
        r << item + QStringLiteral("lc=000") << item + QStringLiteral("data=2017-12-31");
    // The issues are written twice, first as the authorisation and again as the movement, so a
    // single argument sets both leaves.
    r << item + QStringLiteral("valorAutorizacaoEmissao=") + emissao
      << item + QStringLiteral("valorSaldoExercicioAnterior=") + saldo
      << item + QStringLiteral("valorMovimentoEmissao=") + emissao
      << item + QStringLiteral("valorMovimentoPagamento=") + pagamento
      << item + QStringLiteral("valorMovimentoCancelamento=") + cancelamento;
    return r;
}

void conta(Contas& c, const char* balco)
{
    // The title is made from the account number, and no expected leaf contains it: descriptions in
    // the XML come from the group, not from the account.
    c.base.exec("INSERT INTO CONPLA_JUV (BALCO, TITCO) VALUES (?, ?)",
                {QLatin1String(balco), QStringLiteral("Conta %1").arg(QLatin1String(balco))});
}

void lanca(Contas& c, const char* balco, const QDate& data, int ie, double debito, double credito)
{
    // Values are bound by position, debit before credit. The entries in contas() put opening
    // balances and issues on the credit side, payments and cancellations on the debit side.
    c.base.exec("INSERT INTO CONDIA_JUV (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, ?, ?, ?, ?, ?)",
                {QLatin1String(balco), data, ie, debito, credito});
}

} // namespace

class TestDividaFundada : public QObject
{
    Q_OBJECT

private slots:
    void categorias();
    void livroVazio();
    void contas();
};

// The groups as the ledger is asked for them: number, name and condition, word for word.
void TestDividaFundada::categorias()
{
    // The trailing space of each condition is part of the comparison. Groups 8 to 11 share one
    // condition that names no account, and both ledger tests expect zeros for them.
    const QStringList esperado = {
        "1|ObrigacaoINSSA16|(CONDIA_JUV.BALCO = '221430101') ",
        "2|ObrigacaoFGTSA16|(CONDIA_JUV.BALCO = '221410300') ",
        "3|ObrigacaoPASEPA16|(CONDIA_JUV.BALCO = '221431202') ",
        "4|ObrigacaoPrevidenciaA16|(CONDIA_JUV.BALCO = '221420100') ",
        "5|OutrasObrigacoesLegaisTributariasA16|(CONDIA_JUV.BALCO LIKE '224%') ",
        QStringLiteral("6|OperacoesCreditosA16|") +
            QStringLiteral(
                "(CONDIA_JUV.BALCO = '222110101' OR CONDIA_JUV.BALCO = '222110198' OR CONDIA_JUV.BALCO = '222110298'"
                " OR CONDIA_JUV.BALCO = '222110302' OR CONDIA_JUV.BALCO = '222120100' OR CONDIA_JUV.BALCO = '222120201'"
                " OR CONDIA_JUV.BALCO = '222129902' OR CONDIA_JUV.BALCO = '222130101' OR CONDIA_JUV.BALCO = '222130198'"
                " OR CONDIA_JUV.BALCO = '222130298' OR CONDIA_JUV.BALCO = '222139902' OR CONDIA_JUV.BALCO = '222140101'"
                " OR CONDIA_JUV.BALCO = '222140198' OR CONDIA_JUV.BALCO = '222140298' OR CONDIA_JUV.BALCO = '222140302'"
                " OR CONDIA_JUV.BALCO = '222150101' OR CONDIA_JUV.BALCO = '222150198' OR CONDIA_JUV.BALCO = '222150298'"
                " OR CONDIA_JUV.BALCO = '222150302' OR CONDIA_JUV.BALCO = '222310101' OR CONDIA_JUV.BALCO = '222310102'"
                " OR CONDIA_JUV.BALCO = '222310198' OR CONDIA_JUV.BALCO = '222310300' OR CONDIA_JUV.BALCO = '222330100'"
                " OR CONDIA_JUV.BALCO = '222330200' OR CONDIA_JUV.BALCO = '222330300' OR CONDIA_JUV.BALCO = '222340100'"
                " OR CONDIA_JUV.BALCO = '222340200' OR CONDIA_JUV.BALCO = '222340300' OR CONDIA_JUV.BALCO = '222350000'"
                " OR CONDIA_JUV.BALCO = '222510101' OR CONDIA_JUV.BALCO = '222510102' OR CONDIA_JUV.BALCO = '222510201'"
                " OR CONDIA_JUV.BALCO = '222510202' OR CONDIA_JUV.BALCO = '222510301' OR CONDIA_JUV.BALCO = '222510302'"
                " OR CONDIA_JUV.BALCO = '222510401' OR CONDIA_JUV.BALCO = '222510402' OR CONDIA_JUV.BALCO = '222530100'"
                " OR CONDIA_JUV.BALCO = '222530200' OR CONDIA_JUV.BALCO = '222540100' OR CONDIA_JUV.BALCO = '222540200'"
                " OR CONDIA_JUV.BALCO = '222550000') "),
        QStringLiteral("7|precatoriosTJA16|") +
            QStringLiteral(
                "(CONDIA_JUV.BALCO = '221110301' OR CONDIA_JUV.BALCO = '221110302' OR CONDIA_JUV.BALCO = '221110303'"
                " OR CONDIA_JUV.BALCO = '221210201' OR CONDIA_JUV.BALCO = '221210202' OR CONDIA_JUV.BALCO = '221210203'"
                " OR CONDIA_JUV.BALCO = '221310201' OR CONDIA_JUV.BALCO = '221310202' OR CONDIA_JUV.BALCO = '221310203'"
                " OR CONDIA_JUV.BALCO = '223110401' OR CONDIA_JUV.BALCO = '223110402' OR CONDIA_JUV.BALCO = '223110403'"
                " OR CONDIA_JUV.BALCO = '223110601' OR CONDIA_JUV.BALCO = '223110602' OR CONDIA_JUV.BALCO = "
                "'223110603') "),
        "8|precatoriosTRTA16|(Sequencia = -1) ",
        "9|rpvsA16|(Sequencia = -1) ",
        "10|ObrigacaoEnergiaA16|(Sequencia = -1) ",
        "11|ObrigacaoSaneamentoA16|(Sequencia = -1) ",
        "12|OutrasObrigacoesA16|(CONDIA_JUV.BALCO = '223110103') ",
    };
    // Joining the three parts makes one string per group, so a failed comparison points at the
    // group by its index.
    QStringList lidas;
    for (const DividaFundada::Categoria& c : DividaFundada::categorias())
        lidas << QStringList{c.numero, c.nome, c.condicao}.join(QLatin1Char('|'));
    QCOMPARE(lidas, esperado);
}

// A ledger without entries: one element of zeros per group, in order, each in its form; a second
// run on the same module writes the same.
void TestDividaFundada::livroVazio()
{
    Contas c{QString()};
    const SecaoIsolada s(c, &DividaFundada::anexo16, kSecao);
    QCOMPARE(filhos(s.raiz()), QStringList{"anexoDados16"});
    QStringList esperado;
    // With the default arguments linhas gives zeros, so this demands an element for each of the
    // twelve groups even though no account has an entry.
    for (const Elemento& e : kElementos)
        esperado << linhas(e);
    QCOMPARE(folhas(s.raiz().firstChildElement()), esperado);
    // The leaf list already holds both values; the raw text also shows that the two tags are
    // adjacent and written without space between them.
    QVERIFY(s.texto.contains(QStringLiteral("<lc>000</lc><data>2017-12-31</data>")));

    // Compares the whole text of a second run on the same Contas, so anything the first run left
    // behind that changes the output would show here.
    QCOMPARE(SecaoIsolada(c, &DividaFundada::anexo16, kSecao).texto, s.texto);
    QVERIFY(c.erros.isEmpty());
}

// Entries of 2020 on accounts of four groups: an element per account, the opening balance, issues,
// payments and cancellations in their places, a negative opening balance as zero.
void TestDividaFundada::contas()
{
    Contas c{QString()};
    // The accounts cover groups 1, 5, 6 and 7, and the last one belongs to no group.
    for (const char* balco :
         {"221430101", "224110101", "224210101", "224310101", "222110101", "221110301", "221410301"})
        conta(c, balco);
    // Entries with IE 1 on this day make the opening balance, taken as credit minus debit.
    const QDate inicio(2020, 1, 1);
    // INSS: opening 1000, issues 200, payments 150 and 0.50, a cancellation of 30.
    lanca(c, "221430101", inicio, 1, 0, 1000);
    // IE 5 on the credit side counts as an issue, so 200.00 is expected in both the authorisation
    // and the movement.
    lanca(c, "221430101", QDate(2020, 3, 10), 5, 0, 200);
    lanca(c, "221430101", QDate(2020, 4, 10), 7, 150, 0);
    // IE 2 is a payment as well as IE 7, giving 150 + 0.50 = 150.50. The date also shows that the
    // last day of the year is included.
    lanca(c, "221430101", QDate(2020, 12, 31), 2, 0.5, 0);
    // IE 10 goes to the cancellations and must not be added to the payments, although both are
    // debits.
    lanca(c, "221430101", QDate(2020, 6, 30), 10, 30, 0);
    // Three accounts of other legal obligations, the second owing less than nothing on 1 January.
    lanca(c, "224110101", inicio, 1, 0, 10.25);
    // The opening is 15 - 40 = -25, written as 0.00. The shortfall is not taken from the issue of
    // 60 entered next, which is still expected as 60.00.
    lanca(c, "224210101", inicio, 1, 40, 15);
    lanca(c, "224210101", QDate(2020, 2, 1), 5, 0, 60);
    // An account with no opening balance still gets its own element, here with only a payment of
    // 12.00.
    lanca(c, "224310101", QDate(2020, 5, 5), 7, 12, 0);
    lanca(c, "222110101", QDate(2020, 8, 1), 5, 0, 5000);
    lanca(c, "221110301", inicio, 1, 0, 321.5);
    // An account near the FGTS's but not it.
    lanca(c, "221410301", inicio, 1, 0, 99);

    const SecaoIsolada s(c, &DividaFundada::anexo16, kSecao);
    const Elemento& outras = kElementos[4];
    // Groups without entries keep their element of zeros between the others, and group 5
    // contributes three elements, one for each account starting with 224. The 99 on account
    // 221410301 appears nowhere: the FGTS condition asks for exactly 221410300.
    const QStringList esperado = linhas(kElementos[0], "1000.00", "200.00", "150.50", "30.00") + linhas(kElementos[1]) +
                                 linhas(kElementos[2]) + linhas(kElementos[3]) + linhas(outras, "10.25") +
                                 linhas(outras, "0.00", "60.00") + linhas(outras, "0.00", "0.00", "12.00") +
                                 linhas(kElementos[5], "0.00", "5000.00") + linhas(kElementos[6], "321.50") +
                                 linhas(kElementos[7]) + linhas(kElementos[8]) + linhas(kElementos[9]) +
                                 linhas(kElementos[10]) + linhas(kElementos[11]);
    QStringList lidas = folhas(s.raiz().firstChildElement());
    // The repeated element of group 5 is numbered by folhas; the expected leaves are not.
    lidas.replaceInStrings(QRegularExpression(QStringLiteral("^outrasObrigacoesLegaisTributariasA16#\\d")),
                           QStringLiteral("outrasObrigacoesLegaisTributariasA16"));
    QCOMPARE(lidas, esperado);
    // Confirms that the outer element itself is repeated for each account, rather than one element
    // holding three items.
    QCOMPARE(filhos(s.raiz().firstChildElement()).count(QStringLiteral("outrasObrigacoesLegaisTributariasA16")), 3);
}

QTEST_GUILESS_MAIN(TestDividaFundada)
#include "tst_DividaFundada.moc"
