#include "Relatorios.h"

#include "app/XmlDataPacketStore.h"
#include "platform/ReportPdfWriter.h"
#include "schema/DemoDatabase.h"
#include "statements/M23.h"
#include "statements/Modelo05_012_2016.h"
#include "statements/Modelo06.h"
#include "statements/Modelo07.h"
#include "statements/Modelo20_012_2016.h"
#include "statements/Modelo21.h"
#include "statements/Modelo22_012_2016.h"
#include "statements/Quadro03.h"
#include "statements/Quadro06_012_2016.h"
#include "statements/Quadro08_012_2016.h"
#include "statements/Quadro09_012_2016.h"
#include "statements/Quadro4.h"
#include "statements/Quadro5.h"
#include "statements/Quadro7.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTest>

// The statement list's reports on the demo municipality's 2020: each prints figures, sits in its
// boxes and goes to PDF/A.
class TestDemoDemonstrativos : public QObject
{
    Q_OBJECT

private:
    BaseRelatorios m_bd;

    // Some amount other than zero among the report's texts (Modelo 05 lists accounts only), and a
    // PDF/A of it.
    static void confere(LayoutViewer& viewer, Report& relatorio, bool quantias = true)
    {
        QCOMPARE(viewer.shown, 1);
        static const QRegularExpression quantia(QStringLiteral("^-?[0-9.]*[1-9][0-9.]*,[0-9]{2}$"));
        const QStringList textos = viewer.layout.texts();
        QVERIFY2(!quantias || textos.indexOf(quantia) >= 0, qPrintable(relatorio.name));
        // Every text in its box, no formula broken, the tables alike wide.
        QVERIFY2(viewer.layout.faults.isEmpty(),
                 qPrintable(relatorio.name + QLatin1Char('\n') + viewer.layout.faults.join(QLatin1Char('\n'))));
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        relatorio.output.pdfA = true;
        QVERIFY(ReportPdfWriter::write(relatorio, viewer.layout, pdf));
        QVERIFY(pdf.data().startsWith("%PDF-1.4"));
        QVERIFY(pdf.data().contains("pdfaid"));
    }

    template <class M> void modelo()
    {
        LayoutViewer viewer;
        M m;
        m.m_conexao = m_bd.conexao.get();
        if constexpr (std::is_same_v<M, Quadro03>)
            m.m_exercicio = QStringLiteral("2020");
        m.imprimir();
        QVERIFY(m.m_cdsRel.recordCount() > 0);
        confere(viewer, m.m_rel, !std::is_same_v<M, Modelo05_012_2016>);
    }

private slots:
    void initTestCase()
    {
        m_bd.abre(false);
        m_bd.base->seedDemo(2020, {7, 0.1});
    }
    void cleanupTestCase() { m_bd.fecha(); }

    void modelo23DaLista()
    {
        LayoutViewer viewer;
        M23 m;
        m.imprimeExercicio(*m_bd.conexao, QStringLiteral("2020"), QStringLiteral("1"));
        QVERIFY(m.m_cdsInscr.recordCount() > 0);
        QVERIFY(m.m_cdsPagos.recordCount() > 0);
        confere(viewer, m.m_relatorio);
    }

    void quadro4()
    {
        LayoutViewer viewer;
        Quadro4 q(*m_bd.conexao);
        q.imprimir();
        QVERIFY(q.m_cdsAdiantamento.recordCount() > 0);
        QVERIFY(q.m_cdsRPagar.recordCount() > 0);
        confere(viewer, q.m_relQuadro4);
    }

    void quadro5()
    {
        LayoutViewer viewer;
        Quadro5 q;
        q.m_conexao = m_bd.conexao.get();
        q.imprimir();
        QVERIFY(q.m_cdsQuadro5A.recordCount() > 0);
        confere(viewer, q.m_relQuadro5);
    }

    void quadro6()
    {
        LayoutViewer viewer;
        XmlDataPacketStore store(*m_bd.conexao);
        Quadro06_012_2016 q(*m_bd.conexao, store, m_bd.base->folder().path() + QLatin1Char('/'));
        q.imprimir();
        QVERIFY(!Quadro06_012_2016::valor(q.m_cdsBlocoA, 13).isZero());
        confere(viewer, q.m_relatorio);
    }

    void quadro7()
    {
        LayoutViewer viewer;
        XmlDataPacketStore store(*m_bd.conexao);
        Quadro7 q(*m_bd.conexao, store, m_bd.base->folder().path() + QLatin1Char('/'));
        q.imprimir();
        confere(viewer, q.m_relQuadro7);
    }

    // The pension statements as a new exercise prints them, seeded with zeros.
    void quadrosPrevidencia()
    {
        XmlDataPacketStore store(*m_bd.conexao);
        const QString pasta = m_bd.base->folder().path() + QLatin1Char('/');
        {
            LayoutViewer viewer;
            Quadro08_012_2016 q(*m_bd.conexao, store, pasta);
            q.imprimir();
            confere(viewer, q.m_relatorio, false);
        }
        LayoutViewer viewer;
        Quadro09_012_2016 q(*m_bd.conexao, store, pasta);
        q.imprimir();
        confere(viewer, q.m_relatorio, false);
    }

    void quadro03() { modelo<Quadro03>(); }
    void modelo05() { modelo<Modelo05_012_2016>(); }
    void modelo06() { modelo<Modelo06>(); }
    void modelo07() { modelo<Modelo07>(); }
    void modelo20() { modelo<Modelo20_012_2016>(); }
    void modelo21() { modelo<Modelo21>(); }
    void modelo22() { modelo<Modelo22_012_2016>(); }
};

QTEST_MAIN(TestDemoDemonstrativos)
#include "tst_DemoDemonstrativos.moc"
