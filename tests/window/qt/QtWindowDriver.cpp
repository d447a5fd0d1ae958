// The window tests' driver on the Qt backend: QtTest's input simulation on
// the widgets behind the neutral controls.
#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "ControlPeer.h"
#include "WindowDriver.h"

namespace {

using platform::qt::ClientOf;
using platform::qt::ControlOf;
using platform::qt::FromUtf8;
using platform::qt::ToUtf8;
using platform::qt::WidgetOf;

QWidget *Window(const platform::TForm &form) { return WidgetOf(form); }

class QtWindowDriver final : public WindowDriver {
public:
    // Has to run before the application object is made, because Qt picks its platform from this
    // variable at that moment.
    QtWindowDriver() {
        // The offscreen platform's own screen is 800 pixels wide, too narrow
        // for the designed window, which would then be moved onto it: the
        // tests get a 1024 by 768 screen, on which the design fits as it is.
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        // Only an unset variable or the bare word is replaced. A caller's "xcb", or an
        // "offscreen:" with options of its own, stays as it is.
        if (platform.isEmpty() || platform == "offscreen")
            qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=") + WINDOW_TEST_OFFSCREEN_CONFIG);
    }

    bool IdleUntil(const std::function<bool()> &done, int timeoutMs) override {
        QEventLoop loop;
        QElapsedTimer clock;
        clock.start();
        bool met = false;
        // The dispatcher gives this signal each time it is about to wait, which is the idle point
        // the caller asks for. done() is asked before the clock, so a condition that holds at the
        // last look still counts even when the time is up.
        const auto connection = QObject::connect(
            QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
                if (done()) met = true;
                if (met || clock.elapsed() > timeoutMs) loop.quit();
            });
        // A short ticker keeps the loop waking so that it goes idle again.
        QTimer ticker;
        // The timer has no handler; its events alone wake the loop about every 5 ms. Without them
        // a quiet program could wait for good, and neither done() nor the time limit would be
        // looked at again.
        ticker.start(5);
        loop.exec();
        // The handler refers to locals of this function, so it is cut off before they go.
        QObject::disconnect(connection);
        return met;
    }

    // Gives up and returns false after QtTest's default of five seconds, as Activate() does.
    bool WaitOnScreen(platform::TForm &form) override { return QTest::qWaitForWindowExposed(Window(form)); }

    bool Activate(platform::TForm &form) override {
        Window(form)->activateWindow();
        return QTest::qWaitForWindowActive(Window(form));
    }

    void WhenOnScreen(platform::TForm &form, std::function<void()> then) override {
        QWidget *window = Window(form);
        // Asking for the id makes Qt create the native window now. Before that windowHandle() is
        // null for a form not yet shown, and there would be nothing to connect to.
        window->winId();
        // The handler needs its own connection to cut it, but that is known only once connect()
        // has returned. The shared holder is filled in afterwards and lives on in the handler when
        // this function has ended.
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = QObject::connect(window->windowHandle(), &QWindow::visibleChanged, window,
                                 [once, then = std::move(then)](bool visible) {
                                     // The signal comes on hiding too; that must not use up the
                                     // one call.
                                     if (!visible) return;
                                     // Cut before then() runs, so that a then() which hides and
                                     // shows the form does not start itself again.
                                     QObject::disconnect(*once);
                                     then();
                                 });
    }

    bool IsOnScreen(const platform::TForm &form) override {
        const QWindow *window = Window(form)->windowHandle();
        // A form that was never shown may have no native window yet; it counts as not on the
        // screen.
        return window != nullptr && window->isVisible();
    }
    bool IsMinimized(const platform::TForm &form) override { return Window(form)->isMinimized(); }
    bool IsMaximized(const platform::TForm &form) override { return Window(form)->isMaximized(); }
    void Minimize(platform::TForm &form) override { Window(form)->showMinimized(); }
    void Restore(platform::TForm &form) override { Window(form)->showNormal(); }

    platform::TSize ClientSize(const platform::TForm &form) override {
        // A top-level widget's size leaves out the frame and title bar, so this is the client
        // area.
        const QSize size = Window(form)->size();
        return {size.width(), size.height()};
    }
    void ResizeClient(platform::TForm &form, platform::TSize size) override {
        Window(form)->resize(size.Width, size.Height);
    }
    bool ScrollBarVisible(const platform::TForm &form, bool horizontal) override {
        // Relies on the form's widget being a scroll area.
        const auto *area = qobject_cast<const QScrollArea *>(Window(form));
        return (horizontal ? area->horizontalScrollBar() : area->verticalScrollBar())->isVisible();
    }

    void MovePointerTo(const platform::TControl &control, platform::TPoint offset) override {
        QWidget *widget = WidgetOf(control);
        // A form's offset counts from its client area, which is a widget of its own, so that one
        // replaces the form's outer widget.
        if (auto *form = dynamic_cast<const platform::TForm *>(&control)) widget = ClientOf(form->FormPeer());
        QCursor::setPos(widget->mapToGlobal(QPoint(offset.X, offset.Y)));
    }
    void MovePointerToScreen(platform::TPoint point) override { QCursor::setPos(point.X, point.Y); }

    // With no position given QtTest clicks the centre of the widget. The handler runs inside this
    // call, so if it opens a modal box, the call returns only after the box is closed.
    void Click(platform::TControl &control) override { QTest::mouseClick(WidgetOf(control), Qt::LeftButton); }

    void Press(Key key) override {
        QWidget *target = QApplication::focusWidget();
        // With no focused control the key goes to the active window, so one of the two must exist.
        if (target == nullptr) target = QApplication::activeWindow();
        switch (key) {
        case Key::Tab: QTest::keyClick(target, Qt::Key_Tab); break;
        // Qt reports Shift+Tab as a key of its own, Backtab, and not as Tab with a modifier.
        case Key::ShiftTab: QTest::keyClick(target, Qt::Key_Backtab); break;
        case Key::Backspace: QTest::keyClick(target, Qt::Key_Backspace); break;
        case Key::Delete: QTest::keyClick(target, Qt::Key_Delete); break;
        case Key::Copy: QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier); break;
        case Key::Cut: QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier); break;
        case Key::Paste: QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier); break;
        }
    }
    // Unlike Press() this has no window to fall back on: a control must have the focus.
    void Type(const std::string &text) override { QTest::keyClicks(QApplication::focusWidget(), FromUtf8(text)); }

    // The reason matters: a line edit selects its whole text when the focus comes by Tab. In a
    // window that is not active the focus arrives only once it becomes active, so callers may have
    // to wait for it.
    void Focus(platform::TControl &control) override { WidgetOf(control)->setFocus(Qt::TabFocusReason); }
    platform::TControl *Focused() override { return ControlOf(QApplication::focusWidget()); }
    std::string SelectedText(const platform::TEdit &edit) override {
        return ToUtf8(qobject_cast<const QLineEdit *>(WidgetOf(edit))->selectedText());
    }
    void SelectAll(platform::TEdit &edit) override { qobject_cast<QLineEdit *>(WidgetOf(edit))->selectAll(); }

    std::string ClipboardText() override { return ToUtf8(QApplication::clipboard()->text()); }
    void SetClipboardText(const std::string &text) override { QApplication::clipboard()->setText(FromUtf8(text)); }

    void Disable(platform::TControl &control) override { WidgetOf(control)->setEnabled(false); }

    platform::TPicture Snapshot(const platform::TControl &control) override {
        // Draws the widget into an image of its own, so other windows lying over it do not show.
        const QImage image = WidgetOf(control)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        platform::TPicture picture{image.width(), image.height(), {}};
        // Row by row from the top: in a picture 100 wide, the pixel at x 3, y 2 is entry 203.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) picture.Pixels.push_back(image.pixel(x, y) | 0xFF000000u);
        return picture;
    }

    std::string AccessibleName(const platform::TControl &control) override {
        return AccessibleText(control, QAccessible::Name);
    }
    std::string AccessibleDescription(const platform::TControl &control) override {
        return AccessibleText(control, QAccessible::Description);
    }

private:
    static std::string AccessibleText(const platform::TControl &control, QAccessible::Text text) {
        const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(WidgetOf(control));
        // A widget without an accessibility interface reads as an empty text, the same as one
        // whose text is empty.
        return accessible != nullptr ? ToUtf8(accessible->text(text)) : std::string();
    }
};

}  // namespace

std::unique_ptr<WindowDriver> MakeWindowDriver() { return std::make_unique<QtWindowDriver>(); }
