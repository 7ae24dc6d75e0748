#include "app/Caminhos.h"
#include "app/ErrosBanco.h"
#include "app/ModuloDados.h"
#include "app/TratadorExcecoes.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "support/EmptyInstallation.h"
#include "support/RecordingDialogSeam.h"
#include "support/TableSeed.h"
#include "support/TestInstallation.h"

#include <QTest>

#include <memory>

class TestErrosBanco : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void trataErroBanco_data();
    void trataErroBanco();
    void trataErroBancoComErrosReais();
    void trataErroBancoBloqueioDeManutencao();
    void trataErroBancoConflitoDeAtualizacao();

private:
    std::unique_ptr<EmptyInstallation> m_instalacao;
};

void TestErrosBanco::init()
{
    m_instalacao = std::make_unique<EmptyInstallation>();
}

void TestErrosBanco::cleanup()
{
    m_instalacao.reset();
}

void TestErrosBanco::trataErroBanco_data()
{
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<bool>("termina");
    const QString fk = "violation of FOREIGN KEY constraint \"FK_DESPES_1\" on table \"DESPES\"";
    QTest::newRow("chave estrangeira")
        << fk
        << QStringList{"Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou "
                       "excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:\nFK_DESPES_1\""}
        << false;
    QTest::newRow("estrangeira e primaria")
        << "FK_A \"x\" PK_B" << QStringList{"Atenção!!! \r\rExistem Registros", "Atenção!!! \r\rViolação de Chave"}
        << false;
    QTest::newRow("conflito de atualizacao")
        << "deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 42"
        << QStringList{"A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo "
                       "atualizado por outro Usuário"}
        << false;
    QTest::newRow("deadlock") << "deadlock"
                              << QStringList{"Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente!"}
                              << true;
    QTest::newRow("coluna") << "Column unknown\nX"
                            << QStringList{"Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\r"
                                           "Efetuar Atualização do TABDEF...\r\rPode ser Necessário Atualizar o Banco "
                                           "do Exercicio Anterior\r\rErro Campo Não Encontrado:COLUMN UNKNOWN\nX"}
                            << false;
    // A link lost while applying: Portuguese, never the engine's English.
    QTest::newRow("ligacao perdida ao gravar")
        << "Error writing data to the connection."
        << QStringList{"FALHA DE CONEXÃO. TENTE NOVAMENTE!!\rA ligação com o banco de dados caiu"} << false;
    QTest::newRow("ligacao encerrada") << "connection shutdown"
                                       << QStringList{"FALHA DE CONEXÃO. TENTE NOVAMENTE!!\rA ligação com o banco de "
                                                      "dados foi encerrada pelo servidor."}
                                       << false;
    QTest::newRow("nao tratado") << "arithmetic exception"
                                 << QStringList{"Ocorreram Problemas...\rarithmetic exception"} << false;
}

void TestErrosBanco::trataErroBanco()
{
    QFETCH(QString, mensagem);
    QFETCH(QStringList, textos);
    QFETCH(bool, termina);
    RecordingDialogSeam seam;
    limpaSolicitacaoTerminacao();
    QVERIFY(::trataErroBanco(mensagem));
    QCOMPARE(seam.messages().size(), textos.size());
    for (int i = 0; i < textos.size(); ++i)
        QVERIFY2(seam.messages()[i].text.startsWith(textos[i]), qPrintable(seam.messages()[i].text));
    QCOMPARE(terminacaoSolicitada(), termina);
}

namespace {

// The text of the error Firebird raises for a statement run on its own.
QString erroDe(FbDatabase& db, const QString& sql)
{
    try {
        db.executeImmediate(sql);
    } catch (const FbError& e) {
        return e.text();
    }
    return QString();
}

} // namespace

void TestErrosBanco::trataErroBancoComErrosReais()
{
    cleanup(); // the environment below brings its own executable folder
    TestInstallation ambiente;
    TableSeed(ambiente.current).part("townHall");
    const QString unico = erroDe(ambiente.current, "insert into tabempresa (empresa, nome) values (1, 'Outra')");
    const QString estrangeira =
        erroDe(ambiente.current, "insert into taborgao (poder, orgao, nome) values (9, 1, 'X')");
    const QString nulo = erroDe(ambiente.current, "insert into tabempresa (empresa) values (2)");
    QVERIFY(!unico.isEmpty() && !estrangeira.isEmpty() && !nulo.isEmpty());

    RecordingDialogSeam seam;
    ::trataErroBanco(unico);
    ::trataErroBanco(estrangeira);
    ::trataErroBanco(nulo);
    const QStringList textos = seam.messageTexts();
    QCOMPARE(textos.size(), 3);
    QVERIFY2(textos[0].startsWith("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação "
                                  "será cancelada.\r"),
             qPrintable(textos[0]));
    QVERIFY(textos[0].contains("PK_TABEMPRESA"));
    QVERIFY2(textos[1].endsWith(" Erro de chave estrangeira:\nFK_TABORGAO_1\""), qPrintable(textos[1]));
    QCOMPARE(textos[2],
             QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"));
    for (const DialogSeam::Message& m : seam.messages()) {
        QCOMPARE(m.caption, QStringLiteral("Erro"));
        QCOMPARE(m.icon, DialogSeam::Critical);
    }
}

void TestErrosBanco::trataErroBancoBloqueioDeManutencao()
{
    cleanup();
    TestInstallation ambiente;
    ambiente.current.executeImmediate(
        "create exception e_bloqueio 'Operação não permitida, banco de dados bloqueado!'");
    ambiente.current.executeImmediate("create trigger tabempresa_bloqueio for tabempresa before insert as "
                                      "begin exception e_bloqueio; end");
    TableSeed(ambiente.current)
        .part("client", {{"BLOQBANCO", "S"}, {"BLOQNOME", "Maria José"}, {"BLOQMSG", "Fechamento do mês"}});
    const QString erro = erroDe(ambiente.current, "insert into tabempresa (empresa, nome) values (1, 'X')");
    QVERIFY2(erro.contains("Operação não permitida"), qPrintable(erro));

    RecordingDialogSeam seam;
    ::trataErroBanco(erro);
    ambiente.current.executeImmediate("update cadcli set bloqbanco = 'N'");
    ::trataErroBanco(erro);
    const QStringList textos = seam.messageTexts();
    QCOMPARE(textos.size(), 2);
    QCOMPARE(textos[0],
             "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação "
             "será cancelada.\r\rUsuário responsável pelo bloqueio: Maria José\rMensagem do usuário: "
             "Fechamento do mês\r\rErro:" +
                 erro);
    QCOMPARE(textos[1], erro);

    // Without the database the lock cannot be explained: the generic text.
    ambiente.writeIni("[BRUX]\r\nano=1999\r\n");
    seam.clear();
    ::trataErroBanco(erro);
    QCOMPARE(seam.messageTexts(), QStringList{"Ocorreram Problemas...\r" + erro});
}

void TestErrosBanco::trataErroBancoConflitoDeAtualizacao()
{
    cleanup();
    TestInstallation ambiente;
    TableSeed(ambiente.current).part("townHall");
    limpaSolicitacaoTerminacao();
    ModuloDados dm;
    // The program's transaction has work of its own when another user's change collides.
    TransactionGuard programa(dm.m_conexao);
    FbStatement(programa, "insert into tabempresa (empresa, nome) values (2, 'Câmara')").execute();

    TransactionGuard outro(ambiente.current);
    FbStatement(outro, "update tabempresa set nome = 'Outro usuário' where empresa = 1").execute();

    FbTransactionOptions semEspera;
    semEspera.wait = false;
    TransactionGuard conflito(dm.m_conexao.database(), semEspera);
    QString erro;
    try {
        FbStatement(conflito, "update tabempresa set nome = 'Programa' where empresa = 1").execute();
    } catch (const FbError& e) {
        erro = e.text();
    }
    conflito.rollback();
    QVERIFY2(erro.contains("update conflicts with concurrent update"), qPrintable(erro));

    RecordingDialogSeam seam;
    ::trataErroBanco(erro);
    QCOMPARE(seam.messageTexts(), QStringList{::textoErroIB(335544451, erro)});
    QVERIFY(!dm.m_conexao.inTransaction());
    QVERIFY(!terminacaoSolicitada());
    outro.rollback();
}

QTEST_GUILESS_MAIN(TestErrosBanco)
#include "tst_ErrosBanco.moc"
