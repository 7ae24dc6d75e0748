/*
 * Writes the funded debt from a fixed table in which each category joins a condition on ledger
 * accounts to the element that reports it. The balances of all categories are first loaded into a
 * dataset held by the section, each under its category's number. That dataset is then walked, and
 * the number in N1 leads back to the category, which decides the element and its layout. The order
 * of the elements is therefore that of the dataset's rows, not that of the table.
 */
#include "export/xml/DividaFundada.h"

#include "export/xml/SecaoContasAnuais.h"
#include "platform/ClientDataSet.h"

#include <initializer_list>

namespace {

// "(CONDIA_JUV.BALCO = 'a' OR CONDIA_JUV.BALCO = 'b' ...) " over the accounts in their order.
QString umaDasContas(std::initializer_list<const char*> contas)
{
    // The codes are put between the quotes as they are, so they must not contain a quote
    // themselves.
    QStringList termos;
    for (const char* conta : contas)
        termos << QStringLiteral("CONDIA_JUV.BALCO = '%1'").arg(QLatin1String(conta));
    // The parentheses keep the OR terms together as one condition when the text is combined with
    // others by AND.
    return QLatin1Char('(') + termos.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

QString umaConta(const char* conta)
{
    return umaDasContas({conta});
}

// A group the ledger keeps no account for: no entry has this number.
const QString kNenhuma = QStringLiteral("(Sequencia = -1) ");

} // namespace

const std::vector<DividaFundada::Categoria>& DividaFundada::categorias()
{
    using F = Forma;
    // Built once, on the first call, and shared afterwards. Each entry gives number, name,
    // condition, element, form, item and description; the last two are used by form B alone and
    // stay empty for the others. Numbers must be unique, since anexo16 writes an element for every
    // entry whose number matches a row.
    static const std::vector<Categoria> tabela = {
        {"1", "ObrigacaoINSSA16", umaConta("221430101"), "obrigacaoINSSA16", F::A, {}, {}},
        {"2", "ObrigacaoFGTSA16", umaConta("221410300"), "obrigacaoFGTSA16", F::A, {}, {}},
        {"3", "ObrigacaoPASEPA16", umaConta("221431202"), "obrigacaoPASEPA16", F::A, {}, {}},
        {"4", "ObrigacaoPrevidenciaA16", umaConta("221420100"), "obrigacaoPrevidenciaA16", F::A, {}, {}},
        {"5", "OutrasObrigacoesLegaisTributariasA16", QStringLiteral("(CONDIA_JUV.BALCO LIKE '224%') "),
         "outrasObrigacoesLegaisTributariasA16", F::B, "outraObrigacaoLegalTributariaA16",
         QStringLiteral("Outras Obrigações Legais Tributárias")},
        {"6", "OperacoesCreditosA16",
         umaDasContas({"222110101", "222110198", "222110298", "222110302", "222120100", "222120201", "222129902",
                       "222130101", "222130198", "222130298", "222139902", "222140101", "222140198", "222140298",
                       "222140302", "222150101", "222150198", "222150298", "222150302", "222310101", "222310102",
                       "222310198", "222310300", "222330100", "222330200", "222330300", "222340100", "222340200",
                       "222340300", "222350000", "222510101", "222510102", "222510201", "222510202", "222510301",
                       "222510302", "222510401", "222510402", "222530100", "222530200", "222540100", "222540200",
                       "222550000"}),
         "operacoesCreditosA16", F::B, "operacaoCreditoA16", QStringLiteral("Operações de Crédito")},
        {"7",
         "precatoriosTJA16",
         umaDasContas({"221110301", "221110302", "221110303", "221210201", "221210202", "221210203", "221310201",
                       "221310202", "221310203", "223110401", "223110402", "223110403", "223110601", "223110602",
                       "223110603"}),
         "precatoriosTJA16",
         F::C,
         {},
         {}},
        {"8", "precatoriosTRTA16", kNenhuma, "precatoriosTRTA16", F::C, {}, {}},
        {"9", "rpvsA16", kNenhuma, "rpvsA16", F::C, {}, {}},
        {"10", "ObrigacaoEnergiaA16", kNenhuma, "obrigacaoEnergiaA16", F::A, {}, {}},
        {"11", "ObrigacaoSaneamentoA16", kNenhuma, "obrigacaoSaneamentoA16", F::A, {}, {}},
        {"12", "OutrasObrigacoesA16", umaConta("223110103"), "outrasObrigacoesA16", F::B, "outraObrigacaoA16",
         QStringLiteral("Outras Obrigações")},
    };
    return tabela;
}

void DividaFundada::anexo16(const SecaoContasAnuais& secao)
{
    // Every group is read before the section is opened: a database error leaves nothing half written.
    secao.esvaziaSaldos();
    // The number passed here is what the loop below looks for in N1. Categories whose condition
    // matches no entry are loaded like the rest.
    for (const Categoria& c : categorias())
        secao.carregaSaldos(c.condicao, c.numero, c.nome);

    ClientDataSet& saldos = secao.cdsAtivo();
    // These references are taken once and follow the cursor, so the lambdas below write whichever
    // row the loop has reached.
    const DataField& n1 = saldos.field(QStringLiteral("N1"));
    const DataField& inicio = saldos.field(QStringLiteral("INICIO"));
    const DataField& credi = saldos.field(QStringLiteral("CREDI"));
    const DataField& debit = saldos.field(QStringLiteral("DEBIT"));
    const DataField& cancelamento = saldos.field(QStringLiteral("CANCELAMENTO"));
    const auto quantias = [&] {
        // The authorised issue is the exercise's credits, as the issues are.
        secao.valor(QStringLiteral("valorAutorizacaoEmissao"), credi.asString());
        secao.valor(QStringLiteral("valorSaldoExercicioAnterior"), inicio.asString());
        secao.valor(QStringLiteral("valorMovimentoEmissao"), credi.asString());
        secao.valor(QStringLiteral("valorMovimentoPagamento"), debit.asString());
        secao.valor(QStringLiteral("valorMovimentoCancelamento"), cancelamento.asString());
    };
    // Forms A and B put lc and data, which are the same for every row, before the amounts; form C
    // calls quantias directly and has neither.
    const auto lancamento = [&] {
        secao.folha(QStringLiteral("lc"), QStringLiteral("000"));
        secao.valor(QStringLiteral("data"), QString(), "D-");
        quantias();
    };

    secao.abreSecao();
    secao.abre(secao.dados());
    // A category without a row in the dataset gets no element at all, not even one with zeros.
    for (saldos.first(); !saldos.eof(); saldos.next()) {
        const QString numero = n1.asString();
        for (const Categoria& c : categorias()) {
            // Compared as whole texts, so "1" does not match "10". A row whose number is not in
            // the table writes nothing.
            if (c.numero != numero)
                continue;
            secao.abre(c.elemento);
            // The form decides what stands inside the element. A holds the entry directly, B wraps
            // it in an item with a description, and C holds only the amounts. Category 5, of form
            // B, gives outrasObrigacoesLegaisTributariasA16, then
            // outraObrigacaoLegalTributariaA16, then descricao, lc, data and the amounts.
            switch (c.forma) {
            case Forma::A:
                lancamento();
                break;
            case Forma::B:
                secao.abre(c.item);
                secao.folha(QStringLiteral("descricao"), c.descricao);
                lancamento();
                secao.fecha();
                break;
            case Forma::C:
                quantias();
                break;
            }
            // Closes the category's element; the item of form B has already been closed in its own
            // case.
            secao.fecha();
        }
    }
    // Closes the data group and then the section, both of which are written even when the dataset
    // has no rows.
    secao.fecha();
    secao.fecha();
}
