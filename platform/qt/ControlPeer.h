// What the Qt backend's peers share: every peer is a widget that knows its
// neutral control, and texts cross between UTF-8 and QString here.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <string>
#include <string_view>

#include "Backend.h"
#include "Picture.h"
#include "TBitBtn.h"
#include "TControl.h"

namespace platform::qt {

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToUtf8(const QString &text) { return text.toStdString(); }

// A picture as a Qt image; TPicture's 0xAARRGGBB is Qt's ARGB32.
inline QImage ToImage(const TPicture &picture) {
    if (picture.Pixels.empty()) return {};
    return QImage(reinterpret_cast<const uchar *>(picture.Pixels.data()), picture.Width,
                  picture.Height, QImage::Format_ARGB32)
        .copy();
}

// Mixed into every peer widget.
class Peer {
public:
    explicit Peer(TControl &owner) : owner_(owner) {}
    virtual ~Peer() = default;
    Peer(const Peer &) = delete;
    Peer &operator=(const Peer &) = delete;

    TControl &Owner() const { return owner_; }
    virtual QWidget &Widget() = 0;

private:
    TControl &owner_;
};

// The widget that draws control (for a form: its window).
QWidget *WidgetOf(const TControl &control);

// The program's control or form that widget belongs to, looking up through
// its parents as far as its window; null for a widget of no peer.
TControl *ControlOf(const QWidget *widget);

// The widget a form's controls are placed on.
QWidget *ClientOf(backend::TFormPeer &form);

// What every control's peer is: a QtWidget on its form's client widget,
// answering its Interface (Backend.h). Its place is the widget's geometry,
// the hint its accessible description.
template <class QtWidget, class Interface>
class ControlPeer : public QtWidget, public Interface, public Peer {
public:
    ControlPeer(TControl &owner, backend::TFormPeer &form) : QtWidget(ClientOf(form)), Peer(owner) {}

    QWidget &Widget() override { return *this; }
    TRect Bounds() const override { return {this->x(), this->y(), this->width(), this->height()}; }
    void SetBounds(const TRect &bounds) override {
        this->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    }
    void SetDescription(const std::string &hint) override { this->setAccessibleDescription(FromUtf8(hint)); }
};

// The glyph frame a button draws now (for tests); null without a glyph.
QPixmap CurrentGlyphFrame(const TBitBtn &button);

}  // namespace platform::qt
