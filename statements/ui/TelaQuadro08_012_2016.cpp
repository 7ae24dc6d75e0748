/*
 * Builds the entry screen of Anexo 8 on top of TelaQuadroPrevidencia: a page of general data and
 * tabs for blocks A to E, each bound to datasets of the module m_dm. The base class supplies the
 * helpers for tabs, grids and buttons, while this class chooses the fields, titles and datasets.
 * Control pointers are handed to the module through m_tela after the tabs are built. Later the
 * handlers combine the module's operations with switches between browse and edit mode, and a
 * failed save puts the form back into edit mode.
 */
#include "statements/ui/TelaQuadro08_012_2016.h"

#include "app/ui/ModoFormulario.h"
#include "controls/ui/DBDateEdit.h"
#include "controls/ui/DateEdit.h"
#include "controls/ui/DbEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

// The base class is constructed before m_dm, and both are complete when this body runs, so the
// controls can be bound to the module's datasets as they are created.
TelaQuadro08_012_2016::TelaQuadro08_012_2016(SqlConnection& conexao, XmlDataPacketStore& store,
                                             const QString& pastaDados, QWidget* parent)
    : TelaQuadroPrevidencia(QStringLiteral("FrmQuadro08_012_2016"),
                            QStringLiteral("Digitação do Anexo 8 - Demonstrativo de Recolhimento das Contribuições "
                                           "ao RPPS"),
                            parent),
      m_dm(conexao, store, pastaDados)
{
    m_btnFechar = botao("BtnFechar", QStringLiteral("Fechar"), m_rodape);

    // The general data.
    QVBoxLayout* principal =
        aba(QStringLiteral("TabPrincipal"), QStringLiteral("Principal"), QStringLiteral("Alíquotas de Contribuição"));
    // aba() returns the layout of the new tab page; the fields need the page itself as their
    // parent widget.
    QWidget* pagina = principal->parentWidget();
    auto* campos = new QGridLayout;
    // Creates an edit bound to one field of m_cdsPrinc, the dataset shared by the whole general
    // page. The object name and the field name are separate arguments because they do not follow
    // each other.
    const auto dbEdit = [&](const char* nome, const char* campo) {
        auto* e = new DbEdit(pagina);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDataSet(&m_dm.m_cdsPrinc);
        e->setDataField(QString::fromLatin1(campo));
        return e;
    };
    const auto dbData = [&](const char* nome, const char* campo) {
        auto* e = new DBDateEdit(pagina);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDataSet(&m_dm.m_cdsPrinc);
        e->setDataField(QString::fromLatin1(campo));
        return e;
    };
    m_edLei = dbEdit("DBEdit1", "LEI");
    // The order of this list is the order on screen, since the loop below derives each position
    // from the index.
    const QVector<QPair<QString, QWidget*>> rotulados = {
        {QStringLiteral("Lei Nº"), m_edLei},
        {QStringLiteral("Data Lei"), dbData("EvDBDateEdit1", "DTLEI")},
        {QStringLiteral("Alíq. Ativos"), dbEdit("DBEdit2", "AL_Ativos")},
        {QStringLiteral("Alíq. Inativos"), dbEdit("DBEdit3", "AL_INATIVOS")},
        {QStringLiteral("Alíq. Pensionista"), dbEdit("DBEdit4", "AL_PENSIONI")},
        {QStringLiteral("Contr. Normal"), dbEdit("DBEdit5", "CONTR_NORMAL")},
        {QStringLiteral("Contr. Adicional"), dbEdit("DBEdit6", "CONTR_ADICIONAL")},
        {QStringLiteral("Dt. Repasse (Previsão Legal)"), dbData("EvDBDateEdit2", "DTREPASSE")},
    };
    for (int i = 0; i < rotulados.size(); ++i) {
        // Four fields go side by side, each taking two grid rows with the label above the control.
        // Index 5, "Contr. Normal", has 5 / 4 = 1, so its label is in row 2, its edit in row 3,
        // and both are in column 5 % 4 = 1.
        campos->addWidget(new QLabel(rotulados[i].first, pagina), (i / 4) * 2, i % 4);
        campos->addWidget(rotulados[i].second, (i / 4) * 2 + 1, i % 4);
    }
    principal->addLayout(campos);
    principal->addStretch();

    // The third title is left empty because it differs between the blocks. The copies below fill
    // it in, and since a QStringList is copied by value, the shared list is not altered.
    const QStringList titulos = {QStringLiteral("Competência"),
                                 QStringLiteral("Valor"),
                                 QString(),
                                 QStringLiteral("Contabilizada"),
                                 QStringLiteral("Benefícios Pagos Diretamente"),
                                 QStringLiteral("Recolhida"),
                                 QStringLiteral("Dt. Vencimento"),
                                 QStringLiteral("Dt. Repasse")};
    QStringList retida = titulos;
    retida[2] = QStringLiteral("Retida");
    QStringList devida = titulos;
    devida[2] = QStringLiteral("Devida");
    // The field name and the title list go together: RETIDA with "Retida" here, DEVIDA with
    // "Devida" for blocks B and C. Changing one without the other would put a wrong heading over
    // the amounts.
    m_gradeA = gradeMensal("DBGridA", m_dm.m_cdsBlocoA, QStringLiteral("RETIDA"), retida, false);
    aba(QStringLiteral("TabA"), QStringLiteral("Quadro A"),
        QStringLiteral("Contribuição dos Servidores Ativos, Inativos e dos Pensionistas (RPPS)"))
        ->addWidget(m_gradeA);
    m_gradeB = gradeMensal("DBGridB", m_dm.m_cdsBlocoB, QStringLiteral("DEVIDA"), devida, false);
    aba(QStringLiteral("TabB"), QStringLiteral("Quadro B"), QStringLiteral("Contribuição Normal do Município (RPPS)"))
        ->addWidget(m_gradeB);
    m_gradeC = gradeMensal("DBGridC", m_dm.m_cdsBlocoC, QStringLiteral("DEVIDA"), devida, false);
    aba(QStringLiteral("TabC"), QStringLiteral("Quadro C"),
        QStringLiteral("Contribuição do Município - Compromisso Especial (RPPS)"))
        ->addWidget(m_gradeC);

    // The names are matched to the controls by position. Block D works on two datasets, unlike the
    // other blocks, which have one each.
    abaParcelamentos({"EdID", "edTermo", "edDataTermo", "EdAcrescimos", "DBGrid2", "DBGrid3"},
                     QStringLiteral("Quadro D"),
                     QStringLiteral("Parcelamento de Dívida Previdenciária - Demonstrativo de Recolhimento (RPPS)"),
                     m_dm.m_cdsBlocoD, m_dm.m_cdsBlocoD2);

    // Block E has two columns of its own instead of the monthly set, so they are described here
    // with the amount format and the date mask, and passed to grade() directly.
    DbGridColumn valorE{QStringLiteral("VALOR"), QStringLiteral("Valor"), 120};
    valorE.displayFormat = QString::fromLatin1(kFormatoValor);
    DbGridColumn repasseE{QStringLiteral("DATAREPASSE"), QStringLiteral("Dt. Repasse"), 110};
    repasseE.editMask = QString::fromLatin1(kMascaraData);
    m_gradeE = grade("DBGridE", m_dm.m_cdsBlocoE, {valorE, repasseE});
    // Rows of this block can be appended in the grid itself.
    m_gradeE->setAppendAllowed(true);
    aba(QStringLiteral("TabE"), QStringLiteral("Quadro E"),
        QStringLiteral("Cobertura de Insuficiência Financeira Eventual (RPPS)"))
        ->addWidget(m_gradeE);

    filtraTeclas({m_edLei});

    // Filled by position after the tabs are built, so that the pointers are already set. The order
    // has to match the members of m_tela.
    m_dm.m_tela = {m_btnFechar, m_btnIncluir,    m_btnAlterar,  m_btnExcluir,   m_btnImp,       m_btnOk,
                   m_edId,      m_edTermo,       m_edDataTermo, m_edContr,      m_edAcrescimos, m_edTotalParc,
                   m_edIndice,  m_edOrigem,      m_edContrSeg,  m_edConfessado, m_edDataVenc,   m_lblCod,
                   m_edParcela, m_edDataRepasse, m_edValor,     m_edSaldo};

    // Include, change, confirm and cancel have their own methods because they also affect the mode
    // of the form. The other actions go straight to the module and leave the mode alone.
    connect(m_btnIncluir, &QPushButton::clicked, this, &TelaQuadro08_012_2016::btnIncluirClick);
    connect(m_btnAlterar, &QPushButton::clicked, this, &TelaQuadro08_012_2016::btnAlterarClick);
    connect(m_btnOk, &QPushButton::clicked, this, &TelaQuadro08_012_2016::btnOkClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &TelaQuadro08_012_2016::btnCancelClick);
    connect(m_btnExcluir, &QPushButton::clicked, this, [this] { m_dm.excluir(); });
    connect(m_btnImp, &QPushButton::clicked, this, [this] { m_dm.imprimir(); });
    connect(m_btnInc, &QPushButton::clicked, this, [this] { m_dm.incluirParcelamento(); });
    connect(m_btnRem, &QPushButton::clicked, this, [this] { m_dm.excluirParcelamento(); });
    connect(m_btnInc2, &QPushButton::clicked, this, [this] { m_dm.incluirPagamento(); });
    connect(m_btnRem2, &QPushButton::clicked, this, [this] { m_dm.excluirPagamento(); });
    connect(m_btnFechar, &QPushButton::clicked, this, &QDialog::close);
}

void TelaQuadro08_012_2016::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // When the window system shows the window again, for instance after minimising, the mode and
    // the module's data are left as they are, so an edit in progress is not disturbed.
    if (event->spontaneous())
        return;
    modoConsulta(this);
    m_dm.show();
}

void TelaQuadro08_012_2016::btnIncluirClick()
{
    m_dm.incluir();
    // A new record is opened for typing through the same path as an existing one, including the
    // check in btnAlterarClick(). click() does nothing on a disabled button, so the change button
    // must be enabled at this point.
    m_btnAlterar->click();
}

void TelaQuadro08_012_2016::btnAlterarClick()
{
    // Edit mode depends on the module agreeing; on false the form stays in browse mode.
    if (m_dm.alterar())
        modoEdicao(this);
}

void TelaQuadro08_012_2016::btnOkClick()
{
    // Browse mode is set before saving, which is why the handler below has to undo it when
    // gravar() throws.
    modoConsulta(this);
    try {
        m_dm.gravar();
    } catch (...) {
        // Nothing was stored: the typed values stay open for another try.
        modoEdicao(this);
        // Rethrows the same exception, so the caller still gets the original error after the mode
        // is restored.
        throw;
    }
}

void TelaQuadro08_012_2016::btnCancelClick()
{
    // Cancelling returns to browse mode and calls the module's fechar(); the window itself stays
    // open, as closing it is the job of m_btnFechar.
    modoConsulta(this);
    m_dm.fechar();
}
