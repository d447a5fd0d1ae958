#include "TBitBtn.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "Dispatch.h"

namespace platform {

TBitBtn::TBitBtn(QWidget *parent) : QPushButton(parent) {
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this] {
        Dispatch([this] {
            if (OnClick) OnClick(this);
        });
    });
}

void TBitBtn::SetCaption(const QString &caption) {
    caption_ = caption;
    // The button's own text serves accessibility and size hints; doubling "&"
    // keeps Qt from making an accelerator of it.
    QString shown = caption;
    setText(shown.replace(u'&', QStringLiteral("&&")));
    update();
}

void TBitBtn::SetSpacing(int spacing) {
    spacing_ = spacing;
    update();
}

void TBitBtn::SetGlyph(const QImage &glyph, int numGlyphs) {
    frames_.clear();
    if (glyph.isNull() || numGlyphs < 1) return;
    const int frameWidth = glyph.width() / numGlyphs;
    for (int i = 0; i < numGlyphs; ++i) {
        QImage frame = glyph.copy(i * frameWidth, 0, frameWidth, glyph.height())
                           .convertToFormat(QImage::Format_ARGB32);
        const QRgb transparent = frame.pixel(0, frame.height() - 1);
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (frame.pixel(x, y) == transparent) frame.setPixel(x, y, qRgba(0, 0, 0, 0));
        frames_.push_back(QPixmap::fromImage(frame));
    }
    update();
}

QPixmap TBitBtn::CurrentFrame() const {
    if (frames_.empty()) return {};
    if (!isEnabled() && frames_.size() > 1) return frames_[1];
    return frames_[0];
}

void TBitBtn::paintEvent(QPaintEvent *) {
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

}  // namespace platform
