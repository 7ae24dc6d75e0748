#include "app/ui/TelaFundo.h"

#include "platform/DialogSeam.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <memory>

namespace {

TelaFundoBase* g_fundos[5] = {};

} // namespace

TelaFundoBase::TelaFundoBase(int level, QWidget* parent)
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
    m_temporizador = new QTimer(this);
    m_temporizador->setObjectName(QStringLiteral("Timer1"));
    m_temporizador->setInterval(level <= 3 ? 100 : 50);
    connect(m_temporizador, &QTimer::timeout, this, &TelaFundoBase::aoTemporizador);
    g_fundos[level - 1] = this;
}

TelaFundoBase::~TelaFundoBase()
{
    if (g_fundos[m_level - 1] == this)
        g_fundos[m_level - 1] = nullptr;
}

void TelaFundoBase::showEvent(QShowEvent* event)
{
    TrackedForm::showEvent(event);
    m_temporizador->start();
}

void TelaFundoBase::keyPressEvent(QKeyEvent* event)
{
    // Alt+F4 must not close the backdrop under its dialog.
    if (event->key() == Qt::Key_F4 && event->modifiers() & Qt::AltModifier)
        return;
    if (event->key() == Qt::Key_Escape)
        return;
    TrackedForm::keyPressEvent(event);
}

void TelaFundoBase::aoTemporizador()
{
    m_temporizador->stop();
    const int result = m_dialogo ? DialogSeam::current().execModal(m_dialogo.data()) : 0;
    done(result);
}

TelaFundoBase* fundoAtivo(int level)
{
    return level >= 1 && level <= 5 ? g_fundos[level - 1] : nullptr;
}

int exibeModal(QDialog* form)
{
    int free = 0;
    while (free < 5 && g_fundos[free])
        ++free;
    if (free == 5)
        return 0;

    std::unique_ptr<TelaFundoBase> fundo;
    switch (free) {
    case 0:
        fundo = std::make_unique<TelaFundo>();
        break;
    case 1:
        fundo = std::make_unique<TelaFundo2>();
        break;
    case 2:
        fundo = std::make_unique<TelaFundo3>();
        break;
    case 3:
        fundo = std::make_unique<TelaFundo4>();
        break;
    default:
        fundo = std::make_unique<TelaFundo5>();
        break;
    }
    fundo->m_dialogo = form;
    return DialogSeam::current().execModal(fundo.get());
}
