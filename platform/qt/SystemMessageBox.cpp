// The system's message box on Qt: the application peer's ShowMessageBox, a
// report box that stays within the screen whatever the length of its text.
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
