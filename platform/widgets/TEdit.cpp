/*
 * Selects an edit's whole text when the focus arrives by keyboard or with the window, and keeps
 * its cursor's blinking up to date. A loss of focus records its reason in leftWithWindow_, which
 * the next gain reads and clears.
 */
#include "TEdit.h"

#include <QFocusEvent>
#include <limits>

#include "CursorBlink.h"

namespace platform {

TEdit::TEdit(QWidget *parent) : QLineEdit(parent) {
    setFrame(true);
    setFocusPolicy(Qt::StrongFocus);
    // No length limit of its own (Qt's default is 32767 characters).
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (hasFocus()) UpdateCursorBlink(*this);
    });
}

void TEdit::focusInEvent(QFocusEvent *event) {
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            reason == Qt::ShortcutFocusReason;
    // Coming back to the window finds the flag set and selects nothing; the first focus from
    // TForm::RunShowEvent finds it clear and selects all.
    const bool byActivation = reason == Qt::ActiveWindowFocusReason && !leftWithWindow_;
    if (autoSelect_ && (byKeyboard || byActivation)) selectAll();
    leftWithWindow_ = false;
    UpdateCursorBlink(*this);
}

void TEdit::focusOutEvent(QFocusEvent *event) {
    leftWithWindow_ = event->reason() == Qt::ActiveWindowFocusReason ||
                      event->reason() == Qt::PopupFocusReason;
    QLineEdit::focusOutEvent(event);
    UpdateCursorBlink(*this);
}

}  // namespace platform
