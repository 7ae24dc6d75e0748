#include "statements/Quadro7.h"

#include "annexes/engine/Regra.h"
#include "annexes/rreo/MontaAnexo12.h"
#include "app/ImprimeRelatorio.h"
#include "app/XmlDataPacketStore.h"
#include "platform/Money.h"
#include "platform/ReportDataSetRows.h"
#include "platform/SqlConnection.h"
#include "platform/SqlList.h"
#include "platform/SqlQuery.h"
#include "statements/PacotesDemonstrativos.h"

#include <QDate>

#include <stdexcept>

namespace {

// Which collections of a line of the health annex an item takes, by the kind of revenue the code's
// eleventh character tells ("1118.01.1.3", "1112.50.0.3": an active debt): every collection, the
// principal ('1'), the active debt ('3'), or the rest (the fines and interest of the tax and of its
// debt, and other charges).
enum class Parte { Toda, Principal, DividaAtiva, Encargos };

struct TrechoDaLinha
{
    int linha;
    Parte parte = Parte::Toda;
};

// Block A: each item is the collections of lines of the health annex (RREO annex 12) of the
// exercise, read by the year's own edition of its revenue, so that one tax is the same revenue in
// both and the items add up to the annex's base, each collection in one item: the lines by
// subfunction (2020 on) and by economic class (2019).
struct ItemReceita
{
    const char* descricao;
    QVector<TrechoDaLinha> porSubfuncao;
    QVector<TrechoDaLinha> porClasse;
};

const ItemReceita kItensA[] = {
    {"Imposto sobre a Propriedade Predial e Territorial Urbana - IPTU", {{3}}, {{2}}},
    {"Imposto sobre Transmissão Inter Vivos - ITBI", {{6}}, {{3}}},
    {"Imposto sobre Serviços de Qualquer Natureza - ISS", {{9}}, {{4}}},
    {"Imposto de Renda Retido na Fonte - IRRF", {{11, Parte::Principal}}, {{5}}},
    {"Dívida Ativa Tributária",
     {{4, Parte::DividaAtiva}, {7, Parte::DividaAtiva}, {10, Parte::DividaAtiva}, {11, Parte::DividaAtiva}},
     {{8}}},
    {"Multas, Juros de Mora e Atualização Monetária de Impostos e Dívida Ativa (Proveniente de Impostos)",
     {{4, Parte::Encargos}, {7, Parte::Encargos}, {10, Parte::Encargos}, {11, Parte::Encargos}},
     {{7}, {9}}},
    {"Cota Parte do FPM", {{13}}, {{11}}},
    {"Cota Parte do ICMS", {{16}}, {{14}}},
    // The annex's financial compensations, the other ones with the exemption's.
    {"ICMS - Desoneração - LC nº 87/1996", {{19}, {20}}, {{17}, {18}}},
    {"Cota Parte do IPI-Exportação", {{17}}, {{15}}},
    // 2019's line 6, the rural land tax the town collects itself, is a sum that nothing adds to: the
    // annex's base leaves that tax out, and so does this item.
    {"Cota Parte do ITR", {{14}}, {{12}}},
    {"Cota Parte do IPVA", {{15}}, {{13}}},
};

// The revenue codes of a part of a line.
regras::Condicao codigosDaParte(Parte parte)
{
    using regras::Coluna;
    using regras::Condicao;
    const QString principal = QStringLiteral("__________1");
    const QString divida = QStringLiteral("__________3");
    switch (parte) {
    case Parte::Principal:
        return Condicao::prefixos(Coluna::CodigoReceita, {principal});
    case Parte::DividaAtiva:
        return Condicao::prefixos(Coluna::CodigoReceita, {divida});
    case Parte::Encargos:
        return Condicao::prefixos(Coluna::CodigoReceita, {}, {principal, divida});
    case Parte::Toda:
        break;
    }
    return {};
}

// Block B. Items 1 and 2 add, the others deduct; items 5 to 7 take the categories of their lists.
const char* const kDescricoesB[] = {
    "(+) Gastos com Saúde – FUNÇÃO 10",
    "(+) Restosa Pagar Inscritos em Exercícios Anteriores e Liquidados no Atual Exercício",
    "(-) Restos a Pagar Não Processados relativos à Saúde, Inscritos no Exercício",
    "(-) Inativos e Pensionistas",
    "(-) Serviços de limpeza e tratamento de resíduos sólidos",
    "(-) Assistência Médica e Odontológica a Servidores",
    "(-) Saneamento Básico (Exceto para controle de vetores)",
    "(-) Despesas Realizadas com Recursos de Transferências Voluntárias",
    "(-) Outras Ações e Serviços Não Computados (Art. 4º da LC 141/2012)",
};

const char kGastosFuncao10[] = "(SELECT COALESCE(SUM(DN.EMPMES), 0) FROM DESPESA_NIVEL(?, ?) DN "
                               "INNER JOIN DESDIS DD ON DD.FICHA = DN.FICHA "
                               "INNER JOIN TABACAO TA ON TA.PROJATIV = DD.PROJATIV AND TA.ACAO = DD.ACAO "
                               "INNER JOIN TABCATEC TC ON TC.CATEC = DN.CATEC "
                               "WHERE (DD.FUNCAO = '10') AND (DD.BALCO NOT LIKE '3211%' OR DD.BALCO IS NULL))";
const char kRestosLiquidados[] = "(SELECT COALESCE(SUM(DP.VADEM), 0) FROM DESPES DP "
                                 "INNER JOIN VIEWLIQ VL ON VL.PKEMP = DP.PKEMP "
                                 "INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA "
                                 "WHERE DP.CFPRO_ANT LIKE '10%' AND DD.BALCO LIKE '3211%' AND DD.RPROC = 'N' "
                                 "AND VL.DATAE >= ?)";
const char kRestosNaoProcessados[] = "(SELECT COALESCE(SUM(CA.NPROCESSADO), 0) FROM CALCULA_APAGAR(?) CA "
                                     "INNER JOIN DESDIS DD ON DD.FICHA = CA.FICHA "
                                     "WHERE DD.EXTRA = 'N' AND DD.CFPRO LIKE '10%')";
const char kInativos[] = "(SELECT COALESCE(SUM(DP.VADEM), 0) FROM DESPES DP "
                         "INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA "
                         "WHERE (DP.DATAE <= ?) AND (DD.CFPRO LIKE '10%') "
                         "AND ((DD.CATEC LIKE '_._.__.01%') OR (DD.CATEC LIKE '_._.__.03%')) "
                         "AND DD.MODALIDADE <> '91')";
const char kTransferencias[] = "(SELECT COALESCE(SUM(DP.VADEM), 0) FROM DESPES DP "
                               "INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA "
                               "WHERE (DD.FUNCAO = '10') AND (DP.DATAE <= ?) AND (DP.VINGRUPO LIKE '310%') "
                               "AND %1 AND DD.MODALIDADE <> '91')";

// The expense of function 10 in the categories listed, paid by own resources.
QString porCategorias(int quantas)
{
    return QStringLiteral("(SELECT COALESCE(SUM(DP.VADEM), 0) FROM DESPES DP "
                          "INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA "
                          "WHERE DP.DATAE <= ? AND DD.CFPRO LIKE '10%' AND DD.CATEC IN (%1) "
                          "AND DD.FONCODIGO LIKE '00%')")
        .arg(SqlList::marks(quantas));
}

Decimal decimal(const QVariant& valor)
{
    if (valor.userType() == qMetaTypeId<Decimal>())
        return valor.value<Decimal>().rescaled(2);
    return Money::toCents(valor.toDouble());
}

// a × 15 / 100, kept exact: two more decimals.
Decimal quinzePorCento(const Decimal& a)
{
    return Decimal(a.scaled() * 15, a.scale() + 2);
}

// 100 × parte / todo, to two decimals, half away from zero; todo is not zero.
Decimal percentual(const Decimal& parte, const Decimal& todo)
{
    const __int128 p = static_cast<__int128>(parte.rescaled(2).scaled()) * 10000;
    const __int128 t = todo.rescaled(2).scaled();
    const bool negativo = (p < 0) != (t < 0);
    const __int128 pa = p < 0 ? -p : p;
    const __int128 ta = t < 0 ? -t : t;
    const __int128 q = (pa * 2 + ta) / (ta * 2);
    return Decimal(static_cast<std::int64_t>(negativo ? -q : q), 2);
}

QString numero(const Decimal& valor)
{
    return Report::formatNumber(valor.toDouble(), 2);
}

} // namespace

const QString Quadro7::kSemCategoria = QStringLiteral("X.X.XX.XX.XX");

Quadro7::Quadro7(SqlConnection& conexao, XmlDataPacketStore& store, const QString& pastaDados)
    : m_conexao(conexao), m_store(store), m_pastaDados(pastaDados)
{
    m_cdsQuadro7A.addField(QStringLiteral("ORDEM"), FieldType::Int32);
    m_cdsQuadro7A.addField(QStringLiteral("DESCRICAO"), FieldType::String, 98);
    m_cdsQuadro7A.addField(QStringLiteral("VALOR"), FieldType::Float);
    m_cdsQuadro7A.createDataSet();
    m_cdsQuadro7B.addField(QStringLiteral("ORDEM"), FieldType::Int32);
    m_cdsQuadro7B.addField(QStringLiteral("DESCRICAO"), FieldType::String, 84);
    m_cdsQuadro7B.addField(QStringLiteral("VALOR"), FieldType::Float);
    m_cdsQuadro7B.addField(QStringLiteral("VALOR_NEGATIVO"), FieldType::Float);
    m_cdsQuadro7B.createDataSet();
    montaRelatorio();
}

QStringList Quadro7::categorias(int item, const QString& ano)
{
    using namespace PacotesDemonstrativos;
    const QString arquivo = caminho(Pacote::Quadro7, m_pastaDados, ano);
    QStringList lista;
    if (m_store.xmlDbExiste(arquivo)) {
        ClientDataSet filtros;
        criaTabela(filtros, Pacote::Quadro7);
        m_store.loadXmlDb(filtros, arquivo);
        const DataField& ordem = filtros.field(QStringLiteral("ORDEM"));
        const DataField& anoFiltro = filtros.field(QStringLiteral("ANO"));
        const DataField& catec = filtros.field(QStringLiteral("CATEC"));
        for (filtros.first(); !filtros.eof(); filtros.next())
            if (ordem.asInteger() == item && anoFiltro.asString() == ano)
                lista << catec.asString();
    }
    if (lista.isEmpty())
        lista << kSemCategoria;
    return lista;
}

QVector<Quadro7::Linha> Quadro7::blocoA(const QDate& ini, const QDate& fim, const QString& uf)
{
    ContextoCatalogo contexto;
    contexto.ano = fim.year();
    contexto.layout = QStringLiteral("S");
    contexto.uf = uf;
    ContextoSaude saude;
    saude.dataFim = fim;
    saude.bimestre = QStringLiteral("6");
    const MontaAnexo12 anexo12(contexto, saude);
    const MontaAnexo12::Calculo calculo = anexo12.calculo();
    if (calculo == MontaAnexo12::Calculo::Nenhum)
        throw std::runtime_error(QStringLiteral("O Quadro 7 não está disponível para o exercício de %1: a receita de "
                                                "impostos e transferências é a do ANEXO XII - RREO, que não tem esse "
                                                "exercício.")
                                     .arg(fim.year())
                                     .toStdString());

    // One statement for the twelve items: the exercise's collections less their deductions.
    regras::Regra regra;
    regra.ate = fim;
    int ordem = 0;
    for (const ItemReceita& item : kItensA) {
        regras::ValorRegra valor{QStringLiteral("ITEM%1").arg(++ordem), {}};
        for (const TrechoDaLinha& t : calculo == MontaAnexo12::Calculo::PorClasse ? item.porClasse : item.porSubfuncao)
            if (const auto receita = anexo12.receitaDaLinha(t.linha, codigosDaParte(t.parte)))
                valor.parcelas += regras::arrecadacao(receita->receita, receita->deducao, ini);
        regra.valores << valor;
    }
    const BoundSql consulta = regra.consulta();
    SqlQuery q(m_conexao, consulta.sql, consulta.values);
    q.next();
    QVector<Linha> linhas;
    ordem = 0;
    for (const ItemReceita& item : kItensA) {
        linhas.append({ordem + 1, QString::fromUtf8(item.descricao), decimal(q.value(ordem))});
        ++ordem;
    }
    return linhas;
}

QVector<Quadro7::Linha> Quadro7::blocoB(const QDate& ini, const QDate& fim, const QString& ano)
{
    QStringList colunas = {QString::fromLatin1(kGastosFuncao10), QString::fromLatin1(kRestosLiquidados),
                           QString::fromLatin1(kRestosNaoProcessados), QString::fromLatin1(kInativos)};
    QVariantList parametros = {ini, fim, ini, fim, fim};
    for (int item = 5; item <= 7; ++item) {
        const QStringList lista = categorias(item, ano);
        colunas << porCategorias(lista.size());
        parametros << fim;
        for (const QString& c : lista)
            parametros << c;
    }
    colunas
        << QString::fromLatin1(kTransferencias).arg(QStringLiteral("(DD.CATEC LIKE '3.1%')"))
        << QString::fromLatin1(kTransferencias).arg(QStringLiteral("((DD.CATEC LIKE '3.3%') OR (DD.CATEC LIKE '4%'))"));
    parametros << fim << fim;

    SqlQuery q(m_conexao, QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(colunas.join(QStringLiteral(", "))),
               parametros);
    q.next();
    QVector<Linha> linhas;
    for (int i = 0; i < colunas.size(); ++i)
        linhas.append({i + 1, QString::fromUtf8(kDescricoesB[i]), decimal(q.value(i))});
    return linhas;
}

Quadro7::Resultado Quadro7::calcula()
{
    SqlQuery cliente(m_conexao, QStringLiteral("SELECT MEXER, EST FROM CADCLI"));
    const bool temCliente = cliente.next();
    const QString ano = temCliente ? cliente.value(0).toString().trimmed() : QString();
    const QString uf = temCliente ? cliente.value(1).toString().trimmed() : QString();
    const int exercicio = ano.toInt();
    const QDate ini(exercicio, 1, 1);
    const QDate fim(exercicio, 12, 31);

    Resultado r;
    r.blocoA = blocoA(ini, fim, uf);
    r.blocoB = blocoB(ini, fim, ano);
    r.impostosTotal = Decimal(0, 2);
    for (const Linha& l : r.blocoA)
        r.impostosTotal = r.impostosTotal + l.valor;
    r.impostos15 = quinzePorCento(r.impostosTotal);
    r.item10 = Decimal(0, 2);
    for (const Linha& l : r.blocoB)
        r.item10 = l.ordem <= 2 ? r.item10 + l.valor : r.item10 - l.valor;
    // Without block A revenue there is no base to apply the minimum to.
    if (r.impostosTotal.isZero()) {
        r.item11 = Decimal(0, 2);
    } else {
        r.item11 = percentual(r.item10, r.impostosTotal);
        r.item12 = textoAplicacao(r.item11);
    }
    return r;
}

QString Quadro7::textoAplicacao(const Decimal& percentual)
{
    const Decimal diferenca = percentual.rescaled(2) - Decimal(1500, 2);
    if (diferenca < Decimal(0, 2))
        return QStringLiteral("DÉFICIT ") + numero(diferenca) + QStringLiteral("%");
    return QStringLiteral("SUPERÁVIT +") + numero(diferenca) + QStringLiteral("%");
}

void Quadro7::montaRelatorio()
{
    Report& r = m_relQuadro7;
    r.name = QStringLiteral("RelQuadro7");
    r.title = QStringLiteral("QUADRO Nº 7");
    r.orientation = QPageLayout::Portrait;
    const double w = r.printableWidthMm();
    const double wValor = 35;
    ReportFont negrito;
    negrito.pointSize = 9;
    negrito.bold = true;
    ReportFont grande = negrito;
    grande.pointSize = 11;
    ReportFont normal;
    normal.pointSize = 8;

    ReportBand& topo = r.pageHeader;
    topo.addLabel(QStringLiteral("ppQuadro"), QRectF(0, 0, w, 5), QStringLiteral("QUADRO Nº 7"), grande,
                  ReportAlign::Center);
    topo.addLabel(QStringLiteral("EntidadeNome"), QRectF(0, 6, w, 5), QString(), grande, ReportAlign::Center);
    topo.addLabel(QStringLiteral("ppTitulo"), QRectF(0, 12, w, 4.5),
                  QStringLiteral("DEMONSTRATIVO DAS RECEITAS E DESPESAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE"),
                  negrito, ReportAlign::Center);
    topo.height = 19;

    auto secao = [&](const QString& nome, const QString& titulo, const QString& cabecalho,
                     ClientDataSet& linhas) -> ReportSection& {
        ReportSection& s = r.addSection(nome);
        s.title.addLabel(nome + QStringLiteral("Titulo"), QRectF(0, 1, w, 4.5), titulo, negrito);
        s.title.height = 6;
        s.heads = {{nome + QStringLiteral("Descricao"), 0, 0, 1, 1, cabecalho},
                   {nome + QStringLiteral("Valor"), 0, 1, 1, 1, QStringLiteral("VALOR")}};
        s.headRowHeight = 4.5;
        ReportColumn descricao;
        descricao.field = QStringLiteral("DESCRICAO");
        descricao.width = w - wValor;
        descricao.wrap = true;
        ReportColumn valor;
        valor.field = QStringLiteral("VALOR");
        valor.width = wValor;
        valor.align = ReportAlign::Right;
        valor.decimals = 2;
        s.columns = {descricao, valor};
        s.rows = std::make_shared<ReportDataSetRows>(linhas);
        s.font = normal;
        return s;
    };
    auto total = [&](ReportBand& banda, const QString& nome, double y, const QString& texto) {
        banda.addLabel(nome + QStringLiteral("Texto"), QRectF(0, y, w - wValor, 4.5), texto, negrito);
        banda.addLabel(nome, QRectF(w - wValor, y, wValor, 4.5), QString(), negrito, ReportAlign::Right);
    };

    ReportSection& a =
        secao(QStringLiteral("BlocoA"), QStringLiteral("BLOCO A - RECEITAS DA SAÚDE"),
              QStringLiteral("RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS"), m_cdsQuadro7A);
    total(a.summary, QStringLiteral("TotalImpostos"), 1, QStringLiteral("TOTAL DOS IMPOSTOS E TRANSFERÊNCIAS (I)"));
    total(a.summary, QStringLiteral("Impostos15"), 6,
          QStringLiteral("Valor a aplicar: 15% de (I) conforme art. 77 do ADCT"));
    a.summary.height = 12;

    ReportSection& b =
        secao(QStringLiteral("BlocoB"), QStringLiteral("BLOCO B - DEMONSTRATIVO DAS DESPESAS PARA FINS DE LIMITE"),
              QStringLiteral("DESPESAS PRÓPRIA COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE"), m_cdsQuadro7B);
    total(b.summary, QStringLiteral("Item10B"), 1, QStringLiteral("(=) Despesas com Recursos Próprios"));
    total(b.summary, QStringLiteral("Item11B"), 6, QStringLiteral("PERCENTUAL APLICADO"));
    total(b.summary, QStringLiteral("Item12B"), 11, QStringLiteral("SUPERÁVIT / DÉFICIT DE APLICAÇÃO"));
    b.summary.height = 17;

    ReportBand& rodape = r.pageFooter;
    rodape.height = 5;
    rodape.add(ReportElement::PrintDate, QStringLiteral("ppData"), QRectF(0, 1, w / 2, 3.5));
    rodape.add(ReportElement::PageNumber, QStringLiteral("ppPagina"), QRectF(w / 2, 1, w / 2, 3.5)).align =
        ReportAlign::Right;

    // The values of the last computation, written when the report is laid out.
    r.element(QStringLiteral("TotalImpostos"))->onPrint = [this](ReportElement& e) {
        e.text = numero(m_resultado.impostosTotal);
    };
    r.element(QStringLiteral("Impostos15"))->onPrint = [this](ReportElement& e) {
        e.text = numero(m_resultado.impostos15);
    };
    r.element(QStringLiteral("Item10B"))->onPrint = [this](ReportElement& e) { e.text = numero(m_resultado.item10); };
    r.element(QStringLiteral("Item11B"))->onPrint = [this](ReportElement& e) {
        e.text = numero(m_resultado.item11) + QStringLiteral("%");
    };
    r.element(QStringLiteral("Item12B"))->onPrint = [this](ReportElement& e) { e.text = m_resultado.item12; };
}

void Quadro7::imprimir()
{
    m_resultado = calcula();
    const auto cliente = SqlQuery::firstValue(m_conexao.database(), QStringLiteral("SELECT CLNT1 FROM CADCLI"));
    m_relQuadro7.element(QStringLiteral("EntidadeNome"))->text = cliente ? cliente->toString().trimmed() : QString();

    m_cdsQuadro7A.emptyDataSet();
    for (const Linha& l : m_resultado.blocoA) {
        m_cdsQuadro7A.append();
        m_cdsQuadro7A.field(QStringLiteral("ORDEM")).setInteger(l.ordem);
        m_cdsQuadro7A.field(QStringLiteral("DESCRICAO")).setString(l.descricao);
        m_cdsQuadro7A.field(QStringLiteral("VALOR")).setFloat(l.valor.toDouble());
        m_cdsQuadro7A.post();
    }
    m_cdsQuadro7B.emptyDataSet();
    for (const Linha& l : m_resultado.blocoB) {
        m_cdsQuadro7B.append();
        m_cdsQuadro7B.field(QStringLiteral("ORDEM")).setInteger(l.ordem);
        m_cdsQuadro7B.field(QStringLiteral("DESCRICAO")).setString(l.descricao);
        m_cdsQuadro7B.field(QStringLiteral("VALOR")).setFloat(l.valor.toDouble());
        m_cdsQuadro7B.field(QStringLiteral("VALOR_NEGATIVO")).setFloat(-l.valor.toDouble());
        m_cdsQuadro7B.post();
    }
    m_cdsQuadro7A.first();
    m_cdsQuadro7B.first();
    imprimeRelatorio(m_relQuadro7);
}
