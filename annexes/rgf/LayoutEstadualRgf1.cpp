/*
 * Picks a state court's layout for a context and turns one of its lines into a rule the engine can
 * sum. regraDaLinha is the path through it: it lets only SQL lines of the catalogue pass, then
 * asks the subclass's hooks in turn for another origin, a revenue condition and an expense
 * condition, and the first that answers decides. Revenue is built here month by month, while
 * expense goes to the national assembly with the state's conditions. The hooks answer nothing by
 * default, so a subclass overrides just those its lines need.
 */
#include "annexes/rgf/LayoutEstadualRgf1.h"

#include "annexes/rgf/Rgf1LayoutGo.h"
#include "annexes/rgf/Rgf1LayoutMaPi.h"
#include "annexes/rgf/Rgf1LayoutRo.h"
#include "annexes/rgf/Rgf1LayoutRs.h"
#include "annexes/rgf/Rgf1LayoutSp.h"

#include <QRegularExpression>

#include <algorithm>

const QString LayoutEstadualRgf1::kSql = QStringLiteral("SQL");
const QString LayoutEstadualRgf1::kSoma = QStringLiteral("SOMA");
const QString LayoutEstadualRgf1::kDespesa = QStringLiteral("DESPESA");
const QString LayoutEstadualRgf1::kRcl = QStringLiteral("RCL");

namespace {

using FabricaRgf1 = std::unique_ptr<LayoutEstadualRgf1> (*)(const ContextoRgf1&);

template <class Layout> std::unique_ptr<LayoutEstadualRgf1> criaLayoutRgf1(const ContextoRgf1& contexto)
{
    return std::make_unique<Layout>(contexto);
}

// The state courts' layouts of the annex, by state; MA and PI share one.
const Edicao<FabricaRgf1> kLayoutsEstaduaisRgf1[] = {
    {2019, 2022, "SP", &criaLayoutRgf1<Rgf1LayoutSp>},   {2019, 2022, "RO", &criaLayoutRgf1<Rgf1LayoutRo>},
    {2019, 2022, "MA", &criaLayoutRgf1<Rgf1LayoutMaPi>}, {2019, 2022, "PI", &criaLayoutRgf1<Rgf1LayoutMaPi>},
    {2019, 2022, "GO", &criaLayoutRgf1<Rgf1LayoutGo>},   {2019, 2022, "RS", &criaLayoutRgf1<Rgf1LayoutRs>},
};

} // namespace

bool LayoutEstadualRgf1::existe(const ContextoRgf1& contexto)
{
    return edicaoDe(VarianteAnexo::de(contexto.catalogo), kLayoutsEstaduaisRgf1) != nullptr;
}

std::unique_ptr<LayoutEstadualRgf1> LayoutEstadualRgf1::para(const ContextoRgf1& contexto)
{
    const FabricaRgf1* fabrica = edicaoDe(VarianteAnexo::de(contexto.catalogo), kLayoutsEstaduaisRgf1);
    // The table's entry is itself a function pointer, hence the double step; callers have to test
    // for null.
    return fabrica ? (*fabrica)(contexto) : nullptr;
}

LinhaAnexo LayoutEstadualRgf1::linha(int n1, int n2, int n3, int codigo, const char* descricao, const QString& filtro,
                                     const QString& secao, const char* impressao, bool indenta)
{
    QString texto = QString::fromUtf8(descricao);
    // The third level is tested first, as such a line has a second-level number too: 1.2.3 gets
    // eight blanks, 1.2.0 four and 1.0.0 none.
    if (indenta && n3 != 0)
        texto.prepend(QStringLiteral("        "));
    else if (indenta && n2 != 0)
        texto.prepend(QStringLiteral("    "));
    return {{n1, n2, n3}, codigo, texto, filtro, secao, QString::fromLatin1(impressao), {}};
}

QVector<SomaAnexo> LayoutEstadualRgf1::somasDe(const char* listas)
{
    QVector<SomaAnexo> somas;
    const QStringList colunas = MontaAnexoRgf1::colunasSoma();
    for (const QString& item : QString::fromLatin1(listas).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        somas.append({item.section(QLatin1Char('='), 0, 0).toInt(), item.section(QLatin1Char('='), 1), {}, colunas});
    return somas;
}

MontaAnexoRgf1 LayoutEstadualRgf1::nacional() const
{
    // Changes a copy, so this layout's own context keeps its state layout, while the rest of it
    // passes on unchanged.
    ContextoRgf1 c = m_rgf;
    c.catalogo.layout = QStringLiteral("S");
    return MontaAnexoRgf1(c);
}

QString LayoutEstadualRgf1::extraDosRestos(Forma forma) const
{
    return forma == Forma::F2019 || m_rgf.restosExtraorcamentarios ? QStringLiteral("S") : QStringLiteral("N");
}

std::optional<LayoutEstadualRgf1::CondicaoDaDespesa> LayoutEstadualRgf1::condicaoDaDespesa(int, bool, int,
                                                                                           const Colunas&) const
{
    // With no expense condition regraDaLinha has nothing further to try, so the line ends without
    // a rule.
    return std::nullopt;
}

std::optional<LayoutEstadualRgf1::CondicaoDaReceita> LayoutEstadualRgf1::condicaoDaReceita(int, bool) const
{
    return std::nullopt;
}

std::optional<regras::Regra> LayoutEstadualRgf1::regraDeOutraOrigem(int, bool, bool, int) const
{
    return std::nullopt;
}

regras::Condicao LayoutEstadualRgf1::deducoes()
{
    return regras::Condicao::prefixos(regras::Coluna::CodigoReceita, {QStringLiteral("9")},
                                      {QStringLiteral("999"), QStringLiteral("95"), QStringLiteral("97")});
}

regras::Condicao LayoutEstadualRgf1::regraDosVinculos(regras::Coluna coluna, const QStringList& itens)
{
    // An empty list of prefixes would admit every value.
    if (itens.isEmpty())
        return nenhuma();
    return regras::Condicao::prefixos(coluna, itens);
}

regras::Regra LayoutEstadualRgf1::regraDeReceita(const CondicaoDaReceita& c, bool ate, int mesReferencia) const
{
    using regras::Coluna;
    using regras::Condicao;
    using regras::Origem;
    // The scope names the entity of the sheet the collection is booked on (of a deduction, the
    // deduction sheet's own), as the statement's condition on Y does.
    const Condicao escopo = m_rgf.escopo.comColuna(Coluna::NaturezaEntidadeDespesa, Coluna::NaturezaEntidadeReceita)
                                .comColuna(Coluna::TipoEntidadeDespesa, Coluna::TipoEntidadeReceita)
                                .comColuna(Coluna::EntidadeDespesa, Coluna::EntidadeReceita);
    const Condicao doOrcamento = Condicao::e({Condicao::em(Coluna::ExtraReceita, {QStringLiteral("N")}), escopo});
    regras::Regra r;
    for (int mes : MontaAnexoRgf1::mesesDaRegra(ate, mesReferencia)) {
        const Condicao doMes = Condicao::em(Coluna::MesArrecadacao, {QString::number(mes)});
        // Each part present adds a parcel of its own to the month. With neither, the month keeps
        // its name in the rule but has nothing to sum.
        regras::ValorRegra v{MontaAnexoRgf1::valorDoMes(mes), {}};
        for (const std::optional<Condicao>& parte : {c.receita, c.deducao})
            if (parte)
                v.parcelas.append({Origem::ArrecadacaoPorMovimento, Condicao::e({doOrcamento, *parte, doMes})});
        r.valores.append(v);
    }
    if (c.comRestos)
        r.valores.append({QStringLiteral("RESTOS"), {}});
    return r;
}

regras::Condicao LayoutEstadualRgf1::nenhuma()
{
    return regras::Condicao::prefixos(regras::Coluna::ClassePropriaEmpenho, {QStringLiteral("-1")});
}

regras::Condicao LayoutEstadualRgf1::daPrevidencia()
{
    using regras::Coluna;
    using regras::Condicao;
    // The null test matters once a caller negates this: a null TIPO makes the conjunction false,
    // so its negation is true, whereas the comparison alone would be unknown both ways and drop
    // the sheet.
    return Condicao::e({Condicao::nao(Condicao::nulo(Coluna::TipoEntidadeDespesa)),
                        Condicao::em(Coluna::TipoEntidadeDespesa, {QStringLiteral("8")})});
}

LayoutEstadualRgf1::CondicaoDaDespesa LayoutEstadualRgf1::daEdicaoNacional(Forma forma, int ano, int codigoLinha,
                                                                           bool atual, const Colunas& k) const
{
    const MontaAnexoRgf1::CondicaoDaRegra r = nacional().regraDaEdicao(ano, codigoLinha, atual, k);
    // A line that edition lacks becomes a condition matching nothing, so it keeps a rule, one that
    // finds no commitments.
    if (!r.existe)
        return {forma, nenhuma(), false};
    return {forma, r.condicao, r.apuradoAntes};
}

std::optional<regras::Regra> LayoutEstadualRgf1::regraDaLinha(int codigoLinha, bool atual, const QString& filtroAno,
                                                              int mesReferencia) const
{
    const bool ate = filtroAno.trimmed() == QLatin1String("<=");
    if (!ate && filtroAno.trimmed() != QLatin1String(">="))
        return std::nullopt;
    // The hooks are not asked about a line the catalogue lacks or gives another filtro, so a
    // subclass may answer by code without checking that itself.
    const QVector<LinhaAnexo> todas = linhas();
    if (std::none_of(todas.cbegin(), todas.cend(),
                     [codigoLinha](const LinhaAnexo& l) { return l.codigo == codigoLinha && l.filtro == kSql; }))
        return std::nullopt;
    // Order matters when a line could answer to more than one hook: another origin wins over
    // revenue, and revenue over expense.
    if (std::optional<regras::Regra> outra = regraDeOutraOrigem(codigoLinha, atual, ate, mesReferencia))
        return outra;
    if (const std::optional<CondicaoDaReceita> receita = condicaoDaReceita(codigoLinha, atual))
        return regraDeReceita(*receita, ate, mesReferencia);
    // The monthly part reads the sheet's source and complement; the unpaid commitments' parts the
    // commitment's source and the sheet's complement.
    const std::optional<CondicaoDaDespesa> mensal = condicaoDaDespesa(
        codigoLinha, atual, mesReferencia, {regras::Coluna::FonteDespesa, regras::Coluna::ComplementoDespesa});
    if (!mensal)
        return std::nullopt;
    // Same line, other columns. Whether an override answers must not depend on the columns, as
    // only the first answer is tested.
    const std::optional<CondicaoDaDespesa> restos = condicaoDaDespesa(
        codigoLinha, atual, mesReferencia, {regras::Coluna::FonteEmpenho, regras::Coluna::ComplementoDespesa});
    MontaAnexoRgf1::DespesaDaRegra d;
    d.mensal = mensal->condicao;
    // A line whose monthly condition tests the liquidation's month supplies another one for the
    // unpaid part. The shape and the accrual limit come from the monthly answer alone.
    d.restos = restos->restos ? *restos->restos : restos->condicao;
    d.apuradoAntes = mensal->apuradoAntes;
    d.extraDosRestos = extraDosRestos(mensal->forma);
    d.semAnoAnterior = mensal->forma == Forma::Ro2021;
    regras::Regra r = nacional().regraDeDespesa(d, ate, mesReferencia);
    if (mensal->descontoSePositivo) {
        // Each month less, where positive, its liquidations the deduction's condition admits too; the
        // statement has no "RE" row, and the rule neither RESTOS nor EMPENHOS.
        r.valores.erase(
            std::remove_if(r.valores.begin(), r.valores.end(),
                           [](const regras::ValorRegra& v) { return !v.nome.startsWith(QLatin1String("MES")); }),
            r.valores.end());
        // The deduction narrows the month's own parcels, so it takes off a subset of what was
        // added. With 100 in the month and 30 admitted, 70 remains; if the admitted sum is -30,
        // the month stays at 100.
        for (regras::ValorRegra& v : r.valores)
            for (const regras::Parcela& p : v.parcelas)
                v.descontoSePositivo.append(
                    {p.origem, regras::Condicao::e({p.condicao, *mensal->descontoSePositivo}), p.sinal});
    }
    return r;
}
