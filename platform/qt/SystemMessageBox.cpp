// The system's message box on Qt: the application peer's ShowMessageBox (see
// TApplicationPeer::ShowMessageBox in Backend.h), shown as a TReportBox.
#include <QApplication>
#include <QPointer>

#include "ReportBox.h"

namespace platform::qt {

int SystemMessageBox(const std::string &text, const std::string &caption, unsigned flags,
                     const std::optional<TextSpan> &quoted) {
    const QPointer<QWidget> active = QApplication::activeWindow();
    const int pressed = ShowReportBox(text, quoted, caption, flags);
    if (active) active->activateWindow();
    return pressed;
}

}  // namespace platform::qt
