/*
 * Checks hints shown as balloons, from splitting the text into lines and placing the window to its
 * behaviour under the mouse. The first two tests call static functions with plain values and need
 * no component. The others create one, which installs balloon hints for the application while it
 * lives, and then read the shared timing or the shared balloon window. As that state is common to
 * the process, the timing test puts its values back at the end.
 */
#include "controls/ui/HintBalloon.h"
#include "controls/ui/HintBalloonWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

class TestHintBalloon : public QObject
{
    Q_OBJECT

private slots:
    // A separator ends a line, so a final one adds no empty line, while two in a row keep the
    // empty line between them. Line breaks already in the text split it too, with CR LF counted as
    // one break.
    void splitLines_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("one separator") << "Salvar&Ctrl+S" << QStringList{"Salvar", "Ctrl+S"};
        QTest::newRow("no separator") << "Salvar" << QStringList{"Salvar"};
        QTest::newRow("nothing") << "" << QStringList{};
        QTest::newRow("final separator") << "Salvar&" << QStringList{"Salvar"};
        QTest::newRow("two in a row") << "a&&b" << QStringList{"a", "", "b"};
        QTest::newRow("line breaks of the text") << "a\r\nb\nc" << QStringList{"a", "b", "c"};
    }
    void splitLines()
    {
        QFETCH(QString, hint);
        QFETCH(QStringList, lines);
        QCOMPARE(HintBalloonWindow::splitHintLines(hint, QLatin1Char('&')), lines);
    }

    // The tail's tip lies 18 pixels above the hint point; the balloon turns left at the right edge
    // and below the point (5 pixels to the right) at the top edge.
    void balloonRect_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("dh");
        QTest::addColumn<int>("dv");
        // The hint point is at y 400, so the balloon ends at 382 and starts at x 300.
        QTest::newRow("room everywhere") << QPoint(300, 400) << 1 << 1 << 1;
        QTest::newRow("no line") << QPoint(300, 400) << 0 << 1 << 1;
        // From x 1010 there are 14 pixels left on a screen 1024 wide, less than the 22 of the
        // margins alone, so the balloon ends at 1010 instead.
        QTest::newRow("right edge") << QPoint(1010, 400) << 2 << -1 << 1;
        // The tip would lie at y 12, which leaves no room above for a height of at least 42. The
        // balloon then starts at y 12 and its left side moves to 305.
        QTest::newRow("top edge") << QPoint(300, 30) << 1 << 1 << -1;
        QTest::newRow("top right corner") << QPoint(1010, 30) << 1 << -1 << -1;
    }
    void balloonRect()
    {
        QFETCH(QPoint, point);
        QFETCH(int, lineCount);
        QFETCH(int, dh);
        QFETCH(int, dv);
        const QFont font("Sans", 10);
        const QFontMetrics fm(font);
        const QStringList lines = QStringList{"Primeira linha", "x"}.mid(0, lineCount);
        int gotDh = 0;
        int gotDv = 0;
        const QRect r = HintBalloonWindow::calcBalloonRect(point, lines, fm, QRect(0, 0, 1024, 768), gotDh, gotDv);
        QCOMPARE(gotDh, dh);
        QCOMPARE(gotDv, dv);
        // The width of three capital H is the least text width, so short lines or none still give
        // a usable balloon.
        int w = fm.horizontalAdvance("HHH");
        for (const QString& l : lines)
            w = qMax(w, fm.horizontalAdvance(l));
        QCOMPARE(r.width(), w + 22);
        QCOMPARE(r.height(), lineCount * fm.height() + 42);
        // The 5 pixels apply when the balloon is below and extends to the right; turned left, it
        // ends exactly at the point.
        const int expectedLeft = dh == 1 ? point.x() + (dv == -1 ? 5 : 0) : point.x() - r.width();
        QCOMPARE(r.x(), expectedLeft);
        // The tip is on the bottom edge above the point and on the top edge below it, and both are
        // checked against the same height.
        QCOMPARE(dv == 1 ? r.y() + r.height() : r.y(), point.y() - 18);
    }

    void timingAndInstallation()
    {
        QVERIFY(!HintBalloon::balloonHintsInstalled());
        QCOMPARE(HintBalloon::applicationHintHidePause(), 2500);
        {
            HintBalloon balloon;
            QVERIFY(HintBalloon::balloonHintsInstalled());
            QCOMPARE(HintBalloon::activeBalloon(), &balloon);
            QCOMPARE(HintBalloon::applicationHintPause(), 500);
            // Written only when it changes: the default leaves the application's hide pause.
            balloon.setHintPause(5000);
            QCOMPARE(HintBalloon::applicationHintHidePause(), 2500);
            balloon.setHintPause(3000);
            QCOMPARE(HintBalloon::applicationHintHidePause(), 3000);
            balloon.setHintTime(200);
            QCOMPARE(HintBalloon::applicationHintPause(), 200);
            {
                HintBalloon second;
                // The newest component becomes the active one. When it goes, balloon hints must
                // stay installed for the one that remains.
                QCOMPARE(HintBalloon::activeBalloon(), &second);
            }
            QVERIFY(HintBalloon::balloonHintsInstalled());
            // These values belong to the application and outlast the component, so they are
            // returned to what the test found.
            balloon.setHintPause(2500);
            balloon.setHintTime(500);
        }
        QVERIFY(!HintBalloon::balloonHintsInstalled());
        QCOMPARE(HintBalloon::activeBalloon(), nullptr);
    }

    // A widget's hint shows as a balloon once the mouse rests on it, in the component's lines; a
    // click takes it away; without the component nothing of ours shows.
    void hintShowsAsBalloon()
    {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* label = new QLabel("Campo", &form);
        label->setToolTip("Primeira&Segunda");
        layout->addWidget(label);
        form.resize(300, 200);
        form.move(200, 300);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        auto balloon = std::make_unique<HintBalloon>(&form);
        // A short delay keeps the test quick; the wait of 100 at the end is twice as long.
        balloon->setHintTime(50);
        // The pointer is used again after the component is gone, so the window has to outlive it.
        HintBalloonWindow* window = HintBalloon::balloonWindow();
        QTest::mouseMove(label, label->rect().center());
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(window->lines(), (QStringList{"Primeira", "Segunda"}));
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
        // Checked without waiting: the click itself must hide the balloon.
        QVERIFY(!window->isVisible());

        balloon.reset();
        // One pixel away from the last position, so that the mouse really moves.
        QTest::mouseMove(label, label->rect().center() + QPoint(1, 0));
        QTest::qWait(100);
        QVERIFY(!window->isVisible());
    }

    // The click that closes a balloon reaches the control under it: a box under the balloon's tail
    // is ticked by the first click.
    void clickOnTheBalloonReachesTheControl()
    {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* box = new QCheckBox("Gerar o arquivo do anexo", &form);
        box->setToolTip("Marque para gerar");
        layout->addWidget(box);
        form.resize(400, 200);
        form.move(200, 300);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        HintBalloon balloon(&form);
        balloon.setHintTime(50);
        HintBalloonWindow* window = HintBalloon::balloonWindow();
        // With this flag the window system hands mouse input to whatever lies under the balloon.
        QVERIFY(window->windowFlags() & Qt::WindowTransparentForInput);
        const QPoint rest(30, box->height() / 2); // on the label, which takes the click
        QTest::mouseMove(box, rest);
        QTRY_VERIFY(window->isVisible());
        const QPoint click = box->mapToGlobal(rest + QPoint(4, 0));
        // If the balloon did not cover this point, the click would prove nothing about passing
        // through it.
        QVERIFY(window->geometry().contains(click));
        // Aimed at the balloon's own window, in its coordinates. This one click must both hide the
        // balloon and tick the box.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, window->mapFromGlobal(click));
        QVERIFY(!window->isVisible());
        QVERIFY(box->isChecked());
    }
};

QTEST_MAIN(TestHintBalloon)
#include "tst_HintBalloon.moc"
