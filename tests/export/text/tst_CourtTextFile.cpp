#include "export/text/CourtTextFile.h"
#include "export/text/ListaArquivos.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A device that accepts `limit` bytes and then fails, as a full disk does.
class FailingDevice : public QBuffer
{
public:
    explicit FailingDevice(qint64 limit) : m_limit(limit) { open(QIODevice::WriteOnly); }

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        if (size() + len > m_limit) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        return QBuffer::writeData(data, len);
    }

private:
    qint64 m_limit;
};

} // namespace

class TestCourtTextFile : public QObject
{
    Q_OBJECT
private slots:
    void headerDetailsAndTrailerAreExact()
    {
        QTemporaryDir dir;
        ListaArquivos list;
        CourtTextFile file;
        file.m_clock = [] { return QDateTime(QDate(2020, 3, 5), QTime(9, 7, 3)); };
        file.abre(QStringLiteral("A03_202001"), dir.path(), &list);
        QCOMPARE(list.linha(0).estado, ListaArquivos::SendoPreenchido);

        const QString name = QStringLiteral("Município de São João – X"); // 25 characters
        QCOMPARE(name.size(), 25);
        file.escreveRegistro(
            file.cabecalho(QStringLiteral("202001"), QStringLiteral("O"), QStringLiteral("0123"), name, 10));
        for (int i = 0; i < 3; ++i)
            file.escreveRegistro(QString(180, QLatin1Char('1' + i)));
        file.escreveRegistro(CourtTextFile::rodape(QStringLiteral("9"), 160));
        file.fecha();

        QByteArray expected = "0A03_202001"
                              "202001"
                              "O"
                              "05/03/2020"
                              "09:07:03"
                              "0123";
        expected += QByteArray("Munic\xedpio de S\xe3o Jo\xe3o \x96 X") + QByteArray(75, ' ') + QByteArray(10, ' ') +
                    "0000000001\r\n";
        QCOMPARE(expected.size(), 162);
        for (int i = 0; i < 3; ++i)
            expected += QByteArray(180, char('1' + i)) + "000000000" + QByteArray::number(i + 2) + "\r\n";
        expected += "9" + QByteArray(149, ' ') + "0000000005\r\n";
        QCOMPARE(readAll(file.path()), expected);

        const ListaArquivos::Linha& row = list.linha(0);
        QCOMPARE(row.arquivo, QStringLiteral("A03_202001.TXT"));
        QCOMPARE(row.linhas, QStringLiteral("5"));
        QCOMPARE(row.data, QStringLiteral("05/03/2020"));
        QCOMPARE(row.tamanho, QStringLiteral("1 Kb")); // 902 bytes round to 1
        QCOMPARE(row.estado, ListaArquivos::GeradoComSucesso);
        QVERIFY(!QFile::exists(dir.filePath(CourtTextFile::nomeLog(QStringLiteral("A03_202001")))));
    }

    void logLinesAndStates()
    {
        QTemporaryDir dir;
        ListaArquivos list;
        CourtTextFile file;
        file.abre(QStringLiteral("A1R_202001"), dir.path(), &list);
        file.gravaLogErro(QStringLiteral("1"), CourtTextFile::CampoVazio,
                          QStringLiteral("EMPENHO/FICHA - PROGRAMA NÃO INFORMADO"), QString(), 57);
        file.gravaLogErro(QStringLiteral("2"), CourtTextFile::ReceitaNaoEncontrada, QStringLiteral("Receita"),
                          QStringLiteral("1112"), 8);
        file.gravaLogErro(QStringLiteral("A14_202001"), QStringLiteral("ANEXO 14"), dir.path(), 345,
                          QStringLiteral("CPF inválido"), QStringLiteral("cpf"), 0);
        file.fecha();
        QCOMPARE(list.linha(0).estado, ListaArquivos::CriadoComErros);
        QCOMPARE(list.linha(0).linhas, QStringLiteral("0"));
        QCOMPARE(list.linha(0).tamanho, QStringLiteral("0 Kb"));
        QVERIFY(file.runHadErrors());

        QCOMPARE(readAll(dir.filePath(QStringLiteral("log_erro_A1R_202001.dat"))),
                 QByteArray("Registro:1 Sequ\xeancia:57 Erro:1 Descri\xe7\xe3o do Erro: Campo "
                            "Vazio(Campo:EMPENHO/FICHA - PROGRAMA N\xc3O INFORMADO)\r\n"
                            "Registro:2 Sequ\xeancia:8 Erro: Receita N\xba 1112 Inv\xe1lido\r\n"));
        QCOMPARE(readAll(dir.filePath(QStringLiteral("log_erro_A14_202001.dat"))),
                 QByteArray("ANEXO 14 TAG XML:cpf Erro: CPF inv\xe1lido N\xba EMPENHO 345\r\n"));

        // The same code again: the old file and its log go, and a clean run leaves no log.
        file.resetRun();
        file.abre(QStringLiteral("A1R_202001"), dir.path(), &list);
        file.escreveRegistro(QStringLiteral("x"));
        file.fecha();
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("log_erro_A1R_202001.dat"))));
        QCOMPARE(readAll(file.path()), QByteArray("x0000000001\r\n"));
        QCOMPARE(list.linha(1).estado, ListaArquivos::GeradoComSucesso);
        QVERIFY(!file.runHadErrors());
    }

    void writeFailureIsAnErrorAndTheRowStaysOpen()
    {
        QTemporaryDir dir;
        ListaArquivos list;
        CourtTextFile file;
        file.m_deviceFactory = [](const QString&) { return std::make_unique<FailingDevice>(100); };
        file.abre(QStringLiteral("A03_202001"), dir.path(), &list);
        file.escreveRegistro(QString(50, QLatin1Char('a')));
        QVERIFY_THROWS_EXCEPTION(CourtFileError, file.escreveRegistro(QString(50, QLatin1Char('b'))));
        QCOMPARE(list.linha(0).estado, ListaArquivos::SendoPreenchido);
    }
};

QTEST_GUILESS_MAIN(TestCourtTextFile)
#include "tst_CourtTextFile.moc"
