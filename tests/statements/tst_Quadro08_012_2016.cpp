/*
 * Drives the editing module Quadro08_012_2016 without a real window. The tests write text into the
 * recorded screen, call the module's actions, and compare three things: the module's data sets,
 * the packets in the store and the messages shown. The order follows the screen: incluir() seeds
 * the blocks, then agreements are added, then payments that refer to an agreement. To prove that
 * something was really stored, a test reads the packet again through the environment or opens a
 * second module on the same one.
 */
#include "Previdencia.h"
#include "platform/DataSetError.h"
#include "statements/Quadro08_012_2016.h"
#include "support/LayoutViewer.h"

#include <QTest>

namespace {

// Packets that incluir() stores on its own. The list is compared with guardados() entry by entry,
// so it has to stay in ascending order of name; the two packets for agreements and payments are
// missing until one is added.
const QStringList kGerados = {"QUADRO8_012_2016.XML", "QUADRO8_A_012_2016.XML", "QUADRO8_B_012_2016.XML",
                              "QUADRO8_C_012_2016.XML", "QUADRO8_E_012_2016.XML"};

// The module on the recorded screen, its controls under the screen's names.
struct Quadro8 : Quadro08_012_2016
{
    explicit Quadro8(AmbientePrevidencia& a) : Quadro08_012_2016(a.conexao, a.store, a.pasta())
    {
        TelaGravada& t = a.tela;
        // m_tela is filled by position, so this order must match the order of its fields; two
        // controls swapped here would still compile and send text to the wrong field. The names
        // are also the keys the tests use in texto and habilitado.
        m_tela = {t.controle("BtnFechar"),    t.controle("BtnIncluir"),    t.controle("BtnAlterar"),
                  t.controle("BtnExcluir"),   t.controle("BtnImp"),        t.controle("BtnOk"),
                  t.controle("EdID"),         t.controle("edTermo"),       t.controle("edDataTermo"),
                  t.controle("EdContr"),      t.controle("EdAcrescimos"),  t.controle("EdTotalParc"),
                  t.controle("EdIndice"),     t.controle("EdOrigem"),      t.controle("EdContr_Seg"),
                  t.controle("EdConfessado"), t.controle("EdDataVenc"),    t.controle("LblCod"),
                  t.controle("EdParcela"),    t.controle("EdDataRepasse"), t.controle("EdValor"),
                  t.controle("EdSaldo")};
    }
};

// Types an agreement into the edits and presses "+".
void parcelamento(AmbientePrevidencia& a, Quadro8& q, const QString& id, const QString& contr = "100,00")
{
    // A successful inclusion clears the edits, so a call has to type all it needs again and cannot
    // count on text left by the one before.
    a.tela.texto["EdID"] = id;
    a.tela.texto["edTermo"] = "T" + id;
    // The term is derived from the code, which lets relatorio() recognise agreement 7 by the text
    // T7.
    a.tela.texto["EdContr"] = contr;
    a.tela.texto["EdTotalParc"] = "12";
    // An untouched date mask. It counts as no date, unlike a half-typed date such as 15/03/, which
    // is a conversion error.
    a.tela.texto["edDataTermo"] = "/  /";
    q.incluirParcelamento();
}

// Selects the agreement and types a payment for it.
void pagamento(AmbientePrevidencia& a, Quadro8& q, int id, const QString& parcela, const QString& valor)
{
    // Moves the agreements cursor, which the visible payments follow. If the agreement is not
    // found only this helper returns: the test is marked as failed but its body goes on.
    QVERIFY(q.m_cdsBlocoD.locate("ID", id));
    // The code in this label links the payment to its agreement; it ends up in ID_BLOCOD.
    a.tela.texto["LblCod"] = QString::number(id);
    a.tela.texto["EdParcela"] = parcela;
    a.tela.texto["EdValor"] = valor;
    a.tela.texto["EdSaldo"] = "0";
    q.incluirPagamento();
}

} // namespace

class TestQuadro08_012_2016 : public QObject
{
    Q_OBJECT

private slots:
    // Nothing stored: "Incluir" stays; it stores general data, A, B, C and E (D and D2 only with a
    // row), the months seeded, and "Alterar" then "Confirmar" keep what was typed.
    void primeiroIncluir()
    {
        AmbientePrevidencia a;
        {
            // The inner scope destroys this module before the second one opens, so what outro
            // shows can come only from the store.
            Quadro8 q(a);
            q.show();
            // The second argument stands for a button the module has not touched, which counts as
            // enabled.
            QVERIFY(a.tela.habilitado.value("BtnIncluir", true));
            QVERIFY(!q.m_cdsBlocoA.isActive());
            QVERIFY(!q.alterar());
            QCOMPARE(a.seam.messageTexts(), QStringList{"Não há Registros para Alterar!"});

            q.incluir();
            QCOMPARE(a.guardados(), kGerados);
            // Twelve months and the thirteenth salary, in that order, with Janeiro first.
            QCOMPARE(q.m_cdsBlocoA.recordCount(), 13);
            q.m_cdsBlocoA.last();
            QCOMPARE(q.m_cdsBlocoA.field("MES").asString(), QString("13º Salário"));
            QCOMPARE(q.m_cdsPrinc.recordCount(), 1);
            QCOMPARE(q.m_cdsBlocoE.recordCount(), 1);
            // Block D is open though no packet was stored for it, so agreements can be added
            // straight away.
            QVERIFY(q.m_cdsBlocoD.isActive() && q.m_cdsBlocoD.isEmpty());

            QVERIFY(q.alterar());
            q.m_cdsPrinc.field("LEI").setString("123/2019");
            q.m_cdsBlocoB.first();
            q.m_cdsBlocoB.next();
            q.m_cdsBlocoB.edit();
            // Typed with a decimal comma and left without post(). gravar() has to post the pending
            // row itself, otherwise the 1234.5 expected after reopening would be lost.
            q.m_cdsBlocoB.field("DEVIDA").setString("1234,5");
            // A transfer appended and left blank is not stored.
            q.m_cdsBlocoE.append();
            q.gravar();
            QVERIFY(!a.tela.habilitado.value("BtnIncluir"));
            QCOMPARE(a.guardados(), kGerados);
        }
        Quadro8 outro(a);
        outro.show();
        QVERIFY(!a.tela.habilitado.value("BtnIncluir"));
        QCOMPARE(outro.m_cdsPrinc.field("LEI").asString(), QString("123/2019"));
        QVERIFY(outro.m_cdsBlocoB.locate("MES", "Fevereiro"));
        QCOMPARE(outro.m_cdsBlocoB.field("DEVIDA").asFloat(), 1234.5);
        // One row is the seeded transfer; two would mean the blank one had been stored.
        QCOMPARE(outro.m_cdsBlocoE.recordCount(), 1);
    }

    // The agreement and payment edits, case by case, over agreement 1 with code 1.
    void inclusoes_data()
    {
        // Qt Test pairs this function with inclusoes() by the _data suffix and runs the test once
        // for each row. Message cases and conversion cases are kept apart: the first end in a
        // dialog, the second in an exception.
        QTest::addColumn<bool>("ehPagamento");
        QTest::addColumn<QVariantMap>("edits");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("erroConversao");
        QTest::addColumn<int>("linhas"); // agreements or payments stored afterwards

        const QString unico = "Digite um código único para o registro";
        const QString repetido = "Código já existe! Digite um código único para o registro";
        const QString selecione = "Selecione o registro de parcelamento no grid acima.";
        // Rows for agreements expect 1 when nothing was added, because agreement 1 is already
        // stored; rows for payments expect 0 in that case.
        QTest::newRow("código vazio") << false << QVariantMap{{"EdID", ""}} << unico << false << 1;
        QTest::newRow("código 0") << false << QVariantMap{{"EdID", "0"}} << unico << false << 1;
        // The code is judged as a number and not as text: 00 is as empty as 0, and 01 below
        // collides with 1.
        QTest::newRow("código 00") << false << QVariantMap{{"EdID", "00"}} << unico << false << 1;
        QTest::newRow("código repetido") << false << QVariantMap{{"EdID", "1"}} << repetido << false << 1;
        QTest::newRow("01 repete 1") << false << QVariantMap{{"EdID", "01"}} << repetido << false << 1;
        QTest::newRow("novo") << false
                              << QVariantMap{{"EdID", "2"},
                                             {"EdContr", "250,75"},
                                             {"edDataTermo", "15/03/2020"},
                                             {"EdDataVenc", "/  /"}}
                              << QString() << false << 2;
        // Two commas make no number. The exception leaves the module and the stored count stays at
        // 1.
        QTest::newRow("valor inválido") << false << QVariantMap{{"EdID", "2"}, {"EdContr", "250,7,5"}} << QString()
                                        << true << 1;
        QTest::newRow("data incompleta") << false << QVariantMap{{"EdID", "2"}, {"edDataTermo", "15/03/"}} << QString()
                                         << true << 1;
        QTest::newRow("parcelas não inteiras")
            << false << QVariantMap{{"EdID", "2"}, {"EdTotalParc", "1,5"}} << QString() << true << 1;
        // Without a selected agreement, given by an empty label or by 0, the payment is refused
        // with a message before anything is stored.
        QTest::newRow("pagamento sem parcelamento")
            << true << QVariantMap{{"LblCod", ""}, {"EdValor", "10"}} << selecione << false << 0;
        QTest::newRow("pagamento do código 0")
            << true << QVariantMap{{"LblCod", "0"}, {"EdValor", "10"}} << selecione << false << 0;
        QTest::newRow("pagamento") << true
                                   << QVariantMap{{"LblCod", "1"},
                                                  {"EdParcela", "1"},
                                                  {"EdValor", "250,75"},
                                                  {"EdDataRepasse", "/  /"}}
                                   << QString() << false << 1;
        QTest::newRow("pagamento com valor inválido")
            << true << QVariantMap{{"LblCod", "1"}, {"EdValor", "2,50,1"}} << QString() << true << 0;
    }
    void inclusoes()
    {
        QFETCH(bool, ehPagamento);
        QFETCH(QVariantMap, edits);
        QFETCH(QString, mensagem);
        QFETCH(bool, erroConversao);
        QFETCH(int, linhas);

        AmbientePrevidencia a;
        Quadro8 q(a);
        q.incluir();
        parcelamento(a, q, "1");
        // Drops the messages of the preparation, so the comparison below sees only those of the
        // case.
        a.seam.clear();
        // Only the edits named in the row are typed. The others are still empty from the inclusion
        // of agreement 1, which is why INDICE is expected to be null in the case "novo".
        for (auto it = edits.cbegin(); it != edits.cend(); ++it)
            a.tela.texto[it.key()] = it.value().toString();
        if (erroConversao)
            QVERIFY_THROWS_EXCEPTION(DataSetError, ehPagamento ? q.incluirPagamento() : q.incluirParcelamento());
        else
            ehPagamento ? q.incluirPagamento() : q.incluirParcelamento();

        // For conversion errors this expects no dialog at all: the exception is the only sign.
        QCOMPARE(a.seam.messageTexts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        const auto guardado = a.pacote(ehPagamento ? "QUADRO8_D2_012_2016.XML" : "QUADRO8_D_012_2016.XML");
        // A packet that was never stored comes back inactive and counts as zero rows. The stored
        // count and the count in the module's own block must agree.
        QCOMPARE(guardado->isActive() ? guardado->recordCount() : 0, linhas);
        QCOMPARE((ehPagamento ? q.m_cdsBlocoD2 : q.m_cdsBlocoD).recordCount(), linhas);
        // The edits are cleared only once the row is stored.
        const bool incluiu = mensagem.isEmpty() && !erroConversao;
        // LblCod is left out because it holds the selected agreement's code and is no typed edit.
        // For the others, a refused inclusion must leave the text as it was so it can be
        // corrected.
        for (auto it = edits.cbegin(); it != edits.cend(); ++it)
            if (it.key() != "LblCod")
                QCOMPARE(a.tela.texto.value(it.key()), incluiu ? QString() : it.value().toString());

        // currentDataTag() returns a char pointer; wrapping the literal in QLatin1String makes
        // this a comparison of text and not of addresses.
        if (QTest::currentDataTag() == QLatin1String("novo")) {
            QVERIFY(guardado->locate("ID", 2));
            QCOMPARE(guardado->field("CONTR_ENTE").asFloat(), 250.75);
            QCOMPARE(guardado->field("DATATERMO").asDate(), QDate(2020, 3, 15));
            QVERIFY(guardado->field("VENC_PARCELA").isNull());
            QVERIFY(guardado->field("INDICE").isNull());
        } else if (QTest::currentDataTag() == QLatin1String("pagamento")) {
            QCOMPARE(guardado->field("ID_BLOCOD").asInteger(), 1);
            QCOMPARE(guardado->field("VALOR").asFloat(), 250.75);
            QVERIFY(guardado->field("DATAREPASSE").isNull());
        }
    }

    // The payments follow the agreements cursor; deleting the last payment stores an empty packet, and
    // deleting an agreement takes its payments along, both stored.
    void pagamentosPorParcelamento()
    {
        AmbientePrevidencia a;
        {
            Quadro8 q(a);
            q.incluir();
            QVERIFY(q.alterar());
            parcelamento(a, q, "1");
            parcelamento(a, q, "2");
            pagamento(a, q, 1, "1", "10");
            pagamento(a, q, 1, "2", "20");
            pagamento(a, q, 2, "1", "30");
            QVERIFY(q.m_cdsBlocoD.locate("ID", 1));
            // The block shows only payments of the current agreement: two for agreement 1, and one
            // after the cursor moves to agreement 2.
            QCOMPARE(q.m_cdsBlocoD2.recordCount(), 2);
            q.m_cdsBlocoD.next();
            QCOMPARE(q.m_cdsBlocoD2.recordCount(), 1);
            QCOMPARE(q.m_cdsBlocoD2.field("VALOR").asFloat(), 30.0);

            // The last payment of agreement 2.
            q.excluirPagamento();
            QCOMPARE(q.m_cdsBlocoD2.recordCount(), 0);
            // The packet holds the payments of both agreements, not only the visible ones. Three
            // less the deleted one leaves two, although the block shows none for agreement 2.
            QCOMPARE(a.pacote("QUADRO8_D2_012_2016.XML")->recordCount(), 2);

            // Agreement 1 and both its payments; No first.
            QVERIFY(q.m_cdsBlocoD.locate("ID", 1));
            // The answer is queued before the call that asks. After No both agreements must still
            // be there.
            a.seam.answerMessage(DialogSeam::No);
            q.excluirParcelamento();
            QCOMPARE(q.m_cdsBlocoD.recordCount(), 2);
            a.seam.answerMessage(DialogSeam::Yes);
            q.excluirParcelamento();
            QCOMPARE(a.seam.messageTexts().last(),
                     QString("Deseja realmente excluir este Parcelamento de Dívida e suas Discriminações de "
                             "Pagamentos?"));
            QCOMPARE(q.m_cdsBlocoD.recordCount(), 1);
            QCOMPARE(q.m_cdsBlocoD.field("ID").asInteger(), 2);
        }
        const auto d = a.pacote("QUADRO8_D_012_2016.XML");
        QCOMPARE(d->recordCount(), 1);
        const auto d2 = a.pacote("QUADRO8_D2_012_2016.XML");
        // An active packet without rows is a stored empty block; a missing packet would be
        // inactive. The difference shows that the deletion itself was written.
        QVERIFY(d2->isActive());
        QCOMPARE(d2->recordCount(), 0);
        Quadro8 outro(a);
        outro.show();
        QCOMPARE(outro.m_cdsBlocoD2.recordCount(), 0);
    }

    // Deleting the only payment stores the empty block: reopened, the statement shows none.
    void ultimoPagamento()
    {
        AmbientePrevidencia a;
        {
            Quadro8 q(a);
            q.incluir();
            parcelamento(a, q, "1");
            pagamento(a, q, 1, "1", "10");
            // The payment just added is the current one, so it is deleted without locating it
            // first. Neither alterar() nor gravar() is called: the deletion stores its result at
            // once.
            q.excluirPagamento();
        }
        const auto d2 = a.pacote("QUADRO8_D2_012_2016.XML");
        QVERIFY(d2->isActive());
        QCOMPARE(d2->recordCount(), 0);
        Quadro8 outro(a);
        outro.show();
        QCOMPARE(outro.m_cdsBlocoD.recordCount(), 1);
        QCOMPARE(outro.m_cdsBlocoD2.recordCount(), 0);
    }

    // A payment edited under one agreement is stored by "Confirmar" pressed under another.
    void pagamentoEditadoSobreviveAoGravar()
    {
        AmbientePrevidencia a;
        Quadro8 q(a);
        q.incluir();
        QVERIFY(q.alterar());
        parcelamento(a, q, "1");
        parcelamento(a, q, "2");
        pagamento(a, q, 1, "1", "10");
        QVERIFY(q.m_cdsBlocoD.locate("ID", 1));
        q.m_cdsBlocoD2.first();
        q.m_cdsBlocoD2.edit();
        q.m_cdsBlocoD2.field("VALOR").setString("99,90");
        // Moving to the other agreement changes which payments are visible while the 99,90 is
        // still unposted. The edit has to survive that move.
        QVERIFY(q.m_cdsBlocoD.locate("ID", 2));
        QCOMPARE(q.m_cdsBlocoD2.recordCount(), 0);
        // At this moment the visible payments block is empty. Saving only what it shows would
        // store no payment, so gravar() has to write the hidden rows too.
        q.gravar();
        const auto d2 = a.pacote("QUADRO8_D2_012_2016.XML");
        QCOMPARE(d2->recordCount(), 1);
        QCOMPARE(d2->field("VALOR").asFloat(), 99.9);
    }

    // A store failure in the middle of "Confirmar" changes no packet and keeps what was typed.
    void falhaAoGravar()
    {
        AmbientePrevidencia a;
        Quadro8 q(a);
        q.incluir();
        // The contents of the packets, not just their names, are kept for comparison after the
        // failure.
        const QStringList antes = a.conteudo();
        // From here on storing this one packet fails. Changes are typed into the general data,
        // block A and block C, so a partial save would show up in the comparison.
        a.recusa("QUADRO8_C_012_2016.XML");
        QVERIFY(q.alterar());
        q.m_cdsPrinc.field("LEI").setString("9/2020");
        q.m_cdsBlocoA.first();
        q.m_cdsBlocoA.edit();
        q.m_cdsBlocoA.field("VALOR").setString("500");
        q.m_cdsBlocoC.first();
        q.m_cdsBlocoC.edit();
        q.m_cdsBlocoC.field("DEVIDA").setString("7");
        QVERIFY_THROWS_EXCEPTION(std::exception, q.gravar());
        QCOMPARE(a.conteudo(), antes);
        // The module's own data sets are not rolled back: the typed law and the 500 in Janeiro
        // remain, ready for another attempt.
        QCOMPARE(q.m_cdsPrinc.field("LEI").asString(), QString("9/2020"));
        QVERIFY(q.m_cdsBlocoA.locate("MES", "Janeiro"));
        QCOMPARE(q.m_cdsBlocoA.field("VALOR").asFloat(), 500.0);
        // The button is disabled after a successful gravar(), as primeiroIncluir() shows. A failed
        // one must not get that far.
        QVERIFY(a.tela.habilitado.value("BtnIncluir", true));
    }

    // "Excluir" answered No keeps everything; Yes removes the seven packets and closes the blocks.
    void excluir()
    {
        AmbientePrevidencia a;
        Quadro8 q(a);
        q.incluir();
        parcelamento(a, q, "1");
        pagamento(a, q, 1, "1", "10");
        // The five packets of kGerados plus one for agreements and one for payments.
        QCOMPARE(a.guardados().size(), 7);
        a.seam.answerMessage(DialogSeam::No);
        q.excluir();
        QCOMPARE(a.guardados().size(), 7);
        a.seam.answerMessage(DialogSeam::Yes);
        q.excluir();
        QCOMPARE(a.guardados(), QStringList());
        QVERIFY(!q.m_cdsBlocoA.isActive());
        QVERIFY(!a.tela.habilitado.value("BtnExcluir"));
        QVERIFY(!a.tela.habilitado.value("BtnAlterar"));
        // With nothing stored the screen is back at its start, where including is the only one of
        // the three actions left.
        QVERIFY(a.tela.habilitado.value("BtnIncluir"));
    }

    // Printing a statement never stored seeds it; the blocks print with their totals and each
    // agreement with its own payments.
    void relatorio()
    {
        AmbientePrevidencia a;
        Quadro8 q(a);
        LayoutViewer viewer;
        q.imprimir();
        QCOMPARE(viewer.shown, 1);
        QCOMPARE(a.guardados(), kGerados);

        QVERIFY(q.alterar());
        q.m_cdsBlocoA.first();
        q.m_cdsBlocoA.edit();
        q.m_cdsBlocoA.field("VALOR").setString("1000,10");
        // Leaving Janeiro without post() must keep its value, since the total below needs both
        // months: 1,000.10 + 0.20 = 1,000.30.
        q.m_cdsBlocoA.next();
        q.m_cdsBlocoA.edit();
        q.m_cdsBlocoA.field("VALOR").setString("0,20");
        q.gravar();
        parcelamento(a, q, "7");
        parcelamento(a, q, "8");
        pagamento(a, q, 7, "1", "10,10");
        pagamento(a, q, 7, "2", "20,20");
        pagamento(a, q, 8, "1", "5");
        q.imprimir();
        QCOMPARE(viewer.shown, 2);
        // Refers to the report of the second printing, made after the agreements and payments were
        // added.
        Report& r = q.m_relatorio;
        QCOMPARE(r.element("ppTitulo")->text,
                 QString("QUADRO Nº 08 - DEMONSTRATIVO DE RECOLHIMENTO DAS CONTRIBUIÇÕES PREVIDENCIÁRIAS AO REGIME "
                         "PRÓPRIO DE PREVIÊNCIA SOCIAL (RPPS)"));
        QCOMPARE(r.element("ppMunicipio")->text, QString("Prefeitura"));
        QCOMPARE(r.element("ppExercicio")->text, QString("2020"));
        QCOMPARE(r.element("SomaVALORBLOCO - A")->text, QString("1.000,30"));
        QStringList secoes;
        for (const ReportSection& s : r.sections)
            secoes << s.name;
        // Each agreement gets a section of its own between blocks D and E. The sections are
        // numbered by position and not by code, so agreement 7 is Parcelamento1 and 8 is
        // Parcelamento2.
        QCOMPARE(secoes, QStringList({"BLOCO - A", "BLOCO - B", "BLOCO - C", "BLOCO - D", "Parcelamento1",
                                      "Parcelamento2", "BLOCO - E"}));
        QCOMPARE(r.element("Termo1")->text, QString("T7"));
        QCOMPARE(r.element("lblTotalParcelas1")->text, QString("Número total deparcelas:"));
        QCOMPARE(r.section("Parcelamento1")->rows->rowCount(), 2);
        // 10.10 + 20.20 of agreement 7 only; the 5.00 of agreement 8 has its own total.
        QCOMPARE(r.element("SomaValor1")->text, QString("30,30"));
        QCOMPARE(r.section("Parcelamento2")->rows->rowCount(), 1);
        QCOMPARE(r.element("SomaValor2")->text, QString("5,00"));
    }
};

QTEST_MAIN(TestQuadro08_012_2016)
#include "tst_Quadro08_012_2016.moc"
