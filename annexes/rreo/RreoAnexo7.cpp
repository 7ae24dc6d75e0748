#include "annexes/rreo/RreoAnexo7.h"

#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/rreo/MontaAnexo7.h"
#include "platform/ClientDataSet.h"
#include "platform/FbStatement.h"
#include "platform/Money.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <array>

namespace {

const QString& kExceto = MontaAnexo7::kExceto;

// The columns that store the nine amounts of a line's rule (MontaAnexo7::nomesDosValores), in its
// order: the printed columns a, b, c, d, then f, g, h, i, j.
const char* const kMontantes[] = {
    "RESTOS_PROC_ANOS_ANTERIORES", "RESTOS_PROC_ANO_ANTERIOR",     "RESTOS_PROC_PAGOS",
    "RESTOS_PROC_CANCELADOS",      "RESTOS_NPROC_ANOS_ANTERIORES", "RESTOS_NPROC_ANO_ANTERIOR",
    "RESTOS_NPROC_LIQUIDADOS",     "RESTOS_NPROC_PAGOS",           "RESTOS_NPROC_CANCELADOS",
};

} // namespace

RreoAnexo7::RreoAnexo7(const PedidoAnexo& pedido)
    : AnexoBimestral(pedido, QStringLiteral("ANEXO_RREO_07"), colunasValores())
{
    setObjectName(QStringLiteral("DM_RREO_ANEXO7"));
    usaMovimentosAgrupados(true);
    montaRelatorio();
}

RreoAnexo7::~RreoAnexo7() = default;

QStringList RreoAnexo7::colunasValores()
{
    return {QStringLiteral("RESTOS_PROC_ANOS_ANTERIORES"), QStringLiteral("RESTOS_PROC_ANO_ANTERIOR"),
            QStringLiteral("RESTOS_PROC_PAGOS"),           QStringLiteral("RESTOS_PROC_CANCELADOS"),
            QStringLiteral("RESTOS_PROC_SALDO"),           QStringLiteral("RESTOS_NPROC_ANOS_ANTERIORES"),
            QStringLiteral("RESTOS_NPROC_ANO_ANTERIOR"),   QStringLiteral("RESTOS_NPROC_LIQUIDADOS"),
            QStringLiteral("RESTOS_NPROC_PAGOS"),          QStringLiteral("RESTOS_NPROC_CANCELADOS"),
            QStringLiteral("RESTOS_NPROC_SALDO"),          QStringLiteral("RESTOS_SALDO_TOTAL")};
}

QString RreoAnexo7::preparar()
{
    return recusaDoPeriodo(QStringLiteral("ANEXO VII - RREO"));
}

// --- the run --------------------------------------------------------------------------------

void RreoAnexo7::linhaFixa(int nivel1, const QString& descricao, const QString& modalidade)
{
    ClientDataSet& cds = linhas();
    acrescentaLinha();
    cds.field(QStringLiteral("NIVEL_1")).setInteger(nivel1);
    cds.field(QStringLiteral("NIVEL_2")).setInteger(0);
    cds.field(QStringLiteral("NIVEL_3")).setInteger(0);
    cds.field(QStringLiteral("DESCRICAO")).setString(descricao);
    cds.field(QStringLiteral("TIPO_MODALIDADE")).setString(modalidade);
    cds.field(QStringLiteral("AJUDA")).setString(QString());
    cds.post();
}

void RreoAnexo7::calcular()
{
    linhaFixa(1, QStringLiteral("RESTOS A PAGAR (EXCETO INTRA-ORÇAMENTÁRIOS) (I)"), QStringLiteral("SOMA1"));
    linhaFixa(2, QStringLiteral("RESTOS A PAGAR (INTRA-ORÇAMENTÁRIOS) (II)"), QStringLiteral("SOMA1"));
    linhaFixa(3, QStringLiteral("TOTAL (III) = (I + II)"), QStringLiteral("SOMA"));

    ClientDataSet& cds = linhas();
    // Per section: the number of the last power met and of the next body of that power.
    std::array<int, 2> poderes{0, 0};
    std::array<int, 2> orgaos{10, 10};
    QString ultimoTipo;
    const QStringList nomes = MontaAnexo7::nomesDosValores();
    for (const auto& [r, valores] : restos()) {
        const int s = r.modalidade == kExceto ? 0 : 1;
        acrescentaLinha();
        cds.field(QStringLiteral("NIVEL_1")).setInteger(s + 1);
        if (r.orgao.isEmpty()) {
            ++poderes[size_t(s)];
            orgaos[size_t(s)] = 10;
            cds.field(QStringLiteral("NIVEL_2")).setInteger(poderes[size_t(s)]);
            cds.field(QStringLiteral("NIVEL_3")).setInteger(0);
            cds.field(QStringLiteral("ORGAO")).setString(r.poder);
        } else {
            cds.field(QStringLiteral("NIVEL_2")).setInteger(poderes[size_t(s)]);
            cds.field(QStringLiteral("NIVEL_3")).setInteger(orgaos[size_t(s)]);
            orgaos[size_t(s)] += 10;
            cds.field(QStringLiteral("ORGAO")).setString(r.orgao);
        }
        double lidos[std::size(kMontantes)];
        for (size_t i = 0; i < std::size(kMontantes); ++i) {
            lidos[i] = paraDouble(valores.value(nomes.at(int(i))));
            cds.field(QLatin1String(kMontantes[i])).setFloat(valorLido(lidos[i]));
        }
        // The balances are taken on the amounts as read, then divided and rounded like them; the
        // total adds the two balances as stored.
        const double saldoProcessados = valorLido((lidos[0] + lidos[1]) - (lidos[3] + lidos[2]));
        const double saldoNaoProcessados = valorLido((lidos[4] + lidos[5]) - (lidos[8] + lidos[7]));
        cds.field(QStringLiteral("RESTOS_PROC_SALDO")).setFloat(saldoProcessados);
        cds.field(QStringLiteral("RESTOS_NPROC_SALDO")).setFloat(saldoNaoProcessados);
        cds.field(QStringLiteral("RESTOS_SALDO_TOTAL"))
            .setFloat(Money::round(saldoProcessados + saldoNaoProcessados, 2));
        cds.field(QStringLiteral("DESCRICAO")).setString(r.nome);
        cds.field(QStringLiteral("TIPO_MODALIDADE")).setString(r.modalidade);
        ultimoTipo = r.tipo;
        cds.field(QStringLiteral("TIPO_ENTIDADE")).setString(ultimoTipo);
        cds.post();
    }

    // The section lines add their power rows (bodies are inside them already); the total adds the
    // two section lines.
    somaSecao(1, kExceto, ultimoTipo);
    somaSecao(2, QStringLiteral("INTRA"), ultimoTipo);
    somaSecao(3, QStringLiteral("SOMA1"), ultimoTipo);
}

// The powers and bodies and their rules' amounts: from the run's reading of the carried commitments,
// or, without the option, from each rule's own statement (the reference the reading is compared with).
QVector<std::pair<LinhaRestos, QVariantMap>> RreoAnexo7::restos()
{
    FbTransaction& tr = leitura(conexao());
    MontaAnexo7 catalogo(contextoCatalogo(), m_dataFim);
    catalogo.lePoderesEOrgaos(tr);
    QVector<regras::Regra> regrasDasLinhas;
    for (const LinhaAnexo& l : catalogo.linhas())
        regrasDasLinhas << *catalogo.regraDoTipo(l.codigo, MontaAnexo7::Restos);
    if (agrupaMovimentos())
        execucao().prepara(conexao(), tr, regrasDasLinhas);

    QVector<std::pair<LinhaRestos, QVariantMap>> linhas;
    for (int i = 0; i < regrasDasLinhas.size(); ++i) {
        QVariantMap valores;
        if (agrupaMovimentos()) {
            valores = execucao().valores(conexao(), tr, regrasDasLinhas.at(i));
        } else {
            const BoundSql c = regrasDasLinhas.at(i).consulta();
            FbStatement q(tr, c.sql);
            q.execute(c.values);
            if (q.fetch())
                for (const QString& nome : MontaAnexo7::nomesDosValores())
                    valores.insert(nome, q.value(nome));
        }
        linhas.push_back({catalogo.restos().at(i), valores});
    }
    return linhas;
}

void RreoAnexo7::somaSecao(int nivel1, const QString& modalidade, const QString& tipoEntidade)
{
    ClientDataSet& cds = linhas();
    const QStringList colunas = colunasValores();
    QVector<double> totais(colunas.size(), 0.0);
    for (cds.first(); !cds.eof(); cds.next()) {
        if (cds.field(QStringLiteral("NIVEL_3")).asInteger() != 0 ||
            cds.field(QStringLiteral("TIPO_MODALIDADE")).asString() != modalidade)
            continue;
        for (int c = 0; c < colunas.size(); ++c)
            totais[c] += cds.field(colunas.at(c)).asFloat();
    }
    // The fixed line is the first of its section: it was appended before every other row.
    if (!cds.locate(QStringLiteral("NIVEL_1;NIVEL_3"), QVariantList{nivel1, 0}))
        return;
    cds.edit();
    for (int c = 0; c < colunas.size(); ++c)
        cds.field(colunas.at(c)).setFloat(Money::round(totais.at(c), 2));
    cds.field(QStringLiteral("TIPO_ENTIDADE")).setString(tipoEntidade);
    cds.post();
}

bool RreoAnexo7::verificaRestos()
{
    QVariantList valores;
    const QString restos = MontaAnexo7::fichasDosRestos().sql(regras::expressaoDaColuna, valores);
    const QString sql = QStringLiteral("SELECT 1 FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA INNER JOIN "
                                       "DESFOR F ON F.CODIF = E.CODIF WHERE ") +
                        restos +
                        QStringLiteral(" AND E.VADEM >= 0 AND (E.%1 IS NULL OR SUBSTRING(E.%1 FROM 5 FOR 2) = '')");
    return SqlQuery::exists(conexao(), sql.arg(QStringLiteral("CODLO_ANT")), valores) ||
           SqlQuery::exists(conexao(), sql.arg(QStringLiteral("CATEC_ANT")), valores);
}

// --- report ---------------------------------------------------------------------------------

void RreoAnexo7::montaRelatorio()
{
    ImpressaoAnexo::montaRelatorio(m_relatorio,
                                   {QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                                    QStringLiteral("DEMONSTRATIVO DOS RESTOS A PAGAR POR PODER E ORGÃO"),
                                    QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL")},
                                   QStringLiteral("RREO – Anexo 7 (LRF, art. 53, inciso V)"));
    m_relatorio.name = QStringLiteral("Relatorio");
    m_relatorio.title = QStringLiteral("RREO - Anexo 7 - Restos a Pagar por Poder e Órgão");

    ReportSection& restos = m_relatorio.addSection(QStringLiteral("restos"));
    // A body's code and name sit 1.56 mm to the right of a power's (3.148 and 12.937 mm against
    // 1.588 and 11.377 mm); the code column is as wide as the distance between code and name.
    restos.columns.push_back({QStringLiteral("ORGAO"), 9.789, ReportAlign::Left, -1, false, true});
    restos.columns.push_back({QStringLiteral("DESCRICAO"), 58.0, ReportAlign::Left, -1, true, true});
    // The amounts print in the order of their letters, a to L.
    const QStringList valores = colunasValores();
    const double largura = (m_relatorio.printableWidthMm() - 9.789 - 58.0) / valores.size();
    for (const QString& v : valores)
        restos.columns.push_back({v, largura, ReportAlign::Right, 2});

    const auto cabeca = [&restos](const QString& nome, int linha, int coluna, int span, int linhas,
                                  const QString& texto) {
        restos.heads.push_back({nome, linha, coluna, span, linhas, texto});
    };
    cabeca(QStringLiteral("ppPoderOrgao"), 0, 0, 2, 4, QStringLiteral("PODER / ORGÃO"));
    cabeca(QStringLiteral("ppProcessados"), 0, 2, 5, 1,
           QStringLiteral("RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS LIQUIDADOS EM EXERCÍCIOS ANTERIORES"));
    cabeca(QStringLiteral("ppNaoProcessados"), 0, 7, 6, 1, QStringLiteral("RESTOS A PAGAR NÃO PROCESSADOS"));
    cabeca(QStringLiteral("ppSaldoTotal"), 0, 13, 1, 3, QStringLiteral("SALDO TOTAL"));
    cabeca(QStringLiteral("ppInscritosProc"), 1, 2, 2, 1, QStringLiteral("Inscritos"));
    cabeca(QStringLiteral("ppPagosProc"), 1, 4, 1, 2, QStringLiteral("Pagos"));
    cabeca(QStringLiteral("ppCanceladosProc"), 1, 5, 1, 2, QStringLiteral("Cancelados"));
    cabeca(QStringLiteral("ppSaldoProc"), 1, 6, 1, 2, QStringLiteral("Saldo"));
    cabeca(QStringLiteral("ppInscritosNProc"), 1, 7, 2, 1, QStringLiteral("Inscritos"));
    cabeca(QStringLiteral("ppLiquidadosNProc"), 1, 9, 1, 2, QStringLiteral("Liquidados"));
    cabeca(QStringLiteral("ppPagosNProc"), 1, 10, 1, 2, QStringLiteral("Pagos"));
    cabeca(QStringLiteral("ppCanceladosNProc"), 1, 11, 1, 2, QStringLiteral("Cancelados"));
    cabeca(QStringLiteral("ppSaldoNProc"), 1, 12, 1, 2, QStringLiteral("Saldo"));
    cabeca(QStringLiteral("ppAnterioresProc"), 2, 2, 1, 1, QStringLiteral("Em Exercícios Anteriores"));
    cabeca(QStringLiteral("ppDezembroProc"), 2, 3, 1, 1, QStringLiteral("Em 31 de Dezembro"));
    cabeca(QStringLiteral("ppAnterioresNProc"), 2, 7, 1, 1, QStringLiteral("Em Exercícios Anteriores"));
    cabeca(QStringLiteral("ppDezembroNProc"), 2, 8, 1, 1, QStringLiteral("Em 31 de Dezembro"));
    const QStringList letras{QStringLiteral("(a)"), QStringLiteral("(b)"), QStringLiteral("(c)"), QStringLiteral("(d)"),
                             // Too wide for its column: broken where the formula allows.
                             QStringLiteral("e = (a + b) -\n(c + d)"), QStringLiteral("(f)"), QStringLiteral("(g)"),
                             QStringLiteral("(h)"), QStringLiteral("(i)"), QStringLiteral("(j)"),
                             QStringLiteral("k = (f + g) - (i + j)"), QStringLiteral("L = (e + k)")};
    for (int c = 0; c < letras.size(); ++c)
        cabeca(QStringLiteral("ppLetra%1").arg(c + 1), 3, c + 2, 1, 1, letras.at(c));
    restos.headRowHeight = 4.5;
    restos.font.pointSize = 6.0;

    restos.levelFields = QStringList{QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_3")};
    restos.indentPerLevel = 12.937 - 11.377;
    restos.beforeRow = [this](int linha, ReportRowStyle& estilo) { detalhe1BeforePrint(linha, estilo); };

    m_relatorio.beforePrint = [this](Report&) { relatorioBeforePrint(); };
}

void RreoAnexo7::relatorioBeforePrint()
{
    m_impressao->preencheCabecalho([this] {
        ReportSection& restos = *m_relatorio.section(QStringLiteral("restos"));
        const QString dezembro = QStringLiteral("Em 31 de Dezembro ") + QString::number(ano() - 1);
        restos.head(QStringLiteral("ppDezembroProc"))->text = dezembro;
        restos.head(QStringLiteral("ppDezembroNProc"))->text = dezembro;
    });
}

void RreoAnexo7::detalhe1BeforePrint(int linha, ReportRowStyle& estilo)
{
    const ReportSection& restos = *m_relatorio.section(QStringLiteral("restos"));
    // Bodies print plain; powers, section lines and the total on the shaded band.
    const bool orgao = restos.rows->value(linha, QStringLiteral("NIVEL_3")).toInt() != 0;
    estilo.background = orgao ? QColor() : QColor(0xD9, 0xD9, 0xD9);
}

void RreoAnexo7::imprimir()
{
    cabecalho(QStringLiteral("VII"));
    m_impressao->imprime({{QStringLiteral("restos"),
                           QStringLiteral("select * from ANEXO_RREO_07 where bimestre = ?"),
                           {m_bimestre},
                           {QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3")}}});
    definePassou(m_impressao->passou());
}
