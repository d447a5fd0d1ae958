// A caption on the window's background; never takes the focus.
#pragma once

#include <QLabel>

namespace platform {

class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)

public:
    explicit TLabel(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    // Shown as it stands, never as markup. With AutoSize the label takes the
    // size of its caption and keeps its top-left corner.
    void SetCaption(const QString &caption);

    QString Hint() const { return hint_; }
    void SetHint(const QString &hint) { hint_ = hint; }

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

protected:
    void changeEvent(QEvent *event) override;

private:
    void FitToCaption();

    QString hint_;
    bool autoSize_ = true;
};

}  // namespace platform
