/*
 * Fixes the layout, file name and starting rows of each stored block in one place, so that whoever
 * writes a block and whoever reads it agree. The constant tables hold the layouts; campos picks
 * one by packet, and several packets share a table. For a new block, criaTabela comes first and
 * turns the layout into an empty dataset, then semeia or, for the category filters, semeiaQuadro7
 * appends the rows. Seeding sets fields by name, so it needs the dataset open with that packet's
 * layout. Saving and loading are left to the callers, who get the path from caminho.
 */
#include "statements/PacotesDemonstrativos.h"

#include "platform/ClientDataSet.h"

namespace PacotesDemonstrativos {

namespace {

// A width is given for text only; the three helpers below pass 0 for it.
Campo texto(const char* nome, int tamanho)
{
    return {QString::fromLatin1(nome), FieldType::String, tamanho};
}

Campo valor(const char* nome)
{
    return {QString::fromLatin1(nome), FieldType::Currency, 0};
}

Campo data(const char* nome)
{
    return {QString::fromLatin1(nome), FieldType::Date, 0};
}

Campo inteiro(const char* nome)
{
    return {QString::fromLatin1(nome), FieldType::Int32, 0};
}

// The monthly blocks differ only in their second amount: withheld from the servants or due by the
// municipality.
QVector<Campo> mensal(const char* segundoValor)
{
    // segundoValor names the third field; the other seven are the same in both variants. The 15
    // characters of MES hold the longest name from meses(), "13º Salário" with 11.
    return {texto("MES", 15), valor("VALOR"),     valor(segundoValor), valor("CONTABILIZADA"),
            valor("BENEF"),   valor("RECOLHIDA"), data("DATAVENC"),    data("DATAREPASSE")};
}

// The tables are filled at program start-up, so code running in another file's static
// initialisation must not call campos or semeia: they may still be empty then.
const QVector<Campo> kQuadro8 = {texto("LEI", 10),         data("DTLEI"),        valor("AL_Ativos"),
                                 valor("AL_INATIVOS"),     valor("AL_PENSIONI"), valor("CONTR_NORMAL"),
                                 valor("CONTR_ADICIONAL"), data("DTREPASSE")};
const QVector<Campo> kMensalRetida = mensal("RETIDA");
const QVector<Campo> kMensalDevida = mensal("DEVIDA");
const QVector<Campo> kParcelamentos = {inteiro("ID"),
                                       texto("TERMO", 10),
                                       data("DATATERMO"),
                                       valor("CONTR_ENTE"),
                                       valor("ACRESCIMOS"),
                                       inteiro("TOTAL_PARCELAS"),
                                       valor("INDICE"),
                                       texto("ORIGEM_DIVIDA", 100),
                                       valor("CONTR_SEGURADOS"),
                                       valor("TOTAL_CONFESSADO"),
                                       data("VENC_PARCELA")};
const QVector<Campo> kPagamentos = {inteiro("ID_BLOCOD"), inteiro("PARCELA"), data("DATAREPASSE"), valor("VALOR"),
                                    valor("SALDO")};
const QVector<Campo> kQuadro8E = {valor("VALOR"), data("DATAREPASSE")};
// Eight amounts come twice, once ending in Ant and once in Atual; SaldoInicialExercAnt has no
// Atual counterpart, which makes 17 amounts. CAMPO has no room to spare:
// "ajustesAvaliacaoPatrimonialA19" from linhasAnexo19 takes exactly its 30 characters.
const QVector<Campo> kAnexo19 = {texto("CAMPO", 30),
                                 texto("DESCRICAO", 250),
                                 valor("SaldoInicialExercAnt"),
                                 valor("AjustesExercAntAnt"),
                                 valor("AumentoCapitalAnt"),
                                 valor("ResgateAcoesAnt"),
                                 valor("JurosCapitalProprioAnt"),
                                 valor("ResultadoExercAnt"),
                                 valor("AjustesAvaliacaoPatAnt"),
                                 valor("ConstituicaoReservasAnt"),
                                 valor("DividendosDistribuirAnt"),
                                 valor("AjustesExercAntAtual"),
                                 valor("AumentoCapitalAtual"),
                                 valor("ResgateAcoesAtual"),
                                 valor("JurosCapitalProprioAtual"),
                                 valor("ResultadoExercAtual"),
                                 valor("AjustesAvaliacaoPatAtual"),
                                 valor("ConstituicaoReservasAtual"),
                                 valor("DividendosDistribuirAtual")};
const QVector<Campo> kQuadro7 = {inteiro("ORDEM"), texto("ANO", 4), texto("CATEC", 50), texto("CATECNOME", 255)};

} // namespace

// The list is kept by hand: the compiler does not notice when a new enumerator is left out here.
QVector<Pacote> todos()
{
    return {Pacote::Quadro8,   Pacote::Quadro8A, Pacote::Quadro8B, Pacote::Quadro8C, Pacote::Quadro8D,
            Pacote::Quadro8D2, Pacote::Quadro8E, Pacote::Quadro9A, Pacote::Quadro9B, Pacote::Quadro9C,
            Pacote::Quadro9C2, Pacote::Anexo19,  Pacote::Quadro7};
}

// Only the Quadro 7 name depends on ano: "2020" gives "JUVYK_QUADRO7_2020.XML". The names are
// already in upper case, as the store's keys are.
QString nomeArquivo(Pacote pacote, const QString& ano)
{
    switch (pacote) {
    case Pacote::Quadro8:
        return QStringLiteral("QUADRO8_012_2016.XML");
    case Pacote::Quadro8A:
        return QStringLiteral("QUADRO8_A_012_2016.XML");
    case Pacote::Quadro8B:
        return QStringLiteral("QUADRO8_B_012_2016.XML");
    case Pacote::Quadro8C:
        return QStringLiteral("QUADRO8_C_012_2016.XML");
    case Pacote::Quadro8D:
        return QStringLiteral("QUADRO8_D_012_2016.XML");
    case Pacote::Quadro8D2:
        return QStringLiteral("QUADRO8_D2_012_2016.XML");
    case Pacote::Quadro8E:
        return QStringLiteral("QUADRO8_E_012_2016.XML");
    case Pacote::Quadro9A:
        return QStringLiteral("QUADRO9_A_012_2016.XML");
    case Pacote::Quadro9B:
        return QStringLiteral("QUADRO9_B_012_2016.XML");
    case Pacote::Quadro9C:
        return QStringLiteral("QUADRO9_C_012_2016.XML");
    case Pacote::Quadro9C2:
        return QStringLiteral("QUADRO9_C2_012_2016.XML");
    case Pacote::Anexo19:
        return QStringLiteral("ANEXO19_012_2016.XML");
    case Pacote::Quadro7:
        return QStringLiteral("JUVYK_QUADRO7_") + ano + QStringLiteral(".XML");
    }
    // Reached only with a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new packet has no case.
    return QString();
}

QString caminho(Pacote pacote, const QString& pastaDados, const QString& ano)
{
    // Nothing is inserted between the two parts: "dados/" gives "dados/QUADRO8_012_2016.XML",
    // while "dados" would give "dadosQUADRO8_012_2016.XML".
    return pastaDados + nomeArquivo(pacote, ano);
}

// The reference points to a constant table and stays valid while the program runs. Changing a
// shared table changes the layout of every packet listed above its return.
const QVector<Campo>& campos(Pacote pacote)
{
    switch (pacote) {
    case Pacote::Quadro8:
        return kQuadro8;
    case Pacote::Quadro8A:
    case Pacote::Quadro9A:
        return kMensalRetida;
    case Pacote::Quadro8B:
    case Pacote::Quadro8C:
    case Pacote::Quadro9B:
        return kMensalDevida;
    case Pacote::Quadro8D:
    case Pacote::Quadro9C:
        return kParcelamentos;
    case Pacote::Quadro8D2:
    case Pacote::Quadro9C2:
        return kPagamentos;
    case Pacote::Quadro8E:
        return kQuadro8E;
    case Pacote::Anexo19:
        return kAnexo19;
    case Pacote::Quadro7:
        // Leaves the switch for the return below it, so that the function ends with a valid
        // reference on every path.
        break;
    }
    return kQuadro7;
}

void criaTabela(ClientDataSet& cds, Pacote pacote)
{
    if (cds.isActive())
        cds.close();
    // Declared fields are kept when a dataset is used again, as adding them a second time would
    // repeat each one. Only the count is tested, not whose fields they are, hence the precondition
    // that cds belongs to this packet.
    if (cds.fieldCount() == 0)
        for (const Campo& c : campos(pacote))
            cds.addField(c.nome, c.tipo, c.tamanho);
    cds.createDataSet();
}

// The order is the row order of the monthly blocks, and the texts themselves are stored in MES, so
// changing a spelling makes new blocks differ from those already stored.
const QStringList& meses()
{
    static const QStringList nomes = {
        QStringLiteral("Janeiro"),    QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"),      QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),      QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"),    QStringLiteral("Novembro"),  QStringLiteral("Dezembro"),
        QStringLiteral("13º Salário")};
    return nomes;
}

// campo is the key that identifies a row and descricao the label shown with it; semeia writes one
// row for each pair, in this order.
const QVector<LinhaAnexo19>& linhasAnexo19()
{
    static const QVector<LinhaAnexo19> linhas = {
        {QStringLiteral("capitalSocialA19"), QStringLiteral("Capital Social")},
        {QStringLiteral("adiantamentoAumentoCapitalA19"),
         QStringLiteral("Adiantamento para Futuro Aumento de Capital")},
        {QStringLiteral("reservaCapitalA19"), QStringLiteral("Reserva de Capital")},
        {QStringLiteral("ajustesAvaliacaoPatrimonialA19"), QStringLiteral("Ajustes de Avaliação Patrimonial")},
        {QStringLiteral("reservasLucrosA19"), QStringLiteral("Reservas de Lucros")},
        {QStringLiteral("demaisReservasA19"), QStringLiteral("Demais Reservas")},
        {QStringLiteral("resultadosAcumuladosA19"), QStringLiteral("Resultados Acumulados")},
        {QStringLiteral("acoesTesourariaA19"), QStringLiteral("Ações e Cotas em Tesouraria")},
    };
    return linhas;
}

const QVector<CategoriaPadrao>& categoriasPadraoQuadro7()
{
    // Three categories belong to item 5, five to item 6 and one to item 7. "3.3.90.39.50" and
    // "3.3.91.39.50" are two different categories, not a repetition.
    static const QVector<CategoriaPadrao> categorias = {
        {5, QStringLiteral("3.3.90.36.25")}, {5, QStringLiteral("3.3.90.37.02")}, {5, QStringLiteral("3.3.90.39.78")},
        {6, QStringLiteral("3.3.90.36.30")}, {6, QStringLiteral("3.3.90.39.34")}, {6, QStringLiteral("3.3.90.39.50")},
        {6, QStringLiteral("3.3.90.39.56")}, {6, QStringLiteral("3.3.91.39.50")}, {7, QStringLiteral("3.3.90.39.44")},
    };
    return categorias;
}

// Rows are added to whatever cds already holds, so a second call would double them; call it once,
// on the empty table from criaTabela.
void semeia(ClientDataSet& cds, Pacote pacote)
{
    switch (pacote) {
    case Pacote::Quadro8:
    case Pacote::Quadro8E:
        cds.append();
        cds.post();
        break;
    case Pacote::Quadro8A:
    case Pacote::Quadro8B:
    case Pacote::Quadro8C:
    case Pacote::Quadro9A:
    case Pacote::Quadro9B: {
        // Looked up once, as the field object gives access to whichever record is current, here
        // the one just appended.
        DataField& mes = cds.field(QStringLiteral("MES"));
        for (const QString& m : meses()) {
            cds.append();
            mes.setString(m);
            cds.post();
        }
        break;
    }
    case Pacote::Anexo19:
        for (const LinhaAnexo19& l : linhasAnexo19()) {
            cds.append();
            cds.field(QStringLiteral("CAMPO")).setString(l.campo);
            cds.field(QStringLiteral("DESCRICAO")).setString(l.descricao);
            // Going by type instead of by name covers all 17 amounts and any added to the table
            // later. The zeros are set explicitly because a field without a value would be absent
            // from the stored row.
            for (const Campo& c : kAnexo19)
                if (c.tipo == FieldType::Currency)
                    cds.field(c.nome).setFloat(0);
            cds.post();
        }
        break;
    case Pacote::Quadro8D:
    case Pacote::Quadro8D2:
    case Pacote::Quadro9C:
    case Pacote::Quadro9C2:
    // Has its own function, since its rows need the exercise and a lookup of the category names.
    case Pacote::Quadro7:
        break;
    }
}

// nomeCategoria must hold a callable, as it is called for each default category without a test.
void semeiaQuadro7(ClientDataSet& cds, const QString& ano,
                   const std::function<QString(const QString& catec)>& nomeCategoria)
{
    for (const CategoriaPadrao& c : categoriasPadraoQuadro7()) {
        const QString nome = nomeCategoria(c.catec);
        // Skipped before append, so no half-filled record is left behind. The test is for null,
        // not empty: a category that exists with an empty name still gets its row. If
        // "3.3.90.39.44" is unknown, eight rows are written and none has ORDEM 7.
        if (nome.isNull())
            continue;
        cds.append();
        cds.field(QStringLiteral("ORDEM")).setInteger(c.ordem);
        cds.field(QStringLiteral("ANO")).setString(ano);
        cds.field(QStringLiteral("CATEC")).setString(c.catec);
        cds.field(QStringLiteral("CATECNOME")).setString(nome);
        cds.post();
    }
}

} // namespace PacotesDemonstrativos
