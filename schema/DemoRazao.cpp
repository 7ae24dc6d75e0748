#include "schema/DemoRazao.h"

#include <QSet>

#include <utility>

namespace {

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

bool patrimonial(const QString& conta)
{
    const QChar c = conta.at(0);
    return c == QLatin1Char('1') || c == QLatin1Char('2') || c == QLatin1Char('7') || c == QLatin1Char('8');
}

} // namespace

void DemoRazao::lanca(int ug, const char* debito, const char* credito, int mes, int ie, qint64 valor,
                      const Classificacao& c)
{
    lancaEntre(ug, debito, c, ug, credito, c, mes, ie, valor);
}

void DemoRazao::lancaEntre(int ugDebito, const char* debito, const Classificacao& cDebito, int ugCredito,
                           const char* credito, const Classificacao& cCredito, int mes, int ie, qint64 valor)
{
    if (valor == 0)
        return;
    if (valor < 0) {
        lancaEntre(ugCredito, credito, cCredito, ugDebito, debito, cDebito, mes, ie, -valor);
        return;
    }
    const auto posta = [&](int ug, const char* conta, const Classificacao& c, bool ehDebito) {
        if (!conta)
            return;
        Chave k{ug, QString::fromLatin1(conta), mes, ie, c};
        const QString id = chaveDe(k);
        auto it = m_indice.find(id);
        if (it == m_indice.end()) {
            it = m_indice.insert(id, m_lancamentos.size());
            m_lancamentos.push_back({std::move(k), 0, 0});
        }
        Lancamento& l = m_lancamentos[*it];
        (ehDebito ? l.debito : l.credito) += valor;
    };
    posta(ugDebito, debito, cDebito, true);
    posta(ugCredito, credito, cCredito, false);
}

qint64 DemoRazao::saldo(const QString& prefixo, int ug, const std::function<bool(const Chave&)>& filtro) const
{
    qint64 s = 0;
    for (const Lancamento& l : m_lancamentos)
        if ((ug == 0 || l.chave.ug == ug) && l.chave.conta.startsWith(prefixo) && (!filtro || filtro(l.chave)))
            s += l.debito - l.credito;
    return s;
}

std::map<QString, qint64> DemoRazao::saldoPorFonte(const QString& prefixo, int ug) const
{
    std::map<QString, qint64> s;
    for (const Lancamento& l : m_lancamentos)
        if ((ug == 0 || l.chave.ug == ug) && l.chave.conta.startsWith(prefixo))
            s[l.chave.c.fonte] += l.debito - l.credito;
    return s;
}

void DemoRazao::encerra()
{
    QSet<int> ugs;
    for (const Lancamento& l : m_lancamentos)
        ugs.insert(l.chave.ug);
    for (int ug : ugs) {
        // Per account, so that each one reads zero after the closing.
        std::map<QString, qint64> contas;
        for (const Lancamento& l : m_lancamentos)
            if (l.chave.ug == ug && l.chave.ie != 33 &&
                (l.chave.conta.startsWith(QLatin1Char('3')) || l.chave.conta.startsWith(QLatin1Char('4'))))
                contas[l.chave.conta] += l.debito - l.credito;
        for (const auto& [conta, s] : contas) {
            const QByteArray c = conta.toLatin1();
            lanca(ug, "237110200", c.constData(), 12, 33, s);
        }
    }
}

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

const std::vector<std::pair<const char*, const char*>>& DemoRazao::plano()
{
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
        {"221430101", "Parcelamento de Débitos Previdenciários - INSS"},
        {"222110101", "Empréstimos Internos a Longo Prazo - Contratos"},
        {"227210000", "Provisões Matemáticas Previdenciárias a Longo Prazo"},
        {"231110000", "Patrimônio Social"},
        {"237110100", "Superávits ou Déficits Acumulados"},
        {"237110200", "Superávits ou Déficits do Exercício"},
        {"311110000", "Remuneração a Pessoal"},
        {"312110000", "Encargos Patronais - RPPS - Intraorçamentário"},
        {"321110000", "Aposentadorias e Reformas"},
        {"322110000", "Pensões"},
        {"331110000", "Uso de Material de Consumo"},
        {"332110000", "Serviços de Terceiros"},
        {"333110000", "Depreciação de Bens Móveis"},
        {"344110000", "Juros e Encargos de Empréstimos"},
        {"351120100", "Transferências Concedidas - Repasse Duodecimal"},
        {"351320101", "Transferências Concedidas - Aporte ao RPPS - Insuficiência Financeira"},
        {"352440000", "Transferências ao FUNDEB"},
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
        {"632900000", "Restos a Pagar Processados Cancelados"},
    };
    return contas;
}
