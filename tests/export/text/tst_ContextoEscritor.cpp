#include "ContextoDeTeste.h"
#include "export/text/ContextoEscritor.h"
#include "export/text/CourtTextFile.h"
#include "export/text/LayoutRegistro.h"
#include "export/text/ListaArquivos.h"
#include "platform/DateText.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that can't be opened reads as empty, which none of the expected contents is.
QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const LayoutRegistro kCabecalho = LayoutRegistro::cabecalho(QStringLiteral("T cabeçalho"), 160, 10);
// The fields take 2 + 14 + 14 = 30 positions and the sequence number the last 10, which makes the
// 40 of the record. Only VALOR and NOME take values from the caller, since TIPO is fixed.
const LayoutRegistro kDetalhe(QStringLiteral("T detalhe"), 40,
                              {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("1 ")},
                               {QStringLiteral("VALOR"), 14, CampoLayout::Valor},
                               {QStringLiteral("NOME"), 14, CampoLayout::Texto}});
const LayoutRegistro kRodape = LayoutRegistro::rodape(QStringLiteral("T rodapé"), 160);

} // namespace

class TestContextoEscritor : public QObject
{
    Q_OBJECT

private slots:
    void periodo_data();
    void periodo();
    void arquivoComCabecalhoDetalheERodape();
    void filtroDaEntidadeOuDoFundo();
    void anexoRecusadoVaiAoLog();
    void interrupcaoDeixaOArquivoComoEsta();
    void pergunta();
};

void TestContextoEscritor::periodo_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("bimestre");
    // In order: year and bimester, first month, last month, first day, last day. Bimester n covers
    // months 2n - 1 and 2n, so the sixth gives 11 and 12.
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("leap February") << 2020 << 1 << QStringList{"202001", "1", "2", "01.01.2020", "29.02.2020"};
    QTest::newRow("common February") << 2021 << 1 << QStringList{"202101", "1", "2", "01.01.2021", "28.02.2021"};
    QTest::newRow("second") << 2020 << 2 << QStringList{"202002", "3", "4", "01.03.2020", "30.04.2020"};
    QTest::newRow("sixth") << 2020 << 6 << QStringList{"202006", "11", "12", "01.11.2020", "31.12.2020"};
}

void TestContextoEscritor::periodo()
{
    QFETCH(int, ano);
    QFETCH(int, bimestre);
    QFETCH(QStringList, esperado);
    // Month 7 lies outside every bimester tried here, which shows that the month is kept as given
    // and not derived from the bimester.
    const PeriodoAnexo p = PeriodoAnexo::doBimestre(ano, bimestre, 7);
    QCOMPARE((QStringList{p.anoBimestre(), QString::number(p.primeiroMes()), QString::number(p.ultimoMes()),
                          DateText::forStatement(p.inicio), DateText::forStatement(p.fim)}),
             esperado);
    QCOMPARE(p.mes, 7);
    QCOMPARE(p.bimestre, bimestre);
    QCOMPARE(p.ano(), ano);
    QCOMPARE(PeriodoAnexo::doisDigitos(p.mes), QStringLiteral("07"));
}

// The header carries the file's code, period, delivery kind, the run's date and time and the
// identity; an amount too wide is logged under the record's name; each record steps the bar.
void TestContextoEscritor::arquivoComCabecalhoDetalheERodape()
{
    ContextoDeTeste c;
    c.ctx->abreArquivo(QStringLiteral("T01_"));
    c.ctx->escreveCabecalho(kCabecalho);
    c.ctx->escreve(kDetalhe, {12.5, QStringLiteral("um")});
    // Uses up number 3 without writing a record, so the next detail is 4 and the footer 5.
    c.ctx->pulaSequencia();
    // In cents 1e13 has 16 digits. The field keeps the last 14, all zeros, and the loss is
    // reported in the log against sequence 4.
    c.ctx->escreve(kDetalhe, {1e13, QStringLiteral("dois")});
    c.ctx->escreve(kRodape, {});
    c.ctx->fechaArquivo();

    const QString pasta = c.saida.path();
    // The header's text takes 50 positions, then 100 blanks and the 10 of the sequence number make
    // 160. The footer reaches the same width with 1 + 149 + 10.
    QCOMPARE(le(QDir(pasta).filePath(QStringLiteral("T01_202001.TXT"))),
             QByteArray("0T01_202001202001R05/03/202009:07:030123Prefeitura") + QByteArray(100, ' ') +
                 "0000000001\r\n"
                 "1 00000000001250um            0000000002\r\n"
                 "1 00000000000000dois          0000000004\r\n"
                 "9" +
                 QByteArray(149, ' ') + "0000000005\r\n");
    QCOMPARE(le(QDir(pasta).filePath(QStringLiteral("log_erro_T01_202001.dat"))),
             QByteArray("Registro:1 Sequ\xeancia:4 Erro:4 Descri\xe7\xe3o do Erro: Informa\xe7\xe3o do Registro "
                        "Inv\xe1lida(Campo:VALOR)\r\n"));
    QCOMPARE(c.lista.linha(0).estado, ListaArquivos::CriadoComErros);
    // One step for each of the four records written; the skipped number adds none.
    QCOMPARE(c.passos.size(), 4);
}

void TestContextoEscritor::filtroDaEntidadeOuDoFundo()
{
    ContextoDeTeste c;
    c.identidade.empresa = 0;
    c.cria();
    // Entity 0 means no restriction, so the fragment is empty and can be appended to a statement
    // as it is.
    QVERIFY(c.ctx->filtro(QStringLiteral("B.EMPRESA"), QStringLiteral("B.FUNDO")).sql.isEmpty());

    c.identidade.empresa = 2;
    c.cria();
    // The fragment brings its own leading AND and a placeholder, and the value travels apart from
    // it. Statement and values must therefore be joined in the same order.
    BoundSql f = c.ctx->filtro(QStringLiteral("B.EMPRESA"), QStringLiteral("B.FUNDO"));
    QCOMPARE(f.sql, QStringLiteral(" AND B.EMPRESA = ? "));
    QCOMPARE(f.values, QVariantList{2});

    // The entity is still 2 here, so the result also shows that fund mode takes precedence over
    // it.
    c.identidade.modoFundo = true;
    // The quotes must come back unchanged in the bound value and leave no trace in the SQL text.
    c.identidade.fundo = QStringLiteral("7' OR '1'='1");
    c.cria();
    f = c.ctx->filtro(QStringLiteral("A.EMPRESA"), QStringLiteral("B.FUNDO"), QStringLiteral(" WHERE "));
    QCOMPARE(f.sql, QStringLiteral(" WHERE B.FUNDO = CAST(? AS VARCHAR(80)) "));
    QCOMPARE(f.values, QVariantList{QStringLiteral("7' OR '1'='1")});
    // In fund mode a query without a fund column gets no filter at all; it doesn't fall back to
    // the entity column.
    QVERIFY(c.ctx->filtro(QStringLiteral("A.EMPRESA"), QString()).sql.isEmpty());
}

// The module's reason reaches the file's log in one line; the month defaults to the bimester's last.
void TestContextoEscritor::anexoRecusadoVaiAoLog()
{
    ContextoDeTeste c;
    c.ctx->abreArquivo(QStringLiteral("T01_"));
    QVERIFY(c.ctx->garanteAnexo(Anexo::RreoAnexo4, QStringLiteral("ANEXO_RREO_04")));
    // Set after the first request, which must succeed. The line break inside the reason has to
    // become one blank, or the log entry would be split in two.
    c.resultado = ResultadoAnexo::falhou(QStringLiteral("deadlock\r\nupdate conflicts"));
    PedidoAnexo abril;
    abril.periodo.mes = 4;
    QVERIFY(!c.ctx->garanteAnexo(Anexo::RreoAnexo3, QStringLiteral("ANEXO_RREO_03"), abril));
    c.ctx->fechaArquivo();
    // Only the month differs between the two requests, 2 by default and 4 as asked. The dates stay
    // those of the first bimester even for April.
    QCOMPARE(c.pedidos, (QStringList{QStringLiteral("%1 2 1 2020-01-01 2020-02-29").arg(int(Anexo::RreoAnexo4)),
                                     QStringLiteral("%1 4 1 2020-01-01 2020-02-29").arg(int(Anexo::RreoAnexo3))}));
    QCOMPARE(le(QDir(c.saida.path()).filePath(QStringLiteral("log_erro_T01_202001.dat"))),
             QByteArray("Registro:0 Sequ\xeancia:1 Erro:2 Descri\xe7\xe3o do Erro: Tabela Vazia(Campo:ANEXO_RREO_03: "
                        "deadlock update conflicts)\r\n"));
}

// A writer that stops the run leaves its file on disk as it stands, the row "being filled".
void TestContextoEscritor::interrupcaoDeixaOArquivoComoEsta()
{
    ContextoDeTeste c;
    c.ctx->abreArquivo(QStringLiteral("A39_"));
    c.ctx->escreveCabecalho(kCabecalho);
    QVERIFY_THROWS_EXCEPTION(ExecucaoInterrompida, c.ctx->interrompe());
    // The one line is the header, readable under the final name although fechaArquivo was never
    // called.
    QCOMPARE(le(QDir(c.saida.path()).filePath(QStringLiteral("A39_202001.TXT"))).count('\n'), 1);
    QCOMPARE(c.lista.linha(0).estado, ListaArquivos::SendoPreenchido);
}

void TestContextoEscritor::pergunta()
{
    ContextoDeTeste c;
    // One answer is given for two questions: the first takes the No, and the second, with none
    // left, is confirmed.
    c.seam.answerMessage(DialogSeam::No);
    QVERIFY(!c.ctx->confirma(QStringLiteral("Deseja gerar o arquivo no período SEMESTRAL?")));
    QVERIFY(c.ctx->confirma(QStringLiteral("Deseja gerar o arquivo no período SEMESTRAL?")));
    QCOMPARE(c.seam.messages().first().buttons, int(DialogSeam::Yes | DialogSeam::No));
    QCOMPARE(c.seam.messages().first().caption, QStringLiteral("Confirmação"));
}

QTEST_GUILESS_MAIN(TestContextoEscritor)
#include "tst_ContextoEscritor.moc"
