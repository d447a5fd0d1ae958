// A status bar on Qt: one plain text across the whole width, a sizing grip,
// kept along the bottom of the form's client area.
#include <QLabel>
#include <QStatusBar>

#include "ControlPeer.h"
#include "TStatusBar.h"

namespace platform::qt {
namespace {

// The form moves it to its bottom edge across its width (AlignToBottom).
class StatusBarPeer final : public ControlPeer<QStatusBar, backend::TStatusBarPeer> {
public:
    StatusBarPeer(TStatusBar &owner, backend::TFormPeer &form)
        : ControlPeer(owner, form), text_(new QLabel(this)) {
        text_->setTextFormat(Qt::PlainText);
        text_->setFocusPolicy(Qt::NoFocus);
        addWidget(text_, 1);
        setSizeGripEnabled(true);
        setFocusPolicy(Qt::NoFocus);
        AlignToBottom(form, this);
    }

    void SetSimpleText(const std::string &text) override { text_->setText(FromUtf8(text)); }

private:
    QLabel *text_;
};

}  // namespace
}  // namespace platform::qt

namespace platform::backend {

std::unique_ptr<TStatusBarPeer> NewStatusBar(TStatusBar &owner, TFormPeer &form) {
    return std::make_unique<qt::StatusBarPeer>(owner, form);
}

}  // namespace platform::backend
