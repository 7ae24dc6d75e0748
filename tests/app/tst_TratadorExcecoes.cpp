/*
 * Pins how an error becomes the Portuguese message box the user reads. traduzErroBanco is tested
 * as plain text in, title and text out; appException gets a whole exception, and its box is read
 * back from a RecordingDialogSeam that must exist before the call. For a lost connection the
 * handler must also run the function given to registraReconexao, which here bumps a counter shared
 * by the file. textoErroIB, the lookup from engine code to text, is tested directly. An
 * EmptyInstallation is built afresh around every test row.
 */
#include "app/Caminhos.h"
#include "app/ConvertError.h"
#include "app/ErroExplicado.h"
#include "app/TratadorExcecoes.h"
#include "platform/DataSetError.h"
#include "platform/FbError.h"
#include "support/EmptyInstallation.h"
#include "support/RecordingDialogSeam.h"

#include <QTest>

#include <memory>

namespace {

// The callback takes no arguments and returns nothing, so it reports through this file-level
// count. All rows run in one process, hence a test must zero it before each use.
int g_reconexoes = 0;
void contaReconexao()
{
    ++g_reconexoes;
}

} // namespace

class TestTratadorExcecoes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void traduzErroBanco_data();
    void traduzErroBanco();
    void appException_data();
    void appException();
    void appExceptionReconecta_data();
    void appExceptionReconecta();
    void erroExplicadoMostradoComoEsta();
    void textoErroIB();

private:
    // Held by pointer because its lifetime is one test row, not that of the test object, which Qt
    // Test keeps for the whole run.
    std::unique_ptr<EmptyInstallation> m_instalacao;
};

void TestTratadorExcecoes::init()
{
    // Qt Test calls init() before each data row, not just once per test function, so no row sees
    // what an earlier one left in the installation.
    m_instalacao = std::make_unique<EmptyInstallation>();
}

void TestTratadorExcecoes::cleanup()
{
    // cleanup() also runs after a failed row, so the installation is destroyed even when a
    // QCOMPARE returned early.
    m_instalacao.reset();
}

void TestTratadorExcecoes::traduzErroBanco_data()
{
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("texto");
    // Both names come out of the message: the part before the colon is the table, cdsCliente, and
    // the quoted part is the field, NOME, shown in double quotes instead of single ones.
    QTest::newRow("campo ausente")
        << "cdsCliente: Field 'NOME' not found"
        << "ERRO DE ESTRUTURA"
        << "O Campo \"NOME\" não foi encontrado na tabela cdsCliente!! \rAtualize a estrutura dos arquivos!!!\r"
           "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
           "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
           "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.";
    QTest::newRow("valor obrigatorio") << "Field 'NOME' must have a value"
                                       << "Atenção"
                                       << "O Campo 'NOME' deve ser preenchido!!";
    // The bare message gets a fixed text. With anything after it, as in the next row, the text
    // changes and the original message is added whole after a \r.
    QTest::newRow("violacao de chave") << "Key violation"
                                       << "Atenção"
                                       << "Não foi possível inserir este Registro. Violação de Chave!!";
    QTest::newRow("violacao de chave com texto") << "Key violation. X"
                                                 << "Atenção"
                                                 << "Violação de chave primária! Código já existe! Verifique! \r"
                                                    "Key violation. X";
    QTest::newRow("data") << "'31/02' is not a valid date"
                          << "Atenção"
                          << "Data inválida, favor redigitá-la.";
    // Here the field name follows "Field: " without quotes, so it appears without them, unlike the
    // 'NOME' of the "must have a value" row.
    QTest::newRow("field value required") << "Field value required. Field: NOME"
                                          << "Atenção"
                                          << "O Campo NOME deve ser preenchido!!";
    QTest::newRow("tabela inexistente") << "Table does not exist. File: CADX"
                                        << "Atenção"
                                        << "O Arquivo não existe. -> CADX";
    // Value, field and both limits are taken from the message. '150' keeps its quotes and gains a
    // %, PercConsumo is shown as "Percentual de Consumo", and of the limits 0 and 100 only the
    // upper one gets a %.
    QTest::newRow("faixa") << "'150' is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100"
                           << "Atenção"
                           << "O Valor Informado de: <'150'%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>"
                              "  deve estar entre  <0>  e  <100%>";
    // A message that matches no known form comes back unchanged under the general title; the empty
    // one below does the same.
    QTest::newRow("outro") << "Algo estranho"
                           << "Atenção"
                           << "Algo estranho";
    QTest::newRow("vazio") << ""
                           << "Atenção"
                           << "";
}

void TestTratadorExcecoes::traduzErroBanco()
{
    QFETCH(QString, mensagem);
    QFETCH(QString, titulo);
    QFETCH(QString, texto);
    // The leading :: is needed: inside the class the plain name finds the test method, which hides
    // the free function.
    const CaixaErro c = ::traduzErroBanco(mensagem);
    QCOMPARE(c.titulo, titulo);
    QCOMPARE(c.texto, texto);
}

void TestTratadorExcecoes::appException_data()
{
    QTest::addColumn<int>("tipo"); // 0 runtime_error, 1 ConvertError, 2 unknown kind, 3 DataSetError
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("titulo");
    // Only the start of the box text is compared, so a row may stop before the long advice that
    // follows. An empty value here would match any text.
    QTest::addColumn<QString>("inicio");
    // The table name is the line after "Table unknown" in the engine's text, so CADXYZ is picked
    // from the fourth line. The column row below works the same way with "Column unknown".
    QTest::newRow("tabela desconhecida")
        << 0 << "Dynamic SQL Error\nSQL error code = -204\nTable unknown\nCADXYZ\nAt line 1, column 15"
        << "ERRO DE ESTRUTURA"
        << "A Tabela \"CADXYZ\" não foi encontrada no banco de dados !! \r";
    QTest::newRow("coluna desconhecida")
        << 0 << "Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nNOMEX\nAt line 1, column 8"
        << "ERRO DE ESTRUTURA"
        << "O Campo \"NOMEX\" não foi encontrado na tabela !! \r";
    // Through appException an unrecognised text gets an introduction in front, whereas
    // traduzErroBanco returns it bare.
    QTest::newRow("generico") << 0 << "disk full"
                              << "Atenção"
                              << "O seguinte erro ocorreu...\rErro:disk full";
    QTest::newRow("conversao") << 1 << "'x' is not a valid integer value"
                               << "Atenção"
                               << "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                                  "permitida! O seguinte Erro Ocorreu:'x' is not a valid integer value";
    QTest::newRow("conjunto de dados") << 3 << "Field 'NOME' must have a value"
                                       << "Atenção"
                                       << "O Campo 'NOME' deve ser preenchido!!";
    // The dataset layer's own Portuguese texts get the same explained messages.
    QTest::newRow("valor obrigatorio do conjunto") << 3 << "Campo 'NOME' deve ter um valor"
                                                   << "Atenção"
                                                   << "O Campo 'NOME' deve ser preenchido!!";
    // With no "table:" prefix in the message the table's place stays empty, which leaves "na
    // tabela !!" in the expected text.
    QTest::newRow("campo ausente do conjunto") << 3 << "Campo 'NOMEX' não encontrado"
                                               << "ERRO DE ESTRUTURA"
                                               << "O Campo \"NOMEX\" não foi encontrado na tabela !! \r";
    QTest::newRow("conjunto fechado") << 3 << "Operação não permitida em um conjunto de dados fechado"
                                      << "Atenção"
                                      << "Um Arquivo utilizado por esta janela não está Aberto!!";
    QTest::newRow("conjunto vazio") << 3 << "Operação não permitida em um conjunto de dados vazio"
                                    << "Atenção"
                                    << "Operação inválida em uma tabela vazia!!";
    QTest::newRow("fora de edicao") << 3 << "O conjunto de dados não está em modo de edição ou inserção"
                                    << "Atenção"
                                    << "O Arquivo não está em modo edição ou inserção!!";
    // This row and the next share the wording "não é ... válido para o campo"; the kind of value
    // named in it decides between the date text and the number text. Value and field name are
    // dropped from the box.
    QTest::newRow("data do conjunto") << 3 << "'31/02/2020' não é uma data válido para o campo DATA"
                                      << "Atenção"
                                      << "Data inválida, favor redigitá-la.";
    QTest::newRow("numero do conjunto") << 3 << "'1,2,3' não é um valor de ponto flutuante válido para o campo VALOR"
                                        << "Atenção"
                                        << "Número inválido favor redigitá-lo!";
    // This row's exception carries no text, so nothing follows "Erro:"; the message column is not
    // used for it.
    QTest::newRow("tipo desconhecido") << 2 << ""
                                       << "Atenção"
                                       << "O seguinte erro ocorreu...\rErro:";
}

void TestTratadorExcecoes::appException()
{
    QFETCH(int, tipo);
    QFETCH(QString, mensagem);
    QFETCH(QString, titulo);
    QFETCH(QString, inicio);
    RecordingDialogSeam seam;
    // make_exception_ptr keeps the concrete type, which the handler needs to tell the kinds apart.
    // The last branch stores an int, which does not derive from std::exception and so has no
    // what() to read.
    std::exception_ptr e;
    if (tipo == 0)
        e = std::make_exception_ptr(std::runtime_error(mensagem.toStdString()));
    else if (tipo == 1)
        e = std::make_exception_ptr(ConvertError(mensagem));
    else if (tipo == 3)
        e = std::make_exception_ptr(DataSetError(mensagem));
    else
        e = std::make_exception_ptr(42);
    ::appException(e);
    // Exactly one box per exception; checking the count first also keeps the [0] below within
    // range.
    QCOMPARE(seam.messages().size(), 1);
    QCOMPARE(seam.messages()[0].caption, titulo);
    QVERIFY2(seam.messages()[0].text.startsWith(inicio), qPrintable(seam.messages()[0].text));
}

// What Firebird raises when the link goes: a stopped server gives the network error with its read or
// write failure, a killed attachment "connection shutdown". Each shows its box, then reconnects.
void TestTratadorExcecoes::appExceptionReconecta_data()
{
    // The numbers differ from those of appException_data: DataSetError is 2 here and 3 there, and
    // 1 is FbError instead of ConvertError.
    QTest::addColumn<int>("tipo"); // 0 runtime_error, 1 FbError, 2 DataSetError
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QVector<long>>("codigos");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("reconexoes");
    const QString rede =
        "Unable to complete network request to host \"srv\".\n-Error reading data from the connection.";
    // With no codes at all the lost link is recognised from the text alone, and the reconnection
    // still runs.
    QTest::newRow("texto sem codigos") << 0 << "Unable to complete network request to host \"srv\"" << QVector<long>{}
                                       << "FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to "
                                          "host \"srv\""
                                       << 1;
    // Two codes still give one box and one reconnection. The text is followed by the whole
    // original message, both lines of it.
    QTest::newRow("servidor parado") << 1 << rede << QVector<long>{335544721, 335544726}
                                     << "O servidor de rede selecionado no SetupServer não foi encontrado " + rede << 1;
    // The codes without a text of the family's table are told in Portuguese, never in English.
    QTest::newRow("escrita na conexao")
        << 1 << "Error writing data to the connection." << QVector<long>{335544727}
        << "FALHA DE CONEXÃO. TENTE NOVAMENTE!!\rA ligação com o banco de dados caiu: os "
           "dados não puderam ser enviados pela rede."
        << 1;
    QTest::newRow("conexao perdida")
        << 1 << "connection lost to database" << QVector<long>{335544741}
        << "Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela "
           "rede na \rlocalidade selecionada ou tente mais tarde."
        << 1;
    // The codes travel in a DataSetError here, so a link lost under the dataset layer must
    // reconnect just as one reported by FbError does.
    QTest::newRow("conexao encerrada")
        << 2 << "connection shutdown" << QVector<long>{335544856}
        << "FALHA DE CONEXÃO. TENTE NOVAMENTE!!\rA ligação com o banco de dados foi encerrada pelo servidor." << 1;
    // The counter-example: a database error with codes of its own shows its box but leaves the
    // count at 0, since the link is still up.
    QTest::newRow("outro erro do banco") << 1 << "violation of PRIMARY or UNIQUE KEY constraint"
                                         << QVector<long>{335544665, 335545072}
                                         << "Chave Primária já existente. Regitro não pode ser duplicado" << 0;
}

void TestTratadorExcecoes::appExceptionReconecta()
{
    QFETCH(int, tipo);
    QFETCH(QString, mensagem);
    QFETCH(QVector<long>, codigos);
    QFETCH(QString, texto);
    QFETCH(int, reconexoes);
    RecordingDialogSeam seam;
    g_reconexoes = 0;
    registraReconexao(&contaReconexao);
    std::exception_ptr e;
    if (tipo == 0)
        e = std::make_exception_ptr(std::runtime_error(mensagem.toStdString()));
    else if (tipo == 1)
        e = std::make_exception_ptr(FbError(mensagem, codigos));
    else
        e = std::make_exception_ptr(DataSetError(mensagem, codigos));
    ::appException(e);
    // Unregistered before the first comparison, because a failing QCOMPARE returns at once and
    // would leave the callback in place for later tests.
    registraReconexao(nullptr);
    QCOMPARE(seam.messages().size(), 1);
    QCOMPARE(seam.messages()[0].text, texto);
    // Compares the exact count, so reconnecting twice for one exception fails as well as not
    // reconnecting.
    QCOMPARE(g_reconexoes, reconexoes);
}

// A store failure the translation already explained keeps its codes for its callers; the handler
// shows it as it is, never the code table's text over it nor a second wrapping.
void TestTratadorExcecoes::erroExplicadoMostradoComoEsta()
{
    // The codes passed with this text are those of the "outro erro do banco" row, which gives
    // "Chave Primária já existente..." for an FbError. Seeing this text instead shows that the
    // exception's type wins over its codes.
    const QString explicado =
        "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r"
        "VIOLATION OF PRIMARY OR UNIQUE KEY CONSTRAINT \"PK_XMLFORFILES\" ON TABLE \"XMLFORFILES\"";
    RecordingDialogSeam seam;
    ::appException(std::make_exception_ptr(ErroExplicado(explicado, {335544665, 335545072})));
    ::appException(std::make_exception_ptr(ErroExplicado("Ocorreram Problemas...\rbase bloqueada", {335544517})));
    // One seam collects both calls, so index 0 is the key violation and index 1 the locked
    // database.
    QCOMPARE(seam.messages().size(), 2);
    QCOMPARE(seam.messages()[0].text, explicado);
    QCOMPARE(seam.messages()[0].caption, QStringLiteral("Erro"));
    QCOMPARE(seam.messages()[1].text, QStringLiteral("Ocorreram Problemas...\rbase bloqueada"));
}

void TestTratadorExcecoes::textoErroIB()
{
    // For this code the second argument is left out of the result: no "x" appears in it.
    QCOMPARE(::textoErroIB(335544451, "x"),
             QStringLiteral("A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo "
                            "atualizado por outro Usuário"));
    // Here the second argument is appended as given; its own leading space adds to the one ending
    // the fixed text, hence two spaces before "(rede)".
    QCOMPARE(::textoErroIB(335544722, " (rede)"), QStringLiteral("Erro na Conexão de Rede Local  (rede)"));
    // A code without a text gives an empty string and not the second argument. QString compares
    // null and empty as equal, so either passes.
    QCOMPARE(::textoErroIB(335544347, "x"), QString());
}

// Starts only a QCoreApplication, so no real window can be opened: every box has to go through the
// recording seam.
QTEST_GUILESS_MAIN(TestTratadorExcecoes)
#include "tst_TratadorExcecoes.moc"
