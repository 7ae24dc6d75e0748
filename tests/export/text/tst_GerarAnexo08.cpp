#include "ContextoDeTeste.h"
#include "GeracaoDeTeste.h"

#include "export/text/GerarAnexo08.h"
#include "platform/ReportPdfWriter.h"
#include "schema/DemoDatabase.h"
#include "support/GoldenFile.h"
#include "support/LayoutViewer.h"

#include <QBuffer>
#include <QTest>

class TestGerarAnexo08 : public QObject
{
    Q_OBJECT

private slots:
    void arquivoDasLinhasGravadas();
    void bimestreSemLinhasCalculaUmaVez();
    void anexoQueFalhaVaiAoLog();
    void falhaDoModuloNaGeracao();
    void sextoBimestreDaDemo();
};

namespace {

const QString kArquivo = QStringLiteral("A08_202001.TXT");

// One stored line of a bimester: CODIGO, DOT_ATUAL, ACUMULADA, DEMP_ACUMULADA, SALDO_NAO.
void linha(TestDatabase& base, const QString& bimestre, int codigo, double dot, double acumulada, double empenhada,
           double saldo)
{
    base.exec("INSERT INTO ANEXO_RREO_09 (BIMESTRE, CODIGO, DOT_ATUAL, ACUMULADA, DEMP_ACUMULADA, SALDO_NAO) "
              "VALUES (?, ?, ?, ?, ?, ?)",
              {bimestre, codigo, dot, acumulada, empenhada, saldo});
}

QList<QByteArray> registros(const QByteArray& bytes)
{
    QList<QByteArray> r = bytes.split('\n');
    r.removeLast(); // the empty text after the last CR LF
    for (QByteArray& l : r)
        l.chop(1);
    return r;
}

} // namespace

// Header, one record per line of the bimester in code order (the revenue line with its realised
// amount, the others with the committed expense), trailer; lines of another bimester stay out.
void TestGerarAnexo08::arquivoDasLinhasGravadas()
{
    ContextoDeTeste c;
    linha(c.base, "1", 2, 1900, 999, 1070, 830);
    linha(c.base, "1", 1, 2690.5, 860.25, 777, 1830.25);
    linha(c.base, "1", 9, -820, 0, 201, -1021.01);
    linha(c.base, "2", 3, 5, 5, 5, 5);
    GerarAnexo08 escritor;
    escritor.gera(*c.ctx);

    const QByteArray bytes = c.le(kArquivo);
    const QList<QByteArray> r = registros(bytes);
    QCOMPARE(r.size(), 5);
    for (const QByteArray& l : r)
        QCOMPARE(l.size(), 160);
    QCOMPARE(r.at(1).left(11), QByteArray("1  1       "));
    QCOMPARE(r.at(1).mid(11, 42), QByteArray("000000002690500000000008602500000000183025"));
    QCOMPARE(r.at(2).mid(11, 14 * 2), QByteArray("0000000019000000000000107000"));
    QVERIFY(r.last().startsWith("9" + QByteArray(149, ' ')));
    QVERIFY(GoldenFile::matches(bytes, QStringLiteral("export/text/golden/A08_202001.TXT")));
    QVERIFY(c.pedidos.isEmpty());
    QCOMPARE(c.le("log_erro_A08_202001.dat"), QByteArray());
}

// A bimester without rows asks the annex service once; what it stores is written, and stays for the
// next file, which asks nothing.
void TestGerarAnexo08::bimestreSemLinhasCalculaUmaVez()
{
    ContextoDeTeste c;
    c.calculo = [&c] { linha(c.base, "1", 1, 10, 4, 0, 6); };
    GerarAnexo08 escritor;
    escritor.gera(*c.ctx);
    QCOMPARE(c.pedidos, QStringList{"6 2 1 2020-01-01 2020-02-29"}); // annex 9, month 2, bimester 1
    QCOMPARE(registros(c.le(kArquivo)).size(), 3);

    c.cria();
    escritor.gera(*c.ctx);
    QCOMPARE(c.pedidos.size(), 1);
    QCOMPARE(registros(c.le(kArquivo)).at(1).mid(11, 14), QByteArray("00000000001000"));
}

// A refused or failed calculation is logged as the missing table; the file has header and trailer.
void TestGerarAnexo08::anexoQueFalhaVaiAoLog()
{
    ContextoDeTeste c;
    c.resultado = ResultadoAnexo::recusado("O ANEXO IX - RREO não está disponível para o exercício de 2018.");
    GerarAnexo08 escritor;
    escritor.gera(*c.ctx);
    QCOMPARE(registros(c.le(kArquivo)).size(), 2);
    QCOMPARE(c.le("log_erro_A08_202001.dat"),
             QByteArray("Registro:0 Sequ\xeancia:2 Erro:2 Descri\xe7\xe3o do Erro: Tabela Vazia(Campo:ANEXO_RREO_09: "
                        "O ANEXO IX - RREO n\xe3o est\xe1 dispon\xedvel para o exerc\xed\x63io de 2018.)\r\n"));
}

// In a run of the generator the failed annex leaves its file in the error state and the run ends
// saying so.
void TestGerarAnexo08::falhaDoModuloNaGeracao()
{
    GeracaoDeTeste g(&GeracaoDeTeste::prefeitura);
    int chamadas = 0;
    g.dm->m_anexos.registra(Anexo::RreoAnexo9, [&chamadas](const PedidoAnexo&) {
        ++chamadas;
        return ResultadoAnexo::falhou("Erro ao gravar");
    });
    g.gera(&EscolhasGeracao::ckAnexo08, "0001 - Prefeitura", 0, 0);

    QCOMPARE(chamadas, 1);
    QCOMPARE(g.dm->lstArqs()->linha(0).arquivo, kArquivo);
    QCOMPARE(g.dm->lstArqs()->linha(0).estado, ListaArquivos::CriadoComErros);
    QVERIFY(!g.le("log_erro_A08_202001.dat").isEmpty());
    QCOMPARE(g.seam.messageTexts(), QStringList{"Arquivos Gerados com Erro!"});
}

// The demo's sixth bimester through the program's own annex module: its preview opens during the
// run (and exports to PDF/A), then the file carries the credit revenue and the capital expense.
void TestGerarAnexo08::sextoBimestreDaDemo()
{
    GeracaoDeTeste g([](TestDatabase& base) { base.seedDemo(2020, {3, 0.05}); });
    LayoutViewer visualizador;
    QByteArray pdf;
    visualizador.onShow = [&](Report& r) {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(ReportPdfWriter::write(r, visualizador.layout, buffer));
    };
    g.gera(&EscolhasGeracao::ckAnexo08, "0001 - Prefeitura Municipal de Exemplo", 5, 11);

    QCOMPARE(g.seam.messageTexts(), QStringList{"Arquivos Gerados com Sucesso!"});
    QCOMPARE(visualizador.shown, 1);
    QVERIFY(pdf.contains("pdfaid:part"));

    const QList<QByteArray> r = registros(g.le("A08_202006.TXT"));
    QCOMPARE(r.size(), 1 + 9 + 1);
    QCOMPARE(r.at(1).left(4), QByteArray("1  1"));
    QVERIFY2(r.at(1).mid(25, 14).toLongLong() > 0, r.at(1).constData()); // credit revenue realised
    QCOMPARE(r.at(2).left(4), QByteArray("1  2"));
    QVERIFY2(r.at(2).mid(25, 14).toLongLong() > 0, r.at(2).constData()); // capital expense committed
}

QTEST_MAIN(TestGerarAnexo08)
#include "tst_GerarAnexo08.moc"
