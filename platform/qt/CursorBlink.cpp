#include "CursorBlink.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QStyleHints>

namespace platform::qt {

void UpdateCursorBlink(const QLineEdit &edit) {
    QStyleHints *hints = QGuiApplication::styleHints();
    static const int systemFlashTime = hints->cursorFlashTime();
    const bool still = edit.hasFocus() && edit.text().size() > kBlinkingTextLimit;
    const int wanted = still ? 0 : systemFlashTime;
    // A flash time below 2 milliseconds means no blinking to a line edit.
    if (hints->cursorFlashTime() != wanted) hints->setCursorFlashTime(wanted);
}

}  // namespace platform::qt
