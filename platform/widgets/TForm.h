// A top-level window built from its design: controls made and bound to the
// form's fields and handlers by name, scaled once to the screen, scrolling
// when it is made smaller than its controls.
#pragma once

#include <QRect>
#include <QScrollArea>
#include <functional>
#include <string_view>
#include <vector>

#include "Design.h"
#include "OsShare.h"

namespace platform {

class TForm : public QScrollArea {
    Q_OBJECT

public:
    // Created hidden, without controls.
    explicit TForm(QWidget *owner = nullptr);

    // Makes the design's controls on the form, writes each into the form's
    // property of the same name and binds the named handlers, then scales to
    // a screen of pixelsPerInch. Throws Exception when the design names a
    // kind, a field or a handler that does not exist, or a field of another
    // kind. Call it once, before the first showing.
    void LoadDesign(const TFormDesign &design, int pixelsPerInch);
    void LoadDesign(const TFormDesign &design) { LoadDesign(design, ScreenPixelsPerInch()); }

    // The controls in the order the design made them.
    const std::vector<QWidget *> &Controls() const { return controls_; }
    // The area the controls lie on.
    QWidget *Client() const { return widget(); }
    // The rectangle the controls need; smaller than that, the form scrolls.
    QSize ControlsExtent() const { return Client()->minimumSize(); }

    // Runs, inside the layer's dispatch, when the form goes from hidden to
    // visible; never on a restore. A minimised first showing waits for the
    // first restore.
    std::function<void(QObject *sender)> OnShow = [](QObject *) {};

    void ShowAsRequested(TShowRequest request);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    std::function<void(QObject *)> Handler(std::string_view name);
    void BindField(QWidget *control, std::string_view name);
    void NameFieldsByLabels(const TFormDesign &design);
    void ArrangeAligned();
    void FitOuterSize();
    void RunShowEvent();

    std::vector<QWidget *> controls_;
    std::vector<QWidget *> tabOrder_;
    QSize outerSize_;
    bool outerFitted_ = false;
    bool showEventPending_ = false;
};

}  // namespace platform
