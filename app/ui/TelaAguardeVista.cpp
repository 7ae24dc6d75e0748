/*
 * Builds a small frameless wait window with a drawn hourglass, a caption, a message line and a
 * progress bar. Everything is laid out at fixed coordinates in the constructor, and the bar is
 * hidden again at each show.
 */
#include "app/ui/TelaAguardeVista.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

// The constructor does not set this pointer; whoever creates the window assigns it and resets it.
TelaAguardeVista* telaAguardeVista = nullptr;

namespace {

QPixmap hourglass(int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap holds undefined pixels, so it must be cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 90, 60), size / 16.0));
    p.setBrush(QColor(210, 235, 220));
    const int m = size / 6;
    // The outline passes through the centre twice, which makes two triangles. With size 80, m is
    // 13: the corners lie at 13 and 67 and the waist at (40, 40).
    const QPolygon glass({QPoint(m, m), QPoint(size - m, m), QPoint(size / 2, size / 2), QPoint(size - m, size - m),
                          QPoint(m, size - m), QPoint(size / 2, size / 2)});
    p.drawPolygon(glass);
    return pixmap;
}

} // namespace

TelaAguardeVista::TelaAguardeVista(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("frmAguardeVista"));
    setWindowOpacity(220.0 / 255.0);
    setFixedSize(386, 93);
    setStyleSheet(QStringLiteral("TfrmAguardeVista { background-color: white; border: 1px solid #4a7a5a; }"));

    m_imagemFundo = new QLabel(this);
    m_imagemFundo->setObjectName(QStringLiteral("Img"));
    m_imagemFundo->setGeometry(0, 0, 400, 100);
    m_ampulheta = new QLabel(this);
    m_ampulheta->setObjectName(QStringLiteral("Image1"));
    m_ampulheta->setGeometry(4, 0, 96, 96);
    m_ampulheta->setPixmap(hourglass(80));
    m_ampulheta->setAlignment(Qt::AlignCenter);
    m_lblCaption = new QLabel(this);
    m_lblCaption->setObjectName(QStringLiteral("lblCaption"));
    m_lblCaption->setGeometry(96, 8, 287, 56);
    m_lblCaption->setAlignment(Qt::AlignCenter);
    m_lblCaption->setWordWrap(true);
    // Needs m_lblCaption to exist already, since setCaptionText writes straight to it.
    setCaptionText(QStringLiteral("Aguarde... ") + QLatin1Char('\r') + QStringLiteral("Calculando Relatório"));
    m_lblMensagem = new QLabel(this);
    m_lblMensagem->setObjectName(QStringLiteral("Lmens1"));
    m_lblMensagem->setGeometry(96, 62, 287, 14);
    m_progresso = new QProgressBar(this);
    m_progresso->setObjectName(QStringLiteral("PROGRESS"));
    m_progresso->setGeometry(98, 68, 283, 20);

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TelaAguardeVista::setCaptionText(const QString& text)
{
    QString shown = text;
    // CRLF pairs go first; replacing lone CRs first would turn each pair into two line breaks.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_lblCaption->setText(shown);
}

void TelaAguardeVista::showEvent(QShowEvent* event)
{
    // A task that wants the bar must show it after showing the window, because this hides it each
    // time.
    m_progresso->hide();
    QDialog::showEvent(event);
}
