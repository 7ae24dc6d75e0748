#include "export/text/GerarAnexo03.h"
#include "export/text/GerarArquivos.h"
#include "export/text/ListaArquivos.h"
#include "export/text/OrdemArquivos.h"
#include "platform/ComandoTela.h"
#include "platform/DataSetError.h"
#include "platform/IniFile.h"
#include "platform/SqlConnection.h"
#include "platform/StopRequest.h"
#include "schema/DemoDatabase.h"
#include "support/FullDisk.h"
#include "support/GoldenFile.h"
#include "support/RecordingDialogSeam.h"
#include "support/ScopedSeam.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The screen-command backend of a test: it records "KIND:COMMAND objectName".
class ComandosGravados final : public ComandoTela::Backend
{
public:
    ComandosGravados() : m_instalados(*this) {}
    void executa(const QString& tipo, const QString& comando, QVariant&, const QVariant&, QObject* controle) override
    {
        gravados << tipo + QLatin1Char(':') + comando + QLatin1Char(' ') + controle->objectName();
    }
    QStringList gravados;

private:
    ScopedSeam<ComandoTela::Backend> m_instalados;
};

// An exercise 2020 with two entities (1 is the client's), the court's revenue table in place and
// a generator writing into a folder of its own at a fixed clock. The annex calculation is replaced
// by `calculo` and counted.
struct Gerador
{
    TestDatabase base;
    SqlConnection conexao{base.db()};
    TestFolder saida, dados, tabelas;
    RecordingDialogSeam seam;
    QString exercicio = QStringLiteral("2020");
    std::unique_ptr<GerarArquivos> dm;
    QStringList calculos;
    std::function<ResultadoAnexo()> calculo = [] { return ResultadoAnexo::falhou(QString()); };

    Gerador()
    {
        TableSeed(base).client({{"CLNT1", "Prefeitura"}, {"EST", TableSeed::omit}});
        entidade(1, QStringLiteral("Prefeitura Municipal Ipuã"), QStringLiteral("0123"));
        entidade(2, QStringLiteral("Câmara Municipal"), QStringLiteral("0456"));
        QFile::copy(TestDatabase::testsPath(QStringLiteral("export/text/fixtures/JUVYK_RECEITAS_2020.XML")),
                    tabelas.filePath(QStringLiteral("JUVYK_RECEITAS_2020.XML")));

        criaModulo();
        dm->m_anexos.registra(Anexo::RreoAnexo3, [this](const PedidoAnexo& pedido) {
            calculos << QStringLiteral("RREO3 %1").arg(pedido.periodo.mes, 2, 10, QLatin1Char('0'));
            return calculo();
        });
    }

    // A module with the program's annex modules.
    void criaModulo()
    {
        dm = std::make_unique<GerarArquivos>(nullptr, contexto());
        dm->arquivo().m_clock = [] { return QDateTime(QDate(2020, 3, 5), QTime(9, 7, 3)); };
    }
    ContextoGerador contexto()
    {
        return {&conexao, nullptr, dados.path(), tabelas.path(), [this] { return exercicio; }};
    }

    void entidade(int n, const QString& nome, const QString& codJuv, const QString& cpf = QStringLiteral("12345678909"),
                  const QString& codJuvyk = QStringLiteral("1001"))
    {
        TableSeed(base).entity(
            n, nome,
            {{"COD_JUV", codJuv}, {"CPF_GESTOR", cpf}, {"NOME_GESTOR", "Maria Gestora"}, {"CODJUVYK", codJuvyk}});
    }

    // One annex-3 row: CODIGO, then MES1 .. MES12 and DOT_ATUAL (an invalid value stores NULL).
    void anexo03(const QString& mes, int codigo, const QVariantList& valores,
                 const QString& layout = QStringLiteral("S"), const QString& ano = QStringLiteral("2020"))
    {
        QVariantList p{codigo, mes, ano, layout};
        for (int c = 0; c < 13; ++c)
            p << (c < valores.size() ? valores.at(c) : QVariant(0.0));
        base.exec(
            "INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, MES1, MES2, MES3, MES4, MES5, MES6, MES7, "
            "MES8, MES9, MES10, MES11, MES12, DOT_ATUAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            p);
    }

    // The month-code row of reference month `mes` (two digits) of 2020.
    void periodos(const QString& mes)
    {
        QVariantList v;
        QDate d(2020, mes.toInt(), 1);
        for (int c = 11; c >= 0; --c) {
            const QDate m = d.addMonths(-c);
            v << double(m.month() * 10000 + m.year()); // MMYYYY
        }
        v << QVariant();
        anexo03(mes, 0, v);
    }

    EscolhasGeracao escolhas(const QString& entidade = QStringLiteral("0001 - Prefeitura Municipal Ipuã")) const
    {
        EscolhasGeracao e;
        e.ckAnexo03 = true;
        e.vEntidade = entidade;
        e.vLocal = saida.path();
        return e;
    }

    void gera(const EscolhasGeracao& e, int bimestre = 0)
    {
        dm->carregaVariaveis(e);
        dm->gerarArquivo(bimestre, 0);
    }

    QString arquivo(const QString& nome) const { return QDir(saida.path()).filePath(nome); }
};

} // namespace

class TestGerarArquivos : public QObject
{
    Q_OBJECT

private slots:
    void a03Completo();
    void a03CalculaOAnexoUmaVez();
    void a03ComFalhaDoAnexo();
    void a03ComOModuloDoAnexo();
    void a03ComDadosDefeituosos();
    void a03SemLinhasDigitadas();
    void a03De2022();
    void recusaDoAnexoVaiAoLog();
    void anoDoExercicio_data();
    void anoDoExercicio();
    void falhaAoFecharNaoEhSucesso();
    void pastaQueOIniNaoComporta();
    void recusas_data();
    void recusas();
    void tabelaDeReceitasLidaSoQuandoMuda();
    void identidadeDoCabecalho_data();
    void identidadeDoCabecalho();
    void entidades();
    void progressoContaSoOQueSeraGravado();
    void conferenciaDaEntrada_data();
    void conferenciaDaEntrada();
    void abreNoEditor();
    void periodos();
    void pessoasEAnuaisDaDemo();
    void fimDoProgramaParaNoProximoArquivo_data();
    void fimDoProgramaParaNoProximoArquivo();
};

// The whole file: header of the client's entity, 13 blocks of one record per line (a row of
// another layout and one of another year stay out), trailer, list row and no log.
void TestGerarArquivos::a03Completo()
{
    Gerador g;
    g.periodos(QStringLiteral("02"));
    QVariantList l1, l25, l33;
    for (int c = 0; c < 12; ++c) {
        l1 << 1234.5 * (c + 1);
        l25 << (c == 0 ? QVariant(-12.3) : c == 4 ? QVariant() : QVariant(0.0));
        l33 << (c == 11 ? 2.675 : 1.0);
    }
    l1 << 15000000.75;
    l25 << -0.5;
    l33 << 0.0;
    g.anexo03(QStringLiteral("02"), 1, l1);
    g.anexo03(QStringLiteral("02"), 25, l25);
    g.anexo03(QStringLiteral("02"), 33, l33);
    g.anexo03(QStringLiteral("02"), 2, l1, QStringLiteral("N"));
    g.anexo03(QStringLiteral("02"), 3, l1, QStringLiteral("S"), QStringLiteral("2019"));

    g.gera(g.escolhas());

    const QByteArray bytes = le(g.arquivo(QStringLiteral("A03_202001.TXT")));
    const QList<QByteArray> linhas = bytes.split('\n');
    QCOMPARE(linhas.size(), 1 + 13 * 3 + 1 + 1); // the last split is the empty text after the final CR LF
    QCOMPARE(linhas.first().size(), 161);        // 160 characters and the CR
    QCOMPARE(linhas.at(1).size(), 191);
    QCOMPARE(linhas.at(40).size(), 161);
    QVERIFY(GoldenFile::matches(bytes, QStringLiteral("export/text/golden/A03_202001.TXT")));

    QVERIFY(g.calculos.isEmpty());
    const ListaArquivos::Linha& row = g.dm->lstArqs()->linha(0);
    QCOMPARE(row.arquivo, QStringLiteral("A03_202001.TXT"));
    QCOMPARE(row.linhas, QStringLiteral("41"));
    QCOMPARE(row.estado, ListaArquivos::GeradoComSucesso);
    QVERIFY(!QFile::exists(g.arquivo(QStringLiteral("log_erro_A03_202001.dat"))));
    QCOMPARE(g.seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Sucesso!")});
    QCOMPARE(g.seam.messages().first().caption, QStringLiteral("Informação"));
}

// An empty period runs the calculation once, for the bimester's last month; the rows it stores
// feed the file and stay for the next run, which calculates nothing.
void TestGerarArquivos::a03CalculaOAnexoUmaVez()
{
    Gerador g;
    g.calculo = [&g] {
        g.periodos(QStringLiteral("12"));
        g.anexo03(QStringLiteral("12"), 25, {7.0, 8.0});
        return ResultadoAnexo::gravado();
    };
    g.gera(g.escolhas(), 5);
    QCOMPARE(g.calculos, QStringList{QStringLiteral("RREO3 12")});
    QByteArray bytes = le(g.arquivo(QStringLiteral("A03_202006.TXT")));
    QList<QByteArray> linhas = bytes.split('\n');
    QCOMPARE(linhas.size(), 1 + 13 + 1 + 1);
    QCOMPARE(linhas.at(1).left(39), QByteArray("1 2   012020") + QByteArray(13, ' ') + "00000000000700");
    QCOMPARE(linhas.at(13).left(12), QByteArray("1 2   PA06  "));

    g.gera(g.escolhas(), 5);
    QCOMPARE(g.calculos.size(), 1);
    QCOMPARE(le(g.arquivo(QStringLiteral("A03_202006.TXT"))), bytes);
}

// A calculation that fails leaves a file with header and trailer only, which must not pass for an
// annex without lines: the file is logged as missing its table and the run ends with errors.
void TestGerarArquivos::a03ComFalhaDoAnexo()
{
    Gerador g;
    g.gera(g.escolhas());
    QCOMPARE(g.calculos.size(), 1);
    QCOMPARE(g.dm->lstArqs()->linha(0).estado, ListaArquivos::CriadoComErros);
    QCOMPARE(g.dm->lstArqs()->linha(0).linhas, QStringLiteral("2"));
    QCOMPARE(
        le(g.arquivo(QStringLiteral("log_erro_A03_202001.dat"))),
        QByteArray("Registro:0 Sequ\xeancia:2 Erro:2 Descri\xe7\xe3o do Erro: Tabela Vazia(Campo:ANEXO_RREO_03)\r\n"));
    QCOMPARE(g.seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Erro!")});
    QCOMPARE(g.seam.messages().first().caption, QStringLiteral("Erro"));
}

// The real annex-3 module on an exercise without revenue: it stores the period's lines (all zero),
// the file is written from them, and they stay for the next run.
void TestGerarArquivos::a03ComOModuloDoAnexo()
{
    Gerador g;
    g.base.exec("UPDATE CADCLI SET EST = 'SP'");
    g.criaModulo();
    g.gera(g.escolhas(), 5);
    QCOMPARE(g.seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Sucesso!")});
    const int linhas = g.base
                           .scalar("SELECT COUNT(*) FROM ANEXO_RREO_03 WHERE MES = '12' AND ANO = '2020' AND "
                                   "LAYOUT_STN = 'S' AND CODIGO > 0")
                           .toInt();
    QVERIFY(linhas >= 33);
    QCOMPARE(g.dm->lstArqs()->linha(0).linhas, QString::number(2 + 13 * linhas));
    const QList<QByteArray> registros = le(g.arquivo(QStringLiteral("A03_202006.TXT"))).split('\n');
    QCOMPARE(registros.at(1).left(12), QByteArray("1 1   012020"));
    QCOMPARE(registros.at(13 * linhas).left(12), QByteArray("1 7   PA06  "));
}

// A line the court has no code for, a window without its period row and an amount too wide for
// its field: each record keeps its width, the field is blank (or cut) and the log tells why.
void TestGerarArquivos::a03ComDadosDefeituosos()
{
    Gerador g;
    g.anexo03(QStringLiteral("02"), 1, {1e13});
    g.anexo03(QStringLiteral("02"), 35, {5.0});
    g.gera(g.escolhas());

    const QList<QByteArray> linhas = le(g.arquivo(QStringLiteral("A03_202001.TXT"))).split('\n');
    QCOMPARE(linhas.size(), 1 + 13 * 2 + 1 + 1);
    QCOMPARE(linhas.at(1),
             QByteArray("1 1   ") + QByteArray(6 + 13, ' ') + "00000000000000" + QByteArray(141, ' ') + "0000000002\r");
    QCOMPARE(linhas.at(2).left(39), QByteArray("1") + QByteArray(24, ' ') + "00000000000500");
    QCOMPARE(linhas.at(25).left(12), QByteArray("1 1   PA01  "));
    for (const QByteArray& l : linhas.mid(0, linhas.size() - 1))
        QVERIFY(l.size() == 161 || l.size() == 191);

    const QList<QByteArray> log = le(g.arquivo(QStringLiteral("log_erro_A03_202001.dat"))).split('\n');
    QCOMPARE(log.size(), 12 + 13 + 1 + 1);
    QCOMPARE(log.at(0),
             QByteArray("Registro:1 Sequ\xeancia:2 Erro:4 Descri\xe7\xe3o do Erro: Informa\xe7\xe3o do Registro "
                        "Inv\xe1lida(Campo:PER\xcdODO DA COLUNA MES1)\r"));
    QCOMPARE(log.at(1),
             QByteArray("Registro:1 Sequ\xeancia:2 Erro:4 Descri\xe7\xe3o do Erro: Informa\xe7\xe3o do Registro "
                        "Inv\xe1lida(Campo:MES1 DA LINHA 1)\r"));
    QCOMPARE(log.at(2),
             QByteArray("Registro:1 Sequ\xeancia:3 Erro:4 Descri\xe7\xe3o do Erro: Informa\xe7\xe3o do Registro "
                        "Inv\xe1lida(Campo:C\xd3\x44IGO DA LINHA 35)\r"));
    QCOMPARE(g.dm->lstArqs()->linha(0).estado, ListaArquivos::CriadoComErros);
    QCOMPARE(g.seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Erro!")});
}

void TestGerarArquivos::recusas_data()
{
    QTest::addColumn<QStringList>("preparo");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QString>("mensagem");

    const QString ipua = QStringLiteral("0001 - Prefeitura Municipal Ipuã");
    QTest::newRow("no revenue table") << QStringList{QStringLiteral("-receitas")} << ipua
                                      << QStringLiteral("Arquivo %1 não Encontrado!!!");
    const QString ficha = QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO) VALUES (1, 1, '32110101')");
    const QString empenho = QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC_ANT, CFPRO_ANT) "
                                           "VALUES (1, 1, '2020-01-10', 10, %1, %2)");
    QTest::newRow("carried commitment without function")
        << QStringList{ficha, empenho.arg(QStringLiteral("'3.3.90'"), QStringLiteral("NULL"))} << ipua
        << QStringLiteral("Existem empenhos de Restos à Pagar sem a Funcional!!!");
    QTest::newRow("carried commitment without category")
        << QStringList{ficha, empenho.arg(QStringLiteral("NULL"), QStringLiteral("'04.122'"))} << ipua
        << QStringLiteral("Existem empenhos de Restos à Pagar sem a Categoria Econômica!!!");
    QTest::newRow("payment order not apportioned")
        << QStringList{QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DTPAG, COMP) VALUES (1, 7, 1, "
                                      "'2020-02-29', 'S')"),
                       QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DTPAG, COMP) VALUES (2, 8, 1, "
                                      "'2020-03-01', 'S')"),
                       QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DTPAG, COMP) VALUES (3, 9, 1, "
                                      "'2020-01-05', 'N')")}
        << ipua
        << QStringLiteral("Geração Interrompida!!!\rForam encontrados alguns pagamentos sem especificação do empenho!\r"
                          "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                          "\"8-Efetuar Rateio dos cheques p/ empenhos\"\r"
                          "Pode haver problema com as seguintes Ordens de Pagamento: \r'EMPRESA: 1 OP:7';\r"
                          "Portanto, verifique se não há algo de errado com os movimentos dessas Ordens de Pagamento.");
    QTest::newRow("manager missing")
        << QStringList{QStringLiteral("UPDATE TABEMPRESA SET CPF_GESTOR = NULL WHERE EMPRESA = 1")} << ipua
        << QStringLiteral("Nome e/ou CPF resposável não cadastrado.\rClique no menu lateral Parâmetros -> Entidades");
    QTest::newRow("court entity code missing")
        << QStringList{QStringLiteral("UPDATE TABEMPRESA SET CODJUVYK = NULL WHERE EMPRESA = 1")} << ipua
        << QStringLiteral("Código Jurisdicionado não cadastrado.\rClique no menu lateral Parâmetros -> Entidades");
    QTest::newRow("court entity code zero")
        << QStringList{QStringLiteral("UPDATE TABEMPRESA SET CODJUVYK = 0 WHERE EMPRESA = 1")} << ipua
        << QStringLiteral("Código Jurisdicionado não cadastrado.\rClique no menu lateral Parâmetros -> Entidades");
    // "-fundo": the run is of that fund.
    QTest::newRow("court fund code not a number")
        << QStringList{QStringLiteral("INSERT INTO CADFUNDO (FUNDO, NOMEFUNDO, COD_JUV, CPF_GESTOR, NOME_GESTOR, "
                                      "CODJUVYK) VALUES ('7', 'Fundo', '0789', '12345678909', 'Maria', '12A')"),
                       QStringLiteral("-fundo")}
        << QString()
        << QStringLiteral("Código Jurisdicionado inválido: \"12A\". Use apenas números.\rClique no menu lateral "
                          "Parâmetros -> Entidades");
    QTest::newRow("court body code missing")
        << QStringList{QStringLiteral("UPDATE TABEMPRESA SET COD_JUV = NULL WHERE EMPRESA = 2")}
        << QStringLiteral("0002 - Câmara Municipal")
        << QStringLiteral("Código do Orgão JUV/YK não definido para a entidade Câmara Municipal!");
    QTest::newRow("entity item not a number") << QStringList() << QStringLiteral("1; DROP TABLE X")
                                              << QStringLiteral("Entidade inválida: \"1; DROP TABLE X\". Selecione uma "
                                                                "entidade da lista.");
    QTest::newRow("no entity") << QStringList() << QString()
                               << QStringLiteral("Entidade inválida: \"\". Selecione uma entidade da lista.");
}

// Every refusal stops the run with its message before any file is written.
void TestGerarArquivos::recusas()
{
    QFETCH(QStringList, preparo);
    QFETCH(QString, entidade);
    QFETCH(QString, mensagem);
    Gerador g;
    EscolhasGeracao e = g.escolhas(entidade);
    // Every file box ticked: none may be written before the refusal.
    for (const ArquivoDaOrdem& a : ordemArquivos())
        e.*a.marcado = true;
    for (const QString& sql : preparo) {
        if (sql == QLatin1String("-receitas")) {
            QFile::remove(g.tabelas.filePath(QStringLiteral("JUVYK_RECEITAS_2020.XML")));
            mensagem =
                mensagem.arg(QDir::toNativeSeparators(g.tabelas.filePath(QStringLiteral("JUVYK_RECEITAS_2020.XML"))));
        } else if (sql == QLatin1String("-fundo")) {
            e.vTipoEntidade = false;
            e.vTipoFundo = true;
            e.vFundo = QStringLiteral("7");
        } else {
            g.base.exec(sql);
        }
    }
    g.periodos(QStringLiteral("02"));
    g.gera(e);
    QCOMPARE(g.seam.messageTexts(), QStringList{mensagem});
    QCOMPARE(QDir(g.saida.path()).entryList(QDir::Files), QStringList());
    QCOMPARE(g.dm->lstArqs()->rowCount(), 0);
}

// The revenue table is read at the first run and again only when its file changes; one that cannot
// be read ends the run naming it, before any file is written.
void TestGerarArquivos::tabelaDeReceitasLidaSoQuandoMuda()
{
    Gerador g;
    g.periodos(QStringLiteral("02"));
    const EscolhasGeracao e = g.escolhas();
    g.gera(e);
    const QStringList mensagens = g.seam.messageTexts();
    const QString tabela = g.tabelas.filePath(QStringLiteral("JUVYK_RECEITAS_2020.XML"));
    const QDateTime alterada = QFileInfo(tabela).lastModified();
    QFile f(tabela);
    QVERIFY(f.open(QIODevice::ReadWrite));
    const QByteArray danificada(f.size(), '<');
    QVERIFY(f.write(danificada) == danificada.size() && f.flush());
    QVERIFY(f.setFileTime(alterada, QFileDevice::FileModificationTime));
    f.close();

    // The same file as far as its size and time tell: not read again.
    g.seam.clear();
    g.gera(e);
    QCOMPARE(g.seam.messageTexts(), mensagens);

    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(alterada.addSecs(60), QFileDevice::FileModificationTime));
    f.close();
    QDir(g.saida.path()).removeRecursively();
    QVERIFY(QDir().mkpath(g.saida.path()));
    g.seam.clear();
    try {
        g.gera(e);
        QFAIL("a damaged table was taken");
    } catch (const DataSetError& erro) {
        QVERIFY2(
            erro.text().startsWith(
                QStringLiteral("O arquivo %1 não foi lido: Pacote XML inválido").arg(QDir::toNativeSeparators(tabela))),
            qPrintable(erro.text()));
    }
    QCOMPARE(QDir(g.saida.path()).entryList(QDir::Files), QStringList());
}

void TestGerarArquivos::identidadeDoCabecalho_data()
{
    QTest::addColumn<bool>("fundo");
    QTest::addColumn<QString>("escolha");
    QTest::addColumn<QByteArray>("identidade");
    QTest::newRow("entity") << false << QStringLiteral("0002 - Câmara Municipal")
                            << QByteArray("0456C\xe2mara Municipal");
    QTest::newRow("consolidated: the client's entity")
        << false << QStringLiteral("0000 - CONSOLIDADO") << QByteArray("0123Prefeitura Municipal Ipu\xe3");
    QTest::newRow("fund") << true << QStringLiteral("7") << QByteArray("0789Fundo Municipal de Sa\xfa\x64\x65");
}

// Positions 37 to 140 of the header carry the body code and name of the chosen entity or fund.
void TestGerarArquivos::identidadeDoCabecalho()
{
    QFETCH(bool, fundo);
    QFETCH(QString, escolha);
    QFETCH(QByteArray, identidade);
    Gerador g;
    g.base.exec("INSERT INTO CADFUNDO (FUNDO, NOMEFUNDO, NOMEABREVIADO, COD_JUV, CPF_GESTOR, NOME_GESTOR, CODJUVYK) "
                "VALUES ('7', 'Fundo Municipal de Saúde', 'FMS', '0789', '12345678909', 'Jo''ão', '2002')");
    g.periodos(QStringLiteral("02"));
    EscolhasGeracao e = g.escolhas(fundo ? QString() : escolha);
    e.vTipoEntidade = !fundo;
    e.vTipoFundo = fundo;
    e.vFundo = fundo ? escolha : QString();
    g.gera(e);
    const QByteArray cabecalho = le(g.arquivo(QStringLiteral("A03_202001.TXT"))).left(160);
    QCOMPARE(cabecalho.mid(36, 104), identidade + QByteArray(104 - identidade.size(), ' '));
}

void TestGerarArquivos::entidades()
{
    Gerador g;
    const QStringList itens = g.dm->loadEntidade();
    QCOMPARE(itens,
             (QStringList{QStringLiteral("0000 - CONSOLIDADO"), QStringLiteral("0001 - Prefeitura Municipal Ipuã"),
                          QStringLiteral("0002 - Câmara Municipal")}));
    QCOMPARE(g.dm->indiceEntidadeCliente(itens), 1);
    g.base.exec("UPDATE CADCLI SET EMPRESA = 2");
    QCOMPARE(g.dm->indiceEntidadeCliente(itens), 2);
    // The client's entity is found by its number, not by its position.
    QCOMPARE(g.dm->indiceEntidadeCliente(itens.mid(1)), 1);

    g.base.exec("DELETE FROM TABEMPRESA WHERE EMPRESA = 1");
    QCOMPARE(g.dm->loadEntidade(), QStringList{QStringLiteral("0002 - Câmara Municipal")});
}

// Only files that have a writer and that the bimester allows count towards the overall bar.
void TestGerarArquivos::progressoContaSoOQueSeraGravado()
{
    Gerador g;
    g.periodos(QStringLiteral("02"));
    QSignalSpy geral(g.dm.get(), &GerarArquivos::onProgresso2);
    EscolhasGeracao e = g.escolhas();
    e.ckAnexo10 = true;
    e.ckAnexo16 = true;
    g.gera(e);
    QCOMPARE(geral.size(), 2);
    QCOMPARE(geral.at(0), (QVariantList{false, false, 1}));
    QCOMPARE(geral.at(1), (QVariantList{false, true, 0}));
    QCOMPARE(QDir(g.saida.path()).entryList(QDir::Files), QStringList{QStringLiteral("A03_202001.TXT")});
}

void TestGerarArquivos::conferenciaDaEntrada_data()
{
    QTest::addColumn<bool>("fundo");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("pasta");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("comando");
    QTest::newRow("fund blank") << true << QString() << true << QStringLiteral("Informe o Fundo!")
                                << QStringLiteral("EDIT:FOCO edfundo");
    QTest::newRow("fund unknown") << true << QStringLiteral("9' OR '1'='1") << true
                                  << QStringLiteral("Fundo não Cadastrado!") << QStringLiteral("EDIT:FOCO edfundo");
    QTest::newRow("folder blank") << false << QString() << false
                                  << QStringLiteral("Caminho onde os Arquivos serão gerados Obrigatório!")
                                  << QStringLiteral("EDIT:FOCO edtLocal");
    QTest::newRow("folder missing") << false << QString() << true
                                    << QStringLiteral("Caminho para salvar os arquivos inválido. Verifique!")
                                    << QStringLiteral("EDIT:LIMPAR edtLocal");
    QTest::newRow("fund and folder fine") << true << QStringLiteral("7") << true << QString() << QString();
}

void TestGerarArquivos::conferenciaDaEntrada()
{
    QFETCH(bool, fundo);
    QFETCH(QString, codigo);
    QFETCH(bool, pasta);
    QFETCH(QString, mensagem);
    QFETCH(QString, comando);
    Gerador g;
    g.base.exec("INSERT INTO CADFUNDO (FUNDO, NOMEFUNDO) VALUES ('7', 'Fundo')");
    ComandosGravados comandos;
    QObject edfundo, edtLocal;
    edfundo.setObjectName(QStringLiteral("edfundo"));
    edtLocal.setObjectName(QStringLiteral("edtLocal"));
    g.dm->m_tela.edfundo = &edfundo;
    g.dm->m_tela.edtLocal = &edtLocal;
    const QString local = !pasta ? QString()
                          : mensagem.startsWith(QStringLiteral("Caminho para"))
                              ? g.saida.filePath(QStringLiteral("nada"))
                              : g.saida.path();
    QCOMPARE(g.dm->confereEntrada(fundo, codigo, local), mensagem.isEmpty());
    QCOMPARE(g.seam.messageTexts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    QCOMPARE(comandos.gravados, comando.isEmpty() ? QStringList() : QStringList{comando});
}

// The editor gets the file as one argument of its own, whatever blanks the folder holds; with no
// editor configured the user is told how to set one.
void TestGerarArquivos::abreNoEditor()
{
    Gerador g;
    QList<QPair<QString, QStringList>> iniciados;
    g.dm->m_executaPrograma = [&](const QString& p, const QStringList& a) {
        iniciados << qMakePair(p, a);
        return true;
    };
    const QString pasta = g.saida.filePath(QStringLiteral("Arquivos do \"Tribunal\""));
    QDir().mkpath(pasta);
    QFile arquivo(QDir(pasta).filePath(QStringLiteral("A03_202001.TXT")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();

    g.dm->abreNoEditor(pasta, QStringLiteral("A03_202001.TXT"));
    QVERIFY(iniciados.isEmpty());
    QCOMPARE(g.seam.messageTexts().size(), 1);
    QVERIFY(g.seam.messageTexts().first().startsWith(
        QStringLiteral("Aplicativo para abrir o Arquivo ainda não foi definido.")));

    const QString editor = g.dados.filePath(QStringLiteral("meu editor"));
    QFile(editor).open(QIODevice::WriteOnly);
    IniFile(g.dados.filePath(QStringLiteral("JUVYKPARAM.INI")))
        .writeString(QStringLiteral("PJUVYK"), QStringLiteral("BLOCO_NOTAS"), editor);
    g.dm->abreNoEditor(pasta, QStringLiteral("A03_202001.TXT"));
    g.dm->abreNoEditor(pasta, QStringLiteral("A04_202001.TXT")); // not there: nothing happens
    QCOMPARE(iniciados.size(), 1);
    QCOMPARE(iniciados.first().first, editor);
    QCOMPARE(iniciados.first().second, QStringList{QDir::toNativeSeparators(arquivo.fileName())});
    QCOMPARE(g.seam.messageTexts().size(), 1);

    g.dm->gravaCaminhoTxt(pasta);
    QCOMPARE(g.dm->caminhoTxt(), pasta);
}

void TestGerarArquivos::periodos()
{
    const PeriodoAnexo p = PeriodoAnexo::doBimestre(2020, 2, 1);
    QCOMPARE(p.inicio, QDate(2020, 3, 1));
    QCOMPARE(p.fim, QDate(2020, 4, 30));
    QCOMPARE(PeriodoAnexo::doBimestre(2020, 1, 1).fim, QDate(2020, 2, 29));
    QCOMPARE(GerarAnexo03::codigoLinhaA03(25), QStringLiteral("2   "));
    QCOMPARE(GerarAnexo03::codigoLinhaA03(23), QStringLiteral("1709"));
    QCOMPARE(GerarAnexo03::codigoLinhaA03(34), QString());
}

// Rows typed in by another module ('TRANSF', 'TRANSF_BANCADA') are no lines of the annex: the
// file is the same without them, and a period holding only such rows is computed.
void TestGerarArquivos::a03SemLinhasDigitadas()
{
    Gerador g;
    g.periodos(QStringLiteral("12"));
    g.anexo03(QStringLiteral("12"), 1, {1.0, 2.0, 3.0});
    g.anexo03(QStringLiteral("12"), 25, {4.0});
    g.gera(g.escolhas(), 5);
    const QByteArray sem = le(g.arquivo(QStringLiteral("A03_202006.TXT")));
    QVERIFY(!sem.isEmpty());

    for (const char* tipo : {"TRANSF", "TRANSF_BANCADA"})
        g.base.exec("INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, MES1) "
                    "VALUES (1, '12', '2020', 'S', ?, 999)",
                    {QString::fromLatin1(tipo)});
    g.gera(g.escolhas(), 5);
    QCOMPARE(le(g.arquivo(QStringLiteral("A03_202006.TXT"))), sem);
    QVERIFY(g.calculos.isEmpty());

    g.base.exec("DELETE FROM ANEXO_RREO_03 WHERE TIPO_RELATORIO IS NULL");
    g.gera(g.escolhas(), 5);
    QCOMPARE(g.calculos, QStringList{QStringLiteral("RREO3 12")});
}

// From 2022 the annex has line 34, whose amount is already inside line 25: it gets no record and
// nothing is logged.
void TestGerarArquivos::a03De2022()
{
    Gerador g;
    g.exercicio = QStringLiteral("2022");
    QVariantList periodos;
    for (int m = 1; m <= 12; ++m)
        periodos << double(m * 10000 + 2022);
    periodos << QVariant();
    g.anexo03(QStringLiteral("02"), 0, periodos, QStringLiteral("S"), QStringLiteral("2022"));
    for (int codigo : {1, 25, 34})
        g.anexo03(QStringLiteral("02"), codigo, {double(codigo)}, QStringLiteral("S"), QStringLiteral("2022"));
    g.gera(g.escolhas());

    const QList<QByteArray> linhas = le(g.arquivo(QStringLiteral("A03_202201.TXT"))).split('\n');
    QCOMPARE(linhas.size(), 1 + 13 * 2 + 1 + 1);
    QCOMPARE(linhas.last(), QByteArray());
    QCOMPARE(linhas.at(27).left(11), QByteArray("9          "));
    QCOMPARE(linhas.at(27).right(11), QByteArray("0000000028\r"));
    QVERIFY(!QFile::exists(g.arquivo(QStringLiteral("log_erro_A03_202201.dat"))));
    QCOMPARE(g.seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Sucesso!")});
}

// Why the annex module refused goes to the file's log, in one line.
void TestGerarArquivos::recusaDoAnexoVaiAoLog()
{
    Gerador g;
    g.calculo = [] {
        return ResultadoAnexo::recusado(
            QStringLiteral("O ANEXO III - RREO não está disponível\rpara o exercício de 2020."));
    };
    g.gera(g.escolhas());
    QCOMPARE(le(g.arquivo(QStringLiteral("log_erro_A03_202001.dat"))),
             QByteArray("Registro:0 Sequ\xeancia:2 Erro:2 Descri\xe7\xe3o do Erro: Tabela Vazia(Campo:ANEXO_RREO_03: "
                        "O ANEXO III - RREO n\xe3o est\xe1 dispon\xedvel para o exerc\xed\x63io de 2020.)\r\n"));
    QCOMPARE(g.seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Erro!")});
}

void TestGerarArquivos::anoDoExercicio_data()
{
    QTest::addColumn<QString>("exercicio");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("the setting, not CADCLI") << QStringLiteral("2021") << QStringLiteral("A03_202101.TXT")
                                             << QStringLiteral("Arquivos Gerados com Sucesso!");
    QTest::newRow("no year") << QString() << QString()
                             << QStringLiteral(
                                    "Exercício inválido: \"\". Verifique o ano nas configurações do sistema.");
}

// The run's year is the exercise of the program's settings (the database it opened), whatever
// CADCLI.MEXER says.
void TestGerarArquivos::anoDoExercicio()
{
    QFETCH(QString, exercicio);
    QFETCH(QString, arquivo);
    QFETCH(QString, mensagem);
    Gerador g;
    g.exercicio = exercicio;
    for (const QString& ano : {QStringLiteral("2020"), QStringLiteral("2021")}) {
        QVariantList periodos(12, 10000.0 + ano.toDouble());
        periodos << QVariant();
        g.anexo03(QStringLiteral("02"), 0, periodos, QStringLiteral("S"), ano);
        g.anexo03(QStringLiteral("02"), ano == QLatin1String("2021") ? 1 : 2, {1.0}, QStringLiteral("S"), ano);
    }
    g.gera(g.escolhas());
    QCOMPARE(g.seam.messageTexts().last(), mensagem);
    QCOMPARE(QDir(g.saida.path()).entryList(QDir::Files).filter(QStringLiteral(".TXT")),
             arquivo.isEmpty() ? QStringList() : QStringList{arquivo});
    if (!arquivo.isEmpty())
        QCOMPARE(le(g.arquivo(arquivo)).split('\n').at(1).left(6), QByteArray("1 1   "));
}

// A file that cannot be closed ends the run as a run with errors, with the system's reason: its
// row shows the failure and the older file of the code is untouched.
void TestGerarArquivos::falhaAoFecharNaoEhSucesso()
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("this system has no /dev/full");
    Gerador g;
    g.periodos(QStringLiteral("02"));
    g.anexo03(QStringLiteral("02"), 1, {1.0});
    QFile antigo(g.arquivo(QStringLiteral("A03_202001.TXT")));
    QVERIFY(antigo.open(QIODevice::WriteOnly));
    antigo.write("the good file\r\n");
    antigo.close();
    g.dm->arquivo().m_deviceFactory = [](const QString&) {
        auto f = std::make_unique<QFile>(QStringLiteral("/dev/full"));
        f->open(QIODevice::WriteOnly);
        return f;
    };
    g.gera(g.escolhas());
    QCOMPARE(g.seam.messageTexts().size(), 1);
    QVERIFY2(g.seam.messageTexts().first().startsWith(QStringLiteral("Arquivos Gerados com Erro!\r")) &&
                 g.seam.messageTexts().first().contains(QLatin1String("No space left on device")),
             qPrintable(g.seam.messageTexts().first()));
    QCOMPARE(g.dm->lstArqs()->linha(0).estado, ListaArquivos::CriadoComErros);
    QCOMPARE(le(g.arquivo(QStringLiteral("A03_202001.TXT"))), QByteArray("the good file\r\n"));
    QVERIFY(!g.dm->emExecucao());
}

// A line break in the folder would write other settings into JUVYKPARAM.INI: the folder is refused
// before anything is written, and the folder edit is cleared.
void TestGerarArquivos::pastaQueOIniNaoComporta()
{
    Gerador g;
    ComandosGravados comandos;
    QObject edtLocal;
    edtLocal.setObjectName(QStringLiteral("edtLocal"));
    g.dm->m_tela.edtLocal = &edtLocal;
    QVERIFY(g.dm->gravaCaminhoTxt(g.saida.path()));
    const QByteArray ini = le(g.dados.filePath(QStringLiteral("JUVYKPARAM.INI")));

    for (const QString& pasta : {QStringLiteral("C:\\TXT\r\n[PJUVYK]\r\nBLOCO_NOTAS=C:\\outro.exe"),
                                 QStringLiteral("C:\\Arquivos \u20ac\u4e2d")}) {
        QVERIFY(!g.dm->gravaCaminhoTxt(pasta));
        QCOMPARE(le(g.dados.filePath(QStringLiteral("JUVYKPARAM.INI"))), ini);
    }
    QCOMPARE(g.seam.messageTexts(),
             QStringList(2, QStringLiteral("Caminho para salvar os arquivos inválido. Verifique!")));
    QCOMPARE(comandos.gravados, QStringList(2, QStringLiteral("EDIT:LIMPAR edtLocal")));
    QCOMPARE(g.dm->caminhoTxt(), g.saida.path());
}

// The demo's sixth bimester of 2020: the persons file first, then the seven yearly files from 36
// down to 29, each with detail records. Every person has a valid document and kind (the foreign
// supplier is blocked and left out), so no file has a log.
void TestGerarArquivos::pessoasEAnuaisDaDemo()
{
    TestDatabase base;
    base.seedDemo(2020, {7, 0.1});
    SqlConnection conexao(base.db());
    TestFolder saida, dados, tabelas;
    QFile::copy(TestDatabase::testsPath(QStringLiteral("export/text/fixtures/JUVYK_RECEITAS_2020.XML")),
                tabelas.filePath(QStringLiteral("JUVYK_RECEITAS_2020.XML")));
    RecordingDialogSeam seam;
    GerarArquivos dm(nullptr, {&conexao, nullptr, dados.path(), tabelas.path(), [] { return QStringLiteral("2020"); }});
    dm.arquivo().m_clock = [] { return QDateTime(QDate(2021, 1, 15), QTime(8, 0)); };
    EscolhasGeracao e;
    e.ckPessoas = e.ckAnexo29 = e.ckAnexo30 = e.ckAnexo31 = e.ckAnexo32 = e.ckAnexo33 = e.ckAnexo35 = e.ckAnexo36 =
        true;
    e.vEntidade = QStringLiteral("0001 - Prefeitura Municipal de Exemplo");
    e.vLocal = saida.path();
    dm.carregaVariaveis(e);
    dm.gerarArquivo(5, 11);

    QStringList arquivos;
    for (int i = 0; i < dm.lstArqs()->rowCount(); ++i) {
        const ListaArquivos::Linha& l = dm.lstArqs()->linha(i);
        arquivos << l.arquivo;
        QVERIFY2(l.linhas.toInt() > 2, qPrintable(l.arquivo + QStringLiteral(": ") + l.linhas));
    }
    QCOMPARE(arquivos, (QStringList{"PES_202006.TXT", "ANEXO36.TXT", "ANEXO35.TXT", "ANEXO33.TXT", "ANEXO32.TXT",
                                    "ANEXO31.TXT", "ANEXO30.TXT", "ANEXO29.TXT"}));
    QCOMPARE(QDir(saida.path()).entryList({QStringLiteral("log_erro_*")}), QStringList());
    QCOMPARE(seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Sucesso!")});

    // The same run on a disk that fills up before its last file, beside good files of other boxes
    // and an older ANEXO29: it ends as a run with errors, the system's reason under the message, and
    // every file on the disk is either whole, byte for byte what the run above wrote, or the older
    // file it was to replace; a row is green only for a whole file, and the file that could not be
    // written shows the failure, not a file still being filled.
    FullDisk disco(256 * 1024);
    if (!disco.skipReason().isEmpty())
        QSKIP(qPrintable(disco.skipReason()));
    const QHash<QString, QByteArray> antigos = {{QStringLiteral("A03_202006.TXT"), QByteArray(21000, '3')},
                                                {QStringLiteral("A04_202006.TXT"), QByteArray(9000, '4')},
                                                {QStringLiteral("ANEXO29.TXT"), QByteArray(900, '9')}};
    for (auto a = antigos.cbegin(); a != antigos.cend(); ++a) {
        QFile f(disco.filePath(a.key()));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(a.value()) == a.value().size());
    }
    // Room for every file of the run but the last, in the disk's pages of 4 KB.
    const auto paginas = [](qint64 bytes) { return (bytes + 4095) / 4096 * 4096; };
    const QString ultimo = dm.lstArqs()->linha(dm.lstArqs()->rowCount() - 1).arquivo;
    qint64 espaco = 0;
    for (const QString& nome : QDir(saida.path()).entryList(QDir::Files))
        if (nome != ultimo)
            espaco += paginas(QFileInfo(QDir(saida.path()).filePath(nome)).size());
    QVERIFY(disco.fill());
    QVERIFY(disco.release(espaco));
    seam.clear();
    e.vLocal = disco.path();
    dm.carregaVariaveis(e);
    dm.gerarArquivo(5, 11);
    QCOMPARE(seam.messageTexts().size(), 1);
    QVERIFY2(seam.messageTexts().first().startsWith(QStringLiteral("Arquivos Gerados com Erro!\r")) &&
                 seam.messageTexts().first().contains(QLatin1String("No space left on device")),
             qPrintable(seam.messageTexts().first()));
    QCOMPARE(seam.requests().first().caption, QStringLiteral("Erro"));

    for (const QString& nome : disco.files()) {
        const QByteArray noDisco = le(disco.filePath(nome));
        QVERIFY2(noDisco == le(QDir(saida.path()).filePath(nome)) || noDisco == antigos.value(nome),
                 qPrintable(nome + QStringLiteral(" is not whole: %1 bytes").arg(noDisco.size())));
    }
    QCOMPARE(le(disco.filePath(ultimo)), antigos.value(ultimo));
    for (int i = 0; i < dm.lstArqs()->rowCount(); ++i) {
        const ListaArquivos::Linha& l = dm.lstArqs()->linha(i);
        QCOMPARE(l.estado, l.arquivo == ultimo ? ListaArquivos::CriadoComErros : ListaArquivos::GeradoComSucesso);
        if (l.arquivo != ultimo)
            QCOMPARE(le(disco.filePath(l.arquivo)), le(QDir(saida.path()).filePath(l.arquivo)));
    }
}

void TestGerarArquivos::fimDoProgramaParaNoProximoArquivo_data()
{
    QTest::addColumn<int>("bimestre");
    QTest::addColumn<bool>("naPergunta");
    QTest::addColumn<QString>("logado");
    // The sixth bimester asks which RGF period A16_ is of: the request comes while that question
    // waits, and the box closes on the way out as by Esc ("No", the four-monthly period).
    QTest::newRow("na pergunta do período") << 5 << true << QStringLiteral("pergunta não respondida");
    // The second bimester asks nothing: the request comes while A16_ is being written.
    QTest::newRow("durante um arquivo") << 1 << false << QStringLiteral("arquivo A16_202002.TXT não gravado");
}

// A logout, the window closed or another copy ending while a run is on: the run stops at the next
// file. The file being written (or the one whose question was waiting) never replaces the older file
// of its name, the files before stay whole, no later file is begun, nothing is answered for the user
// and no final message is shown; the end is logged.
void TestGerarArquivos::fimDoProgramaParaNoProximoArquivo()
{
    QFETCH(int, bimestre);
    QFETCH(bool, naPergunta);
    QFETCH(QString, logado);
    struct LimpaPedido
    {
        ~LimpaPedido() { StopRequest::clear(); }
    } limpa;
    Gerador g;
    const QString mes = QStringLiteral("%1").arg(2 * (bimestre + 1), 2, 10, QLatin1Char('0'));
    g.periodos(mes);
    g.anexo03(mes, 1, {10.0, 20.0});
    for (Anexo anexo : {Anexo::RgfAnexo2, Anexo::RgfAnexo3})
        g.dm->m_anexos.registra(anexo, [](const PedidoAnexo&) { return ResultadoAnexo::falhou(QString()); });
    // The semester's files the user's earlier run wrote.
    const QString a16 = QStringLiteral("A16_2020%1.TXT").arg(bimestre + 1, 2, 10, QLatin1Char('0'));
    const QByteArray anterior("A16 da execução anterior\r\n");
    {
        QFile f(g.arquivo(a16));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(anterior) == anterior.size());
    }
    if (naPergunta) {
        g.seam.answerMessage([](const DialogSeam::Message&) {
            StopRequest::request();
            return DialogSeam::No;
        });
    } else {
        connect(g.dm->lstArqs(), &QAbstractItemModel::rowsInserted, g.dm.get(), [&g] {
            if (g.dm->lstArqs()->rowCount() == 2)
                StopRequest::request();
        });
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Geração de arquivos interrompida .*") +
                                                          QRegularExpression::escape(logado)));
    EscolhasGeracao e = g.escolhas();
    e.ckAnexo16 = e.ckAnexo17 = true;
    g.gera(e, bimestre);

    const QString a03 = QStringLiteral("A03_2020%1.TXT").arg(bimestre + 1, 2, 10, QLatin1Char('0'));
    QCOMPARE(QDir(g.saida.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{a03, a16}));
    const QList<QByteArray> linhas = le(g.arquivo(a03)).split('\n');
    QVERIFY(linhas.size() > 2 && linhas.at(linhas.size() - 2).startsWith('9') && linhas.last().isEmpty());
    QCOMPARE(g.dm->lstArqs()->linha(0).estado, ListaArquivos::GeradoComSucesso);
    QCOMPARE(le(g.arquivo(a16)), anterior);
    QCOMPARE(g.seam.messageTexts(),
             naPergunta ? QStringList{QStringLiteral("Deseja gerar o arquivo no período SEMESTRAL?")} : QStringList());
    QVERIFY(!g.dm->emExecucao());
}

QTEST_GUILESS_MAIN(TestGerarArquivos)
#include "tst_GerarArquivos.moc"
