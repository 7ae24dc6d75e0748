#include "export/xml/RestosPagarBancos.h"

#include "app/FuncoesTexto.h"
#include "export/xml/ErroXml.h"
#include "export/xml/SecaoContasAnuais.h"
#include "export/xml/SituacaoEmpenhos.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"

#include <QDataStream>
#include <QDate>
#include <QDir>
#include <QHash>
#include <QTemporaryFile>
#include <QVector>

#include <utility>

namespace {

const auto texto = &SecaoContasAnuais::texto;

// ---- Amount expressions over the procedure's row A and the record C

// What is left to pay of the commitment, and of it what was liquidated.
const QString kSaldo = QStringLiteral("((A.VADEM + A.VADEMANULA) - (A.VAPAG + A.VAPAGANULA))");
const QString kLiquidado = QStringLiteral("((A.VALIQ + A.VALIQANULA) - (A.VAPAG + A.VAPAGANULA))");
const QString kNaoProcessado = QStringLiteral("(%1 - %2)").arg(kSaldo, kLiquidado);
const QString kProcessado = QStringLiteral("(%1 - (%1 - %2))").arg(kSaldo, kLiquidado);
const QString kSaldoAnterior =
    QStringLiteral("COALESCE(A.VADEM + A.VADEMANULA, 0) - COALESCE(A.VAPAG + A.VAPAGANULA, 0)");
const QString kPago = QStringLiteral("COALESCE(A.VAPAG, 0) + COALESCE(A.VAPAGANULA, 0)");
const QString kCancelado = QStringLiteral("A.VADEMANULA * -1");

const QString kOrcamentario = QStringLiteral("C.EXTRA = 'N'");
const QString kAnterior = QStringLiteral("C.EXTRA = 'S' AND C.BALCO LIKE '3211%'");
const QString kEhNaoProcessado = QStringLiteral("(C.RPROC IS NULL OR C.RPROC = 'N')");
const QString kEhProcessado = QStringLiteral("C.RPROC = 'S'");
const QString kAnteriorNaoProcessado = QStringLiteral("C.EXTRA = 'S' AND ") + kEhNaoProcessado;
const QString kAnteriorProcessado = QStringLiteral("C.EXTRA = 'S' AND ") + kEhProcessado;

// The sum of `valor` over the rows where `quando` holds.
QString soma(const QString& quando, const QString& valor)
{
    return QStringLiteral("CAST(SUM(CASE WHEN %1 THEN %2 ELSE 0 END) AS NUMERIC(18,2))").arg(quando, valor);
}

const QString kZero = QStringLiteral("CAST(0 AS NUMERIC(18,2))");

// The bodies of the commitments, budgetary and carried, in code order. The commitments are first
// reduced to their distinct records and origins (one read of DESPES and a sort of two short keys), so
// the records and bodies are looked up once per pair instead of once per commitment.
QString sqlOrgaos()
{
    return QStringLiteral(
               "SELECT DISTINCT COALESCE(SUBSTRING(Z.ORIGEM FROM 1 FOR 4), (C.PODER || C.ORGAO)) "
               "AS ORGAO, B.NOME AS ORGAONOME "
               "FROM (SELECT DISTINCT E.FICHA, SUBSTRING(E.CODLO_ANT FROM 1 FOR 4) AS ORIGEM FROM DESPES E) Z "
               "INNER JOIN DESDIS C ON C.FICHA = Z.FICHA "
               "INNER JOIN TABORGAO B ON B.PODER = COALESCE(SUBSTRING(Z.ORIGEM FROM 1 FOR 2), C.PODER) "
               "AND B.ORGAO = COALESCE(SUBSTRING(Z.ORIGEM FROM 3 FOR 2), C.ORGAO) "
               "WHERE (%1) OR (%2) ORDER BY 1, 2")
        .arg(kOrcamentario, kAnterior);
}

// The situation at both dates summed by date, record and unit of origin (A: FIM 1 at 31 December,
// the third parameter, and 0 at 1 January; FICHA, CODLO_ANT and the sums of the six movement amounts
// under their own names), with the record C: the parameters are 31 December, then 1 January and 31
// December. Every condition of the units' statement is on the date, the record or the origin, so it
// sums these few groups instead of the commitments, reading the situation once for both dates, and
// looks up the record and the unit once per group. The amount expressions (kSaldo and the others)
// only add and subtract amounts the procedure never leaves null, so worked out over a group's sums
// they give exactly the sum of their values per commitment, without being worked out for each of the
// year's commitments.
QString situacaoPorFicha()
{
    QStringList somas;
    for (const char* coluna : {"VADEM", "VADEMANULA", "VALIQ", "VALIQANULA", "VAPAG", "VAPAGANULA"})
        somas << QStringLiteral("SUM(X.%1) AS %1").arg(QLatin1String(coluna));
    return QStringLiteral("FROM (SELECT IIF(X.DATA = ?, 1, 0) AS FIM, X.FICHA, X.CODLO_ANT, ") +
           somas.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM SITUACAO_EMPENHO X WHERE X.DATA IN (?, ?) GROUP BY 1, 2, 3) A "
                          "INNER JOIN DESDIS C ON C.FICHA = A.FICHA ");
}

// The units of every body at once: what was carried (situation at 1 January), what was registered
// at the close, paid and cancelled (at 31 December), each unit and source once. A budgetary
// commitment counts in its record's unit, a carried one in the unit it came from; what was carried
// counts only of the carried commitments. The parameters are those of situacaoPorFicha.
QString sqlUnidades()
{
    const QString fim = QStringLiteral("A.FIM = 1 AND ");
    const QString inicio = QStringLiteral("A.FIM = 0 AND ");
    const QStringList colunas = {
        QStringLiteral("SELECT CASE WHEN %1 THEN C.CODLO ELSE A.CODLO_ANT END AS UNIDADE, "
                       "REPLACE(C.FONTE_STN, '.', '') AS FONTE, D.NOME AS UNIDADENOME")
            .arg(kOrcamentario),
        soma(fim + kOrcamentario, kNaoProcessado) + QStringLiteral(" AS INSCR_NAOPROC"),
        soma(fim + kOrcamentario, kProcessado) + QStringLiteral(" AS INSCR_PROC"),
        soma(fim + kAnteriorNaoProcessado, kPago) + QStringLiteral(" AS PAGO_NAOPROC"),
        soma(fim + kAnteriorProcessado, kPago) + QStringLiteral(" AS PAGO_PROC"),
        soma(fim + kAnteriorNaoProcessado, kCancelado) + QStringLiteral(" AS ANULA_NAOPROC"),
        soma(fim + kAnteriorProcessado, kCancelado) + QStringLiteral(" AS ANULA_PROC"),
        soma(inicio + kEhNaoProcessado, kSaldoAnterior) + QStringLiteral(" AS INSCR_NAOPROC_ANT"),
        soma(inicio + kEhProcessado, kSaldoAnterior) + QStringLiteral(" AS INSCR_PROC_ANT "),
    };
    // The unit as a left join kept only where it was found: an inner join here lets the optimizer
    // read the units first and the groups once per unit. A carried commitment finds its unit by the
    // code it came from at both dates.
    return colunas.join(QStringLiteral(", ")) + situacaoPorFicha() +
           QStringLiteral("LEFT JOIN TABUNIDADE D ON (%1 AND D.PODER = C.PODER AND D.ORGAO = C.ORGAO "
                          "AND D.UNIDADE = C.UNIDADE) OR (C.EXTRA = 'S' AND D.CODLO = COALESCE(A.CODLO_ANT, C.CODLO)) "
                          "WHERE D.CODLO IS NOT NULL AND ((A.FIM = 1 AND %1) OR (%2 AND A.CODLO_ANT IS NOT NULL)) "
                          "GROUP BY 1, 2, 3 ORDER BY 1, 2, 3")
               .arg(kOrcamentario, kAnterior);
}

// What the commitments take from their record, worked out once per record (the exercise has a few
// thousand records and hundreds of thousands of commitments): the kind and the processed mark, the
// ledger code, the unit and its name, the source without points, and what a budgetary commitment
// writes as its classification (function and subfunction by their court codes when they have one)
// and nature. FICHA + 0 makes the server read the records once and match the commitments to them in
// memory, instead of looking a record and its unit up again for every commitment.
const QString kFichas = QStringLiteral(
    "(SELECT F.FICHA + 0 AS FICHA, F.EXTRA, F.RPROC, F.BALCO, F.CODLO, U.NOME AS UNIDADENOME, "
    "REPLACE(F.FONTE_STN, '.', '') AS FONTE, F.ORGAO || RIGHT('000' || F.UNIDADE, 3) || "
    "COALESCE(TF.FUNCAO_JUV, F.FUNCAO) || COALESCE(TS.SUBFUNCAO_JUV, F.SUBFUNCAO) || SUBSTRING(F.CFPRO FROM 8 FOR 9) "
    "AS FUNCIONAL, SUBSTRING(REPLACE(F.CATEC, '.', '') FROM 1 FOR 6) || '00' AS CATEC FROM DESDIS F "
    "LEFT JOIN TABUNIDADE U ON U.PODER = F.PODER AND U.ORGAO = F.ORGAO AND U.UNIDADE = F.UNIDADE "
    "LEFT JOIN TABFUNCAO TF ON TF.FUNCAO = F.FUNCAO LEFT JOIN TABSUBFUNCAO TS ON TS.SUBFUNCAO = F.SUBFUNCAO)");

// Commitment by commitment at 31 December: TIPO 'N' the budgetary ones with what was registered,
// 'S' the carried ones with what was paid and cancelled. A carried commitment takes its unit,
// programme and nature from the classification it came with; its function and subfunction have a
// court code or FUNCIONAL is null.
QString sqlEmpenhos()
{
    // Each amount of the commitment in its own column, summed per group below.
    const std::pair<QString, QString> valores[] = {
        {kOrcamentario, kProcessado},    {kOrcamentario, kNaoProcessado},   {kAnteriorProcessado, kPago},
        {kAnteriorNaoProcessado, kPago}, {kAnteriorProcessado, kCancelado}, {kAnteriorNaoProcessado, kCancelado},
    };
    const char* const nomes[] = {"INSCR_PROC",   "INSCR_NAOPROC", "PAGO_PROC",
                                 "PAGO_NAOPROC", "ANULA_PROC",    "ANULA_NAOPROC"};
    // Only the commitments with an amount of their kind that is not 0 (or is unknown): the others,
    // most of the exercise's, add nothing to their group, and a group of them alone is not listed.
    const auto algum = [](const QString& a, const QString& b) {
        return QStringLiteral("(COALESCE(%1, 1) <> 0 OR COALESCE(%2, 1) <> 0)").arg(a, b);
    };
    const QString comValor =
        QStringLiteral("(%1 AND %2) OR (%3 AND %4)")
            .arg(kOrcamentario, algum(kNaoProcessado, kProcessado), kAnterior, algum(kPago, kCancelado));
    // The commitments with an amount, each with its record's columns and its amounts. They are left
    // out here, inside the derived table, before the creditor and a carried commitment's function and
    // subfunction are looked up for them: a condition after the left joins would be tested only once
    // every commitment had been looked up.
    QStringList colunas = {
        QStringLiteral("C.EXTRA AS TIPO, A.NEMPG, A.DATAE, A.CODIF"),
        QStringLiteral("CASE WHEN %1 THEN C.CODLO ELSE A.CODLO_ANT END AS UNIDADE").arg(kOrcamentario),
        QStringLiteral("C.UNIDADENOME, C.FONTE, C.FUNCIONAL AS FUNCIONAL_FICHA, C.CATEC AS CATEC_FICHA, "
                       "A.CODLO_ANT, A.CFPRO_ANT, A.CATEC_ANT"),
    };
    QStringList linhas = {
        QStringLiteral("E.TIPO, E.NEMPG, E.DATAE, D.NOME AS DESFORNOME, E.UNIDADE, E.UNIDADENOME, E.FONTE"),
        QStringLiteral("CASE WHEN E.TIPO = 'N' THEN E.FUNCIONAL_FICHA ELSE SUBSTRING(E.CODLO_ANT FROM 3 FOR 2) "
                       "|| RIGHT('000' || SUBSTRING(E.CODLO_ANT FROM 5 FOR 2), 3) || TF.FUNCAO_JUV || TS.SUBFUNCAO_JUV "
                       "|| SUBSTRING(E.CFPRO_ANT FROM 8 FOR 9) END AS FUNCIONAL"),
        QStringLiteral("CASE WHEN E.TIPO = 'N' THEN E.CATEC_FICHA "
                       "ELSE SUBSTRING(REPLACE(E.CATEC_ANT, '.', '') FROM 1 FOR 6) || '00' END AS CATEC"),
    };
    QStringList somas;
    for (int i = 0; i < 6; ++i) {
        const QLatin1String nome(nomes[i]);
        colunas
            << QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END AS %3").arg(valores[i].first, valores[i].second, nome);
        linhas << QStringLiteral("E.") + nome;
        somas << QStringLiteral("CAST(SUM(%1) AS NUMERIC(18,2)) AS %1").arg(nome);
    }
    const QString empenhos = QStringLiteral("(SELECT ") + colunas.join(QStringLiteral(", ")) +
                             QStringLiteral(" FROM ") + SituacaoEmpenhos::situacao() +
                             QStringLiteral(" A INNER JOIN ") + kFichas +
                             QStringLiteral(" C ON C.FICHA = A.FICHA + 0 WHERE ") + comValor + QLatin1Char(')');
    // The creditor must be found. A budgetary commitment's function and subfunction came with its
    // record: for it the look-ups below are asked for no key.
    const QString linha = linhas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + empenhos +
                          QStringLiteral(" E LEFT JOIN DESFOR D ON D.CODIF = E.CODIF "
                                         "LEFT JOIN TABFUNCAO TF ON TF.FUNCAO = CASE WHEN E.TIPO = 'N' THEN NULL "
                                         "ELSE CAST(SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2) AS VARCHAR(2)) END "
                                         "LEFT JOIN TABSUBFUNCAO TS ON TS.SUBFUNCAO = CASE WHEN E.TIPO = 'N' THEN NULL "
                                         "ELSE CAST(SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3) AS VARCHAR(3)) END "
                                         "WHERE D.CODIF IS NOT NULL");
    // The commitments' rows pass through a union with an empty copy of themselves (same columns,
    // so the same types), which makes the server keep just these columns for the sort that groups
    // them: grouped straight from the join, each row it sorts carries every column read of the
    // tables, several times wider. They are grouped in the lists' order (the unit's name, which the
    // order leaves out, last), so the one sort that groups them also orders them: grouped in
    // column order, the groups were sorted a second time, on keys of text, which the server sorts
    // slowly.
    return QStringLiteral("SELECT TIPO, NEMPG, DATAE, DESFORNOME, UNIDADE, UNIDADENOME, FONTE, FUNCIONAL, CATEC, ") +
           somas.join(QStringLiteral(", ")) + QStringLiteral(" FROM (SELECT ") + linha +
           QStringLiteral(" UNION ALL SELECT FIRST 0 ") + linha +
           QStringLiteral(") L GROUP BY 1, 2, 3, 4, 5, 7, 8, 9, 6 ORDER BY 1, 2, 3, 4, 5, 7, 8, 9");
}

// Every bank account and source with its demand (ledger codes other than 3111... and 3114...) and
// investment (3114...) balances at the date, bound twice.
QString sqlBancos()
{
    const QString conta =
        QStringLiteral("SELECT A.BANCO, COALESCE(A.AGENCIA, '00000') AS AGENCIA, COALESCE(A.CONTAC, A.CONTA) AS CONTA, "
                       "A.RECUR AS DENOMINACAO, REPLACE(DD.FONTE_STN, '.', '') AS FONTE, ");
    const QString saldo = QStringLiteral(
        "CAST((SELECT (SUM(B.CREDI) - SUM(B.DEBIT)) FROM ORDCAI B WHERE B.CONTA = DD.CONTA AND B.CONTAD = DD.CONTAD "
        "AND B.DTLAN <= ?) AS NUMERIC(18,2))");
    const QString subcontas = QStringLiteral("FROM DESCON_DETALHE DD INNER JOIN DESCON A ON A.CONTA = DD.CONTA ");
    return QStringLiteral("WITH TABELA AS (") + conta + saldo + QStringLiteral(" AS DISPONIVEL, ") + kZero +
           QStringLiteral(" AS APLICACAO ") + subcontas +
           QStringLiteral("WHERE SUBSTRING(DD.BALCO_BRUX FROM 1 FOR 4) NOT IN ('3114', '3111') UNION ALL ") + conta +
           kZero + QStringLiteral(", ") + saldo + QLatin1Char(' ') + subcontas +
           QStringLiteral("WHERE SUBSTRING(DD.BALCO_BRUX FROM 1 FOR 4) = '3114') "
                          "SELECT BANCO, AGENCIA, CONTA, DENOMINACAO, FONTE, SUM(DISPONIVEL) AS DISPONIVEL, "
                          "SUM(APLICACAO) AS APLICACAO, SUM(DISPONIVEL) + SUM(APLICACAO) AS SALDO "
                          "FROM TABELA GROUP BY 1, 2, 3, 4, 5 ORDER BY 3, 1, 2, 5, 4");
}

// The texts of a row, by column name.
using Linha = QHash<QString, QString>;

Linha linhaDe(const FbStatement& st)
{
    Linha l;
    for (const FbColumn& c : st.columns())
        l.insert(c.name, SecaoContasAnuais::textoCampo(st.value(c.name)));
    return l;
}

bool naoZero(const QString& valor)
{
    return !Decimal::fromString(QString(valor).replace(QLatin1Char(','), QLatin1Char('.'))).isZero();
}

// The amount in column `coluna` of the current row as the document writes it (FormataCampoXML "V":
// two decimals with a point, "0.00" for a null or negative amount), and in `temValor` whether it
// differs from 0. A NUMERIC(18,2) amount below 10^13 is formatted straight from its cents, exactly
// what the text path gives for it (at most 15 significant digits survive its reading as a double);
// any other goes through the text path.
QString valorDe(const FbStatement& st, int coluna, bool& temValor)
{
    constexpr qint64 kCentavosExatos = 1'000'000'000'000'000;
    const FbColumn& c = st.columns().at(coluna);
    qint64 centavos = 0;
    if (c.type == FbColumn::Numeric && c.scale == 2) {
        if (!st.integer(coluna, centavos)) {
            temValor = false;
            return QStringLiteral("0.00");
        }
        if (centavos > -kCentavosExatos && centavos < kCentavosExatos) {
            temValor = centavos != 0;
            return centavos <= 0 ? QStringLiteral("0.00") : Decimal(centavos, 2).toString();
        }
    }
    const QString texto = SecaoContasAnuais::textoCampo(st.value(coluna));
    temValor = naoZero(texto);
    return formataCampoXML(QStringLiteral("V"), 0, texto);
}

// The date in column `coluna` of the current row as the document writes it (FormataCampoXML "D-":
// "yyyy-MM-dd", "2017-12-31" for a null date). A date of a four-digit year is written straight from
// its day; any other goes through the text path.
QString dataDe(const FbStatement& st, int coluna)
{
    qint64 dia = 0;
    if (!st.julianDay(coluna, dia))
        return QStringLiteral("2017-12-31");
    const QDate d = QDate::fromJulianDay(dia);
    if (d.year() >= 1000 && d.year() <= 9999)
        return d.toString(Qt::ISODate);
    return formataCampoXML(QStringLiteral("D-"), 0, SecaoContasAnuais::textoCampo(st.value(coluna)));
}

// A commitment as Quadro 2 writes it in one of its lists, its date and amounts already as the
// document writes them.
struct Empenho
{
    QString unidade;
    QString nomeUnidade;
    QString fonte;
    QString numero;
    QString data;
    QString classificacao;
    QString credor;
    QString processado;
    QString naoProcessado;
};

QDataStream& operator<<(QDataStream& s, const Empenho& e)
{
    return s << e.unidade << e.nomeUnidade << e.fonte << e.numero << e.data << e.classificacao << e.credor
             << e.processado << e.naoProcessado;
}

QDataStream& operator>>(QDataStream& s, Empenho& e)
{
    return s >> e.unidade >> e.nomeUnidade >> e.fonte >> e.numero >> e.data >> e.classificacao >> e.credor >>
           e.processado >> e.naoProcessado;
}

// Quadro 2's lists written as the commitments are read, without holding them: the registered ones
// (read first) and the payments of the carried ones go straight to the document; their cancellations,
// whose list follows the payments' and comes from the same rows, wait in a temporary file.
class ListasQuadro02
{
public:
    explicit ListasQuadro02(const SecaoContasAnuais& secao) : m_secao(secao), m_unidade(secao.nome("unidade")) {}

    void inscrito(const Empenho& e)
    {
        abre(Lista::Inscritos);
        escreve(e);
    }
    void pago(const Empenho& e)
    {
        abre(Lista::Pagos);
        escreve(e);
    }
    void cancelado(const Empenho& e)
    {
        if (!m_cancelados.isOpen() && !m_cancelados.open())
            throw ErroXml(QStringLiteral("Não foi possível criar o arquivo temporário %1: %2")
                              .arg(QDir::toNativeSeparators(m_cancelados.fileName()), m_cancelados.errorString()));
        m_guardados << e;
        if (m_guardados.status() != QDataStream::Ok)
            throw erroTemporario();
        ++m_quantosCancelados;
    }

    // Writes what waits and closes the section's data; "NÃO EXISTEM RESTOS A PAGAR." when no list
    // has a commitment. The section's element stays open.
    void termina()
    {
        if (m_aberta == Lista::Nenhuma && m_quantosCancelados == 0) {
            m_secao.justifica(QStringLiteral("NÃO EXISTEM RESTOS A PAGAR."));
            return;
        }
        if (m_quantosCancelados > 0) {
            abre(Lista::Cancelados);
            if (!m_cancelados.seek(0))
                throw erroTemporario();
            QDataStream leitura(&m_cancelados);
            Empenho e;
            for (qint64 i = 0; i < m_quantosCancelados; ++i) {
                leitura >> e;
                if (leitura.status() != QDataStream::Ok)
                    throw erroTemporario();
                escreve(e);
            }
        }
        abre(Lista::Fim);
    }

private:
    // The lists in document order. The registered commitments' list is written even empty; the
    // others only with a commitment.
    enum class Lista { Nenhuma, Inscritos, Pagos, Cancelados, Fim };

    // Closes the list open and opens `lista`, after the empty registered list when it is still due.
    // The lists only ever move forward: the statement reads the registered commitments first.
    void abre(Lista lista)
    {
        if (lista == m_aberta)
            return;
        Q_ASSERT(lista > m_aberta);
        if (m_aberta == Lista::Nenhuma) {
            m_secao.abre(m_secao.dados());
            m_aberta = Lista::Inscritos;
            abreLista("inscritos");
            if (lista == Lista::Inscritos)
                return;
        }
        m_secao.fecha();
        m_secao.fecha();
        m_aberta = lista;
        if (lista == Lista::Pagos)
            abreLista("pagos");
        else if (lista == Lista::Cancelados)
            abreLista("cancelados");
        else
            m_secao.fecha();
    }
    void abreLista(const char* lista)
    {
        m_secao.abre(m_secao.nome(lista));
        m_secao.abre(m_secao.nome("unidades"));
    }

    void escreve(const Empenho& e) const
    {
        m_secao.abre(m_unidade);
        m_secao.folha(QStringLiteral("codigoUnidade"), e.unidade);
        m_secao.folha(QStringLiteral("nomeUnidade"), e.nomeUnidade);
        m_secao.folha(QStringLiteral("fonteRecurso"), e.fonte.left(8));
        m_secao.folha(QStringLiteral("numeroEmpenho"), e.numero);
        m_secao.folha(QStringLiteral("data"), e.data);
        m_secao.folha(QStringLiteral("classificacaoFuncionalProgramatica"), e.classificacao);
        m_secao.folha(QStringLiteral("credor"), e.credor);
        m_secao.folha(QStringLiteral("valorProcessado"), e.processado);
        m_secao.folha(QStringLiteral("valorNaoProcessado"), e.naoProcessado);
        m_secao.fecha();
    }

    ErroXml erroTemporario() const
    {
        return ErroXml(QStringLiteral("Erro ao gravar o arquivo temporário %1: %2")
                           .arg(QDir::toNativeSeparators(m_cancelados.fileName()), m_cancelados.errorString()));
    }

    const SecaoContasAnuais& m_secao;
    const QString m_unidade;
    Lista m_aberta = Lista::Nenhuma;
    // In the system's temporary folder under a name of our own: the default template is built from the
    // application's name, which once the program has started holds a slash ("JUV/YK (Vrs: ...)") and
    // would ask for a folder that does not exist, or that another user of the machine could make first.
    QTemporaryFile m_cancelados{QDir(QDir::tempPath()).filePath(QStringLiteral("brux-restos-cancelados-XXXXXX"))};
    QDataStream m_guardados{&m_cancelados};
    qint64 m_quantosCancelados = 0;
};

void restos(const SecaoContasAnuais& secao, const Linha& l, const char* grupo, const char* tipo)
{
    const QString t = QLatin1String(tipo);
    secao.abre(QLatin1String(grupo));
    secao.valor(QStringLiteral("inscritosExerciciosAnteriores"), l.value(QStringLiteral("INSCR_") + t + "_ANT"));
    secao.valor(QStringLiteral("inscritosDezembro"), l.value(QStringLiteral("INSCR_") + t));
    secao.valor(QStringLiteral("pagos"), l.value(QStringLiteral("PAGO_") + t));
    secao.valor(QStringLiteral("cancelados"), l.value(QStringLiteral("ANULA_") + t));
    secao.fecha();
}

} // namespace

void RestosPagarBancos::quadro01(const SecaoContasAnuais& secao)
{
    FbStatement orgaos(secao.transacao(), sqlOrgaos());
    QVector<Linha> listaOrgaos;
    orgaos.execute();
    while (orgaos.fetch())
        listaOrgaos << linhaDe(orgaos);
    orgaos.close();

    secao.abreSecao();
    if (listaOrgaos.isEmpty()) {
        secao.justifica(QStringLiteral("NÃO EXISTE RESTOS A PAGAR."));
        secao.fecha();
        return;
    }

    // Each unit belongs to the body of its first four characters.
    QHash<QString, QVector<Linha>> unidades;
    secao.situacao(secao.primeiroDia());
    secao.situacao(secao.ultimoDia());
    FbStatement st(secao.transacao(), sqlUnidades());
    st.execute({secao.ultimoDia(), secao.primeiroDia(), secao.ultimoDia()});
    while (st.fetch()) {
        const Linha l = linhaDe(st);
        unidades[l.value(QStringLiteral("UNIDADE")).left(4)] << l;
    }
    st.close();

    secao.abre(secao.dados());
    secao.abre(secao.nome("orgaos"));
    for (const Linha& orgao : listaOrgaos) {
        const QString codigo = orgao.value(QStringLiteral("ORGAO"));
        secao.abre(secao.nome("orgao"));
        secao.folha(QStringLiteral("codigoOrgao"), codigo);
        secao.folha(QStringLiteral("nomeOrgao"), orgao.value(QStringLiteral("ORGAONOME")));
        secao.abre(secao.nome("unidades"));
        for (const Linha& l : unidades.value(codigo)) {
            secao.abre(secao.nome("unidade"));
            secao.folha(QStringLiteral("codigoUnidade"), l.value(QStringLiteral("UNIDADE")));
            secao.folha(QStringLiteral("nomeUnidade"), l.value(QStringLiteral("UNIDADENOME")));
            secao.folha(QStringLiteral("fonteRecurso"), (l.value(QStringLiteral("FONTE")) + "0000").left(8));
            restos(secao, l, "restoPagarProcessadoQ01", "PROC");
            restos(secao, l, "restoPagarNaoProcessadoQ01", "NAOPROC");
            secao.fecha();
        }
        secao.fecha();
        secao.fecha();
    }
    secao.fecha();
    secao.fecha();
    secao.fecha();
}

void RestosPagarBancos::quadro02(const SecaoContasAnuais& secao)
{
    secao.situacao(secao.ultimoDia());
    FbStatement st(secao.transacao(), sqlEmpenhos());
    // The date for the commitments' rows and for their empty copy.
    st.execute({secao.ultimoDia(), secao.ultimoDia()});
    secao.abreSecao();
    ListasQuadro02 listas(secao);
    // The columns of sqlEmpenhos by position: each row is read once, without a table of its names.
    enum { Tipo, Numero, Data, Credor, Unidade, NomeUnidade, Fonte, Funcional, Natureza, Valores };
    const auto textoDe = [&](int coluna) { return SecaoContasAnuais::textoCampo(st.value(coluna)); };
    Empenho e;
    while (st.fetch()) {
        e.unidade = textoDe(Unidade);
        e.nomeUnidade = textoDe(NomeUnidade);
        e.fonte = textoDe(Fonte);
        e.numero = textoDe(Numero);
        e.data = dataDe(st, Data);
        e.classificacao =
            QStringLiteral("10") + textoDe(Funcional).remove(QLatin1Char('.')) + e.fonte + textoDe(Natureza);
        e.credor = textoDe(Credor);
        // INSCR_, PAGO_ and ANULA_, each processed then not processed. The registered ones ('N')
        // come before the carried ones.
        // A commitment counts in a list when one of its two amounts there is not 0.
        const auto par = [&](int primeira) {
            bool processado = false, naoProcessado = false;
            e.processado = valorDe(st, primeira, processado);
            e.naoProcessado = valorDe(st, primeira + 1, naoProcessado);
            return processado || naoProcessado;
        };
        QByteArrayView tipo;
        if (st.bytes(Tipo, tipo) && tipo == "N") {
            if (par(Valores))
                listas.inscrito(e);
        } else {
            if (par(Valores + 2))
                listas.pago(e);
            if (par(Valores + 4))
                listas.cancelado(e);
        }
    }
    st.close();
    listas.termina();
    secao.fecha();
}

void RestosPagarBancos::quadro03(const SecaoContasAnuais& secao)
{
    FbStatement st(secao.transacao(), sqlBancos());
    secao.abreSecao();
    secao.abre(secao.dados());
    secao.abre(secao.nome("contas"));
    // The date for the demand balances and for the investment balances.
    st.execute({secao.ultimoDia(), secao.ultimoDia()});
    while (st.fetch()) {
        secao.abre(secao.nome("conta"));
        secao.folha(QStringLiteral("banco"), texto(st, "BANCO"));
        secao.folha(QStringLiteral("conta"), texto(st, "CONTA"));
        secao.folha(QStringLiteral("fonte"), texto(st, "FONTE"));
        secao.valor(QStringLiteral("saldoCorrente"), st, "DISPONIVEL");
        secao.valor(QStringLiteral("saldoInvestimentos"), st, "APLICACAO");
        secao.folha(QStringLiteral("valorAjustes"), QStringLiteral("0.00"));
        secao.fecha();
    }
    st.close();
    secao.fecha();
    secao.fecha();
    secao.fecha();
}
