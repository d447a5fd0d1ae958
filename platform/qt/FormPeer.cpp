// A form on Qt: a top-level scroll area whose client widget holds the
// controls, so that a window smaller than its controls scrolls.
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <vector>

#include "ControlPeer.h"
#include "ScreenPlacement.h"
#include "TForm.h"
#include "TabKey.h"

namespace platform::qt {
namespace {

// SetBounds records the outer size wanted, and event() retries FitOuterSize until the window
// system has reported a frame to subtract. Tab order and the first focus are asked of owner_, not
// of Qt's focus chain.
class FormPeer final : public QScrollArea, public backend::TFormPeer, public Peer {
public:
    explicit FormPeer(TForm &owner);

    QWidget &Widget() override { return *this; }
    QWidget *Client() const { return widget(); }

    // Includes the window frame, as the rectangle given to SetBounds does.
    TRect Bounds() const override {
        const QRect outer = frameGeometry();
        return {outer.x(), outer.y(), outer.width(), outer.height()};
    }
    void SetBounds(const TRect &bounds) override;
    void SetDescription(const std::string &hint) override { setAccessibleDescription(FromUtf8(hint)); }

    void SetCaption(const std::string &caption) override { setWindowTitle(FromUtf8(caption)); }
    void SetFont(const TFont &font) override;
    int TextHeight() const override { return QFontMetrics(font()).height(); }
    void SetClientExtent(TSize extent) override;
    TSize ClientSize() const override { return {Client()->width(), Client()->height()}; }
    void SetTabOrder(std::span<TControl *const> order) override;
    void ShowAsRequested(TShowRequest request) override;
    void Activate() override { activateWindow(); }
    TRect AvailableArea() const override {
        // Before the first showing the designed outer rectangle is the position and outerSize_.
        const QRect area = AvailableAreaFor(QRect(pos(), outerSize_.isEmpty() ? size() : outerSize_));
        return {area.x(), area.y(), area.width(), area.height()};
    }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FitOuterSize();
    void FocusFirstTabStop();

    TForm &owner_;
    // Filled and read only by SetTabOrder, to find the children left out; the next stop itself
    // comes from owner_.NextTabStop.
    std::vector<QWidget *> tabOrder_;
    // The outer size last given to SetBounds; empty until then, which keeps FitOuterSize from
    // acting.
    QSize outerSize_;
    // True once the frame has been subtracted for the current outerSize_; SetBounds clears it.
    bool outerFitted_ = false;
};

FormPeer::FormPeer(TForm &owner) : Peer(owner), owner_(owner) {
    setWindowFlag(Qt::Window);
    setFrameShape(QFrame::NoFrame);
    // The form, its scroll bars and the client all refuse the focus, so that it rests on controls
    // only.
    setFocusPolicy(Qt::NoFocus);
    horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Window);
    viewport()->setBackgroundRole(QPalette::Window);
    auto *client = new QWidget;
    client->setObjectName(QStringLiteral("Client"));
    client->setFocusPolicy(Qt::NoFocus);
    setWidget(client);
    setWidgetResizable(true);
    client->installEventFilter(this);
}

void FormPeer::SetBounds(const TRect &bounds) {
    // Both fields must be set before resize: its event can reach FitOuterSize through event(), and
    // that call has to see the new size as not yet fitted.
    outerSize_ = QSize(bounds.Width, bounds.Height);
    outerFitted_ = false;
    move(bounds.Left, bounds.Top);
    resize(outerSize_);
    FitOuterSize();
}

void FormPeer::SetFont(const TFont &font) {
    QFont qfont(FromUtf8(font.Name));
    qfont.setStyleHint(QFont::SansSerif);
    qfont.setBold(font.Bold);
    // Qt accepts only pixel sizes above zero, so a height of 0 or less becomes 1.
    qfont.setPixelSize(std::max(1, font.Height));
    setFont(qfont);
}

void FormPeer::SetClientExtent(TSize extent) {
    // With a minimum of 400 by 300, a viewport of 300 by 200 scrolls over a 400 by 300 client,
    // while one of 500 by 400 stretches the client to fill it.
    Client()->setMinimumSize(extent.Width, extent.Height);
}

void FormPeer::SetTabOrder(std::span<TControl *const> order) {
    tabOrder_.clear();
    for (TControl *control : order) tabOrder_.push_back(WidgetOf(*control));
    // Only direct children are looked at, so widgets inside a control keep their policy. A child
    // left out loses focus by click as well as by Tab, and nothing here gives it back.
    for (QWidget *child : Client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (std::find(tabOrder_.begin(), tabOrder_.end(), child) == tabOrder_.end())
            child->setFocusPolicy(Qt::NoFocus);
}

// Qt sizes the client area; once the window system reports the frame, the
// client shrinks by it so that the outer size is the design's.
void FormPeer::FitOuterSize() {
    if (outerFitted_ || outerSize_.isEmpty() || windowHandle() == nullptr) return;
    // In these states the size is not the design's; outerFitted_ stays false, so the fit happens
    // after a return to normal.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    const QMargins frame = windowHandle()->frameMargins();
    // No margins reported yet: a later event tries again. A window without a frame already has the
    // right size.
    if (frame.isNull()) return;
    // Set before resize, whose own event comes back here and must not fit again. For an outer 400
    // by 300 with margins of 4 left, right and below and 28 above, the client area becomes 392 by
    // 268.
    outerFitted_ = true;
    resize(outerSize_.width() - frame.left() - frame.right(),
           outerSize_.height() - frame.top() - frame.bottom());
}

bool FormPeer::event(QEvent *event) {
    // The base class handles the event first, so FitOuterSize sees the state after it.
    const bool handled = QScrollArea::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
        event->type() == QEvent::Expose || event->type() == QEvent::WindowStateChange)
        FitOuterSize();
    return handled;
}

bool FormPeer::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Client() && event->type() == QEvent::Resize) owner_.ClientResized();
    return QScrollArea::eventFilter(watched, event);
}

// Tab and Shift+Tab from any widget of the form come here (a child passes
// them up to its window): the form's order decides, not Qt's focus chain.
bool FormPeer::focusNextPrevChild(bool next) {
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    const TTabMove move = TabMoveOf({.Shift = !next,
                                     .Control = held.testFlag(Qt::ControlModifier),
                                     .Alt = held.testFlag(Qt::AltModifier),
                                     .Logo = held.testFlag(Qt::MetaModifier)});
    // Returning false tells Qt that the focus did not move, here and when there is no tab stop.
    if (move == TTabMove::None) return false;
    // With no control focused ControlOf gives null, the same start FocusFirstTabStop uses.
    TControl *target = owner_.NextTabStop(ControlOf(focusWidget()), next);
    if (target == nullptr) return false;
    QWidget *widget = WidgetOf(*target);
    // The reason matters: an edit field's SourceOf turns both into TFocusSource::Keyboard.
    widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    ensureWidgetVisible(widget);
    return true;
}

void FormPeer::ShowAsRequested(TShowRequest request) {
    switch (request) {
    case TShowRequest::Normal: show(); break;
    case TShowRequest::Maximized: showMaximized(); break;
    case TShowRequest::Minimized: showMinimized(); break;
    }
}

void FormPeer::showEvent(QShowEvent *event) {
    QScrollArea::showEvent(event);
    // Spontaneous show events come from the window system (a restore, a
    // remap); only the program's own showing counts.
    if (event->spontaneous()) return;
    owner_.Shown();
    // A form first shown minimized gets its focus later, from changeEvent when it is restored.
    if (!(windowState() & Qt::WindowMinimized)) FocusFirstTabStop();
}

void FormPeer::changeEvent(QEvent *event) {
    QScrollArea::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isVisible() ||
        (windowState() & Qt::WindowMinimized))
        return;
    // Only leaving the minimized state counts as a restore; going from maximized to normal does
    // not. The type check above makes the cast valid.
    if (static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized) {
        owner_.Restored();
        FocusFirstTabStop();
    }
}

void FormPeer::FocusFirstTabStop() {
    // The window's activation then puts the focus in the first tab stop.
    if (focusWidget() != nullptr) return;
    if (TControl *first = owner_.NextTabStop(nullptr, true))
        WidgetOf(*first)->setFocus(Qt::ActiveWindowFocusReason);
}

void FormPeer::closeEvent(QCloseEvent *event) {
    // Qt hides the window only after this handler returns, so the owner is told while it is still
    // up.
    event->accept();
    owner_.CloseRequested();
}

}  // namespace

// The cast is unchecked: form must be a FormPeer, as NewForm makes. ControlPeer's constructor
// takes the result as each control's parent.
QWidget *ClientOf(backend::TFormPeer &form) { return static_cast<FormPeer &>(form).Client(); }

}  // namespace platform::qt

namespace platform::backend {

std::unique_ptr<TFormPeer> NewForm(TForm &owner) { return std::make_unique<qt::FormPeer>(owner); }

}  // namespace platform::backend
