/*
 * Builds a window from a TFormDesign and carries it through showing and closing. LoadDesign makes
 * the controls, binds them by name to the form's published properties and handlers, and throws
 * Exception on a name it cannot resolve. ShowAsRequested comes after it, since it fits the loaded
 * outer size to the screen; window events then correct that size for the frame, run OnShow and
 * keep bottom-aligned bars in place. controls_ holds the controls in design order, which the label
 * and bar steps rely on.
 */
#include "TForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMetaProperty>
#include <QScrollBar>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>
#include <string>

#include "Dispatch.h"
#include "Exception.h"
#include "Resources.h"
#include "Scaling.h"
#include "ScreenPlacement.h"
#include "TApplication.h"
#include "TBitBtn.h"
#include "TEdit.h"
#include "TLabel.h"
#include "TStatusBar.h"

namespace platform {
namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The kinds a design may name, and which property takes the design's text.
struct Kind {
    std::string_view name;
    QWidget *(*make)(QWidget *parent);
    const char *textProperty;
};

// A new kind's class must publish Hint as well as the text property named here: LoadDesign sets
// both and throws when either is absent.
const Kind kKinds[] = {
    {"TLabel", [](QWidget *p) -> QWidget * { return new TLabel(p); }, "Caption"},
    {"TEdit", [](QWidget *p) -> QWidget * { return new TEdit(p); }, "Text"},
    {"TBitBtn", [](QWidget *p) -> QWidget * { return new TBitBtn(p); }, "Caption"},
    {"TStatusBar", [](QWidget *p) -> QWidget * { return new TStatusBar(p); }, "SimpleText"},
};

const Kind &FindKind(std::string_view name) {
    for (const Kind &kind : kKinds)
        if (kind.name == name) return kind;
    throw Exception("The design names the unknown control kind " + std::string(name));
}

// For an undeclared name QObject::setProperty stores a dynamic property and returns false, so a
// misspelt name would otherwise pass unnoticed.
void SetProperty(QWidget *control, const char *property, const QVariant &value) {
    if (!control->setProperty(property, value) ||
        control->metaObject()->indexOfProperty(property) < 0)
        throw Exception("A " + std::string(control->metaObject()->className()) + " has no " +
                        property);
}

}  // namespace

TForm::TForm(QWidget *owner) : QScrollArea(owner) {
    setWindowFlag(Qt::Window);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Window);
    viewport()->setBackgroundRole(QPalette::Window);
    auto *client = new QWidget;
    client->setObjectName(QStringLiteral("Client"));
    client->setFocusPolicy(Qt::NoFocus);
    setWidget(client);
    setWidgetResizable(true);
    // The client resizes with the viewport but not below its minimum size; this filter is how the
    // form learns of it and moves the bars.
    client->installEventFilter(this);
}

// Needs controls_ empty at the start, because NameFieldsByLabels pairs controls_[i] with
// design.Controls[i]. It must not run from TForm's own constructor: metaObject() would still be
// TForm's and lack the derived form's fields and handlers.
void TForm::LoadDesign(const TFormDesign &design, int pixelsPerInch) {
    setWindowTitle(FromUtf8(design.Caption));
    outerSize_ = QSize(design.Width, design.Height);
    move(design.Left, design.Top);
    // Provisional: Qt takes this as the client size, and FitOuterSize takes the frame off once its
    // margins are known.
    resize(outerSize_);

    // The font first, scaled to the screen; the controls follow its text height.
    QFont font(FromUtf8(design.FontName));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(design.FontBold);
    const int fontHeight = ScaledFontHeight(design.FontHeight, design.PixelsPerInch, pixelsPerInch);
    // setPixelSize accepts only sizes above zero, so the sign is dropped: -11 becomes 11, and 0
    // becomes 1.
    font.setPixelSize(std::max(1, std::abs(fontHeight)));
    setFont(font);
    const int textHeight = QFontMetrics(font).height();

    QWidget *client = Client();
    int right = 0;
    int bottom = 0;
    int alignedHeight = 0;
    std::vector<std::pair<int, QWidget *>> tabStops;
    for (const TControlDesign &item : design.Controls) {
        const Kind &kind = FindKind(item.Kind);
        QWidget *control = kind.make(client);
        control->setObjectName(FromUtf8(item.Name));
        controls_.push_back(control);
        BindField(control, item.Name);

        const QString hint = FromUtf8(item.Hint);
        SetProperty(control, "Hint", hint);
        SetProperty(control, kind.textProperty, FromUtf8(item.Text));
        control->setAccessibleDescription(hint);
        if (auto *edit = qobject_cast<TEdit *>(control)) edit->SetReadOnly(item.ReadOnly);
        if (auto *button = qobject_cast<TBitBtn *>(control)) {
            if (!item.Glyph.empty()) {
                const char *const *xpm = FindPicture(item.Glyph);
                const QImage glyph = xpm != nullptr ? QImage(xpm) : QImage();
                if (glyph.isNull())
                    throw Exception("The design names the picture " + std::string(item.Glyph) +
                                    ", which the program does not have");
                button->SetGlyph(glyph, item.NumGlyphs);
            }
            button->OnClick = Handler(item.OnClick);
        }

        const QRect bounds = ScaledBounds(QRect(item.Left, item.Top, item.Width, item.Height),
                                          textHeight, design.TextHeight);
        // A self-sizing label keeps the size it gave itself, so only its corner comes from the
        // design. The extents below therefore read the control's geometry, not bounds.
        if (auto *label = qobject_cast<TLabel *>(control); label && label->AutoSize())
            label->move(bounds.topLeft());
        else
            control->setGeometry(bounds);
        // A bottom bar adds only its height, since ArrangeAligned decides its position and width.
        if (auto *bar = qobject_cast<TStatusBar *>(control); bar && bar->Align() == TAlign::alBottom) {
            alignedHeight += bounds.height();
        } else {
            // QRect::right() is the last pixel inside: left 8 and width 75 give 82, so 1 is added
            // to get the edge, 83.
            right = std::max(right, control->geometry().right() + 1);
            bottom = std::max(bottom, control->geometry().bottom() + 1);
        }

        // NoFocus also stops a mouse click from focusing the control, not just the Tab key.
        if (!item.TabStop || item.TabOrder < 0) control->setFocusPolicy(Qt::NoFocus);
        else tabStops.emplace_back(item.TabOrder, control);
    }

    // Controls with equal TabOrder keep their design order. The links are then made front to back,
    // as setTabOrder needs to form one chain.
    std::stable_sort(tabStops.begin(), tabStops.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &stop : tabStops) tabOrder_.push_back(stop.second);
    for (std::size_t i = 1; i < tabOrder_.size(); ++i)
        QWidget::setTabOrder(tabOrder_[i - 1], tabOrder_[i]);

    // A caption's descenders may reach into the field under it: keep them visible.
    for (QWidget *control : controls_)
        if (qobject_cast<TLabel *>(control) != nullptr) control->raise();

    OnShow = Handler(design.OnShow);
    NameFieldsByLabels(design);
    // Below this size the form scrolls. Controls reaching down to 200 above a bar 19 high give a
    // minimum height of 219, so the bar covers none of them.
    client->setMinimumSize(right, bottom + alignedHeight);
    ArrangeAligned();
}

void TForm::BindField(QWidget *control, std::string_view name) {
    const std::string field(name);
    const int index = metaObject()->indexOfProperty(field.c_str());
    if (index < 0)
        throw Exception("The design names " + field + ", which " + metaObject()->className() +
                        " does not publish");
    // The write fails when the property's type is a different control class, so a mismatch shows
    // at loading and not as a null field later.
    if (!metaObject()->property(index).write(this, QVariant::fromValue<QObject *>(control)))
        throw Exception("The field " + field + " of " + metaObject()->className() +
                        " cannot hold a " + control->metaObject()->className());
}

// Turns a handler's name into a callable: "FormShow" is looked up as "FormShow(QObject*)", the
// spacing Qt's method table uses. An empty name gives a function that does nothing, so callers
// need no test before calling. The result holds this and must not outlive the form.
std::function<void(QObject *)> TForm::Handler(std::string_view name) {
    if (name.empty()) return [](QObject *) {};
    const std::string signature = std::string(name) + "(QObject*)";
    const int index = metaObject()->indexOfMethod(signature.c_str());
    if (index < 0)
        throw Exception("The design names the handler " + std::string(name) + ", which " +
                        metaObject()->className() + " does not publish");
    // Called through the form's own generated dispatcher, so that what the
    // handler throws reaches the caller's Dispatch without passing Qt code.
    return [this, index](QObject *sender) {
        // Slot 0 is for a return value, unused here; the slots after it point to the arguments.
        void *arguments[] = {nullptr, &sender};
        qt_metacall(QMetaObject::InvokeMetaMethod, index, arguments);
    };
}

// A label whose bottom-left corner touches a field's top-left corner in the
// design is that field's caption, so a screen reader names the field as the
// eye does.
void TForm::NameFieldsByLabels(const TFormDesign &design) {
    const auto &items = design.Controls;
    for (std::size_t l = 0; l < items.size(); ++l) {
        auto *label = qobject_cast<TLabel *>(controls_[l]);
        if (label == nullptr) continue;
        for (std::size_t f = 0; f < items.size(); ++f) {
            if (qobject_cast<TEdit *>(controls_[f]) == nullptr) continue;
            // Compares the unscaled design numbers, because rounding in scaling could part edges
            // that touch. A label at top 8 with height 13 captions an edit at top 21 with the same
            // left.
            if (items[f].Left == items[l].Left && items[f].Top == items[l].Top + items[l].Height) {
                controls_[f]->setAccessibleName(label->Caption());
                label->setBuddy(controls_[f]);
            }
        }
    }
}

// Stacks the bars upwards in design order, the first one lowest: in a client 300 high, two bars 19
// high land at 281 and 262.
void TForm::ArrangeAligned() {
    const QWidget *client = Client();
    int bottom = client->height();
    for (QWidget *control : controls_) {
        auto *bar = qobject_cast<TStatusBar *>(control);
        if (bar == nullptr || bar->Align() != TAlign::alBottom) continue;
        bottom -= bar->height();
        bar->setGeometry(0, bottom, client->width(), bar->height());
    }
}

// Qt sizes the client area; once the window system reports the frame, the
// client shrinks by it so that the outer size is the design's.
void TForm::FitOuterSize() {
    // Each early return leaves outerFitted_ unset, so a later window event tries again, for
    // instance after a maximised window is restored.
    if (outerFitted_ || outerSize_.isEmpty() || windowHandle() == nullptr) return;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) return;
    // Set before resize, whose own event leads back here. An outer 400 by 300 with margins of 8
    // left, right and bottom and 31 on top becomes 384 by 261.
    outerFitted_ = true;
    resize(outerSize_.width() - frame.left() - frame.right(),
           outerSize_.height() - frame.top() - frame.bottom());
}

bool TForm::event(QEvent *event) {
    const bool handled = QScrollArea::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
        event->type() == QEvent::Expose || event->type() == QEvent::WindowStateChange)
        FitOuterSize();
    return handled;
}

bool TForm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Client() && event->type() == QEvent::Resize) ArrangeAligned();
    // QScrollArea watches its widget through this filter too, to update the scroll bars, so the
    // call must stay.
    return QScrollArea::eventFilter(watched, event);
}

void TForm::ShowAsRequested(TShowRequest request) {
    // Stores the size that fits the screen, so that FitOuterSize does not later bring back a
    // larger designed one.
    outerSize_ = KeepOnScreen(this, outerSize_);
    switch (request) {
    case TShowRequest::Normal: show(); break;
    case TShowRequest::Maximized: showMaximized(); break;
    case TShowRequest::Minimized: showMinimized(); break;
    }
}

void TForm::showEvent(QShowEvent *event) {
    QScrollArea::showEvent(event);
    // Spontaneous show events come from the window system (a restore, a
    // remap); only the program's own showing counts.
    if (event->spontaneous()) return;
    if (windowState() & Qt::WindowMinimized) {
        // OnShow waits for the first restore, which changeEvent notices.
        showEventPending_ = true;
        return;
    }
    RunShowEvent();
}

void TForm::changeEvent(QEvent *event) {
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && showEventPending_ && isVisible() &&
        !(windowState() & Qt::WindowMinimized)) {
        // Cleared before the handler runs, so a window state change made inside it cannot start it
        // a second time.
        showEventPending_ = false;
        RunShowEvent();
    }
}

void TForm::RunShowEvent() {
    // Runs before the focus test, so a control the handler focused keeps the focus.
    Dispatch([this] { OnShow(this); });
    // The window's activation then puts the focus in the first tab stop.
    if (focusWidget() == nullptr && !tabOrder_.empty())
        tabOrder_.front()->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm::closeEvent(QCloseEvent *event) {
    event->accept();
    // Only the main form ends the loop in TApplication::Run; another form is just hidden and stays
    // with its owner.
    if (Application != nullptr && Application->MainForm() == this) QCoreApplication::quit();
}

}  // namespace platform
