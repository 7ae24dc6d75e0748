/*
 * Builds the lines, sum lists and ledger rules for the statement of guarantees granted and
 * counter-guarantees received. The context's variant selects an edition, which decides whether the
 * adjusted-revenue lines appear and at which code the counter-guarantees start. The lines and sums
 * take their codes from that start, while account lookup translates a code back to the numbering
 * of the one shared account table. A line with accounts gets a rule on debit balances over the
 * months given at construction; subtotals and section totals are described by the sum lists
 * instead.
 */
#include "annexes/rgf/MontaAnexoRgf3.h"

#include "annexes/rgf/RegrasDoRazaoRgf.h"

// These two values are both the section tag written into each line and sum and the keys that
// somas() compares its argument with, so all uses must share them.
const QString MontaAnexoRgf3::kGarantias = QStringLiteral("GARANTIAS");
const QString MontaAnexoRgf3::kContraGarantias = QStringLiteral("CONTRA_GARANTIAS");

namespace {

// The filter only labels a line: regraDoTipo() decides by the accounts found, not by this text. A
// line marked "SQL" therefore also needs an entry in kContasRgf3, as 2, 3, 5, 6, 19, 20, 22 and 23
// have.
const QString kSql = QStringLiteral("SQL");
const QString kSoma = QStringLiteral("SOMA");

LinhaAnexo linha(int codigo, const QString& secao, int nivel1, int nivel2, const QString& descricao,
                 const QString& filtro, const QString& grupo)
{
    LinhaAnexo l;
    l.niveis = {nivel1, nivel2};
    l.codigo = codigo;
    l.descricao = descricao;
    l.filtro = filtro;
    l.tipoRelatorio = secao;
    l.tipoImpressao = grupo;
    return l;
}

// Lines 1 to 11, the guarantees granted, alike in both variants.
QVector<LinhaAnexo> garantiasConcedidas()
{
    const QString& g = MontaAnexoRgf3::kGarantias;
    const QString externas = QStringLiteral("  Em Operações de Crédito Externas");
    const QString internas = QStringLiteral("  Em Operações de Crédito Internas");
    return {
        linha(1, g, 1, 0, QStringLiteral("AOS ESTADOS (I)"), kSoma, QStringLiteral("1")),
        linha(2, g, 1, 1, externas, kSql, QStringLiteral("1")),
        linha(3, g, 1, 2, internas, kSql, QStringLiteral("1")),
        linha(4, g, 2, 0, QStringLiteral("AOS MUNICÍPIOS (II)"), kSoma, QStringLiteral("1")),
        linha(5, g, 2, 1, externas, kSql, QStringLiteral("1")),
        linha(6, g, 2, 2, internas, kSql, QStringLiteral("1")),
        linha(7, g, 3, 0, QStringLiteral("ÀS ENTIDADES CONTROLADAS (III)"), kSoma, QStringLiteral("1")),
        linha(8, g, 3, 1, externas, kSoma, QStringLiteral("1")),
        linha(9, g, 3, 2, internas, kSoma, QStringLiteral("1")),
        linha(10, g, 4, 0, QStringLiteral("POR MEIO DE FUNDOS E PROGRAMAS (IV)"), kSoma, QStringLiteral("1")),
        linha(11, g, 5, 0, QStringLiteral("TOTAL GARANTIAS CONCEDIDAS (V) = (I + II + III + IV)"), kSoma,
              QStringLiteral("2")),
    };
}

// The counter-guarantees from `primeiro` on, numbered from roman numeral `romano` (IX, or VII in 2019).
QVector<LinhaAnexo> contraGarantias(int primeiro, const QStringList& romanos)
{
    const QString& c = MontaAnexoRgf3::kContraGarantias;
    const QString externas = QStringLiteral("  Em Garantia às operações de Crédito Externas");
    const QString internas = QStringLiteral("  Em Garantia às operações de Crédito Internas");
    const int p = primeiro;
    return {
        linha(p, c, 1, 0, QStringLiteral("DOS ESTADOS (%1)").arg(romanos.at(0)), kSoma, QStringLiteral("1")),
        linha(p + 1, c, 1, 1, externas, kSql, QStringLiteral("1")),
        linha(p + 2, c, 1, 2, internas, kSql, QStringLiteral("1")),
        linha(p + 3, c, 2, 0, QStringLiteral("DOS MUNICÍPIOS (%1)").arg(romanos.at(1)), kSoma, QStringLiteral("1")),
        linha(p + 4, c, 2, 1, externas, kSql, QStringLiteral("1")),
        linha(p + 5, c, 2, 2, internas, kSql, QStringLiteral("1")),
        linha(p + 6, c, 3, 0, QStringLiteral("DAS ENTIDADES CONTROLADAS (%1)").arg(romanos.at(2)), kSoma,
              QStringLiteral("1")),
        linha(p + 7, c, 3, 1, externas, kSoma, QStringLiteral("1")),
        linha(p + 8, c, 3, 2, internas, kSoma, QStringLiteral("1")),
        linha(p + 9, c, 4, 0, QStringLiteral("EM GARANTIAS POR MEIO DE FUNDOS E PROGRAMAS (%1)").arg(romanos.at(3)),
              kSoma, QStringLiteral("1")),
        linha(p + 10, c, 5, 0,
              QStringLiteral("TOTAL CONTRAGARANTIAS RECEBIDAS (%1) = (%2 + %3 + %4 + %5)")
                  .arg(romanos.at(4), romanos.at(0), romanos.at(1), romanos.at(2), romanos.at(3)),
              kSoma, QStringLiteral("2")),
    };
}

SomaAnexo soma(int alvo, const QString& lista, const QString& secao)
{
    SomaAnexo s;
    s.alvo = alvo;
    s.lista = lista;
    s.tipoRelatorio = secao;
    return s;
}

// Joins one root with each ending, keeping their order: "8121402" with "01" gives "812140201".
QStringList prefixosComFinais(const QString& raiz, const QStringList& finais)
{
    QStringList p;
    for (const QString& f : finais)
        p << raiz + f;
    return p;
}

} // namespace

MontaAnexoRgf3::MontaAnexoRgf3(const ContextoCatalogo& contexto, const QStringList& mesesDosPeriodos)
    : CatalogoAnexo(contexto), m_meses(mesesDosPeriodos)
{
}

namespace {

// The guarantees in force are debit balances of 8121..., the counter-guarantees of 8111...
const QStringList kGarantiaExterna{"01", "04", "07", "10", "13", "16", "19"};
// The internal guarantees have one ending more than the external ones, "22", so the two lists
// can't be merged.
const QStringList kGarantiaInterna{"01", "04", "07", "10", "13", "16", "19", "22"};
// One list serves external and internal counter-guarantees alike; only the roots in the table
// below differ. These lists must stay defined above kContasRgf3, which reads them while it is
// itself being initialised.
const QStringList kContraGarantia{"01", "03", "05", "98"};

// The accounts of the "SQL" lines, by their code in the numbering of 2020.
const EdicaoDeTabela<QStringList> kContasRgf3{
    {2, prefixosComFinais(QStringLiteral("8121402"), kGarantiaExterna)},
    {3, prefixosComFinais(QStringLiteral("8121401"), kGarantiaInterna)},
    {5, prefixosComFinais(QStringLiteral("8121502"), kGarantiaExterna)},
    {6, prefixosComFinais(QStringLiteral("8121501"), kGarantiaInterna)},
    {19, prefixosComFinais(QStringLiteral("8111404"), kContraGarantia)},
    {20, prefixosComFinais(QStringLiteral("8111403"), kContraGarantia)},
    {22, prefixosComFinais(QStringLiteral("8111504"), kContraGarantia)},
    {23, prefixosComFinais(QStringLiteral("8111503"), kContraGarantia)},
};

// The values are the adjusted-revenue flag, the first counter-guarantee code and the account
// table. The second row's range also takes in 2019, so the narrower row stands first. Both point
// to the same table because contas() evens out the shift in codes.
const Edicao<EdicaoRgf3> kEdicoesRgf3[] = {
    {2019, 2019, layouts::kTodos, {false, 16, &kContasRgf3}},
    {0, kSemFim, layouts::kTodos, {true, 18, &kContasRgf3}},
};

} // namespace

// The result of the lookup is dereferenced unchecked, so the rows must leave no variant without a
// match; the open-ended row for all layouts serves that purpose.
const EdicaoRgf3& MontaAnexoRgf3::edicao(const VarianteAnexo& variante)
{
    return *edicaoDe(variante, kEdicoesRgf3);
}

const EdicaoRgf3& MontaAnexoRgf3::edicao() const
{
    return edicao(VarianteAnexo::de(contexto()));
}

QVector<LinhaAnexo> MontaAnexoRgf3::linhas(const QString& secao) const
{
    const QString& g = kGarantias;
    QVector<LinhaAnexo> l = garantiasConcedidas();
    if (!edicao().rclAjustada) {
        l << linha(12, g, 6, 0, QStringLiteral("RECEITA CORRENTE LÍQUIDA - RCL (VI)"), kSoma, QStringLiteral("3"))
          << linha(13, g, 7, 0, QStringLiteral("% do TOTAL DAS GARANTIAS sobre a RCL"), kSoma, QStringLiteral("4"))
          << linha(14, g, 8, 0, QStringLiteral("LIMITE DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL - <22%>"), kSoma,
                   QStringLiteral("5"))
          << linha(15, g, 9, 0, QStringLiteral("LIMITE DE ALERTA (inciso III do §1º do art. 59 da LRF) - <19,8%>"),
                   kSoma, QStringLiteral("6"));
        // Counter-guarantees take codes 16 to 26 here, and their numerals go on from VI, the last
        // one used above.
        l << contraGarantias(16, {QStringLiteral("VII"), QStringLiteral("VIII"), QStringLiteral("IX"),
                                  QStringLiteral("X"), QStringLiteral("XI")});
    } else {
        l << linha(12, g, 6, 0, QStringLiteral("RECEITA CORRENTE LÍQUIDA - RCL (VI)"), kSoma, QStringLiteral("3"))
          << linha(13, g, 6, 0,
                   QStringLiteral("(-) Transferências obrigatórias da União relativas às emendas individuais (art. "
                                  "166-A, § 1º, da CF) (VII)"),
                   kSoma, QStringLiteral("4"))
          << linha(14, g, 6, 0,
                   QStringLiteral("RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DE ENDIVIDAMENTO (VIII) "
                                  "= (VI - VII)"),
                   kSoma, QStringLiteral("5"))
          << linha(15, g, 7, 0, QStringLiteral("% do TOTAL DAS GARANTIAS sobre a RCL AJUSTADA (V/VIII)"), kSoma,
                   QStringLiteral("6"))
          << linha(16, g, 8, 0, QStringLiteral("LIMITE DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL - <22%>"), kSoma,
                   QStringLiteral("7"))
          << linha(17, g, 9, 0, QStringLiteral("LIMITE DE ALERTA (inciso III do §1º do art. 59 da LRF) - <19,8%>"),
                   kSoma, QStringLiteral("8"));
        l << contraGarantias(18, {QStringLiteral("IX"), QStringLiteral("X"), QStringLiteral("XI"),
                                  QStringLiteral("XII"), QStringLiteral("XIII")});
    }
    return daSecao(l, secao);
}

// An empty section gives the sums of both. Within a section the total comes last, since it adds
// subtotals that the earlier sums fill. Each term in a list, the last included, is followed by
// "+".
QVector<SomaAnexo> MontaAnexoRgf3::somas(const QString& secao) const
{
    QVector<SomaAnexo> s;
    if (secao.isEmpty() || secao == kGarantias) {
        s << soma(1, QStringLiteral("2+3+"), kGarantias) << soma(4, QStringLiteral("5+6+"), kGarantias)
          << soma(7, QStringLiteral("8+9+"), kGarantias) << soma(11, QStringLiteral("1+4+7+10+"), kGarantias);
    }
    if (secao.isEmpty() || secao == kContraGarantias) {
        const int p = edicao().primeiraContraGarantia;
        const auto cod = [p](int deslocamento) { return QString::number(p + deslocamento); };
        s << soma(p, cod(1) + "+" + cod(2) + "+", kContraGarantias)
          << soma(p + 3, cod(4) + "+" + cod(5) + "+", kContraGarantias)
          << soma(p + 6, cod(7) + "+" + cod(8) + "+", kContraGarantias)
          << soma(p + 10, cod(0) + "+" + cod(3) + "+" + cod(6) + "+" + cod(9) + "+", kContraGarantias);
    }
    return s;
}

// Gives the account prefixes of a line, or an empty list for a code without an entry, such as a
// subtotal or a revenue line.
QStringList MontaAnexoRgf3::contas(int codigo) const
{
    const EdicaoRgf3& e = edicao();
    const int c = codigo >= e.primeiraContraGarantia ? codigo + 18 - e.primeiraContraGarantia : codigo;
    return e.contas->valor(c).value_or(QStringList());
}

// One check covers both editions, as they share the table. Each message is prefixed with the
// table's name so that its source can be told.
QStringList MontaAnexoRgf3::problemasDasEdicoes()
{
    QStringList p;
    for (const QString& x : kContasRgf3.problemas())
        p << QStringLiteral("kContasRgf3: ") + x;
    return p;
}

// The type has no influence: the line's accounts and the configured months alone determine the
// rule. Without months no line gets one, though linhas() and somas() still work.
std::optional<regras::Regra> MontaAnexoRgf3::regraDoTipo(int codigo, int tipo) const
{
    Q_UNUSED(tipo);
    const QStringList c = contas(codigo);
    // A line without accounts has no rule: it would sum the whole ledger.
    if (c.isEmpty() || m_meses.isEmpty())
        return std::nullopt;
    // The debit balances of the line's accounts, of the entries of an entity there is.
    const regras::Condicao linha = regras::Condicao::e({razaoRgf::contas(c), regras::entidadeDoLancamentoExiste()});
    // The same condition is passed directly and through the callback, which ignores its number, so
    // no period narrows or widens the accounts. The callback holds `linha` by reference and must
    // not be kept beyond this call.
    return razaoRgf::saldos(regras::Origem::LancamentoRazao, razaoRgf::Saldo::Devedor, linha, m_meses,
                            [&linha](int) { return linha; });
}
