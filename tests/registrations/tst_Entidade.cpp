#include "app/ErroExplicado.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "registrations/Entidade.h"
#include "tests/registrations/TelaGravada.h"
#include "tests/support/DeskProcess.h"
#include "tests/support/RecordingDialogSeam.h"
#include "tests/support/TableSeed.h"
#include "tests/support/TestDatabase.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString kSucesso = QStringLiteral("Alteração efetuada com Sucesso!");
const QString kErro = QStringLiteral("Erro ao Alterar a Entidade!");

// Three entities listed by name as Câmara (2), Instituto (3), Prefeitura (1), read by the data
// module through the program's own account, by the embedded engine or through the run's server. The
// stand-in lock trigger refuses every update of this attachment but the module's own writes, so an
// update of another transaction of it shows whether the lock is on. `Fechar` clicked through the
// screen runs the module's fechar, as the screen's handler does.
struct Cenario
{
    Acesso acesso;
    TestDatabase base{acesso};
    FbDatabase programa;
    SqlConnection conexao{programa};
    RecordingDialogSeam seam;
    TelaGravada tela;
    Entidade dm{conexao};
    ClientDataSet& cds = dm.cdsEntidade();
    bool fechada = false;

    explicit Cenario(Acesso a = Acesso::Embutido) : acesso(a)
    {
        TableSeed(base)
            .entity(1, "Prefeitura",
                    {{"COD_JUV", "0001"},
                     {"CODJUVYK", 9901},
                     {"CPF_ADMIN1", "111.111.111-11"},
                     {"CPF_GESTOR", "529.982.247-25"},
                     {"NOME_GESTOR", "Maria"}})
            .entity(2, "Câmara", {{"COD_JUV", "0002"}})
            .entity(3, "Instituto");
        FbConnectParams conta;
        conta.user = QStringLiteral("DUNBRUX8");
        if (acesso == Acesso::Servidor)
            conta = ServidorDeTeste::atual().programa();
        programa.attach(base.local(), conta);
        dm.tela = {tela.controle(QStringLiteral("Alterar")), tela.controle(QStringLiteral("DBGrid1")),
                   tela.controle(QStringLiteral("Confirmar")), tela.controle(QStringLiteral("Fechar"))};
        tela.cliques[QStringLiteral("Fechar")] = [this] { fechada = dm.m_fechar(); };
        bloqueia();
        dm.show();
    }

    void bloqueia()
    {
        TransactionGuard tr(programa);
        FbStatement st(tr, QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'BLOQUEIO_ENTIDADE', 'S') "
                                          "FROM RDB$DATABASE"));
        st.execute();
        st.fetch();
        st.close();
        tr.commit();
    }

    // The lock refuses an update of this attachment: the trigger is active.
    bool bloqueada() { return bloqueada(programa); }
    static bool bloqueada(FbDatabase& sessao)
    {
        try {
            TransactionGuard tr(sessao);
            FbStatement st(tr, QStringLiteral("UPDATE TABEMPRESA SET NOME = NOME WHERE EMPRESA = 1"));
            st.execute();
            st.close();
            tr.rollback();
            return false;
        } catch (const FbError& e) {
            return e.text().contains(QStringLiteral("Alteração de entidade bloqueada"));
        }
    }

    void edita(int recNo, const QString& campo, const QVariant& valor)
    {
        cds.setRecNo(recNo);
        cds.edit();
        cds.field(campo).setValue(valor);
    }

    QVariant coluna(const QString& campo, int empresa)
    {
        return base.scalar(QStringLiteral("SELECT %1 FROM TABEMPRESA WHERE EMPRESA = ?").arg(campo), {empresa});
    }

    QVariant gatilho(const char* coluna)
    {
        return base.scalar(QStringLiteral("SELECT %1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = "
                                          "'TU_TABEMPRESA_BLOQUEIO_ENTIDADE'")
                               .arg(QLatin1String(coluna)));
    }
};

// The lock as databases made before this version hold it.
const char kGatilhoAntigo[] =
    "CREATE OR ALTER TRIGGER TU_TABEMPRESA_BLOQUEIO_ENTIDADE FOR TABEMPRESA ACTIVE BEFORE UPDATE POSITION 0 AS\n"
    "BEGIN\n  IF (RDB$GET_CONTEXT('USER_SESSION', 'BLOQUEIO_ENTIDADE') = 'S') THEN\n"
    "    EXCEPTION E_BLOQUEIO_ENTIDADE;\nEND";

} // namespace

class TestEntidade : public QObject
{
    Q_OBJECT

private slots:
    void storesTheCourtIdentityAndReturnsToBrowsing()
    {
        Cenario c;
        QVERIFY(c.bloqueada());
        c.dm.editar();
        QCOMPARE(c.tela.gravados,
                 (QStringList{"BOTAO:RENOMEIA Fechar Cancela&r", "BOTAO:HABILITA Alterar false",
                              "BOTAO:HABILITA Confirmar true", "GRID:FOCO DBGrid1", "GRID:OPTIONS DBGrid1 1"}));
        c.tela.gravados.clear();
        // Câmara: its NULL columns do not keep the row from being found.
        c.edita(1, QStringLiteral("COD_JUV"), QStringLiteral("0456"));
        c.cds.field(QStringLiteral("CODJUVYK")).setInteger(1234);
        c.cds.field(QStringLiteral("CPF_ADMIN2")).setString(QStringLiteral("222.222.222-22"));
        c.edita(3, QStringLiteral("CPF_ADMIN1"), QStringLiteral("333.333.333-33")); // left in edit mode
        c.cds.field(QStringLiteral("CPF_GESTOR")).setString(QStringLiteral("12345678909"));

        QVERIFY(c.dm.gravar());
        QCOMPARE(c.seam.messageTexts(), QStringList{kSucesso});
        QCOMPARE(c.coluna("COD_JUV", 2).toString(), QStringLiteral("0456"));
        QCOMPARE(c.coluna("CODJUVYK", 2).toInt(), 1234);
        QCOMPARE(c.coluna("CPF_ADMIN2", 2).toString(), QStringLiteral("222.222.222-22"));
        QCOMPARE(c.coluna("CPF_ADMIN1", 1).toString(), QStringLiteral("333.333.333-33"));
        QCOMPARE(c.coluna("CPF_GESTOR", 1).toString(), QStringLiteral("12345678909"));
        QVERIFY(c.bloqueada());
        // Saved: reloaded and back to browsing, still open.
        QVERIFY(!c.fechada);
        QCOMPARE(c.tela.gravados, (QStringList{"BOTAO:CLICK Fechar", "BOTAO:PEGA_ENABLED Alterar",
                                               "BOTAO:RENOMEIA Fechar Fecha&r", "BOTAO:HABILITA Alterar true",
                                               "BOTAO:HABILITA Confirmar false", "GRID:OPTIONS DBGrid1 2"}));
        QCOMPARE(c.cds.changeCount(), 0);
        QVERIFY(!c.conexao.inTransaction());

        // Nothing changed (a code the grid refused leaves nothing to write): the answer says that
        // nothing was changed, never that it was.
        c.seam.clear();
        c.dm.editar();
        QVERIFY(c.dm.gravar());
        QCOMPARE(c.seam.messageTexts(), QStringList{QStringLiteral("Nenhuma alteração foi efetuada!")});
        QVERIFY(c.bloqueada());
    }

    // On a server the program's own account does everything the screen needs; any other account of
    // the server can neither read the tables nor alter, drop or switch anything.
    void onAServerOnlyTheProgramsAccountWrites()
    {
        Cenario c(Acesso::Servidor);
        QCOMPARE(ServidorDeTeste::atual().usuarioPrograma(), QStringLiteral("DUNBRUX8"));
        c.dm.editar();
        c.edita(1, QStringLiteral("COD_JUV"), QStringLiteral("0456"));
        QVERIFY(c.dm.gravar());
        QCOMPARE(c.seam.messageTexts(), QStringList{kSucesso});
        QCOMPARE(c.coluna("COD_JUV", 2).toString(), QStringLiteral("0456"));
        QVERIFY(c.bloqueada());

        FbDatabase outra;
        outra.attach(c.base.local(), ServidorDeTeste::atual().outraConta());
        for (const char* sql : {"ALTER TABLE TABEMPRESA ADD INTRUSO INTEGER", "ALTER TABLE TABEMPRESA DROP COD_JUV",
                                "DROP TABLE JUVYK_ADITOBRA", "ALTER TRIGGER TU_TABEMPRESA_BLOQUEIO_ENTIDADE INACTIVE",
                                "UPDATE TABEMPRESA SET NOME = 'x'", "SELECT COUNT(*) FROM TABEMPRESA"}) {
            try {
                TransactionGuard tr(outra);
                FbStatement st(tr, QString::fromLatin1(sql));
                st.execute();
                tr.commit();
                QFAIL(qPrintable(QStringLiteral("another account ran: ") + QString::fromLatin1(sql)));
            } catch (const FbError& e) {
                QVERIFY2(e.text().contains(QLatin1String("no permission"), Qt::CaseInsensitive), qPrintable(e.text()));
            }
        }
        outra.detach();
        QCOMPARE(c.coluna("COD_JUV", 2).toString(), QStringLiteral("0456"));
        QVERIFY(c.bloqueada());
    }

    // A name the database cannot store (a character outside Windows-1252) is refused with a message
    // saying so; the trigger is never switched and nothing is written.
    void textOutsideTheCodePageIsRefused()
    {
        Cenario c;
        c.dm.editar();
        c.edita(3, QStringLiteral("NOME_GESTOR"), QStringLiteral("Maria 中文"));
        QVERIFY(!c.dm.gravar());
        QCOMPARE(c.seam.messageTexts().size(), 1);
        QVERIFY2(c.seam.messageTexts().first().contains(QLatin1String("NOME_GESTOR")) &&
                     c.seam.messageTexts().first().contains(QStringLiteral("não grava: 中文")),
                 qPrintable(c.seam.messageTexts().first()));
        QCOMPARE(c.coluna("NOME_GESTOR", 1).toString(), QStringLiteral("Maria"));
        QVERIFY(c.bloqueada());
        QVERIFY(!c.conexao.inTransaction());
    }

    void refusedRowWritesNothingAndKeepsEveryChange()
    {
        Cenario c;
        c.base.exec("CREATE EXCEPTION E_TESTE 'Código recusado'");
        c.base.exec("GRANT USAGE ON EXCEPTION E_TESTE TO PUBLIC");
        c.base.exec("CREATE TRIGGER TU_TESTE_RECUSA FOR TABEMPRESA BEFORE UPDATE AS BEGIN "
                    "IF (NEW.COD_JUV = 'XXXX') THEN EXCEPTION E_TESTE; END");
        c.dm.editar();
        c.edita(1, QStringLiteral("COD_JUV"), QStringLiteral("0999"));
        c.edita(2, QStringLiteral("COD_JUV"), QStringLiteral("XXXX"));
        QVERIFY(!c.dm.gravar());
        const QStringList textos = c.seam.messageTexts();
        QCOMPARE(textos.size(), 2);
        QVERIFY2(textos[0].startsWith(QStringLiteral("Ocorreram Problemas...")) &&
                     textos[0].contains(QStringLiteral("Código recusado")),
                 qPrintable(textos[0]));
        QCOMPARE(textos[1], kErro);
        QCOMPARE(c.coluna("COD_JUV", 2).toString(), QStringLiteral("0002"));
        QVERIFY(c.bloqueada());
        QVERIFY(!c.conexao.inTransaction());
        QVERIFY(!c.tela.gravados.contains(QStringLiteral("BOTAO:CLICK Fechar")));

        // Both changes are still pending: once the refusal goes, a later Confirmar writes them.
        QCOMPARE(c.cds.changeCount(), 2);
        c.base.exec("DROP TRIGGER TU_TESTE_RECUSA");
        QVERIFY(c.dm.gravar());
        QCOMPARE(c.coluna("COD_JUV", 2).toString(), QStringLiteral("0999"));
        QCOMPARE(c.coluna("COD_JUV", 3).toString(), QStringLiteral("XXXX"));
        QVERIFY(c.bloqueada());
    }

    void rowChangedByAnotherConnectionIsNotOverwritten()
    {
        Cenario c;
        c.dm.editar();
        c.edita(3, QStringLiteral("CPF_GESTOR"), QStringLiteral("12345678909"));
        c.base.exec("UPDATE TABEMPRESA SET NOME_GESTOR = 'Outra' WHERE EMPRESA = 1");
        QVERIFY(!c.dm.gravar());
        const QStringList textos = c.seam.messageTexts();
        QCOMPARE(textos.size(), 2);
        QVERIFY2(textos[0].contains(QStringLiteral("alterado por outro usuário")), qPrintable(textos[0]));
        QCOMPARE(textos[1], kErro);
        QCOMPARE(c.coluna("CPF_GESTOR", 1).toString(), QStringLiteral("529.982.247-25"));
        QCOMPARE(c.coluna("NOME_GESTOR", 1).toString(), QStringLiteral("Outra"));
        QVERIFY(c.bloqueada());
    }

    void failureMidApplyRollsBackAndRestoresTheTrigger()
    {
        Cenario c;
        c.dm.aplicaAlteracoes = [](ClientDataSet& cds) -> int {
            cds.applyUpdates(-1);
            throw std::runtime_error("falha no meio da gravação");
        };
        c.dm.editar();
        c.edita(1, QStringLiteral("COD_JUV"), QStringLiteral("0999"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, c.dm.gravar());
        QCOMPARE(c.coluna("COD_JUV", 2).toString(), QStringLiteral("0002"));
        QVERIFY(!c.conexao.inTransaction());
        QCOMPARE(c.cds.changeCount(), 1);
        QVERIFY(c.bloqueada());
        QVERIFY(c.seam.messageTexts().isEmpty());
    }

    void withoutTheTriggerNothingIsWritten()
    {
        Cenario c;
        c.base.exec("DROP TRIGGER TU_TABEMPRESA_BLOQUEIO_ENTIDADE");
        c.dm.editar();
        c.edita(1, QStringLiteral("COD_JUV"), QStringLiteral("0999"));
        try {
            c.dm.gravar();
            QFAIL("saved without the trigger");
        } catch (const ErroExplicado& e) {
            QVERIFY2(e.text().contains(QLatin1String("TU_TABEMPRESA_BLOQUEIO_ENTIDADE")), qPrintable(e.text()));
        }
        QCOMPARE(c.coluna("COD_JUV", 2).toString(), QStringLiteral("0002"));
        QVERIFY(!c.conexao.inTransaction());
        QCOMPARE(c.cds.changeCount(), 1);
    }

    // A database made before the screen passed the lock, its trigger active or left inactive by a
    // save an older version never finished, or this version's trigger left inactive: the save brings
    // the lock up to date and on, and writes. A lock found off (an administrator may have switched it
    // off) is switched on loudly: logged, and the user told before the save's own message. A lock of
    // a rule this program does not know is never switched off: nothing is written and the trigger
    // stays as it was.
    void theLockIsBroughtUpToDateNeverSwitchedOff_data()
    {
        QTest::addColumn<QString>("gatilho");
        QTest::addColumn<bool>("inativo");
        QTest::addColumn<bool>("grava");
        QTest::newRow("older, active") << QString::fromLatin1(kGatilhoAntigo) << false << true;
        QTest::newRow("older, left inactive") << QString::fromLatin1(kGatilhoAntigo) << true << true;
        QTest::newRow("current, left inactive") << QString() << true << true;
        QTest::newRow("unknown rule")
            << QStringLiteral("CREATE OR ALTER TRIGGER TU_TABEMPRESA_BLOQUEIO_ENTIDADE FOR TABEMPRESA ACTIVE "
                              "BEFORE UPDATE POSITION 0 AS BEGIN IF (NEW.NOME = 'x') THEN "
                              "EXCEPTION E_BLOQUEIO_ENTIDADE; END")
            << false << false;
    }
    void theLockIsBroughtUpToDateNeverSwitchedOff()
    {
        QFETCH(QString, gatilho);
        QFETCH(bool, inativo);
        QFETCH(bool, grava);
        Cenario c;
        if (!gatilho.isEmpty())
            c.base.exec(gatilho);
        if (inativo)
            c.base.exec("ALTER TRIGGER TU_TABEMPRESA_BLOQUEIO_ENTIDADE INACTIVE");
        const QString fonte = c.gatilho("RDB$TRIGGER_SOURCE").toString();
        c.dm.editar();
        c.edita(1, QStringLiteral("COD_JUV"), QStringLiteral("0999"));
        if (grava) {
            if (inativo)
                QTest::ignoreMessage(
                    QtWarningMsg, QRegularExpression(QStringLiteral("TU_TABEMPRESA_BLOQUEIO_ENTIDADE estava desligado "
                                                                    "na base de dados .* e foi religado")));
            QVERIFY(c.dm.gravar());
            QStringList mensagens{
                QStringLiteral(
                    "O gatilho TU_TABEMPRESA_BLOQUEIO_ENTIDADE, que protege as entidades contra alterações, estava "
                    "desligado nesta base de dados e foi religado para gravar. Se ele foi desligado de propósito, "
                    "avise "
                    "o administrador."),
                kSucesso};
            if (!inativo)
                mensagens.removeFirst();
            QCOMPARE(c.seam.messageTexts(), mensagens);
            QCOMPARE(c.coluna("COD_JUV", 2).toString(), QStringLiteral("0999"));
            QCOMPARE(c.gatilho("RDB$TRIGGER_INACTIVE").toInt(), 0);
            QVERIFY(c.bloqueada());
            // Up to date once: the next save changes nothing in the schema.
            const QString atual = c.gatilho("RDB$TRIGGER_SOURCE").toString();
            QVERIFY(atual.contains(QLatin1String("GRAVACAO_TELA_ENTIDADE")));
            c.dm.editar();
            c.edita(1, QStringLiteral("COD_JUV"), QStringLiteral("0998"));
            QVERIFY(c.dm.gravar());
            QCOMPARE(c.gatilho("RDB$TRIGGER_SOURCE").toString(), atual);
        } else {
            QVERIFY_THROWS_EXCEPTION(ErroExplicado, c.dm.gravar());
            QCOMPARE(c.coluna("COD_JUV", 2).toString(), QStringLiteral("0002"));
            QCOMPARE(c.gatilho("RDB$TRIGGER_SOURCE").toString(), fonte);
            QCOMPARE(c.gatilho("RDB$TRIGGER_INACTIVE").toInt(), 0);
            QCOMPARE(c.cds.changeCount(), 1);
        }
        QVERIFY(!c.conexao.inTransaction());
    }

    // Two desks on a server: one holds the Prefeitura's row, so the screen's save on another desk
    // waits on it, and that desk's program is then killed in the middle of the wait. A session under
    // the lock is refused before, during and after, and the trigger is never inactive.
    void aSaveKilledWhileWaitingLeavesTheLockOn()
    {
        Cenario c(Acesso::Servidor);
        const ServidorDeTeste& servidor = ServidorDeTeste::atual();
        auto inativo = [&] { return c.gatilho("RDB$TRIGGER_INACTIVE").toInt(); };
        // Another session under the lock, on an entity nobody holds.
        auto recusada = [&] {
            try {
                TransactionGuard tr(c.programa);
                FbStatement st(tr, QStringLiteral("UPDATE TABEMPRESA SET NOME_GESTOR = 'Intruso' WHERE EMPRESA = 3"));
                st.execute();
                tr.commit();
                return false;
            } catch (const FbError& e) {
                return e.text().contains(QStringLiteral("Alteração de entidade bloqueada"));
            }
        };
        QVERIFY(recusada());

        FbDatabase mesa;
        mesa.attach(c.base.local(), servidor.programa());
        TransactionGuard segura(mesa);
        FbStatement prende(segura, QStringLiteral("UPDATE TABEMPRESA SET NOME_GESTOR = 'Mesa' WHERE EMPRESA = 1"));
        prende.execute();

        QProcess desk;
        struct Encerra
        {
            QProcess& processo;
            ~Encerra()
            {
                processo.kill();
                processo.waitForFinished();
            }
        } encerra{desk};
        desk.setProcessEnvironment(DeskProcess::environment(servidor.senhaPrograma()));
        desk.start(QCoreApplication::applicationDirPath() + QStringLiteral("/grava_entidade_processo"),
                   {c.base.local(), servidor.usuarioPrograma(), QStringLiteral("1"), QStringLiteral("0999")});
        QVERIFY2(desk.waitForStarted(), qPrintable(desk.errorString()));
        while (!desk.canReadLine() && desk.state() == QProcess::Running)
            desk.waitForReadyRead(1000);
        QCOMPARE(desk.readLine().trimmed(), QByteArray("gravando"));
        // Its update of the held row is waiting.
        QTRY_VERIFY_WITH_TIMEOUT(c.base.scalar("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 "
                                               "AND MON$SQL_TEXT STARTING WITH 'UPDATE' "
                                               "AND MON$SQL_TEXT CONTAINING 'COD_JUV' "
                                               "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION")
                                         .toInt() == 1,
                                 30000);
        QCOMPARE(desk.state(), QProcess::Running);
        QCOMPARE(inativo(), 0);
        QVERIFY(recusada());

        desk.kill();
        QVERIFY(desk.waitForFinished());
        segura.rollback();
        QCOMPARE(inativo(), 0);
        QVERIFY(recusada());
        QCOMPARE(c.coluna("COD_JUV", 1).toString(), QStringLiteral("0001"));
        QCOMPARE(c.coluna("NOME_GESTOR", 3).toString(), QString());
        mesa.detach();
    }

    void fecharReloadsAndClosesOnlyWhenBrowsing()
    {
        Cenario c;
        c.dm.editar();
        c.edita(1, QStringLiteral("COD_JUV"), QStringLiteral("0999"));
        c.tela.gravados.clear();
        QVERIFY(!c.dm.m_fechar());
        QCOMPARE(c.tela.gravados, (QStringList{"BOTAO:PEGA_ENABLED Alterar", "BOTAO:RENOMEIA Fechar Fecha&r",
                                               "BOTAO:HABILITA Alterar true", "BOTAO:HABILITA Confirmar false",
                                               "GRID:OPTIONS DBGrid1 2"}));
        QCOMPARE(c.cds.state(), ClientDataSet::State::Browse);
        QCOMPARE(c.cds.changeCount(), 0);
        QCOMPARE(c.cds.field(QStringLiteral("COD_JUV")).asString(), QStringLiteral("0002"));
        QVERIFY(c.dm.m_fechar());
    }

    void neverAddsAnEntity()
    {
        Cenario c;
        c.cds.last();
        c.cds.append();
        QCOMPARE(c.cds.state(), ClientDataSet::State::Browse);
        QCOMPARE(c.cds.recordCount(), 3);

        c.base.exec("DELETE FROM TABEMPRESA");
        c.dm.show();
        c.dm.editar(); // editing an empty list would insert
        QCOMPARE(c.cds.recordCount(), 0);
        QCOMPARE(c.cds.state(), ClientDataSet::State::Browse);
    }

    void closingTheWindow_data()
    {
        QTest::addColumn<bool>("altera");
        QTest::addColumn<bool>("posta");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("falha");
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<QStringList>("mensagens");
        const QString pergunta = QStringLiteral("Existem alterações não salvas, deseja cancelar?");
        QTest::newRow("nothing changed") << false << false << 0 << false << true << "0002" << QStringList();
        QTest::newRow("edited row, yes drops it")
            << true << false << int(DialogSeam::Yes) << false << true << "0002" << QStringList{pergunta};
        QTest::newRow("pending row, yes drops it")
            << true << true << int(DialogSeam::Yes) << false << true << "0002" << QStringList{pergunta};
        QTest::newRow("edited row, no writes it")
            << true << false << int(DialogSeam::No) << false << true << "0999" << QStringList{pergunta, kSucesso};
        QTest::newRow("no, and the write fails")
            << true << true << int(DialogSeam::No) << true << false << "0002" << QStringList{pergunta, kErro};
    }

    void closingTheWindow()
    {
        QFETCH(bool, altera);
        QFETCH(bool, posta);
        QFETCH(int, resposta);
        QFETCH(bool, falha);
        QFETCH(bool, fecha);
        QFETCH(QString, gravado);
        QFETCH(QStringList, mensagens);
        Cenario c;
        c.dm.editar();
        if (altera) {
            c.edita(1, QStringLiteral("COD_JUV"), QStringLiteral("0999"));
            if (posta)
                c.cds.post();
        }
        if (falha)
            c.dm.aplicaAlteracoes = [](ClientDataSet&) { return 1; };
        if (resposta)
            c.seam.answerMessage(DialogSeam::Button(resposta));
        QCOMPARE(c.dm.fechaJanela(), fecha);
        const QStringList textos = c.seam.messageTexts();
        QCOMPARE(textos, mensagens);
        QCOMPARE(c.coluna("COD_JUV", 2).toString(), gravado);
        QVERIFY(c.bloqueada());
    }
};

QTEST_MAIN(TestEntidade)
#include "tst_Entidade.moc"
