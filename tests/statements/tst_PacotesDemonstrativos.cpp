/*
 * Exercises the XML packets behind the demonstrative statements: their fields and types, their
 * names in the store, the rows they start with and when a save writes them. A test lays out a
 * ClientDataSet with criaTabela, fills it by hand or with the seeding functions, saves it under
 * the path caminho gives, then inspects the stored bytes or loads them into a second dataset.
 * Tests that touch the store build their own Ambiente, so they don't depend on each other's
 * packets. criaTabela has to come before seeding or appending, since it gives the dataset its
 * fields.
 */
#include "app/XmlDataPacketStore.h"
#include "platform/ClientDataSet.h"
#include "platform/SqlConnection.h"
#include "statements/PacotesDemonstrativos.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QTest>

using namespace PacotesDemonstrativos;

namespace {

// Members are built in the order declared and destroyed in reverse. conexao needs base.db(), store
// needs conexao and pasta needs base, so moving one above what it uses would read an object not
// yet constructed.
struct Ambiente
{
    TestDatabase base;
    SqlConnection conexao{base.db()};
    XmlDataPacketStore store{conexao};
    // A folder in mixed case: the store keys by the file name alone, upper-cased.
    QString pasta = base.folder().path() + QStringLiteral("/Dados/");

    // Reads the column straight from the table instead of through the store, so a test sees the
    // bytes as written. A name without a row gives an empty array, since the null value converts
    // to one.
    QByteArray guardado(const QString& nome)
    {
        return base.scalar("select ARQUIVO from XMLFORFILES where NOMEARQUIVO = ?", {nome}).toByteArray();
    }
    QStringList nomes()
    {
        QStringList r;
        for (Pacote p : todos())
            if (!base.scalar("select 1 from XMLFORFILES where NOMEARQUIVO = ?", {nomeArquivo(p, "2020")}).isNull())
                r << nomeArquivo(p, "2020");
        return r;
    }
};

// The FIELDS of a stored packet, one "name:type" per field in order (width for strings, "money" for
// the money subtype).
QStringList metadados(const QByteArray& pacote)
{
    QStringList r;
    // The space after FIELD keeps the enclosing FIELDS element from matching as a field.
    static const QRegularExpression campo(QStringLiteral("<FIELD ([^>]*)/>"));
    static const QRegularExpression atributo(QStringLiteral("(\\w+)=\"([^\"]*)\""));
    for (auto m = campo.globalMatch(QString::fromLatin1(pacote)); m.hasNext();) {
        // Attributes are gathered by name first, so their order in the packet doesn't matter.
        // VALOR with fieldtype r8 and SUBTYPE Money becomes "VALOR:r8money", MES with fieldtype
        // string and WIDTH 15 becomes "MES:string15", and a date gets no suffix.
        QHash<QString, QString> a;
        for (auto n = atributo.globalMatch(m.next().captured(1)); n.hasNext();) {
            const auto x = n.next();
            a.insert(x.captured(1), x.captured(2));
        }
        QString t = a.value("attrname") + ':' + a.value("fieldtype");
        if (a.contains("WIDTH"))
            t += a.value("WIDTH");
        if (a.value("SUBTYPE") == "Money")
            t += "money";
        r << t;
    }
    return r;
}

// A value of the field's kind that differs from row to row.
QVariant amostra(const Campo& c, int linha)
{
    // Rows 0 and 1 give 1000.25 and 1001.25, 1 and 2 March 2020, or 7 and 8. Text takes three
    // letters of the field's name plus the row, cut to the field's size: "TER0" and "TER1" for
    // TERMO, while "ANO0" just fills the four characters of ANO.
    switch (c.tipo) {
    case FieldType::Currency:
        return 1000.25 + linha;
    case FieldType::Date:
        return QDate(2020, 3, 1 + linha);
    case FieldType::Int32:
        return 7 + linha;
    default:
        return QString(c.nome.left(3) + QString::number(linha)).left(c.tamanho);
    }
}

// The five blocks with a row per month share this layout and differ only in the third field,
// RETIDA or DEVIDA.
QStringList mensal(const char* segundo)
{
    return {"MES:string15",          "VALOR:r8money",   QString(segundo) + ":r8money",
            "CONTABILIZADA:r8money", "BENEF:r8money",   "RECOLHIDA:r8money",
            "DATAVENC:date",         "DATAREPASSE:date"};
}

} // namespace

class TestPacotesDemonstrativos : public QObject
{
    Q_OBJECT

private slots:
    void gravadoComCamposETiposVolta_data();
    void gravadoComCamposETiposVolta();
    void pacoteDaFamiliaCarrega();
    void sementes();
    void vazioNaoEGravadoEVazioApagaSoComVazio();
    void chaveMaiusculaQualquerPasta();
};

void TestPacotesDemonstrativos::gravadoComCamposETiposVolta_data()
{
    // The expected lists are compared in order and letter for letter, so "AL_Ativos" keeps its
    // mixed case. Adding, moving or resizing a field in the packets means changing its row here as
    // well.
    QTest::addColumn<Pacote>("pacote");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("campos");
    const QStringList parcelamentos = {"ID:i4",
                                       "TERMO:string10",
                                       "DATATERMO:date",
                                       "CONTR_ENTE:r8money",
                                       "ACRESCIMOS:r8money",
                                       "TOTAL_PARCELAS:i4",
                                       "INDICE:r8money",
                                       "ORIGEM_DIVIDA:string100",
                                       "CONTR_SEGURADOS:r8money",
                                       "TOTAL_CONFESSADO:r8money",
                                       "VENC_PARCELA:date"};
    const QStringList pagamentos = {"ID_BLOCOD:i4", "PARCELA:i4", "DATAREPASSE:date", "VALOR:r8money", "SALDO:r8money"};
    QStringList anexo19 = {"CAMPO:string30", "DESCRICAO:string250"};
    // Seventeen money fields follow the two text ones, nineteen in all: nine ending in Ant and
    // eight in Atual, as the opening balance exists only for the former.
    for (const char* c : {"SaldoInicialExercAnt", "AjustesExercAntAnt", "AumentoCapitalAnt", "ResgateAcoesAnt",
                          "JurosCapitalProprioAnt", "ResultadoExercAnt", "AjustesAvaliacaoPatAnt",
                          "ConstituicaoReservasAnt", "DividendosDistribuirAnt", "AjustesExercAntAtual",
                          "AumentoCapitalAtual", "ResgateAcoesAtual", "JurosCapitalProprioAtual", "ResultadoExercAtual",
                          "AjustesAvaliacaoPatAtual", "ConstituicaoReservasAtual", "DividendosDistribuirAtual"})
        anexo19 << QString(c) + ":r8money";

    QTest::newRow("Quadro 8")
        << Pacote::Quadro8 << "QUADRO8_012_2016.XML"
        << QStringList{"LEI:string10",        "DTLEI:date",           "AL_Ativos:r8money",       "AL_INATIVOS:r8money",
                       "AL_PENSIONI:r8money", "CONTR_NORMAL:r8money", "CONTR_ADICIONAL:r8money", "DTREPASSE:date"};
    QTest::newRow("Quadro 8 A") << Pacote::Quadro8A << "QUADRO8_A_012_2016.XML" << mensal("RETIDA");
    QTest::newRow("Quadro 8 B") << Pacote::Quadro8B << "QUADRO8_B_012_2016.XML" << mensal("DEVIDA");
    QTest::newRow("Quadro 8 C") << Pacote::Quadro8C << "QUADRO8_C_012_2016.XML" << mensal("DEVIDA");
    QTest::newRow("Quadro 8 D") << Pacote::Quadro8D << "QUADRO8_D_012_2016.XML" << parcelamentos;
    QTest::newRow("Quadro 8 D2") << Pacote::Quadro8D2 << "QUADRO8_D2_012_2016.XML" << pagamentos;
    QTest::newRow("Quadro 8 E") << Pacote::Quadro8E << "QUADRO8_E_012_2016.XML"
                                << QStringList{"VALOR:r8money", "DATAREPASSE:date"};
    QTest::newRow("Quadro 9 A") << Pacote::Quadro9A << "QUADRO9_A_012_2016.XML" << mensal("RETIDA");
    QTest::newRow("Quadro 9 B") << Pacote::Quadro9B << "QUADRO9_B_012_2016.XML" << mensal("DEVIDA");
    QTest::newRow("Quadro 9 C") << Pacote::Quadro9C << "QUADRO9_C_012_2016.XML" << parcelamentos;
    QTest::newRow("Quadro 9 C2") << Pacote::Quadro9C2 << "QUADRO9_C2_012_2016.XML" << pagamentos;
    QTest::newRow("Anexo 19") << Pacote::Anexo19 << "ANEXO19_012_2016.XML" << anexo19;
    // The test passes "2020" for every packet, but only this name carries it; the others keep
    // their fixed 012_2016 ending whatever exercise is given.
    QTest::newRow("Quadro 7") << Pacote::Quadro7 << "JUVYK_QUADRO7_2020.XML"
                              << QStringList{"ORDEM:i4", "ANO:string4", "CATEC:string50", "CATECNOME:string255"};
}

void TestPacotesDemonstrativos::gravadoComCamposETiposVolta()
{
    QFETCH(Pacote, pacote);
    QFETCH(QString, nome);
    QFETCH(QStringList, campos);
    Ambiente a;
    QCOMPARE(todos().count(pacote), 1);
    QCOMPARE(nomeArquivo(pacote, "2020"), nome);

    // Two rows with every field set, the second's amounts with cents.
    ClientDataSet bloco;
    criaTabela(bloco, pacote);
    const QVector<Campo>& lista = PacotesDemonstrativos::campos(pacote);
    for (int linha = 0; linha < 2; ++linha) {
        bloco.append();
        for (const Campo& c : lista)
            bloco.field(c.nome).setValue(amostra(c, linha));
        bloco.post();
    }
    a.store.saveXmlDb(bloco, caminho(pacote, a.pasta, "2020"));
    QCOMPARE(metadados(a.guardado(nome)), campos);

    // A second dataset takes the load, so the values compared below can only have come from the
    // stored packet.
    ClientDataSet lido;
    criaTabela(lido, pacote);
    a.store.loadXmlDb(lido, caminho(pacote, a.pasta, "2020"));
    QCOMPARE(lido.recordCount(), 2);
    for (int linha = 0; linha < 2; ++linha) {
        // Record numbers start at 1. The expected sample passes through DataField::convert with
        // the field's own type and size, so both sides of the comparison have the form a field
        // holds.
        lido.setRecNo(linha + 1);
        for (const Campo& c : lista)
            QCOMPARE(lido.field(c.nome).value(), DataField::convert(amostra(c, linha), c.tipo, c.tamanho, 0, c.nome));
    }
}

void TestPacotesDemonstrativos::pacoteDaFamiliaCarrega()
{
    // As the family's programs write Quadro 8 A: ISO-8859-1, money as r8, dates yyyymmdd, a field
    // without value absent from its row, attributes in any order.
    Ambiente a;
    // A hex escape in a C++ literal swallows every hex digit after it. Here o, a space and r
    // follow the escapes and end them; a letter from a to f in that place would need the literal
    // split in two.
    const QByteArray familia =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n<DATAPACKET Version=\"2.0\"><METADATA>"
        "<FIELDS><FIELD attrname=\"MES\" fieldtype=\"string\" WIDTH=\"15\"/>"
        "<FIELD attrname=\"VALOR\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
        "<FIELD attrname=\"RETIDA\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
        "<FIELD attrname=\"CONTABILIZADA\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
        "<FIELD attrname=\"BENEF\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
        "<FIELD attrname=\"RECOLHIDA\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
        "<FIELD attrname=\"DATAVENC\" fieldtype=\"date\"/><FIELD attrname=\"DATAREPASSE\" fieldtype=\"date\"/>"
        "</FIELDS><PARAMS LCID=\"1046\"/></METADATA><ROWDATA>"
        "<ROW MES=\"Mar\xE7o\" VALOR=\"15234.7\" RETIDA=\"1675.82\" DATAVENC=\"20200420\"/>"
        "<ROW DATAREPASSE=\"20210110\" MES=\"13\xBA Sal\xE1rio\" RECOLHIDA=\"0.1\"/>"
        "</ROWDATA></DATAPACKET>";
    // Inserted by SQL and not by a save, so the loader meets a packet our own writer did not
    // shape. The key must equal the upper-cased file name that caminho gives for Quadro8A.
    a.base.exec("insert into XMLFORFILES (NOMEARQUIVO, ARQUIVO) values ('QUADRO8_A_012_2016.XML', ?)", {familia});
    ClientDataSet bloco;
    criaTabela(bloco, Pacote::Quadro8A);
    a.store.loadXmlDb(bloco, caminho(Pacote::Quadro8A, a.pasta));
    QCOMPARE(bloco.recordCount(), 2);
    // No call to first() comes before this: loading leaves the dataset on its first record.
    // Amounts read as text use a decimal comma and no padding, so 15234.7 becomes "15234,7".
    QCOMPARE(bloco.field("MES").asString(), QString("Março"));
    QCOMPARE(bloco.field("VALOR").asString(), QString("15234,7"));
    QCOMPARE(bloco.field("RETIDA").asFloat(), 1675.82);
    // An attribute missing from the row has to load as null, not as zero or an empty date.
    QVERIFY(bloco.field("CONTABILIZADA").isNull());
    QCOMPARE(bloco.field("DATAVENC").asDate(), QDate(2020, 4, 20));
    QVERIFY(bloco.field("DATAREPASSE").isNull());
    bloco.next();
    QCOMPARE(bloco.field("MES").asString(), QString("13º Salário"));
    QCOMPARE(bloco.field("DATAREPASSE").asDate(), QDate(2021, 1, 10));
    QCOMPARE(bloco.field("RECOLHIDA").asFloat(), 0.1);
}

void TestPacotesDemonstrativos::sementes()
{
    const QStringList meses = {"Janeiro", "Fevereiro", "Março",   "Abril",    "Maio",     "Junho",      "Julho",
                               "Agosto",  "Setembro",  "Outubro", "Novembro", "Dezembro", "13º Salário"};
    for (Pacote p : todos()) {
        ClientDataSet bloco;
        criaTabela(bloco, p);
        semeia(bloco, p);
        // Every seeded row counts as one pending change. Packets that get no rows pass with 0 on
        // both sides.
        QCOMPARE(bloco.changeCount(), bloco.recordCount());
        switch (p) {
        case Pacote::Quadro8A:
        case Pacote::Quadro8B:
        case Pacote::Quadro8C:
        case Pacote::Quadro9A:
        case Pacote::Quadro9B: {
            QStringList lidos;
            for (bloco.first(); !bloco.eof(); bloco.next()) {
                lidos << bloco.field("MES").asString();
                // Starts at 1 because field 0 is MES, the only one the seeding fills. The thirteen
                // rows are the twelve months and the 13th salary.
                for (int i = 1; i < bloco.fieldCount(); ++i)
                    QVERIFY(bloco.fieldAt(i).isNull());
            }
            QCOMPARE(lidos, meses);
            break;
        }
        case Pacote::Quadro8:
        case Pacote::Quadro8E:
            // These blocks begin with a single row whose fields are all null. That row still
            // counts as content, which is why both are stored in the test of empty blocks below.
            QCOMPARE(bloco.recordCount(), 1);
            for (int i = 0; i < bloco.fieldCount(); ++i)
                QVERIFY(bloco.fieldAt(i).isNull());
            break;
        case Pacote::Anexo19: {
            QStringList linhas;
            for (bloco.first(); !bloco.eof(); bloco.next()) {
                linhas << bloco.field("CAMPO").asString() + '=' + bloco.field("DESCRICAO").asString();
                // Starts at 2, past CAMPO and DESCRICAO. Null is ruled out before the value is
                // compared, so an amount left unset can't pass for a zero.
                for (int i = 2; i < bloco.fieldCount(); ++i) {
                    QVERIFY(!bloco.fieldAt(i).isNull());
                    QCOMPARE(bloco.fieldAt(i).asFloat(), 0.0);
                }
            }
            QCOMPARE(linhas, (QStringList{"capitalSocialA19=Capital Social",
                                          "adiantamentoAumentoCapitalA19=Adiantamento para Futuro Aumento de Capital",
                                          "reservaCapitalA19=Reserva de Capital",
                                          "ajustesAvaliacaoPatrimonialA19=Ajustes de Avaliação Patrimonial",
                                          "reservasLucrosA19=Reservas de Lucros", "demaisReservasA19=Demais Reservas",
                                          "resultadosAcumuladosA19=Resultados Acumulados",
                                          "acoesTesourariaA19=Ações e Cotas em Tesouraria"}));
            break;
        }
        default:
            // Agreements and their payments start without rows. So does Quadro7 here, because its
            // rows come from semeiaQuadro7, which needs an exercise and a lookup of names.
            QCOMPARE(bloco.recordCount(), 0);
        }
    }

    // Quadro 7: the default categories that exist, with their names and the exercise.
    ClientDataSet filtros;
    criaTabela(filtros, Pacote::Quadro7);
    // The lookup answers with an empty name for a category that doesn't exist, and that category
    // is left out. Three codes get a name here, and two of them share ORDEM 6, so ORDEM doesn't
    // identify a row.
    semeiaQuadro7(filtros, "2020", [](const QString& catec) {
        return catec.endsWith("39.50") || catec == "3.3.90.36.25" ? "Nome " + catec : QString();
    });
    QStringList linhas;
    for (filtros.first(); !filtros.eof(); filtros.next())
        linhas << QStringList{filtros.field("ORDEM").asString(), filtros.field("ANO").asString(),
                              filtros.field("CATEC").asString(), filtros.field("CATECNOME").asString()}
                      .join('|');
    QCOMPARE(linhas, (QStringList{"5|2020|3.3.90.36.25|Nome 3.3.90.36.25", "6|2020|3.3.90.39.50|Nome 3.3.90.39.50",
                                  "6|2020|3.3.91.39.50|Nome 3.3.91.39.50"}));
}

void TestPacotesDemonstrativos::vazioNaoEGravadoEVazioApagaSoComVazio()
{
    // A Quadro 8 saved for the first time: the blocks without agreements stay out of the store.
    Ambiente a;
    // Quadro8D and Quadro8D2 are seeded with no rows, so saveXmlDb writes nothing for them and
    // five of the seven names remain.
    for (Pacote p : {Pacote::Quadro8, Pacote::Quadro8A, Pacote::Quadro8B, Pacote::Quadro8C, Pacote::Quadro8D,
                     Pacote::Quadro8D2, Pacote::Quadro8E}) {
        ClientDataSet bloco;
        criaTabela(bloco, p);
        semeia(bloco, p);
        a.store.saveXmlDb(bloco, caminho(p, a.pasta));
    }
    QCOMPARE(a.nomes(), (QStringList{"QUADRO8_012_2016.XML", "QUADRO8_A_012_2016.XML", "QUADRO8_B_012_2016.XML",
                                     "QUADRO8_C_012_2016.XML", "QUADRO8_E_012_2016.XML"}));

    // One agreement stored, then deleted: only the saving that stores an empty block records it.
    ClientDataSet d;
    criaTabela(d, Pacote::Quadro8D);
    d.append();
    d.field("ID").setInteger(1);
    d.post();
    a.store.saveXmlDb(d, caminho(Pacote::Quadro8D, a.pasta));
    // deleteRecord works on the current record, so the cursor is put on the agreement first. The
    // block then has no rows, and the next saveXmlDb leaves the earlier packet as it was: the load
    // still finds one record.
    d.first();
    d.deleteRecord();
    a.store.saveXmlDb(d, caminho(Pacote::Quadro8D, a.pasta));
    ClientDataSet lido;
    criaTabela(lido, Pacote::Quadro8D);
    a.store.loadXmlDb(lido, caminho(Pacote::Quadro8D, a.pasta));
    QCOMPARE(lido.recordCount(), 1);
    a.store.saveXmlDbVazio(d, caminho(Pacote::Quadro8D, a.pasta));
    // Loading into the same dataset replaces its rows, so the count falls from 1 to 0. The empty
    // packet still describes its fields, and all eleven are there after the load.
    a.store.loadXmlDb(lido, caminho(Pacote::Quadro8D, a.pasta));
    QCOMPARE(lido.recordCount(), 0);
    QCOMPARE(lido.fieldCount(), 11);
}

void TestPacotesDemonstrativos::chaveMaiusculaQualquerPasta()
{
    Ambiente a;
    ClientDataSet filtros;
    criaTabela(filtros, Pacote::Quadro7);
    // Returning the code as its own name keeps every default category, so the block has rows and
    // the save writes it.
    semeiaQuadro7(filtros, "2020", [](const QString& catec) { return catec; });
    const QString arquivo = caminho(Pacote::Quadro7, a.base.folder().path() + "/dados/Exercicio/", "2020");
    QVERIFY(arquivo.endsWith("/dados/Exercicio/JUVYK_QUADRO7_2020.XML"));
    a.store.saveXmlDb(filtros, arquivo);
    QCOMPARE(a.nomes(), QStringList{"JUVYK_QUADRO7_2020.XML"});
    // Neither this folder nor its backslashes appear in the path used for saving. The packet is
    // found all the same, as only the part after the last separator counts, of either kind.
    QVERIFY(a.store.xmlDbExiste(caminho(Pacote::Quadro7, "c:\\OUTRA\\", "2020")));
}

// No window is needed, so the application object is created without a GUI. The moc include must
// stay after the class, because Q_OBJECT is used in a source file and not in a header.
QTEST_GUILESS_MAIN(TestPacotesDemonstrativos)
#include "tst_PacotesDemonstrativos.moc"
