/*
 * Keeps a 75-year projection for two plans in ANEXO_RREO_10 and prints it. confere comes first: it
 * reads a plan's rows or seeds them, and stores what it changed. The user's revenue and expense
 * then go into the open dataset, and salvar stores them with their results. The running balance is
 * worked out in confere alone, so new amounts reach it at the next confere after a salvar.
 * imprimir prints what the datasets hold at that moment, taking dates, divisor and plan switches
 * from m_parametros.
 */
#include "annexes/rreo/RreoAnexo10.h"

#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/engine/ParametrosStn.h"
#include "app/ConvertError.h"
#include "platform/DateText.h"
#include "platform/FbStatement.h"
#include "platform/Money.h"
#include "platform/ReportTable.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "platform/TransactionGuard.h"

#include <stdexcept>

namespace {

// Each plan has codes 1 to 75. The printed period in imprimir spells out the same span as exercise
// - 1 to exercise + 73, so the two must change together.
const int kAnos = 75;
const QString kCodigo = QStringLiteral("CODIGO");
// The names from here to SALDO serve both as dataset fields and as columns of the printed table,
// which is why montaRelatorio and imprimir share them.
const QString kAno = QStringLiteral("ANO");
const QString kReceita = QStringLiteral("RECEITA");
const QString kDespesa = QStringLiteral("DESPESA");
const QString kResultado = QStringLiteral("RESULTADO");
const QString kSaldo = QStringLiteral("SALDO");
const QString kTipoPlano = QStringLiteral("TIPO_PLANO");

// A financial plan seeded from this year on was seeded wrong and is seeded again.
const QString kAnoSemeadoErrado = QStringLiteral("2093");

// Any number other than Previdenciario is taken as the financial plan, here and in colunaData,
// secao and dados. tratado is what turns an unknown plan number away, so confere, salvar and
// saldoCorrente ask it first.
QString sigla(int tipoPlano)
{
    return tipoPlano == RreoAnexo10::Previdenciario ? QStringLiteral("P") : QStringLiteral("F");
}

QString colunaData(int tipoPlano)
{
    return tipoPlano == RreoAnexo10::Previdenciario ? QStringLiteral("DATA_PREVI") : QStringLiteral("DATA_FINAN");
}

// m_conexao is a reference and has to be bound in the constructor's initialiser list, so the null
// check must happen in a function called from there.
SqlConnection& conexaoDoPedido(const PedidoAnexo& pedido)
{
    if (!pedido.conexao)
        throw std::invalid_argument("o pedido do anexo 10 não tem conexão");
    return *pedido.conexao;
}

QString secao(int tipoPlano)
{
    return tipoPlano == RreoAnexo10::Previdenciario ? QStringLiteral("previdenciario") : QStringLiteral("financeiro");
}

} // namespace

// The whole text must match one format, so each accepted form of the time is listed. "05/03/2021
// 14:30" fails the first two and matches the third; "31/02/2021" matches none and throws. An empty
// text gives a null date, which callers detect with isValid.
QDateTime dataAvaliacaoAtuarial(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    for (const char* formato : {"dd/MM/yyyy", "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    throw ConvertError(QStringLiteral("'%1' não é uma data válida.").arg(t));
}

RreoAnexo10::RreoAnexo10(const PedidoAnexo& pedido) : QObject(pedido.owner), m_conexao(conexaoDoPedido(pedido))
{
    setObjectName(QStringLiteral("DM_RREO_ANEXO10"));
    SqlQuery q(m_conexao, QStringLiteral("select mexer from cadcli "));
    // With CADCLI at 2021, m_ano is 2020 and the pension plan is seeded from 2020 to 2094. A
    // request without a valid end date gets m_ano + 1, which is CADCLI's own year again.
    m_ano = (q.next() ? q.value(0).toInt() : 0) - 1;
    m_anoAnterior = m_ano;
    m_exercicio = pedido.periodo.fim.isValid() ? pedido.periodo.ano() : m_ano + 1;
    m_dmSTN = std::make_unique<ParametrosStn>(m_conexao.database());
    for (ClientDataSet* cds : {&m_cdsGeral, &m_cdsFinanceiro}) {
        cds->setConnection(&m_conexao);
        // A placeholder: the datasets are not opened here, and reabre replaces this text with the
        // plan's own query.
        cds->setCommandText(QStringLiteral("select * from anexo_rreo_10 where ano = '-1'"));
        // A plan's row is its plan and number: rows inserted by this module are found again without
        // the key the database gave them.
        cds->setKeyFields(QStringLiteral("TIPO_PLANO;CODIGO"));
        // Updates find their row by plan and number alone, so a value changed in the database
        // since the read does not stop the write; the last one to store wins.
        cds->setUpdateMode(ClientDataSet::UpdateMode::WhereKeyOnly);
    }
    montaRelatorio();
}

RreoAnexo10::~RreoAnexo10() = default;

bool RreoAnexo10::tratado(int tipoPlano) const
{
    if (tipoPlano == Previdenciario)
        return !m_parametros.tipoPrevidenciario.isEmpty();
    if (tipoPlano == Financeiro)
        return !m_parametros.tipoFinanceiro.isEmpty();
    return false;
}

ClientDataSet& RreoAnexo10::dados(int tipoPlano)
{
    return tipoPlano == Previdenciario ? m_cdsGeral : m_cdsFinanceiro;
}

// Reads the plan's stored rows afresh. The index on CODIGO is essential: confere takes the first
// row as the first year, and saldoCorrente adds the balances up in row order.
void RreoAnexo10::reabre(int tipoPlano)
{
    ClientDataSet& cds = dados(tipoPlano);
    cds.close();
    cds.setCommandText(QStringLiteral("select * from anexo_rreo_10 where tipo_plano = :PLANO"));
    cds.setParam(QStringLiteral("PLANO"), sigla(tipoPlano));
    cds.open();
    cds.setIndexFieldNames(kCodigo);
}

void RreoAnexo10::semeia(int tipoPlano)
{
    const bool previdenciario = tipoPlano == Previdenciario;
    // The pension plan starts in the year before the exercise of CADCLI, the financial plan in the
    // year before the exercise asked for.
    const int inicio = previdenciario ? m_ano : m_exercicio - 1;
    const double saldo = previdenciario ? m_parametros.saldoAnterior : m_parametros.saldoAnteriorF;
    // Converted before the loop, so a text that is not a date throws before a single row is
    // appended.
    const QDateTime data =
        dataAvaliacaoAtuarial(previdenciario ? m_parametros.dataAvaliacao : m_parametros.dataAvaliacaoF);
    ClientDataSet& cds = dados(tipoPlano);
    for (int codigo = 1; codigo <= kAnos; ++codigo) {
        // Code 1 falls on the starting year itself: from 2020, code 1 is 2020 and code 75 is 2094.
        const int ano = inicio + codigo - 1;
        cds.append();
        cds.field(kCodigo).setInteger(codigo);
        cds.field(kAno).setString(QString::number(ano));
        cds.field(kReceita).setFloat(0);
        cds.field(kDespesa).setFloat(0);
        cds.field(kResultado).setFloat(0);
        // The opening balance belongs to the year before the exercise; it is kept as currency.
        const bool abertura = previdenciario ? codigo == 1 : ano == m_anoAnterior;
        cds.field(kSaldo).setFloat(abertura ? Money::round(saldo, 4) : 0.0);
        if (abertura && data.isValid())
            cds.field(colunaData(tipoPlano)).setValue(data);
        cds.field(kTipoPlano).setString(sigla(tipoPlano));
        cds.post();
    }
    cds.first();
}

// Sets each row's result to revenue less expense and leaves the cursor on the first row. A closed
// dataset is skipped, so imprimir and salvar may call this for a plan that was not read.
void RreoAnexo10::calculaResultados(ClientDataSet& cds)
{
    if (!cds.isActive())
        return;
    // Settles an edit still open on the current row before the loop moves the cursor, so its
    // amounts count in the result.
    cds.checkBrowseMode();
    for (cds.first(); !cds.eof(); cds.next()) {
        const double resultado = cds.field(kReceita).asFloat() - cds.field(kDespesa).asFloat();
        // Rows whose result already agrees are not edited, which keeps them out of the changes to
        // be stored. A null result is written even when the difference is 0.
        if (cds.field(kResultado).isNull() || cds.field(kResultado).asFloat() != resultado) {
            cds.edit();
            cds.field(kResultado).setFloat(resultado);
            cds.post();
        }
    }
    cds.first();
}

void RreoAnexo10::saldoCorrente(int tipoPlano)
{
    if (!tratado(tipoPlano))
        return;
    ClientDataSet& cds = dados(tipoPlano);
    calculaResultados(cds);
    // The sum starts from the parameter and not from the stored balance, so repeating it never
    // adds the opening balance twice. With an opening of 1000 and results of 200 and -50, the
    // balances are 1200 and 1150.
    double anterior = tipoPlano == Previdenciario ? m_parametros.saldoAnterior : m_parametros.saldoAnteriorF;
    for (cds.first(); !cds.eof(); cds.next()) {
        const double saldo = cds.field(kResultado).asFloat() + anterior;
        cds.edit();
        cds.field(kSaldo).setFloat(saldo);
        cds.post();
        anterior = saldo;
    }
    cds.first();
}

// Returns how many rows the database refused, 0 when there was nothing to send. The -1 sets no
// limit on errors, so one refused row does not stop the others from being tried; the caller
// decides whether to commit.
int RreoAnexo10::aplica(ClientDataSet& cds)
{
    return cds.changeCount() > 0 ? cds.applyUpdates(-1) : 0;
}

// Takes one of three paths: no rows, a financial plan starting in the wrongly seeded year, or a
// stored plan to refresh. Rows without a code 1 match none of them and stay as they are.
void RreoAnexo10::confere(int tipoPlano)
{
    if (!tratado(tipoPlano))
        return;
    ClientDataSet& cds = dados(tipoPlano);
    reabre(tipoPlano);
    cds.first();
    if (cds.isEmpty()) {
        semeia(tipoPlano);
        salvar(tipoPlano);
    } else if (tipoPlano == Financeiro && cds.field(kAno).asString().trimmed() == kAnoSemeadoErrado) {
        // The old rows go in the transaction that stores the new ones: both or neither.
        cds.emptyDataSet();
        semeia(tipoPlano);
        calculaResultados(cds);
        TransactionGuard guarda(m_conexao);
        FbStatement apaga(guarda.transaction(), QStringLiteral("delete from anexo_rreo_10 where tipo_plano = 'F' "));
        // Must run before the new rows are applied, since its condition on the plan would match
        // them too. If any row is then refused, the missing commit undoes this delete as well.
        apaga.execute();
        if (aplica(cds) == 0)
            guarda.commit();
    } else if (cds.locate(kCodigo, 1)) {
        const bool previdenciario = tipoPlano == Previdenciario;
        cds.edit();
        cds.field(kSaldo).setFloat(previdenciario ? m_parametros.saldoAnterior : m_parametros.saldoAnteriorF);
        const QDateTime data =
            dataAvaliacaoAtuarial(previdenciario ? m_parametros.dataAvaliacao : m_parametros.dataAvaliacaoF);
        // An empty parameter clears the stored date instead of keeping the old one.
        cds.field(colunaData(tipoPlano)).setValue(data.isValid() ? QVariant(data) : QVariant());
        cds.post();
        // Needed after the opening balance changes, because every later year's balance is built on
        // it.
        saldoCorrente(tipoPlano);
        salvar(tipoPlano);
    }
    cds.first();
}

// A plan that is not handled counts as success, so callers can save both plans without checking
// which are in use. The results are refreshed before the transaction opens, but the balances are
// stored as they stand.
bool RreoAnexo10::salvar(int tipoPlano)
{
    if (!tratado(tipoPlano))
        return true;
    ClientDataSet& cds = dados(tipoPlano);
    calculaResultados(cds);
    TransactionGuard guarda(m_conexao);
    if (aplica(cds) > 0)
        return false; // the guard rolls back; the refused rows stay pending
    guarda.commit();
    return true;
}

// --- report ---------------------------------------------------------------------------------

void RreoAnexo10::montaRelatorio()
{
    ImpressaoAnexo::montaRelatorio(
        m_relatorio,
        {QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
         QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"),
         QStringLiteral("DEMONSTRATIVO DA PROJEÇÃO ATUARIAL DO REGIME PRÓPRIO DE PREVIDÊNCIA DOS SERVIDORES")},
        QStringLiteral("RREO – ANEXO 10 (LRF, art. 53, § 1º, inciso II)"), QPageLayout::Portrait);
    m_relatorio.name = QStringLiteral("Relatorio");
    m_relatorio.title = QStringLiteral("RREO - Anexo 10 - Projeção Atuarial do RPPS");

    ReportFont negrito;
    negrito.bold = true;
    for (int plano : {Previdenciario, Financeiro}) {
        ReportSection& s = m_relatorio.addSection(secao(plano));
        s.title.height = 5;
        s.title.addLabel(QStringLiteral("ppTitulo"), QRectF(0, 1, m_relatorio.printableWidthMm(), 3.5),
                         plano == Previdenciario ? QStringLiteral("PLANO PREVIDENCIÁRIO")
                                                 : QStringLiteral("PLANO FINANCEIRO"),
                         negrito, ReportAlign::Center);
        // The widths add up to 193 mm, and the heads below follow the same column order.
        s.columns = {{kAno, 25, ReportAlign::Center},
                     {kReceita, 42, ReportAlign::Right, 2},
                     {kDespesa, 42, ReportAlign::Right, 2},
                     {kResultado, 42, ReportAlign::Right, 2},
                     {kSaldo, 42, ReportAlign::Right, 2}};
        s.heads = {{QString(), 0, 0, 1, 1, QStringLiteral("EXERCÍCIO")},
                   {QString(), 0, 1, 1, 1, QStringLiteral("RECEITAS PREVIDENCIÁRIAS\n(a)")},
                   {QString(), 0, 2, 1, 1, QStringLiteral("DESPESAS PREVIDENCIÁRIAS\n(b)")},
                   {QString(), 0, 3, 1, 1, QStringLiteral("RESULTADO PREVIDENCIÁRIO\n(c) = (a-b)")},
                   {QString(), 0, 4, 1, 1, QStringLiteral("SALDO FINANCEIRO\nDO EXERCÍCIO")}};
        s.headRowHeight = 8;
        s.summary.height = 12;
        // Left empty here: relatorioBeforePrint looks the memo up by this name and writes the
        // notes at each print.
        s.summary.addMemo(QStringLiteral("ppNotas"), QRectF(0, 2, m_relatorio.printableWidthMm(), 3.5), QString());
    }
    // The callback is held by m_relatorio, a member of this object, so the captured pointer lasts
    // as long as the report does.
    m_relatorio.beforePrint = [this](Report&) { relatorioBeforePrint(); };
}

void RreoAnexo10::relatorioBeforePrint()
{
    if (!m_impressao)
        return; // laid out before any print: nothing to fill yet
    m_impressao->preencheCabecalho([this] {
        for (int plano : {Previdenciario, Financeiro}) {
            const QDateTime data = dataAvaliacaoAtuarial(plano == Previdenciario ? m_parametros.dataAvaliacao
                                                                                 : m_parametros.dataAvaliacaoF);
            // The first note appears only when the plan has a valuation date; the second keeps its
            // number either way.
            QString notas = QStringLiteral("Notas:\n");
            if (data.isValid())
                notas += QStringLiteral("1. Projeção atuarial elaborada em ") + DateText::shown(data.date()) +
                         QStringLiteral(" e oficialmente enviada para o Ministério da Previdência Social - MPS.\n");
            notas += QStringLiteral("2. Este demonstrativo utiliza as seguintes hipóteses:");
            m_relatorio.section(secao(plano))->summary.element(QStringLiteral("ppNotas"))->text = notas;
        }
    });
}

void RreoAnexo10::imprimir()
{
    if (m_parametros.divisor <= 0)
        throw std::invalid_argument("O divisor dos valores do anexo deve ser maior que zero.");
    // Thousands are the report's only: the datasets, and what a later save stores, stay in reais.
    const double divisor = m_parametros.divisor == 1000 ? 1000.0 : 1.0;
    for (int plano : {Previdenciario, Financeiro}) {
        ReportSection& s = *m_relatorio.section(secao(plano));
        s.visible = tratado(plano);
        // Under the pension plan, the financial plan starts on a page of its own when it fits one.
        if (plano == Financeiro)
            s.keepTogether = tratado(Previdenciario);
        // A new table is built even for a hidden or unread plan, so rows from an earlier print do
        // not linger in the section.
        auto tabela = std::make_shared<ReportTable>(QStringList{kAno, kReceita, kDespesa, kResultado, kSaldo});
        ClientDataSet& cds = dados(plano);
        if (s.visible && cds.isActive()) {
            calculaResultados(cds);
            for (cds.first(); !cds.eof(); cds.next()) {
                // The values must follow the order of the table's columns above; the year stays
                // text.
                QVariantList linha{cds.field(kAno).asString()};
                // Each amount is divided and then rounded on its own, so in thousands the printed
                // result may differ by a hundredth from the printed parts: 2006 less 1004 prints
                // as 2.01, 1.00 and 1.00.
                for (const QString& coluna : {kReceita, kDespesa, kResultado, kSaldo})
                    linha << Money::round(cds.field(coluna).asFloat() / divisor, 2);
                tabela->append(linha);
            }
            cds.first();
        }
        s.rows = tabela;
    }

    // Every print fills the header again: the valuation dates may have changed since the last.
    m_impressao = std::make_unique<ImpressaoAnexo>(m_conexao.database(), *m_dmSTN, m_relatorio);
    ImpressaoAnexo::Cabecalho& c = m_impressao->m_cabecalho;
    c.empresa =
        SqlQuery::firstValue(m_conexao.database(), QStringLiteral("select empresa from cadcli")).value_or(0).toInt();
    SqlQuery cliente(m_conexao, QStringLiteral("select CLNT1 from cadcli"));
    c.nomeCliente = cliente.next() ? cliente.value(0).toString() : QString();
    // For exercise 2021 this reads 2020 a 2094, 75 years counting both ends.
    c.periodo = QStringLiteral("PERIODO: ") + QString::number(m_exercicio - 1) + QStringLiteral(" a ") +
                QString::number(m_exercicio + 73);
    c.divisor = m_parametros.divisor;
    c.formataValores = true;
    c.numeralAnexo = QStringLiteral("X");
    c.periodoNota = QStringLiteral("1");
    c.notaExp = m_parametros.notaExp;
    c.errata = m_parametros.errata;
    m_impressao->imprime({});
}
