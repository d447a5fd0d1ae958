#include "TApplication.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QPointer>

#include "ApplicationTitle.h"
#include "Dispatch.h"
#include "Hint.h"
#include "MessageBox.h"
#include "OsShare.h"
#include "ReportText.h"
#include "StartupFailure.h"
#include "Resources.h"
#include "TForm.h"

namespace platform {

TApplication *Application = nullptr;

TApplication::TApplication(int &argc, char **argv) {
    if (QCoreApplication::instance() == nullptr)
        ownApplication_ = StartApplication(argc, argv);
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

void TApplication::ShowException(const std::string &message, const std::optional<TextSpan> &quoted) {
    const std::string text = ReportText(message);

    const QPointer<QWidget> active = QApplication::activeWindow();
    reporting_ = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{reporting_};
    MessageBox(text, title_, MB_OK | MB_ICONERROR, quoted);
    if (active) active->activateWindow();
}

void TApplication::Idle() {
    // While a report is open the hint line stands still.
    if (reporting_) return;
    SetHint(GetLongHint(HintOf(QApplication::widgetAt(QCursor::pos()))));
}

bool TApplication::eventFilter(QObject *watched, QEvent *event) {
    if (watched == qApp && event->type() == QEvent::LocaleChange) Dispatch(ReadDecimalSeparator);
    return false;
}

}  // namespace platform
