// The state courts' layouts of RgfAnexo1: their switches and link lists, the SP chamber's expense
// executed outside the budget and the revenue and limit lines of each state.

#include "annexes/rgf/RgfAnexo1.h"

#include "annexes/engine/VarianteAnexo.h"
#include "annexes/rgf/LayoutEstadualRgf1.h"
#include "annexes/rgf/Rgf1LayoutRs.h"
#include "app/XmlDataPacketStore.h"
#include "platform/ClientDataSet.h"
#include "platform/DataSetError.h"
#include "platform/Money.h"
#include "platform/SqlConnection.h"
#include "platform/SqlList.h"
#include "platform/SqlQuery.h"

#include <QDir>

namespace {

const QString kPiXml = QStringLiteral("DESPSA_PESSOAL_PI.XML");
const QString kRoXml = QStringLiteral("DESPSA_PESSOAL_RO.XML");

// What a state court's layout "N" reads beyond its catalogue: the RO switches of PARAMSTN (and, in
// 2019, the PACS links of the previous exercise) and the PI links of the health programmes.
struct LeiturasDoTribunalRgf1
{
    bool chavesRo = false;
    bool pacsAnterior = false;
    bool vinculosPi = false;
};
const Edicao<LeiturasDoTribunalRgf1> kLeiturasDoTribunalRgf1[] = {
    {2019, 2019, "RO/N", {true, true, false}},
    {0, kSemFim, "RO/N", {true, false, false}},
    {0, kSemFim, "PI/N", {false, false, true}},
};

// The chamber's expense executed outside the budget: SP's court, layout "N", from 2021 on.
const Edicao<bool> kExecutadaEstadualRgf1[] = {
    {2021, kSemFim, "SP/N", true},
};

} // namespace

QStringList RgfAnexo1::itensDaLista(const QString& nome, bool anterior, bool* armazenada, QString* erro)
{
    ClientDataSet cds;
    try {
        if (anterior) {
            XmlDataPacketStore store(m_conexao, m_conexaoAnt);
            store.loadXmlDb(cds, nome, true);
        } else if (!m_pastaDados.isEmpty()) {
            XmlDataPacketStore store(m_conexao);
            store.loadXmlDb(cds, QDir(m_pastaDados).filePath(nome));
        } else {
            // No data folder: the stored list only, never a file of the working folder.
            XmlDataPacketStore store(m_conexao, &m_conexao);
            store.loadXmlDb(cds, nome, true);
        }
    } catch (const DataSetError& e) {
        *erro = QStringLiteral("A lista de vínculos %1 não pôde ser lida: %2").arg(nome, e.text());
        return {};
    }
    *armazenada = cds.fieldCount() > 0;
    QString contas;
    if (*armazenada && !cds.isEmpty()) {
        cds.first();
        if (const DataField* f = cds.findField(QStringLiteral("CONTAS")))
            contas = f->asString();
    }
    return SqlList::prefixItems(contas);
}

bool RgfAnexo1::chavesRo() const
{
    const LeiturasDoTribunalRgf1* leituras = edicaoDe(varianteAnexo(), kLeiturasDoTribunalRgf1);
    return leituras && leituras->chavesRo;
}

QString RgfAnexo1::preparaLayoutEstadual()
{
    ParametrosEstaduaisRgf1& e = m_prep.estadual;
    e = ParametrosEstaduaisRgf1();
    e.tipoEntidadeCliente = m_prep.tipoEntidadeCliente;
    e.periodoAnexoIIRs = Rgf1LayoutRs::periodoAnexoII(m_mes.toInt(), m_prep.semestral);
    const LeiturasDoTribunalRgf1* leituras = edicaoDe(varianteAnexo(), kLeiturasDoTribunalRgf1);
    if (!leituras)
        return {};

    if (leituras->chavesRo) {
        SqlQuery q(conexao(), QStringLiteral("select IRRF, PACS, VERBAS, PACS_RE_DESP from PARAMSTN"));
        if (q.next()) {
            e.irrf = q.text(QStringLiteral("IRRF"));
            e.pacs = q.text(QStringLiteral("PACS"));
            e.verbas = q.text(QStringLiteral("VERBAS"));
            e.pacsReDesp = q.text(QStringLiteral("PACS_RE_DESP"));
        }
        if (e.pacs == QLatin1String("S") && m_prep.temAnoAnterior && leituras->pacsAnterior) {
            bool armazenada = false;
            QString erro;
            e.vinculosPacs2018 = itensDaLista(kRoXml, true, &armazenada, &erro);
            if (!erro.isEmpty())
                return erro;
        }
    }

    if (leituras->vinculosPi) {
        bool armazenada = false;
        QString erro;
        e.vinculosPiNovo = itensDaLista(kPiXml, false, &armazenada, &erro);
        if (!erro.isEmpty())
            return erro;
        if (!armazenada) {
            return QStringLiteral(
                "Por favor, informar os vinculos (Grupo e Código) do PAC/PSF para a geração do layout "
                "do Piauí no ANEXO III - RREO e ANEXO I - RGF");
        }
        if (m_prep.temAnoAnterior) {
            e.vinculosPiAntigo = itensDaLista(kPiXml, true, &armazenada, &erro);
            if (!erro.isEmpty())
                return erro;
        }
    }
    return {};
}

// The chamber's expense executed outside the budget (SP, layout "N", from 2021 on) is added to the
// exercise's months of lines 6 and 16; the months of the previous exercise take that exercise's row.
void RgfAnexo1::preencheExecutadaEstadual()
{
    const bool* executada = edicaoDe(varianteAnexo(), kExecutadaEstadualRgf1);
    if (!executada || !*executada || m_tipoEntidade != QLatin1String("L"))
        return;
    ClientDataSet& cds = linhas();
    const JanelaDozeMeses janela = this->janela();
    const auto coluna = [](int n) { return QStringLiteral("MES%1").arg(n); };
    for (const int codigo : {6, 16}) {
        if (!cds.locate(QStringLiteral("CODIGO"), codigo) ||
            cds.field(QStringLiteral("FILTRO")).asString() != QLatin1String("SQL"))
            continue;
        const QString codigos =
            MontaAnexoRgf1::cadDespesa(QString::number(codigo), layoutStn(), QString::number(ano()));
        const QString sql = QStringLiteral("select * from ANEXO_RGF_01_EXECUTADA where CODIGO in (%1)").arg(codigos) +
                            m_prep.filtroTipoEntidade.sql + QStringLiteral(" AND LAYOUT_STN = 'N'");
        cds.edit();
        SqlQuery q(leitura(conexao()), sql, m_prep.filtroTipoEntidade.values);
        if (q.next()) {
            for (int k = 1; k <= janela.mesReferencia(); ++k) {
                DataField& campo = cds.field(coluna(janela.colunaDoExercicio(k)));
                campo.setFloat(Money::round(campo.asFloat() + valorLido(q.value(coluna(k))), 2));
            }
        }
        if (janela.alcancaAnterior() && m_prep.temAnoAnterior) {
            SqlQuery a(leitura(m_conexaoAnt->database()), sql, m_prep.filtroTipoEntidade.values);
            if (a.next()) {
                for (int k = janela.primeiroMesAnterior(); k <= 12; ++k)
                    cds.field(coluna(janela.colunaDoAnterior(k))).setFloat(valorLido(a.value(coluna(k))));
            }
        }
        cds.post();
    }
}

namespace {

// Where each state writes its revenue and limit lines: the net current revenue R, the two transfer
// lines T1 and T2 (0: none), the adjusted revenue J (0: none), the total expense S it states on D,
// and the maximum, prudential and alert limits. Without transfer lines the adjusted revenue is the
// revenue line as written (`escrita`, GO) or as read. RS works its lines out apart.
struct LinhasLimite
{
    int r, t1, t2, j, s, d, m, p, l;
    bool escrita = false;
    bool rs = false;
};

const Edicao<LinhasLimite> kLimites[] = {
    {0, kSemFim, "RS", {0, 0, 0, 0, 0, 0, 0, 0, 0, false, true}},
    {2019, 2020, "SP", {19, 0, 0, 0, 18, 20, 21, 22, 23}},
    {2021, 2022, "SP", {19, 20, 21, 22, 18, 23, 24, 25, 26}},
    {2019, 2019, "RO", {20, 21, 0, 22, 19, 23, 24, 25, 26}},
    {2020, 2021, "RO", {20, 21, 22, 23, 19, 24, 25, 26, 27}},
    {2019, 2019, "MA", {18, 19, 0, 20, 17, 21, 22, 23, 24}},
    {2020, 2021, "MA", {18, 19, 20, 21, 17, 22, 23, 24, 25}},
    {2019, 2019, "PI", {18, 19, 0, 20, 17, 21, 22, 23, 24}},
    {2020, 2021, "PI", {18, 19, 20, 21, 17, 22, 23, 24, 25}},
    {2019, 2021, "GO", {11, 0, 0, 0, 10, 12, 13, 14, 15, true}},
    {2022, 2022, "GO", {11, 16, 17, 18, 10, 12, 13, 14, 15, true}},
};

} // namespace

bool RgfAnexo1::temLinhasDeLimiteEstaduais() const
{
    return edicaoDe(varianteAnexo(), kLimites) != nullptr;
}

void RgfAnexo1::calculaLimitesEstaduais(double rcl)
{
    const LinhasLimite* t = edicaoDe(varianteAnexo(), kLimites);
    if (!t)
        return; // refused in preparar
    if (t->rs) {
        calculaLimitesRs(rcl);
        return;
    }
    const auto r2 = [](double v) { return Money::round(v, 2); };
    const QString valor = QStringLiteral("VALOR");
    const double dtp = valorLinha(t->s, QStringLiteral("TOTAL")) + valorLinha(t->s, QStringLiteral("RNPROC"));
    const double lida = valorLido(rcl);
    escreve(t->r, lida, false);
    double a = t->escrita ? valorLinha(t->r, valor) : lida;
    if (t->t1) {
        escreve(t->t1, r2(valorTransfIndividual()), false);
        a = valorLinha(t->r, valor) - valorLinha(t->t1, valor);
    }
    if (t->t2) {
        escreve(t->t2, r2(valorTransfBancada()), false);
        a -= valorLinha(t->t2, valor);
    }
    if (t->j) {
        escreve(t->j, r2(a), false);
        a = valorLinha(t->j, valor);
    }
    if (a != 0)
        escreve(t->d, r2(dtp), true, r2(dtp / a * 100));
    escreve(t->m, r2(a * m_prep.lmtMax / 100), true, r2(m_prep.lmtMax));
    const double maximo = valorLinha(t->m, valor);
    escreve(t->p, r2(maximo * 95 / 100), true, r2(m_prep.lmtPru));
    escreve(t->l, r2(maximo * 90 / 100), true, r2(m_prep.lmtAlert));
}

// RS: the revenue is annex 3's line 52, or line 50 when line 51 is positive, less line 53 when that
// is positive. The limits stand on the maximum (line 64): the alert is 90 % and the prudential 95 %
// of it, as their captions say.
void RgfAnexo1::calculaLimitesRs(double rcl)
{
    const auto anexo3 = [this](int codigo) {
        const QString sql = QStringLiteral("select %1 from anexo_rreo_03 where codigo = ? and mes = ? AND ANO = ? AND "
                                           "LAYOUT_STN = 'N' AND (TIPO_RELATORIO <> 'TRANSF') AND (TIPO_RELATORIO "
                                           "<> 'TRANSF_BANCADA')")
                                .arg(m_prep.campoValor);
        SqlQuery q(leitura(conexao()), sql, {codigo, m_mes, QString::number(ano())});
        return q.next() ? valorLido(q.value(0)) : 0.0;
    };
    const auto r2 = [](double v) { return Money::round(v, 2); };
    const QString valor = QStringLiteral("VALOR");
    double r = valorLido(rcl);
    if (anexo3(51) > 0)
        r = anexo3(50);
    if (const double consorcio = anexo3(53); consorcio > 0)
        r -= consorcio;
    escreve(60, r2(r), false);
    const QString total = QStringLiteral("TOTAL");
    const double d = (valorLinha(35, total) + valorLinha(52, total)) -
                     (valorLinha(41, total) + valorLinha(35, QStringLiteral("RNPROC")));
    if (r != 0)
        escreve(61, r2(d), true, r2(d / r * 100));
    escreve(64, r2(r * m_prep.lmtMax / 100), true, r2(m_prep.lmtMax));
    const double maximo = valorLinha(64, valor);
    escreve(62, r2(maximo * 90 / 100), true, r2(m_prep.lmtAlert));
    escreve(63, r2(maximo * 95 / 100), true, r2(m_prep.lmtPru));
}
