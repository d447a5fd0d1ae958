// The system's message box on Qt: the application peer's ShowMessageBox (see
// TApplicationPeer::ShowMessageBox in Backend.h), shown as a TReportBox.
#include <QApplication>
#include <QPointer>

#include "ReportBox.h"

namespace platform::qt {

int SystemMessageBox(const BoxReport &report, const std::string &caption, TMessageBoxKind kind) {
    const QPointer<QWidget> active = QApplication::activeWindow();
    const int pressed = ShowReportBox(report, caption, kind);
    if (active) active->activateWindow();
    return pressed;
}

}  // namespace platform::qt
