/*
 * Prints a four-block statement of education revenue and spending from an annex packet on disk and
 * four database queries. The constructor lays out the report once and binds its sections to the
 * block datasets; each call of imprimir() refills those datasets and prints. The blocks have to be
 * computed in order, because the revenue total of block A and the fund result of block B both
 * enter block D. Rows are addressed by CODIGO, the 1-based position of their text in the arrays
 * below, so inserting or moving a text changes the codes used in the maps, the totals and
 * imprimir().
 */
#include "statements/Quadro06_012_2016.h"

#include "app/ImprimeRelatorio.h"
#include "app/XmlDataPacketStore.h"
#include "platform/DialogSeam.h"
#include "platform/SqlConnection.h"
#include "statements/RelatorioDemonstrativo.h"

#include <map>

namespace RD = RelatorioDemonstrativo;

namespace {

// Every amount is brought to four decimal places before it is stored or added, so sums and zero
// defaults share one scale.
constexpr int kEscala = 4;

// Rows 1 to 12 are filled from the packet through kLinhasBlocoA. Rows 13 and 14, the total and its
// quarter, are computed in imprimir() and must not appear in that map.
const char* const kBlocoA[] = {
    "Imposto sobre a Propriedade Predial e Territorial Urbana - IPTU",
    "Imposto sobre Transmissão Inter Vivos - ITBI",
    "Imposto sobre Serviços de Qualquer Natureza - ISS",
    "Imposto de Renda Retido na Fonte - IRRF",
    "Dívida Ativa Tributária",
    "Multas, Juros de Mora e AtualizaçãoMonetáriadeImpostoseDívidaAtiva (Proveniente de Impostos).",
    "Cota Parte do FPM",
    "Cota Parte do ICMS",
    "ICMS - Desoneração - LC nº 87/1996",
    "Cota Parte do IPI-Exportação",
    "Cota Parte do ITR",
    "Cota Parte do IPVA",
    "TOTAL DOS IMPOSTOS E TRANSFERÊNCIAS (I)",
    "Valor a aplicar: 25% de (I) conforme art. 212 da Constituição Federal",
};

const char* const kBlocoC[] = {
    "1. PAGAMENTO DOS PROFISSIONAIS DO MAGISTÉRIO",
    "1.1. Com Educação Infantil",
    "1.2. Com Ensino Fundamental",
    "2. DEDUÇÕES",
    "2.1. Restos a pagar não-processados",
    "3. VALOR LÍQUIDO PAGO AOS PROFISSIONAIS DO MAGISTÉRIO (1 - 2)",
    "4. RECEITAS RECEBIDAS DO FUNDEB (Item 2 do QUADRO B)",
    "5. PERCENTUAL APLICADO NA REMUNERAÇÃO DOS PROFISSIONAIS DO MAGISTÉRIO ((3/4) X 100)",
};

// The same text occurs under both stages, so a row can be told apart only by its position:
// "Despesas custeadas com recursos do FUNDEB" is row 3 under 1.1 and row 7 under 1.2.
const char* const kBlocoD[] = {
    "1. DESPESAS COM AÇÕES TÍPICAS DE MDE (1.1 + ... + 1.4)",
    "1.1 Educação Infantil",
    "Despesas custeadas com recursos do FUNDEB",
    "Despesas custeadas com outros Recursos de Impostos",
    "Restos a pagar não-processados pagos no exercício",
    "1.2. Ensino Fundamental",
    "Despesas custeadas com recursos do FUNDEB",
    "Despesas custeadas com outros Recursos de Impostos",
    "Restos a pagar não-processados pagos no exercício",
    "1.3. Diferença Negativa do FUNDEB (Item 3 do QUADRO B)",
    "1.4. Outros (especificar)",
    "2. DEDUÇÕES (2.1 + ... + 2.9)",
    "2.1. Despesas indevidas com a MDE",
    "2.2. Diferença positiva do FUNDEB (Item 3 do QUADRO B)",
    "2.3. Complementação da União ao FUNDEB (Item 2.2 do QUADRO B)",
    "2.4. Salário Educação",
    "2.5. Cancelamento, no exercício, de restos a pagar processados",
    "2.6. Restos a Pagar não-processados inscritos no exercício",
    "2.7. Receita de Aplicação Financeira dos Recursos do FUNDEB (Item 2.3 do QUADRO B)",
    "2.8. Receita de Aplicação Financeira dos Recursos de Convênios",
    "2.9. Despesas realizadas com recursos transferidos através de convênio/acordos/congêneres",
    "3. TOTAL DAS DESPESAS PARA FINS DE LIMITE (1 - 2)",
    "4. TOTAL DA RECEITA DE IMPOSTOS E TRANSFERÊNCIAS ( I )",
    "5. PERCENTUAL APLICADO NA MDE ((3/4) x 100)",
};

// Annex lines summed into each row of block A.
const std::map<int, int> kLinhasBlocoA = {
    {3, 1},  {4, 1},  {7, 1},  {9, 2},  {10, 2}, {13, 2},  {15, 3},  {16, 3},  {19, 3},
    {21, 4}, {22, 4}, {25, 4}, {5, 5},  {11, 5}, {17, 5},  {23, 5},  {6, 6},   {12, 6},
    {18, 6}, {24, 6}, {33, 7}, {36, 8}, {37, 9}, {38, 10}, {39, 11}, {40, 12},
};

// Block D: annex line -> row.
const std::map<int, int> kLinhasBlocoD = {
    {82, 2}, {83, 3}, {84, 4}, {85, 6}, {86, 7}, {87, 8}, {91, 11}, {63, 15}, {64, 19}, {98, 18}, {99, 17}, {50, 20},
};

// Block D's totals: 1 the expenses (1.1 to 1.4), 12 the deductions (2.1 to 2.9).
const int kDespesasBlocoD[] = {2, 6, 10, 11};
// Rows 13 to 21 are the details 2.1 to 2.9. Row 12 is their total and stays out, or it would be
// added to itself.
const int kDeducoesBlocoD[] = {13, 14, 15, 16, 17, 18, 19, 20, 21};

Decimal exato(const Decimal& d)
{
    return d.rescaled(kEscala);
}

// A null amount counts as zero, so a blank in the packet or an SQL sum over no rows does not
// disturb the totals.
Decimal quantia(const DataField& f)
{
    return f.isNull() ? Decimal(0, kEscala) : exato(f.asDecimal());
}

// Resets a block to its n texts with zero amounts. The fields are added only on the first call,
// since the dataset is a member and keeps them between prints; emptying it discards the rows of
// the previous print. The texts must be UTF-8 and n must not exceed their array.
void criaBloco(ClientDataSet& bloco, const char* const* textos, int n)
{
    bloco.close();
    if (bloco.fieldCount() == 0) {
        bloco.addField(QStringLiteral("CODIGO"), FieldType::Int32);
        bloco.addField(QStringLiteral("NOME"), FieldType::String, 250);
        bloco.addField(QStringLiteral("VALOR"), FieldType::Currency);
    }
    bloco.setIndexFieldNames(QString());
    bloco.createDataSet();
    bloco.emptyDataSet();
    for (int i = 0; i < n; ++i) {
        bloco.append();
        bloco.field(QStringLiteral("CODIGO")).setInteger(i + 1);
        bloco.field(QStringLiteral("NOME")).setString(QString::fromUtf8(textos[i]));
        bloco.field(QStringLiteral("VALOR")).setDecimal(Decimal(0, kEscala));
        bloco.post();
    }
    // Set only after filling: the block is then read in CODIGO order, which is the order of the
    // texts.
    bloco.setIndexFieldNames(QStringLiteral("CODIGO"));
}

} // namespace

const QString Quadro06_012_2016::kAviso =
    QStringLiteral("Para efetuar a importação para o Anexo 11 do Qult é necessário efetuar a Geração do Anexo 8 do "
                   "RREO (Port.553) para o Bimestre de Referência!!!");
const QString Quadro06_012_2016::kPacote = QStringLiteral("RREO_ANEXO08.XML");

// The prefixes 12.361, 12.365, 12.366 and 12.367 are combined with TIPO 'FM', so only commitments
// meeting both conditions are summed.
const QString Quadro06_012_2016::kSqlVadem = QStringLiteral(
    "SELECT COALESCE(SUM(A.VADEM),0) AS VADEM FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE "
    "B.RPROC = 'N' AND (((A.CFPRO_ANT LIKE '12.365%') OR (A.CFPRO_ANT LIKE '12.361%') OR (A.CFPRO_ANT LIKE "
    "'12.366%') OR (A.CFPRO_ANT LIKE '12.367%')) AND (B.TIPO LIKE 'FM')) ");

// Takes payments made in the year held in CADCLI.MEXER, under 12.365 with EDCRECHE = 'S'. Types FM
// and FO count whatever their VINCODIGO; types EI and ED count only if its TIPO is 'R' or null.
// The null test also admits commitments without a matching VINCODIGO row, which the left join
// keeps.
const QString Quadro06_012_2016::kSqlInfantil = QStringLiteral(
    "SELECT COALESCE(SUM(A.VALOR),0) AS VALOR FROM RATEIO_PAGAMENTO R INNER JOIN DESPES A ON A.PKEMP = R.PKEMP "
    "INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = A.VINGRUPO AND "
    "VINCODIGO.VINCODIGO = A.VINCODIGO WHERE DESDIS.RPROC = 'N' AND EXTRACT(YEAR FROM R.DTLAN) = (SELECT MEXER "
    "FROM CADCLI) AND (((A.CFPRO_ANT LIKE '12.365%') AND (DESDIS.TIPO LIKE 'FM' OR DESDIS.TIPO LIKE 'FO') AND "
    "(DESDIS.EDCRECHE = 'S'))     OR ((A.CFPRO_ANT LIKE '12.365%') AND (DESDIS.TIPO LIKE 'EI' OR DESDIS.TIPO "
    "LIKE 'ED') AND (VINCODIGO.TIPO = 'R' OR VINCODIGO.TIPO IS NULL) AND (DESDIS.EDCRECHE = 'S'))) ");

// Built like kSqlInfantil, with different stages. FM and FO count under 12.361, 12.366 and 12.367,
// but EF and ED only under 12.361, again with VINCODIGO.TIPO 'R' or null. EDCRECHE plays no part
// here.
const QString Quadro06_012_2016::kSqlFundamental = QStringLiteral(
    "SELECT COALESCE(SUM(A.VALOR),0) AS VALOR FROM RATEIO_PAGAMENTO R INNER JOIN DESPES A ON A.PKEMP = R.PKEMP "
    "INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = A.VINGRUPO AND "
    "VINCODIGO.VINCODIGO = A.VINCODIGO WHERE DESDIS.RPROC = 'N' AND EXTRACT(YEAR FROM R.DTLAN) = (SELECT MEXER "
    "FROM CADCLI) AND ((((A.CFPRO_ANT LIKE '12.361%') OR (A.CFPRO_ANT LIKE '12.366%') OR (A.CFPRO_ANT LIKE "
    "'12.367%')) AND (DESDIS.TIPO LIKE 'FM' OR DESDIS.TIPO LIKE 'FO'))     OR ((A.CFPRO_ANT LIKE '12.361%') AND "
    "(DESDIS.TIPO LIKE 'EF' OR DESDIS.TIPO LIKE 'ED') AND (VINCODIGO.TIPO = 'R' OR VINCODIGO.TIPO IS NULL))) ");

// Sums VADEM of commitments whose grouping and source codes match those of a qualifying receipt
// dated up to 31 December of the exercise. EXISTS only tests for such a receipt, so a commitment
// matched by ten receipts still counts once; a join would count it ten times. The sum is null when
// nothing matches, which consulta() turns into zero.
const QString Quadro06_012_2016::kSqlConvenios = QStringLiteral(
    "SELECT SUM(A.VADEM) AS VALOR FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE EXISTS (SELECT 'X' "
    "FROM RECEIT R     INNER JOIN RECDIS D ON D.FICHA = R.FICHA     INNER JOIN VINCODIGO E ON E.VINGRUPO = "
    "D.VINGRUPO AND E.VINCODIGO = D.VINCODIGO     WHERE         (R.DTLAN <= '31.12.'||(SELECT MEXER FROM "
    "CADCLI))     AND (SUBSTRING(D.CODRE FROM 1 FOR 3) IN ('176','247') AND D.TIPO IN ('ED','EF','EI') AND "
    "E.TIPO = 'O')     AND D.VINGRUPO = A.VINGRUPO     AND D.VINCODIGO = A.VINCODIGO     AND D.FONINDUSO =  "
    "B.FONINDUSO     AND D.FONGRUPO = B.FONGRUPO     AND D.FONCODIGO = B.FONCODIGO) ");

Quadro06_012_2016::Quadro06_012_2016(SqlConnection& conexao, XmlDataPacketStore& store, const QString& pastaDados)
    : m_conexao(conexao), m_store(store), m_pastaDados(pastaDados)
{
    montaRelatorio();
}

// Moves the block's cursor to the row it reads. A closed block or an unknown code gives zero.
Decimal Quadro06_012_2016::valor(ClientDataSet& bloco, int codigo)
{
    if (!bloco.isActive() || !bloco.locate(QStringLiteral("CODIGO"), codigo))
        return Decimal(0, kEscala);
    return quantia(bloco.field(QStringLiteral("VALOR")));
}

// Replaces the amount, so a caller that wants to accumulate must add valor() itself. The block
// must be open. An unknown code is ignored without any message, so a wrong row number shows up
// only as a missing amount.
void Quadro06_012_2016::defineValor(ClientDataSet& bloco, int codigo, const Decimal& v)
{
    if (!bloco.locate(QStringLiteral("CODIGO"), codigo))
        return;
    bloco.edit();
    bloco.field(QStringLiteral("VALOR")).setDecimal(exato(v));
    bloco.post();
}

// The filter and index are cleared first because m_cdsBlocoB still carries its block filter and
// SEQ order from an earlier print. Afterwards the rows are in LINHA_YK order, and the cursor
// position should not be relied on: callers use first() or locate().
void Quadro06_012_2016::carregaPacote(ClientDataSet& cds)
{
    cds.setFiltered(false);
    cds.setIndexFieldNames(QString());
    m_store.loadXmlDb(cds, m_pastaDados + kPacote);
    cds.setIndexFieldNames(QStringLiteral("LINHA_YK"));
}

// Reads one column of the first row, which suits the single-row sums above. The dataset is local,
// so each query leaves the blocks and the packet untouched.
Decimal Quadro06_012_2016::consulta(const QString& sql, const QString& campo)
{
    ClientDataSet aux;
    aux.setConnection(&m_conexao);
    aux.setCommandText(sql);
    aux.open();
    return aux.isEmpty() ? Decimal(0, kEscala) : quantia(aux.field(campo));
}

void Quadro06_012_2016::montaBlocos()
{
    criaBloco(m_cdsBlocoA, kBlocoA, int(std::size(kBlocoA)));
    criaBloco(m_cdsBlocoC, kBlocoC, int(std::size(kBlocoC)));
    criaBloco(m_cdsBlocoD, kBlocoD, int(std::size(kBlocoD)));
}

void Quadro06_012_2016::imprimir()
{
    // Without the packet nothing is computed or printed: the user gets the notice and the method
    // ends before any block is touched.
    if (!m_store.xmlDbExiste(m_pastaDados + kPacote)) {
        DialogSeam::Message m;
        m.caption = QStringLiteral("AVISO");
        m.text = kAviso;
        m.icon = DialogSeam::Information;
        m.buttons = DialogSeam::Ok;
        DialogSeam::current().message(m);
        return;
    }
    // Has to precede the loops, as block A adds onto the stored amounts. Without the reset a
    // second print would double them.
    montaBlocos();

    // Block A: the tax revenues and transfers, T their total.
    carregaPacote(m_cdsXml);
    const DataField& linha = m_cdsXml.field(QStringLiteral("LINHA_YK"));
    const DataField& acumulado = m_cdsXml.field(QStringLiteral("ACUMULADO"));
    Decimal t(0, kEscala);
    for (m_cdsXml.first(); !m_cdsXml.eof(); m_cdsXml.next()) {
        const auto it = kLinhasBlocoA.find(int(linha.asInteger()));
        if (it == kLinhasBlocoA.end())
            continue;
        const Decimal v = quantia(acumulado);
        defineValor(m_cdsBlocoA, it->second, valor(m_cdsBlocoA, it->second) + v);
        t = t + v;
    }
    defineValor(m_cdsBlocoA, 13, t);
    // Dividing by 4 gives the 25% named in the row's text: a total of 1,000.00 gives 250.00.
    defineValor(m_cdsBlocoA, 14, RD::razao(t, Decimal::fromInt(4), 1));

    // Block B: the fund's lines, in their order; the result is line 62 less line 54.
    carregaPacote(m_cdsBlocoB);
    m_cdsBlocoB.setFilter([](const ClientDataSet& d) {
        const qint64 l = d.field(QStringLiteral("LINHA_YK")).asInteger();
        return (l == 52 && d.field(QStringLiteral("SEQ")).asInteger() == 49) || (l >= 54 && l <= 64);
    });
    m_cdsBlocoB.setFiltered(true);
    const auto primeira = [this](int l) {
        return m_cdsBlocoB.locate(QStringLiteral("LINHA_YK"), l)
                   ? quantia(m_cdsBlocoB.field(QStringLiteral("ACUMULADO")))
                   : Decimal(0, kEscala);
    };
    m_resultadoTransferenciaFundeb = primeira(62) - primeira(54);
    // Switches from LINHA_YK to the packet's own sequence for printing, once the lookups by line
    // are done.
    m_cdsBlocoB.setIndexFieldNames(QStringLiteral("SEQ"));
    m_cdsBlocoB.first();

    // Block C: the pay of the teaching staff against the fund's revenue R.
    carregaPacote(m_cdsXml);
    Decimal p(0, kEscala);
    Decimal r(0, kEscala);
    for (m_cdsXml.first(); !m_cdsXml.eof(); m_cdsXml.next()) {
        const Decimal v = quantia(m_cdsXml.field(QStringLiteral("ACUMULADO")));
        switch (m_cdsXml.field(QStringLiteral("LINHA_YK")).asInteger()) {
        case 68:
            defineValor(m_cdsBlocoC, 1, v);
            p = v;
            break;
        case 69:
            defineValor(m_cdsBlocoC, 2, v);
            break;
        case 70:
            defineValor(m_cdsBlocoC, 3, v);
            break;
        case 61:
            defineValor(m_cdsBlocoC, 7, v);
            r = v;
            break;
        default:
            break;
        }
    }
    const Decimal vadem = consulta(kSqlVadem, QStringLiteral("VADEM"));
    // Row 5 is the only detail under the deductions of row 4, so both take the same amount.
    defineValor(m_cdsBlocoC, 4, vadem);
    defineValor(m_cdsBlocoC, 5, vadem);
    // With p = 800.00, vadem = 50.00 and r = 1,000.00, the net pay is 750.00 and row 8 shows 75.
    const Decimal liquido = p - vadem;
    defineValor(m_cdsBlocoC, 6, liquido);
    defineValor(m_cdsBlocoC, 8, RD::razao(liquido, r, 100));

    // Block D: the expenses counted against the limit. Each total adds the rows it names once: the
    // expense of a stage (1.1, 1.2) already holds its details, so row 1 adds the stages, not their
    // details again; and the deductions are all nine, the positive difference of the fund (2.2)
    // among them.
    carregaPacote(m_cdsXml);
    // The packet amounts must be in place before the adjustments below, since this loop overwrites
    // rows 2 and 6, to which v5 and v9 are then added.
    for (m_cdsXml.first(); !m_cdsXml.eof(); m_cdsXml.next()) {
        const auto it = kLinhasBlocoD.find(int(m_cdsXml.field(QStringLiteral("LINHA_YK")).asInteger()));
        if (it != kLinhasBlocoD.end())
            defineValor(m_cdsBlocoD, it->second, quantia(m_cdsXml.field(QStringLiteral("ACUMULADO"))));
    }
    defineValor(m_cdsBlocoD, 23, t);
    // The unpaid commitments of earlier years paid in this one belong to their stage's expense.
    const Decimal v5 = consulta(kSqlInfantil, QStringLiteral("VALOR"));
    const Decimal v9 = consulta(kSqlFundamental, QStringLiteral("VALOR"));
    const Decimal v21 = consulta(kSqlConvenios, QStringLiteral("VALOR"));
    defineValor(m_cdsBlocoD, 5, v5);
    defineValor(m_cdsBlocoD, 2, valor(m_cdsBlocoD, 2) + v5);
    defineValor(m_cdsBlocoD, 9, v9);
    defineValor(m_cdsBlocoD, 6, valor(m_cdsBlocoD, 6) + v9);
    defineValor(m_cdsBlocoD, 21, v21);
    // The fund's result counts once: a gain is deducted (2.2), a loss is spent on education (1.3), as
    // annex 8 deducts the result whatever its sign.
    const Decimal zero(0, kEscala);
    const bool positivo = zero < m_resultadoTransferenciaFundeb;
    // A result of -100.00 puts 100.00 in row 10 and zero in row 14; +100.00 does the reverse. Both
    // rows are always written, and a result of exactly zero leaves both at zero.
    defineValor(m_cdsBlocoD, 10, positivo ? zero : -m_resultadoTransferenciaFundeb);
    defineValor(m_cdsBlocoD, 14, positivo ? m_resultadoTransferenciaFundeb : zero);
    const auto soma = [this](const auto& linhas) {
        Decimal s(0, kEscala);
        for (int l : linhas)
            s = s + valor(m_cdsBlocoD, l);
        return s;
    };
    // The sums read the stored rows, so they must follow every assignment to a detail row.
    const Decimal despesas = soma(kDespesasBlocoD);
    const Decimal deducoes = soma(kDeducoesBlocoD);
    defineValor(m_cdsBlocoD, 1, despesas);
    defineValor(m_cdsBlocoD, 12, deducoes);
    // Expenses of 1,300.00 less deductions of 300.00 leave 1,000.00; against revenue of 4,000.00,
    // row 24 shows 25.
    const Decimal limite = despesas - deducoes;
    defineValor(m_cdsBlocoD, 22, limite);
    defineValor(m_cdsBlocoD, 24, RD::razao(limite, t, 100));

    // The lookups left each cursor on the last row touched. Block B was already rewound after its
    // index changed.
    for (ClientDataSet* b : {&m_cdsBlocoA, &m_cdsBlocoC, &m_cdsBlocoD})
        b->first();
    imprimeRelatorio(m_relatorio);
}

// Runs through the onPrint hook of ppVariable1. The label is created in the constructor, long
// before the result is known, so its text can only be set at print time. The result must therefore
// be computed before printing starts.
void Quadro06_012_2016::ppSummaryBand2BeforePrint()
{
    if (ReportElement* e = m_relatorio.element(QStringLiteral("ppVariable1")))
        e->text = RD::quantia(QVariant::fromValue(m_resultadoTransferenciaFundeb));
}

// Called once, from the constructor, while the datasets are still unfilled. The sections refer to
// the member datasets, so imprimir() can replace their rows without rebuilding the layout.
void Quadro06_012_2016::montaRelatorio()
{
    Report& r = m_relatorio;
    r.name = QStringLiteral("Relatorio");
    r.title = QStringLiteral("QUADRO Nº 6");
    r.orientation = QPageLayout::Landscape;
    const double w = r.printableWidthMm();
    const double valor = 45;
    r.pageHeader.height = 9;
    r.pageHeader.addLabel(QStringLiteral("ppTitulo"), QRectF(0, 1, w, 5),
                          QStringLiteral("QUADRO Nº 6 - DEMONSTRATIVO DAS RECEITAS E DESPESAS COM MANUTENÇÃO E "
                                         "DESENVOLVIMENTO DO ENSINO"),
                          RD::fonte(9, true), ReportAlign::Center);
    r.pageFooter.height = 5;
    r.pageFooter.add(ReportElement::PageNumber, QStringLiteral("ppPagina"), QRectF(w - 40, 1, 40, 3.5)).align =
        ReportAlign::Right;

    struct Bloco
    {
        const char* nome;
        const char* titulo;
        const char* subtitulo;
        ClientDataSet* dados;
        const char* campo;
    };
    // The order here is the print order of the sections and also numbers their title labels from 1
    // to 4. Block B takes its amounts from the packet field ACUMULADO, while the others use the
    // VALOR field made by criaBloco().
    const Bloco blocos[] = {
        {"PipeBlocoA", "BLOCO A - RECEITAS DO ENSINO", "RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS",
         &m_cdsBlocoA, "VALOR"},
        {"PipeBlocoB", "BLOCO B - RESULTADO DO FUNDEB", "RECEITAS DO FUNDEB", &m_cdsBlocoB, "ACUMULADO"},
        {"PipeBlocoC", "BLOCO C - APLICAÇÃO NA REMUNERAÇÃO DOS PROFISSIONAIS DO MAGISTÉRIO", "DESPESAS DO FUNDEB",
         &m_cdsBlocoC, "VALOR"},
        {"PipeBlocoD", "BLOCO D - DEMONSTRATIVO DAS DESPESAS PARA FINS DE LIMITE",
         "DESPESAS COM AÇÕES TÍPICAS DE MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO", &m_cdsBlocoD, "VALOR"},
    };
    int n = 0;
    for (const Bloco& b : blocos) {
        ++n;
        ReportSection& s = r.addSection(QString::fromLatin1(b.nome));
        s.rows = RD::linhas(*b.dados);
        s.font = RD::fonte(7);
        s.title.height = 12;
        s.title.addLabel(QStringLiteral("ppTituloBloco%1").arg(n), QRectF(0, 2, w, 4), QString::fromUtf8(b.titulo),
                         RD::fonte(8, true));
        s.title.addLabel(QStringLiteral("ppSubtitulo%1").arg(n), QRectF(0, 7, w - valor, 4),
                         QString::fromUtf8(b.subtitulo), RD::fonte(7, true));
        s.title.addLabel(QStringLiteral("ppValor%1").arg(n), QRectF(w - valor, 7, valor, 4), QStringLiteral("VALOR"),
                         RD::fonte(7, true), ReportAlign::Right);
        // All four datasets must offer a NOME field; only the amount field differs. The two widths
        // add up to the printable width.
        s.columns = {RD::texto(QStringLiteral("NOME"), w - valor), RD::valor(QString::fromLatin1(b.campo), valor)};
        // Only block B has a summary. Its label starts empty and is filled by the hook, which
        // captures this object, so the report must not outlive it.
        if (b.dados == &m_cdsBlocoB) {
            s.summary.height = 5;
            s.summary.addLabel(QStringLiteral("ppResultado"), QRectF(0, 0.5, w - valor, 4),
                               QStringLiteral("Resultado Líquido da Transferência do FUNDEB"), RD::fonte(7, true));
            s.summary
                .addLabel(QStringLiteral("ppVariable1"), QRectF(w - valor, 0.5, valor, 4), QString(),
                          RD::fonte(7, true), ReportAlign::Right)
                .onPrint = [this](ReportElement&) { ppSummaryBand2BeforePrint(); };
        }
    }
}
