#include "annexes/rgf/BuscaRcl.h"

#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/BaseAnterior.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/engine/VarianteAnexo.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QRegularExpression>

#include <stdexcept>

namespace {

// Rows typed in by other screens hold transfer values and are never the annex's computed rows.
const QString kSemTransferencias =
    QStringLiteral(" AND (TIPO_RELATORIO <> 'TRANSF') AND (TIPO_RELATORIO <> 'TRANSF_BANCADA') ");

} // namespace

BuscaRcl::BuscaRcl(const ServicoAnexos& servico, SqlConnection& conexao, SqlConnection* conexaoAnterior, bool apaga,
                   QObject* owner, ExecucaoAnexos* execucao)
    : m_servico(servico), m_conexao(conexao), m_conexaoAnterior(conexaoAnterior), m_apaga(apaga), m_owner(owner),
      m_execucao(execucao)
{
}

namespace {

// The line of annex 3 each annex reads its net current revenue from, by layout: the national layout
// and the state courts' without a line of their own read the national line 29. Annex 1 reads the
// rows of annex 3 in the layout kLayoutRclAnexo1 gives it.
const Edicao<const char*> kLinhaRclAnexo1[] = {
    {0, kSemFim, "MA", "29"}, {2019, 2019, "SP", "15"}, {2021, 2022, "SP", "15"},
    {0, kSemFim, "SP", "19"}, {0, kSemFim, "RS", "52"}, {0, kSemFim, "RO", "31"},
    {0, kSemFim, "PI", "30"}, {0, kSemFim, "GO", "27"}, {0, kSemFim, layouts::kNacional, "29"},
};
const Edicao<const char*> kLinhaRclAnexo2[] = {
    {2019, 2019, "SP/N", "15"},
    {0, kSemFim, "SP/N", "19"},
};
const Edicao<const char*> kLinhaRclAnexos3e4[] = {
    {0, kSemFim, "SP/N", "15"}, {0, kSemFim, "RO/N", "31"},          {0, kSemFim, "PI/N", "30"},
    {0, kSemFim, "GO/N", "27"}, {0, kSemFim, layouts::kTodos, "29"},
};

// MA's court keeps no annex 3 of its own: its annex 1 reads the national rows, and annexes 2 to 4
// have none to read. The form "X" of a state court's layout reads the rows of the form "N".
const Edicao<bool> kSemAnexo3Proprio[] = {
    {0, kSemFim, "MA", true},
};
const Edicao<const char*> kLayoutRclAnexo1[] = {
    {0, kSemFim, "MA", "S"},
    {0, kSemFim, "E/X", "N"},
};

// Whether the revenue is adjusted by the deductions of the Union's transfers, in the period's months
// and in the December before them.
struct DeducaoRcl
{
    bool periodo = false;
    bool dezembroAnterior = false;
};
const Edicao<DeducaoRcl> kDeducoesRcl[] = {
    {2020, 2020, layouts::kTodos, {true, false}},
    {2021, kSemFim, layouts::kTodos, {true, true}},
    {0, kSemFim, layouts::kTodos, {false, false}},
};

// The line a table of lines gives the variant; empty when none.
template <class Tabela> QString linhaRcl(const VarianteAnexo& variante, const Tabela& tabela)
{
    const char* const* linha = edicaoDe(variante, tabela);
    return linha ? QString::fromLatin1(*linha) : QString();
}

const DeducaoRcl& deducaoRcl(int ano)
{
    return *edicaoDe(VarianteAnexo::doAno(ano), kDeducoesRcl);
}
} // namespace

QString BuscaRcl::linhaAnexo1(int ano, const QString& layoutStn, const QString& uf)
{
    return linhaRcl(VarianteAnexo::de(ano, layoutStn, uf), kLinhaRclAnexo1);
}

QString BuscaRcl::linhaAnexo2(int ano, const QString& layoutStn, const QString& uf)
{
    const QString linha = linhaRcl(VarianteAnexo::de(ano, layoutStn, uf), kLinhaRclAnexo2);
    return linha.isEmpty() ? linhaAnexos3e4(layoutStn, uf) : linha;
}

QString BuscaRcl::linhaAnexos3e4(const QString& layoutStn, const QString& uf)
{
    // The line is the same in every year.
    return linhaRcl(VarianteAnexo::de(0, layoutStn, uf), kLinhaRclAnexos3e4);
}

bool BuscaRcl::temAnexo3(const QString& layoutStn, const QString& uf)
{
    return edicaoDe(VarianteAnexo::de(0, layoutStn, uf), kSemAnexo3Proprio) == nullptr;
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
    if (const char* const* layout = edicaoDe(VarianteAnexo::de(ano, layoutStn, uf), kLayoutRclAnexo1))
        p.layout = QString::fromLatin1(*layout);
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
    p.deducao = deducaoRcl(ano).periodo;
    p.leDezembroAnterior = true;
    p.calculaDezembroAnterior = temAnoAnterior;
    p.deducaoDezembroAnterior = deducaoRcl(ano).dezembroAnterior;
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
    p.deducao = deducaoRcl(ano).periodo;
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
    // In the asking annex's run: within a run of the court files, annex 3 of another month (or of the
    // previous December) takes each database's collections from those the run keeps grouped, where
    // on its own it would read its window's months of them again.
    anexo3.execucao = m_execucao;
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
