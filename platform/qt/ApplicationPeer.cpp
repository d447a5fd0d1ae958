// The application on Qt: the QApplication, its loop with the idle step at
// every wait, and what the system tells the program.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "ApplicationTitle.h"
#include "ControlPeer.h"
#include "Dispatch.h"
#include "SystemSettings.h"
#include "ReportBox.h"
#include "StartupFailure.h"
#include "TApplication.h"
#include "WindowSystem.h"

namespace platform::qt {

namespace {

class ApplicationPeer final : public QObject, public backend::TApplicationPeer {
public:
    ApplicationPeer(TApplication &owner, int &argc, char **argv) {
        if (QCoreApplication::instance() == nullptr) {
            // XWayland over native Wayland where both are offered: the
            // design's place holds only under X (WindowSystem.h).
            PreferXWayland();
            ownApplication_ = StartApplication(argc, argv);
        }
        ReadDecimalSeparator();
        // The platform announces a locale change to the application object.
        qApp->installEventFilter(this);
        // The loop is about to wait: nothing is queued.
        idle_ = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                        this, [&owner] { owner.Idle(); });
    }

    ~ApplicationPeer() override {
        disconnect(idle_);
        qApp->removeEventFilter(this);
    }

    std::string ExecutableName() const override {
        return std::string(FileNameOf(ToUtf8(QCoreApplication::applicationFilePath()), "/"));
    }
    std::string LowerCase(std::string_view text) const override {
        return ToUtf8(FromUtf8(text).toLower());
    }
    int ScreenPixelsPerInch() const override { return qt::ScreenPixelsPerInch(); }
    TShowRequest StartupShowRequest() const override { return qt::StartupShowRequest(); }

    void SetIconAndTitle(const TPicture *icon, const std::string &title) override {
        // The title names the program on the desktop (the window class that
        // task bars group by), while each window keeps its own caption.
        QCoreApplication::setApplicationName(FromUtf8(title));
        if (icon != nullptr) QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ToImage(*icon))));
    }

    void Run() override { QApplication::exec(); }
    void Terminate() override { QCoreApplication::quit(); }

    TControl *ControlUnderPointer() const override {
        // With no window on the screen (at start-up, until the first expose)
        // no control is under the pointer: spare the window system the two
        // round trips of asking where the pointer is and which window lies
        // there.
        const QList<QWindow *> windows = QGuiApplication::topLevelWindows();
        const bool onScreen = std::any_of(windows.begin(), windows.end(),
                                          [](const QWindow *window) { return window->isExposed(); });
        return onScreen ? ControlOf(QApplication::widgetAt(QCursor::pos())) : nullptr;
    }

    int ShowMessageBox(const BoxReport &report, const std::string &caption, TMessageBoxKind kind) override {
        return ShowReportBox(report, caption, kind);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == qApp && event->type() == QEvent::LocaleChange) Dispatch(ReadDecimalSeparator);
        return false;
    }

private:
    std::unique_ptr<QApplication> ownApplication_;
    QMetaObject::Connection idle_;
};

}  // namespace

QWidget *WidgetOf(const TControl &control) {
    auto *peer = dynamic_cast<Peer *>(&control.Peer());
    return peer != nullptr ? &peer->Widget() : nullptr;
}

TControl *ControlOf(const QWidget *widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (const auto *peer = dynamic_cast<const Peer *>(widget)) return &peer->Owner();
        if (widget->isWindow()) break;
    }
    return nullptr;
}

}  // namespace platform::qt

namespace platform::backend {

std::unique_ptr<TApplicationPeer> NewApplication(TApplication &owner, int &argc, char **argv) {
    return std::make_unique<qt::ApplicationPeer>(owner, argc, argv);
}

}  // namespace platform::backend
