#include "app/ui/Pesquisa.h"

#include "app/BaseDados.h"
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

TFrmPesquisa::TFrmPesquisa(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    auto* layout = new QVBoxLayout(this);
    auto* header = new QLabel(QStringLiteral("Pesquisa"), this);
    header->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    layout->addWidget(header);

    auto* search = new QGridLayout;
    search->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
    edCodigo = new QLineEdit(this);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    search->addWidget(edCodigo, 1, 0);
    search->addWidget(new QLabel(QStringLiteral("Descrição"), this), 0, 1);
    edDescricao = new QLineEdit(this);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    search->addWidget(edDescricao, 1, 1);
    btnPesquisa = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisa->setObjectName(QStringLiteral("btnPesquisa"));
    btnPesquisa->setAutoDefault(false);
    search->addWidget(btnPesquisa, 1, 2);
    search->setColumnStretch(1, 1);
    layout->addLayout(search);

    gridPesquisa = new QTableView(this);
    gridPesquisa->setObjectName(QStringLiteral("gridPesquisa"));
    gridPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridPesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridPesquisa->setSelectionMode(QAbstractItemView::SingleSelection);
    gridPesquisa->setAlternatingRowColors(true);
    // Rows with an odd record number (the first one) on the darker tint, even ones on the lighter.
    gridPesquisa->setStyleSheet(QStringLiteral("QTableView { background: #EFEFE6; alternate-background-color: #F7F7EF; "
                                               "color: black; selection-background-color: #F7DE9C; "
                                               "selection-color: black; }"));
    gridPesquisa->verticalHeader()->hide();
    gridPesquisa->installEventFilter(this);
    layout->addWidget(gridPesquisa, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnOk = new QPushButton(QStringLiteral("Confirmar"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    btnCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    BtnOk->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    buttons->addWidget(BtnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    resize(640, 480);

    cdsPesq.setConnection(&DM->Conexao);
    m_model = new DataSetTableModel(cdsPesq, this);
    gridPesquisa->setModel(m_model);
    m_model->follow(gridPesquisa->selectionModel());

    connect(btnPesquisa, &QPushButton::clicked, this, &TFrmPesquisa::btnPesquisaClick);
    connect(edCodigo, &QLineEdit::returnPressed, this, &TFrmPesquisa::btnPesquisaClick);
    connect(edDescricao, &QLineEdit::returnPressed, this, &TFrmPesquisa::btnPesquisaClick);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(gridPesquisa, &QTableView::doubleClicked, BtnOk, &QPushButton::click);
}

TFrmPesquisa::~TFrmPesquisa()
{
    gridPesquisa->setModel(nullptr);
    delete m_model;
}

void TFrmPesquisa::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

bool TFrmPesquisa::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == gridPesquisa && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BtnOk->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmPesquisa::abre(const QString& condicao)
{
    cdsPesq.close();
    QString sql = QStringLiteral("SELECT ") + _ExibirCampos + QStringLiteral(" FROM ") + _Tabela + condicao;
    if (!_OrderBy.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + _OrderBy;
    cdsPesq.setCommandText(sql);
    cdsPesq.open();
    cdsPesq.first();
    m_model->reload();
    if (m_model->rowCount() > 0)
        gridPesquisa->selectRow(0);
}

void TFrmPesquisa::FormShow()
{
    if (!_MascaraCodigo.trimmed().isEmpty())
        edCodigo->setInputMask(_MascaraCodigo);
    abre(QString());
    if (edCodigo->isVisible())
        edCodigo->setFocus();
    else
        edDescricao->setFocus();
}

bool TFrmPesquisa::codigoDigitado() const
{
    // With a mask, the text holds the mask's literals even when nothing was typed.
    QString text = edCodigo->text();
    if (!_MascaraCodigo.trimmed().isEmpty()) {
        QString literals = _MascaraCodigo.section(QLatin1Char(';'), 0, 0);
        for (const QChar c : literals)
            if (!c.isLetterOrNumber())
                text.remove(c);
    }
    return !text.trimmed().isEmpty();
}

void TFrmPesquisa::btnPesquisaClick()
{
    QString condicao;
    if (codigoDigitado())
        condicao = MontaCondicao(condicao, _CampoCodigo, edCodigo->text(), true, true);
    if (!edDescricao->text().trimmed().isEmpty())
        condicao = MontaCondicao(condicao, _CampoDescricao, edDescricao->text(), true, true);
    abre(condicao);
    gridPesquisa->setFocus();
}
