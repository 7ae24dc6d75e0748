/*
 * Writes three budget sections of the annual accounts by streaming the rows of SQL statements into
 * the section. Each function prepares its statements, opens the section and hands
 * listaOuJustificativa a callback that writes one row. The statement is the state they share: the
 * callback reads its fields from the row the helper fetched last. anexo09 works through three
 * statements nested in each other, whereas anexo11 first gathers one statement into a hash.
 * Whatever is opened has to be closed by its own fecha, innermost first.
 */
#include "export/xml/ComparativoOrcamento.h"

#include "export/xml/OrcamentoXml.h"
#include "export/xml/SecaoContasAnuais.h"
#include "export/xml/XmlRemessaLoa.h"
#include "platform/FbStatement.h"

#include <QHash>
#include <QVector>

#include <array>

namespace {

using Nivel = OrcamentoXml::Nivel;

// A short local name for the static member; auto can deduce its type only while texto has a single
// overload.
const auto texto = &SecaoContasAnuais::texto;

// Runs `st`; without rows writes the section's justification `semDados`, otherwise the data group
// and the list `lista` of `item` elements, one per row, filled by `conteudo`.
template <class Conteudo>
void listaOuJustificativa(const SecaoContasAnuais& secao, FbStatement& st, const QVariantList& valores,
                          const char* semDados, const char* lista, const char* item, Conteudo&& conteudo)
{
    // This first fetch decides which of the two forms is written, so nothing may be opened before
    // it.
    st.execute(valores);
    if (!st.fetch()) {
        st.close();
        secao.justifica(QString::fromUtf8(semDados));
        return;
    }
    secao.abre(secao.dados());
    secao.abre(secao.nome(lista));
    // The first row is already fetched, so it must be written before fetching again; a plain while
    // loop on fetch would lose it.
    do {
        secao.abre(secao.nome(item));
        conteudo();
        secao.fecha();
    } while (st.fetch());
    st.close();
    // Closes the list and then the data group. The section itself stays open, and the caller
    // closes it.
    secao.fecha();
    secao.fecha();
}

// Collected against estimated per revenue code: codes alike in their first ten digits (without
// points) are one code. %1 is the exercise's RECEITA_NIVEL.
const char kReceitas10[] =
    "SELECT SUBSTRING(REPLACE(B.CODRE, '.', '') FROM 1 FOR 10) AS CODRE, SUM(A.ORCADA_INICIAL) AS ORCADO, "
    "SUM(A.ATUAL) AS ARRECADADO FROM %1 A INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
    "GROUP BY 1 ORDER BY 1 ";

// DISTINCT is needed because a unit can have many DESDIS records. The inner join leaves out a unit
// that has no TABUNIDADE row.
const char kUnidades11[] = "SELECT DISTINCT A.PODER, A.ORGAO, A.UNIDADE, B.NOME AS UNIDADENOME FROM DESDIS A "
                           "INNER JOIN TABUNIDADE B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO "
                           "AND B.UNIDADE = A.UNIDADE WHERE A.EXTRA = 'N' ORDER BY 1, 2, 3 ";

// The credits and the committed expense of every unit and nature (cut to six digits + "00"), of
// the budget's records only: an extra-budget record (a carried commitment's, without a nature) is
// no expense of the exercise. %1 is the exercise's DESPESA_NIVEL.
const char kDespesas11[] =
    "WITH TABELA AS ( "
    "SELECT X.PODER, X.ORGAO, X.UNIDADE, SUBSTRING(REPLACE(X.CATEC, '.', '') FROM 1 FOR 6) || '00' AS CATEC, "
    "SUM(Z.VALOR) AS SUPLEMENTAR, 0 AS ESPECIAL_EXTRA, 0 AS REALIZADO "
    "FROM DESALD Z INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO INNER JOIN DESDIS X ON X.FICHA = Z.FICHA "
    "WHERE Z.IE >= 1 AND Z.IE < 5 AND Z.VALOR > 0 AND X.EXTRA = 'N' "
    "AND (X.DOTAC > 0 OR (X.DOTAC = 0 AND X.CREDITO NOT IN ('ES', 'EX'))) "
    "GROUP BY 1, 2, 3, 4 "
    "UNION ALL "
    "SELECT X.PODER, X.ORGAO, X.UNIDADE, SUBSTRING(REPLACE(X.CATEC, '.', '') FROM 1 FOR 6) || '00' AS CATEC, "
    "0 AS SUPLEMENTAR, SUM(Z.VALOR) AS ESPECIAL_EXTRA, 0 AS REALIZADO "
    "FROM DESALD Z INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO INNER JOIN DESDIS X ON X.FICHA = Z.FICHA "
    "WHERE Z.IE >= 1 AND Z.IE < 5 AND Z.VALOR > 0 AND X.EXTRA = 'N' AND X.DOTAC = 0 AND X.CREDITO IN ('ES', 'EX') "
    "GROUP BY 1, 2, 3, 4 "
    "UNION ALL "
    "SELECT X.PODER, X.ORGAO, X.UNIDADE, SUBSTRING(REPLACE(X.CATEC, '.', '') FROM 1 FOR 6) || '00' AS CATEC, "
    "0 AS SUPLEMENTAR, 0 AS ESPECIAL_EXTRA, SUM(W.EMPATUAL) AS REALIZADO "
    "FROM %1 W INNER JOIN DESDIS X ON X.FICHA = W.FICHA WHERE X.EXTRA = 'N' "
    "GROUP BY 1, 2, 3, 4 "
    ") SELECT PODER, ORGAO, UNIDADE, CATEC, SUM(SUPLEMENTAR) AS SUPLEMENTAR, SUM(ESPECIAL_EXTRA) AS ESPECIAL_EXTRA, "
    "SUM(REALIZADO) AS REALIZADO FROM TABELA GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4 ";

// The texts of one despesaA11.
struct Despesa11
{
    // Kept as texts because the amounts are only passed on to the section, never calculated with
    // here.
    QString catec;
    QString suplementar;
    QString especialExtra;
    QString realizado;
};

QString chaveUnidade(const FbStatement& st)
{
    // The separator keeps the parts apart: without it "1" and "23" would give the same key as "12"
    // and "3". Both statements of anexo11 name these three columns alike, so a key made from one
    // finds the rows of the other.
    return QStringList{texto(st, "PODER"), texto(st, "ORGAO"), texto(st, "UNIDADE")}.join(QLatin1Char('\x1f'));
}

} // namespace

void ComparativoOrcamento::anexo09(const SecaoContasAnuais& secao)
{
    auto& tr = secao.transacao();
    FbStatement orgaos(tr, OrcamentoXml::consulta(Nivel::Orgaos));
    FbStatement unidades(tr, OrcamentoXml::consulta(Nivel::Unidades));
    FbStatement funcoes(tr, OrcamentoXml::dotacaoPorFuncao());

    secao.abreSecao();
    listaOuJustificativa(secao, orgaos, {}, "NÃO possui informação.", "orgaos", "orgao", [&] {
        secao.folha(QStringLiteral("codigoOrgao"), texto(orgaos, "ORGAO"));
        secao.folha(QStringLiteral("nomeOrgao"), texto(orgaos, "ORGAONOME"));
        secao.abre(secao.nome("unidades"));
        // The key comes from the current body's row, and the functions below are keyed by the
        // current unit in the same way. The outer statement must therefore stay on its row until
        // the inner walk has ended.
        OrcamentoXml::percorre(unidades, OrcamentoXml::chave(orgaos, Nivel::Orgaos), [&] {
            secao.abre(secao.nome("unidade"));
            secao.folha(QStringLiteral("codigoUnidadeGestora"), OrcamentoXml::codigoUnidade(unidades));
            secao.folha(QStringLiteral("nomeUnidadeGestora"), texto(unidades, "UNIDADENOME"));
            // Every function with an element is written, 0 where the unit has nothing in it.
            std::array<QString, XmlUnidadeA09Tipo::kFuncoes> valores;
            // valores is declared inside the unit's callback, so each unit starts with empty texts
            // and no amount carries over from the one before.
            OrcamentoXml::percorre(funcoes, OrcamentoXml::chave(unidades, Nivel::Unidades), [&] {
                // The result is negative for a function without an element; the test drops that
                // row and keeps the index within the array.
                const int f = XmlUnidadeA09Tipo::funcaoDoCodigo(texto(funcoes, "FUNCAO"));
                if (f >= 0)
                    valores[size_t(f)] = texto(funcoes, "DOTAC");
            });
            // Walks the indexes rather than the rows, so the elements have the same number and
            // order in every unit, whatever the statement returned.
            for (int f = 0; f < XmlUnidadeA09Tipo::kFuncoes; ++f)
                secao.valor(XmlUnidadeA09Tipo::nomeDaFuncao(f), valores[size_t(f)]);
            secao.fecha();
        });
        secao.fecha();
    });
    secao.fecha();
}

void ComparativoOrcamento::anexo10(const SecaoContasAnuais& secao)
{
    // Codes are grouped after the cut: "1718.01.2.1.01.01" and "1718.01.2.1.01.02" both become
    // "1718012101" and are added into one element.
    FbStatement receitas(secao.transacao(), QString::fromLatin1(kReceitas10).arg(secao.receitaNoExercicio()));
    secao.abreSecao();
    listaOuJustificativa(secao, receitas, {}, "Informações Inexistentes.", "receitas", "receita", [&] {
        secao.folha(QStringLiteral("codigoReceita"), texto(receitas, "CODRE"));
        secao.valor(QStringLiteral("valorOrcado"), receitas, "ORCADO");
        secao.valor(QStringLiteral("valorArrecadado"), receitas, "ARRECADADO");
    });
    secao.fecha();
}

void ComparativoOrcamento::anexo11(const SecaoContasAnuais& secao)
{
    FbStatement unidades(secao.transacao(), QString::fromLatin1(kUnidades11));
    // Each branch of the union fills one of the three amounts and sets the others to 0, and the
    // outer SUM folds them into one row per unit and nature: 100 supplementary and 250 committed
    // give 100, 0, 250. A CATEC of "3.3.90.30.16" becomes "33903000".
    FbStatement despesas(secao.transacao(), QString::fromLatin1(kDespesas11).arg(secao.despesaNoExercicio()));

    // The expense of every unit at once: the procedure walks every record of the year, so it runs
    // once, not once per unit.
    QHash<QString, QVector<Despesa11>> porUnidade;
    // Runs before the section is opened, so an error in this statement leaves nothing of the
    // section written. Appending keeps the CATEC order of the statement within each unit.
    OrcamentoXml::percorre(despesas, {}, [&] {
        porUnidade[chaveUnidade(despesas)].append({texto(despesas, "CATEC"), texto(despesas, "SUPLEMENTAR"),
                                                   texto(despesas, "ESPECIAL_EXTRA"), texto(despesas, "REALIZADO")});
    });

    secao.abreSecao();
    listaOuJustificativa(secao, unidades, {}, "Informações Inexistentes.", "unidadesDespesas", "unidadeDespesas", [&] {
        secao.folha(QStringLiteral("codigoUnidadeOrcamentaria"), OrcamentoXml::codigoUnidade(unidades));
        secao.folha(QStringLiteral("nomeUnidadeOrcamentaria"), texto(unidades, "UNIDADENOME"));
        secao.abre(secao.nome("despesas"));
        // value returns an empty list for a unit without expenses, so its "despesas" is written
        // without items. A group whose unit the outer statement does not return is never written.
        for (const Despesa11& d : porUnidade.value(chaveUnidade(unidades))) {
            secao.abre(secao.nome("despesa"));
            secao.folha(QStringLiteral("codigoDespesa"), d.catec);
            secao.valor(QStringLiteral("valorCreditosOrcamentariosSuplementares"), d.suplementar);
            secao.valor(QStringLiteral("valorCreditosEspeciaisExtraordinarios"), d.especialExtra);
            secao.valor(QStringLiteral("valorRealizada"), d.realizado);
            secao.fecha();
        }
        secao.fecha();
    });
    secao.fecha();
}
