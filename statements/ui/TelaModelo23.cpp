/*
 * Collects a cut-off date, an entity and an amounts filter, and hands them to the shared M23
 * object to print. The constructor builds and wires the controls without touching the database;
 * the first show event runs formShow(), which reads the starting values through the borrowed
 * connection. From then on cbentChange() keeps m_empresa in step with the combo, while the date
 * and the check box are read when btnokClick() runs. That method checks the date before it shows
 * the waiting form or changes anything in M23.
 */
#include "statements/ui/TelaModelo23.h"

#include "app/TrataErros.h"
#include "controls/DateEditRules.h"
#include "controls/ui/DateEdit.h"
#include "platform/ClientDataSet.h"
#include "platform/EventPump.h"
#include "statements/M23.h"
#include "statements/ui/AvisoAguarde.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TelaModelo23::TelaModelo23(SqlConnection& conexao, QWidget* parent) : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FrmModelo23"));
    setWindowTitle(QStringLiteral("Modelo 23"));
    auto* titulo = new QLabel(QStringLiteral("  Relação de Restos a Pagar Processados e Não Processados"), this);
    titulo->setObjectName(QStringLiteral("Panel1"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);

    m_dataE2 = new DateEdit(this);
    m_dataE2->setObjectName(QStringLiteral("DATAE2"));
    // Routes the date field's key presses through eventFilter(), where Enter and the arrows become
    // focus moves.
    m_dataE2->installEventFilter(this);
    m_cbent = new QComboBox(this);
    m_cbent->setObjectName(QStringLiteral("cbent"));
    m_ckValor = new QCheckBox(QStringLiteral("Filtrar somente empenhos com valores"), this);
    m_ckValor->setObjectName(QStringLiteral("CkValor"));
    m_ckValor->setChecked(true);
    m_btnok = new QPushButton(QStringLiteral("&Confirmar"), this);
    m_btnok->setObjectName(QStringLiteral("btnok"));
    m_btncancel = new QPushButton(QStringLiteral("Fecha&r"), this);
    m_btncancel->setObjectName(QStringLiteral("btncancel"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Situação até"), m_dataE2);
    campos->addRow(QStringLiteral("Entidade"), m_cbent);
    campos->addRow(QString(), m_ckValor);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_btnok);
    botoes->addWidget(m_btncancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(campos);
    layout->addLayout(botoes);

    // Connected before the combo has any items, so formShow() has to block this signal while it
    // fills the list.
    connect(m_cbent, qOverload<int>(&QComboBox::currentIndexChanged), this, &TelaModelo23::cbentChange);
    connect(m_btnok, &QPushButton::clicked, this, &TelaModelo23::btnokClick);
    connect(m_btncancel, &QPushButton::clicked, this, &QDialog::reject);
}

TelaModelo23::~TelaModelo23() = default;

void TelaModelo23::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog hidden and shown again gets another show event; the flag keeps formShow() from
    // running twice and overwriting the date and entity the user chose.
    if (!m_lido) {
        m_lido = true;
        formShow();
    }
}

void TelaModelo23::formShow()
{
    ClientDataSet aux;
    aux.setConnection(&m_conexao);
    aux.setCommandText(QStringLiteral("select * from cadcli"));
    aux.open();
    // An empty CADCLI leaves both texts empty instead of reading a field from a missing row.
    m_empresa = aux.isEmpty() ? QString() : aux.field(QStringLiteral("empresa")).asString();
    m_exercicio = aux.isEmpty() ? QString() : aux.field(QStringLiteral("Mexer")).asString();
    m_dataE2->setDateText(QStringLiteral("31/12/") + m_exercicio);

    // One dataset serves both queries, so it is closed before its command text is replaced; the
    // CADCLI values needed later are already in the members.
    aux.close();
    aux.setCommandText(QStringLiteral("SELECT * FROM TABEMPRESA"));
    aux.open();
    const QString empresa = m_empresa;
    // Adding the first item to an empty combo makes it current, which would run cbentChange() and
    // replace the CADCLI entity with "0000". The blocker lasts until the method returns, so
    // setCurrentIndex() below is silent too.
    const QSignalBlocker bloqueio(m_cbent);
    m_cbent->clear();
    m_cbent->addItem(QStringLiteral("0000 - CONSOLIDADO"));
    int escolhida = 0;
    for (aux.first(); !aux.eof(); aux.next()) {
        const DataField& codigo = aux.field(QStringLiteral("empresa"));
        // The code is padded with zeros to four digits, so entity 12 is listed as "0012 - " and
        // its name. cbentChange() relies on this width to cut the code back out.
        m_cbent->addItem(QStringLiteral("%1 - %2")
                             .arg(codigo.asInteger(), 4, 10, QLatin1Char('0'))
                             .arg(aux.field(QStringLiteral("nome")).asString()));
        // The record number doubles as the combo index: "0000 - CONSOLIDADO" holds index 0, so the
        // first entity read is item 1, the second item 2. Without a match, escolhida stays 0 and
        // the consolidated entry is shown.
        if (!empresa.isEmpty() && codigo.asString() == empresa)
            escolhida = aux.recNo();
    }
    m_cbent->setCurrentIndex(escolhida);
    m_empresa = empresa;
}

void TelaModelo23::cbentChange(int indice)
{
    // The combo reports -1 when nothing is selected, and the last entity is then kept. Otherwise
    // the first four characters of the item are the code: "0012 - ..." gives "0012".
    if (indice >= 0)
        m_empresa = m_cbent->itemText(indice).left(4);
}

void TelaModelo23::btnokClick()
{
    const QString texto = m_dataE2->text().trimmed();
    // A blank date mask such as "  /  /    " is reduced by trimmed() to "/  /", hence that
    // comparison. The QDate parse then rejects days that do not exist, such as 31/02/2016.
    if (texto.isEmpty() || texto == QLatin1String("/  /") ||
        !QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).isValid()) {
        mostraMensagem(QStringLiteral("Informe a Data!"), TipoMensagem::Informacao);
        m_dataE2->setFocus();
        return;
    }
    // A local object, so the waiting form goes away on a normal return and also when imprimir()
    // throws. It is declared before the pump scope and therefore outlives it.
    AvisoAguarde aguarde(QStringLiteral("Gerando relatório.... "));
    // The exercise's unpaid commitments take seconds to read: the windows answer meanwhile, and this
    // screen takes no click until the preview is up.
    const EventPump::Scope bomba(EventPump::processWindowEvents);
    // The instance is shared and keeps its fields between prints, so each choice of this dialog is
    // assigned again before imprimir() runs.
    M23& m23 = M23::instancia();
    m23.m_data = texto;
    m23.m_empresa = m_empresa;
    m23.m_exercicio = m_exercicio;
    m23.m_ckValor = m_ckValor->isChecked();
    m23.m_conexao = &m_conexao;
    m23.m_justificativas = true;
    m23.imprimir();
}

bool TelaModelo23::eventFilter(QObject* objeto, QEvent* evento)
{
    // Returning true consumes the key. Enter therefore moves to the next control and does not go
    // on to the dialog, where it could press the default button.
    if (objeto == m_dataE2 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (tecla == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
