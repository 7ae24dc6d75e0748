#include "BalancoDeTeste.h"
#include "DemonstrativoDeTeste.h"
#include "DocumentoDeTeste.h"
#include "SecaoDeTeste.h"

#include "app/ConvertError.h"
#include "app/ModuloDados.h"
#include "app/XmlDataPacketStore.h"
#include "export/xml/ErroXml.h"
#include "export/xml/GeraXml.h"
#include "export/xml/GeradorXml.h"
#include "platform/ComandoTela.h"
#include "platform/DataSetError.h"
#include "platform/FbError.h"
#include "platform/IniFile.h"
#include "platform/SqlConnection.h"
#include "platform/StopRequest.h"
#include "schema/DemoDatabase.h"
#include "support/GoldenFile.h"
#include "support/RecordingDialogSeam.h"
#include "support/ScopedSeam.h"
#include "support/SharedDatabase.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The screen of the tests: plain objects under the controls' names, whose texts, ticks, chosen
// items and bars the commands read and move as the widgets would. Every command is logged as
// "KIND:COMMAND control", and the state a bar had when it was reset is kept as "position/maximum".
class TelaXml final : public ComandoTela::Backend
{
public:
    struct Barra
    {
        int posicao = 0;
        int maximo = 0;
    };

    TelaXml() : m_instalada(*this) {}

    void executa(const QString& tipo, const QString& comando, QVariant& retorno, const QVariant& valor,
                 QObject* controle) override
    {
        const QString nome = controle->objectName();
        gravados << tipo + QLatin1Char(':') + comando + QLatin1Char(' ') + nome;
        Barra& b = barras[nome];
        if (comando == QLatin1String("PEGA_TEXTO"))
            retorno = textos.value(nome).trimmed();
        else if (comando == QLatin1String("ATRIBUI"))
            textos[nome] = valor.toString();
        else if (comando == QLatin1String("PEGA_CHECK"))
            retorno = marcados.contains(nome);
        else if (comando == QLatin1String("PEGA_INDEX"))
            retorno = indices.value(nome, -1);
        else if (comando == QLatin1String("INC"))
            ++b.posicao;
        else if (comando == QLatin1String("INC_MAX"))
            ++b.maximo;
        else if (comando == QLatin1String("MAX"))
            b = {0, valor.toInt()};
        else if (comando == QLatin1String("ZERAR"))
            b = {};
        else if (comando == QLatin1String("ZERAR_P")) {
            zerados[nome] = QStringLiteral("%1/%2").arg(b.posicao).arg(b.maximo);
            b.posicao = 0;
        }
    }

    QObject* controle(const char* nome)
    {
        auto* c = new QObject(&m_controles);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    }

    QStringList gravados;
    QHash<QString, QString> textos;
    QSet<QString> marcados;
    QHash<QString, int> indices;
    QHash<QString, Barra> barras;
    QHash<QString, QString> zerados;

private:
    QObject m_controles;
    ScopedSeam<ComandoTela::Backend> m_instalada;
};

// What a stub generator was given and did.
struct Chamada
{
    QString exercicio, local, mes;
};

// Writes "<nome>" into its folder and returns it, or fails as a lost database would when told to.
class GeradorStub : public GeradorXml
{
public:
    GeradorStub(QObject* owner, SqlConnection& conexao, const QString& nome, QList<Chamada>* chamadas, bool falha,
                bool comProblema)
        : GeradorXml(owner, conexao), m_nome(nome), m_chamadas(chamadas), m_falha(falha), m_comProblema(comProblema)
    {
    }
    QString gera() override
    {
        m_chamadas->append({exercicio(), local(), mes()});
        if (m_falha)
            throw FbError(QStringLiteral("falha na consulta"));
        emit onAtualiza(true);
        emit onBar1(false, 2);
        emit onBar1(true, 0);
        if (m_comProblema)
            emit onErro(QStringLiteral("LOA_XML"), QStringLiteral(" ANEXO 1"), QStringLiteral(" SEM VALOR."),
                        QStringLiteral("LOA"), QStringLiteral("LOA"), 0, 1);
        QFile f(caminho(m_nome));
        f.open(QIODevice::WriteOnly);
        f.write("<remessa/>");
        // The annual accounts are not listed.
        return m_nome == QLatin1String("Contas_Anuais.XML") ? QString() : m_nome;
    }
    int verificaLdo() const { return m_verificaLdo; }
    int m_verificaLdo = 0;

private:
    QString m_nome;
    QList<Chamada>* m_chamadas;
    bool m_falha;
    bool m_comProblema;
};

const char* const kCaixas[] = {"CkPPA",          "CkLDO",   "CkLOA", "CkCreditoSuplementar", "CkCreditoEspecial",
                               "CkCreditoExtra", "CkAnuais"};
const char* const kArquivos[] = {"PPA.XML",
                                 "LDO.XML",
                                 "LOA.XML",
                                 "creditos_suplementar.XML",
                                 "creditos_especiais.XML",
                                 "creditos_extraordinarios.XML",
                                 "Contas_Anuais.XML"};

const QString kSucesso = QStringLiteral("Arquivo gerado com sucesso");
const QString kComErros = QStringLiteral("Existem arquivos gerados com erros.\r\nVerifique o arquivo de LOG gerado no "
                                         "mesmo caminho do arquivo XML.");

// The exercise's client and its entity 1, whose court code is 9901.
void semeiaCliente(TestDatabase& base)
{
    TableSeed(base)
        .client({{"CLNT1", "Prefeitura"}, {"EST", TableSeed::omit}})
        .entity(1, "Prefeitura Municipal de Ipuã", {{"CODJUVYK", 9901}});
}

// The demo's exercise in place of the client and entity semeiaCliente left.
void semeiaDemonstracao(TestDatabase& base, int ano)
{
    base.exec("DELETE FROM CADCLI");
    base.exec("DELETE FROM TABEMPRESA");
    DemoDatabase(base.db(), ano, {7, 0.1}).seed();
}

// An exercise 2020 whose entity has court code 9901, its screen and data module, and a stub for
// every document of the run. Given a prepared database, the exercise is that one as it stands.
struct Execucao
{
    bool m_doModelo;
    std::unique_ptr<TestDatabase> m_base;
    TestDatabase& base;
    SqlConnection conexao{base.db()};
    XmlDataPacketStore store{conexao};
    TestFolder saida, dados;
    RecordingDialogSeam seam;
    TelaXml tela;
    std::unique_ptr<GeraXml> dm;
    QList<Chamada> chamadas;
    QString falhaEm;
    QString comProblema;
    int verificaLdo = 0;

    explicit Execucao(std::unique_ptr<TestDatabase> preparada = nullptr)
        : m_doModelo(!preparada), m_base(preparada ? std::move(preparada) : std::make_unique<TestDatabase>()),
          base(*m_base)
    {
        anoExercicio = 2020;
        if (m_doModelo)
            semeiaCliente(base);
        dm = std::make_unique<GeraXml>(nullptr, ContextoGeraXml{&conexao, &store, dados.path()});
        GeraXml::Tela& t = dm->m_tela;
        t.lblArquivo = tela.controle("lblArquivo");
        t.p1 = tela.controle("p1");
        t.p2 = tela.controle("p2");
        t.edtlocal = tela.controle("edtLocal");
        t.bimRef = tela.controle("bim_ref");
        t.ckPpa = tela.controle("CkPPA");
        t.ckLdo = tela.controle("CkLDO");
        t.ckLoa = tela.controle("CkLOA");
        t.ckAnuais = tela.controle("CkAnuais");
        t.ckCreditoSuplementar = tela.controle("CkCreditoSuplementar");
        t.ckCreditoEspecial = tela.controle("CkCreditoEspecial");
        t.ckCreditoExtra = tela.controle("CkCreditoExtra");
        t.lstMensais = tela.controle("lstMensais");
        tela.textos[QStringLiteral("edtLocal")] = saida.path();

        for (size_t i = 0; i < dm->m_documentos.size(); ++i) {
            const QString caixa = QString::fromLatin1(kCaixas[i]);
            const QString nome = QString::fromLatin1(kArquivos[i]);
            QCOMPARE((dm->m_tela.*dm->m_documentos[i].caixa)->objectName(), caixa);
            dm->m_documentos[i].cria = [this, caixa, nome](QObject* owner, SqlConnection& c) {
                auto g =
                    std::make_unique<GeradorStub>(owner, c, nome, &chamadas, caixa == falhaEm, caixa == comProblema);
                g->m_verificaLdo = verificaLdo;
                return g;
            };
        }
        dm->m_documentos[1].verificaEstrutura = [](GeradorXml& g) {
            return static_cast<GeradorStub&>(g).verificaLdo();
        };
    }

    ~Execucao() { anoExercicio = 0; }

    void guarda(const QString& pacote)
    {
        base.exec("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, NULL)", {pacote});
    }
    QStringList escritos() const { return QDir(saida.path()).entryList(QDir::Files, QDir::Name); }

    // The program's documents, "Contas Anuais" ticked.
    void contasAnuais()
    {
        dm->m_documentos = GeraXml::documentos({&conexao, &store, dados.path()});
        tela.marcados = {QStringLiteral("CkAnuais")};
    }
};

} // namespace

class TestGeraXml : public QObject
{
    Q_OBJECT

private slots:
    void execucao_data();
    void execucao();
    void excecaoTerminaSemMensagem();
    void mesGuardadoEntreExecucoes();
    void barrasDoDocumento();
    void logDeErros();
    void logEmPastaSemSeparador();
    void logQueNaoPodeSerGravadoParaOGerador();
    void observacoes_data();
    void observacoes();
    void caminhoGuardadoComoDigitado();
    void ldoDoPrograma_data();
    void ldoDoPrograma();
    void contasAnuaisDoPrograma_data();
    void contasAnuaisDoPrograma();
    void contasAnuaisDaDemonstracao();
    void entregaDanificadaRecusadaAteSerTrocada();
    void todosDaDemonstracao();
    void fimDoProgramaParaNoProximoDocumento_data();
    void fimDoProgramaParaNoProximoDocumento();

private:
    // The demo's exercise 2020, seeded once for the cases that run on it.
    SharedDatabase m_demonstracao{[](TestDatabase& base) {
        semeiaCliente(base);
        semeiaDemonstracao(base, 2020);
        return true;
    }};
};

void TestGeraXml::execucao_data()
{
    QTest::addColumn<QString>("pasta");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QStringList>("marcados");
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("ldo");
    QTest::addColumn<QStringList>("pacotes");
    QTest::addColumn<QString>("comProblema");
    QTest::addColumn<bool>("resultado");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<int>("erros");
    QTest::addColumn<QStringList>("escritos");
    QTest::addColumn<QString>("p2");

    const QString semPasta = QStringLiteral("Caminho onde os Arquivos serão gerados Obrigatório!");
    const QString semCodigo =
        QStringLiteral("Preencha o(s) código(s) da(s) entidade(s). Cadastro de Entidades, campo Cód. XML.");
    const QStringList pacotes = {"JUVYK_QUADRO7_2020.XML", "BG_ANEXO_12.XML", "BF_ANEXO13_DISP.XML",
                                 "BP_ANEXO14_PATLIQ.XML", "DVP_ANEXO15_QUALIT.XML"};
    const QString relatorio = QStringLiteral("Realize a impressão em tela do relatório \r\n");
    const QStringList faltas = {
        QStringLiteral("Primeiramente verifique se os filtros do cadastro estão corretos em: \r\nJUV YK >>  Resolução "
                       "012/2016 >> \r\nQUADRO 07 - Demonstrativo das receitas e despesas com ações e serviços "
                       "públicos de saúde"),
        relatorio + QStringLiteral("Diário Razão >> Balanço Orçamentário"),
        relatorio + QStringLiteral("Diário Razão >> Balanço Financeiro"),
        relatorio + QStringLiteral("Diário Razão >> Balanço Patrimonial"),
        relatorio + QStringLiteral("Diário Razão >> Demonstrativo de Variações Patrimoniais")};
    const QString ldo7 = QStringLiteral("LDO 07-RPPS está com estrutura inválida.\r\nSolução: Acesse Módulo PPA >> "
                                        "Programas LDO >> Digit. Anexos \r\n Marque o flag 07-RPPS e clique em "
                                        "Importar para atualizar a tabela.");
    const QString ldo11 = QStringLiteral("LDO 11-Riscos está com estrutura inválida.\r\nSolução: Acesse Módulo PPA >> "
                                         "Programas LDO >> Digit. Anexos \r\n Marque o flag 11-Riscos e clique em "
                                         "Importar para atualizar a tabela.");

    QTest::newRow("nada marcado") << "saida" << QString() << QStringList() << -1 << 0 << QStringList() << QString()
                                  << true << QStringList{kSucesso} << 0 << QStringList() << "0/0";
    QTest::newRow("pasta vazia") << "" << QString() << QStringList{"CkPPA"} << -1 << 0 << QStringList() << QString()
                                 << false << QStringList{semPasta} << 0 << QStringList() << "0/0";
    QTest::newRow("pasta em branco") << "   " << QString() << QStringList{"CkPPA"} << -1 << 0 << QStringList()
                                     << QString() << false << QStringList{semPasta} << 0 << QStringList() << "0/0";
    QTest::newRow("entidade ausente") << "saida"
                                      << "DELETE FROM TABEMPRESA" << QStringList{"CkPPA"} << -1 << 0 << QStringList()
                                      << QString() << false << QStringList{semCodigo} << 0 << QStringList() << "0/0";
    QTest::newRow("codigo nulo") << "saida"
                                 << "UPDATE TABEMPRESA SET CODJUVYK = NULL" << QStringList{"CkPPA"} << -1 << 0
                                 << QStringList() << QString() << false << QStringList{semCodigo} << 0 << QStringList()
                                 << "0/0";
    QTest::newRow("codigo 0 passa") << "saida"
                                    << "UPDATE TABEMPRESA SET CODJUVYK = 0" << QStringList{"CkPPA"} << -1 << 0
                                    << QStringList() << QString() << true << QStringList{kSucesso} << 0
                                    << QStringList{"PPA.XML"} << "1/1";
    QTest::newRow("credito sem mes") << "saida" << QString() << QStringList{"CkPPA", "CkCreditoEspecial"} << -1 << 0
                                     << QStringList() << QString() << false
                                     << QStringList{QStringLiteral("Mês p/ Arq. Crédito Obrigatório!")} << 0
                                     << QStringList() << "0/0";
    QTest::newRow("todos os creditos") << "saida" << QString()
                                       << QStringList{"CkCreditoExtra", "CkCreditoSuplementar", "CkCreditoEspecial"}
                                       << 11 << 0 << QStringList() << QString() << true << QStringList{kSucesso} << 0
                                       << QStringList{"creditos_especiais.XML", "creditos_extraordinarios.XML",
                                                      "creditos_suplementar.XML"}
                                       << "3/3";
    QTest::newRow("ldo 7") << "saida" << QString() << QStringList{"CkLDO", "CkLOA"} << -1 << 7 << QStringList()
                           << QString() << true << QStringList{ldo7, kComErros} << 1 << QStringList{"LOA.XML"} << "2/2";
    QTest::newRow("ldo 11") << "saida" << QString() << QStringList{"CkLDO"} << -1 << 11 << QStringList() << QString()
                            << true << QStringList{ldo11, kComErros} << 1 << QStringList() << "1/1";
    QTest::newRow("ldo 0") << "saida" << QString() << QStringList{"CkLDO"} << -1 << 0 << QStringList() << QString()
                           << true << QStringList{kSucesso} << 0 << QStringList{"LDO.XML"} << "1/1";
    QTest::newRow("problema registrado") << "saida" << QString() << QStringList{"CkLOA", "CkPPA"} << -1 << 0
                                         << QStringList() << "CkLOA" << true << QStringList{kComErros} << 1
                                         << QStringList{"LOA.XML", "PPA.XML", "log_erro_LOA.dat"} << "2/2";
    for (int i = 0; i < pacotes.size(); ++i) {
        QStringList guardados = pacotes;
        guardados.removeAt(i);
        QTest::addRow("contas anuais sem %s", qPrintable(pacotes.at(i)))
            << "saida" << QString() << QStringList{"CkPPA", "CkAnuais"} << -1 << 0 << guardados << QString() << true
            << QStringList{faltas.at(i), kComErros} << 1 << QStringList{"PPA.XML"} << "1/2";
    }
    QTest::newRow("contas anuais") << "saida" << QString() << QStringList{"CkAnuais"} << -1 << 0 << pacotes << QString()
                                   << true << QStringList{kSucesso} << 0 << QStringList{"Contas_Anuais.XML"} << "1/1";
}

void TestGeraXml::execucao()
{
    QFETCH(QString, pasta);
    QFETCH(QString, entidade);
    QFETCH(QStringList, marcados);
    QFETCH(int, mes);
    QFETCH(int, ldo);
    QFETCH(QStringList, pacotes);
    QFETCH(QString, comProblema);
    QFETCH(bool, resultado);
    QFETCH(QStringList, mensagens);
    QFETCH(int, erros);
    QFETCH(QStringList, escritos);
    QFETCH(QString, p2);

    Execucao e;
    if (pasta != QLatin1String("saida"))
        e.tela.textos[QStringLiteral("edtLocal")] = pasta;
    if (!entidade.isEmpty())
        e.base.exec(entidade);
    e.tela.marcados = QSet<QString>(marcados.begin(), marcados.end());
    e.tela.indices[QStringLiteral("bim_ref")] = mes;
    e.verificaLdo = ldo;
    e.comProblema = comProblema;
    for (const QString& p : pacotes)
        e.guarda(p);

    QCOMPARE(e.dm->gerar(), resultado);
    QCOMPARE(e.seam.messageTexts(), mensagens);
    QCOMPARE(e.dm->erros(), erros);
    QCOMPARE(e.escritos(), escritos);
    QStringList listados;
    for (const QString& a : escritos)
        if (a.endsWith(QLatin1String(".XML")) && a != QLatin1String("Contas_Anuais.XML"))
            listados << QDir(e.saida.path()).filePath(a);
    QStringList lista = e.dm->listaArquivos();
    lista.sort();
    QCOMPARE(lista, listados);
    for (const Chamada& c : e.chamadas) {
        QCOMPARE(c.exercicio, QStringLiteral("2020"));
        QCOMPARE(c.local, e.saida.path());
    }
    // The closing step always gives the label back and stops the bars where they were.
    QCOMPARE(e.tela.textos.value(QStringLiteral("lblArquivo")), QStringLiteral("Arquivo Atual"));
    QCOMPARE(e.tela.zerados.value(QStringLiteral("p2")), p2);
    QCOMPARE(e.tela.barras.value(QStringLiteral("p1")).posicao, 0);
    QCOMPARE(e.tela.barras.value(QStringLiteral("p2")).posicao, 0);
    if (pasta.trimmed().isEmpty())
        QVERIFY(e.tela.gravados.contains(QStringLiteral("EDIT:FOCO edtLocal")));
    if (mensagens.constFirst().startsWith(QLatin1String("Mês")))
        QVERIFY(e.tela.gravados.contains(QStringLiteral("COMBO:FOCO bim_ref")));
}

void TestGeraXml::excecaoTerminaSemMensagem()
{
    Execucao e;
    e.tela.marcados = {QStringLiteral("CkPPA"), QStringLiteral("CkLOA"), QStringLiteral("CkCreditoSuplementar")};
    e.tela.indices[QStringLiteral("bim_ref")] = 2;
    e.falhaEm = QStringLiteral("CkLOA");
    QVERIFY_THROWS_EXCEPTION(FbError, e.dm->gerar());
    QVERIFY(e.seam.messageTexts().isEmpty());
    QCOMPARE(e.escritos(), QStringList{"PPA.XML"});
    QCOMPARE(e.dm->listaArquivos(), QStringList{QDir(e.saida.path()).filePath(QStringLiteral("PPA.XML"))});
    QCOMPARE(e.chamadas.size(), 2);
    QCOMPARE(e.tela.textos.value(QStringLiteral("lblArquivo")), QStringLiteral("Arquivo Atual"));
    QCOMPARE(e.tela.zerados.value(QStringLiteral("p2")), QStringLiteral("1/3"));
    QCOMPARE(e.tela.zerados.value(QStringLiteral("p1")), QStringLiteral("1/2"));
}

void TestGeraXml::mesGuardadoEntreExecucoes()
{
    Execucao e;
    e.tela.marcados = {QStringLiteral("CkCreditoSuplementar")};
    e.tela.indices[QStringLiteral("bim_ref")] = 11;
    QVERIFY(e.dm->gerar());
    e.tela.indices[QStringLiteral("bim_ref")] = -1;
    QVERIFY(e.dm->gerar());
    QCOMPARE(e.dm->m1(), QStringLiteral("12"));
    QCOMPARE(e.chamadas.size(), 2);
    QCOMPARE(e.chamadas.at(1).mes, QStringLiteral("12"));
    QCOMPARE(e.seam.messageTexts(), (QStringList{kSucesso, kSucesso}));
}

void TestGeraXml::barrasDoDocumento()
{
    Execucao e;
    e.dm->progressBar1(false, 5);
    e.dm->progressBar1(true, 0);
    e.dm->progressBar1(true, 0);
    e.dm->progressBar2(false, 3);
    e.dm->progressBar2(true, 0);
    QCOMPARE(e.tela.barras.value(QStringLiteral("p1")).posicao, 2);
    QCOMPARE(e.tela.barras.value(QStringLiteral("p1")).maximo, 5);
    QCOMPARE(e.tela.barras.value(QStringLiteral("p2")).posicao, 1);
    QCOMPARE(e.tela.barras.value(QStringLiteral("p2")).maximo, 3);
}

void TestGeraXml::logDeErros()
{
    Execucao e;
    // An earlier line stays: the log is appended to.
    const QString caminho = e.saida.filePath(QStringLiteral("log_erro_CRÉDITOS ESPECIAIS.dat"));
    QFile anterior(caminho);
    QVERIFY(anterior.open(QIODevice::WriteOnly));
    anterior.write("anterior\r\n");
    anterior.close();

    const struct
    {
        const char* reg;
        int erro;
        const char* campo;
    } casos[] = {
        {"", 1, " NÃO EXISTEM DADOS DE CRÉDITO ESPECIAL PARA SEREM GERADOS."},
        {" PROGRAMA 0001 AÇÃO 1002", 3, " SUBFUNCAO 999 NÃO EXISTE NA TABELA DO JUV."},
        {" PROGRAMA 0001", 0, " SEM TIPO"},
        {" PROGRAMA 0002", 9, " TIPO DESCONHECIDO"},
        {"R2", 2, "C2"},
        {"R4", 4, "C4"},
        {"R5", 5, "C5"},
        {"R6", 6, "C6"},
        {"R7", 7, "C7"},
    };
    for (const auto& c : casos)
        e.dm->logErro(QStringLiteral("creditos_especiais_XML"), QString::fromUtf8(c.reg), QString::fromUtf8(c.campo),
                      QStringLiteral("CRÉDITOS ESPECIAIS"), QStringLiteral("CRÉDITOS ESPECIAIS"), 0, c.erro);
    QCOMPARE(e.dm->erros(), int(std::size(casos)));
    QVERIFY(GoldenFile::matches(le(caminho), QStringLiteral("export/xml/golden/log/log_erro.dat")));
}

void TestGeraXml::logEmPastaSemSeparador()
{
    Execucao e;
    const QString pasta = e.saida.filePath(QStringLiteral("saida"));
    QVERIFY(QDir().mkpath(pasta));
    e.tela.textos[QStringLiteral("edtLocal")] = pasta;
    e.dm->logErro(QStringLiteral("PPA_XML"), QString(), QStringLiteral(" X"), QStringLiteral("PPA"),
                  QStringLiteral("PPA"), 0, 1);
    QCOMPARE(QDir(pasta).entryList(QDir::Files), QStringList{"log_erro_PPA.dat"});
    QCOMPARE(le(QDir(pasta).filePath(QStringLiteral("log_erro_PPA.dat"))),
             QByteArray("Registro:  Descri\xE7\xE3o do Erro: Campo Vazio  (Campo: X)  \r\n"));
}

void TestGeraXml::logQueNaoPodeSerGravadoParaOGerador()
{
    Execucao e;
    e.tela.textos[QStringLiteral("edtLocal")] = e.saida.filePath(QStringLiteral("nao/existe"));
    QVERIFY_THROWS_EXCEPTION(ErroXml, e.dm->logErro(QStringLiteral("PPA_XML"), QString(), QStringLiteral(" X"),
                                                    QStringLiteral("PPA"), QStringLiteral("PPA"), 0, 1));
    QCOMPARE(e.dm->erros(), 1);

    // Raised by a generator, the failure stops it and ends the run as a run with errors ends, with
    // the reason in place of the log that could not be written.
    e.tela.marcados = {QStringLiteral("CkLOA"), QStringLiteral("CkCreditoSuplementar")};
    e.tela.indices[QStringLiteral("bim_ref")] = 0;
    e.comProblema = QStringLiteral("CkLOA");
    QVERIFY(e.dm->gerar());
    QCOMPARE(e.chamadas.size(), 1);
    QCOMPARE(e.dm->erros(), 2);
    QCOMPARE(e.seam.messageTexts().size(), 1);
    QVERIFY2(e.seam.messageTexts().constFirst().startsWith(
                 QStringLiteral("Existem arquivos gerados com erros.\r\nNão foi possível gravar o arquivo ")),
             qPrintable(e.seam.messageTexts().constFirst()));
    QCOMPARE(e.tela.textos.value(QStringLiteral("lblArquivo")), QStringLiteral("Arquivo Atual"));
}

void TestGeraXml::observacoes_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<QStringList>("telas");
    QTest::addColumn<int>("impressoes");

    const QString inicio = QStringLiteral("Realize a impressão através do módulo \r\n ");
    QTest::newRow("nenhum") << -1 << QStringList() << QStringList() << 0;
    QTest::newRow("0") << 0 << QStringList{inicio + "Módulo Diário Razão >> 12 - Balanço Orçamentário."}
                       << QStringList() << 0;
    QTest::newRow("3") << 3
                       << QStringList{inicio + "Módulo Diário Razão >> 14 C - Demonstrativo do Superávit/Déficit "
                                               "Financeiro Apurado no Balanço Patrimonial."}
                       << QStringList() << 0;
    QTest::newRow("6") << 6 << QStringList{inicio + "Módulo Diário Razão >> 18 - Demonstrativo dos Fluxos de Caixas."}
                       << QStringList() << 0;
    QTest::newRow("7") << 7 << QStringList() << QStringList{"TFrmAnexo19_012_2016"} << 0;
    QTest::newRow("8") << 8
                       << QStringList{"Primeiramente é necessário realizar a impressão do último bimestre do relatório "
                                      "\r\n LC101 >> RREO >> ANEXO 08 - Receitas e Despesas com Manutenção e "
                                      "Desenvolvimento do Ensino."}
                       << QStringList() << 1;
    QTest::newRow("9") << 9 << QStringList() << QStringList{"TFrmQuadro08_012_2016"} << 0;
    QTest::newRow("10") << 10 << QStringList() << QStringList{"TFrmQuadro09_012_2016"} << 0;
    QTest::newRow("11") << 11 << QStringList() << QStringList{"TFrmNotaExplicativa"} << 0;
}

void TestGeraXml::observacoes()
{
    QFETCH(int, item);
    QFETCH(QStringList, mensagens);
    QFETCH(QStringList, telas);
    QFETCH(int, impressoes);

    Execucao e;
    e.tela.indices[QStringLiteral("lstMensais")] = item;
    QStringList abertas;
    int impresso = 0;
    QObject* dono = nullptr;
    // Without the statement screens and the Quadro 6 report nothing happens.
    e.dm->observacoes();
    if (item != 8)
        QCOMPARE(e.seam.messageTexts(), mensagens);
    else
        QVERIFY(e.seam.messageTexts().isEmpty());
    e.seam.clear();

    e.dm->m_abreTela = [&](const QString& classe) { abertas << classe; };
    GeraXml::impressaoQuadro06() = [&](QObject* owner) {
        ++impresso;
        dono = owner;
    };
    e.seam.answerMessage(DialogSeam::Yes);
    e.dm->observacoes();
    e.seam.answerMessage(DialogSeam::No);
    e.dm->observacoes();
    GeraXml::impressaoQuadro06() = nullptr;

    QCOMPARE(abertas, telas + telas);
    QCOMPARE(impresso, impressoes);
    if (impressoes)
        QCOMPARE(dono, e.dm.get());
    QCOMPARE(e.seam.messageTexts(), mensagens + mensagens);
    QCOMPARE(GeraXml::itensObservacoes().size(), 12);
    QVERIFY(GeraXml::itensObservacoes().at(11).startsWith(QLatin1String("   JUV YK >> RESOL. 012/2016 >> QUADRO 11")));
}

void TestGeraXml::caminhoGuardadoComoDigitado()
{
    Execucao e;
    QCOMPARE(e.dm->caminhoXml(), QString());
    e.dm->gravaCaminhoXml(QStringLiteral("C:\\saida"));
    QCOMPARE(IniFile(e.dados.filePath(QStringLiteral("JUVYKPARAM.INI")))
                 .readString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOXML")),
             QStringLiteral("C:\\saida"));
    QCOMPARE(e.dm->caminhoXml(), QStringLiteral("C:\\saida"));
}

void TestGeraXml::ldoDoPrograma_data()
{
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<int>("estrutura");

    const QString rpps51 = QStringLiteral("INSERT INTO LDO_RPPS (COD) VALUES (51)");
    QTest::newRow("sem o risco 10") << QStringList{rpps51} << 11;
    QTest::newRow("sem o código 51 do RPPS")
        << QStringList{"INSERT INTO LDO_RISCOS (COD, DESC1, DESC2, VANO2) VALUES (10, 'Frustração', 'Reserva', 5)"}
        << 7;
    QTest::newRow("estrutura certa")
        << QStringList{rpps51, "INSERT INTO LDO_RISCOS (COD, DESC1, DESC2, VANO2) VALUES (10, 'Frustração', ' ', 0.49)"}
        << 0;
}

// The LDO's own generator behind the screen: a failed structure check shows its message and leaves
// the earlier document and log as they were; a run logs the document's problems in its own log.
void TestGeraXml::ldoDoPrograma()
{
    QFETCH(QStringList, linhas);
    QFETCH(int, estrutura);

    Execucao e;
    e.dm->m_documentos[1] = GeraXml::documentos()[1];
    e.tela.marcados = {QStringLiteral("CkLDO")};
    for (const QString& sql : linhas)
        e.base.exec(sql);
    const QString documento = e.saida.filePath(QStringLiteral("LDO.XML"));
    const QString log = e.saida.filePath(QStringLiteral("log_erro_LDO.dat"));
    for (const QString& anterior : {documento, log}) {
        QFile f(anterior);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("anterior\r\n");
    }

    QVERIFY(e.dm->gerar());
    QCOMPARE(e.escritos(), (QStringList{"LDO.XML", "log_erro_LDO.dat"}));
    if (estrutura != 0) {
        QCOMPARE(e.seam.messageTexts(), (QStringList{GeraXml::mensagemEstruturaLdo(estrutura), kComErros}));
        QCOMPARE(le(documento), QByteArray("anterior\r\n"));
        QCOMPARE(le(log), QByteArray("anterior\r\n"));
        QVERIFY(e.dm->listaArquivos().isEmpty());
        return;
    }
    QCOMPARE(e.seam.messageTexts(), QStringList{kComErros});
    QCOMPARE(e.dm->erros(), 3);
    QCOMPARE(e.dm->listaArquivos(), QStringList{documento});
    QVERIFY(le(documento).contains("<tipoRemessa>2</tipoRemessa>"));
    QVERIFY(GoldenFile::matches(le(log), QStringLiteral("export/xml/golden/log/log_erro_LDO.dat")));
}

// The annual accounts of the program, run with their statements stored, into a folder typed
// without final separator; a figure of the balance that is no number ends the run.
void TestGeraXml::contasAnuaisDoPrograma_data()
{
    QTest::addColumn<QString>("valor");
    QTest::newRow("numero") << QStringLiteral("12,50");
    QTest::newRow("nao e numero") << QStringLiteral("treze");
}

void TestGeraXml::contasAnuaisDoPrograma()
{
    QFETCH(QString, valor);
    Execucao e;
    e.base.exec("DELETE FROM CADCLI");
    e.base.exec("DELETE FROM TABEMPRESA");
    e.base.loadFixture(QStringLiteral("export/xml/fixtures/contas_anuais.sql"));
    e.dm->m_documentos[6] = GeraXml::documentos({&e.conexao, &e.store, e.dados.path()})[6];
    QVERIFY(e.dm->m_documentos[6].habilitado);
    e.tela.marcados = {QStringLiteral("CkAnuais")};
    const QString pasta = e.saida.filePath(QStringLiteral("saida"));
    QVERIFY(QDir().mkpath(pasta));
    e.tela.textos[QStringLiteral("edtLocal")] = pasta;
    for (const char* pacote : {"JUVYK_QUADRO7_2020.XML", "BF_ANEXO13_DISP.XML", "BP_ANEXO14_PATLIQ.XML"})
        e.guarda(QString::fromLatin1(pacote));
    // The variations are read once the qualitative ones are stored: a statement without rows.
    guardaDemonstrativo(e.store, QStringLiteral("DVP_ANEXO15_QUALIT.XML"),
                        camposDe(VariacoesPatrimoniais::blocos(), Registro::atual(QStringLiteral("30"))), {});
    guardaBalanco(e.store, {{2, valor}}, FieldType::String);
    // The cash flows without their note: one more line in the log.
    guardaPacote(e.store, QStringLiteral("BG_ANEXO_18.XML"),
                 {{QStringLiteral("LINHA_NUMERO"), FieldType::Int32},
                  {QStringLiteral("LINHA_VALOR1"), FieldType::Currency},
                  {QStringLiteral("LINHA_VALOR2"), FieldType::Currency}},
                 {{36, 1.5, 2.5}});
    const QString documento = QDir(pasta).filePath(QStringLiteral("Contas_Anuais.XML"));
    {
        QFile f(documento);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("anterior\r\n");
    }

    if (valor == QLatin1String("treze")) {
        QVERIFY_THROWS_EXCEPTION(ConvertError, e.dm->gerar());
        QCOMPARE(le(documento), QByteArray("anterior\r\n"));
        QVERIFY(e.seam.messageTexts().isEmpty());
        return;
    }
    QVERIFY(e.dm->gerar());
    // The balance has no note: its one problem is logged beside the document.
    QCOMPARE(e.seam.messageTexts(), QStringList{kComErros});
    QCOMPARE(QDir(pasta).entryList(QDir::Files), (QStringList{"Contas_Anuais.XML", "log_erro_CONTAS_ANUAIS.dat"}));
    QCOMPARE(QDir(e.saida.path()).entryList(QDir::Files), QStringList());
    QVERIFY(e.dm->listaArquivos().isEmpty());
    QVERIFY(le(documento).contains("<valorReceitaTributariaPI>12.50</valorReceitaTributariaPI>"));
    QCOMPARE(le(QDir(pasta).filePath(QStringLiteral("log_erro_CONTAS_ANUAIS.dat")))
                 .count("Registro:M\xF3"
                        "dulo Di\xE1rio Raz\xE3o >> 18 - Demonstrativo dos Fluxos de Caixas.  "
                        "Descri\xE7\xE3o do Erro: Campo Vazio  (Campo: Criar Justificativa para o m\xF3"
                        "dulo.)  \r\n"),
             1);
}

// "Contas Anuais" ticked on the demo's exercise: the whole document, nothing logged.
void TestGeraXml::contasAnuaisDaDemonstracao()
{
    auto demonstracao = m_demonstracao.copy();
    QVERIFY(demonstracao);
    Execucao e(std::move(demonstracao));
    e.contasAnuais();
    QVERIFY(e.dm->gerar());
    QCOMPARE(e.seam.messageTexts(), QStringList{kSucesso});
    QCOMPARE(e.escritos(), QStringList{"Contas_Anuais.XML"});
    const QDomDocument doc = analisa(le(QDir(e.saida.path()).filePath(QStringLiteral("Contas_Anuais.XML"))));
    QCOMPARE(filhos(doc.documentElement()).size(), 6 + 26);
    QCOMPARE(filhos(doc.documentElement()).constLast(), QStringLiteral("quadro12"));
}

// Quadro 7 delivered cut in half into the exercise's data folder: every run refuses it, naming it,
// as long as it is there, and leaves the stored statement and the document written before as they
// were; nothing takes the name of an imported delivery. A whole delivery afterwards is imported,
// renamed and used.
void TestGeraXml::entregaDanificadaRecusadaAteSerTrocada()
{
    auto demonstracao = m_demonstracao.copy();
    QVERIFY(demonstracao);
    Execucao e(std::move(demonstracao));
    e.contasAnuais();
    QVERIFY(e.dm->gerar());
    const QString documento = QDir(e.saida.path()).filePath(QStringLiteral("Contas_Anuais.XML"));
    const QByteArray anterior = le(documento);
    auto guardado = [&e] {
        return e.base.scalar("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = 'JUVYK_QUADRO7_2020.XML'")
            .toByteArray();
    };
    const QByteArray quadro7 = guardado();
    QVERIFY(!quadro7.isEmpty());
    const QString entrega = QDir(e.dados.path()).filePath(QStringLiteral("JUVYK_QUADRO7_2020.XML"));
    auto entregue = [&entrega](const QByteArray& bytes) {
        QFile f(entrega);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    QVERIFY(entregue(quadro7.left(quadro7.size() / 2)));

    for (int execucao = 1; execucao <= 2; ++execucao) {
        e.seam.clear();
        try {
            e.dm->gerar();
            QFAIL(qPrintable(QStringLiteral("a execução %1 terminou sem erro").arg(execucao)));
        } catch (const DataSetError& erro) {
            QVERIFY2(erro.text().startsWith(QStringLiteral("O arquivo %1 não foi importado: Pacote XML inválido")
                                                .arg(QDir::toNativeSeparators(entrega))),
                     qPrintable(erro.text()));
        }
        QVERIFY(!e.seam.messageTexts().contains(kSucesso));
        QCOMPARE(le(documento), anterior);
        QCOMPARE(guardado(), quadro7);
        QCOMPARE(QDir(e.dados.path()).entryList(QDir::Files), QStringList{"JUVYK_QUADRO7_2020.XML"});
    }

    // The whole statement again, told apart by a line break after it.
    QVERIFY(entregue(quadro7 + "\r\n"));
    e.seam.clear();
    QVERIFY(e.dm->gerar());
    QCOMPARE(e.seam.messageTexts(), QStringList{kSucesso});
    QCOMPARE(QDir(e.dados.path()).entryList(QDir::Files), QStringList{"_IMPORTADO_JUVYK_QUADRO7_2020.XML"});
    QCOMPARE(guardado(), quadro7 + "\r\n");
}

// Every box ticked on the demo's exercise 2022 in March, the month of its budget credits: each
// document written, nothing logged.
void TestGeraXml::todosDaDemonstracao()
{
    Execucao e;
    anoExercicio = 2022;
    semeiaDemonstracao(e.base, 2022);
    e.dm->m_documentos = GeraXml::documentos({&e.conexao, &e.store, e.dados.path()});
    for (const char* caixa : kCaixas)
        e.tela.marcados.insert(QString::fromLatin1(caixa));
    e.tela.indices[QStringLiteral("bim_ref")] = 2;
    QVERIFY(e.dm->gerar());
    QCOMPARE(e.seam.messageTexts(), QStringList{kSucesso});
    QStringList esperados;
    for (const char* arquivo : kArquivos)
        esperados << QString::fromLatin1(arquivo);
    esperados.sort();
    QCOMPARE(e.escritos(), esperados);
}

void TestGeraXml::fimDoProgramaParaNoProximoDocumento_data()
{
    QTest::addColumn<bool>("naMensagem");
    QTest::addColumn<QString>("logado");
    // The request comes while the program's PPA is being built.
    QTest::newRow("durante um documento") << false << QStringLiteral(": arquivo PPA.XML não gravado.");
    // The request comes while the LDO's structure message waits for its OK.
    QTest::newRow("na mensagem da LDO") << true << QStringLiteral("ficaram inteiros.");
}

// A logout, the window closed or another copy ending while the XML screen runs: the document being
// built does not replace the older one, the ones before stay, no later document is begun, and no
// closing message is shown; the end is logged.
void TestGeraXml::fimDoProgramaParaNoProximoDocumento()
{
    QFETCH(bool, naMensagem);
    QFETCH(QString, logado);
    struct LimpaPedido
    {
        ~LimpaPedido() { StopRequest::clear(); }
    } limpa;
    Execucao e;
    const QByteArray anterior("anterior\r\n");
    for (const char* nome : {"PPA.XML", "LOA.XML"}) {
        QFile f(e.saida.filePath(QString::fromLatin1(nome)));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(anterior) == anterior.size());
    }
    e.tela.marcados = {QStringLiteral("CkPPA"), QStringLiteral("CkLDO"), QStringLiteral("CkLOA")};
    if (naMensagem) {
        e.verificaLdo = 7;
        e.seam.answerMessage([](const DialogSeam::Message&) {
            StopRequest::request();
            return DialogSeam::Ok;
        });
    } else {
        e.dm->m_documentos[0].cria = [](QObject* owner, SqlConnection& c) {
            std::unique_ptr<GeradorXml> ppa = GeraXml::documentos()[0].cria(owner, c);
            QObject::connect(ppa.get(), &GeradorXml::onBar1, ppa.get(), [] { StopRequest::request(); });
            return ppa;
        };
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Geração de XML interrompida .*") +
                                                          QRegularExpression::escape(logado) + QLatin1Char('$')));
    QVERIFY(e.dm->gerar());

    QCOMPARE(e.seam.messageTexts(), naMensagem ? QStringList{GeraXml::mensagemEstruturaLdo(7)} : QStringList());
    QCOMPARE(QDir(e.saida.path()).entryList({QStringLiteral("*.XML*")}, QDir::Files, QDir::Name),
             (QStringList{"LOA.XML", "PPA.XML"}));
    QCOMPARE(le(e.saida.filePath(QStringLiteral("LOA.XML"))), anterior);
    QCOMPARE(le(e.saida.filePath(QStringLiteral("PPA.XML"))) == anterior, !naMensagem);
    QCOMPARE(e.chamadas.size(), naMensagem ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestGeraXml)
#include "tst_GeraXml.moc"
