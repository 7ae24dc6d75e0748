#include "annexes/rgf/RgfAnexo1.h"

#include "annexes/engine/BaseAnterior.h"
#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/engine/ParametrosStn.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/engine/VarianteAnexo.h"
#include "annexes/rgf/BuscaRcl.h"
#include "annexes/rgf/EmendasRgf1.h"
#include "app/FuncoesNumero.h"
#include "platform/ClientDataSet.h"
#include "platform/FbDatabase.h"
#include "platform/Money.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QHash>
#include <QRegularExpression>

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kFiltro = QStringLiteral("FILTRO");
const QString kNomeAnexo = QStringLiteral("ANEXO I - RGF");

// The form "X" of a state court's layout reads the stored rows of the form "N".
const Edicao<const char*> kLayoutAnteriorRgf1[] = {
    {0, kSemFim, "E/X", "N"},
};

// MA's court keeps no annex 3 of its own: the net current revenue is read from the national rows.
const Edicao<const char*> kLayoutRclRgf1[] = {
    {0, kSemFim, "MA", "S"},
};

// The lines of annex 3 that hold the Union's transfers for individual and for bench amendments.
struct TransferenciasRgf1
{
    const char* individual;
    const char* bancada;
};
const Edicao<TransferenciasRgf1> kTransferenciasRgf1[] = {
    {0, kSemFim, "MA", {"19", "20"}},
    {0, kSemFim, "PI", {"19", "20"}},
    {0, kSemFim, "GO", {"12", "13"}},
    {0, kSemFim, layouts::kEstaduais, {"21", "22"}},
    {0, kSemFim, layouts::kNacional, {"18", "19"}},
};

// SP's court reads the revenue of 2022 up to line 19.
const Edicao<const char*> kFimRclRgf1[] = {
    {2022, 2022, "SP", "19"},
};

// The line of the total personnel expense and its percentage of the revenue.
struct DtpRgf1
{
    int linha;
    const char* percentual;
};
const Edicao<DtpRgf1> kDtpRgf1[] = {
    {2019, 2022, "SP", {18, "20"}},
    {2019, 2019, "RO/N", {19, "23"}},
    {2020, 2022, "RO/N", {19, "24"}},
    {2019, 2019, "MA/N", {17, "21"}},
    {2020, 2022, "MA/N", {17, "22"}},
    {2019, 2019, "GO/N", {10, "12"}},
    {2020, 2022, "GO/N", {10, "14"}},
    {2019, 2019, "PI/N", {17, "21"}},
    {2020, 2022, "PI/N", {17, "22"}},
    {2019, 2019, layouts::kTodos, {16, "20"}},
    {2020, 2022, layouts::kTodos, {16, "21"}},
};

// The revenue and limit lines of the national layout: from 2020 the bench amendments come before the
// adjusted revenue.
struct LimitesRgf1
{
    bool bancada;
};
const Edicao<LimitesRgf1> kLimitesRgf1[] = {
    {2019, 2019, layouts::kTodos, {false}},
    {2020, 2022, layouts::kTodos, {true}},
};

// The chamber's expense executed outside the budget, national layout.
const Edicao<bool> kExecutadaRgf1[] = {
    {2022, kSemFim, layouts::kNacional, true},
};

QString mesColuna(int n)
{
    return QStringLiteral("MES%1").arg(n);
}

// "MES5+MES6+...+MES12": the columns of months de .. ate, each read as 0 when empty.
QString somaColunas(int de, int ate)
{
    QStringList c;
    for (int n = de; n <= ate; ++n)
        c << QStringLiteral("COALESCE(MES%1,0)").arg(n);
    return c.join(QLatin1Char('+'));
}

QString colunasTexto(int de, int ate)
{
    QStringList c;
    for (int n = de; n <= ate; ++n)
        c << mesColuna(n);
    return c.join(QLatin1Char('+'));
}

} // namespace

RgfAnexo1::RgfAnexo1(const PedidoAnexo& pedido, const Escolhas& escolhas)
    : AnnexModule(pedido, QStringLiteral("ANEXO_RGF_01"), colunasValores(), pedido.layoutStn),
      m_conexao(*pedido.conexao), m_conexaoAnt(pedido.conexaoAnterior), m_conexaoPcasp(pedido.conexaoPcasp),
      m_servico(pedido.servico), m_execucao(pedido.execucao), m_pastaDados(escolhas.pastaDados),
      m_mes(PeriodoAnexo::doisDigitos(pedido.periodo.mes)), m_tipoEntidade(pedido.tipoEntidade.trimmed()),
      m_tipoUg(escolhas.tipoUg), m_entidade(escolhas.entidade), m_rclDetalhada(escolhas.rclDetalhada)
{
    setObjectName(QStringLiteral("DM_RGF_ANEXO1"));
    // The state courts' layouts may apply the reference-month rule to the previous exercise too.
    if (!varianteAnexo().nacional()) {
        m_forcarFiltroMesReferencia = escolhas.filtroMesReferencia;
        m_filtroMesReferenciaAtivo = escolhas.filtroMesReferencia;
    }
    // The national lines sum the same liquidations and commitments: group them once per run.
    usaMovimentosAgrupados(true);
    m_dmSTN = std::make_unique<ParametrosStn>(conexao());
}

RgfAnexo1::~RgfAnexo1() = default;

QStringList RgfAnexo1::colunasValores()
{
    QStringList c;
    for (int n = 1; n <= 12; ++n)
        c << mesColuna(n);
    c << QStringLiteral("RNPROC") << QStringLiteral("TOTAL") << QStringLiteral("VALOR") << QStringLiteral("PERC1");
    return c;
}

BoundSql RgfAnexo1::retornaRgf(const QString& mes, int ano) const
{
    ContextoRgf1 c = contextoRgf1();
    c.catalogo.ano = ano;
    return MontaAnexoRgf1(c).retornaRgfFiltro(mes);
}

ChavePeriodo RgfAnexo1::chavePeriodo() const
{
    ChavePeriodo chave;
    chave.coluna(QStringLiteral("MES"), m_mes)
        .coluna(QStringLiteral("ANO"), QString::number(ano()))
        .coluna(QStringLiteral("LAYOUT_STN"), layoutStn())
        .coluna(QStringLiteral("TIPO_ENTIDADE"), m_tipoEntidade);
    if (m_tipoEntidade == QLatin1String("UG"))
        chave.coluna(QStringLiteral("ENTIDADE"), m_entidade);
    return chave;
}

// --- preparation -----------------------------------------------------------------------------

bool RgfAnexo1::temAnoAnterior()
{
    // Any failure to reach the previous exercise only means its months come from its stored rows.
    SqlConnection* anterior = m_conexaoAnt;
    return BaseAnterior::responde([anterior]() -> FbDatabase* { return anterior ? &anterior->database() : nullptr; }) !=
           nullptr;
}

JanelaDozeMeses RgfAnexo1::janela() const
{
    return JanelaDozeMeses(ano(), m_mes.toInt());
}

FbDatabase& RgfAnexo1::anterior() const
{
    return m_conexaoAnt->database();
}

// Layout "X" takes the previous exercise's rows from layout "N".
QString RgfAnexo1::layoutAnterior() const
{
    if (const char* const* layout = edicaoDe(varianteAnexo(), kLayoutAnteriorRgf1))
        return QString::fromLatin1(*layout);
    return layoutStn();
}

// The layout of annex 3's rows the net current revenue is read from.
QString RgfAnexo1::layoutRcl() const
{
    if (const char* const* layout = edicaoDe(varianteAnexo(), kLayoutRclRgf1))
        return QString::fromLatin1(*layout);
    return layoutAnterior();
}

ContextoRgf1 RgfAnexo1::contextoRgf1() const
{
    ContextoRgf1 c;
    c.catalogo = contextoCatalogo();
    c.mes = m_mes;
    c.tipoEntidade = m_tipoEntidade;
    c.tipoUg = m_tipoUg;
    c.entidade = m_entidade;
    c.filtroEmpresa = m_prep.filtroEmpresa;
    c.escopo = MontaAnexoRgf1::escopoDaEntidade(m_tipoEntidade, m_prep.tipoEntidadeCliente == 2, m_entidade);
    c.anoRestos = m_prep.anoRestos;
    c.restosExtraorcamentarios = m_prep.restosExtraorcamentarios;
    c.filtroMesReferencia = m_filtroMesReferenciaAtivo;
    c.estadual = m_prep.estadual;
    return c;
}

const MontaAnexoRgf1& RgfAnexo1::catalogoRgf1() const
{
    return static_cast<const MontaAnexoRgf1&>(catalogo());
}

void RgfAnexo1::lerParametros()
{
    QHash<QString, QString> param;
    SqlQuery q(conexao(), QStringLiteral("select * from PARAMSTN"));
    if (q.next()) {
        for (const FbColumn& c : q.statement().columns())
            param.insert(c.name.toUpper(), q.text(c.name));
    }
    const QString pib = param.value(QStringLiteral("PIB"));
    m_prep.pibTrajetoria = pib.isEmpty() ? QStringLiteral("N") : pib;
    m_prep.importado = param.value(QStringLiteral("IMPORTADO")) == QLatin1String("S") &&
                       (m_tipoEntidade == QLatin1String("C") || m_tipoEntidade == QLatin1String("L"));
    m_prep.semestral = param.value(QStringLiteral("SEMESTRAL")) == QLatin1String("S");
    m_prep.mesTrajetoria = m_prep.semestral ? 6 : 4;
    m_prep.nomeQuad = m_prep.semestral ? QStringLiteral("º Semestre") : QStringLiteral("º Quadrimestre");
}

QString RgfAnexo1::preparar()
{
    static const QRegularExpression mesValido(QStringLiteral("^(0[1-9]|1[0-2])$"));
    if (!mesValido.match(m_mes).hasMatch())
        return QStringLiteral("Mês de referência inválido para o ANEXO I - RGF: \"%1\".").arg(m_mes);
    static const QStringList escopos{QStringLiteral("E"), QStringLiteral("L"), QStringLiteral("C"),
                                     QStringLiteral("UG")};
    if (!escopos.contains(m_tipoEntidade))
        return QStringLiteral("Tipo de entidade inválido para o ANEXO I - RGF: \"%1\". Use E, L, C ou UG.")
            .arg(m_tipoEntidade);
    static const QRegularExpression unidadeValida(QStringLiteral("^[0-9]{1,3}$"));
    if (m_tipoEntidade == QLatin1String("UG") && !unidadeValida.match(m_entidade).hasMatch())
        return QStringLiteral("Unidade gestora inválida para o ANEXO I - RGF: \"%1\".").arg(m_entidade);
    if (!m_servico)
        return QStringLiteral("O ANEXO III - RREO, de onde vem a receita corrente líquida, não está disponível "
                              "neste programa.");

    m_prep = Preparacao();
    m_prep.tipoEntidadeCliente =
        SqlQuery::firstValue(conexao(), QStringLiteral("select tipo from cadcli INNER JOIN TABEMPRESA ON "
                                                       "TABEMPRESA.EMPRESA = CADCLI.EMPRESA"))
            .value_or(0)
            .toInt();
    const bool camara = m_prep.tipoEntidadeCliente == 2;
    const QString rcl = camara ? QStringLiteral("1") : BuscaRcl::linhaAnexo1(ano(), layoutStn(), uf());
    if (!MontaAnexoRgf1(contextoRgf1()).disponivel() || rcl.isEmpty())
        return textoIndisponivel(kNomeAnexo);
    // A state court's year whose revenue and limit lines are not written would be stored with the
    // revenue, the expense's percentage and the three limits at 0.
    if (!varianteAnexo().nacional() && !temLinhasDeLimiteEstaduais())
        return textoIndisponivel(kNomeAnexo);

    const JanelaDozeMeses janela = this->janela();
    const bool dezembro = !janela.alcancaAnterior();
    m_prep.temAnoAnterior = !dezembro && temAnoAnterior();

    const TransferenciasRgf1& transferencias = *edicaoDe(varianteAnexo(), kTransferenciasRgf1);
    m_prep.filtroTransferencia = QString::fromLatin1(transferencias.individual);
    m_prep.filtroTransferenciaBancada = QString::fromLatin1(transferencias.bancada);

    if (m_tipoEntidade == QLatin1String("UG"))
        m_prep.filtroTipoEntidade = {QStringLiteral(" AND ENTIDADE = ?"), {m_entidade}};
    else
        m_prep.filtroTipoEntidade = {QStringLiteral(" AND TIPO_ENTIDADE = ?"), {m_tipoEntidade}};

    // The last message found is the one shown; the reads go on, so that a later check may replace it.
    QString recusa;
    const QString anoAnterior = QString::number(ano() - 1);
    if (!m_prep.temAnoAnterior && !dezembro) {
        QVariantList valores{anoAnterior};
        valores += m_prep.filtroTipoEntidade.values;
        valores << layoutAnterior();
        if (!SqlQuery::exists(conexao(),
                              QStringLiteral("select first 1 CODIGO from ANEXO_RGF_01 where ANO = ? AND MES = '12'") +
                                  m_prep.filtroTipoEntidade.sql + QStringLiteral(" AND LAYOUT_STN = ?"),
                              valores)) {
            recusa = BaseAnterior::recusa(ano() - 1, QString(), QLatin1Char(' '));
        }
    }

    const int mes = m_mes.toInt();
    m_prep.mesesAnoAnterior = zeroEsquerda(janela.primeiroMesAnterior(), 2);
    m_prep.anoRestos = dezembro ? ano() : ano() - 1;
    m_prep.restosExtraorcamentarios = !dezembro;

    const auto limites = [this](double max, double pru, double alerta) {
        m_prep.lmtMax = max;
        m_prep.lmtPru = pru;
        m_prep.lmtAlert = alerta;
    };
    const BoundSql legislativo{
        QStringLiteral("AND C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) "), {}};
    if (m_tipoEntidade == QLatin1String("E") && !camara) {
        limites(54, 51.3, 48.6);
        m_prep.filtroEmpresa = {
            QStringLiteral("AND C.EMPRESA not in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) "), {}};
    } else if (m_tipoEntidade == QLatin1String("L") || (m_tipoEntidade != QLatin1String("UG") && camara)) {
        limites(6, 5.7, 5.4);
        m_prep.filtroEmpresa = legislativo;
    } else if (m_tipoEntidade == QLatin1String("C")) {
        limites(60, 57, 54);
    } else {
        const int tipo = SqlQuery::firstValue(conexao(),
                                              QStringLiteral("select coalesce(tipo,0) tipo from tabempresa where "
                                                             "empresa = ?"),
                                              {m_entidade})
                             .value_or(0)
                             .toInt();
        if (tipo == 2)
            limites(6, 5.7, 5.4);
        else
            limites(54, 51.3, 48.6);
        m_prep.filtroEmpresa = {QStringLiteral("AND C.EMPRESA = ? "), {m_entidade}};
    }
    m_prep.codigoLinhaFim = QStringLiteral("34");

    if (camara) {
        // A chamber's net current revenue is typed in, month by month, in annex 3.
        const bool digitada =
            SqlQuery::exists(conexao(),
                             QStringLiteral("select first 1 CODIGO from ANEXO_RREO_03 where ANO = ? AND LAYOUT_STN = ? "
                                            "AND (TIPO_RELATORIO <> 'TRANSF') AND (TIPO_RELATORIO <> "
                                            "'TRANSF_BANCADA')"),
                             {QString::number(ano()), layoutRcl()});
        if (!digitada) {
            recusa = QStringLiteral("Não Foram encontrados os valores digitados da RCL para a Camara.\r Por favor, "
                                    "digite os valores na aba Digitação -> Digitação para Preenchimento de Dados do "
                                    "Exercício Anterior.");
        }
        m_prep.campoValor = mesColuna(mes);
    } else {
        m_prep.campoValor = QStringLiteral("TOTAL");
    }
    m_prep.codigoLinha = rcl;
    if (const char* const* fim = edicaoDe(varianteAnexo(), kFimRclRgf1))
        m_prep.codigoLinhaFim = QString::fromLatin1(*fim);

    m_prep.camposTransf = dezembro ? QString() : colunasTexto(janela.primeiroMesAnterior(), 12);
    m_prep.camposTransfCa = colunasTexto(1, mes);

    if (const DtpRgf1* dtp = edicaoDe(varianteAnexo(), kDtpRgf1)) {
        m_prep.codigoLinhaDtp = dtp->linha;
        m_prep.dtpPerc = QString::fromLatin1(dtp->percentual);
    }

    lerParametros();
    if (const QString estado = preparaLayoutEstadual(); !estado.isEmpty())
        return estado;
    if (!recusa.isEmpty())
        return recusa;

    defineCatalogo(std::make_unique<MontaAnexoRgf1>(contextoRgf1()));
    return {};
}

// --- fill ------------------------------------------------------------------------------------

void RgfAnexo1::calcular()
{
    m_linhasPorConsulta.clear();
    ClientDataSet& cds = linhas();
    for (LinhaAnexo linha : catalogo().linhas()) {
        linha.extras.insert(QStringLiteral("ENTIDADE"), m_entidade);
        insereLinha(linha);
    }

    // The month-label row: each column's month followed by its year, MES12 the reference month.
    if (cds.locate(kFiltro, QStringLiteral("MES"))) {
        const QVector<int> codigos = janela().codigos();
        cds.edit();
        for (int coluna = 1; coluna <= 12; ++coluna)
            cds.field(mesColuna(coluna)).setFloat(codigos.at(coluna - 1));
        cds.post();
    }

    preparaRegras();
    cds.setFilter([](const ClientDataSet& d) { return d.field(kFiltro).asString() == QLatin1String("SQL"); });
    cds.setFiltered(true);
    cds.setIndexFieldNames(kCodigo);
    for (cds.first(); !cds.eof(); cds.next()) {
        cds.edit();
        preencheLinhaSql(int(cds.field(kCodigo).asInteger()));
        cds.post();
    }
    cds.setFiltered(false);
    cds.setIndexFieldNames(QString());

    preencheExecutada();
    preencheExecutadaEstadual();
    totaliza();
    aplicaSomas(catalogo().somas());
    buscaRcl();
}

// The lines with a rule (the national lines, and the expense lines of a state court's layout) read
// each database's liquidations and commitments once, for every line and before the first: the
// exercise's months up to the reference month and, when the window reaches into the previous
// exercise and its database answers, that exercise's months after it.
void RgfAnexo1::preparaRegras()
{
    if (!agrupaMovimentos())
        return;
    const MontaAnexoRgf1& cat = catalogoRgf1();
    const JanelaDozeMeses janela = this->janela();
    const bool anterior = janela.alcancaAnterior() && m_prep.temAnoAnterior;
    QVector<regras::Regra> doExercicio;
    QVector<regras::Regra> doAnterior;
    for (const LinhaAnexo& l : cat.linhas()) {
        if (l.filtro != QLatin1String("SQL"))
            continue;
        if (const auto r = cat.regraDaLinha(l.codigo, true, QStringLiteral("<="), janela.mesReferencia()))
            if (!MontaAnexoRgf1::lidaPelaConsulta(*r))
                doExercicio << *r;
        if (anterior)
            if (const auto r = cat.regraDaLinha(l.codigo, m_forcarFiltroMesReferencia, QStringLiteral(">="),
                                                janela.primeiroMesAnterior()))
                if (!MontaAnexoRgf1::lidaPelaConsulta(*r))
                    doAnterior << *r;
    }
    if (!doExercicio.isEmpty())
        execucao().prepara(conexao(), leitura(conexao()), doExercicio);
    if (!doAnterior.isEmpty())
        execucao().prepara(this->anterior(), leitura(this->anterior()), doAnterior);
}

// The values of a rule on `db`: over the run's readings in a run that groups the movements (but for
// the ledger's few sums, which its statement gives), by its statement otherwise.
QVariantMap RgfAnexo1::valoresDaRegra(FbDatabase& db, const regras::Regra& regra)
{
    if (agrupaMovimentos() && !MontaAnexoRgf1::lidaPelaConsulta(regra))
        return execucao().valores(db, leitura(db), regra);
    QVariantMap valores;
    const BoundSql consulta = regra.consulta();
    SqlQuery q(leitura(db), consulta.sql, consulta.values);
    if (q.next()) {
        const QVector<FbColumn>& colunas = q.statement().columns();
        for (int i = 0; i < colunas.size(); ++i)
            valores.insert(colunas.at(i).name.toUpper(), q.value(i));
    }
    return valores;
}

// The rows of a line's statement on `db`, read by the line's rule (valoresDaRegra). A line without one
// has no rows.
RgfAnexo1::Meses RgfAnexo1::mesesDaLinha(FbDatabase& db, int codigo, bool filtroAnoAtual, const QString& filtroAno,
                                         const QString& mes)
{
    const MontaAnexoRgf1& cat = catalogoRgf1();
    const std::optional<regras::Regra> regra = cat.regraDaLinha(codigo, filtroAnoAtual, filtroAno, mes.toInt());
    if (agrupaMovimentos() && (!regra || MontaAnexoRgf1::lidaPelaConsulta(*regra)))
        m_linhasPorConsulta.insert(codigo);
    if (!regra)
        return {};
    const QVariantMap valores = valoresDaRegra(db, *regra);
    Meses m;
    for (const regras::ValorRegra& v : regra->valores)
        if (v.nome.startsWith(QLatin1String("MES")))
            m.valor.insert(v.nome.mid(3).toInt(), AnnexModule::paraDouble(valores.value(v.nome)));
    // Without a commitment of the year the expense statement's "RE" row is null, and RNPROC
    // stays; a revenue line's is 0, and counts no commitment.
    if (!valores.contains(QStringLiteral("EMPENHOS")) || Money::cents(valores.value(QStringLiteral("EMPENHOS"))) != 0)
        m.restos = valores.value(QStringLiteral("RESTOS"));
    return m;
}

// One line filled by its statement: the months of the window from the reference month back
// (MES12 the reference month), first from the exercise, then from the previous exercise's database
// or its stored December row; the unprocessed unpaid commitments of the "RE" row into RNPROC.
void RgfAnexo1::preencheLinhaSql(int codigo)
{
    ClientDataSet& cds = linhas();
    const JanelaDozeMeses janela = this->janela();

    const Meses atual = mesesDaLinha(conexao(), codigo, true, QStringLiteral("<="), m_mes);
    if (!atual.restos.isNull() && atual.restos.isValid())
        cds.field(QStringLiteral("RNPROC")).setFloat(valorLido(atual.restos));
    for (auto it = atual.valor.cbegin(); it != atual.valor.cend(); ++it) {
        if (const int coluna = janela.colunaDoExercicio(it.key()))
            cds.field(mesColuna(coluna)).setFloat(valorLido(it.value()));
    }
    if (!janela.alcancaAnterior())
        return;

    const QString anoAnterior = QString::number(ano() - 1);
    if (m_prep.temAnoAnterior) {
        const Meses anterior = mesesDaLinha(this->anterior(), codigo, m_forcarFiltroMesReferencia, QStringLiteral(">="),
                                            m_prep.mesesAnoAnterior);
        QVector<double> importados(13, 0.0);
        if (m_prep.importado) {
            // The chamber's months of the previous exercise, imported as its stored December row.
            SqlQuery q(leitura(conexao()),
                       QStringLiteral("select first 1 * from ANEXO_RGF_01 where CODIGO = ? AND ANO = ? AND MES = '12' "
                                      "AND TIPO_ENTIDADE = 'L' AND LAYOUT_STN = ?"),
                       {codigo, anoAnterior, layoutStn()});
            if (q.next()) {
                for (int k = 1; k <= 12; ++k)
                    importados[k] = valorLido(q.value(mesColuna(k)));
            }
        }
        for (int k = janela.primeiroMesAnterior(); k <= 12; ++k) {
            const double lido = anterior.valor.contains(k) ? valorLido(anterior.valor.value(k)) : 0.0;
            cds.field(mesColuna(janela.colunaDoAnterior(k))).setFloat(Money::round(lido + importados.at(k), 2));
        }
    } else {
        QVariantList valores{codigo, anoAnterior};
        valores += m_prep.filtroTipoEntidade.values;
        valores << layoutAnterior();
        SqlQuery q(leitura(conexao()),
                   QStringLiteral("select first 1 * from ANEXO_RGF_01 where CODIGO = ? AND ANO = ? AND MES = '12'") +
                       m_prep.filtroTipoEntidade.sql + QStringLiteral(" AND LAYOUT_STN = ?"),
                   valores);
        if (q.next()) {
            for (int k = janela.primeiroMesAnterior(); k <= 12; ++k)
                cds.field(mesColuna(janela.colunaDoAnterior(k))).setFloat(valorLido(q.value(mesColuna(k))));
        }
    }
}

// The legislative expense executed outside the budget (national layout, from 2022 on) is added to
// the reference month and the months before it in the exercise.
void RgfAnexo1::preencheExecutada()
{
    const bool* executada = edicaoDe(varianteAnexo(), kExecutadaRgf1);
    if (!executada || !*executada || m_tipoEntidade != QLatin1String("L"))
        return;
    ClientDataSet& cds = linhas();
    const JanelaDozeMeses janela = this->janela();
    for (const int codigo : {7, 8, 15}) {
        if (!cds.locate(kCodigo, codigo) || cds.field(kFiltro).asString() != QLatin1String("SQL"))
            continue;
        const QString codigos =
            MontaAnexoRgf1::cadDespesa(QString::number(codigo), layoutAnterior(), QString::number(ano()));
        SqlQuery q(leitura(conexao()),
                   QStringLiteral("select * from ANEXO_RGF_01_EXECUTADA where CODIGO in (%1)").arg(codigos) +
                       m_prep.filtroTipoEntidade.sql + QStringLiteral(" AND LAYOUT_STN = 'S'"),
                   m_prep.filtroTipoEntidade.values);
        cds.edit();
        while (q.next()) {
            for (int k = 1; k <= janela.mesReferencia(); ++k) {
                DataField& campo = cds.field(mesColuna(janela.colunaDoExercicio(k)));
                campo.setFloat(Money::round(campo.asFloat() + valorLido(q.value(mesColuna(k))), 2));
            }
        }
        cds.post();
    }
}

// Each line's total is the sum of its twelve months, as they stand after every step that fills them.
void RgfAnexo1::totaliza()
{
    ClientDataSet& cds = linhas();
    for (cds.first(); !cds.eof(); cds.next()) {
        if (cds.field(kFiltro).asString() != QLatin1String("SQL"))
            continue;
        double total = 0;
        for (int n = 1; n <= 12; ++n)
            total += cds.field(mesColuna(n)).asFloat();
        cds.edit();
        cds.field(QStringLiteral("TOTAL")).setFloat(Money::round(total, 2));
        cds.post();
    }
}

// --- net current revenue and limits ----------------------------------------------------------

void RgfAnexo1::buscaRcl()
{
    BuscaRcl busca(*m_servico, m_conexao, m_conexaoAnt, opcoes().apaga, this, m_execucao);
    BuscaRcl::Valores valores;
    const ResultadoAnexo resultado =
        busca.busca(BuscaRcl::anexo1(ano(), layoutStn(), uf(), m_prep.tipoEntidadeCliente == 2, m_mes), valores);
    if (!resultado.ok())
        interrompe(resultado);
    const double rcl = valores.meses.isEmpty() ? 0.0 : valores.meses.first().rcl;
    if (varianteAnexo().nacional())
        calculaLimites(rcl);
    else
        calculaLimitesEstaduais(rcl);
}

void RgfAnexo1::escreve(int codigo, double valor, bool comPercentual, double percentual)
{
    ClientDataSet& cds = linhas();
    if (!cds.locate(kCodigo, codigo))
        return;
    cds.edit();
    cds.field(QStringLiteral("VALOR")).setFloat(valor);
    if (comPercentual)
        cds.field(QStringLiteral("PERC1")).setFloat(percentual);
    else
        cds.field(QStringLiteral("PERC1")).clear();
    cds.post();
}

// The national revenue and limit lines: the net current revenue less the transfers of the Union for
// parliamentary amendments is the adjusted revenue the personnel expense and the limits stand on.
// Every line is read back from VALOR after it is written, so rounded values enter the later lines.
void RgfAnexo1::calculaLimites(double rcl)
{
    const LimitesRgf1* limites = edicaoDe(varianteAnexo(), kLimitesRgf1);
    if (!limites)
        return;
    const auto r2 = [](double v) { return Money::round(v, 2); };
    const QString valor = QStringLiteral("VALOR");
    const double dtp = valorLinha(16, QStringLiteral("TOTAL")) + valorLinha(16, QStringLiteral("RNPROC"));
    escreve(17, valorLido(rcl), false);
    escreve(18, r2(valorTransfIndividual()), false);
    double ajustada = valorLinha(17, valor) - valorLinha(18, valor);
    int linha = 19; // the adjusted revenue; from 2020 on the bench amendments come before it
    if (limites->bancada) {
        escreve(19, r2(valorTransfBancada()), false);
        ajustada -= valorLinha(19, valor);
        linha = 20;
    }
    escreve(linha, r2(ajustada), false);
    const double a = valorLinha(linha, valor);
    if (a != 0)
        escreve(linha + 1, r2(dtp), true, r2(dtp / a * 100));
    escreve(linha + 2, r2(a * m_prep.lmtMax / 100), true, r2(m_prep.lmtMax));
    const double maximo = valorLinha(linha + 2, valor);
    escreve(linha + 3, r2(maximo * 95 / 100), true, r2(m_prep.lmtPru));
    escreve(linha + 4, r2(maximo * 90 / 100), true, r2(m_prep.lmtAlert));
}

double RgfAnexo1::valorTransfIndividual()
{
    return valorTransferencia(false);
}

double RgfAnexo1::valorTransfBancada()
{
    return valorTransferencia(true);
}

// The transfers received over the window: the exercise's months, then the previous exercise's from
// its database, from its stored transfer line, or, for a chamber, from the values typed in annex 3.
double RgfAnexo1::valorTransferencia(bool bancada)
{
    const bool camara = m_prep.tipoEntidadeCliente == 2;
    const QString tipo = bancada ? QStringLiteral("TRANSF_BANCADA") : QStringLiteral("TRANSF");
    double total = camara ? somaDigitada(somaColunas(1, m_mes.toInt()), ano(), tipo) : somaRecebimentos(true, bancada);
    const JanelaDozeMeses janela = this->janela();
    if (!janela.alcancaAnterior())
        return total / opcoes().divisor;
    const int primeiro = janela.primeiroMesAnterior();
    if (!m_prep.temAnoAnterior) {
        QVariantList valores{bancada ? m_prep.filtroTransferenciaBancada.toInt() : m_prep.filtroTransferencia.toInt(),
                             QString::number(ano() - 1), layoutAnterior()};
        valores += m_prep.filtroTipoEntidade.values;
        const double guardado = AnnexModule::paraDouble(
            SqlQuery::firstValue(
                conexao(),
                QStringLiteral("SELECT SUM(%1) AS VALOR FROM ANEXO_RGF_01 WHERE CODIGO = ? AND ANO = ? "
                               "AND MES = '12' AND LAYOUT_STN = ?")
                        .arg(somaColunas(primeiro, 12)) +
                    m_prep.filtroTipoEntidade.sql,
                valores)
                .value_or(QVariant()));
        return total / opcoes().divisor + guardado / opcoes().divisor;
    }
    total += camara ? somaDigitada(somaColunas(primeiro, 12), ano() - 1, tipo) : somaRecebimentos(false, bancada);
    return total / opcoes().divisor;
}

double RgfAnexo1::somaDigitada(const QString& campos, int anoDigitado, const QString& tipoRelatorio)
{
    SqlQuery q(leitura(conexao()),
               QStringLiteral("SELECT COALESCE(SUM(%1),0) AS VALOR FROM ANEXO_RREO_03 WHERE ANO = ? AND LAYOUT_STN = ? "
                              "AND TIPO_RELATORIO = ?")
                   .arg(campos),
               {QString::number(anoDigitado), layoutAnterior(), tipoRelatorio});
    return q.next() ? AnnexModule::paraDouble(q.value(0)) : 0.0;
}

// The rule of the amendments' receipts of the window's months on the exercise's database (atual) or
// on the previous exercise's.
std::optional<regras::Regra> RgfAnexo1::regraDasEmendas(bool atual, bool bancada) const
{
    const JanelaDozeMeses janela = this->janela();
    return EmendasRgf1::regra(varianteAnexo(), bancada, atual,
                              atual ? janela.mesReferencia() : janela.primeiroMesAnterior());
}

// The receipts of the amendments in the window's months on the exercise's database (atual) or on the
// previous exercise's, by that rule.
double RgfAnexo1::somaRecebimentos(bool atual, bool bancada)
{
    const std::optional<regras::Regra> regra = regraDasEmendas(atual, bancada);
    if (!regra)
        return 0.0;
    FbDatabase& db = atual ? conexao() : anterior();
    // Read with the collections of the same months the run's other rules read, if any: the months
    // already read are not read again.
    if (agrupaMovimentos())
        execucao().prepara(db, leitura(db), {*regra});
    qint64 centavos = 0;
    for (const QVariant& v : valoresDaRegra(db, *regra))
        centavos += Money::cents(v);
    return double(centavos) / 100;
}
