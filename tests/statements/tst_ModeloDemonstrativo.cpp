#include "Relatorios.h"

#include "statements/Modelo05_012_2016.h"
#include "statements/Modelo06.h"
#include "statements/Modelo07.h"
#include "statements/Modelo20_012_2016.h"
#include "statements/Modelo21.h"
#include "statements/Modelo22_012_2016.h"
#include "statements/Quadro03.h"

#include <QtTest>

#include <functional>

namespace {

using Imprime = std::function<ModeloDemonstrativo*(SqlConnection&)>;

template <class M> M* cria(SqlConnection& c)
{
    auto* m = new M;
    m->m_conexao = &c;
    return m;
}

} // namespace

Q_DECLARE_METATYPE(Imprime)

class TestModeloDemonstrativo : public QObject
{
    Q_OBJECT

private:
    BaseRelatorios m_bd;

    template <class M> std::unique_ptr<M> imprime(LayoutViewer& viewer)
    {
        auto m = std::unique_ptr<M>(cria<M>(*m_bd.conexao));
        if constexpr (std::is_same_v<M, Quadro03>)
            m->m_exercicio = "2020";
        m->imprimir();
        (void)viewer;
        return m;
    }

private slots:
    void init() { m_bd.abre(); }
    void cleanup() { m_bd.fecha(); }

    // Every model's statement runs on the fixture and prints its title over rows.
    void cadaModeloImprime_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QSizeF>("pagina");
        const QSizeF a4(210, 297);
        const QSizeF a4Deitada(297, 210);
        const QSizeF cartaDeitada(279.4, 215.9);
        QTest::newRow("quadro 03") << 3 << "Demonstrativo Analítico das Contas Bancárias" << 2 << a4;
        QTest::newRow("modelo 05") << 5 << "MODELO 05 - RELAÇÃO DAS CONTAS BANCÁRIAS" << 2 << a4;
        QTest::newRow("modelo 06") << 6 << "MODELO 06 - INVETÁRIO ANUAL DE BENS MÓVEIS" << 1 << cartaDeitada;
        QTest::newRow("modelo 07") << 7 << "MODELO 07 - INVETÁRIO ANUAL DE BENS IMÓVEIS" << 1 << cartaDeitada;
        QTest::newRow("modelo 20") << 20 << "MODELO 20 - RELATÓRIO DE DESEMPENHO DE GESTÃO" << 1 << a4Deitada;
        QTest::newRow("modelo 21") << 21 << "MODELO 21 - MAPA DEMONSTRATIVO DO REPASSE DO DUODÉCIMO ORÇAMENTÁRIO" << 2
                                   << a4Deitada;
        QTest::newRow("modelo 22") << 22 << "MODELO 22 - DEMONSTRATIVO DE CRÉDITOS ADICIONAIS" << 3 << a4;
    }
    void cadaModeloImprime()
    {
        QFETCH(int, modelo);
        QFETCH(QString, titulo);
        QFETCH(int, linhas);
        QFETCH(QSizeF, pagina);
        LayoutViewer viewer;
        std::unique_ptr<ModeloDemonstrativo> m;
        switch (modelo) {
        case 3:
            m = imprime<Quadro03>(viewer);
            break;
        case 5:
            m = imprime<Modelo05_012_2016>(viewer);
            break;
        case 6:
            m = imprime<Modelo06>(viewer);
            break;
        case 7:
            m = imprime<Modelo07>(viewer);
            break;
        case 20:
            m = imprime<Modelo20_012_2016>(viewer);
            break;
        case 21:
            m = imprime<Modelo21>(viewer);
            break;
        default:
            m = imprime<Modelo22_012_2016>(viewer);
            break;
        }
        QCOMPARE(viewer.shown, 1);
        QCOMPARE(m->m_cdsRel.recordCount(), linhas);
        QVERIFY(viewer.layout.texts().contains(titulo));
        QVERIFY(viewer.layout.texts().contains("Prefeitura de Teste"));
        QCOMPARE(qRound(viewer.layout.pageSize.width() * 10), qRound(pagina.width() * 10));
        QCOMPARE(qRound(viewer.layout.pageSize.height() * 10), qRound(pagina.height() * 10));
    }

    void quadro03ContaSoAplicada()
    {
        LayoutViewer viewer;
        auto m = imprime<Quadro03>(viewer);
        QCOMPARE(linhas(m->m_cdsRel, {"BANCO", "CONTA", "FONTE", "DISPONIVEL", "APLICACAO", "SALDO"}),
                 QStringList(
                     {"1|12345-6|1.01.0001|4.000,00|0,00|4.000,00", "104|55555-1|1.01.0002|0,00|3.000,00|3.000,00"}));
        const QStringList textos = viewer.layout.texts();
        QVERIFY(textos.contains("001")); // the bank printed with three digits
        const int soma = textos.indexOf("SOMA");
        QVERIFY(soma > 0);
        QCOMPARE(textos.mid(soma + 1, 3), QStringList({"4.000,00", "3.000,00", "7.000,00"}));
    }

    void modelo20Percentual_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("linha");
        QTest::newRow("25 percent") << "UPDATE VIEWLIQ SET VADEM = 500 WHERE PKEMP = 10; UPDATE DESDIS SET DOTAC = "
                                       "2000 WHERE FICHA = 100; DELETE FROM DESALD"
                                    << "2.000,00|500,00|25,00|50,00|40,00";
        QTest::newRow("nothing liquidated") << "DELETE FROM VIEWLIQ"
                                            << "9.800,00|0,00||50,00|40,00";
        QTest::newRow("no allocation") << "UPDATE DESDIS SET DOTAC = 0 WHERE FICHA = 100; DELETE FROM DESALD"
                                       << "0,00|2.000,00||50,00|40,00";
    }
    void modelo20Percentual()
    {
        QFETCH(QString, ajuste);
        QFETCH(QString, linha);
        for (const QString& sql : ajuste.split("; "))
            m_bd.base->exec(sql);
        LayoutViewer viewer;
        bool programaJunto = false; // a program's actions on one page when they fit one
        viewer.onShow = [&programaJunto](Report& r) { programaJunto = r.sections.front().groups.at(0).keepTogether; };
        auto m = imprime<Modelo20_012_2016>(viewer);
        QVERIFY(programaJunto);
        QCOMPARE(linhas(m->m_cdsRel, {"DOTAC_ATUAL", "LIQUIDADO", "PERCENTUAL", "META_PREVISTA", "META_REALIZADA"}),
                 QStringList{linha});
        // The program's group line carries its sums ahead of the action.
        const QStringList textos = viewer.layout.texts();
        QVERIFY(textos.contains("PROGRAMA: 0001 - Gestão Administrativa"));
        QVERIFY(textos.contains("Meta Física Prevista"));
    }

    void modelo22AnulacoesDepoisDosCreditos()
    {
        LayoutViewer viewer;
        auto m = imprime<Modelo22_012_2016>(viewer);
        QCOMPARE(linhas(m->m_cdsRel, {"DECRETO", "LEI", "DATAPUB", "NATUREZA", "ORIGEM", "FUNCIONAL", "VALOR"}),
                 QStringList({"15|100|05/03/2020|Suplementar|Excesso de Arrecadação|02.01 - 04.122.0001.2001|1.500,00",
                              "15|100|05/03/2020|Suplementar|Anulação Total ou Parcial|02.01 - "
                              "04.122.0001.2001|-1.000,00",
                              "16|101|02/04/2020|Especial|Superávit Financeiro|02.02 - 01.031.0001.2002|500,00"}));
    }

    void modelo07SoImoveisComSaldo()
    {
        LayoutViewer viewer;
        auto m = imprime<Modelo07>(viewer);
        QCOMPARE(
            linhas(m->m_cdsRel, {"ORDEM", "SEQUENCIAL", "MOVIMENTACAO", "ENDERECO", "AREA", "TIPO", "M2", "VALOR"}),
            QStringList{"1|000001|ARQUISIÇÃO|Rua das Flores - 100|URBANO|PRÉDIO|500,50|200.000,00"});
    }

    void modelo21Total()
    {
        LayoutViewer viewer;
        auto m = imprime<Modelo21>(viewer);
        QCOMPARE(linhas(m->m_cdsRel, {"MES", "UNIDADE_RECEBE", "DATA", "VALOR_PREVISTO", "VALOR_RECEBIDO"}),
                 QStringList({"JANEIRO|Câmara de Teste|10/01/2020|1.200,00|100,00",
                              "FEVEREIRO|Câmara de Teste|10/02/2020|1.200,00|100,00"}));
        const QStringList textos = viewer.layout.texts();
        QCOMPARE(textos.at(textos.indexOf("TOTAL:") + 1), "200,00");
    }
};

QTEST_MAIN(TestModeloDemonstrativo)
#include "tst_ModeloDemonstrativo.moc"
