// An edit field on Qt: a framed line edit that tells its TEdit where its
// focus came from, by Qt's reason for it.
#include <QFocusEvent>
#include <QLineEdit>
#include <limits>

#include "ControlPeer.h"
#include "CursorBlink.h"
#include "TEdit.h"

namespace platform::qt {
namespace {

class EditPeer final : public ControlPeer<QLineEdit, backend::TEditPeer> {
public:
    EditPeer(TEdit &owner, backend::TFormPeer &form);

    std::string Text() const override { return ToUtf8(text()); }
    void SetText(const std::string &text) override { setText(FromUtf8(text)); }
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
    void SetAccessibleName(const std::string &name) override { setAccessibleName(FromUtf8(name)); }
    void SelectAll() override { selectAll(); }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

TFocusSource SourceOf(Qt::FocusReason reason) {
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason: return TFocusSource::Keyboard;
    case Qt::ActiveWindowFocusReason: return TFocusSource::Activation;
    case Qt::MouseFocusReason: return TFocusSource::Pointer;
    default: return TFocusSource::Program;
    }
}

EditPeer::EditPeer(TEdit &owner, backend::TFormPeer &form) : ControlPeer(owner, form) {
    setFrame(true);
    setFocusPolicy(Qt::StrongFocus);
    // No length limit of its own (Qt's default is 32767 characters).
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (hasFocus()) UpdateCursorBlink(*this);
    });
    // Under the labels: a caption's descenders may reach into the field
    // under it and stay visible.
    lower();
}

void EditPeer::focusInEvent(QFocusEvent *event) {
    QLineEdit::focusInEvent(event);
    Owner().FocusEntered(SourceOf(event->reason()));
    UpdateCursorBlink(*this);
}

void EditPeer::focusOutEvent(QFocusEvent *event) {
    Owner().FocusLeft(event->reason() == Qt::ActiveWindowFocusReason ||
                      event->reason() == Qt::PopupFocusReason);
    QLineEdit::focusOutEvent(event);
    UpdateCursorBlink(*this);
}

}  // namespace
}  // namespace platform::qt

namespace platform::backend {

std::unique_ptr<TEditPeer> NewEdit(TEdit &owner, TFormPeer &form) {
    return std::make_unique<qt::EditPeer>(owner, form);
}

}  // namespace platform::backend
