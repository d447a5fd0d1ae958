#include "ReportBox.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>

#include "MessageBox.h"
#include "ReportText.h"

namespace platform {
namespace {

QString FromUtf8(const std::string &text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect AvailableArea() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (const QWidget *active = QApplication::activeWindow()) screen = active->screen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 640, 480);
}

}  // namespace

TReportBox::TReportBox(const std::string &text, const std::optional<TextSpan> &quoted,
                       const std::string &caption, unsigned flags)
    : fullText_(FromUtf8(text)) {
    setTextFormat(Qt::PlainText);
    setWindowTitle(FromUtf8(caption));
    setIcon((flags & MB_ICONERROR) != 0 ? QMessageBox::Critical : QMessageBox::NoIcon);
    setStandardButtons(QMessageBox::Ok);
    setWindowModality(Qt::ApplicationModal);

    // The box grows with its text, so a long one is cut to what the screen
    // holds before it is laid out: a first guess from the font's average
    // character over the area, then smaller until the box fits. Laying out
    // only what is shown keeps a megabyte of text from stalling the program.
    const QRect area = AvailableArea();
    const QFontMetrics metrics(font());
    const long long perLine = std::max(1, area.width() / std::max(1, metrics.averageCharWidth()));
    const long long lines = std::max(1, area.height() / std::max(1, metrics.lineSpacing()));
    auto budget = static_cast<std::size_t>(std::clamp(perLine * lines, 64LL, 100000LL));
    const QuotedText report{text, quoted};
    for (int attempt = 0;; ++attempt) {
        const QuotedText shown = ElideMiddle(report, budget);
        elided_ = shown.text.size() != text.size();
        setText(FromUtf8(IsolateQuoted(shown)));
        if (sizeHint().height() <= area.height() || budget <= 64 || attempt == 12) break;
        budget = std::max<std::size_t>(64, budget * 2 / 3);
    }
}

void TReportBox::keyPressEvent(QKeyEvent *event) {
    if (elided_ && event == QKeySequence::Copy) {
        QGuiApplication::clipboard()->setText(fullText_);
        return;
    }
    QMessageBox::keyPressEvent(event);
}

int ShowReportBox(const std::string &text, const std::optional<TextSpan> &quoted, const std::string &caption,
                  unsigned flags) {
    TReportBox box(text, quoted, caption, flags);
    box.exec();
    return IDOK;
}

}  // namespace platform
