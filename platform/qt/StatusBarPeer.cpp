// A status bar on Qt: one plain text across the whole width, a sizing grip,
// kept along the bottom of the form's client area.
#include <QLabel>
#include <QStatusBar>

#include "QtPeer.h"
#include "TStatusBar.h"

namespace platform::qt {
namespace {

class StatusBarPeer final : public QStatusBar, public backend::TStatusBarPeer, public Peer {
public:
    StatusBarPeer(TStatusBar &owner, backend::TFormPeer &form)
        : QStatusBar(ClientOf(form)), Peer(owner), text_(new QLabel(this)) {
        text_->setTextFormat(Qt::PlainText);
        text_->setFocusPolicy(Qt::NoFocus);
        addWidget(text_, 1);
        setSizeGripEnabled(true);
        setFocusPolicy(Qt::NoFocus);
        AlignToBottom(form, this);
    }

    QWidget &Widget() override { return *this; }
    TRect Bounds() const override { return {x(), y(), width(), height()}; }
    // The form moves it to its bottom edge across its width.
    void SetBounds(const TRect &bounds) override {
        setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    }
    void SetDescription(const std::string &hint) override { setAccessibleDescription(FromUtf8(hint)); }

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
