// A form on Qt: a top-level scroll area whose client widget holds the
// controls, so that a window smaller than its controls scrolls.
#include <QCloseEvent>
#include <QFontMetrics>
#include <QPointer>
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

namespace platform::qt {
namespace {

class FormPeer final : public QScrollArea, public backend::TFormPeer, public Peer {
public:
    explicit FormPeer(TForm &owner);

    QWidget &Widget() override { return *this; }
    QWidget *Client() const { return widget(); }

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
    void SetTabOrder(std::span<TControl *const> order) override;
    void ShowAsRequested(TShowRequest request) override;
    void Activate() override { activateWindow(); }
    TRect AvailableArea() const override {
        // Before the first showing the designed outer rectangle is the position and outerSize_.
        const QRect area = AvailableAreaFor(QRect(pos(), outerSize_.isEmpty() ? size() : outerSize_));
        return {area.x(), area.y(), area.width(), area.height()};
    }

    // A status bar kept along the bottom of the client area.
    void AddAligned(QWidget *bar);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ArrangeAligned();
    void FitOuterSize();
    void FocusFirstTabStop();

    TForm &owner_;
    std::vector<QWidget *> tabOrder_;
    std::vector<QPointer<QWidget>> aligned_;
    QSize outerSize_;
    bool outerFitted_ = false;
};

FormPeer::FormPeer(TForm &owner) : Peer(owner), owner_(owner) {
    setWindowFlag(Qt::Window);
    setFrameShape(QFrame::NoFrame);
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
    qfont.setPixelSize(std::max(1, font.Height));
    setFont(qfont);
}

void FormPeer::SetClientExtent(TSize extent) {
    Client()->setMinimumSize(extent.Width, extent.Height);
    ArrangeAligned();
}

void FormPeer::SetTabOrder(std::span<TControl *const> order) {
    tabOrder_.clear();
    for (TControl *control : order) tabOrder_.push_back(WidgetOf(*control));
    for (QWidget *child : Client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (std::find(tabOrder_.begin(), tabOrder_.end(), child) == tabOrder_.end())
            child->setFocusPolicy(Qt::NoFocus);
}

void FormPeer::AddAligned(QWidget *bar) {
    aligned_.emplace_back(bar);
    ArrangeAligned();
}

// Bottom-aligned status bars across the client's whole width, the last one lowest.
void FormPeer::ArrangeAligned() {
    const QWidget *client = Client();
    int bottom = client->height();
    for (const QPointer<QWidget> &bar : aligned_) {
        if (!bar) continue;
        bottom -= bar->height();
        bar->setGeometry(0, bottom, client->width(), bar->height());
    }
}

// Qt sizes the client area; once the window system reports the frame, the
// client shrinks by it so that the outer size is the design's.
void FormPeer::FitOuterSize() {
    if (outerFitted_ || outerSize_.isEmpty() || windowHandle() == nullptr) return;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) return;
    outerFitted_ = true;
    resize(outerSize_.width() - frame.left() - frame.right(),
           outerSize_.height() - frame.top() - frame.bottom());
}

bool FormPeer::event(QEvent *event) {
    const bool handled = QScrollArea::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
        event->type() == QEvent::Expose || event->type() == QEvent::WindowStateChange)
        FitOuterSize();
    return handled;
}

bool FormPeer::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Client() && event->type() == QEvent::Resize) ArrangeAligned();
    return QScrollArea::eventFilter(watched, event);
}

// Tab and Shift+Tab from any widget of the form come here (a child passes
// them up to its window): the form's order decides, not Qt's focus chain.
bool FormPeer::focusNextPrevChild(bool next) {
    TControl *target = owner_.NextTabStop(ControlOf(focusWidget()), next);
    if (target == nullptr) return false;
    QWidget *widget = WidgetOf(*target);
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
    if (!(windowState() & Qt::WindowMinimized)) FocusFirstTabStop();
}

void FormPeer::changeEvent(QEvent *event) {
    QScrollArea::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isVisible() ||
        (windowState() & Qt::WindowMinimized))
        return;
    if (static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized) {
        owner_.Restored();
        FocusFirstTabStop();
    }
}

void FormPeer::FocusFirstTabStop() {
    // The window's activation then puts the focus in the first tab stop.
    if (focusWidget() == nullptr && !tabOrder_.empty())
        tabOrder_.front()->setFocus(Qt::ActiveWindowFocusReason);
}

void FormPeer::closeEvent(QCloseEvent *event) {
    event->accept();
    owner_.CloseRequested();
}

}  // namespace

QWidget *ClientOf(backend::TFormPeer &form) { return static_cast<FormPeer &>(form).Client(); }

void AlignToBottom(backend::TFormPeer &form, QWidget *bar) { static_cast<FormPeer &>(form).AddAligned(bar); }

}  // namespace platform::qt

namespace platform::backend {

std::unique_ptr<TFormPeer> NewForm(TForm &owner) { return std::make_unique<qt::FormPeer>(owner); }

}  // namespace platform::backend
