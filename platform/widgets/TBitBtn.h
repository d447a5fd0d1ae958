// A push button with a small picture left of its caption.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <functional>
#include <vector>

namespace platform {

class TBitBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)

public:
    explicit TBitBtn(QWidget *parent = nullptr);

    // Drawn as it stands: no "&" accelerator.
    QString Caption() const { return caption_; }
    void SetCaption(const QString &caption);

    QString Hint() const { return hint_; }
    void SetHint(const QString &hint) { hint_ = hint; }

    // Pixels between the glyph and the caption.
    int Spacing() const { return spacing_; }
    void SetSpacing(int spacing);

    // glyph holds numGlyphs equal frames side by side: the first is drawn
    // while the button is enabled, the second while it is disabled. In each
    // frame the colour of its bottom-left pixel is transparent.
    void SetGlyph(const QImage &glyph, int numGlyphs);
    int NumGlyphs() const { return static_cast<int>(frames_.size()); }
    // The frame drawn now; null without a glyph.
    QPixmap CurrentFrame() const;

    // Runs, inside the layer's dispatch, when the button is clicked.
    std::function<void(QObject *sender)> OnClick = [](QObject *) {};

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString caption_;
    QString hint_;
    int spacing_ = 4;
    std::vector<QPixmap> frames_;
};

}  // namespace platform
