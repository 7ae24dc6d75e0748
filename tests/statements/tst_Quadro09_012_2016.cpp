/*
 * Drives the editing module Quadro09_012_2016 on a recorded screen and checks its modes, its
 * messages and what it stores. One table-driven test plays sequences of steps and compares the
 * caption of the bottom button, the last answer, the dialogs and the stored packets. The other
 * stores a complete statement, opens it again in a second module, removes the agreement and
 * prints. Both rely on the enabled state of BtnAlterar, which Quadro9 keeps as the screen would,
 * to tell browsing from editing.
 */
#include "Previdencia.h"
#include "statements/Quadro09_012_2016.h"
#include "support/LayoutViewer.h"

#include <QTest>

namespace {

struct Quadro9 : Quadro09_012_2016
{
    explicit Quadro9(AmbientePrevidencia& a) : Quadro09_012_2016(a.conexao, a.store, a.pasta())
    {
        TelaGravada& t = a.tela;
        // Filled by position, so the order must follow the fields of m_tela. The spelling of the
        // names matters as well: the tests type into texto under the same keys, and here the code
        // edit is EdId, not EdID as in Quadro 8.
        m_tela = {t.controle("BtnIncluir"),   t.controle("BtnAlterar"),    t.controle("BtnExcluir"),
                  t.controle("BtnImp"),       t.controle("BtnCancel"),     t.controle("BtnOk"),
                  t.controle("GridA"),        t.controle("GridB"),         t.controle("DbGrid2"),
                  t.controle("DbGrid3"),      t.controle("EdId"),          t.controle("EdTermo"),
                  t.controle("EdDataTermo"),  t.controle("EdContr"),       t.controle("EdAcrecimos"),
                  t.controle("EdTotalParc"),  t.controle("EdIndice"),      t.controle("EdContr_Seg"),
                  t.controle("EdConfessado"), t.controle("EdDataVenc"),    t.controle("EdOrigem"),
                  t.controle("EdParcela"),    t.controle("EdDataRepasse"), t.controle("EdValor"),
                  t.controle("EdSaldo"),      t.controle("BtnInc"),        t.controle("BtnRem"),
                  t.controle("BtnInc2"),      t.controle("BtnRem2"),       t.controle("LblCod")};
        // What the screen does around the module: "Alterar" pressed runs editar and leaves the
        // button disabled (edit mode); browse mode enables it again.
        t.cliques["BtnAlterar"] = [this, &t] {
            // The button is disabled only when editar() accepts, so a refusal for lack of data
            // leaves the screen in browse mode. The handler holds this object's address; a later
            // Quadro9 on the same screen replaces it with its own.
            if (editar())
                t.habilitado["BtnAlterar"] = false;
        };
    }
};

// Only blocks A and B are stored by incluir(). The list is compared in order with guardados().
const QStringList kGerados = {"QUADRO9_A_012_2016.XML", "QUADRO9_B_012_2016.XML"};

} // namespace

class TestQuadro09_012_2016 : public QObject
{
    Q_OBJECT

private slots:
    // The steps of the screen with the bottom button's caption and the statement's answer after each.
    void legendasEModos_data()
    {
        QTest::addColumn<QStringList>("passos");
        QTest::addColumn<QString>("legenda"); // of BtnCancel afterwards ("" never set)
        QTest::addColumn<bool>("resultado");  // of the last step that answers
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QStringList>("guardados");

        const QString semDados = "Não há Registros para Alterar!";
        QTest::newRow("abrir sem nada") << QStringList{"show"} << QString() << true << QStringList() << QStringList();
        QTest::newRow("alterar sem nada")
            << QStringList{"show", "editar"} << QString() << false << QStringList{semDados} << QStringList();
        // cancelar() answers false when there is no edit to abandon and the screen may close. The
        // caption is still empty because nothing has set it yet.
        QTest::newRow("fechar sem nada") << QStringList{"show", "cancelar"} << QString() << false << QStringList()
                                         << QStringList();
        // incluir() goes on into edit mode by itself, hence the caption "Cancelar" without an
        // editar step.
        QTest::newRow("incluir edita") << QStringList{"show", "incluir"} << "Cancelar" << true << QStringList()
                                       << kGerados;
        QTest::newRow("cancelar editando")
            << QStringList{"show", "incluir", "cancelar"} << "Fechar" << true << QStringList() << kGerados;
        // The first cancelar ends the edit and answers true. The step "consulta" enables
        // BtnAlterar again, as browse mode does, and the second cancelar then answers false.
        QTest::newRow("cancelar depois fecha") << QStringList{"show", "incluir", "cancelar", "consulta", "cancelar"}
                                               << "Fechar" << false << QStringList() << kGerados;
        QTest::newRow("confirmar") << QStringList{"show", "incluir", "gravar"} << "Fechar" << true << QStringList()
                                   << kGerados;
        // "não" and "sim" queue the answer for the next dialog, so they must stand before the step
        // that asks.
        QTest::newRow("excluir respondido não")
            << QStringList{"show", "incluir", "gravar", "não", "excluir"} << "Fechar" << false
            << QStringList{"Deseja realmente excluir todos os dados?"} << kGerados;
        QTest::newRow("excluir") << QStringList{"show", "incluir", "gravar", "sim", "excluir"} << "Fechar" << true
                                 << QStringList{"Deseja realmente excluir todos os dados?"} << QStringList();
        // The caption stays at "Cancelar" from incluir: neither the deletion nor the refused
        // editar changes it.
        QTest::newRow("alterar depois de excluir")
            << QStringList{"show", "incluir", "sim", "excluir", "editar"} << "Cancelar" << false
            << QStringList{"Deseja realmente excluir todos os dados?", semDados} << QStringList();
    }
    void legendasEModos()
    {
        QFETCH(QStringList, passos);
        QFETCH(QString, legenda);
        QFETCH(bool, resultado);
        QFETCH(QStringList, mensagens);
        QFETCH(QStringList, guardados);

        AmbientePrevidencia a;
        Quadro9 q(a);
        // Sequences without an answering step, such as "abrir sem nada", keep this starting value,
        // so their rows expect true.
        bool ultimo = true;
        for (const QString& passo : passos) {
            // A step name that matches none of these branches does nothing, so a new step in the
            // table needs a branch here.
            if (passo == "show")
                q.show();
            else if (passo == "incluir")
                q.incluir();
            else if (passo == "editar")
                ultimo = q.editar();
            else if (passo == "cancelar")
                ultimo = q.cancelar();
            else if (passo == "gravar")
                q.gravar();
            else if (passo == "excluir")
                ultimo = q.excluir();
            else if (passo == "consulta")
                a.tela.habilitado["BtnAlterar"] = true;
            else if (passo == "sim")
                a.seam.answerMessage(DialogSeam::Yes);
            else if (passo == "não")
                a.seam.answerMessage(DialogSeam::No);
        }
        QCOMPARE(a.tela.texto.value("BtnCancel"), legenda);
        QCOMPARE(ultimo, resultado);
        QCOMPARE(a.seam.messageTexts(), mensagens);
        QCOMPARE(a.guardados(), guardados);
        // A button never set would read as false here, so the module must have enabled it,
        // whatever the sequence.
        QVERIFY(a.tela.habilitado.value("BtnCancel"));
    }

    // "Incluir" is enabled only while block A is not stored; a stored Quadro 9 loads its four blocks.
    void abreGuardado()
    {
        AmbientePrevidencia a;
        {
            Quadro9 q(a);
            q.show();
            QVERIFY(a.tela.habilitado.value("BtnIncluir"));
            q.incluir();
            // Only the code and one amount are typed: the other edits may stay empty for an
            // agreement to be accepted.
            a.tela.texto["EdId"] = "5";
            a.tela.texto["EdContr"] = "10,5";
            q.incluirParcelamento();
            a.tela.texto["LblCod"] = "5";
            a.tela.texto["EdValor"] = "1,25";
            q.incluirPagamento();
            q.m_cdsBlocoB.first();
            q.m_cdsBlocoB.edit();
            // Typed without post(); gravar() has to take the pending row along.
            q.m_cdsBlocoB.field("DEVIDA").setString("77");
            q.gravar();
        }
        // In this sorted order C2 comes before C, because the digit 2 sorts before the underscore.
        QCOMPARE(a.guardados(), QStringList({"QUADRO9_A_012_2016.XML", "QUADRO9_B_012_2016.XML",
                                             "QUADRO9_C2_012_2016.XML", "QUADRO9_C_012_2016.XML"}));
        Quadro9 q(a);
        q.show();
        QVERIFY(!a.tela.habilitado.value("BtnIncluir"));
        // Twelve months and the thirteenth salary, loaded from the packet and not seeded anew, as
        // the 77.00 in block B confirms.
        QCOMPARE(q.m_cdsBlocoA.recordCount(), 13);
        QCOMPARE(q.m_cdsBlocoB.field("DEVIDA").asFloat(), 77.0);
        QCOMPARE(q.m_cdsBlocoC.field("CONTR_ENTE").asFloat(), 10.5);
        QCOMPARE(q.m_cdsBlocoC2.field("VALOR").asFloat(), 1.25);

        // Queued before the call, which asks for confirmation.
        a.seam.answerMessage(DialogSeam::Yes);
        q.removerParcelamento();
        // Removing the agreement takes its payment along, and both packets are rewritten empty
        // without a gravar().
        QCOMPARE(a.pacote("QUADRO9_C_012_2016.XML")->recordCount(), 0);
        QCOMPARE(a.pacote("QUADRO9_C2_012_2016.XML")->recordCount(), 0);

        // Not passed to the module, so it has to exist before imprimir() to receive the report.
        LayoutViewer viewer;
        q.imprimir();
        QCOMPARE(viewer.shown, 1);
        QCOMPARE(q.m_relatorio.element("ppTitulo")->text,
                 QString("QUADRO Nº 09 - DEMONSTRATIVO DE RECOLHIMENTO DAS CONTRIBUIÇÕES PREVIDENCIÁRIAS AO REGIME "
                         "GERAL DE PREVIÊNCIA SOCIAL (RPPS)"));
        // The total of block B is the 77 typed in the first month, as the other months hold
        // nothing.
        QCOMPARE(q.m_relatorio.element("SomaDEVIDABLOCO - B")->text, QString("77,00"));
        // The section for agreements is part of the report even when none is left.
        QVERIFY(q.m_relatorio.section("BLOCO - C"));
    }
};

QTEST_MAIN(TestQuadro09_012_2016)
#include "tst_Quadro09_012_2016.moc"
