#include "annexes/rreo/RreoAnexo3.h"

#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/engine/ParametrosStn.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rreo/MontaAnexo3.h"
#include "app/FuncoesFiltro.h"
#include "app/FuncoesNumero.h"
#include "app/XmlDataPacketStore.h"
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/DataSetError.h"
#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/SqlConnection.h"

#include <QRegularExpression>

namespace {

const char* const kSemTransferencias = " AND (TIPO_RELATORIO <> 'TRANSF') AND (TIPO_RELATORIO <> 'TRANSF_BANCADA') ";

FbTransactionOptions somenteLeitura()
{
    FbTransactionOptions o;
    o.readOnly = true;
    return o;
}

QString descricaoLayout(const QString& layout, const QString& uf)
{
    if (layout == QLatin1String("S"))
        return QStringLiteral("nacional (STN)");
    return QStringLiteral("do Tribunal de Contas") + (uf.isEmpty() ? QString() : QStringLiteral(" - ") + uf);
}

} // namespace

RreoAnexo3::RreoAnexo3(QObject* owner, FbDatabase& conn, FbDatabase* connAnt, const QString& mes,
                       const QString& layoutStn, bool apaga, int divisor, bool notaExp, bool errata, bool)
    : AnnexModule(owner, conn, QStringLiteral("select * from anexo_rreo_03 where MES = '-1'"), colunasValores(), apaga,
                  divisor, notaExp, errata),
      m_mes(mes)
{
    m_abreAnterior = [connAnt]() -> FbDatabase* {
        if (!connAnt)
            return nullptr;
        if (!connAnt->isAttached()) {
            if (connAnt->location().isEmpty())
                return nullptr;
            connAnt->attach(connAnt->location());
        }
        return connAnt;
    };
    setObjectName(QStringLiteral("DM_RREO_ANEXO3"));
    m_layoutStn = layoutStn;
    m_dmSTN = std::make_unique<ParametrosStn>(conn);
    montaRelatorio();
    m_impressao = std::make_unique<ImpressaoAnexo>(conn, *m_dmSTN, m_relatorio);
}

RreoAnexo3::RreoAnexo3(QObject* owner, SqlConnection& conn, SqlConnection& connAnt, const QString& mes,
                       const QString& layoutStn, bool apaga, int divisor, bool notaExp, bool errata,
                       bool freeConnection)
    : RreoAnexo3(owner, conn.database(), nullptr, mes, layoutStn, apaga, divisor, notaExp, errata, freeConnection)
{
    m_abreAnterior = [&connAnt]() -> FbDatabase* { return &connAnt.database(); };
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

bool RreoAnexo3::calculaAnexo3(bool comImpressao, const QString& anoReferencia, bool naoSalva)
{
    m_anoReferencia = anoReferencia;
    return executar(comImpressao, naoSalva).ok();
}

ResultadoAnexo RreoAnexo3::garante(const PedidoAnexo& pedido)
{
    const QString mes = QString::number(pedido.periodo.mes).rightJustified(2, QLatin1Char('0'));
    const OpcoesAnexo& o = pedido.opcoes;
    std::unique_ptr<RreoAnexo3> anexo;
    if (pedido.conexaoAnterior)
        anexo = std::make_unique<RreoAnexo3>(pedido.owner, *pedido.conexao, *pedido.conexaoAnterior, mes,
                                             pedido.layoutStn, o.apaga, o.divisor, o.notaExp, o.errata, true);
    else
        anexo = std::make_unique<RreoAnexo3>(pedido.owner, pedido.conexao->database(), nullptr, mes, pedido.layoutStn,
                                             o.apaga, o.divisor, o.notaExp, o.errata, true);
    {
        FbTransaction tr(anexo->m_conexao, somenteLeitura());
        tr.start();
        FbStatement q(tr, QStringLiteral("select first 1 CODIGO from ANEXO_RREO_03 where MES = ? AND LAYOUT_STN = ? "
                                         "AND ANO = ?") +
                              QLatin1String(kSemTransferencias));
        q.execute({mes, anexo->m_layoutStn, anexo->anoGravado()});
        if (q.fetch())
            return ResultadoAnexo::jaGravado();
    }
    return anexo->executar(false, false);
}

QString RreoAnexo3::retornaRcl(const QString& mes)
{
    anoAtivo = m_ano;
    return MontaAnexo3::retornaRclFiltro(mes);
}

QString RreoAnexo3::anoGravado() const
{
    return m_anoReferencia.isEmpty() ? QString::number(m_ano) : QString::number(m_ano - 1);
}

bool RreoAnexo3::anoAnteriorResponde()
{
    // Any failure to reach the previous exercise only means its months come from the stored rows.
    try {
        m_conexaoAnt = m_abreAnterior();
        if (!m_conexaoAnt)
            return false;
        FbTransaction tr(*m_conexaoAnt, somenteLeitura());
        tr.start();
        FbStatement q(tr, QStringLiteral("select * from cadcli"));
        q.execute();
        q.fetch();
        q.close();
        tr.commit();
        return true;
    } catch (...) {
        m_conexaoAnt = nullptr;
        return false;
    }
}

QHash<QString, QString> RreoAnexo3::lerParamStn(FbDatabase& db)
{
    QHash<QString, QString> valores;
    FbTransaction tr(db, somenteLeitura());
    tr.start();
    FbStatement q(tr, QStringLiteral("select * from PARAMSTN"));
    q.execute();
    if (q.fetch()) {
        for (int i = 0; i < q.columns().size(); ++i)
            valores.insert(q.columns().at(i).name.toUpper(), q.value(i).toString().trimmed());
    }
    q.close();
    tr.commit();
    return valores;
}

RreoAnexo3::ListaVinculos RreoAnexo3::listaVinculos(FbDatabase& db, const QString& nome)
{
    ListaVinculos lista;
    QByteArray pacote;
    {
        FbTransaction tr(db, somenteLeitura());
        tr.start();
        FbStatement q(tr, QStringLiteral("select arquivo from xmlforfiles where nomearquivo = ?"));
        q.execute({nome});
        if (!q.fetch())
            return lista;
        lista.armazenada = true;
        pacote = q.value(0).toByteArray();
        q.close();
        tr.commit();
    }
    // The first row's CONTAS holds the link prefixes.
    ClientDataSet cdsArquivo;
    try {
        DataPacket::read(cdsArquivo, pacote);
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
    SqlConnection conexao(m_conexao);
    XmlDataPacketStore store(conexao);
    if (store.xmlDbExiste(QStringLiteral("DESPSA_PESSOAL_PI.XML")))
        return;
    ClientDataSet cdsArquivo;
    cdsArquivo.addField(QStringLiteral("SEQ"), FieldType::Int32);
    cdsArquivo.addField(QStringLiteral("DESCRICAO"), FieldType::String, 80);
    cdsArquivo.addField(QStringLiteral("CONTAS"), FieldType::String, 255);
    cdsArquivo.createDataSet();
    cdsArquivo.append();
    cdsArquivo.field(QStringLiteral("SEQ")).setValue(1);
    cdsArquivo.field(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Receitas PSF e PACS"));
    cdsArquivo.post();
    store.saveXmlDb(cdsArquivo, QStringLiteral("DESPSA_PESSOAL_PI.XML"));
}

QString RreoAnexo3::filtroVinculos(const QString& contas) const
{
    // Prefixes of link group followed by link code. A list without prefixes gives no filter, which
    // the catalogue turns into a condition that selects nothing.
    const QString lista = montaFiltroLike(QStringLiteral("(Y.VINGRUPO||Y.VINCODIGO)  "), contas);
    return lista.isEmpty() ? QString() : QStringLiteral(" AND (") + lista + QStringLiteral(")");
}

QString RreoAnexo3::preparar()
{
    static const QRegularExpression mesValido(QStringLiteral("^(0[1-9]|1[0-2])$"));
    if (!mesValido.match(m_mes).hasMatch())
        return QStringLiteral("Mês de referência inválido para o ANEXO III: \"%1\".").arg(m_mes);
    if (m_layoutStn.isEmpty())
        m_layoutStn = QStringLiteral("S");
    if (!MontaAnexo3::temConsultas(m_ano, m_layoutStn, m_uf)) {
        return QStringLiteral("O ANEXO III - RREO não está disponível para o exercício de %1 no layout %2.")
            .arg(m_ano)
            .arg(descricaoLayout(m_layoutStn, m_uf));
    }

    // The previous exercise's database is asked for when the window reaches into it, and is the
    // source of a run for that exercise's own December.
    const bool anteriorResponde = (m_mes != QLatin1String("12") || !m_anoReferencia.isEmpty()) && anoAnteriorResponde();
    if (!m_anoReferencia.isEmpty() && !anteriorResponde)
        return QStringLiteral("A base de %1 não foi encontrada.").arg(m_ano - 1);
    m_temAnoAnterior = m_mes != QLatin1String("12") && anteriorResponde;

    // Without the previous year's values the run is refused, but only after the remaining reads:
    // a missing PI link list is the refusal the user sees first.
    QString semAnoAnterior;
    if (!m_temAnoAnterior && m_mes != QLatin1String("12")) {
        // The December row of the previous year holds its twelve months.
        FbTransaction tr(m_conexao, somenteLeitura());
        tr.start();
        FbStatement q(tr, QStringLiteral("select first 1 CODIGO from ANEXO_RREO_03 where ANO = ? AND LAYOUT_STN = ? "
                                         "AND MES = '12'") +
                              QLatin1String(kSemTransferencias));
        q.execute({QString::number(m_ano - 1), m_layoutStn});
        const bool temDigitados = q.fetch();
        q.close();
        tr.commit();
        if (!temDigitados) {
            semAnoAnterior =
                QStringLiteral("A base de ") + QString::number(m_ano - 1) +
                QStringLiteral(", bem como os valores digitados não foram encontrados.") + QLatin1Char('\r') +
                QStringLiteral("Por favor, digite os valores do ano anterior DO ANEXO III na aba Digitação -> "
                               "Digitação para Preenchimento de Dados do Exercício Anterior.");
        }
    }

    m_mesesAnoAnterior = QString::number(m_mes.toInt() + 1);

    const bool layoutEstadual = m_layoutStn != QLatin1String("S");
    irrfRo.clear();
    pacsRo.clear();
    pacsReDespRo.clear();
    filtroVinculoPacsRO.clear();
    filtroVinculoPI.clear();
    filtroVinculoPIAnterior.clear();
    if (m_uf == QLatin1String("RO") && layoutEstadual) {
        const QHash<QString, QString> param = lerParamStn(m_conexao);
        irrfRo = param.value(QStringLiteral("IRRF"));
        pacsRo = param.value(QStringLiteral("PACS"));
        pacsReDespRo = param.value(QStringLiteral("PACS_RE_DESP"));
        if (pacsRo == QLatin1String("S") && m_temAnoAnterior && m_ano == 2019) {
            const ListaVinculos lista = listaVinculos(*m_conexaoAnt, QStringLiteral("DESPSA_PESSOAL_RO.XML"));
            if (!lista.erro.isEmpty())
                return lista.erro;
            filtroVinculoPacsRO = filtroVinculos(lista.contas);
        }
    }

    filtroContribuicaoServidor = QString::fromLatin1(kFiltroContribuicaoServidorPadrao);
    if (m_uf == QLatin1String("RO") && m_mes != QLatin1String("12")) {
        // The switch belongs to the exercise of the window's older months; without that database the
        // current one answers.
        FbDatabase& base = m_ano >= 2020 && m_temAnoAnterior ? *m_conexaoAnt : m_conexao;
        if (lerParamStn(base).value(QStringLiteral("CONTR")) == QLatin1String("S"))
            filtroContribuicaoServidor.clear();
    }

    if (m_uf == QLatin1String("PI") && layoutEstadual) {
        const ListaVinculos lista = listaVinculos(m_conexao, QStringLiteral("DESPSA_PESSOAL_PI.XML"));
        if (!lista.armazenada) {
            return QStringLiteral("Por favor, informar os vinculos (Grupo e Código) do PAC/PSF para a geração do "
                                  "layout do Piauí no ANEXO III - RREO e ANEXO I - RGF.");
        }
        if (!lista.erro.isEmpty())
            return lista.erro;
        filtroVinculoPI = filtroVinculos(lista.contas);
        if (m_temAnoAnterior) {
            const ListaVinculos anterior = listaVinculos(*m_conexaoAnt, QStringLiteral("DESPSA_PESSOAL_PI.XML"));
            if (!anterior.erro.isEmpty())
                return anterior.erro;
            filtroVinculoPIAnterior = filtroVinculos(anterior.contas);
        }
    }

    if (!semAnoAnterior.isEmpty())
        return semAnoAnterior;

    if (m_uf == QLatin1String("SP") && layoutEstadual)
        m_indiceRestos = m_ano == 2019 ? 13 : 14;
    else if (m_uf == QLatin1String("GO") && layoutEstadual)
        m_indiceRestos = 26;
    else
        m_indiceRestos = 28;

    layoutAtivo = m_layoutStn;
    anoAtivo = m_ano;
    ufAtivo = m_uf;
    rreoAnexo3Ativo = this;
    cdsAnexo3Ativo = &m_cdsGeral;
    return {};
}

void RreoAnexo3::montarLinhas()
{
    MontaAnexo3::setLinhasRelatorio();
}

RreoAnexo3::Meses RreoAnexo3::consulta(FbDatabase& db, const QString& sql)
{
    Meses meses;
    FbTransaction tr(db, somenteLeitura());
    tr.start();
    FbStatement q(tr, sql);
    q.execute();
    const int colDotacao = q.columnIndex(QStringLiteral("VALOR_DOTACAO"));
    while (q.fetch()) {
        const QString mes = q.value(0).toString().trimmed();
        if (mes.isEmpty()) {
            if (colDotacao >= 0)
                meses.dotacao = paraDouble(q.value(colDotacao));
        } else {
            meses.valor.insert(mes.toInt(), paraDouble(q.value(1)));
        }
    }
    q.close();
    tr.commit();
    return meses;
}

void RreoAnexo3::calcularLinhas()
{
    m_cdsGeral.setFilter(
        [](const ClientDataSet& d) { return d.field(QStringLiteral("FILTRO")).asString() == QLatin1String("SQL"); });
    m_cdsGeral.setFiltered(true);
    m_cdsGeral.setIndexFieldNames(QStringLiteral("CODIGO"));

    const int mesReferencia = m_mes.toInt();
    const QString anoAnterior = QString::number(m_ano - 1);
    for (m_cdsGeral.first(); !m_cdsGeral.eof(); m_cdsGeral.next()) {
        const int codigo = int(m_cdsGeral.field(QStringLiteral("CODIGO")).asInteger());
        const double sinal = codigo == m_indiceRestos ? -1.0 : 1.0;
        QVector<double> meses(13, 0.0); // MES1 .. MES12 at 1 .. 12
        std::optional<double> dotacao;
        m_mesPreenchimento = 12;
        m_filtroAno = QStringLiteral("<=");
        m_filtroAnoAtual = m_anoReferencia.isEmpty();
        FbDatabase& base = m_filtroAnoAtual ? m_conexao : *m_conexaoAnt;

        const Meses atual = consulta(base, MontaAnexo3::getFiltro(codigo, m_filtroAnoAtual, m_filtroAno, m_mes));
        if (atual.dotacao)
            dotacao = valorLido(*atual.dotacao) * sinal;
        for (int m = mesReferencia; m >= 1; --m, --m_mesPreenchimento) {
            if (atual.valor.contains(m))
                meses[m_mesPreenchimento] = valorLido(atual.valor.value(m)) * sinal;
        }

        if (m_mesPreenchimento > 0) {
            if (m_temAnoAnterior) {
                m_filtroAno = QStringLiteral(">=");
                m_filtroAnoAtual = false;
                const Meses anterior =
                    consulta(*m_conexaoAnt, MontaAnexo3::getFiltro(codigo, false, m_filtroAno, m_mesesAnoAnterior));
                for (int c = 12; m_mesPreenchimento > 0; --c, --m_mesPreenchimento) {
                    if (anterior.valor.contains(c))
                        meses[m_mesPreenchimento] = valorLido(anterior.valor.value(c)) * sinal;
                }
            } else {
                // Stored previous-year rows keep the sign they were stored with.
                FbTransaction tr(m_conexao, somenteLeitura());
                tr.start();
                FbStatement q(tr, QStringLiteral("select first 1 * from ANEXO_RREO_03 where CODIGO = ? AND ANO = ? "
                                                 "AND LAYOUT_STN = ? AND MES = '12'") +
                                      QLatin1String(kSemTransferencias));
                q.execute({codigo, anoAnterior, m_layoutStn});
                if (q.fetch()) {
                    for (int c = 12; m_mesPreenchimento >= 1; --c, --m_mesPreenchimento)
                        meses[m_mesPreenchimento] = valorLido(q.value(QStringLiteral("MES%1").arg(c)));
                }
                q.close();
                tr.commit();
            }
        }

        double total = 0.0;
        m_cdsGeral.edit();
        for (int n = 1; n <= 12; ++n) {
            m_cdsGeral.field(QStringLiteral("MES%1").arg(n)).setFloat(meses.at(n));
            total += meses.at(n);
        }
        m_cdsGeral.field(QStringLiteral("TOTAL")).setFloat(arredonda(total, 2));
        if (dotacao)
            m_cdsGeral.field(QStringLiteral("DOT_ATUAL")).setFloat(*dotacao);
        m_cdsGeral.post();
    }
    m_cdsGeral.setFiltered(false);
    m_cdsGeral.setIndexFieldNames(QString());
}

void RreoAnexo3::somarLinhas()
{
    MontaAnexo3::setSomaLinhas();
}

void RreoAnexo3::preenchePeriodo()
{
    m_cdsGeral.field(QStringLiteral("MES")).setString(m_mes);
    m_cdsGeral.field(QStringLiteral("ANO")).setString(anoGravado());
}

AnnexModule::Comando RreoAnexo3::comandoApagaPeriodo() const
{
    return {QStringLiteral("delete from ANEXO_RREO_03 where MES = ? AND LAYOUT_STN = ? AND ANO = ?") +
                QLatin1String(kSemTransferencias),
            {m_mes, m_layoutStn, anoGravado()}};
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
    return m_uf == QLatin1String("SP") && m_layoutStn != QLatin1String("S");
}

void RreoAnexo3::relatorioBeforePrint()
{
    m_impressao->preencheCabecalho([this] {
        ReportSection& receita = *m_relatorio.section(QStringLiteral("receita"));
        FbTransaction tr(m_conexao, somenteLeitura());
        tr.start();
        FbStatement q(tr,
                      QStringLiteral("SELECT MES1,MES2,MES3,MES4,MES5,MES6,MES7,MES8,MES9,MES10,MES11,MES12 FROM "
                                     "ANEXO_RREO_03 WHERE FILTRO = 'MES' AND MES = ? AND ANO = ? AND LAYOUT_STN = ?"));
        q.execute({m_mes, anoGravado(), m_layoutStn});
        QStringList cabecalhos;
        if (q.fetch()) {
            for (int n = 0; n < 12; ++n)
                cabecalhos << cabecalhoDoMes(q.value(n));
        } else {
            for (int n = 0; n < 12; ++n)
                cabecalhos << QString();
        }
        q.close();
        tr.commit();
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
    if (m_uf == QLatin1String("RO") && m_layoutStn != QLatin1String("S")) {
        if ((codigo == 29 && irrfRo == QLatin1String("N")) || (codigo == 30 && pacsRo == QLatin1String("N")))
            estilo.hidden = true;
    }
}

void RreoAnexo3::imprimir()
{
    {
        FbTransaction tr(m_conexao, somenteLeitura());
        tr.start();
        FbStatement q(tr, QStringLiteral("select empresa from cadcli"));
        q.execute();
        m_impressao->m_cabecalho.empresa = q.fetch() ? q.value(0).toInt() : 0;
        q.close();
        tr.commit();
    }
    ImpressaoAnexo::Cabecalho& c = m_impressao->m_cabecalho;
    c.nomeCliente = m_nomeCliente;
    c.divisor = m_divisor;
    c.numeralAnexo = QStringLiteral("III");
    c.periodoNota = QString::number(m_mes.toInt());
    c.notaExp = m_notaExp;
    c.errata = m_errata;
    const QString sql = QStringLiteral("SELECT * FROM ANEXO_RREO_03 WHERE FILTRO <> 'MES' AND MES = ? AND LAYOUT_STN = "
                                       "? AND ANO = ?") +
                        QLatin1String(kSemTransferencias);
    m_impressao->imprime({{QStringLiteral("receita"),
                           sql,
                           {m_mes, m_layoutStn, anoGravado()},
                           // Lines that share their outline position (RS's results, ITBI and IRRF) print
                           // in the catalogue's order, which is the order of their codes.
                           {QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3"),
                            QStringLiteral("CODIGO")}}});
    m_passou = m_impressao->passou();
}
