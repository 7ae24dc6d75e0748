#include "app/ModuloDados.h"
#include "app/XmlDataPacketStore.h"
#include "export/xml/GeradorXml.h"
#include "export/xml/ui/TelaGeraXml.h"
#include "platform/FbStatement.h"
#include "platform/IniFile.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "platform/ui/WidgetComandoTela.h"
#include "schema/DemoDatabase.h"
#include "support/FullDisk.h"
#include "support/ProcessSettings.h"
#include "support/ProgramNames.h"
#include "support/RecordingDialogSeam.h"
#include "support/ScopedSeam.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

QString le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// The demo's exercise 2020 behind the screen, JUVYKPARAM.INI in a data folder of its own.
struct Ambiente
{
    TestDatabase base;
    SqlConnection conexao{base.db()};
    XmlDataPacketStore store{conexao};
    TestFolder saida, dados;
    RecordingDialogSeam seam;
    WidgetComandoTela comandos;
    ScopedSeam<ComandoTela::Backend> instalados{comandos};
    ProcessSettings settings;

    explicit Ambiente(bool demo = false)
    {
        settings.set(anoExercicio, 2020);
        if (demo)
            base.seedDemo(2020, {7, 0.1});
    }
    ContextoGeraXml contexto() { return {&conexao, &store, dados.path()}; }
    // The client's entity with its court code, which every run needs.
    void entidadeComCodigo()
    {
        TableSeed(base)
            .client({{"CGC", "0"}, {"CLNT1", "Prefeitura"}, {"EST", TableSeed::omit}})
            .entity(1, "Prefeitura", {{"CODJUVYK", 9901}});
    }
    QString ini() const
    {
        return IniFile(dados.filePath(QStringLiteral("JUVYKPARAM.INI")))
            .readString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOXML"));
    }
};

// Stops in the middle of a document to see what the screen allows meanwhile.
class GeradorEspera : public GeradorXml
{
public:
    using GeradorXml::GeradorXml;
    std::function<void()> durante;
    QString gera() override
    {
        durante();
        return QString();
    }
};

} // namespace

class TestTelaGeraXml : public QObject
{
    Q_OBJECT

    // The generators run under the names the program takes at start-up.
    const ProgramNames m_programa;

private slots:
    void abertura();
    void pastaEscolhidaOuDigitada();
    void pastaQueNaoSeGravaVoltaAAnterior();
    void execucaoNaoDeixaFecharNemRepetir();
    void documentoQueLeMuitoDeixaATelaAtender();
    void listaDeObservacoes();
    void demoGeraPlanejamentoECreditosDeMarco();
};

void TestTelaGeraXml::abertura()
{
    Ambiente a;
    IniFile(a.dados.filePath(QStringLiteral("JUVYKPARAM.INI")))
        .writeString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOXML"), a.saida.path());
    TelaGeraXml tela(a.contexto());
    tela.show();
    QCOMPARE(tela.m_edtLocal->text(), a.saida.path());
    QVERIFY(tela.findChild<QLabel*>(QStringLiteral("Panel1")));
    QCOMPARE(tela.findChild<QLabel*>(QStringLiteral("Panel1"))->text(), QStringLiteral("  Gerador de Arquivos XML"));

    // Left to right; tab order PPA, LDO, LOA, then the others.
    const QList<QCheckBox*> caixas = {tela.m_ckPpa,
                                      tela.m_ckLoa,
                                      tela.m_ckLdo,
                                      tela.m_ckAnuais,
                                      tela.m_ckCreditoSuplementar,
                                      tela.m_ckCreditoEspecial,
                                      tela.m_ckCreditoExtra};
    QStringList textos;
    for (int i = 0; i < caixas.size(); ++i) {
        textos << caixas.at(i)->text();
        QVERIFY(!caixas.at(i)->isChecked());
        if (i > 0)
            QVERIFY(caixas.at(i - 1)->x() < caixas.at(i)->x());
    }
    QCOMPARE(textos, (QStringList{"PPA", "LOA", "LDO", "Contas Anuais", "Crédito Suplementar", "Crédito Especial",
                                  "Crédito Extraordinários"}));
    QCOMPARE(tela.m_ckPpa->nextInFocusChain(), tela.m_ckLdo);
    QCOMPARE(tela.m_ckLdo->nextInFocusChain(), tela.m_ckLoa);
    QCOMPARE(tela.m_ckLoa->nextInFocusChain(), tela.m_ckAnuais);

    // Every document can be ticked.
    for (QCheckBox* c : {tela.m_ckPpa, tela.m_ckLdo, tela.m_ckLoa, tela.m_ckAnuais, tela.m_ckCreditoSuplementar,
                         tela.m_ckCreditoEspecial, tela.m_ckCreditoExtra})
        QVERIFY(c->isEnabled());

    QCOMPARE(tela.m_bimRef->count(), 12);
    QCOMPARE(tela.m_bimRef->currentIndex(), -1);
    QCOMPARE(tela.m_bimRef->itemText(11), QStringLiteral("Dezembro"));
    QVERIFY(!tela.m_bimRef->isEditable());

    QCOMPARE(tela.m_lstMensais->topLevelItemCount(), 12);
    QCOMPARE(tela.m_lstMensais->headerItem()->text(0),
             QStringLiteral("REALIZE A IMPRESSÃO EM TELA DOS SEGUINTES RELATÓRIOS"));
    QCOMPARE(tela.m_lstMensais->topLevelItem(0)->text(0),
             QStringLiteral("   Módulo Diário Razão >> 12 - Balanço Orçamentário"));
    QCOMPARE(tela.m_lstMensais->topLevelItem(0)->data(0, TelaGeraXml::kEstadoRole).toInt(), -1);
    QCOMPARE(tela.m_lblArquivo->text(), QStringLiteral("Arquivo Atual"));
    QCOMPARE(tela.m_gerar->text(), QStringLiteral("&Gerar XML"));
    QCOMPARE(tela.m_fechar->text(), QStringLiteral("Fecha&r"));
}

void TestTelaGeraXml::pastaEscolhidaOuDigitada()
{
    Ambiente a;
    TelaGeraXml tela(a.contexto());
    tela.show();
    QCOMPARE(tela.m_edtLocal->text(), QString());

    // Typing alone stores nothing; the picker stores the edit's text also when cancelled.
    tela.m_edtLocal->setText(QStringLiteral("/pasta/digitada"));
    QCOMPARE(a.ini(), QString());
    a.seam.answerPath(QString());
    tela.m_pesp->click();
    QCOMPARE(a.ini(), QStringLiteral("/pasta/digitada"));
    QCOMPARE(a.seam.requests().constLast().caption, QStringLiteral("Selecione a Pasta onde os Arquivos Serão Gerados"));

    a.seam.answerPath(a.saida.path());
    tela.m_pesp->click();
    const QString escolhida = QDir::toNativeSeparators(a.saida.path()) + QDir::separator();
    QCOMPARE(tela.m_edtLocal->text(), escolhida);
    QCOMPARE(a.ini(), escolhida);
}

// A folder the settings file cannot take (its disk full) is not kept in the edit: the documents go
// to the folder the file still names.
void TestTelaGeraXml::pastaQueNaoSeGravaVoltaAAnterior()
{
    FullDisk disco;
    if (!disco.skipReason().isEmpty())
        QSKIP(qPrintable(disco.skipReason()));
    Ambiente a;
    const QString ini = disco.filePath(QStringLiteral("JUVYKPARAM.INI"));
    QVERIFY(IniFile(ini).writeString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOXML"), a.saida.path()));
    ContextoGeraXml contexto = a.contexto();
    contexto.pastaDados = disco.path();
    TelaGeraXml tela(contexto);
    tela.show();
    QVERIFY(disco.fill());

    a.seam.answerPath(a.dados.path());
    tela.m_pesp->click();
    QCOMPARE(a.seam.messageTexts().size(), 1);
    QVERIFY2(a.seam.messageTexts().first().startsWith(QStringLiteral("Não foi possível gravar a pasta dos arquivos")),
             qPrintable(a.seam.messageTexts().first()));
    QCOMPARE(tela.m_edtLocal->text(), a.saida.path());
    QCOMPARE(IniFile(ini).readString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOXML")), a.saida.path());
}

void TestTelaGeraXml::execucaoNaoDeixaFecharNemRepetir()
{
    Ambiente a;
    a.entidadeComCodigo();
    TelaGeraXml tela(a.contexto());
    tela.show();
    tela.m_edtLocal->setText(a.saida.path());
    tela.m_ckPpa->setChecked(true);
    int chamadas = 0;
    bool fechou = true;
    bool habilitados = true;
    tela.m_dmGeraXml->m_documentos.front().cria = [&](QObject* owner, SqlConnection& c) {
        auto g = std::make_unique<GeradorEspera>(owner, c);
        g->durante = [&] {
            ++chamadas;
            habilitados = tela.m_gerar->isEnabled() || tela.m_fechar->isEnabled() || tela.m_ckPpa->isEnabled() ||
                          tela.m_edtLocal->isEnabled();
            fechou = tela.close();
            tela.m_gerar->click();
            tela.gerarClick();
        };
        return g;
    };
    tela.m_gerar->click();
    QCOMPARE(chamadas, 1);
    QVERIFY(!fechou);
    QVERIFY(!habilitados);
    QVERIFY(tela.isVisible());
    QVERIFY(tela.m_gerar->isEnabled());
    QVERIFY(tela.m_ckPpa->isEnabled());
    QVERIFY(tela.m_ckAnuais->isEnabled());
    QCOMPARE(a.seam.messageTexts(), QStringList{"Arquivo gerado com sucesso"});
    QVERIFY(tela.close());
}

// A document that reads the database for long lets the screen answer while it reads, not only
// between its sections: a timer fires meanwhile, and what it tries (closing the screen, a second
// run) is refused as it is between sections.
void TestTelaGeraXml::documentoQueLeMuitoDeixaATelaAtender()
{
    Ambiente a;
    a.entidadeComCodigo();
    TelaGeraXml tela(a.contexto());
    tela.show();
    tela.m_edtLocal->setText(a.saida.path());
    tela.m_ckPpa->setChecked(true);
    tela.m_dmGeraXml->m_intervaloAtualiza = 0;

    int linhas = 0;
    int batidasDuranteALeitura = 0;
    bool lendo = false;
    bool fechou = false;
    int chamadas = 0;
    QTimer relogio;
    relogio.setInterval(0);
    connect(&relogio, &QTimer::timeout, &tela, [&] {
        if (!lendo)
            return;
        ++batidasDuranteALeitura;
        fechou = fechou || tela.close();
        tela.gerarClick();
    });
    tela.m_dmGeraXml->m_documentos.front().cria = [&](QObject* owner, SqlConnection& c) {
        auto g = std::make_unique<GeradorEspera>(owner, c);
        g->durante = [&] {
            ++chamadas;
            lendo = true;
            TransactionGuard tr(a.conexao.database());
            FbStatement campos(tr, QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS"));
            campos.execute();
            while (campos.fetch())
                ++linhas;
            lendo = false;
        };
        return g;
    };
    relogio.start();
    tela.m_gerar->click();
    relogio.stop();

    QCOMPARE(chamadas, 1);
    QVERIFY(linhas > 100);
    QVERIFY2(batidasDuranteALeitura >= linhas / 2,
             qPrintable(QStringLiteral("%1 batidas em %2 linhas").arg(batidasDuranteALeitura).arg(linhas)));
    QVERIFY(!fechou);
    QCOMPARE(a.seam.messageTexts(), QStringList{"Arquivo gerado com sucesso"});
}

void TestTelaGeraXml::listaDeObservacoes()
{
    Ambiente a;
    TelaGeraXml tela(a.contexto());
    tela.show();
    for (int item : {0, 8, 11}) {
        const QModelIndex indice = tela.m_lstMensais->model()->index(item, 0);
        tela.m_lstMensais->setCurrentIndex(indice);
        emit tela.m_lstMensais->clicked(indice);
    }
    // Items 0 to 10 get their state image once acted on; 11 keeps none.
    QCOMPARE(tela.m_lstMensais->topLevelItem(0)->data(0, TelaGeraXml::kEstadoRole).toInt(), 0);
    QCOMPARE(tela.m_lstMensais->topLevelItem(8)->data(0, TelaGeraXml::kEstadoRole).toInt(), 0);
    QCOMPARE(tela.m_lstMensais->topLevelItem(11)->data(0, TelaGeraXml::kEstadoRole).toInt(), -1);
    QCOMPARE(tela.m_lstMensais->topLevelItem(1)->data(0, TelaGeraXml::kEstadoRole).toInt(), -1);
    QCOMPARE(a.seam.messageTexts(),
             QStringList{"Realize a impressão através do módulo \r\n Módulo Diário Razão >> 12 - "
                         "Balanço Orçamentário."});
}

void TestTelaGeraXml::demoGeraPlanejamentoECreditosDeMarco()
{
    Ambiente a(true);
    TelaGeraXml tela(a.contexto());
    tela.show();
    tela.m_edtLocal->setText(a.saida.path());
    for (QCheckBox* c : {tela.m_ckPpa, tela.m_ckLdo, tela.m_ckLoa, tela.m_ckCreditoSuplementar,
                         tela.m_ckCreditoEspecial, tela.m_ckCreditoExtra})
        c->setChecked(true);
    tela.m_bimRef->setCurrentIndex(2);
    tela.m_gerar->click();

    // Every document whole: no log beside any of them.
    QCOMPARE(QDir(a.saida.path()).entryList(QDir::Files, QDir::Name),
             (QStringList{"LDO.XML", "LOA.XML", "PPA.XML", "creditos_especiais.XML", "creditos_extraordinarios.XML",
                          "creditos_suplementar.XML"}));
    QCOMPARE(a.seam.messageTexts(), QStringList{"Arquivo gerado com sucesso"});
    QCOMPARE(tela.m_dmGeraXml->erros(), 0);

    const QRegularExpression naoZero(QStringLiteral("<(valor\\w+)>[1-9][0-9]*\\.[0-9]{2}</"));
    const QString ppa = le(a.saida.filePath(QStringLiteral("PPA.XML")));
    // The plan's ten programmes; the contingency reserve is the budget law's alone.
    QCOMPARE(ppa.count(QStringLiteral("<programa>")), 10);
    QVERIFY(ppa.contains(naoZero));
    QVERIFY(ppa.contains(QStringLiteral("<dataInicio>2017-12-15</dataInicio>")));
    const QString suplementar = le(a.saida.filePath(QStringLiteral("creditos_suplementar.XML")));
    QVERIFY(suplementar.contains(QStringLiteral("<numeroDecreto>08</numeroDecreto>")));
    QVERIFY(QRegularExpression(QStringLiteral("<valorSupervavitFinanceiro>[1-9][0-9]*\\.[0-9]{2}<"))
                .match(suplementar)
                .hasMatch());
    for (const char* arquivo : {"creditos_especiais.XML", "creditos_extraordinarios.XML"}) {
        const QString credito = le(a.saida.filePath(QString::fromLatin1(arquivo)));
        QVERIFY2(QRegularExpression(QStringLiteral("<valorAnulacao>[1-9][0-9]*\\.[0-9]{2}<")).match(credito).hasMatch(),
                 arquivo);
        QVERIFY(credito.contains(QStringLiteral("<lei>153")));
    }

    // Every annex of the LDO carries the demo's values.
    const QString ldo = le(a.saida.filePath(QStringLiteral("LDO.XML")));
    QCOMPARE(ldo.count(QStringLiteral("<programa01>")), 3);
    QCOMPARE(ldo.count(QStringLiteral("<passivoContingente02>")), 3);
    QCOMPARE(ldo.count(QStringLiteral("<projecaoExercicioRPPS09>")), 10);
    QCOMPARE(ldo.count(QStringLiteral("<renunciaReceita10>")), 2);
    for (const char* valor :
         {"<valorInflacaoProjetada_Ano>0.0375<", "<valorProjecaoRCL_Ano_2>57300000<",
          "<valorReceitaTotal_Ano>98500000<", "<valorConstanteDividaConsolidadaLiquida_2_Ano>7100000<",
          "<valorPatrimonio_Ano_4>55600000<", "<valorAlienacaoBensImoveis_Ano_2>240000<",
          "<valorPPRCoContribuicoesSeguradosPessoalCivilAtivo_Ano_4>2850000<", "<valorNovasDOCC>1250000<"})
        QVERIFY2(ldo.contains(QLatin1String(valor)), valor);

    // The budget law: every annex, each with the demo's amounts.
    const QString loa = le(a.saida.filePath(QStringLiteral("LOA.XML")));
    for (const char* anexo : {"anexo01", "anexo02", "anexo06", "anexo07", "anexo08", "anexo09"})
        QVERIFY2(loa.contains(QLatin1Char('<') + QLatin1String(anexo) + QLatin1Char('>')), anexo);
    for (const char* valor :
         {"receitaTributaria", "transferenciasCorrentes", "deducaoTransferenciasFundeb",
          "despesaPessoalEncargosSociais", "reservaContingencia", "valorDespesa", "valorReceita", "valorProjeto",
          "valorAtividade", "valorOrdinario", "valorVinculado", "valorFuncaoEducacao", "valorFuncaoPrevidenciaSocial"})
        QVERIFY2(QRegularExpression(QStringLiteral("<%1>[1-9][0-9]*<").arg(QLatin1String(valor))).match(loa).hasMatch(),
                 valor);
    // The pension scheme's administration, an action without kind, is there.
    QVERIFY(loa.contains(QStringLiteral("<codigoAcao>2008</codigoAcao>")));
    QCOMPARE(tela.m_p1->value(), 0);
    QCOMPARE(tela.m_p2->value(), 0);
}

QTEST_MAIN(TestTelaGeraXml)
#include "tst_TelaGeraXml.moc"
