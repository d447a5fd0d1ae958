// The window on a real Wayland compositor, through Qt's Wayland platform
// plugin: it comes up as a Wayland surface with its designed outer size, its
// commands work, an error is reported, and the hint line follows the pointer.
// Run by wayland_session.sh under a headless Weston with QT_QPA_PLATFORM=wayland,
// with the window tests' shared main (which leaves that choice alone).
//
// The pointer and the button clicks, two ways. A headless Weston has no input
// device, so there they are driven from inside the program: QTest hands each
// move and click to the platform's window system interface on the Wayland
// window, the way the plugin hands on what the compositor sends, and the
// program's idle step finds the control under QCursor::pos() on this
// platform. With CONVERT_TEST_HOST_DISPLAY naming the X display that a nested
// Weston runs on, the pointer is moved and clicked on that display instead:
// it reaches Weston as its own pointer, and the program as wl_pointer events
// through the plugin, all the way a user's hand does.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ControlPeer.h"
#include "HostPointer.h"
#include "Main.h"
#include "MessageBox.h"
#include "ModalBoxWatch.h"
#include "TApplication.h"
#include "WindowTest.h"

namespace {

using platform::TShowRequest;
using platform::qt::ClientOf;
using platform::qt::WidgetOf;

}  // namespace

// One window for each suite, shown once: on a nested Weston finding it on the
// host's screen takes a sweep of the pointer.
class WaylandWindowTest : public testing::Test {
protected:
    static void TearDownTestSuite() {
        host.reset();
        ParkHintHandler();
        platform::Application->SetHint({});
        MainForm = nullptr;
        form.reset();
    }

    // Each case starts from the design's initial texts, with every report
    // captured.
    void SetUp() override {
        if (!form) {
            ASSERT_NO_FATAL_FAILURE(ShowTheWindow());
        }
        Reports().clear();
        CaptureReports();
        const std::pair<platform::TEdit *, const char *> initial[] = {
            {form->edMon, "1"},  {form->edDay, "1"}, {form->edYear, "1980"}, {form->edHour, "12"},
            {form->edMin, "25"}, {form->edSec, "0"}, {form->edIsdst, "-1"}};
        for (const auto &[edit, text] : initial) edit->SetText(text);
    }
    void TearDown() override { CaptureReports(); }

    static QWidget *Window() { return WidgetOf(*form); }
    static QWidget *Client() { return ClientOf(form->FormPeer()); }

    const std::string &Line() const { return form->stBar->SimpleText(); }
    bool LineBecomes(const std::string &text) const {
        return Driver().IdleUntil([&] { return Line() == text; });
    }

    // A pointer move onto the middle of a control (null: a free spot of the
    // client area): on the host display when there is one, else given to the
    // Wayland window as the plugin gives a move.
    void PointAt(const platform::TControl *control) {
        QWidget *widget = control != nullptr ? WidgetOf(*control) : nullptr;
        const QPoint point = widget != nullptr ? widget->mapTo(Window(), widget->rect().center())
                                               : Client()->mapTo(Window(), QPoint(Client()->width() - 5, 5));
        if (host) host->MoveTo(hostOffset + point);
        else QTest::mouseMove(Window()->windowHandle(), point);
    }

    // A click on a button's middle: a press and release of the host's
    // pointer when there is one, else given to the Wayland window. Returns
    // once the button has seen it.
    bool Click(const platform::TControl &control) {
        auto *button = qobject_cast<QAbstractButton *>(WidgetOf(control));
        if (button == nullptr) return false;
        const QPoint point = button->mapTo(Window(), button->rect().center());
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        if (!host) {
            QTest::mouseClick(Window()->windowHandle(), Qt::LeftButton, {}, point);
            return clicked.count() == 1 || clicked.wait(5000);
        }
        host->MoveTo(hostOffset + point);
        return host->Click() && clicked.wait(5000);
    }

    static std::unique_ptr<TMainForm> form;
    static std::unique_ptr<HostPointer> host;
    static QPoint hostOffset;  // of the window's (0, 0) on the host display

private:
    static void ShowTheWindow() {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
        form = std::make_unique<TMainForm>();
        MainForm = form.get();
        form->ShowAsRequested(TShowRequest::Normal);
        ASSERT_TRUE(Driver().WaitOnScreen(*form));
        if (const QByteArray name = qgetenv("CONVERT_TEST_HOST_DISPLAY"); !name.isEmpty()) {
            host = std::make_unique<HostPointer>(name);
            ASSERT_TRUE(host->IsOpen()) << "cannot open the host display";
            ASSERT_TRUE(FindWindowOnHost()) << "the window never saw the host's pointer";
            std::printf("pointer from the host display; the window's corner there: %d,%d on %dx%d\n",
                        hostOffset.x(), hostOffset.y(), host->ScreenSize().width(),
                        host->ScreenSize().height());
            std::fflush(stdout);
        }
    }

    // The compositor places the window where it likes: sweep the host's
    // pointer over its screen until the window reports the pointer inside.
    static bool FindWindowOnHost() {
        struct Seen : QObject {
            bool seen = false;
            QPoint local;
            bool eventFilter(QObject *, QEvent *event) override {
                if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
                    seen = true;
                    local = static_cast<QSinglePointEvent *>(event)->position().toPoint();
                }
                return false;
            }
        } watch;
        QWindow *window = Window()->windowHandle();
        window->installEventFilter(&watch);
        // A step well under the window's size cannot jump over it.
        const QSize screen = host->ScreenSize();
        constexpr int kStep = 80;
        for (int y = kStep / 2; y < screen.height() && !watch.seen; y += kStep) {
            for (int x = kStep / 2; x < screen.width() && !watch.seen; x += kStep) {
                host->MoveTo({x, y});
                QElapsedTimer clock;
                clock.start();
                while (!watch.seen && clock.elapsed() < 20)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                if (watch.seen) hostOffset = QPoint(x, y) - watch.local;
            }
        }
        window->removeEventFilter(&watch);
        return watch.seen;
    }
};

std::unique_ptr<TMainForm> WaylandWindowTest::form;
std::unique_ptr<HostPointer> WaylandWindowTest::host;
QPoint WaylandWindowTest::hostOffset;

TEST_F(WaylandWindowTest, ComesUpAsAWaylandWindow) {
    QWindow *window = Window()->windowHandle();
    ASSERT_TRUE(window != nullptr && window->handle() != nullptr);
    EXPECT_EQ(window->title(), QStringLiteral("Convert Test"));
    // The start-up MkTime ran on the initial texts (zone UTC).
    EXPECT_EQ(form->edTimet->Text(), "315577500");
    EXPECT_EQ(form->edDateTime->Text(), "29221.52");
    EXPECT_TRUE(Reports().empty());
    // Qt draws the frame itself here; the outer size is still the design's.
    EXPECT_TRUE(Driver().IdleUntil([] {
        const platform::TRect outer = form->Bounds();
        return outer.Width == 504 && outer.Height == 292;
    })) << form->Bounds().Width << "x" << form->Bounds().Height;
    EXPECT_EQ(Window()->frameGeometry().size(), QSize(504, 292));
}

TEST_F(WaylandWindowTest, TheRealBoxComesUpAndCloses) {
    platform::SetMessageBoxFunction({});  // the real box
    QString text;
    bool exposed = false;
    ModalBoxWatch watch([&](QMessageBox &box) {
        exposed = QTest::qWaitForWindowExposed(&box);
        text = box.text();
        box.button(QMessageBox::Ok)->click();
    });
    form->edDay->SetText("day");
    Driver().Click(*form->bMkTime);
    ASSERT_TRUE(watch.Seen()) << "no modal box came up";
    EXPECT_TRUE(exposed);
    // The box sets the user's text off from the words around it.
    EXPECT_EQ(text, QString::fromUtf8("'\u2068day\u2069' is not a valid integer value."));
    // The window goes on: the next command works.
    form->edDay->SetText("1");
    Driver().Click(*form->bMkTime);
    EXPECT_EQ(form->edTimet->Text(), "315577500");
}

struct CommandRow {
    const char *name;
    const char *button;
    std::vector<std::pair<const char *, const char *>> typed;  // field, text
    std::vector<std::pair<const char *, const char *>> shown;  // afterwards
    const char *report;                                        // "": none
};

class WaylandCommands : public WaylandWindowTest, public testing::WithParamInterface<CommandRow> {};

TEST_P(WaylandCommands, RunAndErrorsAreReported) {
    const CommandRow &row = GetParam();
    auto edit = [](const char *name) { return dynamic_cast<platform::TEdit *>(form->FindControl(name)); };
    for (const auto &[field, text] : row.typed) edit(field)->SetText(text);
    ASSERT_TRUE(Click(*form->FindControl(row.button)));
    for (const auto &[field, text] : row.shown) EXPECT_EQ(edit(field)->Text(), text) << field;
    const std::string report = row.report;
    ASSERT_EQ(Reports().size(), report.empty() ? 0u : 1u);
    if (!report.empty()) {
        EXPECT_EQ(Reports()[0].text, report);
        EXPECT_EQ(Reports()[0].caption, platform::Application->Title());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, WaylandCommands,
    testing::Values(
        CommandRow{"MkTimeFillsTheTimeValue",
                   "bMkTime",
                   {{"edMon", "2"}, {"edDay", "29"}, {"edYear", "2000"}, {"edHour", "23"}, {"edMin", "59"},
                    {"edSec", "59"}},
                   {{"edTimet", "951868799"}, {"edDateTime", "36586.00"}},
                   ""},
        CommandRow{"GmTimeFillsTheCalendarFields",
                   "bGmTime",
                   {{"edTimet", "$7FFFFFFF"}},
                   {{"edYear", "2038"}, {"edMon", "1"}, {"edDay", "19"}, {"edHour", "3"}, {"edMin", "14"},
                    {"edSec", "7"}, {"edWday", "3/ 19"}},
                   ""},
        CommandRow{"ABadMonthIsReportedAndKept",
                   "bMkTime",
                   {{"edMon", "Jan"}, {"edTimet", "1"}},
                   {{"edMon", "Jan"}, {"edTimet", "1"}},
                   "'Jan' is not a valid integer value."}),
    RowName<CommandRow>);

struct HintRow {
    const char *name;
    const char *target;  // "": the free area
};

class WaylandHintLine : public WaylandWindowTest, public testing::WithParamInterface<HintRow> {};

// The line shows the design's hint of the control under the pointer (none
// for a label or the window itself).
TEST_P(WaylandHintLine, FollowsThePointer) {
    const HintRow &row = GetParam();
    const std::string target = row.target;
    const std::string line = target.empty() ? std::string() : std::string(DesignOf(target).Hint);
    // From a field with a hint, so that every row is a change.
    PointAt(form->edDay);
    ASSERT_TRUE(LineBecomes(std::string(DesignOf("edDay").Hint))) << Line();
    PointAt(target.empty() ? nullptr : form->FindControl(target));
    EXPECT_TRUE(LineBecomes(line)) << Line();
    EXPECT_EQ(platform::Application->Hint(), line);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WaylandHintLine,
    testing::Values(HintRow{"AnEdit", "edMon"}, HintRow{"TheReadOnlyEdit", "edWday"}, HintRow{"AButton", "bGmTime"},
                    HintRow{"ALabel", "Label6"}, HintRow{"TheFreeArea", ""}),
    RowName<HintRow>);
