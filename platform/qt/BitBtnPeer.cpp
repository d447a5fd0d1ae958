// A bitmap button on Qt: a push button drawn with its glyph frame and its
// caption where the button's layout puts them.
#include <QPixmap>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <vector>

#include "ControlPeer.h"
#include "TBitBtn.h"

namespace platform::qt {
namespace {

// The setters keep the caption and frames and ask for a repaint. paintEvent and CurrentFrame both
// take the frame index from Layout(), so what is drawn and what CurrentFrame returns agree.
class BitBtnPeer final : public ControlPeer<QPushButton, backend::TBitBtnPeer> {
public:
    BitBtnPeer(TBitBtn &owner, backend::TFormPeer &form);

    void SetCaption(const std::string &caption) override;
    void SetGlyph(std::span<const TPicture> frames) override;

    // The frame drawn now; null without a glyph.
    QPixmap CurrentFrame() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TGlyphLayout Layout() const;

    // Typed as TBitBtn because Layout needs it; the base keeps the control only as a TControl.
    TBitBtn &owner_;
    // The caption as given, with single "&"; text() holds the doubled form.
    QString caption_;
    std::vector<QPixmap> frames_;
};

BitBtnPeer::BitBtnPeer(TBitBtn &owner, backend::TFormPeer &form) : ControlPeer(owner, form), owner_(owner) {
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [&owner] { owner.Click(); });
}

void BitBtnPeer::SetCaption(const std::string &caption) {
    caption_ = FromUtf8(caption);
    // The button's own text serves accessibility and size hints; doubling "&"
    // keeps Qt from making an accelerator of it.
    QString shown = caption_;
    // replace changes its string in place, hence the copy: for "R&D" the button's text becomes
    // "R&&D" while caption_ stays "R&D" for measuring and drawing.
    setText(shown.replace(u'&', QStringLiteral("&&")));
    update();
}

void BitBtnPeer::SetGlyph(std::span<const TPicture> frames) {
    frames_.clear();
    // An empty picture still takes its slot, as a null pixmap, so the layout's frame numbers keep
    // matching positions here.
    for (const TPicture &frame : frames) frames_.push_back(QPixmap::fromImage(ToImage(frame)));
    update();
}

TGlyphLayout BitBtnPeer::Layout() const {
    const int captionWidth = caption_.isEmpty() ? 0 : fontMetrics().horizontalAdvance(caption_);
    // Worked out anew at each call, so a change of size, font or enabled state needs no cached
    // layout to be refreshed.
    return owner_.Layout({width(), height()}, isEnabled(), captionWidth);
}

QPixmap BitBtnPeer::CurrentFrame() const {
    const int frame = Layout().Frame;
    return frame >= 0 && static_cast<std::size_t>(frame) < frames_.size() ? frames_[static_cast<std::size_t>(frame)]
                                                                          : QPixmap();
}

void BitBtnPeer::paintEvent(QPaintEvent *) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The caption and glyph are drawn further down, so the style is handed neither.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // The qualified assignment copies only the common part, such as state and palette; version
        // and type stay those of a focus rectangle, which style casts check.
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }

    // Where the layout puts them; pressed, both shift as the style says.
    const TGlyphLayout layout = Layout();
    int dx = 0, dy = 0;
    if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
        dx = style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this);
        dy = style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this);
    }
    if (layout.Frame >= 0 && static_cast<std::size_t>(layout.Frame) < frames_.size())
        painter.drawPixmap(layout.Glyph.Left + dx, layout.Glyph.Top + dy, frames_[static_cast<std::size_t>(layout.Frame)]);
    const QRect captionRect(layout.Caption.Left + dx, layout.Caption.Top + dy, layout.Caption.Width,
                            layout.Caption.Height);
    // Without Qt::TextShowMnemonic in the flags an "&" is drawn as it stands, so the undoubled
    // caption_ is right here.
    painter.drawItemText(captionRect, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                         caption_, QPalette::ButtonText);
}

}  // namespace

QPixmap CurrentGlyphFrame(const TBitBtn &button) {
    // A peer of another class makes the cast null, and the caller gets a null pixmap.
    const auto *peer = dynamic_cast<const BitBtnPeer *>(&button.Peer());
    return peer != nullptr ? peer->CurrentFrame() : QPixmap();
}

}  // namespace platform::qt

namespace platform::backend {

std::unique_ptr<TBitBtnPeer> NewBitBtn(TBitBtn &owner, TFormPeer &form) {
    return std::make_unique<qt::BitBtnPeer>(owner, form);
}

}  // namespace platform::backend
