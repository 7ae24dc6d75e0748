/*
 * Fills ANEXO_RGF_05 with cash availability and the outstanding commitments to be set against it,
 * and derives the balance left before and after the exercise's own commitments. preparar picks the
 * plan for the layout and entity type and, where the layout has one, reads the court's relation of
 * sources. calcular then takes one of two paths: fixed lines filled by calculaLinha, or, for a
 * state plan, one row per source added by preencheEstadual. Both end in atribuiValores, which
 * holds the column arithmetic. Sums come last and work on the rows already filled.
 */
#include "annexes/rgf/RgfAnexo5.h"

#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/engine/ParametrosStn.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/engine/SomaDeLinhas.h"
#include "app/XmlDataPacketStore.h"
#include "platform/ClientDataSet.h"
#include "platform/DataSetError.h"
#include "platform/FbDatabase.h"
#include "platform/Money.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

namespace {

const QString kRestos = QStringLiteral("RESTOS");
const QString kNomeAnexo = QStringLiteral("ANEXO V - RGF");
const QString kDisp = QStringLiteral("DISP_CAIXA");
const QString kLiqAnt = QStringLiteral("RESTOS_LIQUIDADOS_ANTERIORES");
const QString kLiqExerc = QStringLiteral("RESTOS_LIQUIDADOS_EXERC");
const QString kEmpAnt = QStringLiteral("RESTOS_EMPENHADOS_ANTERIORES");
const QString kDemais = QStringLiteral("RESTOS_DEMAIS_OBRIG");
const QString kInsu = QStringLiteral("RESTOS_INSU");
const QString kDispAnt = QStringLiteral("RESTOS_DISP_LIQ_ANT");
const QString kEmpExerc = QStringLiteral("RESTOS_EMPENHADOS_EXERC");
const QString kCancelados = QStringLiteral("RESTOS_CANCELADOS");
const QString kDispApos = QStringLiteral("RESTOS_DISP_LIQ_APOS");

// The state court layouts that keep a relation of resource sources to the court's groups: only the
// RO court's; any other state court's layout finds every group empty.
const Edicao<bool> kRelacaoRgf5[] = {
    {0, kSemFim, "RO/N", true},
};

} // namespace

const QString RgfAnexo5::kRelacaoFontes = QStringLiteral("RELACAO_XML_RGF05_SIGAP.XML");

// pedido.conexao is dereferenced and must not be null. The entity type is trimmed and upper-cased
// once, because the same text selects the plan and is part of the key of the stored rows.
RgfAnexo5::RgfAnexo5(const PedidoAnexo& pedido)
    : AnnexModule(pedido, QStringLiteral("ANEXO_RGF_05"), colunasValores(), pedido.layoutStn),
      m_conexao(*pedido.conexao), m_tipoEntidade(pedido.tipoEntidade.trimmed().toUpper())
{
    setObjectName(QStringLiteral("DM_RGF_ANEXO5"));
    // Lets calcular prepare the rules of all the lines together; calculaLinha keeps a path with
    // one query per line for when grouping is off.
    usaMovimentosAgrupados(true);
    m_dmSTN = std::make_unique<ParametrosStn>(conexao());
}

RgfAnexo5::~RgfAnexo5() = default;

QStringList RgfAnexo5::colunasValores()
{
    // Literals, not the constants above: callers may ask before this unit's statics are built.
    return {QStringLiteral("DISP_CAIXA"),
            QStringLiteral("RESTOS_LIQUIDADOS_ANTERIORES"),
            QStringLiteral("RESTOS_LIQUIDADOS_EXERC"),
            QStringLiteral("RESTOS_EMPENHADOS_ANTERIORES"),
            QStringLiteral("RESTOS_DEMAIS_OBRIG"),
            QStringLiteral("RESTOS_INSU"),
            QStringLiteral("RESTOS_DISP_LIQ_ANT"),
            QStringLiteral("RESTOS_EMPENHADOS_EXERC"),
            QStringLiteral("RESTOS_CANCELADOS"),
            QStringLiteral("RESTOS_DISP_LIQ_APOS")};
}

ChavePeriodo RgfAnexo5::chavePeriodo() const
{
    // The key is the layout and the entity type, with no period column.
    ChavePeriodo chave;
    chave.coluna(QStringLiteral("LAYOUT_STN"), layoutStn()).coluna(QStringLiteral("TIPO_ENTIDADE"), m_tipoEntidade);
    return chave;
}

ContextoRgf5 RgfAnexo5::contextoRgf5(int ano) const
{
    // Carries whatever m_relacao holds at the moment of the call, so the relation has to be read
    // before a catalogue is built from this context.
    ContextoRgf5 c;
    c.catalogo = contextoCatalogo();
    c.catalogo.ano = ano;
    c.tipoEntidade = m_tipoEntidade;
    c.relacao = m_relacao;
    return c;
}

const MontaAnexoRgf5& RgfAnexo5::catalogoRgf5() const
{
    // The cast holds because preparar defines the catalogue as a MontaAnexoRgf5; call this only
    // after a preparar that did not refuse.
    return static_cast<const MontaAnexoRgf5&>(catalogo());
}

// --- preparation -----------------------------------------------------------------------------

QString RgfAnexo5::preparar()
{
    // leRelacao appends, so without this a second run would hold every source twice, and a refused
    // run could leave some behind.
    m_relacao.clear();
    if (m_tipoEntidade.isEmpty())
        return QStringLiteral("Tipo de entidade não informado para o %1.").arg(kNomeAnexo);
    // calcular and setSomaLinhas dereference the plan, so a layout and entity type without one are
    // refused here.
    if (!MontaAnexoRgf5::plano(varianteAnexo(), m_tipoEntidade))
        return textoIndisponivel(kNomeAnexo);
    if (temRelacao()) {
        const QString recusa = leRelacao();
        if (!recusa.isEmpty())
            return recusa;
    }
    defineCatalogo(std::make_unique<MontaAnexoRgf5>(contextoRgf5(ano())));
    return {};
}

bool RgfAnexo5::temRelacao() const
{
    // edicaoDe gives null when no entry covers the variant, which counts as having no relation.
    const bool* relacao = edicaoDe(varianteAnexo(), kRelacaoRgf5);
    return relacao && *relacao;
}

QString RgfAnexo5::leRelacao()
{
    ClientDataSet cds;
    try {
        // The stored relation only: it comes with the court's installation.
        XmlDataPacketStore store(m_conexao, &m_conexao);
        store.loadXmlDb(cds, kRelacaoFontes, true);
    } catch (const DataSetError& e) {
        return QStringLiteral("A relação de fontes %1 não pôde ser lida: %2").arg(kRelacaoFontes, e.text());
    }
    // A relation without fields is taken as empty, not as an error: the run goes on with no
    // related sources.
    if (cds.fieldCount() == 0)
        return {};
    const QStringList colunas = {QStringLiteral("RELACIONAR"), QStringLiteral("FONGRUPO"), QStringLiteral("FONCODIGO"),
                                 QStringLiteral("FONRO")};
    // The columns are checked before the loop, so that an incomplete relation is refused with the
    // name of the missing one.
    for (const QString& c : colunas)
        if (!cds.findField(c))
            return QStringLiteral("A relação de fontes %1 não pôde ser lida: falta a coluna %2.")
                .arg(kRelacaoFontes, c);
    // The relation is read whole: a filter left on would drop sources from their groups.
    cds.setFiltered(false);
    int linha = 0;
    for (cds.first(); !cds.eof(); cds.next()) {
        ++linha;
        bool ok = false;
        // An empty or non-numeric group refuses the whole run, naming the row counted from 1,
        // instead of placing the source in group 0.
        const int grupo = cds.field(colunas.at(0)).asString().trimmed().toInt(&ok);
        if (!ok)
            return QStringLiteral("A relação de fontes %1 não pôde ser lida: o grupo \"%2\" da linha %3 não é um "
                                  "número.")
                .arg(kRelacaoFontes, cds.field(colunas.at(0)).asString())
                .arg(linha);
        // The source is identified by its three parts trimmed and joined without a separator: "
        // 1", "500 " and "00" become "150000".
        m_relacao << FonteRelacionada{grupo, cds.field(colunas.at(1)).asString().trimmed() +
                                                 cds.field(colunas.at(2)).asString().trimmed() +
                                                 cds.field(colunas.at(3)).asString().trimmed()};
    }
    return {};
}

// --- calculation -----------------------------------------------------------------------------

void RgfAnexo5::calcular()
{
    // The catalogue's lines are inserted first; both paths below and the sums work on those rows.
    setLinhasRelatorio();
    if (catalogoRgf5().plano()->estadual()) {
        preencheEstadual();
    } else {
        {
            // The count must be known before calculaLinhasSql, since calculaLinha multiplies by
            // it. The inner block ends the query as soon as the number is read.
            SqlQuery q(leitura(conexao()), QStringLiteral("SELECT COUNT(*) FROM CADCLI"));
            m_clientes = q.next() ? q.value(0).toLongLong() : 0;
        }
        // Every line's rule is read from the run's grouped movements, all of them at once.
        if (agrupaMovimentos()) {
            QVector<regras::Regra> regras;
            // Lines without a rule of this type are left out; calculaLinha skips them in the same
            // way.
            for (const LinhaAnexo& l : catalogo().linhas(kRestos))
                if (std::optional<regras::Regra> r = catalogo().regraDoTipo(l.codigo, MontaAnexoRgf5::Restos))
                    regras << *r;
            execucao().prepara(conexao(), leitura(conexao()), regras);
        }
        calculaLinhasSql(kRestos);
    }
    // The sums run last, over values already divided and rounded.
    setSomaLinhas();
}

void RgfAnexo5::calculaLinha(int codigo, const QString& secao)
{
    Q_UNUSED(secao);
    const std::optional<regras::Regra> regra = catalogo().regraDoTipo(codigo, MontaAnexoRgf5::Restos);
    // A line without a rule is left as it was inserted; its amounts can only come from the sums.
    if (!regra)
        return;
    QVariantMap lidos;
    if (agrupaMovimentos()) {
        lidos = execucao().valores(conexao(), leitura(conexao()), *regra);
    } else {
        const BoundSql c = regra->consulta();
        SqlQuery q(leitura(conexao()), c.sql, c.values);
        // Names are upper-cased because atribuiValores asks for the columns by the upper-case
        // names of colunasValores().
        if (q.next())
            for (const regras::ValorRegra& v : regra->valores)
                lidos.insert(v.nome.toUpper(), q.value(v.nome));
    }
    // The line counts its values once per CADCLI row; with none it has no amount.
    atribuiValores([this, &lidos](const QString& coluna) {
        // The product is taken in cents to stay exact: 10.05 with two rows is 1005 * 2 = 2010, or
        // 20.10.
        return m_clientes == 0 ? QVariant() : decimal(Money::cents(lidos.value(coluna)) * m_clientes);
    });
}

void RgfAnexo5::atribuiValores(const std::function<QVariant(const QString&)>& valor)
{
    ClientDataSet& l = linhas();
    // Stores the value and also returns it, so the balances below are computed from the same
    // figures the row shows.
    const auto le = [&](const QString& coluna) {
        const double v = valorLido(valor(coluna));
        l.field(coluna).setFloat(v);
        return v;
    };
    const double a = le(kDisp);
    const double b = le(kLiqAnt);
    const double c = le(kLiqExerc);
    const double d = le(kEmpAnt);
    const double e = le(kDemais);
    const double f = le(kInsu);
    // Availability less the four kinds of obligations and less f: 1,000.00 - (200.00 + 100.00 +
    // 50.00 + 30.00) - 20.00 = 600.00. With h at 150.00 the last column becomes 450.00. Neither
    // balance is asked of the source.
    const double g = Money::round(a - (c + b + d + e) - f, 2);
    l.field(kDispAnt).setFloat(g);
    const double h = le(kEmpExerc);
    // The cancelled amount is stored for information and takes no part in either balance.
    le(kCancelados);
    l.field(kDispApos).setFloat(Money::round(g - h, 2));
}

// One row per source under each line of the court's groups, in the order of the sources (group, code,
// sub-code) as the group's rule's statement gives them; CODIGO stays empty on them.
void RgfAnexo5::preencheEstadual()
{
    ClientDataSet& l = linhas();
    bool nomesLidos = false;
    for (const MontaAnexoRgf5::GrupoEstadual& g : MontaAnexoRgf5::gruposEstaduais()) {
        const BoundSql c = catalogoRgf5().consultaDaLinha(g.codigo);
        // A group without a statement gets no source rows; its heading still receives a total of 0
        // in somaNiveisEstaduais.
        if (c.sql.isEmpty())
            continue;
        // The names are read only once, and only if some group has a statement to run.
        if (!nomesLidos) {
            leNomesDasFontes();
            nomesLidos = true;
        }
        SqlQuery q(leitura(conexao()), c.sql, c.values);
        // The sources are numbered 10, 20, 30 and so on within each group. Starting above 0
        // matters: fazSomaRestosRo takes NIVEL_3 = 0 as the row that receives a total.
        int nivel3 = 10;
        while (q.next()) {
            acrescentaLinha();
            l.field(QStringLiteral("NIVEL_1")).setInteger(g.nivel1);
            l.field(QStringLiteral("NIVEL_2")).setInteger(g.nivel2);
            l.field(QStringLiteral("NIVEL_3")).setInteger(nivel3);
            l.field(QStringLiteral("TIPO_RELATORIO")).setString(kRestos);
            // fazSomaRestosRo recognises the source rows by this mark when it totals their group.
            l.field(QStringLiteral("FILTRO")).setString(QStringLiteral("SQL"));
            l.field(QStringLiteral("DESCRICAO"))
                .setString(QStringLiteral("     ") + descricaoDaFonte(q.value(QStringLiteral("CHAVE1")),
                                                                      q.value(QStringLiteral("CHAVE2")),
                                                                      q.value(QStringLiteral("CHAVE3"))));
            atribuiValores([&q](const QString& coluna) { return q.value(coluna); });
            l.post();
            nivel3 += 10;
        }
    }
}

void RgfAnexo5::leNomesDasFontes()
{
    m_nomesDosSubcodigos.clear();
    m_nomesDosCodigos.clear();
    {
        SqlQuery q(leitura(conexao()),
                   QStringLiteral("SELECT FONRO, DESCRICAO FROM FONRO WHERE DESCRICAO IS NOT NULL"));
        while (q.next())
            m_nomesDosSubcodigos.insert(q.value(0).toLongLong(), q.value(1).toString());
    }
    SqlQuery q(leitura(conexao()),
               QStringLiteral("SELECT FONCODIGO, FONCODIGODESC FROM FONCODIGO WHERE FONCODIGODESC IS NOT NULL"));
    // Codes are stored without trailing blanks, and descricaoDaFonte strips them from its key too;
    // both sides must do the same for a lookup to match.
    while (q.next())
        m_nomesDosCodigos.insert(regras::semBrancosFinais(q.value(0).toString()).toString(), q.value(1).toString());
}

QString RgfAnexo5::descricaoDaFonte(const QVariant& grupo, const QVariant& codigo, const QVariant& subcodigo) const
{
    // The sub-code's name, else the code's, as the keys compare ("=": the code without its trailing
    // blanks); without either the source has no description.
    QString nome;
    // A key that is not in the map gives a null string, and that is what lets the code's name be
    // tried next.
    if (!AnnexModule::nulo(subcodigo))
        nome = m_nomesDosSubcodigos.value(subcodigo.toLongLong());
    if (nome.isNull() && !AnnexModule::nulo(codigo))
        nome = m_nomesDosCodigos.value(regras::semBrancosFinais(codigo.toString()).toString());
    if (nome.isNull())
        return {};
    // Each part in two characters: the last two of "00" followed by it ("00" where it is null).
    const auto dois = [](const QVariant& v) {
        // Group 1, code 15 and sub-code 3 give "(01.15.03) " before the name; a longer part keeps
        // its last two characters, so 123 becomes "23".
        return (QStringLiteral("00") + (AnnexModule::nulo(v) ? QStringLiteral("00") : v.toString())).right(2);
    };
    return QLatin1Char('(') + dois(grupo) + QLatin1Char('.') + dois(codigo) + QLatin1Char('.') + dois(subcodigo) +
           QStringLiteral(") ") + nome;
}

// --- the catalogue's named steps -------------------------------------------------------------

void RgfAnexo5::setLinhasRelatorio()
{
    insereLinhas(catalogo().linhas());
}

void RgfAnexo5::setSomaLinhas()
{
    somaLinhasDoPlano(*catalogoRgf5().plano());
}

void RgfAnexo5::insereLinhasDoPlano(const PlanoRgf5& plano)
{
    insereLinhas(plano.linhas());
}

void RgfAnexo5::somaLinhasDoPlano(const PlanoRgf5& plano)
{
    if (plano.estadual())
        somaNiveisEstaduais();
    else
        aplicaSomas(plano.somas());
}

void RgfAnexo5::somaNiveisEstaduais()
{
    // The totals climb level by level, and each step reads what the previous one wrote: sources
    // into their group, rows marked SOMA into level 1, rows marked SOMA2 into the row 3.0.0.
    // Changing the order would add up rows not yet totalled.
    for (const MontaAnexoRgf5::GrupoEstadual& g : MontaAnexoRgf5::gruposEstaduais())
        fazSomaRestosRo(g.nivel1, g.nivel2, QStringLiteral("SQL"), 2);
    fazSomaRestosRo(1, 0, QStringLiteral("SOMA"), 1);
    fazSomaRestosRo(2, 0, QStringLiteral("SOMA"), 1);
    fazSomaRestosRo(3, 0, QString(), 0);
}

BoundSql RgfAnexo5::consultaDoPlano(const PlanoRgf5& plano, int codigo) const
{
    // Uses a temporary catalogue over the given plan, so the one defined for the run is not
    // replaced.
    return MontaAnexoRgf5(contextoRgf5(ano()), &plano).consultaDaLinha(codigo);
}

// --- sums ------------------------------------------------------------------------------------

void RgfAnexo5::fazSomaRestos(const QString& codigoSoma, const QString& codigoSql)
{
    // A text that is not a number becomes code 0.
    fazSoma(codigoSoma.toInt(), codigoSql);
}

// Adds up the rows that match and writes the total to one heading. quantosNiveis says how many
// levels must match: 2 uses both, 1 only nivel1, and any other value takes every SOMA2 row and
// ignores the other three arguments' levels and filter.
void RgfAnexo5::fazSomaRestosRo(int nivel1, int nivel2, const QString& filtroSoma, int quantosNiveis)
{
    ClientDataSet& l = linhas();
    // The filter is switched off so that both passes see every row; it is not switched on again
    // here, and the cursor is left where the last pass stopped.
    l.setFiltered(false);
    const QStringList colunas = colunasValores();
    QVector<double> total(colunas.size(), 0.0);
    const auto inteiro = [&l](const char* nome) {
        const DataField& f = l.field(QLatin1String(nome));
        // A null level counts as 0, so a heading with no NIVEL_3 is still found as a target.
        return f.isNull() ? 0 : int(f.asInteger());
    };
    for (l.first(); !l.eof(); l.next()) {
        const QString filtro = l.field(QStringLiteral("FILTRO")).asString();
        bool conta = false;
        if (quantosNiveis == 2)
            conta = inteiro("NIVEL_1") == nivel1 && inteiro("NIVEL_2") == nivel2 && filtro == filtroSoma;
        else if (quantosNiveis == 1)
            conta = inteiro("NIVEL_1") == nivel1 && filtro == filtroSoma;
        else
            conta = filtro == QLatin1String("SOMA2");
        if (!conta)
            continue;
        // All ten columns are added, the two balances included. As these are plain differences,
        // their sum agrees with the difference of the summed columns.
        for (int i = 0; i < colunas.size(); ++i)
            total[i] += l.field(colunas.at(i)).asFloat();
    }
    // The target is nivel1.nivel2.0 for two levels, nivel1.0.0 for one and 3.0.0 otherwise.
    // Sources 1.1.10 with 100.00 and 1.1.20 with 50.00 put 150.00 in 1.1.0.
    const int alvo1 = quantosNiveis == 2 || quantosNiveis == 1 ? nivel1 : 3;
    const int alvo2 = quantosNiveis == 2 ? nivel2 : 0;
    for (l.first(); !l.eof(); l.next()) {
        if (inteiro("NIVEL_1") != alvo1 || inteiro("NIVEL_2") != alvo2 || inteiro("NIVEL_3") != 0)
            continue;
        l.edit();
        for (int i = 0; i < colunas.size(); ++i)
            l.field(colunas.at(i)).setFloat(Money::round(total.at(i), 2));
        l.post();
        // Only the first matching row receives the total; if none matches, the total is dropped
        // without an error.
        return;
    }
}
