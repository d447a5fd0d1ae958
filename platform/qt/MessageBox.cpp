// The system's message box on Qt: the application peer's MessageBox.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "MessageBox.h"
#include "QtPeer.h"

namespace platform::qt {

int SystemMessageBox(const std::string &text, const std::string &caption, unsigned flags) {
    // The box runs its own event loop, in which this window may be destroyed; the QPointer then
    // turns null and the activation is skipped.
    const QPointer<QWidget> active = QApplication::activeWindow();
    {
        // The inner block destroys the box before the earlier window is activated again.
        QMessageBox box;
        box.setTextFormat(Qt::PlainText);
        box.setWindowTitle(FromUtf8(caption));
        box.setText(FromUtf8(text));
        box.setIcon((flags & MB_ICONERROR) != 0 ? QMessageBox::Critical : QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
    if (active) active->activateWindow();
    return IDOK;
}

}  // namespace platform::qt
