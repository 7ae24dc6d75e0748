#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/ServicoAnexos.h"
#include "platform/SqlQuery.h"
#include "support/RecordingDialogSeam.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

// What a new annex costs: a catalogue (lines, sums, one statement per "SQL" line) and a module
// (table, value columns, period key, preparation). Everything else is the engine's.
class CatalogoTeste : public CatalogoAnexo
{
public:
    using CatalogoAnexo::CatalogoAnexo;
    bool disponivel() const override { return contexto().ano == 2020; }
    QVector<LinhaAnexo> linhas(const QString& = {}) const override
    {
        return {{{1, 0}, 1, "RECEITAS", "SOMA", "RECEITA", "2", {}},
                {{1, 1}, 2, "  IPTU", "SQL", "RECEITA", "1", {}},
                {{1, 2}, 3, "  ISS", "SQL", "RECEITA", "1", {}},
                {{2, 0}, 4, "SALDO", "SOMA", "RECEITA", "2", {}}};
    }
    QVector<SomaAnexo> somas(const QString& = {}) const override
    {
        return {{1, "2+3+", "RECEITA", {}}, {4, "1+3-", "RECEITA", {}}};
    }
    QString consulta(int codigo, const QString&) const override
    {
        return QStringLiteral("SELECT SUM(Z.VAREC) AS VALOR, COUNT(*) AS QUANTIDADE FROM RECEIT Z INNER JOIN RECDIS Y "
                              "ON Y.FICHA = Z.FICHA WHERE Y.CODRE LIKE '%1%'")
            .arg(codigo == 2 ? "1118.01.1" : "1118.02.3");
    }
};

// The request of a test annex: the connection and the options; the period is the module's own.
PedidoAnexo pedidoDe(SqlConnection& conexao, const OpcoesAnexo& opcoes = {})
{
    PedidoAnexo pedido;
    pedido.conexao = &conexao;
    pedido.opcoes = opcoes;
    return pedido;
}

class AnexoTeste : public AnnexModule
{
public:
    AnexoTeste(SqlConnection& conexao, const QString& bimestre, const OpcoesAnexo& opcoes = {})
        : AnnexModule(pedidoDe(conexao, opcoes), "ANEXO_TESTE", {"VALOR", "QUANTIDADE"}, "S"), m_bimestre(bimestre)
    {
    }
    ChavePeriodo chavePeriodo() const override
    {
        return ChavePeriodo().coluna("BIMESTRE", m_bimestre).coluna("LAYOUT_STN", layoutStn());
    }

protected:
    QString preparar() override
    {
        auto catalogo = std::make_unique<CatalogoTeste>(contextoCatalogo());
        if (!catalogo->disponivel())
            return textoIndisponivel("ANEXO DE TESTE");
        defineCatalogo(std::move(catalogo));
        return {};
    }

private:
    QString m_bimestre;
};

// Annex 4's shape: two plans stored together, each a pass of the same catalogue whose sums are keyed
// by code and section, plus a line computed in code from the others (a lookup by code and section).
class AnexoPlanos : public AnexoTeste
{
public:
    using AnexoTeste::AnexoTeste;

protected:
    void calcular() override
    {
        for (const char* plano : {"P", "F"}) {
            definePassagem({{"TIPO_PLANO", plano}});
            QVector<LinhaAnexo> lista = catalogo().linhas();
            lista << LinhaAnexo{{3, 0}, 2, "DESPESA", "SQL", "DESPESA", "1", {}}
                  << LinhaAnexo{{3, 1}, 9, "RESULTADO", "CODIGO", "DESPESA", "2", {}};
            insereLinhas(lista);
            calculaLinhasSql("RECEITA");
            aplicaSomas(catalogo().somas());
            calculaLinhasSql("DESPESA");
            // Line 9 of the section: the revenue of line 1 less the expense of line 2 of the plan.
            const double resultado = valorLinha(1, "VALOR", "RECEITA") - valorLinha(2, "VALOR", "DESPESA");
            linhas().locate("CODIGO;TIPO_RELATORIO;TIPO_PLANO", QVariantList{9, "DESPESA", plano});
            linhas().edit();
            linhas().field("VALOR").setFloat(resultado);
            linhas().post();
        }
    }
    void calculaLinha(int codigo, const QString& secao) override
    {
        if (secao == "DESPESA")
            linhas().field("VALOR").setFloat(linhas().field("TIPO_PLANO").asString() == "P" ? 10 : 20);
        else
            AnexoTeste::calculaLinha(codigo, secao);
    }
};

// Annex 7's shape: no catalogue and no CODIGO; the module builds its lines in code.
class AnexoSemCodigo : public AnnexModule
{
public:
    explicit AnexoSemCodigo(SqlConnection& conexao) : AnnexModule(pedidoDe(conexao), "ANEXO_SEM_CODIGO", {"VALOR"}, "S")
    {
    }

protected:
    QString preparar() override { return {}; }
    ChavePeriodo chavePeriodo() const override { return ChavePeriodo().coluna("BIMESTRE", "1"); }
    void calcular() override
    {
        for (int i = 1; i <= 3; ++i) {
            insereLinha({{i}, 0, QStringLiteral("ÓRGÃO %1").arg(i), "ORGAO", {}, {}, {}});
            linhas().edit();
            linhas().field("VALOR").setFloat(valorLido(i * 1000.005));
            linhas().post();
        }
    }
};

class AnexoSemLayout : public AnnexModule
{
public:
    explicit AnexoSemLayout(SqlConnection& conexao)
        : AnnexModule(pedidoDe(conexao), "ANEXO_TESTE", {"VALOR"}, QString())
    {
    }

protected:
    QString preparar() override { return textoIndisponivel("ANEXO DE TESTE"); }
    ChavePeriodo chavePeriodo() const override { return ChavePeriodo().coluna("BIMESTRE", "1"); }
};

// Annex 8's and 12's shape: statements asked for by kind, a row read by its own column names into the
// module's columns, a line without a statement, lines computed in code and a "+"-only sum.
class CatalogoPorTipo : public CatalogoTeste
{
public:
    using CatalogoTeste::CatalogoTeste;
    QString consultaDoTipo(int codigo, int tipo) const override
    {
        if (codigo != 2 || tipo != 7)
            return {}; // line 3 has none
        return QStringLiteral("SELECT SUM(VAREC) AS ARRECADADO, COUNT(*) AS ENTRADAS FROM RECEIT WHERE FICHA = 1");
    }
};

class AnexoPorTipo : public AnexoTeste
{
public:
    AnexoPorTipo(SqlConnection& conexao) : AnexoTeste(conexao, "5", {true, 10, false, false}) {}
    bool atribuiuInexistente = true;

protected:
    QString preparar() override
    {
        defineCatalogo(std::make_unique<CatalogoPorTipo>(contextoCatalogo()));
        return {};
    }
    void calcular() override
    {
        insereLinhas(catalogo().linhas());
        passaGrupo("RECEITA", 7, [this](const RegistroConsulta& r) {
            QVERIFY(r.temColuna("arrecadado") && !r.temColuna("VALOR"));
            linhas().field("VALOR").setFloat(valorLido(r.valor("ARRECADADO")));
            linhas().field("QUANTIDADE").setFloat(r.valor("ENTRADAS") + r.valor("SEM_ESTA_COLUNA"));
        });
        atribuiuInexistente = atribuiLinha(99, {{"VALOR", 1.0}});
        atribuiLinha(3, {{"VALOR", valorLinha(2, "VALOR") + valorLinha(99, "VALOR") + 0.001}});
        fazSoma(1, "2-3+", {}, {"VALOR"}, LeituraSoma::SoMais);
        fazSoma(4, "2-3+", {}, {"VALOR"});
    }
};

struct Linha
{
    double valor = -1;
    QString filtro;
};

QMap<QString, Linha> gravadas(FbDatabase& db, const QString& bimestre)
{
    QMap<QString, Linha> linhas;
    SqlQuery q(db,
               "SELECT CODIGO, TIPO_RELATORIO, TIPO_PLANO, VALOR, FILTRO FROM ANEXO_TESTE WHERE BIMESTRE = ? AND "
               "LAYOUT_STN = 'S'",
               {bimestre});
    while (q.next())
        linhas.insert(QStringLiteral("%1%2%3").arg(q.text("TIPO_PLANO"), q.text("TIPO_RELATORIO").left(1),
                                                   q.value("CODIGO").toString()),
                      {q.value("VALOR").toDouble(), q.text("FILTRO")});
    return linhas;
}

class Base : public TestDatabase
{
public:
    Base()
    {
        exec("CREATE TABLE ANEXO_TESTE (BIMESTRE VARCHAR(1), NIVEL_1 INTEGER, NIVEL_2 INTEGER, CODIGO INTEGER, "
             "DESCRICAO VARCHAR(500), VALOR DOUBLE PRECISION, QUANTIDADE DOUBLE PRECISION, FILTRO VARCHAR(500), "
             "TIPO_RELATORIO VARCHAR(100), TIPO_PLANO VARCHAR(1), LAYOUT_STN VARCHAR(1), TIPO_IMPRESSAO VARCHAR(2))");
        exec("CREATE TABLE ANEXO_SEM_CODIGO (BIMESTRE VARCHAR(1), NIVEL_1 INTEGER, DESCRICAO VARCHAR(500), "
             "VALOR DOUBLE PRECISION, FILTRO VARCHAR(500))");
        TableSeed seed(*this);
        seed.client({{"CGC", "0"}, {"CLNT1", "Teste"}, {"EMPRESA", TableSeed::omit}})
            .entity(1, "Prefeitura", {{"TIPO", 1}})
            .revenueSheet(1, "1118.01.1.1.01.00")
            .revenueSheet(2, "1118.02.3.1.00.00");
        for (const auto& [ficha, valor] : {std::pair{1, "1234.56"}, {1, "0.40"}, {2, "300.00"}})
            seed.collection(ficha, QDate(2020, 3, 10), valor);
    }
};

} // namespace

class TestAnnexModule : public QObject
{
    Q_OBJECT

private slots:
    void anexoDePoucasLinhas();
    void pedidoSemConexao();
    void recusaNaoApaga();
    void passagensESecoes();
    void linhasSemCodigo();
    void passagemDeGrupo();
    void chavePeriodo_data();
    void chavePeriodo();
};

void TestAnnexModule::anexoDePoucasLinhas()
{
    Base base;
    base.exec("INSERT INTO ANEXO_TESTE (BIMESTRE, CODIGO, VALOR, LAYOUT_STN, TIPO_RELATORIO) VALUES ('2', 2, 99, 'S', "
              "'RECEITA')");
    base.exec("INSERT INTO ANEXO_TESTE (BIMESTRE, CODIGO, VALOR, LAYOUT_STN, TIPO_RELATORIO) VALUES ('3', 2, 77, 'S', "
              "'RECEITA')");
    RecordingDialogSeam seam;
    AnexoTeste anexo(base.connection(), "2", {true, 1000, false, false});
    QVERIFY(anexo.periodoGravado());
    QCOMPARE(anexo.executa(false, false).situacao(), ResultadoAnexo::Situacao::Gravado);
    QCOMPARE(seam.messageTexts(), QStringList());

    // Read amounts divided and rounded; sums over lines and over sums; other periods untouched.
    const QMap<QString, Linha> l = gravadas(base.db(), "2");
    QCOMPARE(l.size(), 4);
    QCOMPARE(l.value("R2").valor, 1.23);
    QCOMPARE(l.value("R3").valor, 0.3);
    QCOMPARE(l.value("R1").valor, 1.53);
    QCOMPARE(l.value("R4").valor, 1.23);
    QCOMPARE(l.value("R2").filtro, QString("SQL"));
    QCOMPARE(gravadas(base.db(), "3").value("R2").valor, 77.0);

    // Through the service's entry a stored period is kept unless the request asks for it again.
    const ServicoAnexos::Garantidor entrada = ServicoAnexos::entradaCom([&base](const PedidoAnexo&) {
        return std::make_unique<AnexoTeste>(base.connection(), "2", OpcoesAnexo{true, 1000, false, false});
    });
    base.exec("UPDATE ANEXO_TESTE SET VALOR = 5 WHERE BIMESTRE = '2' AND CODIGO = 2");
    PedidoAnexo pedido;
    QCOMPARE(entrada(pedido).situacao(), ResultadoAnexo::Situacao::JaGravado);
    QCOMPARE(gravadas(base.db(), "2").value("R2").valor, 5.0);
    pedido.recalcula = true;
    QCOMPARE(entrada(pedido).situacao(), ResultadoAnexo::Situacao::Gravado);
    QCOMPARE(gravadas(base.db(), "2").value("R2").valor, 1.23);

    // Again: the period's rows are replaced, not added to.
    QCOMPARE(anexo.executa(false, false).situacao(), ResultadoAnexo::Situacao::Gravado);
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_TESTE WHERE BIMESTRE = '2'").toInt(), 4);

    // Kept in memory only.
    AnexoTeste naoSalva(base.connection(), "4");
    QCOMPARE(naoSalva.executa(false, true).situacao(), ResultadoAnexo::Situacao::Calculado);
    QCOMPARE(naoSalva.linhas().recordCount(), 4);
    QVERIFY(!naoSalva.periodoGravado());
}

// A request without the exercise's connection, or with a divisor that would divide by zero, builds no
// module.
void TestAnnexModule::pedidoSemConexao()
{
    // A module built from the request as it comes.
    class AnexoDoPedido : public AnnexModule
    {
    public:
        explicit AnexoDoPedido(const PedidoAnexo& pedido) : AnnexModule(pedido, "ANEXO_TESTE", {"VALOR"}, "S") {}
        ChavePeriodo chavePeriodo() const override { return ChavePeriodo().coluna("BIMESTRE", "1"); }

    protected:
        QString preparar() override { return {}; }
    };
    Base base;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, AnexoDoPedido{PedidoAnexo{}});
    PedidoAnexo pedido = pedidoDe(base.connection(), {true, 0, false, false});
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, AnexoDoPedido{pedido});
    pedido.opcoes.divisor = 1;
    AnexoDoPedido anexo(pedido);
    QCOMPARE(anexo.ano(), 2020);
}

// A year without lines is refused with its text; the stored period stays; a failed store reports the
// error's text and keeps the previous rows.
void TestAnnexModule::recusaNaoApaga()
{
    Base base;
    base.exec("INSERT INTO ANEXO_TESTE (BIMESTRE, CODIGO, VALOR, LAYOUT_STN, TIPO_RELATORIO) VALUES ('2', 2, 99, 'S', "
              "'RECEITA')");
    RecordingDialogSeam seam;
    base.exec("UPDATE CADCLI SET MEXER = '2021'");
    AnexoTeste recusado(base.connection(), "2");
    const ResultadoAnexo r = recusado.executa(false, false);
    QCOMPARE(r.situacao(), ResultadoAnexo::Situacao::Recusado);
    QCOMPARE(r.texto(), QString("O ANEXO DE TESTE não está disponível para o exercício de 2021 no layout nacional "
                                "(STN)."));
    QCOMPARE(seam.messageTexts(), QStringList{r.texto()});
    QCOMPARE(gravadas(base.db(), "2").value("R2").valor, 99.0);

    base.exec("UPDATE CADCLI SET MEXER = '2020'");
    base.exec("CREATE EXCEPTION E_TESTE 'linha recusada'");
    base.exec("CREATE TRIGGER T_RECUSA FOR ANEXO_TESTE BEFORE INSERT AS BEGIN "
              "IF (NEW.CODIGO = 4) THEN EXCEPTION E_TESTE; END");
    AnexoTeste falha(base.connection(), "2");
    const ResultadoAnexo f = falha.executa(false, false);
    QCOMPARE(f.situacao(), ResultadoAnexo::Situacao::Falhou);
    QVERIFY2(f.texto().contains("linha recusada"), qPrintable(f.texto()));
    QCOMPARE(seam.messageTexts().size(), 2);
    QCOMPARE(gravadas(base.db(), "2").size(), 1);
}

void TestAnnexModule::passagensESecoes()
{
    Base base;
    RecordingDialogSeam seam;
    AnexoPlanos anexo(base.connection(), "1");
    QCOMPARE(anexo.executa(false, false).situacao(), ResultadoAnexo::Situacao::Gravado);
    const QMap<QString, Linha> l = gravadas(base.db(), "1");
    QCOMPARE(l.size(), 12);
    for (const QString plano : {"P", "F"}) {
        // Code 2 exists in both sections: the revenue sum takes the revenue line.
        QCOMPARE(l.value(plano + "R1").valor, 1534.96);
        QCOMPARE(l.value(plano + "R4").valor, 1234.96);
        QCOMPARE(l.value(plano + "D2").valor, plano == "P" ? 10.0 : 20.0);
        QCOMPARE(l.value(plano + "D9").valor, plano == "P" ? 1524.96 : 1514.96);
    }
    // Every value column whose name the statement gives.
    QCOMPARE(base.scalar("SELECT QUANTIDADE FROM ANEXO_TESTE WHERE CODIGO = 2 AND TIPO_RELATORIO = 'RECEITA' AND "
                         "TIPO_PLANO = 'F'")
                 .toDouble(),
             2.0);
}

void TestAnnexModule::linhasSemCodigo()
{
    Base base;
    RecordingDialogSeam seam;
    AnexoSemCodigo anexo(base.connection());
    QCOMPARE(anexo.executa(false, false).situacao(), ResultadoAnexo::Situacao::Gravado);
    QCOMPARE(anexo.executa(false, false).situacao(), ResultadoAnexo::Situacao::Gravado);
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_SEM_CODIGO WHERE BIMESTRE = '1'").toInt(), 3);
    QCOMPARE(base.scalar("SELECT VALOR FROM ANEXO_SEM_CODIGO WHERE NIVEL_1 = 3").toDouble(), 3000.02);
}

// The group pass hands the module the row of each line's statement by column name; a line without a
// statement keeps its zeros; what is computed in code is written as given.
void TestAnnexModule::passagemDeGrupo()
{
    Base base;
    RecordingDialogSeam seam;
    AnexoPorTipo anexo(base.connection());
    QCOMPARE(anexo.executa(false, false).situacao(), ResultadoAnexo::Situacao::Gravado);
    QVERIFY(!anexo.atribuiuInexistente);
    const QMap<QString, Linha> l = gravadas(base.db(), "5");
    QCOMPARE(l.value("R2").valor, 123.5); // 1234.96 / 10
    QCOMPARE(base.scalar("SELECT QUANTIDADE FROM ANEXO_TESTE WHERE CODIGO = 2").toDouble(), 2.0);
    QCOMPARE(l.value("R3").valor, 123.501);
    QCOMPARE(l.value("R1").valor, 123.5); // only line 3, followed by "+", adds
    QCOMPARE(l.value("R4").valor, 0.0);   // line 3 less line 2, rounded

    // A module without layouts is refused without naming one.
    base.exec("UPDATE CADCLI SET MEXER = '2021'");
    AnexoSemLayout semLayout(base.connection());
    QCOMPARE(semLayout.executa(false, false).texto(),
             QString("O ANEXO DE TESTE não está disponível para o exercício de 2021."));
}

void TestAnnexModule::chavePeriodo_data()
{
    QTest::addColumn<QString>("condicao");
    QTest::addColumn<QVariantList>("valores");
    QTest::addColumn<QString>("identificacao");
    QTest::addColumn<int>("linhas");
    QTest::newRow("bimester and layout") << "BIMESTRE = ? AND LAYOUT_STN = ?" << QVariantList{"2", "S"}
                                         << "BIMESTRE=2;LAYOUT_STN=S" << 2;
    // Annex 4: computed rows have no year, and a row without layout is the national one.
    QTest::newRow("null year, layout by default")
        << "BIMESTRE = ? AND ANO IS NULL AND COALESCE(LAYOUT_STN, ?) = ?" << QVariantList{"2", "S", "S"}
        << "BIMESTRE=2;ANO=NULL;LAYOUT_STN=S" << 2;
}

// The period key gives the condition the delete, the stored-period test and the lock share.
void TestAnnexModule::chavePeriodo()
{
    QFETCH(QString, condicao);
    QFETCH(QVariantList, valores);
    QFETCH(QString, identificacao);
    QFETCH(int, linhas);

    ChavePeriodo chave;
    chave.coluna("BIMESTRE", "2");
    if (QTest::currentDataTag() == QByteArray("bimester and layout"))
        chave.coluna("LAYOUT_STN", "S");
    else
        chave.coluna("ANO", QVariant()).colunaComPadrao("LAYOUT_STN", "S", "S");
    QCOMPARE(chave.condicao(), condicao);
    QCOMPARE(chave.valores(), valores);
    QCOMPARE(chave.identificacao(), identificacao);

    Base base;
    base.exec("ALTER TABLE ANEXO_TESTE ADD ANO VARCHAR(4)");
    base.exec("INSERT INTO ANEXO_TESTE (BIMESTRE, LAYOUT_STN) VALUES ('2', 'S')");
    base.exec("INSERT INTO ANEXO_TESTE (BIMESTRE, LAYOUT_STN) VALUES ('2', NULL)");
    base.exec("INSERT INTO ANEXO_TESTE (BIMESTRE, LAYOUT_STN, ANO) VALUES ('2', 'S', '2019')");
    base.exec("INSERT INTO ANEXO_TESTE (BIMESTRE, LAYOUT_STN) VALUES ('3', 'S')");
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_TESTE WHERE " + condicao, valores).toInt(), linhas);
}

QTEST_MAIN(TestAnnexModule)
#include "tst_AnnexModule.moc"
