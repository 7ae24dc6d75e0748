#include "app/ui/UFundo.h"

#include "platform/DialogSeam.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <memory>

namespace {

TFrmFundoBase* g_fundos[5] = {};

} // namespace

TFrmFundoBase::TFrmFundoBase(int level, QWidget* parent)
    : TrackedForm(parent, Qt::FramelessWindowHint | Qt::Dialog), m_level(level)
{
    setObjectName(level == 1 ? QStringLiteral("FrmFundo") : QStringLiteral("FrmFundo%1").arg(level));
    setWindowOpacity(200.0 / 255.0);
    setStyleSheet(QStringLiteral("background-color: rgb(83, 83, 83);"));
    // Cover the work area of the screen (the screen without the task bar).
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry().isValid() ? screen->availableGeometry() : screen->geometry();
        setGeometry(0, 0, area.right() + 1, area.bottom() + 1);
    }
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(level <= 3 ? 100 : 50);
    connect(Timer1, &QTimer::timeout, this, &TFrmFundoBase::Timer1Timer);
    g_fundos[level - 1] = this;
}

TFrmFundoBase::~TFrmFundoBase()
{
    if (g_fundos[m_level - 1] == this)
        g_fundos[m_level - 1] = nullptr;
}

void TFrmFundoBase::showEvent(QShowEvent* event)
{
    TrackedForm::showEvent(event);
    Timer1->start();
}

void TFrmFundoBase::keyPressEvent(QKeyEvent* event)
{
    // Alt+F4 must not close the backdrop under its dialog.
    if (event->key() == Qt::Key_F4 && event->modifiers() & Qt::AltModifier)
        return;
    if (event->key() == Qt::Key_Escape)
        return;
    TrackedForm::keyPressEvent(event);
}

void TFrmFundoBase::Timer1Timer()
{
    Timer1->stop();
    const int result = X ? DialogSeam::current().execModal(X.data()) : 0;
    done(result);
}

TFrmFundoBase* FundoAtivo(int level)
{
    return level >= 1 && level <= 5 ? g_fundos[level - 1] : nullptr;
}

int ExibeModal(QDialog* form)
{
    int free = 0;
    while (free < 5 && g_fundos[free])
        ++free;
    if (free == 5)
        return 0;

    std::unique_ptr<TFrmFundoBase> fundo;
    switch (free) {
    case 0: fundo = std::make_unique<TFrmFundo>(); break;
    case 1: fundo = std::make_unique<TFrmFundo2>(); break;
    case 2: fundo = std::make_unique<TFrmFundo3>(); break;
    case 3: fundo = std::make_unique<TFrmFundo4>(); break;
    default: fundo = std::make_unique<TFrmFundo5>(); break;
    }
    fundo->X = form;
    return DialogSeam::current().execModal(fundo.get());
}
