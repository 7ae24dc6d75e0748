#include "annexes/rgf/BuscaRcl.h"

#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/BaseAnterior.h"
#include "annexes/engine/ServicoAnexos.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QRegularExpression>

#include <stdexcept>

namespace {

// Rows typed in by other screens hold transfer values and are never the annex's computed rows.
const QString kSemTransferencias =
    QStringLiteral(" AND (TIPO_RELATORIO <> 'TRANSF') AND (TIPO_RELATORIO <> 'TRANSF_BANCADA') ");

const QString kNacional = QStringLiteral("S");

bool estadual(const QString& layoutStn)
{
    return layoutStn != kNacional;
}

} // namespace

BuscaRcl::BuscaRcl(const ServicoAnexos& servico, SqlConnection& conexao, SqlConnection* conexaoAnterior, bool apaga,
                   QObject* owner)
    : m_servico(servico), m_conexao(conexao), m_conexaoAnterior(conexaoAnterior), m_apaga(apaga), m_owner(owner)
{
}

namespace {

// The RCL line of the state courts' annex 3 that every annex reads alike; empty for the others.
QString linhaEstadual(const QString& uf)
{
    if (uf == QLatin1String("RO"))
        return QStringLiteral("31");
    if (uf == QLatin1String("PI"))
        return QStringLiteral("30");
    if (uf == QLatin1String("GO"))
        return QStringLiteral("27");
    return {};
}

} // namespace

QString BuscaRcl::linhaAnexo1(int ano, const QString& layoutStn, const QString& uf)
{
    if (!estadual(layoutStn) || uf == QLatin1String("MA"))
        return QStringLiteral("29");
    if (uf == QLatin1String("SP"))
        return ano == 2020 || ano < 2019 || ano > 2022 ? QStringLiteral("19") : QStringLiteral("15");
    if (uf == QLatin1String("RS"))
        return QStringLiteral("52");
    return linhaEstadual(uf);
}

QString BuscaRcl::linhaAnexo2(int ano, const QString& layoutStn, const QString& uf)
{
    if (layoutStn == QLatin1String("N") && uf == QLatin1String("SP"))
        return ano == 2019 ? QStringLiteral("15") : QStringLiteral("19");
    return linhaAnexos3e4(layoutStn, uf);
}

QString BuscaRcl::linhaAnexos3e4(const QString& layoutStn, const QString& uf)
{
    if (layoutStn != QLatin1String("N"))
        return QStringLiteral("29");
    if (uf == QLatin1String("SP"))
        return QStringLiteral("15");
    const QString linha = linhaEstadual(uf);
    return linha.isEmpty() ? QStringLiteral("29") : linha;
}

QStringList BuscaRcl::mesesDosPeriodos(int periodo, bool semestral)
{
    const int passo = semestral ? 6 : 4;
    QStringList meses;
    for (int i = 1; i <= periodo && i * passo <= 12; ++i)
        meses << QStringLiteral("%1").arg(i * passo, 2, 10, QLatin1Char('0'));
    return meses;
}

BuscaRcl::Pedido BuscaRcl::anexo1(int ano, const QString& layoutStn, const QString& uf, bool camara, const QString& mes)
{
    Pedido p;
    p.ano = ano;
    if (uf == QLatin1String("MA"))
        p.layout = kNacional;
    else if (layoutStn == QLatin1String("X"))
        p.layout = QStringLiteral("N");
    else
        p.layout = layoutStn;
    if (camara) {
        // The chamber's RCL is typed in, month by month, on line 1 of the December row.
        p.linha = QStringLiteral("1");
        p.coluna = QStringLiteral("MES%1").arg(mes.toInt());
        p.meses = QStringList{QStringLiteral("12")};
        p.sonda = false;
    } else {
        p.linha = linhaAnexo1(ano, layoutStn, uf);
        p.meses = QStringList{mes};
    }
    return p;
}

BuscaRcl::Pedido BuscaRcl::anexo2(int ano, const QString& layoutStn, const QString& uf, int quadrimestre,
                                  bool semestral, bool temAnoAnterior)
{
    Pedido p;
    p.ano = ano;
    p.layout = layoutStn;
    p.linha = linhaAnexo2(ano, layoutStn, uf);
    p.meses = mesesDosPeriodos(quadrimestre, semestral);
    p.deducao = ano >= 2020;
    p.leDezembroAnterior = true;
    p.calculaDezembroAnterior = temAnoAnterior;
    p.deducaoDezembroAnterior = ano >= 2021;
    return p;
}

BuscaRcl::Pedido BuscaRcl::anexo3(int ano, const QString& layoutStn, const QString& uf, int quadrimestre,
                                  bool semestral, bool temAnoAnterior)
{
    Pedido p = anexo2(ano, layoutStn, uf, quadrimestre, semestral, temAnoAnterior);
    p.linha = linhaAnexos3e4(layoutStn, uf);
    return p;
}

BuscaRcl::Pedido BuscaRcl::anexo4(int ano, const QString& layoutStn, const QString& uf, const QString& mesFim)
{
    Pedido p;
    p.ano = ano;
    p.layout = layoutStn;
    p.linha = linhaAnexos3e4(layoutStn, uf);
    p.meses = QStringList{mesFim};
    p.deducao = ano >= 2020;
    return p;
}

ResultadoAnexo BuscaRcl::garanteAnexo3(const Pedido& pedido, const QString& mes, bool dezembroAnterior)
{
    PedidoAnexo anexo3;
    anexo3.conexao = &m_conexao;
    anexo3.conexaoAnterior = m_conexaoAnterior;
    anexo3.periodo.mes = mes.toInt();
    anexo3.layoutStn = pedido.layout;
    anexo3.opcoes.apaga = m_apaga;
    anexo3.opcoes.divisor = 1; // annex 3's rows are read as reais by every reader of the table
    anexo3.owner = m_owner;
    if (dezembroAnterior) {
        // The previous exercise's December is computed afresh from that exercise's database.
        anexo3.anoReferencia = QString::number(pedido.ano - 1);
        anexo3.recalcula = true;
    }
    return m_servico.garanteAnexo(Anexo::RreoAnexo3, anexo3);
}

BuscaRcl::Valor BuscaRcl::le(const Pedido& pedido, const QString& mes, const QString& ano, bool deducao, bool* lida)
{
    const int linha = pedido.linha.toInt();
    // Each statement reads on its own transaction, so that rows annex 3 has just stored are seen.
    SqlQuery q(m_conexao.database(),
               QStringLiteral("select CODIGO, %1 from ANEXO_RREO_03 where CODIGO in (?, ?) and MES = ? AND ANO = ? "
                              "AND LAYOUT_STN = ?")
                       .arg(pedido.coluna) +
                   kSemTransferencias,
               {linha, deducao ? linha + 1 : linha, mes, ano, pedido.layout});
    Valor v;
    bool rcl = false;
    bool outra = false;
    while (q.next()) {
        const int codigo = q.value(0).toInt();
        if (codigo == linha && !rcl) {
            v.rcl = AnnexModule::paraDouble(q.value(1));
            rcl = true;
        } else if (deducao && codigo == linha + 1 && !outra) {
            v.deducao = AnnexModule::paraDouble(q.value(1));
            outra = true;
        }
    }
    if (lida)
        *lida = rcl;
    return v;
}

bool BuscaRcl::anteriorResponde() const
{
    SqlConnection* anterior = m_conexaoAnterior;
    return BaseAnterior::responde([anterior]() -> FbDatabase* { return anterior ? &anterior->database() : nullptr; }) !=
           nullptr;
}

ResultadoAnexo BuscaRcl::busca(const Pedido& pedido, Valores& valores)
{
    static const QRegularExpression colunaValida(QStringLiteral("^(TOTAL|MES([1-9]|1[0-2]))$"));
    if (pedido.linha.isEmpty() || !colunaValida.match(pedido.coluna).hasMatch())
        throw std::invalid_argument("pedido de receita corrente líquida sem linha ou com coluna inválida");
    valores = Valores();
    const QString ano = QString::number(pedido.ano);
    QVector<Valor> meses;
    for (const QString& mes : pedido.meses) {
        if (pedido.sonda && !SqlQuery::exists(m_conexao.database(),
                                              QStringLiteral("select first 1 MES from ANEXO_RREO_03 where MES = ? AND "
                                                             "ANO = ? AND LAYOUT_STN = ?") +
                                                  kSemTransferencias,
                                              {mes, ano, pedido.layout})) {
            const ResultadoAnexo r = garanteAnexo3(pedido, mes, false);
            if (!r.ok())
                return r;
        }
        meses << le(pedido, mes, ano, pedido.deducao);
    }
    Valor dezembro;
    bool semDezembro = false;
    if (pedido.leDezembroAnterior) {
        const QString dezembroDe = QString::number(pedido.ano - 1);
        bool lida = false;
        if (!pedido.calculaDezembroAnterior)
            dezembro = le(pedido, QStringLiteral("12"), dezembroDe, pedido.deducaoDezembroAnterior, &lida);
        // Never stored (the last period of an exercise whose earlier periods were not run): computed
        // as the earlier periods compute it, when the previous exercise answers.
        if (pedido.calculaDezembroAnterior || (!lida && anteriorResponde())) {
            const ResultadoAnexo r = garanteAnexo3(pedido, QStringLiteral("12"), true);
            if (!r.ok())
                return r;
            dezembro = le(pedido, QStringLiteral("12"), dezembroDe, pedido.deducaoDezembroAnterior, &lida);
        }
        semDezembro = !lida;
    }
    valores.meses = meses;
    valores.dezembroAnterior = dezembro;
    valores.semDezembroAnterior = semDezembro;
    return ResultadoAnexo::jaGravado();
}
