/*
 * Computes and prints Annex 4 of the RREO, the pension scheme's revenue and expense for one
 * bimester, and maintains the auxiliary table that splits three expense elements into
 * sub-elements. preparar() must succeed first: it checks the period, chooses the year's catalogue
 * and fills the shared state. calcular() then walks plan P and, where the form has it, plan F,
 * filling the SQL lines of a section before its sums and its result. imprimir() reads the rows
 * back from ANEXO_RREO_04 with one query per report section. The breakdown methods work on their
 * own connection and datasets, and their saved amounts return to the calculation through
 * somaDesdobramento().
 */
#include "annexes/rreo/RreoAnexo4.h"

#include "annexes/engine/BaseAnterior.h"
#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/engine/ParametrosStn.h"
#include "annexes/engine/ServicoAnexos.h"
#include "app/ErrosBanco.h"
#include "app/TrataErros.h"
#include "platform/DataSetError.h"
#include "platform/DateText.h"
#include "platform/DialogSeam.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/Money.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "platform/TransactionGuard.h"

#include <QDate>
#include <QRegularExpression>

namespace {

const QString kTabela = QStringLiteral("ANEXO_RREO_04");
const QString kTipoPlano = QStringLiteral("TIPO_PLANO");
const QString kRpps = QLatin1String(FormaAnexo4::kReserva); // the reserve and the funds: one step

using Tipo = MontaAnexo4::Tipo;

// Differences of doubles carry binary residue, so 0.1 + 0.2 comes out as 0.30000000000000004;
// rounding to two places brings it back to 0.30.
double r2(double x)
{
    return Money::round(x, 2);
}

} // namespace

// The dates and the bimester are kept as text because they end up in statements and column names.
// Nothing is validated here; preparar() refuses a bad period before any calculation. The reference
// month is the bimester's last one, twice its number: bimester 3 refers to month 6.
RreoAnexo4::RreoAnexo4(const PedidoAnexo& pedido)
    : AnnexModule(pedido, kTabela, colunasValores(), pedido.layoutStn),
      m_dataIni(DateText::forStatement(pedido.periodo.inicio)), m_dataFim(DateText::forStatement(pedido.periodo.fim)),
      m_bimestre(QString::number(pedido.periodo.bimestre)),
      m_bimestreReferencia(PeriodoAnexo::doisDigitos(2 * pedido.periodo.bimestre))
{
    FbDatabase& conn = conexao();
    m_abreAnterior = BaseAnterior::abertura(pedido.conexaoAnterior);
    setObjectName(QStringLiteral("DM_RREO_ANEXO4"));
    usaMovimentosAgrupados(true);
    m_dmSTN = std::make_unique<ParametrosStn>(conn);
    // The reports must exist before the loop below, since each ImpressaoAnexo is given its own
    // report. The print callback installed by montaRelatorios() looks up the impressao only when
    // it runs, so it may still be null at this point.
    montaRelatorios();
    for (Impresso& i : m_relatorios)
        i.impressao = std::make_unique<ImpressaoAnexo>(conn, *m_dmSTN, i.relatorio);
    // The breakdown is saved through a second connection, so its commits and rollbacks are
    // separate from the module's own work. m_conexaoPropria owns the object and m_conexaoAuxiliar
    // only points to it.
    m_conexaoPropria = std::make_unique<SqlConnection>(conn);
    m_conexaoAuxiliar = m_conexaoPropria.get();
}

RreoAnexo4::~RreoAnexo4()
{
    // The breakdown's datasets go before the connection they are attached to.
    m_cdsGeral.close();
    m_cdsGeralF.close();
    m_cdsDotCatec.close();
    m_cdsDotCatecF.close();
}

QStringList RreoAnexo4::colunasValores()
{
    return {QStringLiteral("DOT_INICIAL"),       QStringLiteral("DOT_ATUAL"),
            QStringLiteral("ACUMULADA"),         QStringLiteral("ACUMULADA_ANT"),
            QStringLiteral("DEMP_ACUMULADA"),    QStringLiteral("DEMP_ACUMULADA_ANT"),
            QStringLiteral("DLIQ_ACUMULADA"),    QStringLiteral("DLIQ_ACUMULADA_ANT"),
            QStringLiteral("RP_NAO_PROCESSADO"), QStringLiteral("RP_NAO_PROCESSADO_ANT")};
}

// These columns identify the rows of one computed bimester. The query in imprimir() selects by the
// same bimester, null year and layout, so a change to the key has to be made there too.
ChavePeriodo RreoAnexo4::chavePeriodo() const
{
    // An empty layout counts as "S", the same default the statements apply with
    // COALESCE(LAYOUT_STN,'S').
    const QString layout = layoutStn().isEmpty() ? QStringLiteral("S") : layoutStn();
    // Computed rows have no year; the typed previous-year rows keep theirs and are never replaced.
    return ChavePeriodo()
        .coluna(QStringLiteral("BIMESTRE"), m_bimestre)
        .coluna(QStringLiteral("ANO"), QVariant(QMetaType::fromType<QString>()))
        .colunaComPadrao(QStringLiteral("LAYOUT_STN"), layout, QStringLiteral("S"));
}

// m_catalogo4 is a plain pointer set at the end of a successful preparar(), so this may not be
// called before that.
MontaAnexo4& RreoAnexo4::catalogo4()
{
    return *m_catalogo4;
}

// The connection is kept as well as the answer: pelaRegra() later runs the previous year's rules
// on it, and null means that year has no base to read.
bool RreoAnexo4::anoAnteriorResponde()
{
    m_conexaoAnt = BaseAnterior::responde(m_abreAnterior);
    return m_conexaoAnt != nullptr;
}

// Returns an empty text when the run may go on and otherwise the message that refuses it. The new
// catalogue is installed only in the last steps, so a refusal leaves the previous one in place.
QString RreoAnexo4::preparar()
{
    // The bimester and the dates reach the statements as literals: only well-formed ones pass.
    static const QRegularExpression bimestreValido(QStringLiteral("^[1-6]$"));
    // The number also picks one of the columns DOT_ALTER_1 to DOT_ALTER_6, so 0 or 7 would name a
    // column that the breakdown does not use.
    if (!bimestreValido.match(m_bimestre).hasMatch())
        return QStringLiteral("Bimestre inválido para o ANEXO IV: \"%1\".").arg(m_bimestre);
    const QDate fim = DateText::fromStatement(m_dataFim);
    if (!fim.isValid())
        return QStringLiteral("Data final do período inválida para o ANEXO IV: \"%1\".").arg(m_dataFim);
    // An empty start date is accepted; only one that is filled in has to parse. The end date above
    // is mandatory.
    if (!m_dataIni.isEmpty() && !DateText::fromStatement(m_dataIni).isValid())
        return QStringLiteral("Data inicial do período inválida para o ANEXO IV: \"%1\".").arg(m_dataIni);
    // From here on layoutStn() has a value, so it can be bound directly against
    // COALESCE(LAYOUT_STN,'S'). An empty text would not match the rows whose layout is null.
    if (layoutStn().isEmpty())
        defineLayoutStn(QStringLiteral("S"));

    // Starting from a blank state matters because some fields are filled only in certain cases:
    // the unprocessed commitments of a bimester 6 run must not survive into a later run of another
    // bimester.
    m_estado = EstadoAnexo4();
    m_estado.dataIni = m_dataIni;
    m_estado.dataFim = m_dataFim;
    // This filter is provisional, so that the catalogue can be built; definePlano() replaces it at
    // the start of each pass.
    m_estado.filtroPrevidencia = MontaAnexo4::filtroPrevidencia(ano(), QStringLiteral("P"));
    auto catalogo = std::make_unique<MontaAnexo4>(contextoCatalogo(), m_estado);
    if (!catalogo->disponivel())
        return textoIndisponivel(QStringLiteral("ANEXO IV - RREO"));
    const FormaAnexo4& forma = catalogo->forma();

    m_conexaoAnt = nullptr;
    m_temAnoAnterior = anoAnteriorResponde();
    // With the previous year's base available, its values are computed. Without it, a form that
    // accepts typed values demands at least one typed row for the same bimester and layout, and
    // refuses the run if there is none. A form that does not accept them goes on without this
    // check.
    if (!m_temAnoAnterior && forma.anteriorDigitado) {
        const bool digitados =
            SqlQuery::exists(conexao(),
                             QStringLiteral("select first 1 1 from ANEXO_RREO_04 where ANO = ? AND BIMESTRE = ? AND "
                                            "COALESCE(LAYOUT_STN,'S') = ?"),
                             {QString::number(ano() - 1), m_bimestre, layoutStn()});
        if (!digitados)
            return BaseAnterior::recusa(ano() - 1, QStringLiteral(" para o ANEXO IV"), QLatin1Char('\r'));
    }

    const int b = m_bimestre.toInt();
    // Only the last bimester has unprocessed commitments. The expression reduces to committed
    // minus liquidated: with 100 committed, 70 liquidated and 50 paid, it is (100 - 50) - (70 -
    // 50) = 30. The leading comma lets it follow other columns in a select list, and
    // calculaLinha() reads NPROCESSADA under the same bimester condition.
    if (b == 6)
        m_estado.sqlRpNaoProcessado =
            QStringLiteral(", SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - ((DESPESA_LIQ_ACUMULADA) - "
                           "(DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA ");
    // The form decides whether the breakdown's changes count for this bimester alone or add up
    // from the first. For bimester 3 the first case gives "+ Y.DOT_ALTER_3" and the list {3}; the
    // second gives "+ Y.DOT_ALTER_1 + Y.DOT_ALTER_2 + Y.DOT_ALTER_3" and {1, 2, 3}. The text and
    // the list describe the same columns and must stay in step.
    if (forma.alteracoesDoBimestre) {
        m_estado.filtroDotacaoAltAuxiliar = QStringLiteral("+ Y.DOT_ALTER_%1").arg(b);
        m_estado.alteracoesAuxiliar = {b};
    } else {
        QStringList termos;
        for (int n = 1; n <= b; ++n) {
            termos << QStringLiteral("+ Y.DOT_ALTER_%1").arg(n);
            m_estado.alteracoesAuxiliar << n;
        }
        m_estado.filtroDotacaoAltAuxiliar = termos.join(QLatin1Char(' '));
    }
    // The catalogue was built before the bimester's fields were filled in, so it receives the
    // finished state again.
    catalogo->estado() = m_estado;
    // The pointer is taken before ownership moves to the base class. It stays usable for as long
    // as the base keeps that catalogue.
    m_catalogo4 = catalogo.get();
    defineCatalogo(std::move(catalogo));
    return {};
}

// Plan F takes part only when the year's form lists sections for it; otherwise the whole run is a
// single pass over plan P.
QStringList RreoAnexo4::passes() const
{
    if (m_catalogo4->forma().secoesFinanceiro.isEmpty())
        return {QStringLiteral("P")};
    return {QStringLiteral("P"), QStringLiteral("F")};
}

// The order of the returned list is the order of calculation, which calcular() relies on for
// sections that use earlier totals.
QStringList RreoAnexo4::secoesDoPasso(const QString& plano) const
{
    const FormaAnexo4& forma = m_catalogo4->forma();
    return plano == QLatin1String("P") ? forma.secoesPrevidenciario : forma.secoesFinanceiro;
}

// Within a pass the order is fixed: the lines are inserted, each section reads its SQL lines, then
// the sums fill the totals, and only then can a result be taken from those totals.
void RreoAnexo4::calcular()
{
    // The breakdown table may have been edited since the last run, so the copy cached by
    // somaDesdobramento() is dropped and read again when a line first needs it.
    m_desdobramento.reset();
    // Preparing the rules walks through the plans and leaves the state on the last one. That does
    // no harm here, because the loop below sets the plan again for each pass.
    if (agrupaMovimentos())
        preparaRegras();
    MontaAnexo4& cat = catalogo4();
    for (const QString& plano : passes()) {
        definePlano(plano);
        // Every line of the pass carries its plan: sums, lookups and the walk of "SQL" lines stay in it.
        definePassagem({{kTipoPlano, plano}});
        insereLinhas(cat.linhas());
        for (const QString& secao : secoesDoPasso(plano)) {
            // This single step stands for two sections, RPPS_ORC and RPPS_ANT. Neither triggers
            // sums or a result, so the loop moves on at once.
            if (secao == kRpps) {
                calculaLinhasSql(QStringLiteral("RPPS_ORC"));
                calculaLinhasSql(QStringLiteral("RPPS_ANT"));
                continue;
            }
            calculaLinhasSql(secao);
            // A zero means that no sums are due after this section. Otherwise the number selects
            // the group of sums, and the result is computed after them because it subtracts totals
            // those sums have just written.
            if (const int t = MontaAnexo4::somaDaSecao(secao)) {
                aplicaSomas(cat.somasDoNumero(t));
                calculaResultado(t);
            }
        }
        if (cat.forma().resultadoSp)
            resultadoSp();
    }
}

// The plan and its pension filter change together, and the catalogue gets a copy of the whole
// state. A value set only in the catalogue's state is therefore lost at the next pass; lasting
// changes belong in m_estado.
void RreoAnexo4::definePlano(const QString& plano)
{
    m_estado.plano = plano;
    m_estado.filtroPrevidencia = MontaAnexo4::filtroPrevidencia(ano(), plano);
    catalogo4().estado() = m_estado;
}

// The rules come from the same regrasDaLinha() that calculaLinha() calls later, under the same
// plan and dates, so what is prepared here matches what is asked for there. Building them any
// other way would break that match.
void RreoAnexo4::preparaRegras()
{
    // Both plans' lines, this year's and the previous year's, read their movements together: one
    // preparation per database for the whole run.
    QVector<regras::Regra> atuais;
    QVector<regras::Regra> anteriores;
    MontaAnexo4& cat = catalogo4();
    // The plan has to be set before its rules are built, because the pension filter is part of the
    // state the catalogue uses.
    for (const QString& plano : passes()) {
        definePlano(plano);
        for (const QString& passo : secoesDoPasso(plano)) {
            // The combined step is opened into its two sections, just as calcular() does; without
            // this their lines would not be prepared.
            const QStringList secoes = passo == kRpps
                                           ? QStringList{QStringLiteral("RPPS_ORC"), QStringLiteral("RPPS_ANT")}
                                           : QStringList{passo};
            for (const QString& secao : secoes)
                for (const LinhaAnexo& l : cat.linhas(secao)) {
                    // Lines with another filter take no movements of their own, so they have no
                    // rule to prepare.
                    if (l.filtro != QLatin1String("SQL"))
                        continue;
                    const RegrasDaLinha r = regrasDaLinha(l.codigo, secao);
                    if (r.atual)
                        atuais << *r.atual;
                    if (r.anterior)
                        anteriores << *r.anterior;
                }
        }
    }
    if (!atuais.isEmpty())
        execucao().prepara(conexao(), leitura(conexao()), atuais);
    // The previous year's rules are prepared against that year's database, and only if it answered
    // in preparar().
    if (!anteriores.isEmpty() && m_conexaoAnt)
        execucao().prepara(*m_conexaoAnt, leitura(*m_conexaoAnt), anteriores);
}

QString RreoAnexo4::dataAnterior() const
{
    // The same point of the previous exercise: in 2019 the same day, from 2020 on the last day of the
    // month (29 February has no twin).
    const QString mes = m_dataFim.mid(3, 2);
    // The text is laid out as day.month.year, so the first six characters hold the day and month.
    // "30.04.2019" simply becomes "30.04.2018".
    if (!m_catalogo4->forma().anteriorNoFimDoMes)
        return m_dataFim.left(6) + QString::number(m_dataFim.mid(6, 4).toInt() - 1);
    // The previous year's own calendar decides the last day: an end date of 28.02.2021 gives
    // 29.02.2020, and 29.02.2020 gives 28.02.2019.
    const QDate dia(ano() - 1, mes.toInt(), 1);
    return QString::number(dia.daysInMonth()).rightJustified(2, QLatin1Char('0')) + QLatin1Char('.') + mes +
           QLatin1Char('.') + QString::number(ano() - 1);
}

// Gives a line's rule for this year and, where it applies, for the previous one. The previous rule
// exists only if the current one does, the previous base answered and the section is revenue,
// expense or holdings; contributions and the reserve show no earlier year.
RreoAnexo4::RegrasDaLinha RreoAnexo4::regrasDaLinha(int codigo, const QString& secao)
{
    MontaAnexo4& cat = catalogo4();
    const int numero = MontaAnexo4::numeroDaSecao(secao);
    const Tipo tipo = MontaAnexo4::tipoDaSecao(secao);
    RegrasDaLinha r;
    r.atual = cat.regra(codigo, numero, false, DateText::fromStatement(m_dataFim));
    if (!r.atual || !m_temAnoAnterior || (tipo != Tipo::Receita && tipo != Tipo::Despesa && tipo != Tipo::Direito))
        return r;
    // Holdings are a balance, compared with the close of the previous year. The date is 31
    // December whatever the bimester, unlike revenue and expense, which use the same point of the
    // year.
    if (tipo == Tipo::Direito) {
        r.anterior = cat.regra(codigo, numero, false, QDate(ano() - 1, 12, 31));
    } else {
        // The rule reads the module's end date: moved back a year for it, and restored.
        cat.estado().dataFim = dataAnterior();
        r.anterior = cat.regra(codigo, numero, true, {});
        cat.estado().dataFim = m_estado.dataFim;
    }
    return r;
}

// Both routes return a map from column name to value, so calculaLinha() need not know which one
// was taken. On the statement route only the first row is read, and no row gives an empty map.
QVariantMap RreoAnexo4::pelaRegra(FbDatabase& db, const regras::Regra& regra)
{
    if (agrupaMovimentos())
        return execucao().valores(db, leitura(db), regra);
    const BoundSql consulta = regra.consulta();
    QVariantMap r;
    SqlQuery q(leitura(db), consulta.sql, consulta.values);
    if (q.next())
        for (const FbColumn& c : q.statement().columns())
            r.insert(c.name, q.value(c.name));
    return r;
}

void RreoAnexo4::somaDesdobramento(QVariantMap& valores, const DesdobramentoAnexo4& desdobramento)
{
    // The table is read once per run, on the first line that has a breakdown, and reused for the
    // others; calcular() clears it at the start.
    if (!m_desdobramento)
        m_desdobramento = DesdobramentoAnexo4::le(leitura(conexao()));
    const QVariantMap d = desdobramento.valores(*m_desdobramento);
    // The appropriation and the breakdown's floating point are added before the line's one rounding.
    for (auto i = d.cbegin(); i != d.cend(); ++i)
        valores.insert(i.key(), paraDouble(valores.value(i.key())) + paraDouble(i.value()));
}

// Fills the line the dataset currently stands on, so the caller must have positioned it. The
// current year comes first, then the previous one, which is either computed in its own base or
// taken from typed values. The section decides which query columns go to which line columns.
void RreoAnexo4::calculaLinha(int codigo, const QString& secao)
{
    MontaAnexo4& cat = catalogo4();
    ClientDataSet& cds = linhas();
    const int numero = MontaAnexo4::numeroDaSecao(secao);
    const Tipo tipo = MontaAnexo4::tipoDaSecao(secao);
    const bool sexto = m_bimestre == QLatin1String("6");
    // A column missing from the query's result leaves the field as it was, rather than writing
    // zero over it.
    const auto escreve = [&](const QVariantMap& q, const char* deColuna, const char* paraColuna) {
        const auto v = q.constFind(QLatin1String(deColuna));
        if (v != q.cend())
            cds.field(QLatin1String(paraColuna)).setFloat(valorLido(*v));
    };

    // The lines compute from their rules, over the run's grouped movements or, without the grouped
    // option, by each rule's statement.
    const RegrasDaLinha regrasLinha = regrasDaLinha(codigo, secao);
    std::optional<QVariantMap> linhaAtual;
    if (regrasLinha.atual) {
        linhaAtual = pelaRegra(conexao(), *regrasLinha.atual);
        // The breakdown is added only to the current year's values, and before they are written to
        // the line. Adding it afterwards would bring in a second rounding.
        if (const std::optional<DesdobramentoAnexo4> d = cat.desdobramento(codigo, numero, false))
            somaDesdobramento(*linhaAtual, *d);
    }
    // A statement without a row gives 0, which the line already holds.
    if (linhaAtual) {
        const QVariantMap& q = *linhaAtual;
        switch (tipo) {
        case Tipo::Receita:
            // The forecast goes into the appropriation columns: revenue and expense share
            // DOT_INICIAL and DOT_ATUAL, which is what lets the result lines subtract one from the
            // other column by column.
            escreve(q, "VLPREVISTO", "DOT_INICIAL");
            escreve(q, "VLATUALIZADO", "DOT_ATUAL");
            escreve(q, "VLACUMULADO", "ACUMULADA");
            escreve(q, "VLPREVISTOBIM", "DOT_PREV");
            break;
        case Tipo::Despesa:
            escreve(q, "DOT_INICIAL", "DOT_INICIAL");
            escreve(q, "DOT_ATUAL", "DOT_ATUAL");
            escreve(q, "DEMP_ACUMULADA", "DEMP_ACUMULADA");
            escreve(q, "DLIQ_ACUMULADA", "DLIQ_ACUMULADA");
            escreve(q, "DPAG_ACUMULADA", "DPAG_ACUMULADA");
            // The column is part of the statement only in bimester 6, as set up in preparar().
            if (sexto)
                escreve(q, "NPROCESSADA", "RP_NAO_PROCESSADO");
            break;
        case Tipo::Aporte:
        case Tipo::Direito:
            escreve(q, "ACUMULADA", "ACUMULADA");
            break;
        case Tipo::Reserva:
            // The reserve has only a budgeted amount, so nothing accumulated is written.
            escreve(q, "VLPREVISTO", "DOT_INICIAL");
            break;
        case Tipo::Nenhum:
            break;
        }
    }

    // Contributions and the reserve have no previous-year column and are finished at this point.
    if (tipo != Tipo::Receita && tipo != Tipo::Despesa && tipo != Tipo::Direito)
        return;
    // With no previous base to compute from, the typed values are the only source for the _ANT
    // columns.
    if (!m_temAnoAnterior) {
        anteriorDigitado(codigo, secao, tipo);
        return;
    }
    std::optional<QVariantMap> linhaAnterior;
    if (regrasLinha.anterior)
        linhaAnterior = pelaRegra(*m_conexaoAnt, *regrasLinha.anterior);
    if (!linhaAnterior)
        return;
    const QVariantMap& q = *linhaAnterior;
    if (tipo == Tipo::Receita) {
        // The previous base answers with the same column names as the current one; they are told
        // apart only by the _ANT fields written here.
        escreve(q, "VLACUMULADO", "ACUMULADA_ANT");
    } else if (tipo == Tipo::Direito) {
        escreve(q, "ACUMULADA", "ACUMULADA_ANT");
    } else {
        escreve(q, "DEMP_ACUMULADA", "DEMP_ACUMULADA_ANT");
        escreve(q, "DLIQ_ACUMULADA", "DLIQ_ACUMULADA_ANT");
        if (sexto)
            escreve(q, "NPROCESSADA", "RP_NAO_PROCESSADO_ANT");
    }
}

// The previous year's values typed in for the line (same bimester, code, section, plan and layout).
void RreoAnexo4::anteriorDigitado(int codigo, const QString& secao, Tipo tipo)
{
    QString secaoDigitada = secao;
    // 2020 and 2021 typed the administration's lines under the plan's own sections.
    if (m_catalogo4->forma().administracaoDigitadaNoPlano) {
        // For those years REC_ADM is looked up as RECEITA and DESP_ADM as DESPESA. The plan in the
        // query is still that of the current pass, so lines of the other plan are not picked up.
        if (secao == QLatin1String("REC_ADM"))
            secaoDigitada = QStringLiteral("RECEITA");
        else if (secao == QLatin1String("DESP_ADM"))
            secaoDigitada = QStringLiteral("DESPESA");
    }
    // The values are read by position further down, so the order of this list must match the
    // indexes 0, 1 and 2 used there.
    const QString colunas = tipo == Tipo::Despesa
                                ? QStringLiteral("DEMP_ACUMULADA_ANT, DLIQ_ACUMULADA_ANT, RP_NAO_PROCESSADO_ANT")
                                : QStringLiteral("ACUMULADA_ANT");
    SqlQuery q(leitura(conexao()),
               QStringLiteral("SELECT ") + colunas +
                   QStringLiteral(" FROM ANEXO_RREO_04 WHERE BIMESTRE = ? AND ANO = ? AND CODIGO = ? AND "
                                  "TIPO_RELATORIO = ? AND TIPO_PLANO = ? AND COALESCE(LAYOUT_STN,'S') = ?"),
               {m_bimestre, QString::number(ano() - 1), codigo, secaoDigitada, m_estado.plano, layoutStn()});
    // With no typed row the line keeps the values it already has.
    if (!q.next())
        return;
    ClientDataSet& cds = linhas();
    if (tipo != Tipo::Despesa) {
        cds.field(QStringLiteral("ACUMULADA_ANT")).setFloat(valorLido(q.value(0)));
        return;
    }
    cds.field(QStringLiteral("DEMP_ACUMULADA_ANT")).setFloat(valorLido(q.value(0)));
    cds.field(QStringLiteral("DLIQ_ACUMULADA_ANT")).setFloat(valorLido(q.value(1)));
    if (m_bimestre == QLatin1String("6"))
        cds.field(QStringLiteral("RP_NAO_PROCESSADO_ANT")).setFloat(valorLido(q.value(2)));
}

// Revenue total minus expense total into the expense section's line after its total.
void RreoAnexo4::calculaResultado(int tipoRelatorio)
{
    // Not every group of sums has a result; without one there is nothing to write.
    const std::optional<MontaAnexo4::Resultado> r = catalogo4().calculaResultado(tipoRelatorio);
    if (!r)
        return;
    ClientDataSet& cds = linhas();
    // Looks for a line by code, section and plan. It switches the filter off and moves the cursor,
    // and neither is put back, so code after it must not count on the dataset's position.
    const auto existe = [&](int codigo, const QString& secao) {
        cds.setFiltered(false);
        for (cds.first(); !cds.eof(); cds.next())
            if (cds.field(QStringLiteral("CODIGO")).asInteger() == codigo &&
                cds.field(QStringLiteral("TIPO_RELATORIO")).asString() == secao &&
                cds.field(kTipoPlano).asString() == m_estado.plano)
                return true;
        return false;
    };
    // Both totals and the line that receives the result, one code after the expense total, must
    // exist in this plan. If any is missing, no result is written.
    if (!existe(r->totalReceita, r->secaoReceita) || !existe(r->totalDespesa, r->secaoDespesa) ||
        !existe(r->totalDespesa + 1, r->secaoDespesa))
        return;
    const auto rec = [&](const char* coluna) {
        return valorLinha(r->totalReceita, QLatin1String(coluna), r->secaoReceita);
    };
    const auto desp = [&](const char* coluna) {
        return valorLinha(r->totalDespesa, QLatin1String(coluna), r->secaoDespesa);
    };
    // The committed, liquidated and paid columns are all taken from the same realised revenue:
    // with 1000 realised, 900 committed and 850 liquidated, the results are 100 and 150. Revenue
    // has no unprocessed commitments to subtract from, so those two columns are set to zero.
    atribuiLinha(r->totalDespesa + 1,
                 {{QStringLiteral("DOT_INICIAL"), r2(rec("DOT_INICIAL") - desp("DOT_INICIAL"))},
                  {QStringLiteral("DOT_ATUAL"), r2(rec("DOT_ATUAL") - desp("DOT_ATUAL"))},
                  {QStringLiteral("DEMP_ACUMULADA"), r2(rec("ACUMULADA") - desp("DEMP_ACUMULADA"))},
                  {QStringLiteral("DEMP_ACUMULADA_ANT"), r2(rec("ACUMULADA_ANT") - desp("DEMP_ACUMULADA_ANT"))},
                  {QStringLiteral("DLIQ_ACUMULADA"), r2(rec("ACUMULADA") - desp("DLIQ_ACUMULADA"))},
                  {QStringLiteral("DLIQ_ACUMULADA_ANT"), r2(rec("ACUMULADA_ANT") - desp("DLIQ_ACUMULADA_ANT"))},
                  {QStringLiteral("DPAG_ACUMULADA"), r2(rec("ACUMULADA") - desp("DPAG_ACUMULADA"))},
                  {QStringLiteral("RP_NAO_PROCESSADO"), 0.0},
                  {QStringLiteral("RP_NAO_PROCESSADO_ANT"), 0.0}},
                 r->secaoDespesa);
}

// The line is searched for without a section, so the code alone must identify it within the pass.
// Text that is not a number becomes code 0.
double RreoAnexo4::retornaValorLinha(const QString& codigo, const QString& coluna)
{
    return valorLinha(codigo.toInt(), coluna);
}

// SP's result line: its revenue total (29) less its expense total (40), as the lines hold them.
void RreoAnexo4::resultadoSp()
{
    const auto v = [this](int codigo, const char* coluna) {
        return retornaValorLinha(QString::number(codigo), QLatin1String(coluna));
    };
    atribuiLinha(41, {{QStringLiteral("DOT_INICIAL"), v(29, "DOT_INICIAL") - v(40, "DOT_INICIAL")},
                      {QStringLiteral("DOT_ATUAL"), v(29, "DOT_ATUAL") - v(40, "DOT_ATUAL")},
                      {QStringLiteral("DEMP_ACUMULADA"), v(29, "DOT_PREV") - v(40, "DEMP_ACUMULADA")},
                      {QStringLiteral("DLIQ_ACUMULADA"), v(29, "ACUMULADA") - v(40, "DLIQ_ACUMULADA")}});
}

// --- report ---------------------------------------------------------------------------------

namespace {

const QString kDescricao = QStringLiteral("DESCRICAO");
const QStringList kNiveis{QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3"),
                          QStringLiteral("NIVEL_4")};

// One reader of the print: the section (its dataset's name), what it shows and its order.
struct LeitorAnexo4
{
    // This must equal the name of a section in the report. imprimir() skips a reader whose section
    // the chosen report does not have, so a misspelt name drops that section's data without any
    // message.
    const char* secao;
    const char* tipoRelatorio;
    const char* plano;
    // When true the rows are ordered by the four NIVEL columns, otherwise by CODIGO.
    bool porNiveis;
    int desde; // first exercise year it is read in
};

// The same kind of section can appear under both plans, so it is the pair of type and plan that
// leads to a dataset: RECEITA under P feeds cdsReceita and under F feeds cdsReceitaFIN.
const LeitorAnexo4 kLeitores[] = {
    {"cdsReceita", "RECEITA", "P", true, 0},
    {"cdsDespesa", "DESPESA", "P", true, 0},
    {"cdsRPPS", "RPPS_ORC", "P", false, 0},
    {"cdsRPPS_ANT", "RPPS_ANT", "P", false, 0},
    {"cdsAportes", "APORTE", "P", false, 0},
    {"cdsDireitos_RPPS", "DIREITO_RPPS", "P", false, 0},
    {"cdsDespesaFIN", "DESPESA", "F", true, 0},
    {"cdsReceitaFIN", "RECEITA", "F", true, 0},
    {"cdsAportesFIN", "APORTE", "F", false, 0},
    {"cdsReceitaTotal", "REC_ADM", "F", false, 2020},
    {"cdsDespesaTotal", "DESP_ADM", "F", false, 2020},
    {"CDSReceitaTesouro", "REC_PREV_TES", "P", false, 2021},
    {"CDSDespesaTesouro", "DESP_PREV_TES", "P", false, 2021},
    {"cdsDireitoFIN", "DIREITO_RPPS", "F", false, 2022},
    {"cdsDireitos_RPPS_Administracao", "DIREITO_ADM", "F", false, 2022},
};

// The width falls back to 24; sections with many amounts pass 19 and those with few pass 40.
ReportColumn valor(const char* campo, double largura = 24)
{
    return {QLatin1String(campo), largura, ReportAlign::Right, 2};
}

// Common start of the report's sections. The description takes column 0 and its title spans both
// head rows, so the callers place their amounts and heads from column 1 onwards.
ReportSection& secao(Report& r, const char* nome, const QString& titulo)
{
    ReportSection& s = r.addSection(QLatin1String(nome));
    s.columns.push_back({kDescricao, 80, ReportAlign::Left, -1, true, true});
    s.levelFields = kNiveis;
    s.heads.push_back({QStringLiteral("ppTitulo"), 0, 0, 1, 2, titulo});
    s.headRowHeight = 4.5;
    return s;
}

// Revenue: forecast and realised, up to the bimester this year and last.
void secaoReceita(Report& r, const char* nome, const QString& titulo)
{
    ReportSection& s = secao(r, nome, titulo);
    s.columns.push_back(valor("DOT_INICIAL"));
    s.columns.push_back(valor("DOT_ATUAL"));
    s.columns.push_back(valor("ACUMULADA"));
    s.columns.push_back(valor("ACUMULADA_ANT"));
    s.heads.push_back({QStringLiteral("ppPrevInicial"), 0, 1, 1, 2, QStringLiteral("PREVISÃO\nINICIAL")});
    s.heads.push_back({QStringLiteral("ppPrevAtualizada"), 0, 2, 1, 2, QStringLiteral("PREVISÃO\nATUALIZADA")});
    // This head spans columns 3 and 4 in the first head row, and the two below sit under it in the
    // second. The positions follow the order in which the columns were added above.
    s.heads.push_back({QStringLiteral("ppRealizadas"), 0, 3, 2, 1, QStringLiteral("RECEITAS REALIZADAS")});
    // The text is left empty here and written at print time by preencheCabecalho(), which finds
    // the head by this name.
    s.heads.push_back({QStringLiteral("ppQ1ACUMULADO"), 1, 3, 1, 1, QString()});
    s.heads.push_back({QStringLiteral("ppQ1ACUMULADO_ANT"), 1, 4, 1, 1, QString()});
}

// Expense: appropriation, committed, liquidated (paid from 2021), unprocessed unpaid commitments.
void secaoDespesa(Report& r, const char* nome, const QString& titulo, bool pagas)
{
    ReportSection& s = secao(r, nome, titulo);
    for (const char* c :
         {"DOT_INICIAL", "DOT_ATUAL", "DEMP_ACUMULADA", "DEMP_ACUMULADA_ANT", "DLIQ_ACUMULADA", "DLIQ_ACUMULADA_ANT"})
        s.columns.push_back(valor(c, 19));
    if (pagas)
        s.columns.push_back(valor("DPAG_ACUMULADA", 19));
    s.columns.push_back(valor("RP_NAO_PROCESSADO", 19));
    s.columns.push_back(valor("RP_NAO_PROCESSADO_ANT", 19));
    // The paid column pushes the last group one place to the right: with it, the unprocessed
    // commitments are in columns 8 and 9, without it in 7 and 8. The columns above are added in
    // the same order, and both must change together.
    const int p = pagas ? 1 : 0;
    s.heads.push_back({QStringLiteral("ppDotInicial"), 0, 1, 1, 2, QStringLiteral("DOTAÇÃO\nINICIAL")});
    s.heads.push_back({QStringLiteral("ppDotAtualizada"), 0, 2, 1, 2, QStringLiteral("DOTAÇÃO\nATUALIZADA")});
    s.heads.push_back({QStringLiteral("ppEmpenhadas"), 0, 3, 2, 1, QStringLiteral("DESPESAS EMPENHADAS")});
    s.heads.push_back({QStringLiteral("ppQ1ACUMULADO"), 1, 3, 1, 1, QString()});
    s.heads.push_back({QStringLiteral("ppQ1ACUMULADO_ANT"), 1, 4, 1, 1, QString()});
    s.heads.push_back({QStringLiteral("ppLiquidadas"), 0, 5, 2, 1, QStringLiteral("DESPESAS LIQUIDADAS")});
    s.heads.push_back({QStringLiteral("ppQ2ACUMULADO"), 1, 5, 1, 1, QString()});
    s.heads.push_back({QStringLiteral("ppQ2ACUMULADO_ANT"), 1, 6, 1, 1, QString()});
    if (pagas)
        s.heads.push_back({QStringLiteral("ppPagas"), 0, 7, 1, 2, QStringLiteral("DESPESAS\nPAGAS")});
    s.heads.push_back(
        {QStringLiteral("ppRestos"), 0, 7 + p, 2, 1, QStringLiteral("INSCRITAS EM RESTOS A PAGAR NÃO PROCESSADOS")});
    s.heads.push_back({QStringLiteral("ppLabel73"), 1, 7 + p, 1, 1, QString()});
    s.heads.push_back({QStringLiteral("ppLabel75"), 1, 8 + p, 1, 1, QString()});
}

// One amount per line: contributions made, the reserve, the funds.
void secaoSimples(Report& r, const char* nome, const QString& titulo, const char* coluna, const QString& cabecalho)
{
    // The caller picks the column that holds the amount: ACUMULADA for contributions made,
    // DOT_INICIAL for the reserve and the earlier years' funds.
    ReportSection& s = secao(r, nome, titulo);
    s.columns.push_back(valor(coluna, 40));
    s.heads.push_back({QStringLiteral("ppValor"), 0, 1, 1, 2, cabecalho});
}

// Holdings: at the bimester's end and at the end of the previous year.
void secaoDireitos(Report& r, const char* nome, const QString& titulo)
{
    ReportSection& s = secao(r, nome, titulo);
    s.columns.push_back(valor("ACUMULADA", 40));
    s.columns.push_back(valor("ACUMULADA_ANT", 40));
    // These heads share their names with the two of the expense section, so preencheCabecalho()
    // fills them in the same way.
    s.heads.push_back({QStringLiteral("ppLabel73"), 0, 1, 1, 2, QString()});
    s.heads.push_back({QStringLiteral("ppLabel75"), 0, 2, 1, 2, QString()});
}

const QString kObservacao = QStringLiteral("ppObservacao");

// One layout in three stages. Model 0 has neither paid expenses nor Treasury benefits, model 1
// adds both and new fund titles, and model 2 also adds holdings for the finance plan and for the
// administration. The section names must match those in kLeitores.
void montaNacional(Report& r, int modelo)
{
    const QString capitalizacao = modelo == 0 ? QStringLiteral("PLANO PREVIDENCIÁRIO")
                                              : QStringLiteral("FUNDO EM CAPITALIZAÇÃO (PLANO PREVIDENCIÁRIO)");
    const QString reparticao =
        modelo == 0 ? QStringLiteral("PLANO FINANCEIRO") : QStringLiteral("FUNDO EM REPARTIÇÃO (PLANO FINANCEIRO)");
    const bool pagas = modelo > 0;
    secaoReceita(r, "cdsReceita", capitalizacao + QStringLiteral("\nRECEITAS PREVIDENCIÁRIAS - RPPS"));
    secaoDespesa(r, "cdsDespesa", QStringLiteral("DESPESAS PREVIDENCIÁRIAS - RPPS"), pagas);
    secaoSimples(r, "cdsAportes", QStringLiteral("APORTES DE RECURSOS PARA O PLANO PREVIDENCIÁRIO DO RPPS"),
                 "ACUMULADA", QStringLiteral("APORTES REALIZADOS"));
    secaoSimples(r, "cdsRPPS", QStringLiteral("RESERVA ORÇAMENTÁRIA DO RPPS"), "DOT_INICIAL",
                 QStringLiteral("PREVISÃO ORÇAMENTÁRIA"));
    secaoSimples(r, "cdsRPPS_ANT", QStringLiteral("RECURSOS RPPS ARRECADADOS EM EXERCÍCIOS ANTERIORES"), "DOT_INICIAL",
                 QStringLiteral("PREVISÃO ORÇAMENTÁRIA"));
    secaoDireitos(r, "cdsDireitos_RPPS", QStringLiteral("BENS E DIREITOS DO RPPS"));
    secaoReceita(r, "cdsReceitaFIN", reparticao + QStringLiteral("\nRECEITAS PREVIDENCIÁRIAS - RPPS"));
    secaoDespesa(r, "cdsDespesaFIN", QStringLiteral("DESPESAS PREVIDENCIÁRIAS - RPPS"), pagas);
    secaoSimples(r, "cdsAportesFIN", QStringLiteral("APORTES DE RECURSOS PARA O PLANO FINANCEIRO DO RPPS"), "ACUMULADA",
                 QStringLiteral("APORTES REALIZADOS"));
    if (modelo == 2)
        secaoDireitos(r, "cdsDireitoFIN", QStringLiteral("BENS E DIREITOS DO RPPS"));
    // The administration's sections are built in every national model; for the years that lack
    // them, preencheCabecalho() hides them in model 0.
    secaoReceita(r, "cdsReceitaTotal", QStringLiteral("RECEITAS DA ADMINISTRAÇÃO - RPPS"));
    secaoDespesa(r, "cdsDespesaTotal", QStringLiteral("DESPESAS DA ADMINISTRAÇÃO - RPPS"), pagas);
    if (modelo == 2)
        secaoDireitos(r, "cdsDireitos_RPPS_Administracao", QStringLiteral("BENS E DIREITOS - ADMINISTRAÇÃO DO RPPS"));
    if (modelo > 0) {
        secaoReceita(r, "CDSReceitaTesouro", QStringLiteral("BENEFÍCIOS MANTIDOS PELO TESOURO\nRECEITAS"));
        secaoDespesa(r, "CDSDespesaTesouro", QStringLiteral("DESPESAS"), pagas);
    }
}

} // namespace

// Builds all the reports up front, whatever the year, and modeloDoAno() picks one of them when
// printing.
void RreoAnexo4::montaRelatorios()
{
    const QStringList titulos{QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                              QStringLiteral("DEMONSTRATIVOS DAS RECEITAS E DESPESAS PREVIDENCIÁRIAS"),
                              QStringLiteral("DO REGIME PRÓPRIO DOS SERVIDORES PÚBLICOS")};
    const QString referencia = QStringLiteral("RREO – ANEXO 4 (LRF, art. 53, inciso II)");
    // In the order of Modelo.
    const char* const nomes[] = {"Relatorio", "relatorio_2021", "relatorio_2022", "relatorio_2022_Juvyk"};
    // The position in the list is the index into m_relatorios and the value of Modelo. This check
    // catches a name without a slot or a slot without a name, but not two names in the wrong
    // order.
    static_assert(std::size(nomes) == std::tuple_size_v<decltype(m_relatorios)>);
    int modelo = 0;
    for (const char* nome : nomes) {
        Impresso& impresso = m_relatorios[size_t(modelo)];
        Report* r = &impresso.relatorio;
        ImpressaoAnexo::montaRelatorio(*r, titulos, referencia);
        r->name = QLatin1String(nome);
        r->title = QStringLiteral("RREO - Anexo 4 - Regime Próprio de Previdência dos Servidores");
        // The first three are the national layouts; the last is SP's, which has only one revenue
        // and one expense section and no previous-year columns.
        if (modelo < 3) {
            montaNacional(*r, modelo);
        } else {
            ReportSection& rec = secao(*r, "cdsReceita", QStringLiteral("RECEITAS PREVIDENCIÁRIAS"));
            // DOT_PREV, the forecast for the period, is printed only in this layout.
            for (const char* c : {"DOT_INICIAL", "DOT_ATUAL", "DOT_PREV", "ACUMULADA"})
                rec.columns.push_back(valor(c, 40));
            rec.heads.push_back({QStringLiteral("ppAnualInicial"), 0, 1, 1, 2, QStringLiteral("ANUAL INICIAL")});
            rec.heads.push_back({QStringLiteral("ppAnualAtualizada"), 0, 2, 1, 2, QStringLiteral("ANUAL ATUALIZADA")});
            rec.heads.push_back({QStringLiteral("ppPrevistas"), 0, 3, 1, 2, QStringLiteral("RECEITAS PREVISTAS")});
            rec.heads.push_back({QStringLiteral("ppRealizadas"), 0, 4, 1, 2, QStringLiteral("RECEITAS REALIZADAS")});
            ReportSection& desp = secao(*r, "cdsDespesa", QStringLiteral("DESPESAS PREVIDENCIÁRIAS"));
            for (const char* c : {"DOT_INICIAL", "DOT_ATUAL", "DEMP_ACUMULADA", "DLIQ_ACUMULADA"})
                desp.columns.push_back(valor(c, 40));
            desp.heads.push_back({QStringLiteral("ppDotInicial"), 0, 1, 1, 2, QStringLiteral("DOTAÇÃO INICIAL")});
            desp.heads.push_back({QStringLiteral("ppDotAtualizada"), 0, 2, 1, 2, QStringLiteral("DOTAÇÃO ATUALIZADA")});
            desp.heads.push_back({QStringLiteral("ppEmpenhadas"), 0, 3, 1, 2, QStringLiteral("DESPESAS EMPENHADAS")});
            desp.heads.push_back({QStringLiteral("ppLiquidadas"), 0, 4, 1, 2, QStringLiteral("DESPESAS LIQUIDADAS")});
        }
        // The observation comes before the signers; the note region, added last by the frame, after it.
        ReportBand& obs = r->addSummary(kObservacao, 8);
        obs.addMemo(
            QStringLiteral("TEXTO"), QRectF(0, 1, r->printableWidthMm(), 6),
            QStringLiteral("No encerramento do exercício, as despesas empenhadas e ainda não liquidadas deverão "
                           "ser consideradas como liquidadas, \nse inscritas em restos a pagar; caso contrário, "
                           "deverão ser liquidadas."));
        // The band just added is the last one, and the rotation brings it to second place while
        // the others keep their order: A, B, C, observation becomes A, observation, B, C.
        std::rotate(r->summary.begin() + 1, r->summary.end() - 1, r->summary.end());
        ImpressaoAnexo::descricoesOcupamAPagina(*r);
        // The callback holds a reference to an element of the m_relatorios member, so it stays
        // valid for the module's lifetime.
        r->beforePrint = [this, &impresso](Report& rel) { preencheCabecalho(rel, *impresso.impressao); };
        ++modelo;
    }
}

// The ranges must cover every year without a gap, because the result is dereferenced without a
// test. Years up to 2019 and 2020 share a model and differ only in the administration flag. A new
// model has to close the open range of both entries that start in 2022.
const RreoAnexo4::ModeloRelatorio& RreoAnexo4::modeloDoAno() const
{
    // Whichever edition computed the bimester.
    static const Edicao<ModeloRelatorio> modelos[] = {
        {0, 2019, layouts::kTodos, {Modelo::Planos, false}},
        {2020, 2020, layouts::kTodos, {Modelo::Planos, true}},
        {2021, 2021, layouts::kTodos, {Modelo::Fundos, true}},
        {2022, kSemFim, "SP", {Modelo::TribunalSp, true}},
        {2022, kSemFim, layouts::kTodos, {Modelo::FundosComDireitos, true}},
    };
    return *edicaoDe(VarianteAnexo::de(ano(), layoutStn(), uf()), modelos);
}

Report& RreoAnexo4::relatorioDoAno()
{
    return relatorio(modeloDoAno().modelo);
}

void RreoAnexo4::preencheCabecalho(Report& r, ImpressaoAnexo& impressao)
{
    impressao.preencheCabecalho([&] {
        const int b = m_bimestre.toInt();
        // The list counts from zero, so bimester 3 takes index 5, its sixth name, cut to three
        // letters. The column then reads from Jan to that month of the year.
        const QString mes = ImpressaoAnexo::kMesesExtenso.value(2 * b - 1).left(3);
        const QString atual = QStringLiteral("Jan a %1 %2").arg(mes).arg(ano());
        const QString anterior = QStringLiteral("Jan a %1 %2").arg(mes).arg(ano() - 1);
        for (ReportSection& s : r.sections) {
            const bool direitos = s.name.contains(QLatin1String("Direito"));
            const std::pair<const char*, QString> textos[] = {
                {"ppQ1ACUMULADO", atual},
                {"ppQ1ACUMULADO_ANT", anterior},
                {"ppQ2ACUMULADO", atual},
                {"ppQ2ACUMULADO_ANT", anterior},
                {"ppLabel73", direitos ? QStringLiteral("Em %1").arg(ano()) : QStringLiteral("Em %1").arg(ano())},
                {"ppLabel75", QStringLiteral("Em %1").arg(ano() - 1)}};
            for (const auto& [nome, texto] : textos)
                if (ReportHead* h = s.head(QLatin1String(nome)))
                    h->text = texto;
        }
        // Before 2020 the plan had no administration sections.
        if (&r == &relatorio(Modelo::Planos)) {
            // The flag is written both ways, not just to hide, since the same report object can be
            // printed more than once. Both sections exist in this model, so the lookup below finds
            // them.
            const bool administracao = modeloDoAno().administracao;
            for (const char* nome : {"cdsReceitaTotal", "cdsDespesaTotal"})
                r.section(QLatin1String(nome))->visible = administracao;
        }
    });
    definePassou(impressao.passou());
}

// The header fields are filled before imprime() runs. The readers are then limited to those valid
// for the year and present in the report, so SP's layout keeps only cdsReceita and cdsDespesa.
void RreoAnexo4::imprimir()
{
    Impresso& impresso = m_relatorios[size_t(modeloDoAno().modelo)];
    Report& r = impresso.relatorio;
    ImpressaoAnexo& impressao = *impresso.impressao;
    impressao.cabecalhoDoModulo(*this, QStringLiteral("IV"), m_bimestre);
    impressao.m_cabecalho.periodo = ImpressaoAnexo::periodoDoBimestre(m_bimestre.toInt(), ano(), m_bimestreReferencia);
    impressao.m_cabecalho.formataValores = true;
    impressao.m_cabecalho.assinantesPorFlag = true;
    QVector<ImpressaoAnexo::Leitor> leitores;
    for (const LeitorAnexo4& l : kLeitores) {
        if (ano() < l.desde || !r.section(QLatin1String(l.secao)))
            continue;
        // The condition ANO IS NULL keeps out the typed previous-year rows, which live in the same
        // table. The values must follow the order of the question marks.
        leitores.push_back({QLatin1String(l.secao),
                            QStringLiteral("SELECT * FROM ANEXO_RREO_04  WHERE TIPO_RELATORIO = ?  AND TIPO_PLANO = ?  "
                                           "AND BIMESTRE = ? AND ANO IS NULL AND COALESCE(LAYOUT_STN,'S') = ?"),
                            {QLatin1String(l.tipoRelatorio), QLatin1String(l.plano), m_bimestre, layoutStn()},
                            l.porNiveis ? kNiveis : QStringList{QStringLiteral("CODIGO")}});
    }
    impressao.imprime(leitores);
}

// --- dotation breakdown ---------------------------------------------------------------------

namespace {

const QString kAuxiliar = QStringLiteral("ANEXO_RREO_04_AUXILIAR");
// The order matters: abreDotCatec() reads the totals DOTACAO_0 to DOTACAO_2 and ALTERACAO_0 to
// ALTERACAO_2 by the position of the element in this list.
const QStringList kElementos{QStringLiteral("3.1.90.91.00"), QStringLiteral("3.1.90.92.00"),
                             QStringLiteral("3.1.90.94.00")};

struct Desdobro
{
    // Two digits that take the place of the element's final "00" in the full code.
    const char* codigo;
    const char* descricao;
};

// The sub-elements of each element, with their captions.
const QVector<QPair<QString, QVector<Desdobro>>>& desdobros()
{
    // Built on the first call and shared afterwards. The codes have gaps, so they cannot be
    // generated by counting.
    static const QVector<QPair<QString, QVector<Desdobro>>> d{
        {kElementos.at(0),
         {{"01", " PRECATORIOS - ATIVO CIVIL"},
          {"02", " PRECATORIOS - ATIVO MILITAR"},
          {"08", " PRECATORIOS - INATIVO CIVIL"},
          {"09", " PRECATORIOS - APOSENTADORIAS"},
          {"10", " PRECATORIOS - PENSOES"},
          {"11", " PRECATORIOS - INATIVO MILITAR"},
          {"12", " PRECATORIOS - REFORMAS"},
          {"13", " PRECATORIOS - PENSOES MILITARES"},
          {"14", " SENTENCAS DE PEQUENO VALOR - ATIVO CIVIL"},
          {"15", " SENTENCAS DE PEQUENO VALOR - APOSENTADORIAS"},
          {"16", " SENTENCAS DE PEQUENO VALOR - PENSOES"},
          {"17", " SENTENCAS DE PEQUENO VALOR - ATIVO MILITAR"},
          {"18", " SENTENCAS DE PEQUENO VALOR - REFORMAS"},
          {"19", " SENTENCAS DE PEQUENO VALOR - PENSOES MILITARES"},
          {"20", " SENTENCAS DE PEQUENO VALOR - OUTROS BENEFICIOS"},
          {"23", " SENTENCAS JUDICIAIS TRANSITADAS EM JULGADO - APOSENTADORIAS"},
          {"24", " SENTENCAS JUDICIAIS TRANSITADAS EM JULGADO - REFORMAS"},
          {"25", " SENTENCAS JUDICIAIS TRANSITADAS EM JULGADO - ATIVO CIVIL"},
          {"26", " SENTENCAS JUDICIAIS TRANSITADAS EM JULGADO - ATIVO MILITAR"},
          {"27", " SENTENCAS JUDICIAIS TRANSITADAS EM JULGADO - INATIVO CIVIL"},
          {"28", " SENTENCAS JUDICIAIS DE PAGAMENTO CONTINUADO - APOSENTADORIAS"},
          {"29", " SENTENCAS JUDICIAIS DE PAGAMENTO CONTINUADO - REFORMAS"},
          {"30", " SENTENCAS JUDICIAIS TRANSITADAS EM JULGADO - PENSOES"},
          {"31", " SENTENCAS JUDICIAIS TRANSITADAS EM JULGADO - PENSOES MILITARES"},
          {"36", " SENTENCAS JUDICIAIS DE PAGAMENTO CONTINUADO - PENSOES"},
          {"37", " SENTENCAS JUDICIAIS DE PAGAMENTO CONTINUADO - PENSOES MILITARES"},
          {"97", " DEPOSITOS RECURSAIS"},
          {"99", " OUTRAS SENTENCAS JUDICIAIS"}}},
        {kElementos.at(1),
         {{"01", " APOSENTADORIAS - DESPESAS DE EXERCICIOS ANTERIORES"},
          {"03", " PENSOES - DESPESAS DE EXERCICIOS ANTERIORES"},
          {"04", " CONTRATACAO POR TEMPO DETERMINADO - DESPESAS DE EXERCICIOS ANTERIORES"},
          {"05", " OUTROS BENEFICIOS PREVIDENCIARIOS - DESPESAS DE EXERCICIOS ANTERIORES"},
          {"07", " CONTRIBUICAO A ENTIDADES FECHADAS DE PREVIDENCIA - DESPESAS DE EXERCICIOS ANTERIORES"},
          {"11", " VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL - DESPESAS DE EXERCICIOS ANTERIORES"},
          {"12", " VENCIMENTOS E VANTAGENS FIXAS - PESSOAL MILITAR - DESPESAS DE EXERCICIOS ANTERIORES"},
          {"13", " OBRIGACOES PATRONAIS - DESPESAS DE EXERCICIOS ANTERIORES"},
          {"16", " OUTRAS DESPESAS VARIAVEIS - PESSOAL CIVIL - DESPESAS DE EXERCICIOS ANTERIORES"},
          {"17", " OUTRAS DESPESAS VARIAVEIS - PESSOAL MILITAR - DESPESAS DE EXERCICIOS ANTERIORES"},
          {"59", " PENSOES ESPECIAIS - DESPESAS DE EXERCICIOS ANTERIORES"},
          {"91", " SENTENCAS JUDICIAIS - DESPESAS DE EXERCICIOS ANTERIORES"},
          {"94", " INDENIZACOES E RESTITUICOES TRABALHISTAS - DESPESAS DE EXERCICIOS ANTERIORES"},
          {"96", " RESSARCIMENTO DE DESPESAS DE PESSOAL REQUISITADO - DESPESAS DE EXERCICIOS ANTERIORES"},
          {"98", " COMPENSACOES AO RGPS - DESPESAS DE EXERCICIOS ANTERIORES"},
          {"99", " OUTRAS DESPESAS DE EXERCICIOS ANTERIORES"}}},
        {kElementos.at(2),
         {{"01", " INDENIZACOES E RESTITUICOES TRABALHISTAS - ATIVO CIVIL"},
          {"02", " INDENIZACOES E RESTITUICOES TRABALHISTAS - ATIVO MILITAR"},
          {"03", " INDENIZACOES E RESTITUICOES TRABALHISTAS - APOSENTADORIAS"},
          {"04", " INDENIZACOES E RESTITUICOES TRABALHISTAS - REFORMAS"},
          {"06", " INDENIZACOES E RESTITUICOES TRABALHISTAS - PENSOES MILITARES"},
          {"13", " INDENIZACOES E RESTITUICOES TRABALHISTAS - PENSOES"},
          {"14", " COMPENSACAO PECUNIÁRIA - LEI 7.963/1989"},
          {"15", " INDENIZACOES E RESTITUICOES TRABALHISTAS - INATIVO CIVIL"},
          {"98", " INDENIZACOES E RESTITUICOES TRABALHISTAS - OUTROS BENEFICIOS"},
          {"99", " OUTRAS INDENIZACOES E RESTITUICOES TRABALHISTAS"}}},
    };
    return d;
}

} // namespace

// For bimester 3 this is DOT_ALTER_3. The name is joined into SQL text, and m_bimestre is made
// from an integer, so it holds nothing but a number.
QString RreoAnexo4::colunaAlteracao() const
{
    return QStringLiteral("DOT_ALTER_") + m_bimestre;
}

// Creates the starting rows of one plan: every sub-element of the three elements, 54 rows, with
// the appropriation and all six change columns at zero. The rows are put together in memory and
// written in one transaction, so either all are stored or none. Returns false after showing the
// error.
bool RreoAnexo4::montaTabelaAuxiliarDotacao(const QString& tipoPlano)
{
    try {
        ClientDataSet cds;
        cds.setConnection(m_conexaoAuxiliar);
        // No row created here has CATEC '-1', so the dataset opens with the table's columns and
        // without data, ready for appending.
        cds.setCommandText(QStringLiteral("select * from anexo_rreo_04_auxiliar  where catec = '-1' "));
        cds.open();
        for (const auto& [elemento, lista] : desdobros()) {
            for (const Desdobro& d : lista) {
                cds.append();
                cds.field(QStringLiteral("CATEC")).setString(elemento);
                // Dropping the last two characters and adding the code turns 3.1.90.91.00 with
                // "08" into 3.1.90.91.08.
                cds.field(QStringLiteral("CATEC_DESDOBRO"))
                    .setString(elemento.left(elemento.size() - 2) + QLatin1String(d.codigo));
                cds.field(QStringLiteral("DESCRICAO")).setString(QString::fromUtf8(d.descricao));
                cds.field(QStringLiteral("DOT_INICIAL")).setFloat(0.0);
                for (int n = 1; n <= 6; ++n)
                    cds.field(QStringLiteral("DOT_ALTER_%1").arg(n)).setFloat(0.0);
                cds.field(QStringLiteral("TIPO_PLANO")).setString(tipoPlano);
                cds.post();
            }
        }
        TransactionGuard guarda(*m_conexaoAuxiliar);
        if (cds.applyUpdates(-1) > 0) {
            const ClientDataSet::UpdateError& e = cds.updateErrors().constFirst();
            guarda.rollback();
            // A failure reported by the dataset is turned into an exception so that it reaches the
            // same handlers as a database error.
            throw DataSetError(e.message, e.gdsCodes);
        }
        guarda.commit();
        return true;
    } catch (const FbError& erro) {
        trataErroBanco(erro.text());
    } catch (const DataSetError& erro) {
        trataErroBanco(erro.text());
    }
    return false;
}

// Builds, in memory only, one row per element with the totals that its sub-elements have to add up
// to. The two remaining columns are left for recalculaRestantes(), which must run before they are
// read.
void RreoAnexo4::abreDotCatec(ClientDataSet& cds, const QString& plano)
{
    // Plan 'P' reads the changes from the exercise's first day, plan 'F' from the period's.
    const QDate inicio = plano == QLatin1String("P") ? QDate(ano(), 1, 1) : DateText::fromStatement(m_dataIni);
    const QDate fim = DateText::fromStatement(m_dataFim);
    // A single record carries the totals of all the elements. If it is absent the map is empty,
    // and the lookups below find no value.
    const QVariantMap totais =
        primeiroRegistro(MontaAnexo4::dotacaoDosElementos(ano(), plano, kElementos, inicio, fim).consulta())
            .value_or(QVariantMap());

    cds.close();
    cds.addField(QStringLiteral("CATEGORIA"), FieldType::String, 12);
    cds.addField(QStringLiteral("DOTACAO"), FieldType::Float);
    cds.addField(QStringLiteral("VALOR_ALTER"), FieldType::Float);
    cds.addField(QStringLiteral("VALOR_TOTAL_DOT_RESTANTE"), FieldType::Float);
    cds.addField(QStringLiteral("VALOR_TOTAL_ALT_RESTANTE"), FieldType::Float);
    cds.createDataSet();
    for (int i = 0; i < kElementos.size(); ++i) {
        const QString& elemento = kElementos.at(i);
        const double dotacao = paraDouble(totais.value(QStringLiteral("DOTACAO_%1").arg(i)));
        const double alteracao = paraDouble(totais.value(QStringLiteral("ALTERACAO_%1").arg(i)));
        // The key joins plan and element, as in "P3.1.90.91.00", so that the two plans do not
        // overwrite each other.
        m_totaisElemento.insert(plano + elemento, {dotacao, alteracao});
        cds.append();
        cds.field(QStringLiteral("CATEGORIA")).setString(elemento);
        cds.field(QStringLiteral("DOTACAO")).setFloat(dotacao);
        cds.field(QStringLiteral("VALOR_ALTER")).setFloat(alteracao);
        cds.post();
    }
}

// Sets what is still to be distributed for each element: its total less the sum of its
// sub-elements. With a total of 1000.00 and rows of 600.00 and 399.99, 0.01 remains.
void RreoAnexo4::recalculaRestantes(ClientDataSet& geral, ClientDataSet& dotCatec)
{
    QHash<QString, QPair<double, double>> distribuido;
    if (geral.isActive()) {
        const ClientDataSet::Bookmark atual = geral.bookmark();
        const bool filtrado = geral.isFiltered();
        // The screen filters the rows down to one element, but the sums need them all. The filter
        // and the position are restored afterwards, so the user stays on the same row.
        geral.setFiltered(false);
        for (geral.first(); !geral.eof(); geral.next()) {
            QPair<double, double>& d = distribuido[geral.field(QStringLiteral("CATEC")).asString()];
            d.first += geral.field(QStringLiteral("DOT_INICIAL")).asFloat();
            d.second += geral.field(colunaAlteracao()).asFloat();
        }
        geral.setFiltered(filtrado);
        geral.gotoBookmark(atual);
    }
    const ClientDataSet::Bookmark atual = dotCatec.bookmark();
    for (dotCatec.first(); !dotCatec.eof(); dotCatec.next()) {
        const QString elemento = dotCatec.field(QStringLiteral("CATEGORIA")).asString();
        // An element with no rows gets zeros, so its whole total remains to be distributed.
        const QPair<double, double> d = distribuido.value(elemento);
        dotCatec.edit();
        // The rounding is what allows salvaAuxiliar() to compare with exactly zero; the residue of
        // adding doubles would otherwise block a breakdown that does add up.
        dotCatec.field(QStringLiteral("VALOR_TOTAL_DOT_RESTANTE"))
            .setFloat(Money::round(dotCatec.field(QStringLiteral("DOTACAO")).asFloat() - d.first, 2));
        dotCatec.field(QStringLiteral("VALOR_TOTAL_ALT_RESTANTE"))
            .setFloat(Money::round(dotCatec.field(QStringLiteral("VALOR_ALTER")).asFloat() - d.second, 2));
        dotCatec.post();
    }
    dotCatec.gotoBookmark(atual);
}

// The order counts: rows and totals are loaded first, then the remainders are worked out, and only
// after the totals are placed on their first element can mostraElemento() filter the rows by it.
void RreoAnexo4::buscaDadosAuxiliar()
{
    const auto abre = [this](ClientDataSet& cds, const QString& plano) {
        cds.close();
        cds.setConnection(m_conexaoAuxiliar);
        // Only this bimester's change column is selected, so editing cannot touch the amounts of
        // the other bimesters.
        cds.setCommandText(QStringLiteral("SELECT D.CATEC_DESDOBRO, D.CATEC, D.DESCRICAO, D.DOT_INICIAL, D.") +
                           colunaAlteracao() +
                           QStringLiteral(", TIPO_PLANO FROM ANEXO_RREO_04_AUXILIAR D  WHERE D.TIPO_PLANO = :PLANO "
                                          "ORDER BY D.CATEC, D.CATEC_DESDOBRO"));
        cds.setParam(QStringLiteral("PLANO"), plano);
        cds.setUpdateTableName(kAuxiliar);
        // The plan belongs to the key because both plans hold the same sub-elements; without it an
        // update for P would also hit the row of F.
        cds.setKeyFields(QStringLiteral("CATEC;CATEC_DESDOBRO;TIPO_PLANO"));
        cds.setUpdateMode(ClientDataSet::UpdateMode::WhereKeyOnly);
        cds.open();
        cds.first();
    };
    abre(m_cdsGeral, QStringLiteral("P"));
    abre(m_cdsGeralF, QStringLiteral("F"));
    abreDotCatec(m_cdsDotCatec, QStringLiteral("P"));
    abreDotCatec(m_cdsDotCatecF, QStringLiteral("F"));
    recalculaRestantes(m_cdsGeral, m_cdsDotCatec);
    recalculaRestantes(m_cdsGeralF, m_cdsDotCatecF);
    m_cdsDotCatec.first();
    m_cdsDotCatecF.first();
    mostraElemento(0);
    mostraElemento(1);
}

// Shows the sub-elements of the element that the totals dataset stands on. Choice 0 is plan P and
// any other value is plan F. It has to be called again whenever the element changes, because the
// filter keeps its own copy of the code.
void RreoAnexo4::mostraElemento(int cdsEscolha)
{
    ClientDataSet& dot = cdsEscolha == 0 ? m_cdsDotCatec : m_cdsDotCatecF;
    ClientDataSet& geral = cdsEscolha == 0 ? m_cdsGeral : m_cdsGeralF;
    if (!dot.isActive() || !geral.isActive())
        return;
    const QString elemento = dot.field(QStringLiteral("CATEGORIA")).asString();
    geral.setFilter(
        [elemento](const ClientDataSet& d) { return d.field(QStringLiteral("CATEC")).asString() == elemento; });
    geral.setFiltered(true);
    geral.setIndexFieldNames(QStringLiteral("CATEC_DESDOBRO"));
    geral.first();
}

// Changes the sub-element row that is current, in memory only, and refreshes the remainders; the
// database is not touched until the breakdown is saved. Unlike mostraElemento(), it ignores any
// choice other than 0 and 1.
void RreoAnexo4::alteraAuxiliar(int cdsEscolha, double dotInicial, double alteracao)
{
    if (cdsEscolha != 0 && cdsEscolha != 1)
        return;
    ClientDataSet& geral = cdsEscolha == 0 ? m_cdsGeral : m_cdsGeralF;
    geral.edit();
    geral.field(QStringLiteral("DOT_INICIAL")).setFloat(dotInicial);
    geral.field(colunaAlteracao()).setFloat(alteracao);
    geral.post();
    recalculaRestantes(geral, cdsEscolha == 0 ? m_cdsDotCatec : m_cdsDotCatecF);
}

bool RreoAnexo4::salvaAuxiliar(ClientDataSet& geral, ClientDataSet& dotCatec)
{
    // An edit still open on screen is posted first, otherwise it would be missing from both the
    // check and the saving.
    if (geral.state() == ClientDataSet::State::Edit || geral.state() == ClientDataSet::State::Insert)
        geral.post();
    recalculaRestantes(geral, dotCatec);
    // Every element of the plan must be fully distributed, not only the one on screen.
    bool equilibrado = true;
    // One cent left in any element, in the appropriation or in the change, is enough to refuse the
    // saving.
    for (dotCatec.first(); !dotCatec.eof(); dotCatec.next())
        equilibrado = equilibrado && dotCatec.field(QStringLiteral("VALOR_TOTAL_DOT_RESTANTE")).asFloat() == 0.0 &&
                      dotCatec.field(QStringLiteral("VALOR_TOTAL_ALT_RESTANTE")).asFloat() == 0.0;
    dotCatec.first();
    if (!equilibrado) {
        mostraMensagem(QStringLiteral("Os valores da dotação restante e da alteração restantes devem estar zeradas!"),
                       TipoMensagem::Informacao, DialogSeam::Ok);
        return false;
    }
    try {
        TransactionGuard guarda(*m_conexaoAuxiliar);
        // One rejected row undoes the whole plan, so a partly saved breakdown cannot remain. The
        // edited values stay in memory and false is returned.
        if (geral.applyUpdates(-1) > 0) {
            guarda.rollback();
            mostraMensagem(QStringLiteral("Erro ao tentar salvar!"), TipoMensagem::Informacao, DialogSeam::Ok);
            return false;
        }
        guarda.commit();
    } catch (const FbError& erro) {
        trataErroBanco(erro.text());
        return false;
    } catch (const DataSetError& erro) {
        trataErroBanco(erro.text());
        return false;
    }
    mostraMensagem(QStringLiteral("Salvo com sucesso!"), TipoMensagem::Informacao, DialogSeam::Ok);
    return true;
}

bool RreoAnexo4::salvaBancoAuxiliar()
{
    return salvaAuxiliar(m_cdsGeral, m_cdsDotCatec);
}

bool RreoAnexo4::salvaBancoAuxiliarF()
{
    return salvaAuxiliar(m_cdsGeralF, m_cdsDotCatecF);
}

// Clears the appropriation and this bimester's change for all elements of the plan, not just the
// one shown, so the remainders go back to the full totals. This happens in memory and reaches the
// table only when the breakdown is saved.
void RreoAnexo4::zeraRegistro(int cdsEscolha)
{
    if (cdsEscolha != 0 && cdsEscolha != 1)
        return;
    ClientDataSet& geral = cdsEscolha == 0 ? m_cdsGeral : m_cdsGeralF;
    if (!geral.isActive())
        return;
    // With the filter on, only the displayed element would be cleared; mostraElemento() puts it
    // back at the end.
    geral.setFiltered(false);
    for (geral.first(); !geral.eof(); geral.next()) {
        geral.edit();
        geral.field(QStringLiteral("DOT_INICIAL")).setFloat(0.0);
        geral.field(colunaAlteracao()).setFloat(0.0);
        geral.post();
    }
    recalculaRestantes(geral, cdsEscolha == 0 ? m_cdsDotCatec : m_cdsDotCatecF);
    mostraElemento(cdsEscolha);
}

// The condition does not depend on the row being deleted: it either empties the table for both
// plans or deletes nothing. Errors are not handled here and reach the caller, and datasets already
// open keep their rows.
void RreoAnexo4::apagaTabela()
{
    TransactionGuard guarda(*m_conexaoAuxiliar);
    FbStatement apaga(guarda.transaction(),
                      QStringLiteral("delete from ANEXO_RREO_04_AUXILIAR  where (select mexer from cadcli) = 2020"));
    apaga.execute({});
    guarda.commit();
}
