#include "app/ui/TelaPesquisa.h"

#include "app/ModuloDados.h"
#include "app/MontaCondicao.h"
#include "platform/ui/DataSetTableModel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TelaPesquisa::TelaPesquisa(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    auto* layout = new QVBoxLayout(this);
    auto* header = new QLabel(QStringLiteral("Pesquisa"), this);
    header->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    layout->addWidget(header);

    auto* search = new QGridLayout;
    search->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
    m_edCodigo = new QLineEdit(this);
    m_edCodigo->setObjectName(QStringLiteral("edCodigo"));
    search->addWidget(m_edCodigo, 1, 0);
    search->addWidget(new QLabel(QStringLiteral("Descrição"), this), 0, 1);
    m_edDescricao = new QLineEdit(this);
    m_edDescricao->setObjectName(QStringLiteral("edDescricao"));
    search->addWidget(m_edDescricao, 1, 1);
    m_btnPesquisa = new QPushButton(QStringLiteral("Pesquisar"), this);
    m_btnPesquisa->setObjectName(QStringLiteral("btnPesquisa"));
    m_btnPesquisa->setAutoDefault(false);
    search->addWidget(m_btnPesquisa, 1, 2);
    search->setColumnStretch(1, 1);
    layout->addLayout(search);

    m_gridPesquisa = new QTableView(this);
    m_gridPesquisa->setObjectName(QStringLiteral("gridPesquisa"));
    m_gridPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gridPesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_gridPesquisa->setSelectionMode(QAbstractItemView::SingleSelection);
    m_gridPesquisa->setAlternatingRowColors(true);
    // Rows with an odd record number (the first one) on the darker tint, even ones on the lighter.
    m_gridPesquisa->setStyleSheet(
        QStringLiteral("QTableView { background: #EFEFE6; alternate-background-color: #F7F7EF; "
                       "color: black; selection-background-color: #F7DE9C; "
                       "selection-color: black; }"));
    m_gridPesquisa->verticalHeader()->hide();
    m_gridPesquisa->installEventFilter(this);
    layout->addWidget(m_gridPesquisa, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_btnOk = new QPushButton(QStringLiteral("Confirmar"), this);
    m_btnOk->setObjectName(QStringLiteral("BtnOk"));
    m_btnCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnOk->setAutoDefault(false);
    m_btnCancel->setAutoDefault(false);
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnCancel);
    layout->addLayout(buttons);
    resize(640, 480);

    m_cdsPesq.setConnection(&moduloDados->m_conexao);
    m_model = new DataSetTableModel(m_cdsPesq, this);
    m_gridPesquisa->setModel(m_model);
    m_model->follow(m_gridPesquisa->selectionModel());

    connect(m_btnPesquisa, &QPushButton::clicked, this, &TelaPesquisa::btnPesquisaClick);
    connect(m_edCodigo, &QLineEdit::returnPressed, this, &TelaPesquisa::btnPesquisaClick);
    connect(m_edDescricao, &QLineEdit::returnPressed, this, &TelaPesquisa::btnPesquisaClick);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_gridPesquisa, &QTableView::doubleClicked, m_btnOk, &QPushButton::click);
}

TelaPesquisa::~TelaPesquisa()
{
    m_gridPesquisa->setModel(nullptr);
    delete m_model;
}

void TelaPesquisa::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    formShow();
}

bool TelaPesquisa::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_gridPesquisa && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_btnOk->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TelaPesquisa::abre(const QString& condicao)
{
    m_cdsPesq.close();
    QString sql = QStringLiteral("SELECT ") + m_exibirCampos + QStringLiteral(" FROM ") + m_tabela + condicao;
    if (!m_orderBy.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_orderBy;
    m_cdsPesq.setCommandText(sql);
    m_cdsPesq.open();
    m_cdsPesq.first();
    m_model->reload();
    if (m_model->rowCount() > 0)
        m_gridPesquisa->selectRow(0);
}

void TelaPesquisa::formShow()
{
    if (!m_mascaraCodigo.trimmed().isEmpty())
        m_edCodigo->setInputMask(m_mascaraCodigo);
    abre(QString());
    if (m_edCodigo->isVisible())
        m_edCodigo->setFocus();
    else
        m_edDescricao->setFocus();
}

bool TelaPesquisa::codigoDigitado() const
{
    // With a mask, the text holds the mask's literals even when nothing was typed.
    QString text = m_edCodigo->text();
    if (!m_mascaraCodigo.trimmed().isEmpty()) {
        QString literals = m_mascaraCodigo.section(QLatin1Char(';'), 0, 0);
        for (const QChar c : literals)
            if (!c.isLetterOrNumber())
                text.remove(c);
    }
    return !text.trimmed().isEmpty();
}

void TelaPesquisa::btnPesquisaClick()
{
    QString condicao;
    // The mask's empty positions stay in the value as blanks, which the condition turns into "any one
    // character": "31" typed in 9.9.99.99.99 searches 3.1.__.__.__ and finds the codes under 3.1.
    if (codigoDigitado())
        condicao = montaCondicao(condicao, m_campoCodigo,
                                 m_edCodigo->inputMask().isEmpty() ? m_edCodigo->text() : m_edCodigo->displayText(),
                                 true, true);
    if (!m_edDescricao->text().trimmed().isEmpty())
        condicao = montaCondicao(condicao, m_campoDescricao, m_edDescricao->text(), true, true);
    abre(condicao);
    m_gridPesquisa->setFocus();
}
