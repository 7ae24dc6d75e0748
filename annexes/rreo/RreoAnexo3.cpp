#include "annexes/rreo/RreoAnexo3.h"

#include "annexes/engine/BaseAnterior.h"
#include "annexes/engine/ContasPessoalPi.h"
#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/engine/ParametrosStn.h"
#include "annexes/engine/ServicoAnexos.h"
#include "app/XmlDataPacketStore.h"
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/DataSetError.h"
#include "platform/Decimal.h"
#include "platform/FbDatabase.h"
#include "platform/Money.h"
#include "platform/SqlConnection.h"
#include "platform/SqlList.h"
#include "platform/SqlQuery.h"

#include <QRegularExpression>

namespace {

// Rows of the table typed in by other screens; they are no part of the computed period.
const char* const kSemTransferencias = "(TIPO_RELATORIO <> 'TRANSF') AND (TIPO_RELATORIO <> 'TRANSF_BANCADA')";

QString semTransferencias()
{
    return QStringLiteral(" AND ") + QLatin1String(kSemTransferencias) + QLatin1Char(' ');
}

} // namespace

RreoAnexo3::RreoAnexo3(const PedidoAnexo& pedido)
    : AnnexModule(pedido, QStringLiteral("ANEXO_RREO_03"), colunasValores(), pedido.layoutStn),
      m_mes(PeriodoAnexo::doisDigitos(pedido.periodo.mes)), m_anoReferencia(pedido.anoReferencia)
{
    FbDatabase& conn = conexao();
    m_abreAnterior = BaseAnterior::abertura(pedido.conexaoAnterior);
    setObjectName(QStringLiteral("DM_RREO_ANEXO3"));
    // Every line statement sums the same collections: group them once per run.
    usaMovimentosAgrupados(true);
    m_dmSTN = std::make_unique<ParametrosStn>(conn);
    montaRelatorio();
    m_impressao = std::make_unique<ImpressaoAnexo>(conn, *m_dmSTN, m_relatorio);
}

RreoAnexo3::~RreoAnexo3() = default;

QStringList RreoAnexo3::colunasValores()
{
    QStringList c;
    for (int n = 1; n <= 12; ++n)
        c << QStringLiteral("MES%1").arg(n);
    c << QStringLiteral("TOTAL") << QStringLiteral("DOT_ATUAL");
    return c;
}

BoundSql RreoAnexo3::retornaRcl(const QString& mes) const
{
    return MontaAnexo3(contextoCatalogo()).retornaRclFiltro(mes);
}

QString RreoAnexo3::anoGravado() const
{
    return m_anoReferencia.isEmpty() ? QString::number(ano()) : QString::number(ano() - 1);
}

ChavePeriodo RreoAnexo3::chavePeriodo() const
{
    // A run with an empty layout computes the national one.
    const QString layout = layoutStn().isEmpty() ? QStringLiteral("S") : layoutStn();
    return ChavePeriodo()
        .coluna(QStringLiteral("MES"), m_mes)
        .coluna(QStringLiteral("LAYOUT_STN"), layout)
        .coluna(QStringLiteral("ANO"), anoGravado())
        .exceto(QLatin1String(kSemTransferencias));
}

JanelaDozeMeses RreoAnexo3::janela() const
{
    return JanelaDozeMeses(anoGravado().toInt(), m_mes.toInt());
}

bool RreoAnexo3::anoAnteriorResponde()
{
    m_conexaoAnt = BaseAnterior::responde(m_abreAnterior);
    return m_conexaoAnt != nullptr;
}

RreoAnexo3::ListaVinculos RreoAnexo3::listaVinculos(FbDatabase& db, const QString& nome)
{
    ListaVinculos lista;
    const std::optional<QVariant> pacote =
        SqlQuery::firstValue(db, QStringLiteral("select arquivo from xmlforfiles where nomearquivo = ?"), {nome});
    if (!pacote)
        return lista;
    lista.armazenada = true;
    // The first row's CONTAS holds the link prefixes.
    ClientDataSet cdsArquivo;
    try {
        DataPacket::read(cdsArquivo, pacote->toByteArray());
    } catch (const DataSetError& e) {
        lista.erro = QStringLiteral("A lista de vínculos %1 não pôde ser lida: %2").arg(nome, e.text());
        return lista;
    }
    cdsArquivo.first();
    const DataField* contas = cdsArquivo.findField(QStringLiteral("CONTAS"));
    if (contas && !cdsArquivo.isEmpty())
        lista.contas = contas->asString();
    return lista;
}

void RreoAnexo3::criaXmlPi()
{
    ContasPessoalPi::criaXmlPi(conexao());
}

QStringList RreoAnexo3::prefixosDaLista(const QString& contas) const
{
    // Prefixes of link group followed by link code. A list without prefixes gives none, which the
    // catalogue turns into a condition that selects nothing.
    return SqlList::prefixItems(contas);
}

namespace {

QHash<QString, QString> lerParamStn(FbDatabase& db)
{
    QHash<QString, QString> valores;
    SqlQuery q(db, QStringLiteral("select * from PARAMSTN"));
    if (q.next()) {
        for (const FbColumn& c : q.statement().columns())
            valores.insert(c.name.toUpper(), q.text(c.name));
    }
    return valores;
}

// RO's municipalities read the servants' contributions switch of the window's older exercise: from
// 2020 in that exercise's database.
const Edicao<bool> kContribuicaoServidorNoAnterior[] = {
    {0, 2019, "RO", false},
    {2020, kSemFim, "RO", true},
};

// The print of a stored month, whatever year it is: SP's court marks the sum lines grey, RO's hides
// lines 29 and 30 when its switches are off.
const Edicao<bool> kBarrasCinzas[] = {{0, kSemFim, "SP", true}};
const Edicao<bool> kLinhasOcultasPorParametro[] = {{0, kSemFim, "RO", true}};

} // namespace

// The state variants' switches and link lists; a refusal text when a list is missing or unreadable.
QString RreoAnexo3::lerFiltros(FiltrosAnexo3& f)
{
    const FormaAnexo3& forma = *MontaAnexo3::formaDe(VarianteAnexo::de(contextoCatalogo()));
    if (forma.parametrosRo) {
        const QHash<QString, QString> param = lerParamStn(conexao());
        f.irrfRo = param.value(QStringLiteral("IRRF"));
        f.pacsRo = param.value(QStringLiteral("PACS"));
        f.pacsReDespRo = param.value(QStringLiteral("PACS_RE_DESP"));
        if (f.pacsRo == QLatin1String("S") && m_temAnoAnterior && forma.vinculosPacsAnteriores) {
            const ListaVinculos lista = listaVinculos(*m_conexaoAnt, QStringLiteral("DESPSA_PESSOAL_RO.XML"));
            if (!lista.erro.isEmpty())
                return lista.erro;
            f.vinculoPacsRo = prefixosDaLista(lista.contas);
        }
    }

    // By the state the municipality is in, whatever the layout.
    const bool* doAnterior = edicaoDe(VarianteAnexo::doEstado(ano(), uf()), kContribuicaoServidorNoAnterior);
    if (doAnterior && janela().alcancaAnterior()) {
        // The switch belongs to the exercise of the window's older months; without that database the
        // current one answers.
        FbDatabase& base = *doAnterior && m_temAnoAnterior ? *m_conexaoAnt : conexao();
        if (lerParamStn(base).value(QStringLiteral("CONTR")) == QLatin1String("S"))
            f.contribuicoesSemPatronais = false;
    }

    if (forma.vinculosPi) {
        const ListaVinculos lista = listaVinculos(conexao(), QStringLiteral("DESPSA_PESSOAL_PI.XML"));
        if (!lista.armazenada) {
            return QStringLiteral("Por favor, informar os vinculos (Grupo e Código) do PAC/PSF para a geração do "
                                  "layout do Piauí no ANEXO III - RREO e ANEXO I - RGF.");
        }
        if (!lista.erro.isEmpty())
            return lista.erro;
        f.vinculoPi = prefixosDaLista(lista.contas);
        if (m_temAnoAnterior) {
            const ListaVinculos anterior = listaVinculos(*m_conexaoAnt, QStringLiteral("DESPSA_PESSOAL_PI.XML"));
            if (!anterior.erro.isEmpty())
                return anterior.erro;
            f.vinculoPiAnterior = prefixosDaLista(anterior.contas);
        }
    }
    return {};
}

QString RreoAnexo3::preparar()
{
    static const QRegularExpression mesValido(QStringLiteral("^(0[1-9]|1[0-2])$"));
    if (!mesValido.match(m_mes).hasMatch())
        return QStringLiteral("Mês de referência inválido para o ANEXO III: \"%1\".").arg(m_mes);
    if (layoutStn().isEmpty())
        defineLayoutStn(QStringLiteral("S"));
    if (!MontaAnexo3(contextoCatalogo()).disponivel())
        return textoIndisponivel(QStringLiteral("ANEXO III - RREO"));

    // The previous exercise's database is asked for when the window reaches into it, and is the
    // source of a run for that exercise's own December.
    m_conexaoAnt = nullptr;
    const bool alcancaAnterior = janela().alcancaAnterior();
    const bool anteriorResponde = (alcancaAnterior || !m_anoReferencia.isEmpty()) && anoAnteriorResponde();
    if (!m_anoReferencia.isEmpty() && !anteriorResponde)
        return QStringLiteral("A base de %1 não foi encontrada.").arg(ano() - 1);
    m_temAnoAnterior = alcancaAnterior && anteriorResponde;

    // Without the previous year's values the run is refused, but only after the remaining reads:
    // a missing PI link list is the refusal the user sees first.
    QString semAnoAnterior;
    if (!m_temAnoAnterior && alcancaAnterior) {
        // The December row of the previous year holds its twelve months.
        const bool temDigitados =
            SqlQuery::exists(conexao(),
                             QStringLiteral("select first 1 CODIGO from ANEXO_RREO_03 where ANO = ? AND "
                                            "LAYOUT_STN = ? AND MES = '12'") +
                                 semTransferencias(),
                             {QString::number(ano() - 1), layoutStn()});
        if (!temDigitados) {
            semAnoAnterior = BaseAnterior::recusa(ano() - 1, QStringLiteral(" DO ANEXO III"), QLatin1Char('\r'));
        }
    }

    FiltrosAnexo3 filtros;
    if (const QString recusa = lerFiltros(filtros); !recusa.isEmpty())
        return recusa;
    if (!semAnoAnterior.isEmpty())
        return semAnoAnterior;

    m_indiceRestos = MontaAnexo3::formaDe(VarianteAnexo::de(contextoCatalogo()))->indiceRestos;

    m_filtros = filtros;
    defineCatalogo(std::make_unique<MontaAnexo3>(contextoCatalogo(), filtros, m_mes.toInt()));
    return {};
}

void RreoAnexo3::calcular()
{
    preparaRegras();
    AnnexModule::calcular();
}

void RreoAnexo3::preparaRegras()
{
    m_pelasRegras = false;
    if (!agrupaMovimentos())
        return;
    // A run for the previous exercise's own window reads its months up to the reference month from
    // that exercise's database, by the rules of the lines as that database classifies them; the
    // months before, which the window reaches only short of December, run their rules' statements.
    const bool exercicio = m_anoReferencia.isEmpty();
    FbDatabase& base = exercicio ? conexao() : *m_conexaoAnt;
    const MontaAnexo3& catalogo = static_cast<const MontaAnexo3&>(this->catalogo());
    QVector<regras::Regra> doExercicio;
    QVector<regras::Regra> doAnterior;
    for (const LinhaAnexo& l : catalogo.linhas()) {
        if (l.filtro != QLatin1String("SQL"))
            continue;
        if (std::optional<regras::Regra> r = catalogo.regraDoTipo(l.codigo, tipoDoExercicio()))
            doExercicio << *r;
        if (m_temAnoAnterior && exercicio)
            if (std::optional<regras::Regra> r = catalogo.regraDoTipo(l.codigo, MontaAnexo3::DoExercicioAnterior))
                doAnterior << *r;
    }
    if (doExercicio.isEmpty())
        return;
    m_pelasRegras = true;
    execucao().prepara(base, leitura(base), doExercicio);
    if (!doAnterior.isEmpty())
        execucao().prepara(*m_conexaoAnt, leitura(*m_conexaoAnt), doAnterior);
}

int RreoAnexo3::tipoDoExercicio() const
{
    return m_anoReferencia.isEmpty() ? MontaAnexo3::DoExercicio : MontaAnexo3::DoAnoDeReferencia;
}

RreoAnexo3::Meses RreoAnexo3::pelaRegra(FbDatabase& db, const std::optional<regras::Regra>& regra, bool preparada)
{
    Meses meses;
    if (!regra)
        return meses;
    QVariantMap valores;
    if (preparada && m_pelasRegras) {
        valores = execucao().valores(db, leitura(db), *regra);
    } else {
        const BoundSql consulta = regra->consulta();
        SqlQuery q(leitura(db), consulta.sql, consulta.values);
        if (q.next())
            for (const FbColumn& c : q.statement().columns())
                valores.insert(c.name.toUpper(), q.value(c.name));
    }
    // A month of nothing is left untouched, as a month without collections; the forecast is always
    // there.
    for (int m = 1; m <= 12; ++m) {
        const QVariant v = valores.value(MontaAnexo3::valorDoMes(m));
        if (!AnnexModule::nulo(v) && AnnexModule::paraDouble(v) != 0.0)
            meses.valor.insert(m, AnnexModule::paraDouble(v));
    }
    if (const auto dotacao = valores.constFind(QStringLiteral("DOT_ATUAL")); dotacao != valores.cend())
        meses.dotacao = AnnexModule::paraDouble(*dotacao);
    return meses;
}

// One line: the months of the window from the reference month back (MES12 is the reference month),
// first from the run's exercise, then from the previous exercise's database or its stored December
// row; the Fundeb deduction line is negated.
void RreoAnexo3::calculaLinha(int codigo, const QString&)
{
    const MontaAnexo3& catalogo = static_cast<const MontaAnexo3&>(this->catalogo());
    ClientDataSet& cds = linhas();
    const JanelaDozeMeses janela = this->janela();
    const double sinal = codigo == m_indiceRestos ? -1.0 : 1.0;
    QVector<double> meses(13, 0.0); // MES1 .. MES12 at 1 .. 12
    std::optional<double> dotacao;

    const bool exercicio = m_anoReferencia.isEmpty();
    FbDatabase& base = exercicio ? conexao() : *m_conexaoAnt;
    const Meses atual = pelaRegra(base, catalogo.regraDoTipo(codigo, tipoDoExercicio()), true);
    if (atual.dotacao)
        dotacao = valorLido(*atual.dotacao) * sinal;
    for (auto it = atual.valor.cbegin(); it != atual.valor.cend(); ++it) {
        if (const int coluna = janela.colunaDoExercicio(it.key()))
            meses[coluna] = valorLido(it.value()) * sinal;
    }

    if (janela.alcancaAnterior()) {
        const int primeiro = janela.primeiroMesAnterior();
        if (m_temAnoAnterior) {
            // The run for the previous exercise's own window prepared only its months up to the
            // reference month: the months before run their rule's statement.
            const Meses anterior =
                pelaRegra(*m_conexaoAnt, catalogo.regraDaLinha(codigo, false, false, primeiro), exercicio);
            for (auto it = anterior.valor.cbegin(); it != anterior.valor.cend(); ++it) {
                if (const int coluna = janela.colunaDoAnterior(it.key()))
                    meses[coluna] = valorLido(it.value()) * sinal;
            }
        } else {
            // Stored previous-year rows keep the sign they were stored with.
            SqlQuery q(leitura(conexao()),
                       QStringLiteral("select first 1 * from ANEXO_RREO_03 where CODIGO = ? AND ANO = ? "
                                      "AND LAYOUT_STN = ? AND MES = '12'") +
                           semTransferencias(),
                       {codigo, QString::number(ano() - 1), layoutStn()});
            if (q.next()) {
                for (int m = primeiro; m <= 12; ++m)
                    meses[janela.colunaDoAnterior(m)] = valorLido(q.value(QStringLiteral("MES%1").arg(m)));
            }
        }
    }

    double total = 0.0;
    for (int n = 1; n <= 12; ++n) {
        cds.field(QStringLiteral("MES%1").arg(n)).setFloat(meses.at(n));
        total += meses.at(n);
    }
    cds.field(QStringLiteral("TOTAL")).setFloat(Money::round(total, 2));
    if (dotacao)
        cds.field(QStringLiteral("DOT_ATUAL")).setFloat(*dotacao);
}

void RreoAnexo3::calculaEmCodigo()
{
    // The month-header row: each column's month and year, MES12 the reference month.
    ClientDataSet& cds = linhas();
    if (!cds.locate(QStringLiteral("FILTRO"), QStringLiteral("MES")))
        return;
    const QVector<int> codigos = janela().codigos();
    cds.edit();
    for (int n = 1; n <= 12; ++n)
        cds.field(QStringLiteral("MES%1").arg(n)).setFloat(codigos.at(n - 1));
    cds.post();
}

// --- report ---------------------------------------------------------------------------------

namespace {

// "JAN/2020" for the month code 12020 (month without leading zero followed by the year).
QString cabecalhoDoMes(const QVariant& codigo)
{
    const QString texto = QStringLiteral("%1").arg(qRound64(AnnexModule::paraDouble(codigo)), 6, 10, QLatin1Char('0'));
    const int mes = texto.left(2).toInt();
    if (mes < 1 || mes > 12)
        return {};
    return ImpressaoAnexo::kMesesAbreviados.at(mes - 1) + texto.right(4);
}

} // namespace

void RreoAnexo3::montaRelatorio()
{
    ImpressaoAnexo::montaRelatorio(m_relatorio,
                                   {QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                                    QStringLiteral("DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA"),
                                    QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL")},
                                   QStringLiteral("RREO – ANEXO 3 (LRF, Art. 53, inciso I)"));
    m_relatorio.name = QStringLiteral("Relatorio");
    m_relatorio.title = QStringLiteral("RREO - Anexo 3 - Receita Corrente Líquida");

    ReportSection& receita = m_relatorio.addSection(QStringLiteral("receita"));
    receita.columns.push_back({QStringLiteral("DESCRICAO"), 62, ReportAlign::Left, -1, true});
    for (int n = 1; n <= 12; ++n)
        receita.columns.push_back({QStringLiteral("MES%1").arg(n), 15.5, ReportAlign::Right, 2});
    receita.columns.push_back({QStringLiteral("TOTAL"), 18, ReportAlign::Right, 2});
    receita.columns.push_back({QStringLiteral("DOT_ATUAL"), 18, ReportAlign::Right, 2});

    receita.heads.push_back({QStringLiteral("ppEspecificacao"), 0, 0, 1, 2, QStringLiteral("ESPECIFICAÇÃO")});
    receita.heads.push_back({QStringLiteral("ppEvolucao"), 0, 1, 12, 1,
                             QStringLiteral("EVOLUÇÃO DA RECEITA REALIZADA NOS ÚLTIMOS 12 MESES")});
    for (int n = 1; n <= 12; ++n)
        receita.heads.push_back({QStringLiteral("ppMes%1").arg(n), 1, n, 1, 1, QString()});
    receita.heads.push_back({QStringLiteral("ppTotal"), 0, 13, 1, 2, QStringLiteral("TOTAL\n(ÚLTIMOS\n12 MESES)")});
    receita.heads.push_back(
        {QStringLiteral("ppTotalSP"), 0, 13, 1, 2, QStringLiteral("TOTAL (ULTIMOS 12 MESES)"), false});
    receita.heads.push_back({QStringLiteral("ppPrevisao"), 0, 14, 1, 2, QStringLiteral("PREVISÃO\nATUALIZADA")});
    receita.headRowHeight = 5.0;
    receita.font.pointSize = 6.5; // twelve months of millions side by side

    receita.styleField = QStringLiteral("TIPO_IMPRESSAO");
    ReportRowStyle total;
    total.bold = true;
    total.ruleAbove = true;
    receita.styles.insert(QStringLiteral("2"), total);
    receita.styles.insert(QStringLiteral("4"), total);
    receita.styles.insert(QStringLiteral("6"), total);
    receita.beforeRow = [this](int linha, ReportRowStyle& estilo) { ppDetailBand3BeforePrint(linha, estilo); };

    m_relatorio.beforePrint = [this](Report&) { relatorioBeforePrint(); };
}

bool RreoAnexo3::layoutEstadualSP() const
{
    return edicaoDe(VarianteAnexo::de(ano(), layoutStn(), uf()), kBarrasCinzas) != nullptr;
}

void RreoAnexo3::relatorioBeforePrint()
{
    m_impressao->preencheCabecalho([this] {
        ReportSection& receita = *m_relatorio.section(QStringLiteral("receita"));
        SqlQuery q(conexao(),
                   QStringLiteral("SELECT MES1,MES2,MES3,MES4,MES5,MES6,MES7,MES8,MES9,MES10,MES11,MES12 FROM "
                                  "ANEXO_RREO_03 WHERE FILTRO = 'MES' AND MES = ? AND ANO = ? AND LAYOUT_STN = ?"),
                   {m_mes, anoGravado(), layoutStn()});
        QStringList cabecalhos;
        if (q.next()) {
            for (int n = 0; n < 12; ++n)
                cabecalhos << cabecalhoDoMes(q.value(n));
        } else {
            for (int n = 0; n < 12; ++n)
                cabecalhos << QString();
        }
        for (int n = 1; n <= 12; ++n)
            receita.head(QStringLiteral("ppMes%1").arg(n))->text = cabecalhos.at(n - 1);
        if (ReportElement* periodo = m_relatorio.element(ImpressaoAnexo::kPeriodo))
            periodo->text =
                QStringLiteral("PERIODO: ") + cabecalhos.first() + QStringLiteral(" A ") + cabecalhos.last();

        const bool sp = layoutEstadualSP();
        receita.head(QStringLiteral("ppTotal"))->visible = !sp;
        receita.head(QStringLiteral("ppPrevisao"))->visible = !sp;
        receita.head(QStringLiteral("ppTotalSP"))->visible = sp;
        receita.column(QStringLiteral("DOT_ATUAL"))->visible = !sp;
        receita.column(QStringLiteral("TOTAL"))->width = sp ? 34 : 18;
    });
}

void RreoAnexo3::ppDetailBand3BeforePrint(int linha, ReportRowStyle& estilo)
{
    const ReportSection& receita = *m_relatorio.section(QStringLiteral("receita"));
    const QString filtro = receita.rows->value(linha, QStringLiteral("FILTRO")).toString();
    const int codigo = receita.rows->value(linha, QStringLiteral("CODIGO")).toInt();
    // The grey bar marks the sum lines of the SP court's layout only.
    estilo.background = layoutEstadualSP() && filtro == QLatin1String("SOMA") ? QColor(0xD9, 0xD9, 0xD9) : QColor();
    if (edicaoDe(VarianteAnexo::de(ano(), layoutStn(), uf()), kLinhasOcultasPorParametro)) {
        if ((codigo == 29 && m_filtros.irrfRo == QLatin1String("N")) ||
            (codigo == 30 && m_filtros.pacsRo == QLatin1String("N")))
            estilo.hidden = true;
    }
}

void RreoAnexo3::imprimir()
{
    m_impressao->cabecalhoDoModulo(*this, QStringLiteral("III"), QString::number(m_mes.toInt()));
    const QString sql = QStringLiteral("SELECT * FROM ANEXO_RREO_03 WHERE FILTRO <> 'MES' AND MES = ? AND LAYOUT_STN = "
                                       "? AND ANO = ?") +
                        semTransferencias();
    m_impressao->imprime({{QStringLiteral("receita"),
                           sql,
                           {m_mes, layoutStn(), anoGravado()},
                           // Lines that share their outline position (RS's results, ITBI and IRRF) print
                           // in the catalogue's order, which is the order of their codes.
                           {QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3"),
                            QStringLiteral("CODIGO")}}});
    definePassou(m_impressao->passou());
}
