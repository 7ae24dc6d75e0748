#include "Licitacoes.h"

#include "statements/UnidadeMedida.h"

#include <QTest>

#include <memory>

class TestUnidadeMedida : public QObject
{
    Q_OBJECT

private:
    BaseLicitacoes m_bd;

    QString siglaJuv(const char* sigla)
    {
        return m_bd.base
            ->scalar(QStringLiteral("SELECT SIGLA_JUV FROM CADUNIMEDIDA WHERE SIGLA = ?"), {QString::fromLatin1(sigla)})
            .toString();
    }

private slots:
    void init() { m_bd.abre(); }
    void cleanup() { m_bd.fecha(); }

    void nomesDoTribunal()
    {
        const QStringList& nomes = UnidadeMedida::nomesTribunal();
        QCOMPARE(nomes.size(), 48);
        QCOMPARE(nomes.first(), QStringLiteral("UnidadeMedida"));
        QCOMPARE(nomes.at(7), QStringLiteral("Centímetro"));
        QCOMPARE(nomes.last(), QStringLiteral("Lote"));
    }

    void salvaOEditado()
    {
        UnidadeMedida dm(*m_bd.conexao);
        dm.abre();
        ClientDataSet& u = dm.cdsEntidade();
        QCOMPARE(u.recordCount(), 3);
        QVERIFY(u.locate(QStringLiteral("SIGLA"), QStringLiteral("FR")));
        u.edit();
        u.field(QStringLiteral("SIGLA_JUV")).setString(QStringLiteral("Frasco"));
        RecordingDialogSeam caixas;
        QVERIFY(dm.salvar());
        QCOMPARE(caixas.messageTexts(), QStringList{QStringLiteral("Informações Salvas com Sucesso!")});
        QCOMPARE(siglaJuv("FR"), QStringLiteral("Frasco"));
        QCOMPARE(u.changeCount(), 0);
        QVERIFY(!m_bd.conexao->inTransaction());
    }

    // Another user related the unit meanwhile: nothing is written, and the edit waits to be saved again.
    void recusaMantemAsEdicoes()
    {
        UnidadeMedida dm(*m_bd.conexao);
        dm.abre();
        ClientDataSet& u = dm.cdsEntidade();
        m_bd.base->exec(QStringLiteral("UPDATE CADUNIMEDIDA SET SIGLA_JUV = 'Litro' WHERE SIGLA = 'FR'"));
        QVERIFY(u.locate(QStringLiteral("SIGLA"), QStringLiteral("PCT")));
        u.edit();
        u.field(QStringLiteral("SIGLA_JUV")).setString(QStringLiteral("Caixa"));
        u.post();
        QVERIFY(u.locate(QStringLiteral("SIGLA"), QStringLiteral("FR")));
        u.edit();
        u.field(QStringLiteral("SIGLA_JUV")).setString(QStringLiteral("Frasco"));
        RecordingDialogSeam caixas;
        QVERIFY(!dm.salvar());
        QCOMPARE(caixas.messages().size(), 1);
        QCOMPARE(caixas.messages().at(0).caption, QStringLiteral("Atenção"));
        QCOMPARE(caixas.messages().at(0).icon, DialogSeam::Warning);
        QVERIFY(
            caixas.messageTexts().at(0).startsWith(QStringLiteral("Não Foi Possivel Salvar o Relacionamento:\r\n")));
        QVERIFY(caixas.messageTexts().at(0).size() > 45);
        QVERIFY(!m_bd.conexao->inTransaction());
        // Nothing of the save stays, not even the row that went through.
        QCOMPARE(siglaJuv("FR"), QStringLiteral("Litro"));
        QCOMPARE(siglaJuv("PCT"), QStringLiteral("Pacote"));
        QCOMPARE(u.changeCount(), 2);
        QCOMPARE(u.field(QStringLiteral("SIGLA_JUV")).asString(), QStringLiteral("Frasco"));
    }
};

QTEST_GUILESS_MAIN(TestUnidadeMedida)
#include "tst_UnidadeMedida.moc"
