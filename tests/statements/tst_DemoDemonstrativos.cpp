#include "Relatorios.h"

#include "app/XmlDataPacketStore.h"
#include "platform/ReportPdfWriter.h"
#include "platform/ReportXlsxWriter.h"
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
#include "support/WorkbookParts.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// The statement list's reports on the demo municipality's 2020: each prints figures, sits in its
// boxes, goes to PDF/A and to a workbook that prints as the report does.
class TestDemoDemonstrativos : public QObject
{
    Q_OBJECT

private:
    BaseRelatorios m_bd;
    QTemporaryDir m_pasta;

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

    // The workbook the preview exports: each amount in the column of the head printed over it, as on
    // the page, and some amount under each head. `cabecas` are the heads of the columns of amounts; a
    // block that prints them again over columns of its own gives its amounts their columns from there.
    static void confereCabecas(const ReportLayout& layout, const QStringList& cabecas)
    {
        std::map<int, std::pair<QString, bool>> colunas; // the current heads' columns: head, amount seen
        const auto vistas = [&colunas](const QString& cabeca) {
            for (const auto& [coluna, c] : colunas)
                QVERIFY2(c.first != cabeca || c.second, qPrintable(cabeca + QStringLiteral(" sem quantias")));
        };
        QSet<QString> achadas;
        for (size_t r = 0; r < layout.sheet.size(); ++r) {
            // A row of heads puts each of its heads over its columns of this row.
            std::multimap<QString, int> linha;
            for (const ReportLayout::Cell& c : layout.sheet[r].cells)
                if (c.decimals < 0 && cabecas.contains(c.value.toString()))
                    linha.emplace(c.value.toString(), c.column);
            for (auto cabeca = linha.begin(); cabeca != linha.end(); cabeca = linha.upper_bound(cabeca->first)) {
                vistas(cabeca->first);
                for (auto it = colunas.begin(); it != colunas.end();)
                    it = it->second.first == cabeca->first ? colunas.erase(it) : std::next(it);
            }
            for (const auto& [cabeca, coluna] : linha) {
                achadas << cabeca;
                colunas[coluna] = {cabeca, false};
            }
            for (const ReportLayout::Cell& c : layout.sheet[r].cells)
                if (c.decimals >= 0) {
                    QVERIFY2(
                        colunas.count(c.column),
                        qPrintable(
                            QStringLiteral("linha %1: %2 na coluna %3").arg(r).arg(c.value.toString()).arg(c.column)));
                    colunas[c.column].second = true;
                }
        }
        for (const QString& cabeca : cabecas) {
            QVERIFY2(achadas.contains(cabeca), qPrintable(cabeca));
            vistas(cabeca);
        }
    }

    template <class M> void imprimeModelo()
    {
        M m;
        m.m_conexao = m_bd.conexao.get();
        if constexpr (std::is_same_v<M, Quadro03>)
            m.m_exercicio = QStringLiteral("2020");
        m.imprimir();
    }

    // Prints the statement named `nome` as the statement list does.
    void imprime(const QString& nome)
    {
        if (nome == QLatin1String("Modelo 23")) {
            M23().imprimeExercicio(*m_bd.conexao, QStringLiteral("2020"), QStringLiteral("1"));
        } else if (nome == QLatin1String("Quadro 4")) {
            Quadro4(*m_bd.conexao).imprimir();
        } else if (nome == QLatin1String("Quadro 5")) {
            Quadro5 q;
            q.m_conexao = m_bd.conexao.get();
            q.imprimir();
        } else if (nome == QLatin1String("Quadro 6")) {
            XmlDataPacketStore store(*m_bd.conexao);
            Quadro06_012_2016(*m_bd.conexao, store, m_bd.base->folder().path() + QLatin1Char('/')).imprimir();
        } else if (nome == QLatin1String("Quadro 3")) {
            imprimeModelo<Quadro03>();
        } else if (nome == QLatin1String("Modelo 6")) {
            imprimeModelo<Modelo06>();
        } else if (nome == QLatin1String("Modelo 7")) {
            imprimeModelo<Modelo07>();
        } else if (nome == QLatin1String("Modelo 20")) {
            imprimeModelo<Modelo20_012_2016>();
        } else if (nome == QLatin1String("Modelo 21")) {
            imprimeModelo<Modelo21>();
        } else if (nome == QLatin1String("Modelo 22")) {
            imprimeModelo<Modelo22_012_2016>();
        }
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
        // The demo's ledger grants no advances: the extra-budget blocks it has are the deposits and
        // the other obligations.
        QVERIFY(q.m_cdsDepositos.recordCount() > 0);
        QVERIFY(q.m_cdsOObrigacoes.recordCount() > 0);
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

    void planilhas_data()
    {
        QTest::addColumn<QString>("demonstrativo");
        QTest::addColumn<QStringList>("cabecas");
        QTest::newRow("Modelo 23") << "Modelo 23" << QStringList{"Valor Processado", "Valor Não Processado"};
        QTest::newRow("Quadro 4") << "Quadro 4"
                                  << QStringList{"SALDO DO EXERCÍCIO ANTERIOR (a)", "INSCRIÇÃO (b)", "BAIXA (c)",
                                                 "SALDO PARA O EXERCÍCIO SEGUINTE (a+ b - c)"};
        QTest::newRow("Quadro 5") << "Quadro 5"
                                  << QStringList{"SUPERÁVIT", "EXCESSO DE ARRECADAÇÃO", "ANULAÇÃO",
                                                 "OPERAÇÕES DE CRÉDITO", "VALOR (R$)"};
        QTest::newRow("Quadro 6") << "Quadro 6" << QStringList{"VALOR"};
        QTest::newRow("Quadro 3") << "Quadro 3" << QStringList{"Conta-Corrente", "Aplicação Financeira", "Conciliado"};
        QTest::newRow("Modelo 6") << "Modelo 6" << QStringList{"QUANTIDADE", "VALOR UNITÁRIO", "VALOR TOTAL"};
        QTest::newRow("Modelo 7") << "Modelo 7" << QStringList{"M2(TOTAL)", "VALOR"};
        QTest::newRow("Modelo 20") << "Modelo 20"
                                   << QStringList{"Dotação Autorizada", "Despesa Liquidada", "%",
                                                  "Meta Física Prevista", "Meta Física Realizada"};
        QTest::newRow("Modelo 21") << "Modelo 21" << QStringList{"VALOR PREVISTO", "VALOR REPASSADO"};
        QTest::newRow("Modelo 22") << "Modelo 22" << QStringList{"Valor"};
    }
    // Every statement the preview exports to a workbook: its amounts under their heads, and a sheet
    // that prints as the report does, in its orientation, every column on the page's width and no
    // more pages down than the report (Quadro 4: its one landscape page, not four portrait ones).
    void planilhas()
    {
        QFETCH(QString, demonstrativo);
        QFETCH(QStringList, cabecas);
        LayoutViewer viewer;
        const QString planilha = m_pasta.filePath(demonstrativo + QStringLiteral(".xlsx"));
        QPageLayout::Orientation orientacao = QPageLayout::Portrait;
        viewer.onShow = [&](Report& relatorio) {
            orientacao = relatorio.orientation;
            QString erro;
            QVERIFY2(ReportXlsxWriter::writeFile(relatorio, viewer.layout, planilha, &erro), qPrintable(erro));
        };
        imprime(demonstrativo);
        QCOMPARE(viewer.shown, 1);
        confereCabecas(viewer.layout, cabecas);

        const QMap<QString, QString> pagina = WorkbookParts::pageSetup(planilha);
        QCOMPARE(pagina.value(QStringLiteral("orientation")),
                 orientacao == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
        QCOMPARE(pagina.value(QStringLiteral("fitToPage")), QStringLiteral("1"));
        QCOMPARE(pagina.value(QStringLiteral("fitToWidth"), QStringLiteral("1")), QStringLiteral("1"));
        QCOMPARE(pagina.value(QStringLiteral("fitToHeight"), QStringLiteral("1")),
                 QString::number(viewer.layout.pages.size()));
        if (demonstrativo == QLatin1String("Quadro 4")) {
            QCOMPARE(orientacao, QPageLayout::Landscape);
            QCOMPARE(viewer.layout.pages.size(), size_t(1));
        }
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
