// What only the Qt backend can be asked: the widgets' accessibility texts,
// tool tips, fonts, size grip and drawn glyphs, the status bar's repaints,
// the real message box, and the show request read from the environment.
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QToolTip>
#include <memory>
#include <string>

#include "ControlPeer.h"
#include "Main.h"
#include "MessageBox.h"
#include "ModalBoxWatch.h"
#include "SystemSettings.h"
#include "TApplication.h"
#include "WindowTest.h"

namespace {

using platform::TShowRequest;
using platform::qt::FromUtf8;
using platform::qt::WidgetOf;

// Counts paint events of one widget and its children.
class PaintCounter : public QObject {
public:
    // A filter sees only the events of the objects it is installed on, so each child gets it too.
    // Children made after this point are not counted.
    explicit PaintCounter(QWidget *widget) {
        widget->installEventFilter(this);
        for (QWidget *child : widget->findChildren<QWidget *>()) child->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) ++count;
        // False lets the event go on to the widget, which paints as usual.
        return false;
    }
};

// In screen coordinates, as QCursor::setPos takes them.
QPoint CentreOf(const QWidget *widget) { return widget->mapToGlobal(widget->rect().center()); }

}  // namespace

class QtOnlyTest : public testing::Test {
protected:
    // Each test starts with no reports, no show request in the environment and a fresh form, not
    // yet shown; a test that needs it on the screen calls ShowWindow().
    void SetUp() override {
        Reports().clear();
        qunsetenv(platform::qt::kShowRequestVariable);
        form = std::make_unique<TMainForm>();
        MainForm = form.get();
    }
    void TearDown() override {
        ParkHintHandler();
        platform::Application->SetHint({});
        // The global is cleared before the form is destroyed, so that it never points to a form
        // that is gone.
        MainForm = nullptr;
        form.reset();
        CaptureReports();
    }

    // A failed ASSERT leaves only this function, not the test that called it.
    void ShowWindow() {
        form->ShowAsRequested(TShowRequest::Normal);
        ASSERT_TRUE(Driver().WaitOnScreen(*form));
    }

    const std::string &Line() const { return form->stBar->SimpleText(); }
    // The hint line follows the pointer in the idle step, so the text is waited for rather than
    // read at once. False when it has not come within IdleUntil's default of five seconds.
    bool LineBecomes(const std::string &text) const {
        return Driver().IdleUntil([&] { return Line() == text; });
    }

    std::unique_ptr<TMainForm> form;
};

// Assistive tools read each control's hint as its description and each
// field's name from the caption of the label the design has name it; every
// field is named so; no control has a tool tip.
TEST_F(QtOnlyTest, AccessibleTextsAndNoToolTips) {
    for (const platform::TControl *control : form->Controls()) {
        SCOPED_TRACE(control->Name());
        const QWidget *widget = WidgetOf(*control);
        EXPECT_EQ(widget->accessibleDescription(), FromUtf8(control->Hint()));
        EXPECT_TRUE(widget->toolTip().isEmpty());
        if (dynamic_cast<const platform::TEdit *>(control) != nullptr) {
            EXPECT_FALSE(widget->accessibleName().isEmpty()) << "a field no label names";
        }
    }
    for (const platform::TControlDesign &row : MainFormDesign().Controls) {
        // Only labels that name a control count here; a label without a FocusControl is plain text
        // on the form.
        if (row.Kind != "TLabel" || row.FocusControl.empty()) continue;
        EXPECT_EQ(WidgetOf(*form->FindControl(row.FocusControl))->accessibleName(), FromUtf8(row.Text))
            << row.FocusControl;
    }
}

TEST_F(QtOnlyTest, LabelsAreAsWideAsTheirCaptions) {
    for (const platform::TControl *control : form->Controls()) {
        const auto *label = dynamic_cast<const platform::TLabel *>(control);
        if (label == nullptr) continue;
        const QWidget *widget = WidgetOf(*label);
        // The caption is measured in the widget's own font. A label may be wider than its caption;
        // narrower, and its text would be cut.
        EXPECT_GE(widget->width(), widget->fontMetrics().horizontalAdvance(FromUtf8(label->Caption())))
            << label->Name();
    }
}

TEST_F(QtOnlyTest, FontGripAndDrawnGlyph) {
    ShowWindow();
    EXPECT_TRUE(WidgetOf(*form)->font().bold());
    EXPECT_TRUE(WidgetOf(*form->edMon)->font().bold()) << "controls take the window's font";
    EXPECT_TRUE(qobject_cast<QStatusBar *>(WidgetOf(*form->stBar))->isSizeGripEnabled());
    const QPixmap frame = platform::qt::CurrentGlyphFrame(*form->bMkTime);
    EXPECT_TRUE(frame.hasAlphaChannel());
    EXPECT_EQ(frame.size(), QSize(16, 16));
}

TEST_F(QtOnlyTest, StatusBarIsNotRepaintedWhileThePointerStaysInAControl) {
    ShowWindow();
    QWidget *edDay = WidgetOf(*form->edDay);
    QCursor::setPos(CentreOf(edDay));
    // The hint has to be up before the counting starts, or the repaint that brings it would be
    // counted as well.
    ASSERT_TRUE(LineBecomes(std::string(DesignOf("edDay").Hint))) << Line();
    PaintCounter paints(WidgetOf(*form->stBar));
    const QRect area(edDay->mapToGlobal(QPoint(0, 0)), edDay->size());
    // Keeps two pixels clear of the edges, so that the pointer never leaves the field. A field at
    // 100, 50 wide, has right() 149 and is visited at 102, 109 and so on up to 144: seven points.
    for (int x = area.left() + 2; x < area.right() - 2; x += 7) {
        QCursor::setPos(x, area.center().y());
        // Lets the idle step look at the pointer at each point; without it the moves would pass
        // unseen and the count of zero would prove nothing.
        IdleSteps(2);
    }
    EXPECT_EQ(paints.count, 0);
    EXPECT_EQ(Line(), std::string(DesignOf("edDay").Hint));
}

TEST_F(QtOnlyTest, NoPopUpTips) {
    ShowWindow();
    for (const platform::TControl *control : form->Controls()) {
        QWidget *widget = WidgetOf(*control);
        // Sends the event that Qt itself sends once the pointer has rested on a widget, so the
        // test need not wait out the delay.
        QHelpEvent tip(QEvent::ToolTip, widget->rect().center(), CentreOf(widget));
        QApplication::sendEvent(widget, &tip);
        EXPECT_FALSE(QToolTip::isVisible()) << control->Name();
    }
}

TEST_F(QtOnlyTest, TheSystemBoxIsModalPlainAndClosedByOk) {
    platform::SetMessageBoxFunction({});  // the real box
    ShowWindow();
    ASSERT_TRUE(Driver().Activate(*form));
    QCursor::setPos(CentreOf(WidgetOf(*form->edMon)));
    // Sets the starting point for the check inside the box: the line shows the hint of edMon
    // before the pointer moves to edDay.
    ASSERT_TRUE(LineBecomes(std::string(DesignOf("edMon").Hint))) << Line();

    // Filled in while the box is up and compared after the click, when the box has closed.
    QString text, caption;
    bool critical = false, okOnly = false, plain = false, modal = false, lineStood = false;
    // Must exist before the click: Click() does not return until the box is closed, so only the
    // watch's timer can reach the box.
    ModalBoxWatch watch([&](QMessageBox &box) {
        text = box.text();
        caption = box.windowTitle();
        critical = box.icon() == QMessageBox::Critical;
        okOnly = box.buttons().size() == 1 && box.standardButtons() == QMessageBox::Ok;
        plain = box.textFormat() == Qt::PlainText;
        modal = box.windowModality() == Qt::ApplicationModal;
        // The idle step stands still while the box is open.
        QCursor::setPos(CentreOf(WidgetOf(*form->edDay)));
        IdleSteps(5);
        // The pointer is over edDay by now, yet the line should still show the hint of edMon.
        lineStood = Line() == std::string(DesignOf("edMon").Hint);
        // Ends the box's own loop, and with it the Click() below that is waiting on it.
        box.button(QMessageBox::Ok)->click();
    });
    // Not a number, so the button's handler reports it, and written as markup: a box that took it
    // for rich text would show a bold x instead of the tags.
    form->edMon->SetText("<b>x</b>");
    Driver().Click(*form->bMkTime);
    ASSERT_TRUE(watch.Seen()) << "no modal box came up";

    // The box sets the field's text off by isolates; the field keeps it as typed.
    EXPECT_EQ(text, QStringLiteral("'\u2068<b>x</b>\u2069' is not a valid integer value."));
    EXPECT_EQ(caption, FromUtf8(platform::Application->Title()));
    EXPECT_TRUE(critical);
    EXPECT_TRUE(okOnly);
    EXPECT_TRUE(plain);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(lineStood);
    // With the box closed the form should become active again and the idle step go on. The pointer
    // was left over edDay, so the line now catches up with that field's hint.
    EXPECT_TRUE(Driver().IdleUntil([&] { return QApplication::activeWindow() == WidgetOf(*form); }));
    EXPECT_TRUE(LineBecomes(std::string(DesignOf("edDay").Hint))) << Line();
    EXPECT_EQ(form->edMon->Text(), "<b>x</b>");
}

// Linux passes no show request: the backend reads it from the environment
// (the words themselves: NeutralRulesTest.cpp).
TEST(QtShowRequest, FromTheEnvironment) {
    struct Row {
        const char *why;
        const char *setting;  // null: unset
        TShowRequest request;
    };
    const Row rows[] = {
        {"unset means normal", nullptr, TShowRequest::Normal},
        {"a word of the setting", "minimised", TShowRequest::Minimized},
    };
    // Each setting is read twice, straight from the backend and through the application's peer,
    // and both must give the same request.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        if (row.setting == nullptr) qunsetenv(platform::qt::kShowRequestVariable);
        else qputenv(platform::qt::kShowRequestVariable, row.setting);
        EXPECT_EQ(platform::qt::StartupShowRequest(), row.request);
        EXPECT_EQ(platform::Application->Peer().StartupShowRequest(), row.request);
    }
    // Leaves the variable unset, so that the last row's setting does not reach later tests.
    qunsetenv(platform::qt::kShowRequestVariable);
}
