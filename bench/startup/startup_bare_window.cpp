// A bare Qt 6 window of the same size, ending once it is on the screen.
#include <QApplication>
#include <QWidget>

#include "ExposedQuits.h"

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    ExposedQuits quits;
    application.installEventFilter(&quits);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setGeometry(388, 176, 504, 292);
    window.show();
    return QApplication::exec();
}
