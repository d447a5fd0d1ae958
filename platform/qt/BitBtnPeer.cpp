// A bitmap button on Qt: a push button drawn with its glyph frame left of
// the caption, the two centred together.
#include <QPixmap>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <vector>

#include "ControlPeer.h"
#include "TBitBtn.h"

namespace platform::qt {
namespace {

class BitBtnPeer final : public ControlPeer<QPushButton, backend::TBitBtnPeer> {
public:
    BitBtnPeer(TBitBtn &owner, backend::TFormPeer &form);

    void SetCaption(const std::string &caption) override;
    void SetGlyph(std::span<const TPicture> frames, int spacing) override;

    // The frame drawn now; null without a glyph.
    QPixmap CurrentFrame() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString caption_;
    std::vector<QPixmap> frames_;
    int spacing_ = TBitBtn::Spacing;
};

BitBtnPeer::BitBtnPeer(TBitBtn &owner, backend::TFormPeer &form) : ControlPeer(owner, form) {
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
    setText(shown.replace(u'&', QStringLiteral("&&")));
    update();
}

void BitBtnPeer::SetGlyph(std::span<const TPicture> frames, int spacing) {
    frames_.clear();
    for (const TPicture &frame : frames) frames_.push_back(QPixmap::fromImage(ToImage(frame)));
    spacing_ = spacing;
    update();
}

QPixmap BitBtnPeer::CurrentFrame() const {
    if (frames_.empty()) return {};
    if (!isEnabled() && frames_.size() > 1) return frames_[1];
    return frames_[0];
}

void BitBtnPeer::paintEvent(QPaintEvent *) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }

    // Glyph and caption side by side, centred together; pressed, both shift.
    const QPixmap glyph = CurrentFrame();
    const int captionWidth = caption_.isEmpty() ? 0 : fontMetrics().horizontalAdvance(caption_);
    const int gap = (!glyph.isNull() && captionWidth > 0) ? spacing_ : 0;
    const int glyphWidth = glyph.isNull() ? 0 : glyph.width();
    int x = (width() - (glyphWidth + gap + captionWidth)) / 2;
    int dy = 0;
    if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
        x += style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this);
        dy = style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this);
    }
    if (!glyph.isNull()) painter.drawPixmap(x, (height() - glyph.height()) / 2 + dy, glyph);
    const QRect captionRect(x + glyphWidth + gap, dy, captionWidth, height());
    painter.drawItemText(captionRect, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                         caption_, QPalette::ButtonText);
}

}  // namespace

QPixmap CurrentGlyphFrame(const TBitBtn &button) {
    const auto *peer = dynamic_cast<const BitBtnPeer *>(&button.Peer());
    return peer != nullptr ? peer->CurrentFrame() : QPixmap();
}

}  // namespace platform::qt

namespace platform::backend {

std::unique_ptr<TBitBtnPeer> NewBitBtn(TBitBtn &owner, TFormPeer &form) {
    return std::make_unique<qt::BitBtnPeer>(owner, form);
}

}  // namespace platform::backend
