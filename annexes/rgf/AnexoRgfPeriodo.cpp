/*
 * Holds what RGF annexes of a four- or six-month period share: checking the period, reading line
 * values by the catalogue's rules, fetching the net current revenue and filling the print heading.
 * The period is kept as trimmed texts, which periodo() turns into a number, 0 when invalid; the
 * refusals, the month list and the heading text build on that number. recusaDoPeriodo has to pass
 * before buscaRcl runs, because buscaRcl dereferences the service without checking it.
 */
#include "annexes/rgf/AnexoRgfPeriodo.h"

#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/engine/ParametrosStn.h"
#include "annexes/engine/ServicoAnexos.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

// The request's connection is dereferenced here, so it must be set; ServicoAnexos turns away a
// request without one. m_impressao takes *m_dmSTN, so m_dmSTN has to be declared before it.
AnexoRgfPeriodo::AnexoRgfPeriodo(const PedidoAnexo& pedido, const QString& tabela, const QStringList& colunasValores,
                                 const Periodo& periodo)
    : AnnexModule(pedido, tabela, colunasValores, pedido.layoutStn), m_conexao(*pedido.conexao),
      m_conexaoAnt(pedido.conexaoAnterior), m_servico(pedido.servico), m_execucao(pedido.execucao),
      m_quadrimestre(periodo.quadrimestre.trimmed()), m_semestral(periodo.semestral.trimmed()),
      m_dmSTN(std::make_unique<ParametrosStn>(conexao())),
      m_impressao(std::make_unique<ImpressaoAnexo>(conexao(), *m_dmSTN, m_relatorio))
{
    // The lines' rules are read from the run's grouped ledger entries.
    usaMovimentosAgrupados(true);
}

AnexoRgfPeriodo::~AnexoRgfPeriodo() = default;

std::optional<AnexoRgfPeriodo::Periodo> AnexoRgfPeriodo::periodoRgf(const PeriodoAnexo& periodo)
{
    // Accepts whole months of a single year: the day after the end must be a day 1, which holds
    // for any month length.
    if (!periodo.inicio.isValid() || !periodo.fim.isValid() || periodo.inicio.day() != 1 ||
        periodo.inicio.year() != periodo.fim.year() || periodo.fim.addDays(1).day() != 1)
        return std::nullopt;
    const int meses = periodo.fim.month() - periodo.inicio.month() + 1;
    // The end month must close a period of that length: May to August passes (8 % 4 = 0) and
    // becomes period 2 of "N", while March to June, also 4 months, fails (6 % 4 = 2).
    if ((meses != 4 && meses != 6) || periodo.fim.month() % meses != 0)
        return std::nullopt;
    return Periodo{QString::number(periodo.fim.month() / meses),
                   meses == 6 ? QStringLiteral("S") : QStringLiteral("N")};
}

int AnexoRgfPeriodo::periodo() const
{
    if (m_semestral != QLatin1String("S") && m_semestral != QLatin1String("N"))
        return 0;
    const int ultimo = seisMeses() ? 2 : 3;
    bool ok = false;
    // Text that is not a number gives 0, as does 3 when the period is semestral.
    const int p = m_quadrimestre.toInt(&ok);
    return ok && p >= 1 && p <= ultimo ? p : 0;
}

QStringList AnexoRgfPeriodo::mesesDosPeriodos() const
{
    return BuscaRcl::mesesDosPeriodos(periodo(), seisMeses());
}

QString AnexoRgfPeriodo::codigoLinhaTotalRcl() const
{
    return BuscaRcl::linhaAnexos3e4(layoutStn(), uf());
}

void AnexoRgfPeriodo::preparaRegras()
{
    if (!agrupaMovimentos())
        return;
    // Gathers the type 0 rules of the "SQL" lines, the same type leLinha asks for, so that the run
    // gets them together before lines are read one by one.
    QVector<regras::Regra> regras;
    for (const LinhaAnexo& l : catalogo().linhas())
        if (l.filtro == QLatin1String("SQL"))
            if (std::optional<regras::Regra> r = catalogo().regraDoTipo(l.codigo, 0))
                regras << *r;
    if (!regras.isEmpty())
        execucao().prepara(conexao(), leitura(conexao()), regras);
}

// A line without a rule gives an empty record, and so does a direct query that finds no row.
AnnexModule::RegistroConsulta AnexoRgfPeriodo::leLinha(int codigo)
{
    const std::optional<regras::Regra> regra = catalogo().regraDoTipo(codigo, 0);
    if (!regra)
        return RegistroConsulta({});
    if (agrupaMovimentos())
        return RegistroConsulta(execucao().valores(conexao(), leitura(conexao()), *regra));
    return RegistroConsulta(primeiroRegistro(regra->consulta()).value_or(QVariantMap()));
}

ChavePeriodo AnexoRgfPeriodo::chavePeriodo() const
{
    // leitor filters on these same three columns and values, so a change to the key has to be made
    // there too.
    return ChavePeriodo()
        .coluna(QStringLiteral("QUADRIMESTRE"), m_quadrimestre)
        .coluna(QStringLiteral("LAYOUT_STN"), layoutStn())
        .coluna(QStringLiteral("SEMESTRAL"), m_semestral);
}

QString AnexoRgfPeriodo::recusaDoPeriodo(const QString& nomeAnexo) const
{
    // Checked before the number because periodo() also returns 0 for a bad type, which would then
    // be reported as a wrong period.
    if (m_semestral != QLatin1String("S") && m_semestral != QLatin1String("N"))
        return QStringLiteral("Tipo de período inválido para o %1: \"%2\". Use S (semestral) ou N (quadrimestral).")
            .arg(nomeAnexo, m_semestral);
    if (periodo() == 0)
        return QStringLiteral("%1 inválido para o %2: \"%3\".")
            .arg(seisMeses() ? QStringLiteral("Semestre") : QStringLiteral("Quadrimestre"), nomeAnexo, m_quadrimestre);
    return recusaDaRcl(nomeAnexo);
}

QString AnexoRgfPeriodo::recusaDaRcl(const QString& nomeAnexo) const
{
    // An empty text means no refusal; this test is what lets buscaRcl use the service.
    if (!m_servico)
        return QStringLiteral("O ANEXO III - RREO, de onde vem a receita corrente líquida, não está disponível "
                              "neste programa.");
    if (!BuscaRcl::temAnexo3(layoutStn(), uf()))
        return textoIndisponivel(nomeAnexo, QStringLiteral("esse tribunal não tem ANEXO III - RREO próprio, de onde "
                                                           "viria a receita corrente líquida"));
    return {};
}

BuscaRcl::Valores AnexoRgfPeriodo::buscaRcl(const BuscaRcl::Pedido& pedido)
{
    BuscaRcl busca(*m_servico, m_conexao, m_conexaoAnt, opcoes().apaga, this, m_execucao);
    BuscaRcl::Valores valores;
    const ResultadoAnexo resultado = busca.busca(pedido, valores);
    // Values already stored count as ok too; a refusal or failure goes to interrompe with its
    // text.
    if (!resultado.ok())
        interrompe(resultado);
    return valores;
}

bool AnexoRgfPeriodo::anteriorResponde() const
{
    // Any failure to reach the previous exercise only means its December is not computed again.
    if (!m_conexaoAnt)
        return false;
    try {
        SqlQuery q(*m_conexaoAnt, QStringLiteral("select * from cadcli"));
        // Whether a row comes back does not matter, as long as the query runs without throwing.
        q.next();
        return true;
    } catch (...) {
        return false;
    }
}

QString AnexoRgfPeriodo::textoPeriodo() const
{
    // The last month of the period: quadrimestre 2 gives 8, semestre 1 gives 6. An invalid period
    // would give 0 and ask for month name -1, so the period must have been checked first.
    const int mes = periodo() * (seisMeses() ? 6 : 4);
    const QString ano = QString::number(this->ano());
    return QStringLiteral("JANEIRO/") + ano + QStringLiteral(" A ") +
           ImpressaoAnexo::kMesesExtenso.value(mes - 1).toUpper() + QLatin1Char('/') + ano;
}

ImpressaoAnexo::Cabecalho& AnexoRgfPeriodo::cabecalho(const QString& numeral, double esquerdaAssinante4)
{
    // The general heading is filled first, so that the values set below stand. Going through a
    // number prints "02" as "2".
    m_impressao->cabecalhoDoModulo(*this, numeral, QString::number(m_quadrimestre.toInt()));
    ImpressaoAnexo::Cabecalho& c = m_impressao->m_cabecalho;
    c.tipo = QStringLiteral("RGF");
    c.periodo = textoPeriodo();
    c.semestralNota = m_semestral;
    c.avisoComoAlerta = true;
    c.regiaoUnicaAssinantes = true;
    c.esquerdaAssinante4 = esquerdaAssinante4;
    // The reference is to the heading kept in m_impressao, so the caller's further changes reach
    // the print.
    return c;
}

// Lines of equal levels keep the order of their codes.
ImpressaoAnexo::Leitor AnexoRgfPeriodo::leitor(const QString& secaoRelatorio, const QString& tipoRelatorio,
                                               const QStringList& ordem) const
{
    // The table name cannot be a bound parameter, so it is put into the text; the four values must
    // follow the order of the question marks.
    return {secaoRelatorio,
            QStringLiteral("SELECT * FROM %1 WHERE TIPO_RELATORIO = ? AND QUADRIMESTRE = ? AND LAYOUT_STN = ? AND "
                           "SEMESTRAL = ? ORDER BY CODIGO")
                .arg(tabela()),
            {tipoRelatorio, m_quadrimestre, layoutStn(), m_semestral},
            ordem};
}
