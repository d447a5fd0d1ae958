#include "ReportBox.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

#include "ControlPeer.h"
#include "MessageBox.h"
#include "ReportBoxText.h"

namespace platform::qt {
namespace {

// The fewest characters a text cut to fit the screen keeps; the most is
// every backend's (kReportBoxMostCharacters).
constexpr long long kFewest = 64;
constexpr auto kMost = static_cast<long long>(kReportBoxMostCharacters);

QRect AvailableArea() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (const QWidget *active = QApplication::activeWindow()) screen = active->screen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 640, 480);
}

}  // namespace

ReportBox::ReportBox(const BoxReport &report, const std::string &caption, TMessageBoxKind kind)
    : report_(report) {
    setTextFormat(Qt::PlainText);
    setWindowTitle(FromUtf8(caption));
    setIcon(kind == TMessageBoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon);
    setStandardButtons(QMessageBox::Ok);
    setWindowModality(Qt::ApplicationModal);

    // The box grows with its text, so a long one is cut to about what the
    // screen holds before anything is laid out (from the font's average
    // character over the whole area, at most kMost); showing fits it exactly.
    // Laying out only what is shown keeps a megabyte from stalling the program.
    const QRect area = AvailableArea();
    const QFontMetrics metrics(font());
    const long long perLine = std::max(1, area.width() / std::max(1, metrics.averageCharWidth()));
    const long long lines = std::max(1, area.height() / std::max(1, metrics.lineSpacing()));
    ShowAtMost(static_cast<std::size_t>(std::clamp(perLine * lines, kFewest, kMost)));
}

void ReportBox::ShowAtMost(std::size_t characters) {
    budget_ = characters;
    const BoxText shown = characters >= kReportBoxMostCharacters ? report_.box : report_.BoxAtMost(characters);
    elided_ = shown.elided;
    setText(FromUtf8(shown.text));
}

void ReportBox::showEvent(QShowEvent *event) {
    // Qt sizes the box to its own measure at every show, the window system's
    // remapping included; the fit follows each time, the placing only once.
    QMessageBox::showEvent(event);
    FitToScreen();
    if (!event->spontaneous()) adjustPosition(parentWidget());
}

// The message box is as wide as its text wants up to the screen's width and as
// tall as the text then is: narrower where a frame would not fit beside it,
// and a shorter cut of the text while it is still too tall.
void ReportBox::FitToScreen() {
    const QRect area = AvailableArea();
    // The frame is not known before the box is on the screen: take the one
    // the active window has, as the same window manager draws both.
    QMargins frame;
    if (const QWidget *active = QApplication::activeWindow(); active != nullptr && active != this) {
        const QRect outer = active->frameGeometry(), inner = active->geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    }
    const int maxWidth = std::max(1, area.width() - frame.left() - frame.right());
    const int maxHeight = std::max(1, area.height() - frame.top() - frame.bottom());
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int w = std::min(width(), maxWidth);
        const int h = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w)
                                                    : layout()->totalMinimumSize().height();
        if (h <= maxHeight || budget_ <= static_cast<std::size_t>(kFewest)) {
            setFixedSize(w, std::min(h, maxHeight));
            return;
        }
        ShowAtMost(std::max<std::size_t>(static_cast<std::size_t>(kFewest), budget_ * 2 / 3));
    }
}

QString ReportBox::FullText() const { return FromUtf8(report_.full); }

void ReportBox::keyPressEvent(QKeyEvent *event) {
    // What the box shows has breaks and perhaps a cut in it: copy the report itself.
    if (event == QKeySequence::Copy) {
        QGuiApplication::clipboard()->setText(FullText());
        return;
    }
    QMessageBox::keyPressEvent(event);
}

int ShowReportBox(const BoxReport &report, const std::string &caption, TMessageBoxKind kind) {
    const QPointer<QWidget> active = QApplication::activeWindow();
    {
        ReportBox box(report, caption, kind);
        box.exec();
    }
    if (active) active->activateWindow();
    return kOkPressed;
}

}  // namespace platform::qt
