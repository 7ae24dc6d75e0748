/*
 * Takes Anexo19_012_2016 through the actions behind its buttons and checks what follows: which
 * controls the recorded screen has enabled, what the in-memory rows hold and which packet is
 * stored. Each test builds an AmbientePrevidencia of its own, so nothing stored by one reaches the
 * other. A second Anexo19 on the same environment, followed by show(), stands for reopening the
 * annex.
 */
#include "Previdencia.h"
#include "statements/Anexo19_012_2016.h"

#include <QTest>

namespace {

struct Anexo19 : Anexo19_012_2016
{
    explicit Anexo19(AmbientePrevidencia& a) : Anexo19_012_2016(a.conexao, a.store, a.pasta())
    {
        TelaGravada& t = a.tela;
        // The controls are matched to the members of m_tela by position, so two of them swapped
        // here could still compile while the checks on a.tela.habilitado read the wrong button.
        m_tela = {t.controle("BtnIncluir"), t.controle("btnEditar"), t.controle("BtnExcluir"), t.controle("BtnImp"),
                  t.controle("BtnFechar"),  t.controle("btnok"),     t.controle("Grid1")};
    }
};

const QString kPacote = "ANEXO19_012_2016.XML";

} // namespace

class TestAnexo19_012_2016 : public QObject
{
    Q_OBJECT

private slots:
    // First use: only "Incluir" acts; it stores the eight rows with zeros. "Confirmar" stores the
    // amounts typed and leaves "Incluir" disabled; "Cancelar" drops what was not confirmed.
    void primeiroUsoEConfirmar()
    {
        AmbientePrevidencia a;
        {
            Anexo19 anexo(a);
            anexo.show();
            QVERIFY(a.tela.habilitado.value("BtnIncluir"));
            QVERIFY(!a.tela.habilitado.value("BtnExcluir"));
            QVERIFY(!a.tela.habilitado.value("btnEditar"));
            QVERIFY(!anexo.m_cdsBlocoA.isActive());

            anexo.inserir();
            // Read into a separate dataset, so the eight rows prove that inserir() has already
            // stored the packet, before gravar() is called.
            const auto guardado = a.pacote(kPacote);
            QCOMPARE(guardado->recordCount(), 8);
            guardado->last();
            QCOMPARE(guardado->field("CAMPO").asString(), QString("acoesTesourariaA19"));
            QCOMPARE(guardado->field("DividendosDistribuirAtual").asFloat(), 0.0);
            QCOMPARE(anexo.m_cdsBlocoA.state(), ClientDataSet::State::Edit);

            // inserir() left the first row in Edit, so the amount is set without edit(); the
            // second row gets its own edit() after next(). The text "1500,25" has a decimal comma
            // and must come back as 1500.25.
            anexo.m_cdsBlocoA.field("AumentoCapitalAtual").setString("1500,25");
            anexo.m_cdsBlocoA.next();
            anexo.m_cdsBlocoA.edit();
            anexo.m_cdsBlocoA.field("ResgateAcoesAnt").setString("-3");
            anexo.gravar();
            QVERIFY(!a.tela.habilitado.value("BtnIncluir"));

            anexo.editar();
            anexo.m_cdsBlocoA.field("AumentoCapitalAtual").setString("1");
            anexo.cancelar();
            QCOMPARE(anexo.m_cdsBlocoA.field("AumentoCapitalAtual").asFloat(), 1500.25);
        }
        Anexo19 outro(a);
        outro.show();
        QVERIFY(!a.tela.habilitado.value("BtnIncluir"));
        QCOMPARE(outro.m_cdsBlocoA.recordCount(), 8);
        QCOMPARE(outro.m_cdsBlocoA.field("CAMPO").asString(), QString("capitalSocialA19"));
        QCOMPARE(outro.m_cdsBlocoA.field("AumentoCapitalAtual").asFloat(), 1500.25);
        outro.m_cdsBlocoA.next();
        QCOMPARE(outro.m_cdsBlocoA.field("DESCRICAO").asString(),
                 QString("Adiantamento para Futuro Aumento de Capital"));
        QCOMPARE(outro.m_cdsBlocoA.field("ResgateAcoesAnt").asFloat(), -3.0);
    }

    // "Excluir" answered No keeps the packet; Yes removes it and leaves an empty table with "Incluir"
    // enabled, and so does reopening.
    void excluir()
    {
        AmbientePrevidencia a;
        Anexo19 anexo(a);
        anexo.inserir();
        anexo.gravar();
        a.seam.answerMessage(DialogSeam::No);
        anexo.excluir();
        QCOMPARE(a.guardados(), QStringList{kPacote});
        QCOMPARE(anexo.m_cdsBlocoA.recordCount(), 8);
        a.seam.answerMessage(DialogSeam::Yes);
        anexo.excluir();
        // Two equal texts for two calls: excluir() asks once each time, whatever the answer.
        QCOMPARE(a.seam.messageTexts(), QStringList(2, "Deseja realmente excluir todos os dados?"));
        QCOMPARE(a.guardados(), QStringList());
        QVERIFY(anexo.m_cdsBlocoA.isEmpty());
        QVERIFY(a.tela.habilitado.value("BtnIncluir"));
        QVERIFY(!a.tela.habilitado.value("BtnExcluir"));
        QVERIFY(!a.tela.habilitado.value("btnEditar"));

        Anexo19 outro(a);
        outro.show();
        // Reopening without a stored packet may leave the dataset closed or open with no rows;
        // both count as empty.
        QVERIFY(!outro.m_cdsBlocoA.isActive() || outro.m_cdsBlocoA.isEmpty());
    }
};

QTEST_MAIN(TestAnexo19_012_2016)
#include "tst_Anexo19_012_2016.moc"
