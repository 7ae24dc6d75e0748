/*
 * Asks for a period, an output format and a folder, then runs a bid statement built by the factory
 * given to the constructor. Dialogs that differ in caption and statement can thus share this code.
 * btnImprimirClick() checks the input first, creates the module, sets its options and calls
 * imprimir() under a waiting form. The folder field is read-only and is filled by btnLocalClick()
 * from the folder picker.
 */
#include "statements/ui/TelaPlanilhaLicitacao.h"

#include "app/TrataErros.h"
#include "app/ui/TelaFundo.h"
#include "controls/DateEditRules.h"
#include "controls/ui/DateEdit.h"
#include "platform/EventPump.h"
#include "statements/PlanilhaLicitacao.h"
#include "statements/ui/AvisoAguarde.h"
#include "statements/ui/TelaOpenDiretorio.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A blank DateEdit is recognised by the day number reserved for it in DateEditRules, not by its
// text.
bool semData(const DateEdit* edit)
{
    return edit->dateValue() == DateEditRules::kEmptyDate;
}

} // namespace

TelaPlanilhaLicitacao::TelaPlanilhaLicitacao(SqlConnection& conexao, const QString& titulo, Modulo modulo,
                                             QWidget* parent)
    : QDialog(parent), m_conexao(conexao), m_modulo(std::move(modulo))
{
    // The caption is set here but no object name is; that is left to the derived dialog.
    setWindowTitle(titulo);

    auto* periodo = new QGroupBox(QStringLiteral("Período de Referência - Data Abertura"), this);
    m_dtIni = new DateEdit(periodo);
    m_dtIni->setObjectName(QStringLiteral("DtIni"));
    m_dtFim = new DateEdit(periodo);
    m_dtFim->setObjectName(QStringLiteral("DtFim"));
    auto* linhaPeriodo = new QHBoxLayout(periodo);
    linhaPeriodo->addWidget(m_dtIni);
    linhaPeriodo->addWidget(new QLabel(QStringLiteral("a"), periodo));
    linhaPeriodo->addWidget(m_dtFim);

    auto* opcoes = new QGroupBox(this);
    opcoes->setObjectName(QStringLiteral("RgOpcoes"));
    m_rgOpcoes = new QButtonGroup(opcoes);
    auto* linhaOpcoes = new QVBoxLayout(opcoes);
    const QString itens[] = {QStringLiteral("Relatório - PDF"), QStringLiteral("Planilha - EXCEL XLSX")};
    // The loop index becomes the button id, and btnImprimirClick() depends on 0 being the report
    // and 1 the workbook. No button is checked, so checkedId() returns -1 until the user picks
    // one.
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(itens[i], opcoes);
        m_rgOpcoes->addButton(item, i);
        linhaOpcoes->addWidget(item);
    }

    auto* local = new QLabel(QStringLiteral("Local onde o arquivo sera salvo:"), this);
    m_edLocal = new QLineEdit(this);
    m_edLocal->setObjectName(QStringLiteral("EdLocal"));
    m_edLocal->setReadOnly(true);
    m_btnLocal = new QToolButton(this);
    m_btnLocal->setObjectName(QStringLiteral("BtnLocal"));
    m_btnLocal->setText(QStringLiteral("..."));
    auto* linhaLocal = new QHBoxLayout;
    linhaLocal->addWidget(m_edLocal);
    linhaLocal->addWidget(m_btnLocal);

    m_btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    m_btnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    m_btncancel = new QPushButton(QStringLiteral("Fechar"), this);
    m_btncancel->setObjectName(QStringLiteral("btncancel"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_btnImprimir);
    botoes->addWidget(m_btncancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(periodo);
    layout->addWidget(opcoes);
    layout->addWidget(local);
    layout->addLayout(linhaLocal);
    layout->addLayout(botoes);

    connect(m_btnImprimir, &QPushButton::clicked, this, &TelaPlanilhaLicitacao::btnImprimirClick);
    connect(m_btnLocal, &QToolButton::clicked, this, &TelaPlanilhaLicitacao::btnLocalClick);
    connect(m_btncancel, &QPushButton::clicked, this, &QDialog::reject);
}

TelaPlanilhaLicitacao::~TelaPlanilhaLicitacao() = default;

void TelaPlanilhaLicitacao::btnImprimirClick()
{
    // Both ends of the period are required. Focus goes to the first blank one: the start date if
    // it is empty, otherwise the end date.
    if (semData(m_dtIni) || semData(m_dtFim)) {
        mostraMensagem(QStringLiteral("Especifique o Período!"), TipoMensagem::Informacao);
        (semData(m_dtIni) ? m_dtIni : m_dtFim)->setFocus();
        return;
    }
    const int opcao = m_rgOpcoes->checkedId();
    // The folder matters whenever a workbook is written, which is the case for id 1 and also for
    // -1, when nothing is checked. A report alone (id 0) passes without one.
    if (opcao != 0 && m_edLocal->text().trimmed().isEmpty()) {
        mostraMensagem(QStringLiteral("Informe o local onde o arquivo sera salvo!"), TipoMensagem::Informacao,
                       DialogSeam::Ok);
        return;
    }
    // A new module is created for each run, so no option or data is carried over from the previous
    // print. It is freed when the method returns or throws.
    std::unique_ptr<PlanilhaLicitacao> modulo = m_modulo(m_conexao);
    // The two tests turn the id into flags: 0 gives the report alone, 1 the workbook alone, and -1
    // passes both tests and gives both.
    modulo->m_pdf = opcao != 1;
    modulo->m_excel = opcao != 0;
    modulo->m_local = m_edLocal->text();
    AvisoAguarde aguarde(QStringLiteral("Aguarde...") + QLatin1Char('\r') + QStringLiteral("Calculando Relatório"));
    // The windows answer while the statement reads; this screen takes no click until it is done.
    const EventPump::Scope bomba(EventPump::processWindowEvents);
    // The edits hold dates as day numbers, which are converted here to the dates the module takes.
    modulo->imprimir(DateEditRules::dateOfDayNumber(m_dtIni->dateValue()),
                     DateEditRules::dateOfDayNumber(m_dtFim->dateValue()));
}

void TelaPlanilhaLicitacao::btnLocalClick()
{
    TelaOpenDiretorio seletor;
    exibeModal(&seletor);
    // The picker is a local object, so its result is copied after the modal call. If the user left
    // without choosing, or the folder is not there, the field keeps its earlier value.
    const QString escolhido = seletor.m_diretorioSelecionado;
    if (!escolhido.isEmpty() && QFileInfo(escolhido).isDir())
        m_edLocal->setText(escolhido);
}
