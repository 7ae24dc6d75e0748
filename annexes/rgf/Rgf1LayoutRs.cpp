#include "annexes/rgf/Rgf1LayoutRs.h"

#include "annexes/engine/EdicaoDeTabela.h"

namespace {

// A deduction line: its description, and the prefix of B.CATEC, or of B.CATEC||'.'||B.SUBDESDOBRO
// when it begins with "cs:"; none for a line of no one code.
struct Deducao
{
    const char* descricao;
    const char* prefixo;
};

// The deduction lines, by their code.
const EdicaoDeTabela<Deducao> kDeducoes{
    {3, {"Aposentadorias do RPPS, Reserva Remunerada e Reformas dos Militares (com recursos do RPPS)", nullptr}},
    {4, {"Pensões do RPPS e do Militar", "3.1.90.03"}},
    {5, {"Outros Benefícios Previdenciários - Pessoal Ativo (com recursos do RPPS)", nullptr}},
    {6, {"Outros Benefícios Previdenciários - Pessoal Inativo (com recursos do RPPS)", "cs:3.1.90.05.00.02"}},
    {7, {"Outros Benefícios Previdenciários - Pensionistas", "cs:3.1.90.05.00.03"}},
    {8, {"Outros Benefícios Assistenciais do Servidor e do Militar", "3.1.90.08"}},
    {9, {"Abono de Permanência", "3.1.90.11.07"}},
    {10, {"Licença-Prêmio Indenizada", "3.1.90.11.48"}},
    {11, {"Representação Mensal", "3.1.90.11.75"}},
    {12, {"INSS Sobre Sessão Extraordinária - Agentes Políticos", "cs:3.1.90.13.02.04"}},
    {13, {"INSS Sobre Convocação Extraordinária - Agentes Políticos", "cs:3.1.90.13.02.05"}},
    {14, {"Convocação Extraordinária", "3.1.90.16.04"}},
    {15, {"Ajuda de Custo", "cs:3.1.90.16.99.01"}},
    {16, {"Remoções", "cs:3.1.90.16.99.02"}},
    {17, {"Sessões Extraordinárias", "cs:3.1.90.16.99.03"}},
    {18, {"Obrigações Tributárias e Contributivas", "3.1.90.47"}},
    {19, {"Precatórios - Pensionista Civil", "3.1.90.91.36"}},
    {20, {"Pensionista Civil", "3.1.90.92.12"}},
    {21, {"Gratificação por Tempo de Serviço - Anuênio - Pensionista Civil", "3.1.90.92.25"}},
    {22, {"Indenizações e Restituições Trabalhistas", "3.1.90.94"}},
    {23, {"Contribuições Patronais para o RPPS - Pensionista", "cs:3.1.91.13.03.03"}},
    {24, {"Plano de Seguridade Social do Servidor - Pessoal Ativo", "3.1.91.13.08"}},
    {25, {"Plano de Seguridade Social do Servidor - Pessoal Inativo", "3.1.91.13.10"}},
    {26, {"Plano de Seguridade Social do Pensionista", "3.1.91.13.12"}},
    {27, {"Multas sobre a Contribuição Patronal para o Plano de Seguridade Social do Servidor", "cs:3.1.91.13.15.02"}},
    {28, {"Juros sobre a Contribuição Patronal para o Plano de Seguridade Social do Servidor", "cs:3.1.91.13.17.02"}},
    {29, {"Amortização do Passivo Atuarial com RPPS - Alíquota Suplementar", "cs:3.1.91.13.99.01"}},
    {30, {"Rateio pela participação em consórcio público", "cs:3.1.71.70.00.00"}},
    {31, {"Precatórios - Ativo Civil", "cs:3.1.90.91.01.00"}},
    {32, {"Sentenças judiciais de pequeno valor", "cs:3.1.90.91.06.00"}},
};

// What the other lines' rules read, one row each, written as lists of prefixes (the court's unit
// codes as whole values).
enum class DadoRs {
    Pessoal = 1,             // the personnel expense (lines 1 and 51)
    Aposentadorias,          // line 3's class
    UnidadesDoRpps,          // the court's codes of the pension scheme's units (lines 3 and 5)
    BeneficiosDoAtivo,       // line 5's class with its sub-item
    Irrf,                    // line 41's revenue, the income tax withheld
    DeducoesDaLinha51,       // the complete classes line 51 takes off: those of the deduction lines
    DeducoesDaLinha51De2021, // from 2021, on the exercise's database, six of them
};
const EdicaoDeTabela<const char*> kDadosRs{
    {int(DadoRs::Pessoal), "3.1"},
    {int(DadoRs::Aposentadorias), "3.1.90.01"},
    {int(DadoRs::UnidadesDoRpps), "05 07"},
    {int(DadoRs::BeneficiosDoAtivo), "3.1.90.05.00.01"},
    {int(DadoRs::Irrf), "1113.03.1.1.01"},
    {int(DadoRs::DeducoesDaLinha51),
     "3.1.90.03.00.00.00.00 3.1.90.05.00.03.00.00 3.1.90.08.00.00.00.00 3.1.90.11.07.00.00.00 "
     "3.1.90.11.48.00.00.00 3.1.90.11.75.00.00.00 3.1.90.13.02.05.00.00 3.1.90.16.04.00.00.00 "
     "3.1.90.16.99.01.00.00 3.1.90.16.99.02.00.00 3.1.90.47.00.00.00.00 3.1.90.91.36.00.00.00 "
     "3.1.90.92.12.00.00.00 3.1.90.92.25.00.00.00 3.1.90.94.00.00.00.00 3.1.91.13.03.03.00.00 "
     "3.1.91.13.08.00.00.00 3.1.91.13.10.00.00.00 3.1.91.13.12.00.00.00 3.1.91.13.15.02.00.00 "
     "3.1.91.13.17.02.00.00 3.1.91.13.99.01.00.00"},
    {int(DadoRs::DeducoesDaLinha51De2021),
     "3.1.90.01.00.00.00.00 3.1.90.03.00.00.00.00 3.1.90.16.99.01.00.00 3.1.90.16.99.02.00.00 "
     "3.1.90.92.00.00.00.00 3.1.90.94.00.00.00.00"},
};

// The consortium's control accounts of line 53, by the report periods that read them (periodoAnexoII's
// names, "|" between two periods of one list).
struct ContasDoPeriodo
{
    const char* periodos;
    const char* contas;
};
const EdicaoDeTabela<ContasDoPeriodo> kContasDoConsorcio{
    {1, {"1 - Janeiro a Abril", "853240101 853240201 853240202"}},
    {2, {"2 - Maio a Agosto", "853240103 853240201 853240202 853240203 853240204"}},
    {3, {"1 - Janeiro a Junho", "853240102 853240201 853240202 853240203"}},
    {4,
     {"2 - Julho a Dezembro|3 - Setembro a Dezembro", "853240201 853240202 853240203 853240204 853240205 853240206"}},
};
// Of a period the calculation did not name: a prefix no account of the chart starts with.
const char* const kNenhumaConta = "-1";

QStringList dadoRs(DadoRs d)
{
    return QString::fromLatin1(kDadosRs.valor(int(d)).value_or("")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A deduction's prefix as the rule's condition: of the commitment's own class, or of it followed by
// its sub-item ("cs:").
regras::Condicao condicaoDoPrefixo(const char* prefixo)
{
    using regras::Coluna;
    const QString p = QString::fromLatin1(prefixo);
    return p.startsWith(QLatin1String("cs:")) ? regras::Condicao::prefixos(Coluna::ClasseSubdesdobroEmpenho, {p.mid(3)})
                                              : regras::Condicao::prefixos(Coluna::ClassePropriaEmpenho, {p});
}

// The editions of the RS court's layout: 2019 with that year's expense form and line 51 summing the
// unprocessed unpaid commitments whole; from 2021 line 51 takes the six deductions of the year in
// the exercise's months.
struct EdicaoRsRgf1
{
    bool de2019 = false;
    bool seisDeducoes = false;
};
const Edicao<EdicaoRsRgf1> kEdicoesRsRgf1[] = {
    {2019, 2019, layouts::kTodos, {true, false}},
    {2021, kSemFim, layouts::kTodos, {false, true}},
    {0, kSemFim, layouts::kTodos, {false, false}},
};

} // namespace

QString Rgf1LayoutRs::prefixoDaDeducao(int codigo)
{
    const std::optional<Deducao> d = kDeducoes.valor(codigo);
    return d && d->prefixo ? QString::fromLatin1(d->prefixo) : QString();
}

QStringList Rgf1LayoutRs::deducoesDaLinha51(bool seis)
{
    return dadoRs(seis ? DadoRs::DeducoesDaLinha51De2021 : DadoRs::DeducoesDaLinha51);
}

QStringList Rgf1LayoutRs::contasDoConsorcio(const QString& periodo)
{
    for (const auto& [codigo, c] : kContasDoConsorcio.linhas())
        if (QString::fromUtf8(c.periodos).split(QLatin1Char('|')).contains(periodo))
            return QString::fromLatin1(c.contas).split(QLatin1Char(' '));
    return {QString::fromLatin1(kNenhumaConta)};
}

QStringList Rgf1LayoutRs::problemasDasTabelas()
{
    QStringList p;
    for (const QString& problema : kDeducoes.problemas())
        p << QStringLiteral("kDeducoes: %1").arg(problema);
    for (const QString& problema : kDadosRs.problemas())
        p << QStringLiteral("kDadosRs: %1").arg(problema);
    for (const QString& problema : kContasDoConsorcio.problemas())
        p << QStringLiteral("kContasDoConsorcio: %1").arg(problema);
    return p;
}

QString Rgf1LayoutRs::periodoAnexoII(int mes, bool semestral)
{
    if (mes < 1 || mes > 12)
        return {};
    if (semestral)
        return mes <= 6 ? QStringLiteral("1 - Janeiro a Junho") : QStringLiteral("2 - Julho a Dezembro");
    if (mes <= 4)
        return QStringLiteral("1 - Janeiro a Abril");
    return mes <= 8 ? QStringLiteral("2 - Maio a Agosto") : QStringLiteral("3 - Setembro a Dezembro");
}

QVector<LinhaAnexo> Rgf1LayoutRs::linhas() const
{
    QVector<LinhaAnexo> l{
        linha(1, 0, 0, 1, "DESPESAS - PESSOAL E ENCARGOS SOCIAIS", kSql, kDespesa, "1", false),
        linha(2, 0, 0, 2, "DEDUÇÕES", kSoma, kDespesa, "1", false),
    };
    for (const auto& [codigo, d] : kDeducoes.linhas())
        l << linha(2, 1, 0, codigo, d.descricao, kSql, kDespesa, "1", false);
    l << linha(3, 1, 0, 35, "III - TOTAL DAS NATUREZAS DE DESPESA (I - II)", kSoma, kDespesa, "1", false)
      << linha(5, 1, 0, 40, "TOTAL DE RECEITA", kSoma, kDespesa, "1", false)
      << linha(4, 1, 0, 41, "(-) IRRF sobre Rendimentos do Trabalho - Ativos/Inativos do Poder Executivo/Indiretas",
               kSql, kDespesa, "1", false)
      << linha(6, 0, 0, 50, "RESTOS A PAGAR NÃO PROCESSADOS", kSoma, kDespesa, "1", false)
      << linha(6, 0, 0, 51, "PESSOAL E ENCARGOS SOCIAIS", kSql, kDespesa, "1", false)
      << linha(6, 0, 0, 52, "CONTAS CONTÁBEIS DE CONTROLE", kSoma, kDespesa, "1", false)
      << linha(6, 0, 0, 53, "INFORMAÇÃO DA EXECUÇÃO DO CONSÓRCIO PARA CONSOLIDAÇÃO", kSql, kDespesa, "1", false)
      << linha(1, 0, 0, 60, "RECEITA CORRENTE LÍQUIDA - RCL", kSoma, kRcl, "1", false)
      << linha(2, 0, 0, 61, "TOTAL DA DESPESA COM PESSOAL", kSoma, kRcl, "3", false)
      << linha(5, 0, 0, 62, "LIMITE DE ALERTA (XI) =  (0,90 x IX) (inciso II do §1º do art. 59 da LRF)", kSoma, kRcl,
               "4", false)
      << linha(4, 0, 0, 63, "LIMITE PRUDENCIAL (X) =  (0,95 x IX) (parágrafo único do art. 22 da LRF)", kSoma, kRcl,
               "5", false)
      << linha(3, 0, 0, 64, "LIMITE MÁXIMO (IX) (incisos I, II e III, art. 20 da LRF)", kSoma, kRcl, "6", false);
    return l;
}

QVector<SomaAnexo> Rgf1LayoutRs::somas() const
{
    return somasDe("2=3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20+21+22+23+24+25+26+27+28+29+30+31+32+;"
                   "35=1+2-;40=41+;50=51+;52=53+");
}

std::optional<LayoutEstadualRgf1::CondicaoDaDespesa> Rgf1LayoutRs::condicaoDaDespesa(int codigoLinha, bool, int,
                                                                                     const Colunas&) const
{
    using regras::Coluna;
    using regras::Condicao;
    const Forma forma = edicaoDe(variante(), kEdicoesRsRgf1)->de2019 ? Forma::F2019 : Forma::F2020;
    const QStringList pessoal = dadoRs(DadoRs::Pessoal);
    const Condicao dasUnidadesDoRpps = Condicao::em(Coluna::TribunalUnidadeEmpenho, dadoRs(DadoRs::UnidadesDoRpps));
    if (codigoLinha == 1)
        // COALESCE(CATEC, CATEC_ANT): the carried class only where the commitment has no class of its own.
        return CondicaoDaDespesa{
            forma,
            Condicao::ou({Condicao::prefixos(Coluna::ClassePropriaEmpenho, pessoal),
                          Condicao::e({Condicao::nulo(Coluna::ClassePropriaEmpenho),
                                       Condicao::prefixos(Coluna::ClasseAnteriorEmpenho, pessoal)})}),
            false};
    if (codigoLinha == 3)
        // The retirements of the units the court codes 05 and 07: a unit without a code counts for none.
        return CondicaoDaDespesa{
            forma,
            Condicao::e(
                {Condicao::prefixos(Coluna::ClassePropriaEmpenho, dadoRs(DadoRs::Aposentadorias)), dasUnidadesDoRpps}),
            false};
    if (codigoLinha == 5) {
        // The other benefits of active staff, never the chamber's, less, where a month's sum of them is
        // positive, those of the units the court codes other than 05 and 07: a unit without a code, or
        // none at all, is not taken off (NOT IN over a null).
        CondicaoDaDespesa c{
            forma,
            Condicao::e({Condicao::prefixos(Coluna::ClasseSubdesdobroEmpenho, dadoRs(DadoRs::BeneficiosDoAtivo)),
                         Condicao::nao(Condicao::em(Coluna::NaturezaEntidadeDespesa, {QStringLiteral("CAMARA")}))}),
            false};
        c.descontoSePositivo = Condicao::nao(dasUnidadesDoRpps);
        return c;
    }
    if (const std::optional<Deducao> d = kDeducoes.valor(codigoLinha); d && d->prefixo)
        return CondicaoDaDespesa{forma, condicaoDoPrefixo(d->prefixo), false};
    return std::nullopt;
}

std::optional<LayoutEstadualRgf1::CondicaoDaReceita> Rgf1LayoutRs::condicaoDaReceita(int codigoLinha, bool) const
{
    if (codigoLinha != 41)
        return std::nullopt;
    CondicaoDaReceita c;
    c.receita = regras::Condicao::prefixos(regras::Coluna::CodigoReceita, dadoRs(DadoRs::Irrf));
    c.comRestos = false;
    return c;
}

std::optional<regras::Regra> Rgf1LayoutRs::regraDeOutraOrigem(int codigoLinha, bool atual, bool ate,
                                                              int mesReferencia) const
{
    using regras::Coluna;
    using regras::Condicao;
    using regras::Origem;
    if (codigoLinha == 51)
        return regraDaLinha51(atual, ate, mesReferencia);
    if (codigoLinha != 53)
        return std::nullopt;
    // The analytic accounts of the chart (a row whose account the chart has not counts for none) the
    // period's prefixes name; a month summing to zero is no row of the statement, and 0 here.
    const Condicao dasContas =
        Condicao::e({Condicao::em(Coluna::TipoContaRazaoMensal, {QStringLiteral("A")}),
                     Condicao::prefixos(Coluna::ContaRazaoMensal, contasDoConsorcio(rgf().estadual.periodoAnexoIIRs))});
    regras::Regra r;
    for (int mes : MontaAnexoRgf1::mesesDaRegra(ate, mesReferencia))
        r.valores.append({MontaAnexoRgf1::valorDoMes(mes),
                          {{Origem::RazaoMensal,
                            Condicao::e({dasContas, Condicao::em(Coluna::MesRazaoMensal, {QString::number(mes)})})}}});
    // The statement's "RE" row is 0 where the ledger has a row of January, whatever its account, and
    // none otherwise: EMPENHOS counts those rows, as it counts an expense line's commitments.
    r.valores.append({QStringLiteral("RESTOS"), {}});
    r.valores.append({QStringLiteral("EMPENHOS"),
                      {{Origem::RazaoMensalContado, Condicao::em(Coluna::MesRazaoMensal, {QStringLiteral("1")})}}});
    return r;
}

// Line 51's statement as a rule: each month of the window sums the open personnel commitments dated in
// it, by its month alone, whatever the year (from 2020 on, less their liquidations of the window's
// months, each counted in its commitment's month), less, where positive, the open commitments of the
// deduction codes of that month, whole. The statement joins no entity: the scope alone.
regras::Regra Rgf1LayoutRs::regraDaLinha51(bool atual, bool ate, int mesReferencia) const
{
    using regras::Coluna;
    using regras::Condicao;
    using regras::Origem;
    const EdicaoRsRgf1& edicao = *edicaoDe(variante(), kEdicoesRsRgf1);
    const Condicao abertos = Condicao::e({Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("N")}), rgf().escopo,
                                          Condicao::em(Coluna::SaldoAbertoEmpenho, {QStringLiteral("S")})});
    const Condicao pessoal =
        Condicao::e({abertos, Condicao::prefixos(Coluna::ClasseCompletaEmpenho, dadoRs(DadoRs::Pessoal))});
    const Condicao deducoes = Condicao::e(
        {abertos, Condicao::prefixos(Coluna::ClasseCompletaEmpenho, deducoesDaLinha51(edicao.seisDeducoes && atual))});
    const QVector<int> meses = MontaAnexoRgf1::mesesDaRegra(ate, mesReferencia);
    QStringList daJanela;
    for (int mes : meses)
        daJanela << QString::number(mes);
    regras::Regra r;
    for (int mes : meses) {
        const Condicao doMes = Condicao::em(Coluna::MesEmpenho, {QString::number(mes)});
        regras::ValorRegra v{MontaAnexoRgf1::valorDoMes(mes),
                             {{Origem::EmpenhoPorEmpenho, Condicao::e({pessoal, doMes})}}};
        if (!edicao.de2019)
            v.parcelas.append({Origem::LiquidacaoPorMovimento,
                               Condicao::e({pessoal, doMes, Condicao::em(Coluna::MesLiquidacao, daJanela)}), -1});
        v.descontoSePositivo.append({Origem::EmpenhoPorEmpenho, Condicao::e({deducoes, doMes})});
        r.valores.append(v);
    }
    return r;
}
