#include "support/HostileWorkbook.h"
#include "support/TestDatabase.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstdio>

#include <sys/resource.h>

namespace {

// The most address space the reader's process may take, all of it: the program's own libraries take
// less than a hundred megabytes of it. Readers measured instead run without it and are held to the same
// figure of peak resident size.
constexpr rlim_t kLimite = 300 * 1024 * 1024;

// Writes `tamanho` bytes: `cabeca`, then `linha` as many times as fit, then `fim`.
bool escreveRepetido(const QString& caminho, const QByteArray& cabeca, const QByteArray& linha, const QByteArray& fim,
                     qint64 tamanho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(cabeca) != cabeca.size())
        return false;
    const qint64 vezes = (tamanho - cabeca.size() - fim.size()) / linha.size();
    QByteArray bloco;
    for (int i = 0; i < 4096; ++i)
        bloco += linha;
    for (qint64 feitas = 0; feitas < vezes; feitas += 4096) {
        const QByteArray parte = vezes - feitas >= 4096 ? bloco : bloco.left((vezes - feitas) * linha.size());
        if (f.write(parte) != parte.size())
            return false;
    }
    return f.write(fim) == fim.size();
}

// `cabeca`, `parte` `vezes` times and `fim`, made in one buffer: these are tens of megabytes, and each
// copy of them costs the test more than the reading it sets up.
QByteArray repetido(const QByteArray& cabeca, const QByteArray& parte, qint64 vezes, const QByteArray& fim)
{
    QByteArray b;
    b.reserve(cabeca.size() + parte.size() * vezes + fim.size());
    b += cabeca;
    if (parte.size() == 1)
        b.append(vezes, parte.front());
    else
        for (qint64 i = 0; i < vezes; ++i)
            b += parte;
    b += fim;
    return b;
}

QByteArray folha(const QByteArray& celula, qint64 linhas)
{
    return repetido("<worksheet><sheetData>", "<row>" + celula.repeated(10) + "</row>", linhas,
                    "</sheetData></worksheet>");
}

const QByteArray kCabecalhoPacote =
    "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"Codigo\" fieldtype=\"string\" WIDTH=\"20\"/>"
    "<FIELD attrname=\"Descricao\" fieldtype=\"string\" WIDTH=\"250\"/></FIELDS><PARAMS/></METADATA><ROWDATA>";
const QByteArray kLinhaPacote = "<ROW Codigo=\"1.1.1.1.01.00.00\" Descricao=\"Receita de teste numero 0000001\"/>";
const QByteArray kFimPacote = "</ROWDATA></DATAPACKET>";

// A packet's beginning up to its rows, with these fields.
QByteArray cabecalho(const QByteArray& campos)
{
    return "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + campos +
           "</FIELDS><PARAMS/></METADATA><ROWDATA>";
}

// `quantos` integer fields C0, C1...
QByteArray campos(int quantos)
{
    QByteArray c;
    for (int i = 0; i < quantos; ++i)
        c += "<FIELD attrname=\"C" + QByteArray::number(i) + "\" fieldtype=\"i4\"/>";
    return c;
}

// Writes the file of the case into `caminho`.
bool gera(const QString& caso, const QString& caminho)
{
    const qint64 mb = 1024 * 1024;
    if (caso == QStringLiteral("xls 65536 x 256"))
        return HostileWorkbook::legacyDeclaringEveryCell(caminho);
    if (caso == QStringLiteral("xls BIFF8 com DIMENSIONS de 10 bytes"))
        return HostileWorkbook::legacyWithShortDimensions(caminho);
    if (caso == QStringLiteral("xls sem DIMENSIONS com uma célula em 65536/256"))
        return HostileWorkbook::legacyWithoutDimensions(caminho, 65535, 255);
    if (caso == QStringLiteral("xls 200 milhões de textos"))
        return HostileWorkbook::legacy(caminho, 0x00FC, 660, [](char* d) {
            qToLittleEndian<quint32>(200000000, d);
            qToLittleEndian<quint32>(200000000, d + 4);
        });
    if (caso == QStringLiteral("xls acima de 32 MB")) {
        QFile::copy(TestDatabase::testsPath(QStringLiteral("statements/fixtures/RECEITA_2020.xls")), caminho);
        QFile f(caminho);
        return f.resize(33 * mb);
    }
    if (caso == QStringLiteral("xlsx 31 MB de números"))
        return HostileWorkbook::package(caminho, folha("<c><v>1</v></c>", 31 * mb / 160));
    if (caso == QStringLiteral("xlsx 31 MB de textos embutidos"))
        return HostileWorkbook::package(caminho, folha("<c t=\"inlineStr\"><is><t>texto</t></is></c>", 31 * mb / 420));
    if (caso == QStringLiteral("xlsx 6,5 milhões de textos vazios"))
        return HostileWorkbook::package(
            caminho,
            "<worksheet><sheetData><row r=\"5\"><c r=\"I5\" t=\"s\"><v>0</v></c></row></sheetData></worksheet>",
            repetido("<sst>", "<si/>", 6500000, "</sst>"));
    if (caso == QStringLiteral("xlsx declarado com 1,5 GB"))
        return HostileWorkbook::package(caminho, folha("<c><v>1</v></c>", 5), "<sst/>", "xl/worksheets/sheet1.xml",
                                        quint64(1536) * mb);
    if (caso == QStringLiteral("xlsx que infla além do declarado"))
        return HostileWorkbook::package(caminho,
                                        repetido("<worksheet><sheetData>", " ", 40 * mb, "</sheetData></worksheet>"),
                                        "<sst/>", "xl/worksheets/sheet1.xml", 200);
    if (caso == QStringLiteral("xlsx de 800 mil planilhas")) {
        HostileWorkbook::Parts partes = HostileWorkbook::converterParts(folha("<c><v>1</v></c>", 5));
        QByteArray& planilhas = partes[0].second;
        planilhas = "<workbook xmlns:r=\"urn:r\"><sheets>";
        planilhas.reserve(800000 * 40);
        char nome[16];
        for (int i = 0; i < 800000; ++i) {
            planilhas += "<sheet name=\"S";
            planilhas.append(nome, std::snprintf(nome, sizeof nome, "%d", i));
            planilhas += "\" r:id=\"rId1\"/>";
        }
        planilhas += "</sheets></workbook>";
        return HostileWorkbook::write(caminho, partes);
    }
    if (caso == QStringLiteral("xlsx no limite de células"))
        return HostileWorkbook::package(caminho, folha("<c><v>1</v></c>", 49000));
    if (caso == QStringLiteral("pacote de 75 MB") || caso == QStringLiteral("tabela de 75 MB"))
        return escreveRepetido(caminho, kCabecalhoPacote, kLinhaPacote, kFimPacote, 75 * 1000 * 1000);
    if (caso == QStringLiteral("pacote no limite"))
        return escreveRepetido(caminho, kCabecalhoPacote, kLinhaPacote, kFimPacote, 16 * mb - 100);
    if (caso == QStringLiteral("pacote de linhas miúdas"))
        return escreveRepetido(caminho, cabecalho(campos(1)), "<ROW C0=\"1\"/>", kFimPacote, 16 * mb - 100);
    if (caso == QStringLiteral("pacote de mil campos"))
        return escreveRepetido(caminho, cabecalho(campos(1000)), "<ROW/>", kFimPacote, 16 * mb - 100);
    if (caso == QStringLiteral("pacote de 400 mil campos"))
        return escreveRepetido(caminho, cabecalho(campos(400000)), " ", kFimPacote, 16 * mb - 100);
    if (caso == QStringLiteral("tabela cortada ao meio")) {
        const QByteArray inteiro = kCabecalhoPacote + kLinhaPacote + kLinhaPacote + kFimPacote;
        QFile f(caminho);
        return f.open(QIODevice::WriteOnly) && f.write(inteiro.left(inteiro.size() / 2 + 40)) > 0;
    }
    if (caso == QStringLiteral("BRUX.INI com um valor de 100 MB"))
        return escreveRepetido(caminho, "[BRUX]\r\nano=2020\r\nCaminho_Base_Dados=", "x", "\r\n", 100 * 1000 * 1000);
    if (caso == QStringLiteral("BRUX.INI com ano= e 10 MB"))
        return escreveRepetido(caminho, "[BRUX]\r\nano=", " ", "2020\r\nCaminho_Base_Dados=/dados/\r\n",
                               10 * 1000 * 1000);
    if (caso == QStringLiteral("BRUX.INI de 5 MB em linhas curtas"))
        return escreveRepetido(caminho, "[BRUX]\r\n", ";comentario\r\n", "ano=2020\r\nCaminho_Base_Dados=/dados/\r\n",
                               5 * 1000 * 1000);
    if (caso == QStringLiteral("BRUX.INI comum"))
        return escreveRepetido(caminho, "[BRUX]\r\n", ";\r\n", "ano=2020\r\nCaminho_Base_Dados=/dados/\r\n", 100);
    return false;
}

} // namespace

// Every kind of file the program reads, as a hostile user or a broken installation would hand it:
// read in a process of its own held to an address space of 300 MB, each is refused with a message
// that names it or read, and nothing is written anywhere. A legacy workbook is read by a library that
// sets aside every cell its sheets declare when it opens the file, so a refusal under the address-space
// limit may only be the library's allocation failing: those readers run free and their peak resident
// size is held to the same 300 MB.
class TestLeituraLimitada : public QObject
{
    Q_OBJECT

private slots:
    void arquivoHostil_data();
    void arquivoHostil();
};

void TestLeituraLimitada::arquivoHostil_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("lido");
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<bool>("medido");
    auto caso = [](const char* c, const char* tipo, const char* nome, bool lido, const char* motivo,
                   bool medido = false) {
        QTest::newRow(c) << QString::fromLatin1(tipo) << QString::fromLatin1(nome) << lido << QString::fromUtf8(motivo)
                         << medido;
    };
    caso("xls 65536 x 256", "planilha", "RECEITA_2020.xls", false, "declaram 33.554.432 células", true);
    // The library reads DIMENSIONS by the file's version: a 10-byte record in a BIFF8 file got the
    // columns the record before left behind, and the reading took 548 MB.
    caso("xls BIFF8 com DIMENSIONS de 10 bytes", "planilha", "RECEITA_2020.xls", false,
         "um de seus registros é mais curto do que a versão da pasta de trabalho exige", true);
    // Without DIMENSIONS the library sizes a sheet by its furthest cell.
    caso("xls sem DIMENSIONS com uma célula em 65536/256", "planilha", "RECEITA_2020.xls", false,
         "declaram 33.554.432 células", true);
    caso("xls 200 milhões de textos", "planilha", "RECEITA_2020.xls", false, "declara 200.000.000 textos", true);
    caso("xls acima de 32 MB", "planilha", "RECEITA_2020.xls", false, "passa de 32 MB");
    caso("xlsx 31 MB de números", "planilha", "RECEITA_2020.xlsx", false, "passa de 500.000 células");
    caso("xlsx 31 MB de textos embutidos", "planilha", "RECEITA_2020.xlsx", false, "passa de 500.000 células");
    caso("xlsx 6,5 milhões de textos vazios", "planilha", "RECEITA_2020.xlsx", false, "passa de 500.000 textos");
    caso("xlsx declarado com 1,5 GB", "planilha", "RECEITA_2020.xlsx", false, "passa de 32 MB");
    caso("xlsx que infla além do declarado", "planilha", "RECEITA_2020.xlsx", false, "não pôde ser lida");
    caso("xlsx de 800 mil planilhas", "planilha", "RECEITA_2020.xlsx", false, "passa de 1.000 planilhas");
    caso("xlsx no limite de células", "planilha", "RECEITA_2020.xlsx", true, "linhas: 48996");
    caso("pacote de 75 MB", "pacote", "JUVYK_RECEITAS_2020.XML", false, "o pacote tem 72 MB");
    caso("pacote no limite", "pacote", "JUVYK_RECEITAS_2020.XML", true, "linhas: ");
    const char* demais = "mais do que um pacote de dados pode ter";
    caso("pacote de linhas miúdas", "pacote", "JUVYK_RECEITAS_2020.XML", false, demais);
    caso("pacote de mil campos", "pacote", "JUVYK_RECEITAS_2020.XML", false, demais);
    caso("pacote de 400 mil campos", "pacote", "JUVYK_RECEITAS_2020.XML", false, demais);
    caso("tabela de 75 MB", "tabela", "JUVYK_FUNCAO_2016.XML", false, "o pacote tem 72 MB");
    caso("tabela cortada ao meio", "tabela", "JUVYK_SUBFUNCAO_2016.XML", false, "Pacote XML inválido");
    caso("BRUX.INI com um valor de 100 MB", "ini", "BRUX.INI", false, "chave \"Caminho_Base_Dados\" da seção [BRUX]");
    caso("BRUX.INI com ano= e 10 MB", "ini", "BRUX.INI", false, "chave \"ano\" da seção [BRUX]");
    caso("BRUX.INI de 5 MB em linhas curtas", "ini", "BRUX.INI", false, "passa de 1024 KB");
    caso("BRUX.INI comum", "ini", "BRUX.INI", true, "D: /dados/ARQ2020/");
}

void TestLeituraLimitada::arquivoHostil()
{
    QFETCH(QString, tipo);
    QFETCH(QString, nome);
    QFETCH(bool, lido);
    QFETCH(QString, motivo);
    QFETCH(bool, medido);
    QTemporaryDir raiz;
    QDir dir(raiz.path());
    for (const char* pasta : {"arquivos", "tmp", "home"})
        QVERIFY(dir.mkdir(QString::fromLatin1(pasta)));
    const QString pasta = dir.filePath(QStringLiteral("arquivos"));
    const QString arquivo = QDir(pasta).filePath(nome);
    QVERIFY(gera(QString::fromUtf8(QTest::currentDataTag()), arquivo));

    QProcess leitor;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
    ambiente.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("home")));
    ambiente.remove(QStringLiteral("APPDATA"));
    leitor.setProcessEnvironment(ambiente);
    leitor.setWorkingDirectory(raiz.path());
    if (!medido)
        leitor.setChildProcessModifier([] {
            const rlimit limite{kLimite, kLimite};
            setrlimit(RLIMIT_AS, &limite);
        });
    QStringList argumentos{tipo};
    if (tipo == QLatin1String("tabela"))
        argumentos << pasta << nome;
    else if (tipo == QLatin1String("ini"))
        argumentos << pasta;
    else
        argumentos << arquivo;
    // The system keeps the largest peak resident size of the children waited for: when it grows, the
    // new figure is this reader's.
    rusage antes{};
    QCOMPARE(getrusage(RUSAGE_CHILDREN, &antes), 0);
    leitor.start(QCoreApplication::applicationDirPath() + QStringLiteral("/le_arquivo"), argumentos);
    QVERIFY2(leitor.waitForFinished(120000), qPrintable(leitor.errorString()));
    if (medido) {
        rusage depois{};
        QCOMPARE(getrusage(RUSAGE_CHILDREN, &depois), 0);
        QVERIFY2(depois.ru_maxrss <= antes.ru_maxrss || rlim_t(depois.ru_maxrss) * 1024 < kLimite,
                 qPrintable(QStringLiteral("pico de %1 MB").arg(depois.ru_maxrss / 1024)));
    }
    const QString saida = QString::fromUtf8(leitor.readAllStandardOutput());
    const QString erros = QString::fromUtf8(leitor.readAllStandardError());
    QVERIFY2(leitor.exitStatus() == QProcess::NormalExit && leitor.exitCode() == (lido ? 0 : 1),
             qPrintable(QStringLiteral("saída %1: %2 %3").arg(leitor.exitCode()).arg(saida, erros)));
    QVERIFY2(saida.contains(motivo), qPrintable(saida));
    if (!lido)
        QVERIFY2(saida.contains(QDir::toNativeSeparators(arquivo)), qPrintable(saida));

    QStringList presentes;
    for (QDirIterator it(raiz.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        presentes << it.next();
    QCOMPARE(presentes, QStringList{arquivo});
}

QTEST_GUILESS_MAIN(TestLeituraLimitada)
#include "tst_LeituraLimitada.moc"
