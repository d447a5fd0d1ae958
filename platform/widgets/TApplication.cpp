#include "TApplication.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QWindow>
#include <algorithm>

#include "ApplicationTitle.h"
#include "Dispatch.h"
#include "Hint.h"
#include "MessageBox.h"
#include "OsShare.h"
#include "Resources.h"
#include "TForm.h"
#include "WindowSystem.h"

namespace platform {

TApplication *Application = nullptr;

TApplication::TApplication(int &argc, char **argv) {
    if (QCoreApplication::instance() == nullptr) {
        // XWayland over native Wayland where both are offered: the design's
        // place holds only under X (WindowSystem.h).
        PreferXWayland();
        ownApplication_ = std::make_unique<QApplication>(argc, argv);
    }
    Application = this;
    // The title names the program on the desktop too (the window class that
    // task bars group by), while the window keeps its own caption.
    const QString title = ApplicationTitle(QCoreApplication::applicationFilePath());
    title_ = title.toStdString();
    QCoreApplication::setApplicationName(title);
    if (const char *const *icon = FindPicture("MAINICON"))
        QApplication::setWindowIcon(QIcon(QPixmap(icon)));
    ReadDecimalSeparator();
    // The platform announces a locale change to the application object.
    qApp->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { Dispatch([this] { Idle(); }); });
}

TApplication::~TApplication() {
    qApp->removeEventFilter(this);
    mainForm_ = nullptr;
    forms_.clear();
    if (Application == this) Application = nullptr;
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    if (mainForm_ == nullptr) mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

int TApplication::Run() {
    if (mainForm_ == nullptr) return 0;
    const TShowRequest request = StartupShowRequest();
    mainForm_->ShowAsRequested(request);
    // A program started from a desktop comes up active; ask for that where no
    // window manager grants it (a minimised start stays in the background).
    if (request != TShowRequest::Minimized) mainForm_->activateWindow();
    QApplication::exec();
    return 0;
}

void TApplication::SetHint(const QString &hint) {
    if (hint == hint_) return;
    hint_ = hint;
    if (onHint_) onHint_(this);
}

void TApplication::ShowException(const std::string &message) {
    // A full stop after a last character above "." (any byte of a multi-byte
    // UTF-8 character is); an empty message stays empty.
    std::string text = message;
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';

    const QPointer<QWidget> active = QApplication::activeWindow();
    reporting_ = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{reporting_};
    MessageBox(text, title_, MB_OK | MB_ICONERROR);
    if (active) active->activateWindow();
}

void TApplication::Idle() {
    // While a report is open the hint line stands still.
    if (reporting_) return;
    // With no window on the screen (at start-up, until the first expose) no
    // control is under the pointer: spare the window system the two round
    // trips of asking where the pointer is and which window lies there.
    const QList<QWindow *> windows = QGuiApplication::topLevelWindows();
    const bool onScreen = std::any_of(windows.begin(), windows.end(),
                                      [](const QWindow *window) { return window->isExposed(); });
    SetHint(GetLongHint(HintOf(onScreen ? QApplication::widgetAt(QCursor::pos()) : nullptr)));
}

bool TApplication::eventFilter(QObject *watched, QEvent *event) {
    if (watched == qApp && event->type() == QEvent::LocaleChange) Dispatch(ReadDecimalSeparator);
    return false;
}

}  // namespace platform
