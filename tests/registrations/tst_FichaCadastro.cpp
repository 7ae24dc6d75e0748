/*
 * Drives the data modules of four registration screens through their common FichaCadastro
 * interface, against a test database and with recorded controls and dialogs in place of real ones.
 * Cenario seeds the tables, builds the module under test, hands it its controls and shows it. The
 * tests then insert, change, delete, cancel or close, and compare messages, focus, mode switches
 * and stored rows. The recorded edits do not follow the dataset by themselves, so a test calls
 * espelha to copy field values into them before the module reads them.
 */
#include "platform/SqlConnection.h"
#include "registrations/AcompObra.h"
#include "registrations/AditObra.h"
#include "registrations/CadObra.h"
#include "registrations/ContratoObra.h"
#include "tests/registrations/TelaGravada.h"
#include "tests/support/RecordingDialogSeam.h"
#include "tests/support/TableSeed.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

#include <memory>

namespace {

// The four works screens, driven through their data modules with a recorded screen.
enum class Tela { Obra, Contrato, Acompanhamento, Aditivo };

QString tabela(Tela t)
{
    switch (t) {
    case Tela::Obra:
        return QStringLiteral("JUVYK_OBRA");
    case Tela::Contrato:
        return QStringLiteral("JUVYK_CONTOBRA");
    case Tela::Acompanhamento:
        return QStringLiteral("JUVYK_ACOMPOBRA");
    case Tela::Aditivo:
        return QStringLiteral("JUVYK_ADITOBRA");
    }
    // Every enumerator returns above; this covers a value outside the enum.
    return {};
}

// Two entities; work 1 with contracts 1 and 2, work 2 with none; contract 1 with an event and an
// amendment. Every key comes from the triggers, so the next of each table is 3 (works, contracts)
// or 2 (events, amendments).
struct Cenario
{
    Tela t;
    TestDatabase base;
    // Built from base, so base has to be declared above it.
    SqlConnection conexao{base.db()};
    RecordingDialogSeam seam;
    TelaGravada tela;
    // Declared after the connection and the recorded screen it works with, so it is destroyed
    // before them.
    std::unique_ptr<FichaCadastro> dm;
    QVector<bool> modos; // every switch of the screen: true edit, false browse
    // The edits the module reads, each with its field: the recorded screen shows the field's text.
    QVector<QPair<QString, QString>> edits;
    // A valid record: field and value.
    QVector<QPair<QString, QString>> valido;
    QString livre; // a text field no check looks at
    // The recorded click of this button stands for the finder opening; tests put a counter or a
    // pick behind it.
    QString botaoLocalizar;
    // The edit whose text validaCodigo looks up.
    QString editCodigo;

    explicit Cenario(Tela qual) : t(qual)
    {
        // The inserts below refer to each other by literal keys, so their order counts: 'Ponte'
        // has to go in first to be work 1, which both contracts name.
        TableSeed(base).entity(1, "Prefeitura Municipal de Exemplo").entity(2, "Câmara Municipal de Exemplo");
        base.exec("INSERT INTO JUVYK_OBRA (CODIGO, DESCRICAO, OBJETIVO, LOCALIZACAO, CODCIDADE, EMPRESA, MES, ANO) "
                  "VALUES (0, 'Ponte', 'Ligação', 'Ribeirão', '354980', 1, '01', '2020')");
        base.exec("INSERT INTO JUVYK_OBRA (CODIGO, DESCRICAO, OBJETIVO, LOCALIZACAO, CODCIDADE, EMPRESA, MES, ANO) "
                  "VALUES (0, 'Escola', 'Vagas', 'Bairro Novo', '354980', 2, '01', '2020')");
        base.exec("INSERT INTO JUVYK_CONTOBRA (CODIGO, CODOBRA, SERVICO, MES, ANO) "
                  "VALUES (0, 1, 'Fundações', '02', '2020')");
        base.exec("INSERT INTO JUVYK_CONTOBRA (CODIGO, CODOBRA, SERVICO, MES, ANO) "
                  "VALUES (0, 1, 'Tabuleiro', '02', '2020')");
        base.exec("INSERT INTO JUVYK_ACOMPOBRA (CODIGO, CODCONTOBRA, DATAEVENTO, RESPONSAVEIS, SITOBRA) "
                  "VALUES (0, 1, '2020-02-10', 'Eng. Fiscal', '3')");
        base.exec("INSERT INTO JUVYK_ADITOBRA (CODIGO, CODCONTOBRA, NUMEROADITIVO) VALUES (0, 1, '01')");
        // Fetches a recorded control by name. The same name comes back in the focus marks, such as
        // "EDIT:FOCO DbEdit4".
        const auto c = [this](const char* nome) { return tela.controle(QString::fromLatin1(nome)); };
        switch (t) {
        case Tela::Obra: {
            auto m = std::make_unique<CadObra>(conexao);
            // The controls are given by position, and the order differs between the classes: here
            // confirm, close, cancel, but in ContratoObra ok, cancel, close. They are set before
            // the move into dm, while the concrete type is still at hand.
            m->m_tela = {c("BtnIncluir"),  c("BtnAlterar"), c("BtnExcluir"), c("BtnConfirmar"), c("BtnFechar"),
                         c("BtnCancelar"), c("DbEdit4"),    c("DbEdit2"),    c("DbEdit3"),      c("DbEdit5"),
                         c("DbEdit15"),    c("DbEdit16"),   c("locempresa")};
            dm = std::move(m);
            edits = {{"DbEdit4", "EMPRESA"},   {"DbEdit2", "OBJETIVO"}, {"DbEdit3", "LOCALIZACAO"},
                     {"DbEdit5", "CODCIDADE"}, {"DbEdit15", "MES"},     {"DbEdit16", "ANO"}};
            // Foreign key values in these lists name seeded rows, here entity 2, so a save of the
            // valid record is not refused by the database.
            valido = {{"EMPRESA", "2"}, {"OBJETIVO", "Drenagem"}, {"LOCALIZACAO", "Rua A"}, {"CODCIDADE", "354980"},
                      {"MES", "03"},    {"ANO", "2020"}};
            livre = QStringLiteral("OBS");
            botaoLocalizar = QStringLiteral("locempresa");
            editCodigo = QStringLiteral("DbEdit4");
            break;
        }
        case Tela::Contrato: {
            auto m = std::make_unique<ContratoObra>(conexao);
            m->m_tela = {c("BtnIncluir"), c("BtnAlterar"), c("BtnExcluir"), c("BtnOk"),  c("BtnCancel"),
                         c("BtnFechar"),  c("EdtObra"),    c("EdtMes"),     c("EdtAno"), c("LocContrato")};
            dm = std::move(m);
            edits = {{"EdtObra", "CODOBRA"}, {"EdtMes", "MES"}, {"EdtAno", "ANO"}};
            // Work 2 has no contract in the seed, and the seeded contracts both belong to work 1.
            valido = {{"CODOBRA", "2"}, {"MES", "04"}, {"ANO", "2020"}};
            livre = QStringLiteral("SERVICO");
            botaoLocalizar = QStringLiteral("LocContrato");
            editCodigo = QStringLiteral("EdtObra");
            break;
        }
        case Tela::Acompanhamento: {
            auto m = std::make_unique<AcompObra>(conexao);
            m->m_tela = {c("BtnIncluir"), c("BtnAlterar"),     c("BtnExcluir"),  c("BtnOk"),          c("BtnCancel"),
                         c("BtnFechar"),  c("BtnLocContrato"), c("EdtContrato"), c("EdtResponsavel"), c("EdDtEvento")};
            dm = std::move(m);
            // DATAEVENTO has no pair here, so espelha leaves the date control EdDtEvento alone.
            edits = {{"EdtContrato", "CODCONTOBRA"}, {"EdtResponsavel", "RESPONSAVEIS"}};
            // The date goes in as day/month/year text through setString, while the seed above
            // writes it to the database as year-month-day.
            valido = {{"CODCONTOBRA", "2"}, {"RESPONSAVEIS", "Eng. Fiscal"}, {"DATAEVENTO", "15/03/2020"}};
            livre = QStringLiteral("JUSTIFICATIVA");
            botaoLocalizar = QStringLiteral("BtnLocContrato");
            editCodigo = QStringLiteral("EdtContrato");
            break;
        }
        case Tela::Aditivo: {
            auto m = std::make_unique<AditObra>(conexao);
            m->m_tela = {c("BtnIncluir"),  c("BtnAlterar"), c("BtnExcluir"), c("BtnConfirmar"),      c("BtnFechar"),
                         c("BtnCancelar"), c("EdContrato"), c("EdNumAdit"),  c("BtnLocAditContrato")};
            dm = std::move(m);
            edits = {{"EdContrato", "CODCONTOBRA"}, {"EdNumAdit", "NUMEROADITIVO"}};
            valido = {{"CODCONTOBRA", "2"}, {"NUMEROADITIVO", "02"}};
            livre = QStringLiteral("MOTIVO");
            botaoLocalizar = QStringLiteral("BtnLocAditContrato");
            editCodigo = QStringLiteral("EdContrato");
            break;
        }
        }
        // Hooked up before show, because the switch to browse mode made by show is the first entry
        // the tests expect in modos.
        dm->mudaModo = [this](bool edicao) { modos << edicao; };
        dm->show();
    }

    ClientDataSet& cds() { return dm->cds(); }
    // Any state but Browse counts, so this is true for a new record as well as for one being
    // changed.
    bool editando() { return cds().state() != ClientDataSet::State::Browse; }

    // What the data-aware edits would show.
    void espelha()
    {
        // Only the fields listed in edits are copied, and text a test typed straight into one of
        // those controls is overwritten with the field's value.
        for (const auto& e : qAsConst(edits))
            tela.texto[e.first] = cds().field(e.second).asString();
    }
    void escreve(const QString& campo, const QString& valor)
    {
        // Takes the name of the field, not of the control. The dataset has to be inserting or
        // editing, so incluir or alterar comes first.
        cds().field(campo).setString(valor);
        espelha();
    }
    void preencheValido()
    {
        // Sets every field first and copies to the edits once at the end. The field in livre is
        // not among them and keeps what it had.
        for (const auto& v : qAsConst(valido))
            cds().field(v.first).setString(v.second);
        espelha();
    }
    // Counts in the table and not in the dataset, so a record still being typed is not included.
    int linhas() { return base.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela(t)).toInt(); }
    QVariant valorNoBanco(const QString& campo, qint64 codigo)
    {
        // Reads the stored value, which can differ from what the dataset holds. Field and table
        // names become part of the text; only the key is bound.
        return base.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE CODIGO = ?").arg(campo, tabela(t)), {codigo});
    }
    qint64 codigo() { return cds().field(QStringLiteral("CODIGO")).asInteger(); }
    // Moves the current record, which is the one alterar and excluir then work on.
    void vaiPara(qint64 codigo) { QVERIFY(cds().locate(QStringLiteral("CODIGO"), codigo)); }
};

void adicionaTelas()
{
    // The column has to be called t, since QFETCH finds it by the name of the variable.
    QTest::addColumn<Tela>("t");
    QTest::newRow("obra") << Tela::Obra;
    QTest::newRow("contrato") << Tela::Contrato;
    QTest::newRow("acompanhamento") << Tela::Acompanhamento;
    QTest::newRow("aditivo") << Tela::Aditivo;
}

// Indexed by int(Tela), so the order has to follow the enum: Tela::Aditivo is 3 and picks
// "Aditamento Gravado com Sucesso!!!".
const char* const kGravado[] = {"Obra Gravada com Sucesso!!!", "Contrato Gravado com Sucesso!!!",
                                "Acompanhamento da obra Gravado com Sucesso!!!", "Aditamento Gravado com Sucesso!!!"};

} // namespace

// Makes Tela known to Qt's metatype system, through which test columns carry their values. The
// macro belongs at global scope, after the unnamed namespace has closed.
Q_DECLARE_METATYPE(Tela)

class TestFichaCadastro : public QObject
{
    Q_OBJECT

private slots:
    void newRowShowsItsKeyAndIsEditedInPlace_data() { adicionaTelas(); }
    void newRowShowsItsKeyAndIsEditedInPlace()
    {
        QFETCH(Tela, t);
        Cenario c(t);
        const int antes = c.linhas();
        c.dm->incluir();
        // Until it is saved a new record holds 0, the value for which the database assigns a key.
        QCOMPARE(c.codigo(), 0);
        c.preencheValido();
        QVERIFY(c.dm->confirmar());
        // Read from the dataset after the save and then looked up in the table, which shows that
        // the key on the screen is the one stored.
        const qint64 codigo = c.codigo();
        QCOMPARE_NE(codigo, 0);
        QCOMPARE(c.cds().changeCount(), 0);
        QCOMPARE(c.valorNoBanco(QStringLiteral("CODIGO"), codigo).toLongLong(), codigo);
        QCOMPARE(c.linhas(), antes + 1);

        // Changes the record just saved without listing the table again. The key has to stay the
        // same and the row count must not grow a second time.
        QVERIFY(c.dm->alterar());
        c.escreve(c.livre, QStringLiteral("Alterado"));
        QVERIFY(c.dm->confirmar());
        QCOMPARE(c.codigo(), codigo);
        QCOMPARE(c.valorNoBanco(c.livre, codigo).toString(), QStringLiteral("Alterado"));
        QCOMPARE(c.linhas(), antes + 1);
        // One message for the insert and one for the change, with the same text.
        QCOMPARE(c.seam.messageTexts(), QStringList(2, QString::fromUtf8(kGravado[int(t)])));
        // In order: show, incluir, confirmar, alterar, confirmar.
        QCOMPARE(c.modos, (QVector<bool>{false, true, false, true, false}));
        QVERIFY(!c.conexao.inTransaction());
    }

    // Each row blanks one field of a valid record and names the message, the control that gets the
    // focus and the icon.
    void requiredFields_data()
    {
        QTest::addColumn<Tela>("t");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<int>("icone");
        const int info = DialogSeam::Information;
        QTest::newRow("obra: entidade") << Tela::Obra << "EMPRESA"
                                        << "Campo Entidade Obrigatório!!!"
                                        << "EDIT:FOCO DbEdit4" << info;
        QTest::newRow("obra: objetivo") << Tela::Obra << "OBJETIVO"
                                        << "Campo Objetivo da Obra Obrigatório!!!"
                                        << "EDIT:FOCO DbEdit2" << info;
        QTest::newRow("obra: localização") << Tela::Obra << "LOCALIZACAO"
                                           << "Campo Localização da Obra Obrigatório!!!"
                                           << "EDIT:FOCO DbEdit3" << info;
        QTest::newRow("obra: cidade") << Tela::Obra << "CODCIDADE"
                                      << "Campo Código da Cidade Obrigatório!!!"
                                      << "EDIT:FOCO DbEdit5" << info;
        QTest::newRow("obra: mês") << Tela::Obra << "MES"
                                   << "Campo Mês Obrigatório!!!"
                                   << "EDIT:FOCO DbEdit15" << info;
        QTest::newRow("obra: ano") << Tela::Obra << "ANO"
                                   << "Campo Ano Obrigatório!!!"
                                   << "EDIT:FOCO DbEdit16" << info;
        QTest::newRow("contrato: obra") << Tela::Contrato << "CODOBRA"
                                        << "Campo Obra Obrigatório!!!"
                                        << "EDIT:FOCO EdtObra" << info;
        QTest::newRow("contrato: mês") << Tela::Contrato << "MES"
                                       << "Campo Mês Obrigatório!!!"
                                       << "EDIT:FOCO EdtMes" << info;
        QTest::newRow("contrato: ano") << Tela::Contrato << "ANO"
                                       << "Campo Ano Obrigatório!!!"
                                       << "EDIT:FOCO EdtAno" << info;
        QTest::newRow("acompanhamento: contrato") << Tela::Acompanhamento << "CODCONTOBRA"
                                                  << "Campo Codigo do Contrato Obrigatório!!!"
                                                  << "EDIT:FOCO EdtContrato" << info;
        QTest::newRow("acompanhamento: responsável") << Tela::Acompanhamento << "RESPONSAVEIS"
                                                     << "Campo Responsável Obrigatório!!!"
                                                     << "EDIT:FOCO EdtResponsavel" << info;
        // The focus mark starts with DATE here because the control is a date control and not an
        // edit.
        QTest::newRow("acompanhamento: data") << Tela::Acompanhamento << "DATAEVENTO"
                                              << "Campo Data Evento Obrigatório!!!"
                                              << "DATE:FOCO EdDtEvento" << info;
        // The amendment screen shows its two messages with the Warning icon, where the other
        // screens use Information.
        QTest::newRow("aditivo: contrato") << Tela::Aditivo << "CODCONTOBRA"
                                           << "Campo Código do Contrato Obrigatório!!!"
                                           << "EDIT:FOCO EdContrato" << int(DialogSeam::Warning);
        QTest::newRow("aditivo: número") << Tela::Aditivo << "NUMEROADITIVO"
                                         << "Campo Número do Aditivo Obrigatório!!!"
                                         << "EDIT:FOCO EdNumAdit" << int(DialogSeam::Warning);
    }
    void requiredFields()
    {
        QFETCH(Tela, t);
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        QFETCH(int, icone);
        Cenario c(t);
        const int antes = c.linhas();
        c.dm->incluir();
        // Everything is valid first, so the field blanked next is the only thing that can stop the
        // save.
        c.preencheValido();
        // Blanks count as empty.
        c.escreve(campo, QStringLiteral("  "));
        // incluir may have recorded focus marks of its own; after clearing, the last one comes
        // from confirmar.
        c.tela.gravados.clear();
        QVERIFY(!c.dm->confirmar());
        QCOMPARE(c.seam.messageTexts(), QStringList{mensagem});
        QCOMPARE(int(c.seam.messages().constFirst().icon), icone);
        QCOMPARE(c.tela.gravados.constLast(), foco);
        // The refused record stays open for correction: still inserting, still in edit mode, and
        // nothing added to the table.
        QCOMPARE(c.cds().state(), ClientDataSet::State::Insert);
        QCOMPARE(c.modos.constLast(), true);
        QCOMPARE(c.linhas(), antes);
    }

    void deletes_data()
    {
        QTest::addColumn<Tela>("t");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("excluiu");
        // In the seed, work 1 and contract 1 have children while work 2 and contract 2 have none,
        // so the key alone decides between refusal and success.
        QTest::newRow("obra com contrato")
            << Tela::Obra << 1 << "Erro ao Excluir a Obra! Verifique se existem Contratos vinculados a esta Obra!"
            << false;
        QTest::newRow("obra sem contrato") << Tela::Obra << 2 << "Obra Excluído com Sucesso!!!" << true;
        QTest::newRow("contrato com acompanhamento")
            << Tela::Contrato << 1
            << "Erro ao Excluir o Contrato, verifique se existe algum acompanhamento vinculado a ele!!!" << false;
        QTest::newRow("contrato sem vínculos") << Tela::Contrato << 2 << "Contrato Excluído com Sucesso!!!" << true;
        QTest::newRow("acompanhamento") << Tela::Acompanhamento << 1 << "Acompanhamento Excluído com Sucesso!!!"
                                        << true;
        QTest::newRow("aditivo") << Tela::Aditivo << 1 << "Aditamento Excluído com Sucesso!!!" << true;
    }
    void deletes()
    {
        QFETCH(Tela, t);
        QFETCH(int, codigo);
        QFETCH(QString, mensagem);
        QFETCH(bool, excluiu);
        Cenario c(t);
        const int antes = c.linhas();
        c.vaiPara(codigo);
        // The answer has to be queued before excluir asks for confirmation.
        c.seam.answerMessage(DialogSeam::Yes);
        c.dm->excluir();
        // The confirmation question comes first in the list, so only the last message is compared.
        QCOMPARE(c.seam.messageTexts().constLast(), mensagem);
        QCOMPARE(c.linhas(), excluiu ? antes - 1 : antes);
        // A refused row is listed again and nothing stays pending.
        QCOMPARE(c.cds().recordCount(), c.linhas());
        // Finding the key again is right only after a refusal: a deleted record must be gone from
        // the list as well as from the table.
        QCOMPARE(c.cds().locate(QStringLiteral("CODIGO"), codigo), !excluiu);
        QCOMPARE(c.cds().changeCount(), 0);
        QVERIFY(!c.conexao.inTransaction());

        // The next valid save goes through.
        c.dm->incluir();
        c.preencheValido();
        QVERIFY(c.dm->confirmar());
        // The save adds one row to what the delete left. With two contracts, deleting contract 2
        // gives 2 - 1 + 1 = 2, and the refused delete of contract 1 gives 2 + 1 = 3.
        QCOMPARE(c.linhas(), excluiu ? antes : antes + 1);
    }

    void deleteAnsweredNoOrOnAnEmptyList()
    {
        Cenario c(Tela::Aditivo);
        c.seam.answerMessage(DialogSeam::No);
        c.dm->excluir();
        // After a No the question is the only message and the one seeded amendment is still there.
        QCOMPARE(c.seam.messageTexts(), QStringList{"Deseja realmente Excluir o Aditamento?"});
        QCOMPARE(c.linhas(), 1);

        c.base.exec("DELETE FROM JUVYK_ADITOBRA");
        // The row was deleted behind the module's back, so the dataset is closed and shown again
        // to make it read the empty table.
        c.cds().close();
        c.dm->show();
        c.seam.clear();
        c.dm->excluir();
        // No answer is queued this time: on an empty list the module has to report it without
        // asking for confirmation.
        QCOMPARE(c.seam.messageTexts(), QStringList{"Não existem Aditamentos para excluir!!!"});
    }

    // Cad/Contrato stay in edit mode after the message; follow-up and amendment end in browse mode.
    void alterarOnAnEmptyList_data()
    {
        QTest::addColumn<Tela>("t");
        QTest::addColumn<bool>("edicao");
        QTest::newRow("obra") << Tela::Obra << true;
        QTest::newRow("contrato") << Tela::Contrato << true;
        QTest::newRow("acompanhamento") << Tela::Acompanhamento << false;
        QTest::newRow("aditivo") << Tela::Aditivo << false;
    }
    void alterarOnAnEmptyList()
    {
        QFETCH(Tela, t);
        QFETCH(bool, edicao);
        Cenario c(t);
        // All four tables are emptied whatever the screen, children before parents so that no
        // foreign key refuses.
        c.base.exec("DELETE FROM JUVYK_ACOMPOBRA");
        c.base.exec("DELETE FROM JUVYK_ADITOBRA");
        c.base.exec("DELETE FROM JUVYK_CONTOBRA");
        c.base.exec("DELETE FROM JUVYK_OBRA");
        c.cds().close();
        c.dm->show();
        QVERIFY(!c.dm->alterar());
        QCOMPARE(c.seam.messageTexts(), QStringList{"Não existem registros para alterar!!!"});
        QCOMPARE(c.modos.constLast(), edicao);
        // The dataset stays in Browse on every screen, even where the recorded mode says edit:
        // with no record there is nothing to open for editing.
        QVERIFY(!c.editando());
    }

    void newFollowUpEventStartsAwaitingTheContractor()
    {
        Cenario c(Tela::Acompanhamento);
        c.dm->incluir();
        // The test writes nothing to SITOBRA, so the 1 comes from incluir. The seeded event has 3,
        // which rules out a value carried over from it.
        QCOMPARE(c.cds().field(QStringLiteral("SITOBRA")).asString(), QStringLiteral("1"));
        QCOMPARE(c.tela.gravados.constLast(), QStringLiteral("EDIT:FOCO EdtContrato"));
    }

    // An unknown contract: the follow-up empties it before the finder, the amendment keeps it.
    void unknownContract_data()
    {
        QTest::addColumn<Tela>("t");
        QTest::addColumn<QString>("fica");
        QTest::addColumn<QString>("mensagem");
        // The messages differ because of what is left in the field: an emptied code fails the
        // required field check, while a kept 99 gets as far as the database.
        QTest::newRow("acompanhamento") << Tela::Acompanhamento << ""
                                        << "Campo Codigo do Contrato Obrigatório!!!";
        QTest::newRow("aditivo") << Tela::Aditivo << "99"
                                 << "Erro ao Gravar o Aditamento!!!";
    }
    void unknownContract()
    {
        QFETCH(Tela, t);
        QFETCH(QString, fica);
        QFETCH(QString, mensagem);
        Cenario c(t);
        const int antes = c.linhas();
        int abertos = 0;
        c.tela.cliques[c.botaoLocalizar] = [&] { ++abertos; }; // the finder is cancelled
        c.dm->incluir();
        c.preencheValido();
        // The seed has contracts 1 and 2 only, so 99 is unknown.
        c.escreve(QStringLiteral("CODCONTOBRA"), QStringLiteral("99"));
        c.dm->validaCodigo();
        QCOMPARE(abertos, 1);
        QCOMPARE(c.cds().field(QStringLiteral("CODCONTOBRA")).asString(), fica);
        // validaCodigo may have emptied the field, and the edit has to show that before confirmar
        // reads it.
        c.espelha();
        // Confirming does not look the code up again: the foreign key refuses what was kept.
        QVERIFY(!c.dm->confirmar());
        QCOMPARE(abertos, 1);
        QCOMPARE(c.seam.messageTexts(), QStringList{mensagem});
        QCOMPARE(c.linhas(), antes);
        QVERIFY(!c.conexao.inTransaction());
        // Still editing what was typed; a contract picked in the finder then saves.
        QVERIFY(c.editando());
        QCOMPARE(c.modos.constLast(), true);
        // Hands over contract 2 the way a pick in the finder does; it replaces both the empty code
        // and the 99.
        c.dm->escolhe(QStringLiteral("2"));
        c.espelha();
        QVERIFY(c.dm->confirmar());
        QCOMPARE(c.linhas(), antes + 1);
        QCOMPARE(c.valorNoBanco(QStringLiteral("CODCONTOBRA"), c.codigo()).toInt(), 2);
    }

    // After an unknown entity and a cancelled finder the user may leave the code's edit again and go
    // on filling the others: the finder opens once for that code, again for another unknown one,
    // and the save refuses the code as before.
    void cancelledFinderLetsTheUserLeave()
    {
        Cenario c(Tela::Obra);
        int abertos = 0;
        c.tela.cliques[c.botaoLocalizar] = [&] { ++abertos; };
        c.dm->incluir();
        c.preencheValido();
        c.escreve(QStringLiteral("EMPRESA"), QStringLiteral("7"));
        // Leaving the edit six times with the same unknown 7 must count as one opening.
        for (int saidas = 0; saidas < 6; ++saidas)
            c.dm->validaCodigo();
        QCOMPARE(abertos, 1);
        c.escreve(QStringLiteral("EMPRESA"), QStringLiteral("8"));
        c.dm->validaCodigo();
        c.dm->validaCodigo();
        QCOMPARE(abertos, 2);
        QVERIFY(!c.dm->confirmar());
        QCOMPARE(c.seam.messageTexts(), QStringList{"Erro ao Gravar esta Obra!!!"});
        // A known code clears it: the next unknown one opens the finder again.
        c.escreve(QStringLiteral("EMPRESA"), QStringLiteral("2"));
        // The finder already opened for 8 once. Entity 2 exists and makes the module forget that,
        // so the openings are one for 7, one for 8 and one more for 8.
        c.dm->validaCodigo();
        c.escreve(QStringLiteral("EMPRESA"), QStringLiteral("8"));
        c.dm->validaCodigo();
        QCOMPARE(abertos, 3);
    }

    // A single-line text refuses a NUL, a line break or another control character, and a character
    // outside Windows-1252, with a message naming the field and why; nothing is written and the
    // record stays as typed. What the database already holds never stops a save.
    void textsTheDatabaseCannotStoreAreRefused_data()
    {
        QTest::addColumn<Tela>("t");
        QTest::addColumn<QString>("texto");
        // Only a part of the message, which is searched for and not compared whole.
        QTest::addColumn<QString>("motivo");
        const QString controle = QStringLiteral("não aceita quebras de linha");
        QTest::newRow("obra, NUL") << Tela::Obra << QStringLiteral("Ponte") + QChar(u'\0') + QStringLiteral("sul")
                                   << controle;
        QTest::newRow("contrato, line break") << Tela::Contrato << QStringLiteral("Fundações\r\nTabuleiro") << controle;
        QTest::newRow("acompanhamento, line feed") << Tela::Acompanhamento << QStringLiteral("a\nb") << controle;
        // The character has no place in Windows-1252, and the message is expected to quote it.
        QTest::newRow("aditivo, outside the code page")
            << Tela::Aditivo << QStringLiteral("Prazo 中") << "não grava: 中";
    }
    void textsTheDatabaseCannotStoreAreRefused()
    {
        QFETCH(Tela, t);
        QFETCH(QString, texto);
        QFETCH(QString, motivo);
        Cenario c(t);
        const int antes = c.linhas();
        c.dm->incluir();
        c.preencheValido();
        c.escreve(c.livre, texto);
        QVERIFY(!c.dm->confirmar());
        QCOMPARE(c.seam.messageTexts().size(), 1);
        const QString mensagem = c.seam.messageTexts().first();
        // The message has to name the field as well as the reason, for example OBS on the works
        // screen.
        QVERIFY2(mensagem.contains(c.livre) && mensagem.contains(motivo), qPrintable(mensagem));
        QCOMPARE(c.linhas(), antes);
        QVERIFY(c.editando());
        QCOMPARE(c.cds().field(c.livre).asString(), texto);

        // Corrected, it saves; a line break the database already held in another record's text
        // does not stop a change of that record.
        c.escreve(c.livre, QStringLiteral("Corrigido"));
        QVERIFY(c.dm->confirmar());
        // Written straight to the table, past the module's check, to stand for text that was
        // stored before.
        c.base.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE CODIGO = 1").arg(tabela(t), c.livre),
                    {QStringLiteral("antigo\r\ntexto")});
        // Makes the module read the table again, so that record 1 is edited with the text written
        // just above.
        c.dm->cancelar();
        c.vaiPara(1);
        QVERIFY(c.dm->alterar());
        // Changes other fields but leaves the one with the line break untouched, so the save must
        // go through and the old text must come back unchanged.
        c.preencheValido();
        c.seam.clear();
        QVERIFY(c.dm->confirmar());
        QCOMPARE(c.valorNoBanco(c.livre, 1).toString(), QStringLiteral("antigo\r\ntexto"));
    }

    // The last column says whether the finder opens, which happens when a typed code matches no
    // row. An empty edit is not looked up.
    void typedCodeIsLookedUpBound_data()
    {
        QTest::addColumn<Tela>("t");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("abre");
        QTest::newRow("entidade existente") << Tela::Obra << "2" << false;
        // A leading sign is accepted: "+1" finds entity 1.
        QTest::newRow("entidade com sinal") << Tela::Obra << "+1" << false;
        QTest::newRow("entidade ausente") << Tela::Obra << "7" << true;
        QTest::newRow("vazio") << Tela::Obra << "" << false;
        // Pasted into the SQL text this would match rows and keep the finder closed. Bound as a
        // value it is just a code that does not exist.
        QTest::newRow("aspas") << Tela::Obra << "1' OR '1'='1" << true;
        QTest::newRow("letra") << Tela::Obra << "A" << true;
        // Larger than a 32-bit integer can hold (2147483647); it has to count as unknown and not
        // raise an error.
        QTest::newRow("grande demais") << Tela::Obra << "99999999999" << true;
        QTest::newRow("obra existente") << Tela::Contrato << "1" << false;
        QTest::newRow("obra com aspas") << Tela::Contrato << "1'" << true;
        QTest::newRow("contrato existente") << Tela::Acompanhamento << "2" << false;
        QTest::newRow("contrato com letra") << Tela::Acompanhamento << "2x" << true;
        QTest::newRow("contrato com aspas") << Tela::Aditivo << "'" << true;
    }
    void typedCodeIsLookedUpBound()
    {
        QFETCH(Tela, t);
        QFETCH(QString, texto);
        QFETCH(bool, abre);
        Cenario c(t);
        int abertos = 0;
        c.tela.cliques[c.botaoLocalizar] = [&] { ++abertos; };
        c.dm->incluir();
        // Typed into the control and not into the field, since validaCodigo reads the edit.
        // Calling espelha here would replace it with the field's value.
        c.tela.texto[c.editCodigo] = texto;
        c.dm->validaCodigo();
        QCOMPARE(abertos, abre ? 1 : 0);
        // An unknown or malformed code opens the finder without any message.
        QVERIFY(c.seam.messageTexts().isEmpty());
    }

    void finderPickEditsTheCurrentRecord()
    {
        // Right after "Alterar" a work picked in the finder changes the contract being edited.
        Cenario c(Tela::Contrato);
        // Contract 2 belongs to work 1 in the seed, so a stored 2 at the end can only come from
        // the pick.
        c.vaiPara(2);
        c.tela.cliques[QStringLiteral("LocContrato")] = [&] { c.dm->escolhe(QStringLiteral("2")); };
        QVERIFY(c.dm->alterar());
        // There is no work 8, so validaCodigo clicks the finder button, and the handler above
        // picks work 2 within that same call.
        c.tela.texto[QStringLiteral("EdtObra")] = QStringLiteral("8");
        c.dm->validaCodigo();
        // Brings the picked 2 into EdtObra, which still shows the typed 8.
        c.espelha();
        QVERIFY(c.dm->confirmar());
        QCOMPARE(c.valorNoBanco(QStringLiteral("CODOBRA"), 2).toInt(), 2);
    }

    void cancelarDropsTheRecordAndRereads()
    {
        Cenario c(Tela::Obra);
        c.dm->incluir();
        c.preencheValido();
        // Changes a stored work while the new one is still being typed; only a fresh read after
        // cancelar can show this text.
        c.base.exec("UPDATE JUVYK_OBRA SET OBS = 'lido de novo' WHERE CODIGO = 2");
        c.dm->cancelar();
        QCOMPARE(c.cds().state(), ClientDataSet::State::Browse);
        // The two seeded works; the record being typed is gone.
        QCOMPARE(c.cds().recordCount(), 2);
        c.vaiPara(2);
        QCOMPARE(c.cds().field(QStringLiteral("OBS")).asString(), QStringLiteral("lido de novo"));
        QCOMPARE(c.modos.constLast(), false);
        QCOMPARE(c.linhas(), 2);
    }

    // Closing the screen by its window while a record is being inserted or edited.
    void closingTheWindow_data()
    {
        QTest::addColumn<Tela>("t");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("resposta"); // 0: nothing asked
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<int>("novas");
        QTest::addColumn<QString>("mensagem");
        const int sim = DialogSeam::Yes;
        const int nao = DialogSeam::No;
        // The first three cases have nothing typed, so no question is expected, even when the
        // dataset is already inserting or editing.
        QTest::newRow("navegando") << Tela::Obra << "navegando" << 0 << true << 0 << "";
        QTest::newRow("logo após incluir") << Tela::Contrato << "incluir" << 0 << true << 0 << "";
        QTest::newRow("alterar sem mudança") << Tela::Acompanhamento << "alterar" << 0 << true << 0 << "";
        QTest::newRow("digitado, não") << Tela::Contrato << "valido" << nao << true << 0 << "";
        QTest::newRow("digitado, sim") << Tela::Contrato << "valido" << sim << true << 1
                                       << "Contrato Gravado com Sucesso!!!";
        // Answering yes to a save that fails keeps the screen open, whether a required field or
        // the database stopped it.
        QTest::newRow("digitado, sim, falta campo")
            << Tela::Aditivo << "incompleto" << sim << false << 0 << "Campo Número do Aditivo Obrigatório!!!";
        QTest::newRow("digitado, sim, recusado")
            << Tela::Obra << "recusado" << sim << false << 0 << "Erro ao Gravar esta Obra!!!";
        // A change saves without adding a row, so novas is 0.
        QTest::newRow("alterado, sim") << Tela::Acompanhamento << "alterado" << sim << true << 0
                                       << "Acompanhamento da obra Gravado com Sucesso!!!";
    }
    void closingTheWindow()
    {
        QFETCH(Tela, t);
        QFETCH(QString, caso);
        QFETCH(int, resposta);
        QFETCH(bool, fecha);
        QFETCH(int, novas);
        QFETCH(QString, mensagem);
        Cenario c(t);
        const int antes = c.linhas();
        // Both cases open the current record, which is event 1, the only one in the seed.
        if (caso == QLatin1String("alterar") || caso == QLatin1String("alterado")) {
            QVERIFY(c.dm->alterar());
            c.espelha();
            if (caso == QLatin1String("alterado"))
                c.escreve(c.livre, QStringLiteral("Alterado"));
        } else if (caso != QLatin1String("navegando")) {
            c.dm->incluir();
            if (caso != QLatin1String("incluir"))
                c.preencheValido();
            if (caso == QLatin1String("incompleto"))
                c.escreve(QStringLiteral("NUMEROADITIVO"), QString());
            if (caso == QLatin1String("recusado"))
                c.escreve(QStringLiteral("EMPRESA"), QStringLiteral("77"));
        }
        // An answer is queued only where a question is expected, so a question asked in the other
        // cases shows up in the message list.
        if (resposta)
            c.seam.answerMessage(DialogSeam::Button(resposta));
        // Asks the question, saves on a yes, and tells whether the window may close.
        QCOMPARE(c.dm->podeFechar(), fecha);
        QStringList esperadas;
        if (resposta)
            esperadas << QStringLiteral("Existem alterações não salvas, deseja salvar?");
        // The outcome of the save comes after the question; a no leaves the question alone in the
        // list.
        if (!mensagem.isEmpty())
            esperadas << mensagem;
        QCOMPARE(c.seam.messageTexts(), esperadas);
        QCOMPARE(c.linhas(), antes + novas);
        // Closing ends the editing even when the typed record is dropped, and a refused close
        // leaves it open for correction.
        QCOMPARE(c.editando(), !fecha);
        // A queued answer left over would mean that the question was never asked.
        QCOMPARE(c.seam.unusedAnswers(), 0);
        if (caso == QLatin1String("alterado"))
            QCOMPARE(c.valorNoBanco(c.livre, 1).toString(), QStringLiteral("Alterado"));
    }

    // Another user changes the work after this screen read it: a save that would overwrite what
    // they wrote is refused; one that writes other columns keeps both changes.
    void staleSave_data()
    {
        // The column the other user writes; this screen changes OBS in both cases.
        QTest::addColumn<QString>("outro");
        QTest::addColumn<bool>("grava");
        QTest::newRow("same column") << "OBS" << false;
        QTest::newRow("another column") << "OBJETIVO" << true;
    }
    void staleSave()
    {
        QFETCH(QString, outro);
        QFETCH(bool, grava);
        Cenario c(Tela::Obra);
        c.vaiPara(1);
        QVERIFY(c.dm->alterar());
        // Runs after the module has read work 1, so the dataset still holds the old values.
        c.base.exec(QStringLiteral("UPDATE JUVYK_OBRA SET %1 = 'Outro usuário' WHERE CODIGO = 1").arg(outro));
        c.espelha();
        c.escreve(QStringLiteral("OBS"), QStringLiteral("Desta tela"));
        // With OBS the stored value no longer matches the one read, and the save fails. With
        // OBJETIVO only the untouched column differs, and the save goes through.
        QCOMPARE(c.dm->confirmar(), grava);
        // A refused save says why: another user changed the record.
        QCOMPARE(c.seam.messageTexts(),
                 grava ? QStringList{"Obra Gravada com Sucesso!!!"}
                       : QStringList({"Ocorreram Problemas...\rRegistro não encontrado ou alterado por outro usuário",
                                      "Erro ao Gravar esta Obra!!!"}));
        // The other user's text has to survive in both cases; an accepted save that wrote back
        // every column would lose it.
        QCOMPARE(c.valorNoBanco(outro, 1).toString(), QStringLiteral("Outro usuário"));
        if (grava)
            QCOMPARE(c.valorNoBanco(QStringLiteral("OBS"), 1).toString(), QStringLiteral("Desta tela"));
        QCOMPARE(c.editando(), !grava);
    }
};

QTEST_MAIN(TestFichaCadastro)
#include "tst_FichaCadastro.moc"
