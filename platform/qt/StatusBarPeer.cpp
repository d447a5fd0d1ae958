// A status bar on Qt: one plain text across the whole width and a sizing
// grip, where the form places it.
#include <QLabel>
#include <QStatusBar>

#include "ControlPeer.h"
#include "TStatusBar.h"

namespace platform::qt {
namespace {

class StatusBarPeer final : public ControlPeer<QStatusBar, backend::TStatusBarPeer> {
public:
    StatusBarPeer(TStatusBar &owner, backend::TFormPeer &form)
        : ControlPeer(owner, form), text_(new QLabel(this)) {
        text_->setTextFormat(Qt::PlainText);
        text_->setFocusPolicy(Qt::NoFocus);
        addWidget(text_, 1);
        setSizeGripEnabled(true);
        setFocusPolicy(Qt::NoFocus);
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
