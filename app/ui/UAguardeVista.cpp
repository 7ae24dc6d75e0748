#include "app/ui/UAguardeVista.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

TfrmAguardeVista* frmAguardeVista = nullptr;

namespace {

QPixmap hourglass(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 90, 60), size / 16.0));
    p.setBrush(QColor(210, 235, 220));
    const int m = size / 6;
    const QPolygon glass({QPoint(m, m), QPoint(size - m, m), QPoint(size / 2, size / 2), QPoint(size - m, size - m),
                          QPoint(m, size - m), QPoint(size / 2, size / 2)});
    p.drawPolygon(glass);
    return pixmap;
}

} // namespace

TfrmAguardeVista::TfrmAguardeVista(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("frmAguardeVista"));
    setWindowOpacity(220.0 / 255.0);
    setFixedSize(386, 93);
    setStyleSheet(QStringLiteral("TfrmAguardeVista { background-color: white; border: 1px solid #4a7a5a; }"));

    Img = new QLabel(this);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setGeometry(0, 0, 400, 100);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(4, 0, 96, 96);
    Image1->setPixmap(hourglass(80));
    Image1->setAlignment(Qt::AlignCenter);
    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setGeometry(96, 8, 287, 56);
    lblCaption->setAlignment(Qt::AlignCenter);
    lblCaption->setWordWrap(true);
    setCaptionText(QStringLiteral("Aguarde... ") + QLatin1Char('\r') + QStringLiteral("Calculando Relatório"));
    Lmens1 = new QLabel(this);
    Lmens1->setObjectName(QStringLiteral("Lmens1"));
    Lmens1->setGeometry(96, 62, 287, 14);
    PROGRESS = new QProgressBar(this);
    PROGRESS->setObjectName(QStringLiteral("PROGRESS"));
    PROGRESS->setGeometry(98, 68, 283, 20);

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TfrmAguardeVista::setCaptionText(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lblCaption->setText(shown);
}

void TfrmAguardeVista::showEvent(QShowEvent* event)
{
    PROGRESS->hide();
    QDialog::showEvent(event);
}
