#include "annexes/rreo/MontaAnexo11.h"

#include "annexes/engine/VarianteAnexo.h"

using namespace regras;

const QString MontaAnexo11::kReceita = QStringLiteral("RECEITA");
const QString MontaAnexo11::kDespesa = QStringLiteral("DESPESA");
const QString MontaAnexo11::kSaldo = QStringLiteral("SALDO");

namespace {

// The source exclusion of the revenue lines of 2022.
const char* const kSemFontes800 =
    "and ((y.fonte_stn not like '_.800%') and (y.fonte_stn not like '_.801%') and (y.fonte_stn not like '_.802%') "
    "and (y.fonte_stn not like '_.803%')) ";
const char* const kFontes755 = "((D.FONTE_STN like '_.755%') OR (D.FONTE_STN like '_.756%'))";
const char* const kEntidadesPrevidencia = "(D.EMPRESA IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.TIPO = 8))";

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

// "(Y.CATEC_STN LIKE 'e1%') OR (Y.CATEC_STN LIKE 'e2%') ..." in parentheses.
QString disjuncao(const QStringList& elementos)
{
    QStringList partes;
    for (const QString& e : elementos)
        partes << QStringLiteral("(Y.CATEC_STN LIKE '") + e + QStringLiteral("%')");
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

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
      MontaAnexo11::elementosPrevidencia(2020),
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
      MontaAnexo11::elementosPrevidencia(2021),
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
      MontaAnexo11::elementosPrevidencia(2022),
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
    return contexto().ano >= 2019 && contexto().ano <= 2022;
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

std::optional<Regra> MontaAnexo11::regra(int codigo, int tipo) const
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
        {QStringLiteral("VlAtualizado"),
         {{Origem::PrevisaoReceita, direta},
          {Origem::AlteracaoReceita, direta},
          {Origem::PrevisaoDeducao, deduzida},
          {Origem::AlteracaoDeducao, deduzida}}},
        {QStringLiteral("VlAcumulado"), {{Origem::Arrecadacao, direta}, {Origem::ArrecadacaoDeducao, deduzida}}},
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

QString MontaAnexo11::condicaoReceita(int codigo) const
{
    const int ano = contexto().ano;
    // The prefixes of the disposal revenue, and of its intra-budget form from 2020 on.
    const char* const prefixos[][2] = {{"221", "821"}, {"222", "822"}, {"223", "823"}};
    if (codigo >= 2 && codigo <= 4) {
        const char* const* p = prefixos[codigo - 2];
        // Line 4 of 2019 and 2020 was written without the blank that closes the others.
        const QString fim = codigo == 4 && ano <= 2020 ? QString() : QStringLiteral(" ");
        if (ano == 2019)
            return QStringLiteral("and (y.codre like '%1%') and (y.fonte_stn like '1.930%')").arg(s(p[0])) + fim;
        const QString codigos =
            QStringLiteral("and ((y.codre like '%1%') or (y.codre like '%2%')) ").arg(s(p[0]), s(p[1]));
        if (ano == 2020)
            return codigos + QStringLiteral("and (y.fonte_stn like '_.930%')") + fim;
        if (ano == 2021)
            return codigos;
        if (ano == 2022)
            return codigos + s(kSemFontes800);
        return {};
    }
    if (codigo == 5) {
        if (ano == 2019)
            return QStringLiteral("and (y.codre like '1321%') and (y.fonte_stn like '1.930%') ");
        if (ano == 2020 || ano == 2021)
            return QStringLiteral("and (y.codre like '1321%') and (y.fonte_stn like '_.930%') ");
        if (ano == 2022)
            return QStringLiteral("and ((y.codre like '1321%') OR (y.codre like '1329%')) and ((y.fonte_stn like "
                                  "'_.755%') OR (y.fonte_stn like '_.756%')) ");
    }
    return {};
}

QStringList MontaAnexo11::elementosPrevidencia(int ano)
{
    QStringList lista{QStringLiteral("3.1.90.01"), QStringLiteral("3.1.90.03")};
    if (ano <= 2021)
        lista << QStringLiteral("3.1.90.05");
    lista << QStringLiteral("3.1.90.91") << QStringLiteral("3.1.90.92") << QStringLiteral("3.1.90.94");
    if (ano >= 2022)
        lista << QStringLiteral("3.1.91.13.02");
    for (const char* e : {"3.1.91.13.08", "3.1.91.13.10", "3.1.91.13.11", "3.1.91.13.12", "3.1.91.13.20",
                          "3.1.91.13.21", "3.1.91.13.22", "3.1.91.13.23", "3.3.91.97"})
        lista << s(e);
    return lista;
}

QString MontaAnexo11::condicaoDespesa(int codigo) const
{
    const int ano = contexto().ano;
    if (ano < 2019 || ano > 2022)
        return {};
    const bool fontes755 = ano == 2022;
    switch (codigo) {
    case 8:
        return fontes755 ? QStringLiteral("Y.CATEC_STN LIKE '4.4%' AND ") + s(kFontes755) + QLatin1Char(' ')
                         : QStringLiteral("Y.CATEC_STN LIKE '4.4%' AND (D.FONTE_STN like '_.930%') ");
    case 9:
        if (fontes755)
            return QStringLiteral("Y.CATEC_STN LIKE '4.5%'  AND ") + s(kFontes755) + QLatin1Char(' ');
        return ano == 2019 ? QStringLiteral("Y.CATEC_STN LIKE '4.5%'  AND (D.FONTE_STN like '_.930%' ) ")
                           : QStringLiteral("Y.CATEC_STN LIKE '4.5%'  AND (D.FONTE_STN like '_.930%') ");
    case 10:
        if (fontes755)
            return QStringLiteral("Y.CATEC_STN LIKE '4.6%'  AND ") + s(kFontes755) + QLatin1Char(' ');
        return ano == 2019 ? QStringLiteral("Y.CATEC_STN LIKE '4.6%'  AND (D.FONTE_STN like '1.930%') ")
                           : QStringLiteral("Y.CATEC_STN LIKE '4.6%'  AND (D.FONTE_STN like '_.930%') ");
    case 12:
        if (ano == 2019)
            return QStringLiteral("Y.CATEC_STN LIKE '3%' AND (D.FONTE_STN like '_.930%') AND ") +
                   s(kEntidadesPrevidencia) + QLatin1Char(' ');
        if (ano == 2020)
            return disjuncao(elementosPrevidencia(ano)) + QStringLiteral(" AND (D.FONTE_STN like '_.930%') ") +
                   QStringLiteral(" AND ") + s(kEntidadesPrevidencia) + QLatin1Char(' ');
        if (ano == 2021) {
            // The second alternative (the pension entities' element 3.3.91.97, whatever its source)
            // sits inside the parentheses with the first, so that the date, budget and
            // unpaid-commitment conditions that follow restrict both.
            return QStringLiteral("(") + disjuncao(elementosPrevidencia(ano)) +
                   QStringLiteral(" AND (D.FONTE_STN like '_.930%') ") + QStringLiteral(" AND ") +
                   s(kEntidadesPrevidencia) + QStringLiteral(" or (") + s(kEntidadesPrevidencia) +
                   QStringLiteral(" AND (Y.CATEC_STN LIKE '3.3.91.97%'))) ");
        }
        return QStringLiteral("(") + disjuncao(elementosPrevidencia(ano)) + QStringLiteral(" AND ") + s(kFontes755) +
               QStringLiteral(" ") + QStringLiteral(" AND ") + s(kEntidadesPrevidencia) + QStringLiteral(") ");
    default:
        return {};
    }
}

QString MontaAnexo11::getFiltro(int codigoLinha, int codigoTipoRelatorio) const
{
    if (!disponivel() || (codigoTipoRelatorio != 1 && codigoTipoRelatorio != 2))
        return {};
    // The program's own text of a date it holds: nothing typed reaches the statement.
    const QString d = QLatin1Char('\'') + m_dataFim.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');

    if (codigoTipoRelatorio == 1) {
        // The conditions are written on "y."; each part of the statement reads them on its own alias.
        const QString f = condicaoReceita(codigoLinha);
        const auto em = [&f](const char* alias) { return QString(f).replace(QStringLiteral("y."), s(alias)); };
        return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL, ") +
               QStringLiteral("COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                              "WHERE Y.EXTRA = 'N' ") +
               f + QStringLiteral("AND Z.DTLAN <= ") + d + QStringLiteral(" AND Y.FICHA = A.FICHA),0) AS ALTERACAO, ") +
               QStringLiteral("COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                              "WHERE Y.EXTRA = 'N' ") +
               f + QStringLiteral("AND Y.FICHA = A.FICHA ") + QStringLiteral("AND Z.DTLAN <= ") + d +
               QStringLiteral("),0) AS ARRECADACAO_ACUMULADA ") + QStringLiteral("FROM RECDIS A ") +
               QStringLiteral("WHERE A.EXTRA = 'N' ") + em("A.") + QStringLiteral("GROUP BY A.FICHA ") +
               QStringLiteral("UNION ALL ") + QStringLiteral("SELECT A.FICHA, ") +
               QStringLiteral("SUM(B.VALOR) VALORINICIAL, ") +
               QStringLiteral("COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                              "INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ WHERE Y.EXTRA = 'N' ") +
               em("X.") + QStringLiteral("AND Z.DTLAN <= ") + d +
               QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA),0) AS ALTERACAO, ") +
               QStringLiteral("COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                              "INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ WHERE Y.EXTRA = 'N' ") +
               em("X.") + QStringLiteral("AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA ") +
               QStringLiteral("AND Z.dtlan <= ") + d + QStringLiteral("),0) AS ARRECADACAO_ACUMULADA ") +
               QStringLiteral("FROM RECDIS A ") +
               QStringLiteral("INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE ") +
               QStringLiteral("INNER JOIN RECDIS C ON C.FICHA = B.FICHA ") + QStringLiteral("WHERE A.EXTRA = 'N' ") +
               em("C.") + QStringLiteral(" GROUP BY A.FICHA, B.FICHA ) ") +
               QStringLiteral("SELECT sum(VALORINICIAL) as VlPrevisto, sum(VALORINICIAL + ALTERACAO) as VlAtualizado, "
                              "sum(ARRECADACAO_ACUMULADA) as VlAcumulado FROM PREVISAO_RECEITA ");
    }

    // The expense conditions are written on the commitment (Y) and its appropriation record (D); the
    // appropriation changes read the record's category, the payments of unpaid commitments the
    // category and source the commitment carried, and the appropriations the record itself (B).
    const QString f = condicaoDespesa(codigoLinha);
    const QString f1 =
        QString(f).replace(QStringLiteral("Y.CATEC_STN"), QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)"));
    const QString f2 =
        QString(f)
            .replace(QStringLiteral("Y.CATEC_STN"), QStringLiteral("COALESCE(Y.CATEC_STN, Y.CATEC_ANT)"))
            .replace(QStringLiteral("D.FONTE_STN"), QStringLiteral("COALESCE(D.FONTE_STN, Y.FONTE_STN)"));
    const QString f3 = QString(f)
                           .replace(QStringLiteral("Y.CATEC_STN"), QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC)"))
                           .replace(QStringLiteral("D."), QStringLiteral("B."));
    // A line without a condition of its own reads every record.
    const auto onde = [](const QString& condicao) {
        return condicao.trimmed().isEmpty() ? QStringLiteral("1 = 1 ") : condicao;
    };
    const QString pagamentos = QStringLiteral("FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
                                              "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ");
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (SELECT COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL, ") +
           QStringLiteral("COALESCE(SUM(B.DOTAC),0) + COALESCE((SELECT SUM(z.valor) FROM DESALD Z INNER JOIN DESDIS D "
                          "ON D.ficha = Z.ficha WHERE ") +
           onde(f1) + QStringLiteral("AND D.EXTRA = 'N' ") + QStringLiteral("AND Z.DTLAN <= ") + d +
           QStringLiteral("),0) AS vlAtualizado, ") +
           QStringLiteral(
               "COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
           onde(f) + QStringLiteral(" AND Y.DATAE + 0 <= ") + d + QStringLiteral(" AND D.EXTRA = 'N' ") +
           QStringLiteral("),0) AS DESPESA_EMP_ACUMULADA, ") +
           QStringLiteral("COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
                          "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
           onde(f) + QStringLiteral(" AND V.DATAE + 0 <= ") + d + QStringLiteral(" AND D.EXTRA = 'N' ") +
           QStringLiteral("),0) AS DESPESA_LIQ_ACUMULADA, ") + QStringLiteral("COALESCE((SELECT SUM(V.VALOR) ") +
           pagamentos + onde(f) + QStringLiteral(" AND V.DTLAN + 0 <= ") + d + QStringLiteral(" AND D.EXTRA = 'N' ") +
           QStringLiteral("),0) AS DESPESA_PAGA_ACUMULADA, ") + QStringLiteral("COALESCE((SELECT SUM(V.VALOR) ") +
           pagamentos + onde(f2) + QStringLiteral(" AND D.BALCO LIKE '3211%' ") +
           QStringLiteral(" AND D.EXTRA = 'S' ") + QStringLiteral(" AND V.DTLAN + 0 <= ") + d +
           QStringLiteral("),0) AS RP_PAGA ") + QStringLiteral("FROM DESDIS B ") + QStringLiteral("WHERE ") + onde(f3) +
           QStringLiteral(" AND B.EXTRA = 'N' ) ") +
           QStringLiteral("select sum (vlAtualizado) AS DOT_ATUAL, sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, ") +
           QStringLiteral("SUM(DESPESA_LIQ_ACUMULADA) DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA, "
                          "SUM(RP_PAGA) AS RP_PAGA ") +
           QStringLiteral(" , SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - ((DESPESA_LIQ_ACUMULADA) - "
                          "(DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA from PREVISAO_DESPESA");
}

QString MontaAnexo11::saldoAnterior() const
{
    const QString fontes = contexto().ano > 2021
                               ? QStringLiteral(" AND (D.FONTE_STN LIKE '_.755%' OR D.FONTE_STN LIKE '_.756%') ")
                               : QStringLiteral(" AND (D.FONTE_STN LIKE '_.930%') ");
    return QStringLiteral("SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) AS DOT_ATUAL FROM ORDCAI OD INNER JOIN "
                          "DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN = '01.01.") +
           QString::number(m_dataFim.year()) + QStringLiteral("' ") + fontes +
           QStringLiteral("AND OD.NOME LIKE UPPER('Saldo de Balanco')");
}
