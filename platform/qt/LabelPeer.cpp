// A label on Qt: plain text, sized to its caption, never focused.
#include <QEvent>
#include <QLabel>

#include "ControlPeer.h"
#include "TLabel.h"

namespace platform::qt {
namespace {

class LabelPeer final : public ControlPeer<QLabel, backend::TLabelPeer> {
public:
    LabelPeer(TLabel &owner, backend::TFormPeer &form) : ControlPeer(owner, form) {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setFocusPolicy(Qt::NoFocus);
    }

    // The corner only: the size follows the caption.
    void SetBounds(const TRect &bounds) override { move(bounds.Left, bounds.Top); }

    void SetCaption(const std::string &caption) override {
        setText(FromUtf8(caption));
        FitToCaption();
    }
    // The field carries the caption as its accessible name; no buddy, which
    // would take an "&" in the caption for a shortcut.
    void SetFocusControl(backend::TControlPeer &) override {}

protected:
    void changeEvent(QEvent *event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange) FitToCaption();
    }

private:
    void FitToCaption() { resize(sizeHint()); }
};

}  // namespace
}  // namespace platform::qt

namespace platform::backend {

std::unique_ptr<TLabelPeer> NewLabel(TLabel &owner, TFormPeer &form) {
    return std::make_unique<qt::LabelPeer>(owner, form);
}

}  // namespace platform::backend
