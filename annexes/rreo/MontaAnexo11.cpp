#include "annexes/rreo/MontaAnexo11.h"

#include "annexes/engine/VarianteAnexo.h"

using namespace regras;

const QString MontaAnexo11::kReceita = QStringLiteral("RECEITA");
const QString MontaAnexo11::kDespesa = QStringLiteral("DESPESA");
const QString MontaAnexo11::kSaldo = QStringLiteral("SALDO");

namespace {

QString s(const char* texto)
{
    return QString::fromUtf8(texto);
}

LinhaAnexo linha(int codigo, int n1, int n2, int n3, const char* filtro, const char* descricao, const QString& secao)
{
    LinhaAnexo l;
    l.niveis = {n1, n2, n3};
    l.codigo = codigo;
    l.filtro = s(filtro);
    l.descricao = s(descricao);
    l.tipoRelatorio = secao;
    return l;
}

// The classes of line 12's pension expense: list A of 2020 and 2021, list B from 2022.
const QStringList kPrevidenciaA{
    QStringLiteral("3.1.90.01"),    QStringLiteral("3.1.90.03"),    QStringLiteral("3.1.90.05"),
    QStringLiteral("3.1.90.91"),    QStringLiteral("3.1.90.92"),    QStringLiteral("3.1.90.94"),
    QStringLiteral("3.1.91.13.08"), QStringLiteral("3.1.91.13.10"), QStringLiteral("3.1.91.13.11"),
    QStringLiteral("3.1.91.13.12"), QStringLiteral("3.1.91.13.20"), QStringLiteral("3.1.91.13.21"),
    QStringLiteral("3.1.91.13.22"), QStringLiteral("3.1.91.13.23"), QStringLiteral("3.3.91.97")};
const QStringList kPrevidenciaB{
    QStringLiteral("3.1.90.01"),    QStringLiteral("3.1.90.03"),    QStringLiteral("3.1.90.91"),
    QStringLiteral("3.1.90.92"),    QStringLiteral("3.1.90.94"),    QStringLiteral("3.1.91.13.02"),
    QStringLiteral("3.1.91.13.08"), QStringLiteral("3.1.91.13.10"), QStringLiteral("3.1.91.13.11"),
    QStringLiteral("3.1.91.13.12"), QStringLiteral("3.1.91.13.20"), QStringLiteral("3.1.91.13.21"),
    QStringLiteral("3.1.91.13.22"), QStringLiteral("3.1.91.13.23"), QStringLiteral("3.3.91.97")};

// What the lines sum in one edition of the annex.
struct FontesAnexo11
{
    bool codigosIntra = true;            // lines 2 to 4 also take the intra-budget codes (8..)
    QStringList fontesAlienacao;         // the sources of lines 2 to 4; none: any source
    QStringList fontesExcluidas;         // the sources lines 2 to 4 leave out
    QStringList codigosRendimentos;      // line 5's codes
    QStringList fontesRendimentos;       // and sources
    QStringList fontesDespesa;           // the sources of lines 8, 9 and 12
    QStringList fontesAmortizacao;       // the sources of line 10
    QStringList classesPrevidencia;      // the classes of line 12
    bool aportesDeQualquerFonte = false; // line 12 also takes the pension entities' 3.3.91.97 of any source
    QStringList fontesSaldo;             // the sources of the bank accounts whose opening balance line 13 carries
};

const QStringList kFontesRecurso930{QStringLiteral("_.930")};
const QStringList kFontesRecurso755{QStringLiteral("_.755"), QStringLiteral("_.756")};

const Edicao<FontesAnexo11> kEdicoesAnexo11[] = {
    {2019,
     2019,
     layouts::kTodos,
     {false,
      {QStringLiteral("1.930")},
      {},
      {QStringLiteral("1321")},
      {QStringLiteral("1.930")},
      kFontesRecurso930,
      {QStringLiteral("1.930")},
      {QStringLiteral("3")},
      false,
      kFontesRecurso930}},
    {2020,
     2020,
     layouts::kTodos,
     {true,
      kFontesRecurso930,
      {},
      {QStringLiteral("1321")},
      kFontesRecurso930,
      kFontesRecurso930,
      kFontesRecurso930,
      kPrevidenciaA,
      false,
      kFontesRecurso930}},
    {2021,
     2021,
     layouts::kTodos,
     {true,
      {},
      {},
      {QStringLiteral("1321")},
      kFontesRecurso930,
      kFontesRecurso930,
      kFontesRecurso930,
      kPrevidenciaA,
      true,
      kFontesRecurso930}},
    {2022,
     2022,
     layouts::kTodos,
     {true,
      {},
      {QStringLiteral("_.800"), QStringLiteral("_.801"), QStringLiteral("_.802"), QStringLiteral("_.803")},
      {QStringLiteral("1321"), QStringLiteral("1329")},
      kFontesRecurso755,
      kFontesRecurso755,
      kFontesRecurso755,
      kPrevidenciaB,
      false,
      kFontesRecurso755}},
};

const QStringList kSoNao{QStringLiteral("N")};

// A prefix test, or every row when there is no prefix to test.
Condicao prefixosOuTodas(Coluna coluna, const QStringList& prefixos)
{
    return prefixos.isEmpty() ? Condicao() : Condicao::prefixos(coluna, prefixos);
}

} // namespace

MontaAnexo11::MontaAnexo11(const ContextoCatalogo& contexto, const QDate& dataFim)
    : CatalogoAnexo(contexto), m_dataFim(dataFim)
{
}

bool MontaAnexo11::disponivel() const
{
    return edicaoDe(VarianteAnexo::de(contexto()), kEdicoesAnexo11) != nullptr;
}

QStringList MontaAnexo11::colunasSomadas()
{
    return {QStringLiteral("DOT_ATUAL"),      QStringLiteral("ACUMULADA"),      QStringLiteral("DEMP_ACUMULADA"),
            QStringLiteral("DLIQ_ACUMULADA"), QStringLiteral("DPAG_ACUMULADA"), QStringLiteral("RP_NAO_PROCESSADOS"),
            QStringLiteral("RP_PAGOS"),       QStringLiteral("SALDO")};
}

QVector<LinhaAnexo> MontaAnexo11::linhas(const QString& secao) const
{
    if (!disponivel())
        return {};
    // The indents of the captions (one or three blanks) are the printed outline.
    const QVector<LinhaAnexo> todas = {
        linha(1, 1, 0, 0, "SOMA", "RECEITAS DE ALIENAÇÃO DE ATIVOS (I)", kReceita),
        linha(2, 1, 1, 0, "SQL", "  Receita de Alienação de Bens Móveis", kReceita),
        linha(3, 1, 2, 0, "SQL", "  Receita de Alienação de Bens Imóveis", kReceita),
        linha(4, 1, 3, 0, "SQL", "  Receita de Alienação de Bens Intangíveis", kReceita),
        linha(5, 1, 4, 0, "SQL", "  Receita de Rendimentos de Aplicações Financeiras", kReceita),
        linha(6, 2, 0, 0, "SOMA", "APLICAÇÃO DOS RECURSOS DA ALIENAÇÃO DE ATIVOS (II)", kDespesa),
        linha(7, 2, 1, 0, "SOMA", " Despesas de Capital", kDespesa),
        linha(8, 2, 1, 10, "SQL", "   Investimentos", kDespesa),
        linha(9, 2, 1, 20, "SQL", "   Inversões Financeiras", kDespesa),
        linha(10, 2, 1, 30, "SQL", "   Amortização da Dívida", kDespesa),
        linha(11, 2, 2, 0, "SOMA", " Despesas Correntes dos Regimes de Previdência", kDespesa),
        linha(12, 2, 2, 10, "SQL", "   Regime Próprio dos Servidores Públicos", kDespesa),
        linha(13, 1, 0, 0, "SQL", "VALOR (III)", kSaldo),
    };
    if (secao.isEmpty())
        return todas;
    QVector<LinhaAnexo> daSecao;
    for (const LinhaAnexo& l : todas)
        if (l.tipoRelatorio == secao)
            daSecao << l;
    return daSecao;
}

QVector<SomaAnexo> MontaAnexo11::somas(const QString& secao) const
{
    if (!disponivel())
        return {};
    const QStringList colunas = colunasSomadas();
    const QVector<SomaAnexo> receita = {{1, QStringLiteral("2+3+4+5+"), kReceita, colunas}};
    // Line 6 adds lines 7 and 11, so they are summed first.
    const QVector<SomaAnexo> despesa = {{7, QStringLiteral("8+9+10+"), kDespesa, colunas},
                                        {11, QStringLiteral("12+"), kDespesa, colunas},
                                        {6, QStringLiteral("7+11+"), kDespesa, colunas}};
    if (secao == kReceita)
        return receita;
    if (secao == kDespesa)
        return despesa;
    return secao.isEmpty() ? receita + despesa : QVector<SomaAnexo>();
}

std::optional<Regra> MontaAnexo11::regraDoTipo(int codigo, int tipo) const
{
    if (!edicaoDe(VarianteAnexo::de(contexto()), kEdicoesAnexo11))
        return std::nullopt;
    if (tipo == Receita && codigo >= 2 && codigo <= 5)
        return regraReceita(codigo);
    if (tipo == Despesa && (codigo == 8 || codigo == 9 || codigo == 10 || codigo == 12))
        return regraDespesa(codigo);
    if (tipo == Saldo && codigo == 13)
        return regraSaldo();
    return std::nullopt;
}

Regra MontaAnexo11::regraSaldo() const
{
    const FontesAnexo11& f = *edicaoDe(VarianteAnexo::de(contexto()), kEdicoesAnexo11);
    Regra r;
    r.ate = m_dataFim;
    r.valores = {{QStringLiteral("DOT_ATUAL"),
                  {{Origem::SaldoAbertura, Condicao::prefixos(Coluna::FonteConta, f.fontesSaldo)}}}};
    return r;
}

Regra MontaAnexo11::regraReceita(int codigo) const
{
    const FontesAnexo11& f = *edicaoDe(VarianteAnexo::de(contexto()), kEdicoesAnexo11);
    // The line's codes and sources, tested on a sheet's code and source.
    const auto daLinha = [&](Coluna codigoReceita, Coluna fonte) {
        if (codigo == 5)
            return Condicao::e({Condicao::prefixos(codigoReceita, f.codigosRendimentos),
                                Condicao::prefixos(fonte, f.fontesRendimentos)});
        // Movable goods, real estate and intangibles: 221, 222, 223 (and 821 .. 823 within the budget).
        const QString grupo = QString::number(19 + codigo);
        QStringList codigos{QStringLiteral("2") + grupo};
        if (f.codigosIntra)
            codigos << QStringLiteral("8") + grupo;
        QVector<Condicao> partes{Condicao::prefixos(codigoReceita, codigos), prefixosOuTodas(fonte, f.fontesAlienacao)};
        if (!f.fontesExcluidas.isEmpty())
            partes << Condicao::nao(Condicao::prefixos(fonte, f.fontesExcluidas));
        return Condicao::e(partes);
    };
    // The budget's own sheets, and the deductions of a budget sheet against the sheets of the line
    // they reduce.
    const Condicao direta =
        Condicao::e({Condicao::em(Coluna::ExtraReceita, kSoNao), daLinha(Coluna::CodigoReceita, Coluna::FonteReceita)});
    const Condicao deduzida = Condicao::e(
        {Condicao::em(Coluna::ExtraReceita, kSoNao), daLinha(Coluna::CodigoDeduzida, Coluna::FonteDeduzida)});
    Regra r;
    r.ate = m_dataFim;
    r.valores = {
        {QStringLiteral("VlAtualizado"), regras::previsaoAtualizada(direta, deduzida)},
        {QStringLiteral("VlAcumulado"), regras::arrecadacao(direta, deduzida)},
    };
    return r;
}

Regra MontaAnexo11::regraDespesa(int codigo) const
{
    const FontesAnexo11& f = *edicaoDe(VarianteAnexo::de(contexto()), kEdicoesAnexo11);
    const Condicao previdencia = Condicao::em(Coluna::TipoEntidadeDespesa, {QStringLiteral("8")});
    // The line's classes and sources, tested on the class and source a movement is read by.
    const auto daLinha = [&](Coluna classe, Coluna fonte) {
        switch (codigo) {
        case 8: // investments
            return Condicao::e(
                {Condicao::prefixos(classe, {QStringLiteral("4.4")}), Condicao::prefixos(fonte, f.fontesDespesa)});
        case 9: // financial inversions
            return Condicao::e(
                {Condicao::prefixos(classe, {QStringLiteral("4.5")}), Condicao::prefixos(fonte, f.fontesDespesa)});
        case 10: // debt amortisation
            return Condicao::e(
                {Condicao::prefixos(classe, {QStringLiteral("4.6")}), Condicao::prefixos(fonte, f.fontesAmortizacao)});
        default: { // the own pension scheme's current expense
            const Condicao regime = Condicao::e({Condicao::prefixos(classe, f.classesPrevidencia),
                                                 Condicao::prefixos(fonte, f.fontesDespesa), previdencia});
            if (!f.aportesDeQualquerFonte)
                return regime;
            return Condicao::ou(
                {regime, Condicao::e({previdencia, Condicao::prefixos(classe, {QStringLiteral("3.3.91.97")})})});
        }
        }
    };
    // The appropriations by the sheet's class; the year's commitments, liquidations and payments by
    // the class the commitment carries; the payments of the commitments carried from earlier years
    // (extra-budget sheets of the accounts 3211...) by the class and source they were carried with.
    const Condicao dotacao =
        Condicao::e({Condicao::em(Coluna::ExtraDespesa, kSoNao), daLinha(Coluna::ClasseDespesa, Coluna::FonteDespesa)});
    const Condicao execucao =
        Condicao::e({Condicao::em(Coluna::ExtraDespesa, kSoNao), daLinha(Coluna::ClasseEmpenho, Coluna::FonteDespesa)});
    const Condicao restos = Condicao::e({Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("S")}),
                                         Condicao::prefixos(Coluna::ContaDespesa, {QStringLiteral("3211")}),
                                         daLinha(Coluna::ClasseRestos, Coluna::FonteRestos)});
    Regra r;
    r.ate = m_dataFim;
    r.valores = {
        {QStringLiteral("DOT_ATUAL"), {{Origem::Dotacao, dotacao}, {Origem::AlteracaoDotacao, dotacao}}},
        {QStringLiteral("DEMP_ACUMULADA"), {{Origem::Empenho, execucao}}},
        {QStringLiteral("DLIQ_ACUMULADA"), {{Origem::Liquidacao, execucao}}},
        {QStringLiteral("DPAG_ACUMULADA"), {{Origem::Pagamento, execucao}}},
        {QStringLiteral("RP_PAGA"), {{Origem::Pagamento, restos}}},
        // Committed and not liquidated: what is left as unprocessed unpaid commitments.
        {QStringLiteral("NPROCESSADA"), {{Origem::Empenho, execucao}, {Origem::Liquidacao, execucao, -1}}},
    };
    return r;
}
