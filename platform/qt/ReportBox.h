// The box that shows an error report: the system's message box with its
// caption, icon, text and one OK button, kept within the screen's available
// area whatever the length of the text.
#pragma once

#include <QMessageBox>
#include <optional>
#include <string>

#include "Exception.h"

namespace platform::qt {

// No signals or slots of its own, so no meta-object either: to Qt it is a
// QMessageBox.
class TReportBox : public QMessageBox {
public:
    // text is UTF-8 plain text, quoted the part of it that is the user's own
    // (shown isolated from the words around it). A text too long for the
    // screen shows its quoted part, or else the whole text, cut in the
    // middle. Ctrl+C copies the whole text.
    TReportBox(const std::string &text, const std::optional<TextSpan> &quoted, const std::string &caption,
               unsigned flags);

    // The report's whole text, as the box was given it.
    QString FullText() const;
    bool Elided() const { return elided_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void ShowAtMost(std::size_t characters);
    void FitToScreen();

    std::string text_;
    std::optional<TextSpan> quoted_;
    std::size_t budget_ = 0;
    bool elided_ = false;
};

// The system's message box on Qt, behind the application peer's ShowMessageBox
// (Backend.h): shows a TReportBox modal to the program and returns once it is
// closed, the window that was active active again.
int ShowReportBox(const std::string &text, const std::string &caption, unsigned flags,
                  const std::optional<TextSpan> &quoted);

}  // namespace platform::qt
