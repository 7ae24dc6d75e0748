#include "export/xml/ResumoOrcamento.h"

#include "export/xml/FormatoXml.h"
#include "export/xml/OrcamentoXml.h"
#include "export/xml/SecaoContasAnuais.h"
#include "platform/FbStatement.h"

#include <QHash>

namespace {

enum class Fonte { Receita, Despesa, Zero };

// A leaf of anexo01: the revenue class or the expense group whose amount it holds, with its sign.
struct Folha
{
    const char* elemento;
    Fonte fonte;
    const char* codigo;
    int sinal;
};

// The leaves in document order. The Fundeb deduction is kept negative in the books and written
// positive.
const Folha kFolhas01[] = {
    {"receitaTributaria", Fonte::Receita, "11", 1},
    {"receitadeContribuicoes", Fonte::Receita, "12", 1},
    {"receitaPatrimonial", Fonte::Receita, "13", 1},
    {"receitaAgropecuaria", Fonte::Receita, "14", 1},
    {"receitaIndustrial", Fonte::Receita, "15", 1},
    {"receitadeServicos", Fonte::Receita, "16", 1},
    {"transferenciasCorrentes", Fonte::Receita, "17", 1},
    {"outrasReceitasCorrentes", Fonte::Receita, "19", 1},
    {"receitasIntraorcamentarias", Fonte::Receita, "70", 1},
    {"deducaoRestituicoes", Fonte::Zero, nullptr, 1},
    {"deducaoTransferenciasFundeb", Fonte::Receita, "95", -1},
    {"outrasDeducoes", Fonte::Zero, nullptr, 1},
    {"despesaPessoalEncargosSociais", Fonte::Despesa, "1", 1},
    {"despesaJurosEncargosDivida", Fonte::Despesa, "2", 1},
    {"outrasDespesasCorrentes", Fonte::Despesa, "3", 1},
    {"despesasIntraorcamentarias", Fonte::Zero, nullptr, 1},
    {"receitaOperacoesCredito", Fonte::Receita, "21", 1},
    {"receitaAlienacaoBens", Fonte::Receita, "22", 1},
    {"receitaAmortizacaoEmprestimos", Fonte::Receita, "23", 1},
    {"transferenciasCapital", Fonte::Receita, "24", 1},
    {"outrasReceitasCapital", Fonte::Receita, "25", 1},
    {"despesaInvestimentos", Fonte::Despesa, "4", 1},
    {"despesaInversoesFinanceiras", Fonte::Despesa, "5", 1},
    {"despesaAmortizacaoDivida", Fonte::Despesa, "6", 1},
};

// The initial estimate of the exercise per level-2 class, each summed once: the records of the
// intra-budget classes (7 and 8) together as "70", a record without class nowhere. The classes of
// RECTAB come in with 0, so that each has its row whatever name the procedure gives it. %1 is the
// exercise's RECEITA_NIVEL.
const char kReceitas01[] =
    "WITH TABELA AS ( "
    "SELECT SUBSTRING(A.CODRE FROM 1 FOR 2) AS CODRE, 0 AS ORCADO FROM RECTAB A "
    "WHERE A.NIVEL = 2 AND SUBSTRING(A.N2 FROM 1 FOR 1) NOT IN ('7', '8') "
    "UNION ALL "
    "SELECT IIF(SUBSTRING(A.N2 FROM 1 FOR 1) IN ('7', '8'), '70', SUBSTRING(A.N2 FROM 1 FOR 2)) AS CODRE, "
    "SUM(A.ORCADA_INICIAL) AS ORCADO FROM %1 A WHERE A.N2 IS NOT NULL GROUP BY 1 "
    ") SELECT CODRE, SUM(ORCADO) AS ORCADO FROM TABELA GROUP BY 1 ";

const char kDespesas02[] = "SELECT SUBSTRING(REPLACE(CATEC, '.', '') FROM 1 FOR 6) || '00' AS CATEC, "
                           "SUM(DOTAC) AS DOTAC FROM DESORC GROUP BY 1 ORDER BY 1 ";

// Whole currency units of each code of a statement's rows.
QHash<QString, qint64> unidadesPorCodigo(const SecaoContasAnuais& secao, const QString& sql,
                                         const QVariantList& valores, const char* codigo)
{
    QHash<QString, qint64> unidades;
    FbStatement st(secao.transacao(), sql);
    OrcamentoXml::percorre(st, valores, [&] {
        unidades.insert(SecaoContasAnuais::texto(st, codigo), FormatoXml::unidades(st.value(QStringLiteral("ORCADO"))));
    });
    return unidades;
}

} // namespace

void ResumoOrcamento::anexo01(const SecaoContasAnuais& secao)
{
    const QHash<QString, qint64> receitas =
        unidadesPorCodigo(secao, QString::fromLatin1(kReceitas01).arg(secao.receitaNoExercicio()), {}, "CODRE");
    const QHash<QString, qint64> despesas =
        unidadesPorCodigo(secao, QString::fromLatin1(OrcamentoXml::kDespesasPorGrupo), {}, "GRUPO");

    secao.abreSecao();
    secao.abre(secao.dados());
    for (const Folha& f : kFolhas01) {
        qint64 valor = 0;
        if (f.fonte != Fonte::Zero)
            valor = f.sinal * (f.fonte == Fonte::Receita ? receitas : despesas).value(QLatin1String(f.codigo));
        secao.folha(QLatin1String(f.elemento), QString::number(valor));
    }
    secao.fecha();
    secao.fecha();
}

void ResumoOrcamento::anexo02(const SecaoContasAnuais& secao)
{
    FbStatement despesas(secao.transacao(), QString::fromLatin1(kDespesas02));
    secao.abreSecao();
    secao.abre(secao.dados());
    secao.abre(secao.nome("despesas"));
    OrcamentoXml::percorre(despesas, {}, [&] {
        secao.abre(secao.nome("despesa"));
        secao.folha(QStringLiteral("codigoDespesa"), SecaoContasAnuais::texto(despesas, "CATEC"));
        secao.valor(QStringLiteral("valorDespesa"), despesas, "DOTAC");
        secao.fecha();
    });
    secao.fecha();
    secao.fecha();
    secao.fecha();
}
