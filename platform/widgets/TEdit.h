// A single-line edit field with a sunken border.
#pragma once

#include <QLineEdit>

namespace platform {

class TEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)

public:
    explicit TEdit(QWidget *parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString &text) { setText(text); }

    QString Hint() const { return hint_; }
    void SetHint(const QString &hint) { hint_ = hint; }

    // The user can focus, select and copy, but not change the text.
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }

    // The whole text is selected when the focus enters by keyboard or by the
    // window's activation, not when it comes back to the window it stayed in.
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool autoSelect) { autoSelect_ = autoSelect; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString hint_;
    bool autoSelect_ = true;
    bool leftWithWindow_ = false;  // lost the focus only because the window did
};

}  // namespace platform
