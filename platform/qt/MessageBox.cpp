#include "MessageBox.h"

#include <QMessageBox>
#include <utility>

namespace platform {
namespace {

int SystemMessageBox(const std::string &text, const std::string &caption, unsigned flags) {
    QMessageBox box;
    box.setTextFormat(Qt::PlainText);
    box.setWindowTitle(QString::fromStdString(caption));
    box.setText(QString::fromStdString(text));
    box.setIcon((flags & MB_ICONERROR) != 0 ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return IDOK;
}

MessageBoxFunction &Current() {
    static MessageBoxFunction current = SystemMessageBox;
    return current;
}

}  // namespace

int MessageBox(const std::string &text, const std::string &caption, unsigned flags) {
    return Current()(text, caption, flags);
}

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function) {
    MessageBoxFunction previous = std::move(Current());
    Current() = function ? std::move(function) : MessageBoxFunction(SystemMessageBox);
    return previous;
}

}  // namespace platform
