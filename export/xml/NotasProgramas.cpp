/*
 * Writes three sections through the shared section writer: one with a fixed justification, one
 * with the explanatory notes and one with the plan's programs. The notes go straight from cursor
 * to document, row by row. The programs are first read into memory, then the actions of all
 * programs are read in one run and grouped by program code, and after that writing begins. While
 * writing, the actions come from that grouping and the indicators from a statement run again for
 * each program.
 */
#include "export/xml/NotasProgramas.h"

#include "export/xml/SecaoContasAnuais.h"
#include "export/xml/VuzXmlSaxBuilder.h"
#include "platform/FbStatement.h"

#include <QHash>
#include <QVector>

namespace {

const auto texto = &SecaoContasAnuais::texto;

// COALESCE replaces a null text, while an empty one passes through unchanged. NUMERO settles the
// order of rows that share a note number.
const char kNotas[] = "SELECT NUMERONOTA, COALESCE(DESCR_NOTA, 'SEM JUSTIFICATIVA') AS DESCR_NOTA "
                      "FROM NOTA_EXPLICATIVA ORDER BY NUMERONOTA, NUMERO";

// UNION, unlike UNION ALL, drops equal rows, so a program found in both DESORC and DESDIS is
// listed once.
const char kProgramas[] = "SELECT A.PROGRAMA, C.NOME FROM PPA_PROGRAMA A "
                          "INNER JOIN DESORC B ON A.PROGRAMA = B.PROGRAMA "
                          "INNER JOIN TABPROGRAMA C ON C.PROGRAMA = A.PROGRAMA WHERE A.PPA = 'S' "
                          "UNION "
                          "SELECT A.PROGRAMA, C.NOME FROM PPA_PROGRAMA A "
                          "INNER JOIN DESDIS B ON A.PROGRAMA = B.PROGRAMA "
                          "INNER JOIN TABPROGRAMA C ON C.PROGRAMA = A.PROGRAMA WHERE A.PPA = 'S' "
                          "ORDER BY 1, 2";

// The goals hang on the plan's internal key CODPROG, so the join to PPA_PROGRAMA is what lets the
// caller bind the program code instead.
const char kIndicadores[] = "SELECT A.DESCRICAO FROM PPA_METAS A "
                            "INNER JOIN PPA_CADASTRO B ON B.CODLEI = A.CODLEI "
                            "INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG "
                            "WHERE B.MODULO = 'PPA' AND C.PROGRAMA = ? ORDER BY A.DESCRICAO";

// The actions of every program: appropriation and liquidation of the exercise (first and last day),
// and the goal achieved at its end (the last day again) while the plan is registered. %1 is the
// exercise's DESPESA_NIVEL.
const char kAcoes[] =
    "WITH TABELA AS ("
    "SELECT B.PROGRAMA, D.PROJATIV, D.NOME AS ACAO, "
    "COALESCE(SUM(A.DOTAC), 0) + COALESCE(SUM(A.ALTDO), 0) AS DOTAC_ATUAL, "
    "COALESCE(SUM(A.LIQATUAL), 0) AS LIQUIDADO, CAST(0 AS NUMERIC(18,2)) AS META_REALIZADA "
    "FROM %1 A "
    "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
    "INNER JOIN TABPROJATIV D ON D.PROJATIV = B.PROJATIV "
    "GROUP BY 1, 2, 3 "
    "UNION ALL "
    "SELECT Z.PROGRAMA, Z.PROJATIV, Z.NOMEPROJATIV, CAST(0 AS NUMERIC(18,2)), CAST(0 AS NUMERIC(18,2)), "
    "COALESCE(F.INDICEDEZ, 0) "
    "FROM PPA_LISTA_ACOES('A', ?) Z "
    "INNER JOIN TABPROJATIV D ON D.PROJATIV = Z.PROJATIV "
    "LEFT JOIN PPA_ACOES_EXEC F ON F.CODACAO = Z.CODACAO "
    "WHERE EXISTS (SELECT 1 FROM PPA_CADASTRO E WHERE UPPER(E.TIPO_LANC) = 'NV' AND UPPER(E.MODULO) = 'PPA')) "
    "SELECT PROGRAMA, PROJATIV, ACAO, SUM(DOTAC_ATUAL) AS DOTAC_ATUAL, SUM(LIQUIDADO) AS LIQUIDADO, "
    "SUM(META_REALIZADA) AS META_REALIZADA "
    "FROM TABELA GROUP BY 1, 2, 3 ORDER BY 1, 2, 3";

// One row of kAcoes held as text, so the cursor can be closed before writing starts. The program
// code is left out because it is the key of the map that holds these rows.
struct Acao
{
    QString codigo;
    QString nome;
    QString meta;
    QString dotacao;
    QString liquidado;
};

} // namespace

void NotasProgramas::quadro10(const SecaoContasAnuais& secao)
{
    secao.abreSecao();
    secao.justifica(QStringLiteral("NÃO CONTÉM RELATÓRIO"));
    secao.fecha();
}

void NotasProgramas::quadro11(const SecaoContasAnuais& secao)
{
    FbStatement st(secao.transacao(), QString::fromLatin1(kNotas));
    secao.abreSecao();
    secao.abre(secao.dados());
    // Opened before the first fetch, so a table without notes still yields this element, empty.
    secao.abre(QStringLiteral("notasExplicativasQ11"));
    st.execute();
    while (st.fetch()) {
        secao.abre(QStringLiteral("notaExplicativaQ11"));
        // The number travels as an attribute of an element without content, which needs the writer
        // itself; folha writes the plain name and text pairs.
        secao.xml()
            .beginTag(QStringLiteral("numeroNotaExplicativa"))
            .attribute(QStringLiteral("numeroNota"), texto(st, "NUMERONOTA"))
            .endTag();
        secao.folha(QStringLiteral("nota"), texto(st, "DESCR_NOTA"));
        secao.fecha();
    }
    st.close();
    secao.fecha();
    secao.fecha();
    secao.fecha();
}

void NotasProgramas::quadro12(const SecaoContasAnuais& secao)
{
    auto& tr = secao.transacao();
    QVector<std::pair<QString, QString>> programas;
    FbStatement st(tr, QString::fromLatin1(kProgramas));
    st.execute();
    while (st.fetch())
        programas.append(std::make_pair(texto(st, "PROGRAMA"), texto(st, "NOME")));
    // The list is complete in memory from here on, which gives the progress bar its total before
    // anything is written.
    st.close();

    secao.barra(false, int(programas.size()));
    // This return comes before abreSecao, so no element is left open and the document gains
    // nothing from this section.
    if (programas.isEmpty()) {
        secao.reporta(QStringLiteral("Módulo PPA/LDO >> PPA >> 03 - PROGRAMAS"),
                      QStringLiteral(" Obrigatório a criação de programa(s) para importação."));
        return;
    }

    // Keyed by the text of PROGRAMA, the same text that codigo holds below, so the two must be
    // read alike for the lookup to match.
    QHash<QString, QVector<Acao>> acoes;
    // Each half of the union puts zeros in the columns it lacks, and the outer SUM merges them. An
    // action with the rows (300, 120, 0) and (0, 0, 85) comes out as 300 appropriated, 120
    // liquidated and a goal of 85. The merge needs equal program, action code and action name in
    // both halves.
    FbStatement lista(tr, QString::fromLatin1(kAcoes).arg(secao.despesaNoExercicio()));
    // The one parameter is the date passed to PPA_LISTA_ACOES; the expense side takes its source
    // from the text put in place of %1.
    lista.execute({secao.ultimoDia()});
    while (lista.fetch())
        acoes[texto(lista, "PROGRAMA")].append(Acao{texto(lista, "PROJATIV"), texto(lista, "ACAO"),
                                                    texto(lista, "META_REALIZADA"), texto(lista, "DOTAC_ATUAL"),
                                                    texto(lista, "LIQUIDADO")});
    lista.close();

    // Constructed once outside the loop and executed again with each program's code.
    FbStatement indicadores(tr, QString::fromLatin1(kIndicadores));
    secao.abreSecao();
    secao.abre(secao.dados());
    secao.abre(secao.nome("programas"));
    for (const auto& [codigo, nome] : programas) {
        secao.abre(secao.nome("programa"));
        secao.folha(QStringLiteral("codigoPrograma"), codigo);
        secao.folha(QStringLiteral("nomePrograma"), nome);

        secao.abre(QStringLiteral("indicadoresProgramaQ12"));
        indicadores.execute({codigo});
        bool algum = false;
        while (indicadores.fetch()) {
            // The indicadores element is opened on the first row only, because without rows the
            // justification takes its place.
            if (!algum)
                secao.abre(secao.nome("indicadores"));
            algum = true;
            secao.abre(secao.nome("indicador"));
            secao.folha(QStringLiteral("nomeIndicador"), texto(indicadores, "DESCRICAO"));
            secao.folha(QStringLiteral("valorAuferidoIndicador"), QStringLiteral("0.00"));
            secao.fecha();
        }
        // The cursor is closed here so that the statement can be executed again for the next
        // program.
        indicadores.close();
        // The flag tells whether indicadores was opened: closing it without that would close
        // indicadoresProgramaQ12 instead and shift every later fecha.
        if (algum)
            secao.fecha();
        else
            secao.folha(QStringLiteral("justificativaAusenciaIndicador"), QStringLiteral("NADA CONSTA"));
        secao.fecha();

        secao.abre(secao.nome("acoes"));
        // value() gives an empty list for a program without actions, so its acoes element is
        // written empty and the map is not changed.
        for (const Acao& a : acoes.value(codigo)) {
            secao.abre(secao.nome("acao"));
            secao.folha(QStringLiteral("codigoAcao"), a.codigo);
            secao.folha(QStringLiteral("nomeAcao"), a.nome);
            secao.valor(QStringLiteral("valorMetaAlcancada"), a.meta);
            secao.valor(QStringLiteral("valorDotacaoFinal"), a.dotacao);
            secao.valor(QStringLiteral("valorLiquidado"), a.liquidado);
            secao.fecha();
        }
        secao.fecha();

        secao.barra(true);
        secao.fecha();
    }
    // Closes programas, the data element and the section, in that order.
    secao.fecha();
    secao.fecha();
    secao.fecha();
}
