#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("JUVYK8_2020"));
    QMainWindow window;
    window.show();
    return app.exec();
}
