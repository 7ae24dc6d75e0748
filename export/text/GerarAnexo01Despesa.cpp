#include "export/text/GerarAnexo01Despesa.h"

#include "app/FuncoesTexto.h"
#include "export/text/ContextoEscritor.h"
#include "export/text/CourtTextFile.h"
#include "export/text/ExecucaoOrcamentaria.h"
#include "export/text/LayoutRegistro.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/TrailingBlanks.h"
#include "platform/TransactionGuard.h"

#include <QHash>
#include <QVector>

#include <array>

namespace {

using E = ExecucaoOrcamentaria;

const int kComprimento = 419;

const LayoutRegistro kCabecalho = LayoutRegistro::cabecalho(QStringLiteral("A1D_ cabeçalho"), kComprimento, 269);
const LayoutRegistro kPrograma(QStringLiteral("A1D_ programa"), kComprimento,
                               {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("10")},
                                {QStringLiteral("PROGRAMA"), 4, CampoLayout::Texto},
                                {QStringLiteral("NOME"), 255, CampoLayout::Texto},
                                {QString(), 148, CampoLayout::Brancos}});
const LayoutRegistro kAcao(QStringLiteral("A1D_ ação"), kComprimento,
                           {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("20")},
                            {QStringLiteral("PROGRAMA"), 4, CampoLayout::Texto},
                            {QStringLiteral("ZERO"), 1, CampoLayout::Fixo, QStringLiteral("0")},
                            {QStringLiteral("PROJATIV"), 4, CampoLayout::Texto},
                            {QStringLiteral("NOME"), 255, CampoLayout::Texto},
                            {QStringLiteral("TIPO_ACAO"), 1, CampoLayout::Texto},
                            {QString(), 142, CampoLayout::Brancos}});
const LayoutRegistro kUnidade(QStringLiteral("A1D_ unidade"), kComprimento,
                              {{QStringLiteral("TIPO"), 1, CampoLayout::Fixo, QStringLiteral("3")},
                               {QStringLiteral("UNIDADE"), 11, CampoLayout::Texto},
                               {QStringLiteral("NOME"), 255, CampoLayout::Texto},
                               {QString(), 142, CampoLayout::Brancos}});
const LayoutRegistro kExecucao(QStringLiteral("A1D_ execução"), kComprimento,
                               {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("4 ")},
                                {QStringLiteral("CODIGO_DESPESA"), 8, CampoLayout::Texto},
                                {QString(), 2, CampoLayout::Brancos},
                                {QStringLiteral("FONTE"), 8, CampoLayout::Texto},
                                {QString(), 1, CampoLayout::Brancos},
                                {QStringLiteral("CODLO"), 11, CampoLayout::Texto},
                                {QStringLiteral("FUNCAO_SUBFUNCAO"), 5, CampoLayout::Texto},
                                {QStringLiteral("ZERO_PROGRAMA"), 1, CampoLayout::Fixo, QStringLiteral("0")},
                                {QStringLiteral("PROGRAMA"), 4, CampoLayout::Texto},
                                {QStringLiteral("ZERO_PROJATIV"), 1, CampoLayout::Fixo, QStringLiteral("0")},
                                {QStringLiteral("PROJATIV"), 4, CampoLayout::Texto},
                                {QStringLiteral("DOT_INICIAL"), 14, CampoLayout::Valor},
                                {QStringLiteral("DOT_ATUAL"), 14, CampoLayout::Valor},
                                {QStringLiteral("EMP_BIM"), 14, CampoLayout::Valor},
                                {QStringLiteral("EMP_EXERC"), 14, CampoLayout::Valor},
                                {QStringLiteral("LIQ_BIM"), 14, CampoLayout::Valor},
                                {QStringLiteral("LIQ_EXERC"), 14, CampoLayout::Valor},
                                {QStringLiteral("PAGO_EXERC"), 14, CampoLayout::Valor},
                                {QStringLiteral("RPNPROC"), 14, CampoLayout::Valor},
                                {QString(), 250, CampoLayout::Brancos}});
const LayoutRegistro kRodape = LayoutRegistro::rodape(QStringLiteral("A1D_ rodapé"), kComprimento);

// The current year's records and those of the commitments carried from earlier years, which are
// extra-budget records on the unpaid-commitments accounts. The few carried records lead to their
// commitments, not the other way: "STARTING WITH" reaches them through the account's index, and
// "B.FICHA + 0" keeps the optimizer from walking every commitment of the year to find its record.
const QString kCorrentes = QStringLiteral("B.EXTRA = 'N'");
const QString kRestos = QStringLiteral("B.BALCO STARTING WITH '3211' AND B.EXTRA = 'S'");
const QString kDosRestos = QStringLiteral(" FROM DESDIS B INNER JOIN DESPES A ON A.FICHA = B.FICHA + 0 ");
// A carried commitment's function, subfunction, program and action as they were classified then.
const QString kFuncaoAnt = QStringLiteral("SUBSTRING(A.CFPRO_ANT FROM 1 FOR 2)");
const QString kSubfuncaoAnt = QStringLiteral("SUBSTRING(A.CFPRO_ANT FROM 4 FOR 3)");
const QString kProgramaAnt = QStringLiteral("SUBSTRING(A.CFPRO_ANT FROM 8 FOR 4)");
const QString kProjativAnt = QStringLiteral("SUBSTRING(A.CFPRO_ANT FROM 13 FOR 4)");

// What a list reads of the carried commitments: the distinct values of `distintos` (columns named, over
// the commitment A and its record B), then `colunas` over them as the derived table A, with `juncoes`
// for their names. Tens of thousands of commitments share a few hundred values: each value is looked up
// once, not once per commitment (a unit is found by its code written whole, which no index serves).
struct DosRestos
{
    QString colunas;
    QString distintos;
    QString juncoes;
};

// One classification row: what its record shows, and its own function and subfunction, by which
// it finds its appropriation records.
struct Classificacao
{
    QString catec, catecJuv, foninduso, vingrupo, vincodigo, codlo, funcao, subfuncao, funcaoPropria, subfuncaoPropria,
        programa, projativ;
};

// DOTAC, ALTDO, EMPMES, EMPATUAL, LIQMES, LIQATUAL, PAGOATUAL of a classification.
using Somas = std::array<Decimal, 7>;

struct Programa
{
    QString programa, nome;
};

struct Acao
{
    QString projativ, nome, programa, tipo;
};

struct Unidade
{
    QString codlo, nome;
};

// The database compares texts as if the shorter were filled with blanks: a key drops them.
QString chave(const QStringList& partes)
{
    QStringList p;
    for (const QString& s : partes)
        p << withoutTrailingBlanks(s).toString();
    return p.join(QChar(0x1f));
}

// What a classification is compared with: category, source group and code, unit, own function
// and subfunction, program and action. A row's missing value is compared as an empty text.
QString chaveDaClassificacao(const Classificacao& c)
{
    return chave(
        {c.catec, c.vingrupo, c.vincodigo, c.codlo, c.funcaoPropria, c.subfuncaoPropria, c.programa, c.projativ});
}

// The first eight columns of a grouped row as a key; none for a group with a null among them,
// which no comparison would ever accept.
bool chaveDoGrupo(const FbStatement& st, QString& saida)
{
    QStringList partes;
    for (int c = 0; c < 8; ++c) {
        if (st.isNull(c))
            return false;
        partes << st.value(c).toString();
    }
    saida = chave(partes);
    return true;
}

// What the current year's records give UNION what the carried commitments give (duplicates
// removed), each under the entity or fund condition. `correntes` runs up to its WHERE; `colunas` is
// the number of columns, all in the order.
QVector<QStringList> correntesERestos(FbTransaction& tr, const QString& correntes, const DosRestos& restos,
                                      const BoundSql& filtro, int colunas)
{
    BoundSql sql;
    sql += correntes + QStringLiteral(" WHERE ") + kCorrentes;
    sql += filtro;
    sql += QStringLiteral(" UNION SELECT ") + restos.colunas + QStringLiteral(" FROM (SELECT DISTINCT ") +
           restos.distintos + kDosRestos + QStringLiteral("WHERE ") + kRestos;
    sql += filtro;
    sql += QStringLiteral(") A ") + restos.juncoes;
    QStringList ordem;
    for (int c = 1; c <= colunas; ++c)
        ordem << QString::number(c);
    sql += QStringLiteral(" ORDER BY ") + ordem.join(QStringLiteral(", "));
    return E::linhas(tr, sql);
}

// Ordered by the category, then by the rest, so that equal categories keep one order.
QVector<Classificacao> leClassificacoes(FbTransaction& tr, const BoundSql& filtro)
{
    const QString correntes = QStringLiteral(
        "SELECT COALESCE(B.CATEC, '0.0.00.00.00') AS CATEC, TC.COD_JUV AS CATEC_JUV, B.FONINDUSO, VG.VINGRUPO, "
        "VG.VINCODIGO, B.CODLO, TF.FUNCAO_JUV AS FUNCAO, TS.SUBFUNCAO_JUV AS SUBFUNCAO, B.FUNCAO AS FUNCAO_PROPRIA, "
        "B.SUBFUNCAO AS SUBFUNCAO_PROPRIA, B.PROGRAMA, B.PROJATIV "
        "FROM DESDIS B "
        "LEFT JOIN TABCATEC TC ON TC.CATEC = B.CATEC "
        "LEFT JOIN VINCODIGO VG ON VG.VINGRUPO = B.VINGRUPO AND VG.VINCODIGO = B.VINCODIGO "
        "LEFT JOIN TABFUNCAO TF ON TF.FUNCAO = B.FUNCAO "
        "LEFT JOIN TABSUBFUNCAO TS ON TS.SUBFUNCAO = B.SUBFUNCAO");
    const DosRestos restos{
        QStringLiteral("COALESCE(A.CATEC_ANT, '0.0.00.00.00'), TC.COD_JUV, COALESCE(A.FRI, A.FONINDUSO), VG.VINGRUPO, "
                       "VG.VINCODIGO, A.CODLO_ANT, TF.FUNCAO_JUV, TS.SUBFUNCAO_JUV, ") +
            kFuncaoAnt + QStringLiteral(", ") + kSubfuncaoAnt + QStringLiteral(", ") + kProgramaAnt +
            QStringLiteral(", ") + kProjativAnt,
        QStringLiteral("A.CATEC_ANT, A.FRI, B.FONINDUSO, A.VINGRUPO, A.VINCODIGO, A.CODLO_ANT, A.CFPRO_ANT"),
        QStringLiteral("LEFT JOIN TABCATEC TC ON TC.CATEC = A.CATEC_ANT "
                       "LEFT JOIN VINCODIGO VG ON VG.VINGRUPO = A.VINGRUPO AND VG.VINCODIGO = A.VINCODIGO "
                       "LEFT JOIN TABFUNCAO TF ON TF.FUNCAO = ") +
            kFuncaoAnt + QStringLiteral(" LEFT JOIN TABSUBFUNCAO TS ON TS.SUBFUNCAO = ") + kSubfuncaoAnt};

    QVector<Classificacao> linhas;
    for (const QStringList& l : correntesERestos(tr, correntes, restos, filtro, 12))
        linhas << Classificacao{l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9], l[10], l[11]};
    return linhas;
}

// The period's amounts of the current year's records, per classification of the records.
QHash<QString, Somas> leSomas(FbTransaction& tr, const QDate& inicio, const QDate& fim, const BoundSql& filtro)
{
    BoundSql sql{
        QStringLiteral("SELECT B.CATEC, B.VINGRUPO, B.VINCODIGO, B.CODLO, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, "
                       "B.PROJATIV, SUM(A.DOTAC), SUM(A.ALTDO), SUM(A.EMPMES), SUM(A.EMPATUAL), SUM(A.LIQMES), "
                       "SUM(A.LIQATUAL), SUM(A.PAGOATUAL) "
                       "FROM DESPESA_NIVEL(?, ?) A INNER JOIN DESDIS B ON B.FICHA = A.FICHA AND B.EXTRA = 'N' "
                       "WHERE 1 = 1"),
        {inicio, fim}};
    sql += filtro;
    sql += QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8");

    FbStatement st(tr, sql.sql);
    st.execute(sql.values);
    QHash<QString, Somas> somas;
    while (st.fetch()) {
        QString k;
        if (!chaveDoGrupo(st, k))
            continue;
        Somas& s = somas[k];
        for (int c = 0; c < 7; ++c)
            s[size_t(c)] = s[size_t(c)] + E::quantia(st, 8 + c);
    }
    return somas;
}

// The carried commitments not liquidated before the exercise, per classification as they were
// classified then (the record's own values where the commitment keeps none). Their category is
// compared by its first nine characters. The commitments are summed here under the key their
// classification is looked up by, which already takes equal codes together as the server's
// grouping would: the server would sort tens of thousands of commitments by eight texts for it.
QHash<QString, Decimal> leRestosNaoProcessados(FbTransaction& tr, const QDate& inicioExercicio, const BoundSql& filtro)
{
    BoundSql sql;
    sql += QStringLiteral("SELECT SUBSTRING(Z.CATEC_ANT FROM 1 FOR 9), Z.VINGRUPO, Z.VINCODIGO, "
                          "COALESCE(Z.CODLO_ANT, H.CODLO), COALESCE(SUBSTRING(Z.CFPRO_ANT FROM 1 FOR 2), H.FUNCAO), "
                          "COALESCE(SUBSTRING(Z.CFPRO_ANT FROM 4 FOR 3), H.SUBFUNCAO), "
                          "COALESCE(SUBSTRING(Z.CFPRO_ANT FROM 8 FOR 4), H.PROGRAMA), "
                          "COALESCE(SUBSTRING(Z.CFPRO_ANT FROM 13 FOR 4), H.PROJATIV), Z.VADEM "
                          "FROM DESDIS H INNER JOIN DESPES Z ON Z.FICHA = H.FICHA + 0 "
                          "WHERE H.BALCO STARTING WITH '3211'");
    sql += filtro;
    sql += BoundSql{QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM VIEWLIQ L WHERE L.PKEMP = Z.PKEMP AND L.DATAE < ?)"),
                    {inicioExercicio}};

    FbStatement st(tr, sql.sql);
    st.execute(sql.values);
    QHash<QString, Decimal> restos;
    while (st.fetch()) {
        QString k;
        if (chaveDoGrupo(st, k))
            restos[k] = restos.value(k, Decimal(0, 2)) + E::quantia(st, 8);
    }
    return restos;
}

QVector<Programa> leProgramas(FbTransaction& tr, const BoundSql& filtro)
{
    QVector<Programa> programas;
    for (const QStringList& l :
         correntesERestos(tr,
                          QStringLiteral("SELECT B.PROGRAMA, P.NOME FROM DESDIS B "
                                         "INNER JOIN TABPROGRAMA P ON P.PROGRAMA = B.PROGRAMA"),
                          {QStringLiteral("A.PROGRAMA, P.NOME"),
                           QStringLiteral("COALESCE(") + kProgramaAnt + QStringLiteral(", B.PROGRAMA) AS PROGRAMA"),
                           QStringLiteral("LEFT JOIN TABPROGRAMA P ON P.PROGRAMA = A.PROGRAMA")},
                          filtro, 2))
        programas << Programa{l[0], l[1]};
    return programas;
}

QVector<Acao> leAcoes(FbTransaction& tr, const BoundSql& filtro)
{
    QVector<Acao> acoes;
    for (const QStringList& l :
         correntesERestos(tr,
                          QStringLiteral("SELECT B.PROJATIV, PA.NOME, B.PROGRAMA, PA.TIPO FROM DESDIS B "
                                         "INNER JOIN TABPROJATIV PA ON PA.PROJATIV = B.PROJATIV"),
                          {QStringLiteral("A.PROJATIV, PA.NOME, A.PROGRAMA, PA.TIPO"),
                           QStringLiteral("COALESCE(") + kProjativAnt + QStringLiteral(", B.PROJATIV) AS PROJATIV, ") +
                               kProgramaAnt + QStringLiteral(" AS PROGRAMA"),
                           QStringLiteral("LEFT JOIN TABPROJATIV PA ON PA.PROJATIV = A.PROJATIV")},
                          filtro, 4))
        acoes << Acao{l[0], l[1], l[2], l[3]};
    return acoes;
}

QVector<Unidade> leUnidades(FbTransaction& tr, const BoundSql& filtro)
{
    QVector<Unidade> unidades;
    for (const QStringList& l :
         correntesERestos(tr,
                          QStringLiteral("SELECT B.CODLO, C.NOME FROM DESDIS B LEFT JOIN TABUNIDADE C "
                                         "ON C.PODER = B.PODER AND C.ORGAO = B.ORGAO AND C.UNIDADE = B.UNIDADE"),
                          {QStringLiteral("A.CODLO_ANT, C.NOME"), QStringLiteral("A.CODLO_ANT"),
                           QStringLiteral("LEFT JOIN TABUNIDADE C ON C.PODER || C.ORGAO || C.UNIDADE = A.CODLO_ANT")},
                          filtro, 2))
        unidades << Unidade{l[0], l[1]};
    return unidades;
}

// A code written as stored that does not fit its field is cut there, and said so.
void confereLargura(ContextoEscritor& ctx, const QString& registro, const QString& campo, const QString& valor,
                    int largura)
{
    if (valor.trimmed().size() > largura)
        ctx.gravaLogErro(registro, CourtTextFile::InformacaoInvalida, campo);
}

void confereClassificacao(ContextoEscritor& ctx, const Classificacao& c, const QString& codigoJuv)
{
    const auto vazio = [&ctx](const QString& registro, const QString& campo, const QString& tag) {
        ctx.gravaLogErro(registro, CourtTextFile::CampoVazio, campo, tag);
    };
    const QString fonte = QStringLiteral("FONTE DE RECURSO");
    const QString empenho = QStringLiteral("EMPENHO/FICHA");
    if (codigoJuv.trimmed().isEmpty()) {
        vazio(QStringLiteral("4"), QStringLiteral("CODIGO DA DESPESA"), QStringLiteral("DESPESA_NIVEL"));
        vazio(QStringLiteral("1"), QStringLiteral("CÓDIGO DESPESA JUV NÃO INFORMADA"), QStringLiteral("DESPESA"));
    }
    if (c.vingrupo.trimmed().isEmpty())
        vazio(QStringLiteral("1"), QStringLiteral("FONTE DE RECURSO GRUPO JUV NÃO INFORMADA"), fonte);
    if (c.vincodigo.trimmed().isEmpty())
        vazio(QStringLiteral("1"), QStringLiteral("FONTE DE RECURSO CODIGO JUV NÃO INFORMADA"), fonte);
    if (c.programa.trimmed().isEmpty())
        vazio(QStringLiteral("1"), QStringLiteral("EMPENHO/FICHA - PROGRAMA NÃO INFORMADO"), empenho);
    if (c.projativ.trimmed().isEmpty())
        vazio(QStringLiteral("1"), QStringLiteral("EMPENHO/FICHA - PROJETO/ATIVIDADE NÃO INFORMADO"), empenho);
    if (c.funcao.trimmed().isEmpty())
        vazio(QStringLiteral("1"), QStringLiteral("EMPENHO/FICHA - FUNCÃO NÃO INFORMADO"), empenho);
    if (c.subfuncao.trimmed().isEmpty())
        vazio(QStringLiteral("1"), QStringLiteral("EMPENHO/FICHA - SUBFUNCAO NÃO INFORMADO"), empenho);
    E::confereFonte(ctx, c.vingrupo, c.vincodigo);
}

} // namespace

std::unique_ptr<EscritorArquivo> GerarAnexo01Despesa::cria()
{
    return std::make_unique<GerarAnexo01Despesa>();
}

QVector<const LayoutRegistro*> GerarAnexo01Despesa::layouts() const
{
    return {&kCabecalho, &kPrograma, &kAcao, &kUnidade, &kExecucao, &kRodape};
}

QString GerarAnexo01Despesa::codigoDespesa(const QString& catecJuv)
{
    return removePontos(catecJuv.trimmed()).left(6) + QStringLiteral("00");
}

void GerarAnexo01Despesa::gera(ContextoEscritor& ctx)
{
    const PeriodoAnexo& periodo = ctx.periodo();
    const BoundSql filtro = ctx.filtro(QStringLiteral("B.EMPRESA"), QStringLiteral("B.FUNDO"));

    ctx.abreArquivo(QStringLiteral("A1D_"));

    // Everything is read in one transaction, so the records agree with each other.
    TransactionGuard tr(ctx.conexao(), TransactionGuard::readSnapshot());
    const QVector<Classificacao> linhas = leClassificacoes(tr, filtro);
    const QHash<QString, Somas> somas = leSomas(tr, E::inicio(periodo), E::fim(periodo), filtro);
    const QHash<QString, Decimal> restos = leRestosNaoProcessados(
        tr, QDate(periodo.ano(), 1, 1), ctx.filtro(QStringLiteral("H.EMPRESA"), QStringLiteral("H.FUNDO")));
    const QVector<Programa> programas = leProgramas(tr, filtro);
    const QVector<Acao> acoes = leAcoes(tr, filtro);
    const QVector<Unidade> unidades = leUnidades(tr, filtro);
    tr.commit();

    ctx.totalDoArquivo(int(linhas.size() + programas.size() + acoes.size() + unidades.size()) + 2);
    ctx.escreveCabecalho(kCabecalho);

    for (const Programa& p : programas) {
        if (p.nome.trimmed().isEmpty())
            ctx.gravaLogErro(QStringLiteral("1"), CourtTextFile::CampoVazio,
                             QStringLiteral("PROGRAMA ") + p.programa.trimmed() +
                                 QStringLiteral(" SEM DESCRIÇÃO NA TABELA DA DESPESA"),
                             QStringLiteral("PROGRAMA"));
        confereLargura(ctx, QStringLiteral("10"), QStringLiteral("PROGRAMA"), p.programa, 4);
        ctx.escreve(kPrograma, {p.programa, p.nome});
        ctx.atualiza();
    }

    for (const Acao& a : acoes) {
        confereLargura(ctx, QStringLiteral("20"), QStringLiteral("PROGRAMA"), a.programa, 4);
        confereLargura(ctx, QStringLiteral("20"), QStringLiteral("PROJATIV"), a.projativ, 4);
        confereLargura(ctx, QStringLiteral("20"), QStringLiteral("TIPO"), a.tipo, 1);
        ctx.escreve(kAcao, {a.programa, a.projativ, a.nome, a.tipo});
        ctx.atualiza();
    }

    for (const Unidade& u : unidades) {
        ctx.escreve(kUnidade, {u.codlo, u.nome});
        ctx.atualiza();
    }

    const Somas zero = {Decimal(0, 2), Decimal(0, 2), Decimal(0, 2), Decimal(0, 2),
                        Decimal(0, 2), Decimal(0, 2), Decimal(0, 2)};
    for (const Classificacao& c : linhas) {
        const QString k = chaveDaClassificacao(c);
        const Somas s = somas.value(k, zero);
        const QString codigoJuv = removePontos(c.catecJuv.trimmed()).left(6);
        confereClassificacao(ctx, c, codigoJuv);
        ctx.escreve(kExecucao, {codigoDespesa(c.catecJuv), E::fonte(c.foninduso, c.vingrupo, c.vincodigo), c.codlo,
                                c.funcao + c.subfuncao, c.programa, c.projativ, s[0], s[0] + s[1], s[2], s[3], s[4],
                                s[5], s[6], restos.value(k, Decimal(0, 2))});
    }

    ctx.escreve(kRodape, {});
    ctx.fechaArquivo();
}
