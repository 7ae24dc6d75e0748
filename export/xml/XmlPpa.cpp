/*
 * Builds the multi-year plan document from the database and holds the two code tables its actions
 * are checked against. geraPpaXml gives geraDocumento a function that fills the root: it reads the
 * entity, then the whole list of programs, and for each program runs the two prepared statements
 * for indicators and actions. One transaction covers these reads. The checks of dates and codes
 * come after the value has been set, so a failed check adds a log entry and does not hold the
 * element back.
 */
#include "export/xml/XmlPpa.h"

#include "app/FuncoesTexto.h"
#include "export/xml/FormatoXml.h"
#include "export/xml/PlanoXml.h"
#include "export/xml/XmlRemessaPpa.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"

#include <QSet>

#include <vector>

namespace {

// Short names for the two PlanoXml column readers, each called with a statement and a column name.
const auto texto = &PlanoXml::texto;
const auto dinheiro = &PlanoXml::dinheiro;

// The court's function and subfunction codes.
const char kFuncoes[] = "01;02;03;04;05;06;07;08;09;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25;26;27;28;";
// Where the literal is split a blank follows the semicolon; codigos trims it away, so "241; 242"
// still gives the two codes 241 and 242. The leading zeros count, because codes are compared as
// text: 31 does not match 031.
const char kSubfuncoes[] =
    "031;032;061;062;091;092;121;122;123;124;125;126;127;128;129;130;131;151;152;153;181;182;183;211;212;241; "
    "242;243;244;271;272;273;274;301;302;303;304;305;306;331;332;333;334;361;362;363;364;365;366;367;368;391; "
    "392;421;422;423;451;452;453;481;482;511;512;541;542;543;544;545;571;572;573;605;606;607;608;609;631;632; "
    "661;662;663;664;665;691;692;693;694;695;721;722;751;752;753;754;781;782;783;784;785;811;812;813;841;842; "
    "843;844;845;846;847; ";

// The first argument of each onErro below. kLog goes both to those calls and to geraDocumento, so
// the two must keep using the same log name.
const QString kArquiv = QStringLiteral("PPA_XML");
const QString kLog = QStringLiteral("PPA");

// The inner join leaves out a program that has no row in TABPROGRAMA. The two dates come from
// subqueries that do not depend on the program: they are the same on each row, and NULL when
// PPA_CADASTRO has no matching row. DISTINCT compares whole rows, so a program whose rows differ
// in JUSTIF comes out once for each different text.
const char kProgramas[] =
    "SELECT DISTINCT A.PROGRAMA, C.NOME, C.PUBLICO,"
    "         (SELECT Z.DTAPROV FROM PPA_CADASTRO Z WHERE Z.TIPO_LANC = 'NV' AND Z.MODULO = 'PPA') AS DTINI,"
    "         (SELECT CAST(Z.ANOFIM||'-12-31' AS DATE) FROM PPA_CADASTRO Z WHERE Z.TIPO_LANC = 'NV' AND Z.MODULO = "
    "'PPA') AS DTFIM,"
    "         CAST(SUBSTRING(C.OBJETIVO FROM 1 FOR 1024) AS VARCHAR(1024)) AS OBJETIVO,"
    "         CAST(SUBSTRING(A.JUSTIF FROM 1 FOR 1024) AS VARCHAR(1024)) AS JUSTIF,"
    "         CASE WHEN C.CLASSIF = '1' THEN 'FINALÍSTICO'"
    "             WHEN C.CLASSIF = '2' THEN 'APOIO ADMINISTRATIVO'"
    "             WHEN C.CLASSIF = '3' THEN 'GESTÃO DE POLÍTICAS PÚBLICAS'"
    "             WHEN C.CLASSIF = '4' THEN 'SERVIÇOS AO ESTADO'"
    "             ELSE 'OPERAÇÃO ESPECIAL'"
    "         END AS TIPOPROG,"
    "         'FISCAL' AS ESFERA "
    "FROM PPA_PROGRAMA A INNER JOIN TABPROGRAMA C ON C.PROGRAMA = A.PROGRAMA WHERE A.PPA = 'S' ";

// The goals of a program with the value of the plan's year that is the exercise.
QString consultaIndicadores()
{
    // The year in CADCLI makes the measuring date: 2024 gives 2024-01-01. The quotes keep the
    // alias in mixed case, the spelling geraPpaXml reads it by. A goal whose unit of measure is
    // not registered is dropped by the inner join.
    return QStringLiteral("SELECT A.DESCRICAO, D.DESCRICAO AS UNIDADE, ") + PlanoXml::valorDoExercicio("A.ANO") +
           QStringLiteral(" AS ESTIMADO, CAST((SELECT MEXER FROM CADCLI)||'-'||'01-01' AS DATE) AS \"DtMovimento\" ") +
           QLatin1String(PlanoXml::kMetasDoPrograma) +
           QStringLiteral("INNER JOIN PPA_CADUNIMEDIDA D ON D.CODIGO = A.CODCADUNIMEDIDA WHERE C.PROGRAMA = ? ");
}

// A plan without its first or last year gives the exercise's 1 January or 31 December (the two
// dates bound first).
QString consultaAcoes()
{
    // The parameters are the fallback start, the fallback end and the program code, in that order.
    // ANOINI '2022' gives 2022-01-01 whatever was bound, while NULL and '0000' both give the bound
    // date. The LEFT JOIN keeps an action without a unit of measure; one whose budget unit or
    // ORGAO row is missing is left out.
    return QStringLiteral("SELECT A.PROJATIV, D.NOME AS PROJATIVNOME, A.PODER||A.ORGAO||A.UNIDADE AS UNIDADE, "
                          "U.NOME AS UNIDADENOME, A.PODER||A.ORGAO AS ORGAO, O.NOME AS ORGAONOME, "
                          "M.DESCRICAO AS UNIMEDIDA, D.INDICADOR, A.FUNCAO, A.SUBFUNCAO, "
                          "CAST(SUBSTRING(P.OBJETIVO FROM 1 FOR 1024) AS VARCHAR(1024)) AS OBJETIVO, "
                          "CASE WHEN D.TIPO = '1' THEN 'PROJETO' WHEN D.TIPO = '2' THEN 'ATIVIDADE' "
                          "WHEN D.TIPO = '3' THEN 'OPERAÇÃO ESPECIAL' ELSE '' END AS TIPOPROJATIV, "
                          "CASE WHEN COALESCE(B.ANOINI, '0000') = '0000' THEN CAST(? AS DATE) "
                          "ELSE CAST(B.ANOINI||'-'||'01-01' AS DATE) END AS \"DTINI\", "
                          "CASE WHEN COALESCE(B.ANOFIM, '0000') = '0000' THEN CAST(? AS DATE) "
                          "ELSE CAST(B.ANOFIM||'-'||'12-31' AS DATE) END AS \"DTFIM\", ") +
           PlanoXml::valorDoExercicio("A.META") + QStringLiteral(" AS META ") +
           QLatin1String(PlanoXml::kAcoesDoPrograma) +
           QStringLiteral(
               "LEFT JOIN ppa_cadunimedida M ON M.codigo = D.codcadunimedida "
               "INNER JOIN TABUNIDADE U ON U.PODER = A.PODER AND U.ORGAO = A.ORGAO AND U.UNIDADE = A.UNIDADE "
               "INNER JOIN TABORGAO O ON O.PODER = A.PODER AND O.ORGAO = A.ORGAO "
               "INNER JOIN TABPROGRAMA P ON P.PROGRAMA = C.PROGRAMA "
               "WHERE C.PROGRAMA = ? ");
}

// Splits at the semicolons and trims each piece. The lists end in a semicolon, so the last piece
// is empty or blank; skipping it keeps the empty code out of the set, and a blank code therefore
// never passes the checks.
QSet<QString> codigos(const char* lista)
{
    QSet<QString> itens;
    for (const QString& item : QString::fromLatin1(lista).split(QLatin1Char(';')))
        if (!item.trimmed().isEmpty())
            itens.insert(item.trimmed());
    return itens;
}

// Formats a date column as document text. geraPpaXml tests the result for emptiness to find a
// program without dates.
QString data(const FbStatement& st, const char* coluna)
{
    return FormatoXml::data(st.value(QString::fromLatin1(coluna)).toDate());
}

// One row of kProgramas, already converted to text. The list below fills it by position and the
// members are all strings, so a change of order here compiles but puts values in the wrong
// elements.
struct Programa
{
    QString codigo, nome, publico, objetivo, justificativa, tipo, esfera, inicio, termino;
};

} // namespace

XmlPpa::XmlPpa(QObject* owner, SqlConnection& conexao) : GeradorXml(owner, conexao) {}

bool XmlPpa::funcaoValida(const QString& funcao)
{
    // Built on the first call and kept, since the check runs for each action. " 04 " is found
    // after trimming, while "4" is not: no zero is added.
    static const QSet<QString> validas = codigos(kFuncoes);
    return validas.contains(funcao.trimmed());
}

bool XmlPpa::subfuncaoValida(const QString& subfuncao)
{
    // Kept between calls like the set of functions; the code needs its three digits, as in "031".
    static const QSet<QString> validas = codigos(kSubfuncoes);
    return validas.contains(subfuncao.trimmed());
}

QString XmlPpa::geraPpaXml()
{
    // The function given to geraDocumento does all the reading and filling; the header kind, the
    // file name and the log name are settled here.
    return geraDocumento(CabecalhoRemessa::Ppa, QStringLiteral("PPA.XML"), kLog, [this](const XmlRemessa& remessa) {
        // Wraps the element of the root it was given in the plan's own type, which adds the
        // programs section; the content goes into that same root.
        const XmlRemessaPpa raiz(remessa.elemento());
        // Declared before the statements, so it is destroyed after them: they must not outlive the
        // transaction they run in.
        TransactionGuard tr(conexao().database());

        // The entity is read once, as its code and name are repeated in each program.
        FbStatement entidade(
            tr, QStringLiteral("SELECT CODJUVYK, NOME FROM TABEMPRESA WHERE EMPRESA = (SELECT EMPRESA FROM CADCLI)"));
        entidade.execute();
        entidade.fetch();
        const QString codigoOrgao = texto(entidade, "CODJUVYK");
        const QString nomeOrgao = texto(entidade, "NOME");
        entidade.close();

        // The programs are read whole first: the bar's total is their number.
        std::vector<Programa> programas;
        FbStatement lista(tr, QString::fromUtf8(kProgramas));
        lista.execute();
        while (lista.fetch())
            programas.push_back({texto(lista, "PROGRAMA"), texto(lista, "NOME"), texto(lista, "PUBLICO"),
                                 removeQuebraLinha(texto(lista, "OBJETIVO")), texto(lista, "JUSTIF"),
                                 texto(lista, "TIPOPROG").trimmed(), texto(lista, "ESFERA"), data(lista, "DTINI"),
                                 data(lista, "DTFIM")});
        lista.close();
        // Sets the total, and each finished program then advances the bar by one call: 12 programs
        // give onBar1(false, 12) and twelve times onBar1(true, 0).
        emit onBar1(false, int(programas.size()));

        const int ano = exercicio().trimmed().toInt();
        // Both statements are created once, outside the loop, and run again with each program's
        // code. That is why each is closed at the end of its turn, before the next execute.
        FbStatement indicadores(tr, consultaIndicadores());
        FbStatement acoes(tr, consultaAcoes());
        for (const Programa& p : programas) {
            const XmlProgramaTipo programa = raiz.programas().add();
            programa.setCodigoPrograma(p.codigo);
            programa.setNomePrograma(p.nome);
            programa.setCodigoOrgao(codigoOrgao);
            programa.setNomeOrgao(nomeOrgao);
            programa.setObjetivo(p.objetivo);
            // The query brings no separate text for the goals, so the objective fills both
            // elements.
            programa.setMetas(p.objetivo);
            programa.setPublicoAlvo(p.publico);
            programa.setTipoPrograma(p.tipo);
            // A plan that is not registered gives no dates: written empty and logged, never as a
            // date of its own making.
            const QString reg = QStringLiteral(" PROGRAMA ") + p.codigo;
            programa.setDataInicio(p.inicio);
            if (p.inicio.isEmpty())
                emit onErro(kArquiv, reg, QStringLiteral(" DATA DE INÍCIO DO PROGRAMA NÃO INFORMADA."), kLog,
                            QStringLiteral("PPA/PROGRAMA"), 0, 1);
            programa.setDataTermino(p.termino);
            if (p.termino.isEmpty())
                emit onErro(kArquiv, reg, QStringLiteral(" DATA DE TÉRMINO DO PROGRAMA NÃO INFORMADA."), kLog,
                            QStringLiteral("PPA/PROGRAMA"), 0, 1);
            programa.setJustificativa(p.justificativa);
            programa.setEsferaOrcamentaria(p.esfera);
            // The queries bring no split by source of funds, so the five sources are written as
            // zero.
            const XmlFonteFinanciamentoTipo fonte = programa.fonteFinanciamento();
            fonte.setValorFonteMunicipal(0);
            fonte.setValorFonteEstadual(0);
            fonte.setValorFonteFederal(0);
            fonte.setValorFonteOperacaoCredito(0);
            fonte.setValorFonteOutros(0);

            const XmlIndicadoresProgramaTipo indicadoresPrograma = programa.indicadoresPrograma();
            indicadores.execute({p.codigo});
            bool temIndicador = false;
            while (indicadores.fetch()) {
                temIndicador = true;
                const XmlIndicadorTipo indicador = indicadoresPrograma.indicadores().add();
                indicador.setNomeIndicador(texto(indicadores, "DESCRICAO"));
                indicador.setUnidadeMedida(texto(indicadores, "UNIDADE"));
                indicador.setDataMedida(data(indicadores, "DtMovimento"));
                // No measured value is read; only the estimate comes from the database.
                indicador.setValorAuferidoIndicador(QStringLiteral("0.00"));
                indicador.setValorEstimadoIndicador(dinheiro(indicadores, "ESTIMADO"));
            }
            indicadores.close();
            // The justification element is set only for a program without indicators, and its text
            // is empty.
            if (!temIndicador)
                indicadoresPrograma.setJustificativaAusenciaIndicador(QString());

            // The dates come first because their markers stand in the SELECT list, ahead of the
            // program's in the WHERE clause. For the exercise 2024 they are 2024-01-01 and
            // 2024-12-31.
            acoes.execute({QDate(ano, 1, 1), QDate(ano, 12, 31), p.codigo});
            while (acoes.fetch()) {
                const XmlAcaoTipo acao = programa.acoes().add();
                const QString projativ = texto(acoes, "PROJATIV");
                const QString funcao = texto(acoes, "FUNCAO");
                const QString subfuncao = texto(acoes, "SUBFUNCAO");
                acao.setCodigoAcao(projativ);
                acao.setNomeAcao(texto(acoes, "PROJATIVNOME"));
                // ORGAO here is PODER and ORGAO joined, and UNIDADE adds the unit to them: 02, 01
                // and 03 give "0201" and "020103".
                acao.setCodigoUnidadeGestora(texto(acoes, "ORGAO"));
                acao.setNomeUnidadeGestora(texto(acoes, "ORGAONOME"));
                acao.setCodigoUnidadeOrcamentaria(texto(acoes, "UNIDADE"));
                acao.setNomeUnidadeOrcamentaria(texto(acoes, "UNIDADENOME"));
                acao.setObjetivo(removeQuebraLinha(texto(acoes, "OBJETIVO")));
                acao.setMeta(removeQuebraLinha(texto(acoes, "INDICADOR")));
                acao.setUnidadeMedidaMeta(texto(acoes, "UNIMEDIDA"));
                acao.setValorMeta(dinheiro(acoes, "META"));
                // Trimmed because the CASE yields literals of different lengths, which can arrive
                // padded with blanks.
                acao.setTipoAcao(texto(acoes, "TIPOPROJATIV").trimmed());
                acao.setDataInicio(data(acoes, "DTINI"));
                acao.setDataTermino(data(acoes, "DTFIM"));
                acao.setCodigoFuncao(funcao);
                acao.setCodigoSubfuncao(subfuncao);
                acao.setValorDespesaCorrenteTesouro(0);
                acao.setValorDespesaCorrenteOutras(0);
                acao.setValorDespesaCapitalTesouro(0);
                acao.setValorDespesaCapitalOutras(0);

                // Extends the program's label, so the entry names both the program and the action.
                const QString regAcao = reg + QStringLiteral(" AÇÃO ") + projativ;
                // The two checks are independent: an action with both codes unknown gives two
                // entries, the subfunction's first.
                if (!subfuncaoValida(subfuncao))
                    emit onErro(kArquiv, regAcao,
                                QStringLiteral(" SUBFUNCAO ") + subfuncao +
                                    QStringLiteral(" NÃO EXISTE NA TABELA DO JUV."),
                                kLog, QStringLiteral("PPA/PROGRAMA/AÇÕES"), 0, 3);
                if (!funcaoValida(funcao))
                    emit onErro(kArquiv, regAcao,
                                QStringLiteral(" FUNCAO ") + funcao + QStringLiteral(" NÃO EXISTE NA TABELA DO JUV."),
                                kLog, QStringLiteral("PPA/PROGRAMA/AÇÕES"), 0, 3);
            }
            acoes.close();
            emit onBar1(true, 0);
        }
    });
}
