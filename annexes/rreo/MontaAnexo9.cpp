#include "annexes/rreo/MontaAnexo9.h"

using namespace regras;

namespace {

const QString kReceita = QStringLiteral("RECEITA");
const QString kDespesa = QStringLiteral("DESPESA");
const QString kSql = QStringLiteral("SQL");
const QString kSoma = QStringLiteral("SOMA");

LinhaAnexo linha(int nivel1, int nivel2, int codigo, const QString& tipo, const QString& filtro, const char* descricao)
{
    return {{nivel1, nivel2}, codigo, QString::fromUtf8(descricao), filtro, tipo, QString(), {}};
}

// The same nine lines serve every exercise of the catalogue. The captions are the report's own,
// blanks and dashes included.
const QVector<LinhaAnexo>& linhasDoAnexo()
{
    static const QVector<LinhaAnexo> linhas = {
        linha(1, 0, 1, kReceita, kSql, "RECEITAS DE OPERAÇÕES DE CRÉDITO (I)"),
        linha(1, 0, 2, kDespesa, kSoma, "DESPESAS DE CAPITAL"),
        linha(1, 1, 3, kDespesa, kSql, "  Investimentos"),
        linha(1, 2, 4, kDespesa, kSql, "  Inversões Financeiras"),
        linha(1, 3, 5, kDespesa, kSql, "  Amortização da Dívida"),
        linha(2, 0, 6, kDespesa, kSoma, "(-) Incentivos Fiscais a Contribuinte"),
        linha(3, 0, 7, kDespesa, kSoma, "(-) Incentivos Fiscais a Contribuinte por Instituições Financeiras"),
        linha(4, 0, 8, kDespesa, kSoma, "DESPESA DE CAPITAL LÍQUIDA (II) "),
        linha(5, 0, 9, kDespesa, kSoma, "RESULTADO PARA APURAÇÃO DA REGRA DE OURO (III) = (II – I) "),
    };
    return linhas;
}

const QStringList kNao{QStringLiteral("N")};

// Credit-operation revenue: the records of codes 21..., not extra-budget.
Condicao credito(Coluna codigo, Coluna extra)
{
    return Condicao::e({Condicao::em(extra, kNao), Condicao::prefixos(codigo, {QStringLiteral("21")})});
}

// The deduction records of those codes: codes 9... other than 999..., 95... and 97....
Condicao deducao()
{
    return Condicao::prefixos(Coluna::CodigoReceita, {QStringLiteral("9")},
                              {QStringLiteral("999"), QStringLiteral("95"), QStringLiteral("97")});
}

// 2019 counted credit revenue only from the credit groups' resource sources.
Condicao fonteCredito(int ano)
{
    if (ano != 2019)
        return Condicao();
    return Condicao::prefixos(Coluna::FonteReceita,
                              {QStringLiteral("_.130"), QStringLiteral("_.230"), QStringLiteral("_.920")});
}

// Credit-operation revenue: the records of codes 21..., not extra-budget.
const char* const kContaCredito = "Y.EXTRA = 'N' AND (Y.CODRE LIKE '21%') ";
// The deduction records of those codes: codes 9... other than 999..., 95... and 97....
const char* const kContaDeducao = "Y.EXTRA = 'N' AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND "
                                  "(Y.CODRE NOT LIKE '95%') AND (Y.CODRE NOT LIKE '97%') ";
// 2019 counted credit revenue only from the credit groups' resource sources.
const char* const kFonteCredito2019 =
    "AND (Y.FONTE_STN LIKE '_.130%' OR Y.FONTE_STN LIKE '_.230%' OR Y.FONTE_STN LIKE '_.920%' ) ";

QString noAlias(const char* condicao, const QString& alias)
{
    return QString::fromLatin1(condicao).replace(QStringLiteral("Y."), alias + QLatin1Char('.'));
}

} // namespace

MontaAnexo9::MontaAnexo9(const ContextoCatalogo& contexto, const QDate& dataFim)
    : CatalogoAnexo(contexto), m_dataFim(dataFim)
{
}

bool MontaAnexo9::disponivel() const
{
    const int ano = contexto().ano;
    return ano >= 2019 && ano <= 2022;
}

QVector<LinhaAnexo> MontaAnexo9::linhas(const QString& secao) const
{
    if (!disponivel())
        return {};
    QVector<LinhaAnexo> l;
    for (const LinhaAnexo& linha : linhasDoAnexo())
        if (secao.isEmpty() || linha.tipoRelatorio == secao)
            l << linha;
    return l;
}

QVector<SomaAnexo> MontaAnexo9::somas(const QString& secao) const
{
    if (!disponivel() || (!secao.isEmpty() && secao != kDespesa))
        return {};
    const QStringList colunas{QStringLiteral("DOT_ATUAL"), QStringLiteral("DEMP_ACUMULADA"),
                              QStringLiteral("SALDO_NAO")};
    return {{2, QStringLiteral("03+04+05+"), QString(), colunas}, {8, QStringLiteral("02+06-07-"), QString(), colunas}};
}

std::optional<Regra> MontaAnexo9::regra(int codigo, int tipo) const
{
    if (!disponivel())
        return std::nullopt;
    if (tipo == Receita && codigo == 1)
        return regraReceita();
    if (tipo != Despesa)
        return std::nullopt;
    switch (codigo) {
    case 3:
        return regraDespesa(QStringLiteral("4.4")); // investments
    case 4:
        return regraDespesa(QStringLiteral("4.5")); // financial inversions
    case 5:
        return regraDespesa(QStringLiteral("4.6")); // debt amortisation
    default:
        return std::nullopt;
    }
}

Regra MontaAnexo9::regraReceita() const
{
    const Condicao fonte = fonteCredito(contexto().ano);
    // The credit records themselves, whatever they deduct.
    const Condicao direta = Condicao::e({credito(Coluna::CodigoReceita, Coluna::ExtraReceita), fonte});
    // Their deductions: a deduction record against the credit record it reduces. The forecast
    // counts whatever the deduction record's budget; its movements, those of a budget record only.
    const Condicao previsaoDeduzida =
        Condicao::e({deducao(), fonte, credito(Coluna::CodigoDeduzida, Coluna::ExtraDeduzida)});
    const Condicao movimentoDeduzido = Condicao::e({previsaoDeduzida, Condicao::em(Coluna::ExtraReceita, kNao)});

    Regra r;
    r.ate = m_dataFim;
    r.valores = {
        {QStringLiteral("VlPrevisto"),
         {{Origem::PrevisaoReceita, direta}, {Origem::PrevisaoDeducao, previsaoDeduzida}}},
        {QStringLiteral("VlAtualizado"),
         {{Origem::PrevisaoReceita, direta},
          {Origem::AlteracaoReceita, direta},
          {Origem::PrevisaoDeducao, previsaoDeduzida},
          {Origem::AlteracaoDeducao, movimentoDeduzido}}},
        {QStringLiteral("VlAcumulado"),
         {{Origem::Arrecadacao, direta}, {Origem::ArrecadacaoDeducao, movimentoDeduzido}}},
    };
    return r;
}

Regra MontaAnexo9::regraDespesa(const QString& classe) const
{
    // The records' class is the federal one where they have it; the commitments' their own.
    const Condicao ficha =
        Condicao::e({Condicao::em(Coluna::ExtraDespesa, kNao), Condicao::prefixos(Coluna::ClasseDespesa, {classe})});
    const Condicao empenho = Condicao::e({ficha, Condicao::prefixos(Coluna::ClasseEmpenho, {classe})});
    Regra r;
    r.ate = m_dataFim;
    r.valores = {
        {QStringLiteral("DOT_INICIAL"), {{Origem::Dotacao, ficha}}},
        {QStringLiteral("DOT_ATUAL"), {{Origem::Dotacao, ficha}, {Origem::AlteracaoDotacao, ficha}}},
        {QStringLiteral("DEMP_ACUMULADA"), {{Origem::Empenho, empenho}}},
    };
    return r;
}

QString MontaAnexo9::getFiltro(int codigoLinha, int codigoTipoRelatorio) const
{
    if (!disponivel())
        return {};
    if (codigoTipoRelatorio == Receita && codigoLinha == 1)
        return filtroReceita();
    if (codigoTipoRelatorio == Despesa)
        return filtroDespesa(codigoLinha);
    return {};
}

QString MontaAnexo9::filtroReceita() const
{
    // The date is the program's own text of a QDate: it cannot break the statement.
    const QString fim = QLatin1Char('\'') + m_dataFim.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
    const QString fonteY = contexto().ano == 2019 ? QString::fromLatin1(kFonteCredito2019) : QString();
    const QString fonteA = contexto().ano == 2019 ? noAlias(kFonteCredito2019, QStringLiteral("A")) : QString();
    const QString credito = QString::fromLatin1(kContaCredito);
    const QString deducao = QString::fromLatin1(kContaDeducao);

    // Both row sets are kept whole (UNION ALL): two deductions of one record against two credit
    // records may carry the same amounts, and each counts.
    return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS ( ") +
           // The credit-operation records.
           QStringLiteral("SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL, "
                          "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "WHERE Z.FICHA = A.FICHA AND ") +
           credito + fonteY + QStringLiteral("AND Z.DTLAN <= ") + fim +
           QStringLiteral("), 0) AS ALTERACAO, "
                          "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "WHERE Z.FICHA = A.FICHA AND ") +
           credito + fonteY + QStringLiteral("AND Z.DTLAN <= ") + fim +
           QStringLiteral("), 0) AS ARRECADACAO_ACUMULADA "
                          "FROM RECDIS A WHERE A.EXTRA = 'N' AND (A.CODRE LIKE '21%') ") +
           fonteA +
           QStringLiteral("GROUP BY A.FICHA "
                          "UNION ALL ") +
           // Their deductions: the deduction record A against the credit record B.FICHA it reduces.
           QStringLiteral("SELECT A.FICHA, SUM(B.VALOR) AS VALORINICIAL, "
                          "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ "
                          "WHERE Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA AND (X.CODRE LIKE '21%') AND ") +
           deducao + fonteY + QStringLiteral("AND Z.DTLAN <= ") + fim +
           QStringLiteral("), 0) AS ALTERACAO, "
                          "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ "
                          "WHERE Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA AND (X.CODRE LIKE '21%') AND ") +
           deducao + fonteY + QStringLiteral("AND Z.DTLAN <= ") + fim +
           QStringLiteral("), 0) AS ARRECADACAO_ACUMULADA "
                          "FROM RECDIS A "
                          "INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE "
                          "INNER JOIN RECDIS C ON C.FICHA = B.FICHA "
                          "WHERE C.EXTRA = 'N' AND (C.CODRE LIKE '21%') "
                          "AND (A.CODRE LIKE '9%') AND (A.CODRE NOT LIKE '999%') AND (A.CODRE NOT LIKE '95%') "
                          "AND (A.CODRE NOT LIKE '97%') ") +
           fonteA +
           QStringLiteral("GROUP BY A.FICHA, B.FICHA) "
                          "SELECT COALESCE(sum(VALORINICIAL),0) as VlPrevisto, "
                          "COALESCE(sum(VALORINICIAL + ALTERACAO),0) as VlAtualizado, "
                          "COALESCE(sum(ARRECADACAO_ACUMULADA),0) as VlAcumulado FROM PREVISAO_RECEITA");
}

QString MontaAnexo9::filtroDespesa(int codigoLinha) const
{
    QString classe;
    switch (codigoLinha) {
    case 3:
        classe = QStringLiteral("(Y.CATEC_STN LIKE '4.4%%') "); // investments
        break;
    case 4:
        classe = QStringLiteral("(Y.CATEC_STN LIKE '4.5%%') "); // financial inversions
        break;
    case 5:
        classe = QStringLiteral("(Y.CATEC_STN LIKE '4.6%') "); // debt amortisation
        break;
    default:
        return {};
    }
    const QString fim = QLatin1Char('\'') + m_dataFim.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
    // The records' class is the federal one where they have it; the commitments' their own.
    const auto doRegistro = [&classe](const char* alias) {
        return QString(classe).replace(QStringLiteral("Y.CATEC_STN"),
                                       QStringLiteral("COALESCE(%1.CATEC_STN, %1.CATEC)").arg(QLatin1String(alias)));
    };
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS ( "
                          "SELECT B.FICHA, COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL, "
                          "SUM(B.DOTAC) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z "
                          "INNER JOIN DESDIS D ON D.FICHA = Z.FICHA WHERE Z.FICHA = B.FICHA AND ") +
           doRegistro("D") + QStringLiteral("AND D.EXTRA = 'N' AND Z.DTLAN <= ") + fim +
           QStringLiteral("), 0) AS VLATUALIZADO, "
                          "COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA "
                          "WHERE Y.FICHA = B.FICHA AND D.EXTRA = 'N' AND ") +
           classe + QStringLiteral("AND Y.DATAE + 0 <= ") + fim +
           QStringLiteral("), 0) AS DESPESA_EMP_ACUMULADA "
                          "FROM DESDIS B WHERE ") +
           doRegistro("B") +
           QStringLiteral("AND B.EXTRA = 'N' "
                          "GROUP BY B.FICHA) "
                          "select sum(dotacao_inicial) as DOT_INICIAL, sum (vlAtualizado) AS DOT_ATUAL, "
                          "sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA "
                          "from PREVISAO_DESPESA");
}
