// The box that shows an error report: the system's message box with its
// caption, icon, text and one OK button, kept within the screen's available
// area whatever the length of the text.
#pragma once

#include <QMessageBox>
#include <optional>
#include <string>

#include "MessageBox.h"
#include "ReportBoxText.h"

namespace platform::qt {

// No signals or slots of its own, so no meta-object either: to Qt it is a
// QMessageBox.
class ReportBox : public QMessageBox {
public:
    // Shows report.box, or a shorter cut of the report when the screen
    // holds less. Ctrl+C copies the whole text.
    ReportBox(const BoxReport &report, const std::string &caption, TMessageBoxKind kind);

    // The report's whole text, as the box was given it.
    QString FullText() const;
    bool Elided() const { return elided_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void ShowAtMost(std::size_t characters);
    void FitToScreen();

    BoxReport report_;
    std::size_t budget_ = 0;
    bool elided_ = false;
};

// The system's message box on Qt, behind the application peer's ShowMessageBox
// (Backend.h): shows a ReportBox modal to the program and returns once it is
// closed, the window that was active active again.
int ShowReportBox(const BoxReport &report, const std::string &caption, TMessageBoxKind kind);

}  // namespace platform::qt
