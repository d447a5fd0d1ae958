#include "TStatusBar.h"

#include <QLabel>

namespace platform {

TStatusBar::TStatusBar(QWidget *parent) : QStatusBar(parent), text_(new QLabel(this)) {
    text_->setTextFormat(Qt::PlainText);
    text_->setFocusPolicy(Qt::NoFocus);
    addWidget(text_, 1);
    setSizeGripEnabled(true);
    setFocusPolicy(Qt::NoFocus);
}

void TStatusBar::SetSimpleText(const QString &text) {
    if (text == simpleText_) return;
    simpleText_ = text;
    text_->setText(text);
}

void TStatusBar::SetSimplePanel(bool simplePanel) {
    simplePanel_ = simplePanel;
    text_->setVisible(simplePanel);
}

}  // namespace platform
