// The status bar along the bottom of the window, with a sizing grip; in
// simple mode it shows one text across its whole width.
#pragma once

#include <QStatusBar>

class QLabel;

namespace platform {

enum class TAlign { alNone, alBottom };

class TStatusBar : public QStatusBar {
    Q_OBJECT
    Q_PROPERTY(QString SimpleText READ SimpleText WRITE SetSimpleText)
    Q_PROPERTY(bool SimplePanel READ SimplePanel WRITE SetSimplePanel)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)

public:
    explicit TStatusBar(QWidget *parent = nullptr);

    QString SimpleText() const { return simpleText_; }
    // Assigning the text already held does nothing; another is shown at once.
    void SetSimpleText(const QString &text);

    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool simplePanel);

    QString Hint() const { return hint_; }
    void SetHint(const QString &hint) { hint_ = hint; }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align) { align_ = align; }

private:
    QLabel *text_;
    QString simpleText_;
    QString hint_;
    bool simplePanel_ = true;
    TAlign align_ = TAlign::alBottom;
};

}  // namespace platform
