/*
 * Defines the element names of the budget guidelines sections as grids: a list of families, each a
 * name stem with a row code, crossed with a list of year suffixes. GradeXml turns the two lists
 * into names and finds a family by name or by code. SecaoGradeXml reads and writes the elements of
 * its section, checking a name given by the caller against the grid first. Each section type
 * supplies its own grid through gradeDoTipo, built on the first call and shared from then on.
 */
#include "export/xml/XmlRemessaLdo.h"

#include "export/xml/ErroXml.h"

namespace {

using Familias = QVector<GradeXml::Familia>;

// Puts the common prefix before a stem: "ReceitaTotal" gives "valorReceitaTotal".
QString comValor(const char* radical)
{
    return QStringLiteral("valor") + QLatin1String(radical);
}

// A name stem and the code of its row. The position in a table also matters, because it becomes
// the family's index in the grid.
struct Radical
{
    const char* nome;
    int codigo;
};

// The seven fiscal goals, with the COD of their rows in LDO_META and LDO_COMPARADA (constant
// prices: the code + 8).
const Radical kMetas[] = {
    {"ReceitaTotal", 1},
    {"ReceitasPrimarias", 2},
    {"DespesaTotal", 3},
    {"DespesasPrimarias", 4},
    {"ResultadoNominal", 6},
    {"DividaPublicaConsolidada", 7},
    {"DividaConsolidadaLiquida", 8},
};

// Code 4 is skipped on purpose of the table: a row with it belongs to no family, and
// familiaDoCodigo answers -1.
const Radical kEvolucaoPL06[] = {
    {"Patrimonio", 1}, {"Reservas", 2}, {"Resultado", 3}, {"PatrimonioRP", 5}, {"ReservasRP", 6}, {"ResultadoRP", 7},
};

// The codes have gaps, so a family's index is not its code: "Investimentos" has code 8 and index
// 2.
const Radical kAlienacaoAtivo07[] = {
    {"AlienacaoBensMoveis", 3},
    {"AlienacaoBensImoveis", 4},
    {"Investimentos", 8},
    {"InversoesFinanceiras", 9},
    {"AmortizacaoDivida", 10},
    {"RGPS", 12},
    {"RPPS", 13},
};

// The pension plan ("PP") and the financial plan ("PF") of the own scheme, with the COD of their
// rows in LDO_RPPS.
const Radical kReceitasDespesasPrevidenciarias08[] = {
    {"PPRCoContribuicoesSeguradosPessoalCivilAtivo", 4},
    {"PPRCoContribuicoesSeguradosPessoalCivilInativo", 5},
    {"PPRCoContribuicoesSeguradosPessoalCivilPensionista", 6},
    {"PPRCoContribuicoesSeguradosPessoalMilitarAtivo", 8},
    {"PPRCoContribuicoesSeguradosPessoalMilitarInativo", 9},
    {"PPRCoContribuicoesSeguradosPessoalMilitarPensionista", 10},
    {"PPRCoContribuicoesPatronaisPessoalCivilAtivo", 13},
    {"PPRCoContribuicoesPatronaisPessoalCivilInativo", 14},
    {"PPRCoContribuicoesPatronaisPessoalCivilPensionista", 15},
    {"PPRCoContribuicoesPatronaisPessoalMilitarAtivo", 17},
    {"PPRCoContribuicoesPatronaisPessoalMilitarInativo", 18},
    {"PPRCoContribuicoesPatronaisPessoalMilitarPensionista", 19},
    {"PPRCoContribuicoesPatronaisParcelamento", 20},
    {"PPRCoReceitaPatrimonialImobiliaria", 22},
    {"PPRCoReceitaPatrimonialMobiliarios", 23},
    {"PPRCoReceitaPatrimonialOutras", 24},
    {"PPRCoReceitaServicos", 25},
    {"PPRCoReceitaAportePeriodico", 26},
    {"PPRCoCompensacaoRGPSRPPS", 28},
    {"PPRCoDemaisReceitasCorrentes", 29},
    {"PPRCaAlienacaoBens", 31},
    {"PPRCaAmortizacaoEmprestimos", 32},
    {"PPRCaOutrasReceitasCapital", 33},
    {"PPDAdDespesasCorrentes", 36},
    {"PPDAdDespesasCapital", 37},
    {"PPDPrPessoalCivilAposentadorias", 40},
    {"PPDPrPessoalCivilPensoes", 41},
    {"PPDPrPessoalCivilOutros", 42},
    {"PPDPrPessoalMilitarReformas", 44},
    {"PPDPrPessoalMilitarPensoes", 45},
    {"PPDPrPessoalMilitarOutros", 46},
    {"PPDPrCompensacaoRPPSRGPS", 48},
    {"PPDPrDemaisDespesasPrevidenciarias", 49},
    {"PPRecursosRPPSArrecadadosExerciciosAnteriores", 52},
    {"PPReservaOrcamentariaRPPS", 53},
    {"PPAPAContribuicaoPatronalSuplementar", 54},
    {"PPAPAAportePeriodicosValoresPredefinidos", 55},
    {"PPAOutrosAportes", 56},
    {"PPARecursosCoberturaDeficitFinanceiro", 57},
    {"PPBDCaixaEquivalentes", 58},
    {"PPBDInvestimentosAplicacoes", 59},
    {"PPBDOutros", 60},
    {"PFRCoContribuicoesSeguradosPessoalCivilAtivo", 64},
    {"PFRCoContribuicoesSeguradosPessoalCivilInativo", 65},
    {"PFRCoContribuicoesSeguradosPessoalCivilPensionista", 66},
    {"PFRCoContribuicoesSeguradosPessoalMilitarAtivo", 68},
    {"PFRCoContribuicoesSeguradosPessoalMilitarInativo", 69},
    {"PFRCoContribuicoesSeguradosPessoalMilitarPensionista", 70},
    {"PFRCoContribuicoesPatronaisPessoalCivilAtivo", 73},
    {"PFRCoContribuicoesPatronaisPessoalCivilInativo", 74},
    {"PFRCoContribuicoesPatronaisPessoalCivilPensionista", 75},
    {"PFRCoContribuicoesPatronaisPessoalMilitarAtivo", 77},
    {"PFRCoContribuicoesPatronaisPessoalMilitarInativo", 78},
    {"PFRCoContribuicoesPatronaisPessoalMilitarPensionista", 79},
    {"PFRCoContribuicoesPatronaisParcelamento", 80},
    {"PFRCoReceitaPatrimonialImobiliaria", 82},
    {"PFRCoReceitaPatrimonialMobiliarios", 83},
    {"PFRCoReceitaPatrimonialOutras", 84},
    {"PFRCoReceitaServicos", 85},
    {"PFRCoCompensacaoRGPSRPPS", 87},
    {"PFRCoDemaisReceitasCorrentes", 88},
    {"PFRCaAlienacaoBens", 90},
    {"PFRCaAmortizacaoEmprestimos", 91},
    {"PFRCaOutrasReceitasCapital", 92},
    {"PFDAdDespesasCorrentes", 95},
    {"PFDAdDespesasCapital", 96},
    {"PFDPrPessoalCivilAposentadorias", 99},
    {"PFDPrPessoalCivilPensoes", 100},
    {"PFDPrPessoalCivilOutros", 101},
    {"PFDPrPessoalMilitarReformas", 103},
    {"PFDPrPessoalMilitarPensoes", 104},
    {"PFDPrPessoalMilitarOutros", 105},
    {"PFDPrCompensacaoRPPSRGPS", 107},
    {"PFDPrDemaisDespesasPrevidenciarias", 108},
    {"PFARecursosCoberturaInsuficienciasFinanceiras", 111},
    {"PFARecursosFormacaoReserva", 112},
};

// The COD of their rows in LDO_MARGEM.
const Radical kMargemExpansaoDespesas11[] = {
    {"AumentoPermanenteReceita", 1},
    {"TransferenciasConstitucionais", 2},
    {"TransferenciasFUNDEB", 3},
    {"ReducaoPermanenteDespesa", 5},
    {"NovasDOCC", 8},
    {"NovasDOCCGeradasPPP", 9},
};

// Converts a table in its own order, adding the offset to each code; the array size is deduced, so
// a new row needs no other change. With an offset of 8, code 3 becomes 11.
template <size_t N> Familias familias(const Radical (&radicais)[N], int deslocamento = 0)
{
    Familias f;
    for (const Radical& r : radicais)
        f.push_back({comValor(r.nome), r.codigo + deslocamento});
    return f;
}

} // namespace

// Indexes each full name by the position of its family, so the suffix need not be parsed out of a
// name later. The loops must use the members, since the parameters have already been moved from.
GradeXml::GradeXml(QVector<Familia> familias, QStringList sufixos)
    : m_familias(std::move(familias)), m_sufixos(std::move(sufixos))
{
    for (int f = 0; f < m_familias.size(); ++f)
        for (const QString& s : m_sufixos)
            m_porNome.insert(m_familias.at(f).nome + s, f);
}

// Lists the names family by family, with the suffixes running fastest: the names of the first
// family for each suffix come before those of the second.
QStringList GradeXml::nomes() const
{
    QStringList n;
    for (int f = 0; f < m_familias.size(); ++f)
        for (int s = 0; s < m_sufixos.size(); ++s)
            n << nome(f, s);
    return n;
}

// Code 0 marks a family without a row of its own, so it is refused before the search; otherwise it
// would match the first such family. An unknown code also gives -1, which the caller must test
// before using it as an index.
int GradeXml::familiaDoCodigo(int codigo) const
{
    if (codigo != 0)
        for (int f = 0; f < m_familias.size(); ++f)
            if (m_familias.at(f).codigo == codigo)
                return f;
    return -1;
}

// Stops a wrong name before the document is touched: it must belong to the grid and be of the
// expected kind, text or number. It hands back the caller's own name, so the check can sit inside
// the call that uses it.
const QString& SecaoGradeXml::confere(const QString& nome, bool texto) const
{
    const int f = m_grade->familia(nome);
    if (f < 0)
        throw ErroXml(QStringLiteral("O elemento %1 não pertence a %2.").arg(nome, this->nome()));
    if (m_grade->familias().at(f).texto != texto)
        throw ErroXml(QStringLiteral("O elemento %1 de %2 não é %3.")
                          .arg(nome, this->nome(), texto ? QStringLiteral("texto") : QStringLiteral("numérico")));
    return nome;
}

qint64 SecaoGradeXml::valor(const QString& nome) const
{
    return int64(confere(nome, false));
}

void SecaoGradeXml::setValor(const QString& nome, qint64 valor) const
{
    setInt64(confere(nome, false), valor);
}

// Builds the name from the two indices and goes through the checked version above, so a text
// family is refused here too.
void SecaoGradeXml::setValor(int familia, int sufixo, qint64 valor) const
{
    setValor(m_grade->nome(familia, sufixo), valor);
}

QString SecaoGradeXml::texto(const QString& nome) const
{
    // The class name is needed: a plain texto would find this method again and recurse without
    // end. The same holds for setTexto below.
    return ElementoXml::texto(confere(nome, true));
}

void SecaoGradeXml::setTexto(const QString& nome, const QString& valor) const
{
    ElementoXml::setTexto(confere(nome, true), valor);
}

// Writes zero in each element from the family with index primeira to the last, leaving earlier
// families alone; an index past the end writes nothing. The names come from the grid itself, so
// confere is not needed, and the family's kind picks the text "0" or the number 0.
void SecaoGradeXml::zera(int primeira) const
{
    for (int f = primeira; f < m_grade->familias().size(); ++f)
        for (int s = 0; s < m_grade->sufixos().size(); ++s) {
            const QString nome = m_grade->nome(f, s);
            if (m_grade->familias().at(f).texto)
                ElementoXml::setTexto(nome, QStringLiteral("0"));
            else
                setInt64(nome, 0);
        }
}

// Twelve families by three suffixes make 36 elements. Indices 0 to 2 are the projections, 3 to 9
// the goals, and 10 and 11 the PPP pair, so zera(3) would keep the projections. The inflation is
// the only text family.
const GradeXml& XmlMetasAnuais03Tipo::gradeDoTipo()
{
    static const GradeXml grade = [] {
        Familias f{
            {comValor("InflacaoProjetada"), 0, true}, {comValor("ProjecaoPIB"), 0}, {comValor("ProjecaoRCL"), 0}};
        f += familias(kMetas);
        f += Familias{{comValor("ReceitasAdvindasPPP"), 9}, {comValor("DespesasGeradasPPP"), 10}};
        return GradeXml(f, {QStringLiteral("_Ano"), QStringLiteral("_Ano_1"), QStringLiteral("_Ano_2")});
    }();
    return grade;
}

// The planned and realised families alternate after the first three: goal k of kMetas, counted
// from 0, is at 3 + 2k and 4 + 2k, so "DespesaTotal" (k = 2) is at 7 and 8. No row codes are
// given. The single empty suffix leaves the names as they are.
const GradeXml& XmlMetasExerciciosAnteriores04Tipo::gradeDoTipo()
{
    static const GradeXml grade = [] {
        Familias f{{comValor("ProjecaoPIB")}, {comValor("RealizacaoPIB")}, {comValor("RCL")}};
        for (const Radical& r : kMetas)
            f += Familias{{comValor("Previsto") + QLatin1String(r.nome)},
                          {comValor("Realizado") + QLatin1String(r.nome)}};
        return GradeXml(f, {QString()});
    }();
    return grade;
}

// The current-price families come first with codes 1 to 8, then the constant-price ones with 9 to
// 16, so the two groups never share a code. "ReceitaTotal" is code 1 in the first and 9 in the
// second. The suffix "Ano" has no underscore, giving "valorCorrenteReceitaTotalAno".
const GradeXml& XmlMetasComparadas05Tipo::gradeDoTipo()
{
    static const GradeXml grade = [] {
        Familias f;
        for (const auto& [base, deslocamento] : {std::pair{"Corrente", 0}, std::pair{"Constante", 8}})
            for (const Radical& r : kMetas)
                f.push_back({comValor(base) + QLatin1String(r.nome), r.codigo + deslocamento});
        return GradeXml(f, {QStringLiteral("_Ano_3"), QStringLiteral("_Ano_2"), QStringLiteral("_Ano_1"),
                            QStringLiteral("Ano"), QStringLiteral("_1_Ano"), QStringLiteral("_2_Ano")});
    }();
    return grade;
}

namespace {

// The order fixes the suffix index in both grids that use it: 0 is "_Ano_2" and 2 is "_Ano_4".
const QStringList kAnosAnteriores = {QStringLiteral("_Ano_2"), QStringLiteral("_Ano_3"), QStringLiteral("_Ano_4")};

} // namespace

const GradeXml& XmlEvolucaoPL06Tipo::gradeDoTipo()
{
    static const GradeXml grade(familias(kEvolucaoPL06), kAnosAnteriores);
    return grade;
}

const GradeXml& XmlAlienacaoAtivo07Tipo::gradeDoTipo()
{
    static const GradeXml grade(familias(kAlienacaoAtivo07), kAnosAnteriores);
    return grade;
}

// The suffixes run the other way round from kAnosAnteriores: index 0 is "_Ano_4" here, so an index
// taken from the sections above would write to a different year.
const GradeXml& XmlReceitasDespesasPrevidenciarias08Tipo::gradeDoTipo()
{
    static const GradeXml grade(familias(kReceitasDespesasPrevidenciarias08),
                                {QStringLiteral("_Ano_4"), QStringLiteral("_Ano_3"), QStringLiteral("_Ano_2")});
    return grade;
}

// The list holds one empty suffix and must not be left empty: without an entry the grid would have
// no names at all.
const GradeXml& XmlMargemExpansaoDespesas11Tipo::gradeDoTipo()
{
    static const GradeXml grade(familias(kMargemExpansaoDespesas11), {QString()});
    return grade;
}
