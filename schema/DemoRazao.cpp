/*
 * Keeps the demo's ledger in memory and answers questions about its balances. Postings with the
 * same entity, account, month, kind and classification are added up in one entry, found through a
 * text key that indexes the vector of entries. The balance methods go through that vector and
 * return debit minus credit, so credit balances are negative. The closing reads the result
 * accounts from it and posts back through the same path, so it belongs after the year's movements
 * and before the final balances are taken.
 */
#include "schema/DemoRazao.h"

#include <set>
#include <utility>

namespace {

// Builds the identity of an entry from every field that keeps two postings apart. A field added to
// the classification has to be added here too, or postings that differ only in it would be merged.
// The separators matter: without them entity 1 with account "12" and entity 11 with account "2"
// would give the same text.
QString chaveDe(const DemoRazao::Chave& k)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
               .arg(k.ug)
               .arg(k.conta)
               .arg(k.mes)
               .arg(k.ie)
               .arg(k.c.codre, k.c.catec, k.c.fonte)
               .arg(k.c.fichaRec)
               .arg(k.c.fichaDes) +
           QLatin1Char('|') + k.c.complemento + QLatin1Char('|') + k.c.funcao + QLatin1Char('|') + k.c.subfuncao;
}

// Tells by the first digit whether an account carries a balance out of the year: classes 1 and 2,
// and the control classes 7 and 8. The account must not be empty, because its first character is
// read without a check.
bool patrimonial(const QString& conta)
{
    const QChar c = conta.at(0);
    return c == QLatin1Char('1') || c == QLatin1Char('2') || c == QLatin1Char('7') || c == QLatin1Char('8');
}

} // namespace

// The usual case, where both sides belong to the same entity and share one classification.
void DemoRazao::lanca(int ug, const char* debito, const char* credito, int mes, int ie, qint64 valor,
                      const Classificacao& c)
{
    lancaEntre(ug, debito, c, ug, credito, c, mes, ie, valor);
}

// Posts a debit and a credit that may differ in entity and classification, as a transfer between
// two entities needs. A null account leaves its side out, which gives a one-sided posting.
void DemoRazao::lancaEntre(int ugDebito, const char* debito, const Classificacao& cDebito, int ugCredito,
                           const char* credito, const Classificacao& cCredito, int mes, int ie, qint64 valor)
{
    // Returning here keeps entries with neither debit nor credit out of the ledger.
    if (valor == 0)
        return;
    // A negative value is turned into a positive one with the sides exchanged: -500 with debit A
    // and credit B becomes 500 with debit B and credit A. The amounts added to an entry are
    // therefore never negative, and reversals show on the opposite side.
    if (valor < 0) {
        lancaEntre(ugCredito, credito, cCredito, ugDebito, debito, cDebito, mes, ie, -valor);
        return;
    }
    const auto posta = [&](int ug, const char* conta, const Classificacao& c, bool ehDebito) {
        if (!conta)
            return;
        Chave k{ug, QString::fromLatin1(conta), mes, ie, c};
        const QString id = chaveDe(k);
        // The index stores positions and not pointers, because the vector may move its elements as
        // it grows. The position is taken from size() before the new entry is appended, so the two
        // steps must stay in this order.
        auto it = m_indice.find(id);
        if (it == m_indice.end()) {
            it = m_indice.insert(id, m_lancamentos.size());
            m_lancamentos.push_back({std::move(k), 0, 0});
        }
        // Taken only after a possible push_back, which could otherwise leave the reference
        // dangling.
        Lancamento& l = m_lancamentos[*it];
        (ehDebito ? l.debito : l.credito) += valor;
    };
    posta(ugDebito, debito, cDebito, true);
    posta(ugCredito, credito, cCredito, false);
}

// Sums the accounts whose code begins with the prefix; an empty prefix takes them all. Entity 0
// means every entity, and an empty filter accepts every entry. An account with 300 debited and
// 1000 credited returns -700.
qint64 DemoRazao::saldo(const QString& prefixo, int ug, const std::function<bool(const Chave&)>& filtro) const
{
    qint64 s = 0;
    for (const Lancamento& l : m_lancamentos)
        if ((ug == 0 || l.chave.ug == ug) && l.chave.conta.startsWith(prefixo) && (!filtro || filtro(l.chave)))
            s += l.debito - l.credito;
    return s;
}

// Same rules for prefix and entity as saldo, but split by source. A source whose debits and
// credits cancel out stays in the map with zero, so callers should not read its presence as a
// balance.
std::map<QString, qint64> DemoRazao::saldoPorFonte(const QString& prefixo, int ug) const
{
    std::map<QString, qint64> s;
    for (const Lancamento& l : m_lancamentos)
        if ((ug == 0 || l.chave.ug == ug) && l.chave.conta.startsWith(prefixo))
            s[l.chave.c.fonte] += l.debito - l.credito;
    return s;
}

// Transfers the balance of each class 3 and class 4 account to 237110200, entity by entity, in
// month 12.
void DemoRazao::encerra()
{
    // The entities in their order, so that the closing entries, and the keys the ledger table gives
    // them, are the same in every run (a hashed set is ordered by its process's seed).
    std::set<int> ugs;
    for (const Lancamento& l : m_lancamentos)
        ugs.insert(l.chave.ug);
    for (int ug : ugs) {
        // Per account, so that each one reads zero after the closing.
        std::map<QString, qint64> contas;
        // The sums are completed in a map before anything is posted, since lanca may append to the
        // vector and must not do so while it is being walked. Entries whose ie is 33 are left out
        // of the balance to close.
        for (const Lancamento& l : m_lancamentos)
            if (l.chave.ug == ug && l.chave.ie != 33 &&
                (l.chave.conta.startsWith(QLatin1Char('3')) || l.chave.conta.startsWith(QLatin1Char('4'))))
                contas[l.chave.conta] += l.debito - l.credito;
        for (const auto& [conta, s] : contas) {
            // This copy owns the bytes that constData() points to and has to live until lanca
            // returns.
            const QByteArray c = conta.toLatin1();
            // The sign of s picks the direction. An expense account at 500 is credited with 500
            // against the result; a revenue account at -1000 makes lancaEntre swap the sides, so
            // it is debited with 1000 and the result credited. No classification is passed, so the
            // account as a whole reaches zero, not necessarily each of its sources.
            lanca(ug, "237110200", c.constData(), 12, kEncerramento, s);
        }
    }
}

// Adds up months, kinds and the remaining classification, leaving one balance per entity, account
// and source. Zero balances are dropped, and the map returns the rest in the order of those three
// fields, the same in every run.
std::vector<DemoRazao::Saldo> DemoRazao::saldosFinais() const
{
    std::map<std::tuple<int, QString, QString>, qint64> s;
    for (const Lancamento& l : m_lancamentos)
        if (patrimonial(l.chave.conta))
            s[{l.chave.ug, l.chave.conta, l.chave.c.fonte}] += l.debito - l.credito;
    std::vector<Saldo> saldos;
    for (const auto& [k, v] : s)
        if (v != 0)
            saldos.push_back({std::get<0>(k), std::get<1>(k), std::get<2>(k), v});
    return saldos;
}

// The table is built on the first call and lives until the program ends, so the returned reference
// and the texts in it stay valid.
const std::vector<std::pair<const char*, const char*>>& DemoRazao::plano()
{
    // The codes are not strictly ascending (319100000 follows 321110000), so look them up one by
    // one or through a map, not with a binary search. Each control account of class 7 has a
    // partner in class 8 with the same remaining digits, such as 712310000 and 812310000; add or
    // remove them in pairs.
    static const std::vector<std::pair<const char*, const char*>> contas = {
        {"111110100", "Caixa e Equivalentes de Caixa em Moeda Nacional - Bancos Conta Movimento"},
        {"111110600", "Bancos Conta Movimento - RPPS"},
        {"114110900", "Aplicações Financeiras do RPPS"},
        {"123110000", "Bens Móveis"},
        {"123210000", "Bens Imóveis"},
        {"123810100", "(-) Depreciação Acumulada de Bens Móveis"},
        {"211110100", "Pessoal a Pagar"},
        {"211110401", "Precatórios de Pessoal - Anteriores a 05/05/2000"},
        {"212110201", "Empréstimos a Curto Prazo - Internos - Contratos"},
        {"213110100", "Fornecedores e Contas a Pagar a Curto Prazo"},
        {"218810100", "Consignações"},
        {"218910100", "Depósitos e Cauções de Terceiros"},
        {"221110301", "Precatórios de Pessoal - Tribunal de Justiça"},
        {"221430101", "Parcelamento de Débitos Previdenciários - INSS"},
        {"222110101", "Empréstimos Internos a Longo Prazo - Contratos"},
        {"224110100", "Obrigações Fiscais a Longo Prazo com a União"},
        {"227210000", "Provisões Matemáticas Previdenciárias a Longo Prazo"},
        {"231110000", "Patrimônio Social"},
        {"237110100", "Superávits ou Déficits Acumulados"},
        {"237110200", "Superávits ou Déficits do Exercício"},
        {"311110000", "Remuneração a Pessoal"},
        {"312110000", "Encargos Patronais - RPPS - Intraorçamentário"},
        {"321110000", "Aposentadorias e Reformas"},
        {"319100000", "Sentenças Judiciais"},
        {"322110000", "Pensões"},
        {"331110000", "Uso de Material de Consumo"},
        {"332110000", "Serviços de Terceiros"},
        {"333110000", "Depreciação de Bens Móveis"},
        {"344110000", "Juros e Encargos de Empréstimos"},
        {"351120100", "Transferências Concedidas - Repasse Duodecimal"},
        {"351320101", "Transferências Concedidas - Aporte ao RPPS - Insuficiência Financeira"},
        {"352440000", "Transferências ao FUNDEB"},
        {"397210000", "VPD de Provisões Matemáticas Previdenciárias a Longo Prazo"},
        {"411100000", "Impostos"},
        {"412100000", "Taxas"},
        {"421100000", "Contribuições Sociais - RPPS"},
        {"421200000", "Contribuições Sociais - RPPS - Intraorçamentárias"},
        {"424000000", "Contribuição para o Custeio da Iluminação Pública"},
        {"433100000", "Exploração de Bens, Direitos e Prestação de Serviços"},
        {"445110000", "Remuneração de Depósitos Bancários e Aplicações Financeiras"},
        {"451120100", "Transferências Recebidas - Repasse Duodecimal"},
        {"451320101", "Transferências Recebidas - Aporte ao RPPS - Insuficiência Financeira"},
        {"452100000", "Transferências Intergovernamentais - União"},
        {"452200000", "Transferências Intergovernamentais - Estados"},
        {"452400000", "Transferências do FUNDEB"},
        {"497210000", "Reversão de Provisões Matemáticas Previdenciárias a Longo Prazo"},
        {"499900000", "Diversas Variações Patrimoniais Aumentativas"},
        {"521110000", "Previsão Inicial da Receita"},
        {"521120000", "(-) Deduções da Previsão Inicial da Receita"},
        {"521210100", "Previsão Adicional da Receita"},
        {"522110100", "Dotação Orçamentária Inicial"},
        {"522120100", "Créditos Suplementares"},
        {"522130100", "Créditos Adicionais - Superávit Financeiro"},
        {"522190100", "(-) Anulação de Dotação"},
        {"531100000", "Restos a Pagar Não Processados Inscritos"},
        {"532100000", "Restos a Pagar Processados Inscritos"},
        {"532700000", "Restos a Pagar Processados - Inscrição no Exercício"},
        {"621100000", "Receita a Realizar"},
        {"621200000", "Receita Realizada"},
        {"622110000", "Crédito Disponível"},
        {"622130100", "Crédito Empenhado a Liquidar"},
        {"622130300", "Crédito Empenhado Liquidado a Pagar"},
        {"622130400", "Crédito Empenhado Liquidado Pago"},
        {"631100000", "Restos a Pagar Não Processados a Liquidar"},
        {"631300000", "Restos a Pagar Não Processados Liquidados a Pagar"},
        {"631400000", "Restos a Pagar Não Processados Pagos"},
        {"631900000", "Restos a Pagar Não Processados Cancelados"},
        {"632100000", "Restos a Pagar Processados a Pagar"},
        {"632200000", "Restos a Pagar Processados Pagos"},
        {"632700000", "Restos a Pagar Processados - Inscrição no Exercício"},
        {"632900000", "Restos a Pagar Processados Cancelados"},
        {"711140301", "Contragarantias Recebidas do Estado - Controle"},
        {"711150301", "Contragarantias Recebidas de Municípios - Operações Internas - Controle"},
        {"711150401", "Contragarantias Recebidas de Municípios - Operações Externas - Controle"},
        {"712140101", "Garantias Concedidas ao Estado - Controle"},
        {"712150101", "Garantias Concedidas a Municípios - Operações Internas - Controle"},
        {"712150201", "Garantias Concedidas a Municípios - Operações Externas - Controle"},
        {"712310000", "Obrigações Contratuais - Controle"},
        {"763110100", "Aquisição Financiada de Bens - Controle"},
        {"763110300", "Assunção de Dívida - Controle"},
        {"763140000", "Operações Vedadas - Controle"},
        {"763150101", "Parcelamento de Tributos - Controle"},
        {"763150102", "Parcelamento de Contribuições - Controle"},
        {"793110000", "Aquisição Financiada de Bens - Controle"},
        {"793130000", "Assunção de Dívida - Controle"},
        {"793310100", "Parcelamento de Tributos - Controle"},
        {"793310200", "Parcelamento de Contribuições - Controle"},
        {"793400000", "Operações Vedadas - Controle"},
        {"811140301", "Contragarantias Recebidas do Estado"},
        {"811150301", "Contragarantias Recebidas de Municípios - Operações Internas"},
        {"811150401", "Contragarantias Recebidas de Municípios - Operações Externas"},
        {"812140101", "Garantias Concedidas ao Estado"},
        {"812150101", "Garantias Concedidas a Municípios - Operações Internas"},
        {"812150201", "Garantias Concedidas a Municípios - Operações Externas"},
        {"812310000", "Execução de Obrigações Contratuais"},
        {"863110100", "Aquisição Financiada de Bens"},
        {"863110300", "Assunção de Dívida"},
        {"863140000", "Operações Vedadas"},
        {"863150101", "Parcelamento de Tributos"},
        {"863150102", "Parcelamento de Contribuições"},
        {"893110000", "Aquisição Financiada de Bens"},
        {"893130000", "Assunção de Dívida"},
        {"893310100", "Parcelamento de Tributos"},
        {"893310200", "Parcelamento de Contribuições"},
        {"893400000", "Operações Vedadas"},
    };
    return contas;
}
