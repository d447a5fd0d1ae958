// The main window as the design lays it out, its start-up, focus and tab
// order, and the platform layer's scaling and design binding.
#include <QClipboard>
#include <QScrollBar>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QWindow>
#include <cmath>
#include <memory>

#include "Exception.h"
#include "Main.h"
#include "OsShare.h"
#include "Scaling.h"
#include "TestEnvironment.h"

namespace {

// The tab stops in the designed order.
const QStringList kTabOrder = {"edMon",   "edDay",      "edYear",     "edTimet", "edHour",
                               "edMin",   "edSec",      "bLocalTime", "bGmTime", "bMkTime",
                               "edDateTime", "edIsdst", "edWday"};

// What the time library should give, worked out by Qt's own calendar (TZ is UTC).
QDateTime StartDateTime() { return QDateTime(QDate(1980, 1, 1), QTime(12, 25), QTimeZone::utc()); }

// Gives the date as days counted from 30 December 1899 plus the elapsed fraction of the day,
// rounded to two decimals. For 1 January 1980 at 12:25 that is 29221 days plus 44700 s / 86400 s =
// 0.517, so the text is "29221.52". Two decimals are about a quarter of an hour, so comparisons
// made with this text don't see smaller differences.
QString SerialText(const QDateTime &when) {
    const double serial = static_cast<double>(QDate(1899, 12, 30).daysTo(when.date())) +
                          when.time().msecsSinceStartOfDay() / 86400000.0;
    return QString::number(serial, 'f', 2);
}

// Returns an empty string when no widget has the focus, so a comparison made while the window is
// still becoming active fails or is retried instead of reading through a null pointer.
QString NameOfFocus() {
    const QWidget *focus = QApplication::focusWidget();
    return focus == nullptr ? QString() : focus->objectName();
}

}  // namespace

// A form with one field and one handler, for designs that do not fit it.
class ProbeForm : public platform::TForm {
    Q_OBJECT
    Q_PROPERTY(platform::TEdit *edOne MEMBER edOne)
    Q_PROPERTY(platform::TBitBtn *bOne MEMBER bOne)

public:
    // Both fields start null and are exposed as properties under their own names, which is how a
    // design entry called "edOne" or "bOne" can be matched to them. The property's pointer type
    // matters too: a label can't go into edOne.
    platform::TEdit *edOne = nullptr;
    platform::TBitBtn *bOne = nullptr;
    // Q_INVOKABLE puts the method in the meta-object, so a design can name it as a click handler
    // in text. The body is empty because only finding the handler is tested, not running it.
    Q_INVOKABLE void oneClick(QObject *) {}
};

// Checks the form built from its design, then its behaviour under real key presses, clicks and
// window events. Qt Test calls init before each test function and again for each data row, so no
// row sees field texts or focus left by the one before. The form is still hidden when a test
// starts, because showing it for the first time runs the start-up conversion, and several tests
// must prepare something before that.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    // Counts handler calls within a single hintSlot row, which sets it back to zero after bringing
    // the application's hint to a known text.
    int hintCalls = 0;

    // A failed QCOMPARE returns from this function before the increment, so a call with the wrong
    // sender also shows up as a missing count in hintSlot.
    void CountHint(QObject *sender) {
        QCOMPARE(sender, platform::Application);
        ++hintCalls;
    }

    // The design's edge positions on this screen, by the scaling rule worked
    // out in floating point.
    int Scaled(int designPixels) const {
        // The measure is the height of the form's actual font, not the screen's resolution,
        // against the 16 pixels the design was laid out with. With a text height of 13, a design
        // position of 125 becomes 125 * 13 / 16 = 101.56, rounded to 102. With a height of 16
        // nothing moves.
        const int textHeight = QFontMetrics(form->font()).height();
        return static_cast<int>(std::lround(designPixels * textHeight / 16.0));
    }

    // Shows the form and waits until edMon has the focus, which tests that send keys rely on. A
    // check that fails here leaves only this helper: the test function is marked as failed, but
    // its remaining lines still run.
    void ShowActive() {
        form->show();
        form->activateWindow();
        // Activation is granted by the window system some time after the request, so the focus
        // can't be checked straight after activateWindow.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTRY_COMPARE(NameOfFocus(), QStringLiteral("edMon"));
    }

private slots:
    void init() {
        // Reports outlive the form, so they are emptied before a new one is built; a count taken
        // later then belongs to this test alone.
        Reports().clear();
        // A startupShowRequest row may have set the variable, and the environment lasts for the
        // whole process. Without this the next row would inherit that setting, and "unset means
        // normal" would depend on the order of the rows.
        qunsetenv(platform::kShowRequestVariable);
        form = std::make_unique<TMainForm>();
    }
    // Runs after a failed test as well, so the old window is gone before init builds the next one.
    void cleanup() { form.reset(); }

    // The bounds are in design pixels, and controls scales them to the screen before comparing.
    // The caption column is checked only for edit fields, so it stays empty for the other kinds.
    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("caption");  // of the label that names the field
        const auto row = [](const char *name, const char *kind, QRect bounds, const char *text,
                            const char *hint, const char *caption = "") {
            QTest::newRow(name) << QString(name) << QString(kind) << bounds << QString(text)
                                << QString(hint) << QString(caption);
        };
        // Labels size themselves to their captions: only the corner counts.
        row("Label1", "TLabel", {24, 176, 0, 0}, "C Library Time_t", "");
        row("Label2", "TLabel", {24, 64, 0, 0}, "Hour", "");
        row("Label3", "TLabel", {144, 64, 0, 0}, "Min", "");
        row("Label4", "TLabel", {264, 64, 0, 0}, "Sec", "");
        row("Label5", "TLabel", {24, 8, 0, 0}, "Month", "");
        row("Label6", "TLabel", {144, 8, 0, 0}, "Day", "");
        row("Label7", "TLabel", {264, 8, 0, 0}, "Year", "");
        row("Label8", "TLabel", {312, 176, 0, 0}, "Delphi TDateTime", "");
        row("Label9", "TLabel", {384, 64, 0, 0}, "IsDST", "");
        row("Label10", "TLabel", {384, 8, 0, 0}, "Wday/ Yday", "");
        row("edMon", "TEdit", {24, 24, 97, 24}, "1", "Month: January (1)  to  December (12)", "Month");
        row("edDay", "TEdit", {144, 24, 97, 24}, "1", "Day: 1  to  31", "Day");
        row("edYear", "TEdit", {264, 24, 97, 24}, "1980", "Year: 1970  to  2038", "Year");
        row("edTimet", "TEdit", {24, 192, 165, 24}, "",
            "\"C\" Library time_t: msec since Jan 1, 1970  00:00:00", "C Library Time_t");
        row("edHour", "TEdit", {24, 80, 97, 24}, "12", "Hour: 0 (midnight)  to  23", "Hour");
        row("edMin", "TEdit", {144, 80, 97, 24}, "25", "Minute: 0  to  59", "Min");
        row("edSec", "TEdit", {264, 80, 97, 24}, "0", "Second: 0  to  59", "Sec");
        row("bLocalTime", "TBitBtn", {24, 125, 115, 34}, "LclTime", "Use time_t to calculate local time");
        row("bGmTime", "TBitBtn", {368, 125, 115, 34}, "GmTime", "Use time_t and TZ vars to calculate GM time");
        row("bMkTime", "TBitBtn", {197, 125, 115, 34}, "MkTime", "Use info above to make time_t");
        row("edDateTime", "TEdit", {312, 192, 173, 24}, "", "TDateTime equivalent to time_t",
            "Delphi TDateTime");
        row("stBar", "TStatusBar", {0, 232, 496, 28}, "", "");
        row("edIsdst", "TEdit", {384, 80, 97, 24}, "-1",
            "Is Daylight Savings Time: 1 Yes, 0 No, -1 Compute", "IsDST");
        row("edWday", "TEdit", {384, 24, 97, 24}, "",
            "Day of Week (1-7)/ Day of Year (1-366)  (read only)", "Wday/ Yday");
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QRect, bounds);
        QFETCH(QString, text);
        QFETCH(QString, hint);
        QFETCH(QString, caption);

        auto *control = form->findChild<QWidget *>(name);
        QVERIFY(control != nullptr);
        QCOMPARE(QString(control->metaObject()->className()), "platform::" + kind);
        // The form's property of the same name must hold this very widget. Finding the child alone
        // would not show that the form's field was bound to it.
        QCOMPARE(form->property(name.toUtf8()).value<QObject *>(), control);
        // The kinds keep their visible text under different property names, so the name to read is
        // picked from the kind; labels and buttons share "Caption".
        const char *textProperty = kind == "TEdit" ? "Text" : kind == "TStatusBar" ? "SimpleText" : "Caption";
        QCOMPARE(control->property(textProperty).toString(), text);
        QCOMPARE(control->property("Hint").toString(), hint);
        QCOMPARE(control->accessibleDescription(), hint);
        // The hint reaches assistive tools through the accessible description, while Qt's own
        // tooltip stays unset.
        QVERIFY(control->toolTip().isEmpty());
        if (kind == "TEdit") QCOMPARE(control->accessibleName(), caption);

        // The edges are scaled, not the width and height, so neighbouring controls keep meeting
        // after rounding. At a text height of 13, a button from 125 to 159 runs from 102 to 129
        // and is 27 high, whereas scaling its height of 34 directly would give 28. The -1 is there
        // because QRect's bottom right corner is the last pixel inside.
        const QRect expected(QPoint(Scaled(bounds.left()), Scaled(bounds.top())),
                             QPoint(Scaled(bounds.left() + bounds.width()) - 1,
                                    Scaled(bounds.top() + bounds.height()) - 1));
        if (kind == "TLabel") {
            QCOMPARE(control->pos(), expected.topLeft());
            QVERIFY(control->width() >= control->fontMetrics().horizontalAdvance(text));
        } else if (kind == "TStatusBar") {
            // Bottom-aligned across the whole client area.
            QCOMPARE(control->height(), expected.height());
            // The height less one, because QRect's bottom is the last row inside the rectangle.
            QCOMPARE(control->geometry().bottom(), form->Client()->height() - 1);
            QCOMPARE(control->width(), form->Client()->width());
        } else {
            QCOMPARE(control->geometry(), expected);
        }
    }

    void windowSettings() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Convert Test"));
        QVERIFY(form->font().bold());
        // Building the form must not show it: the start-up tests connect to the window or change
        // fields before the first show.
        QVERIFY(form->isHidden());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // With no frame reported, the client takes the whole outer size.
        QCOMPARE(form->frameGeometry(), QRect(388, 176, 504, 292));
        // The extent: edDateTime's right edge, the lowest bottom plus the status bar.
        QCOMPARE(form->ControlsExtent(),
                 QSize(Scaled(312 + 173), Scaled(192 + 24) + Scaled(232 + 28) - Scaled(232)));
        // Of these two fields only edWday may be read-only; edMon stands for an ordinary editable
        // one.
        for (const char *name : {"edMon", "edWday"})
            QCOMPARE(form->findChild<platform::TEdit *>(name)->ReadOnly(), QByteArray(name) == "edWday");
        QVERIFY(form->stBar->isSizeGripEnabled());
        QVERIFY(form->bMkTime->CurrentFrame().hasAlphaChannel());
        QCOMPARE(form->bMkTime->CurrentFrame().size(), QSize(16, 16));
    }

    // A cut of 1 makes the form one pixel smaller than its controls need, the smallest size that
    // must bring up a scroll bar. A cut of -100 leaves 100 pixels to spare, so that the room taken
    // by one bar doesn't make the other one necessary.
    void scrollsWhenSmallerThanControls_data() {
        QTest::addColumn<int>("widthCut");
        QTest::addColumn<int>("heightCut");
        QTest::newRow("narrower only") << 1 << -100;
        QTest::newRow("lower only") << -100 << 1;
        QTest::newRow("both") << 1 << 1;
        QTest::newRow("neither") << -100 << -100;
    }
    void scrollsWhenSmallerThanControls() {
        QFETCH(int, widthCut);
        QFETCH(int, heightCut);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QSize extent = form->ControlsExtent();
        form->resize(extent.width() - widthCut, extent.height() - heightCut);
        // Scroll bars are updated when the resize event is handled, so the expected state is
        // waited for rather than read at once.
        QTRY_COMPARE(form->horizontalScrollBar()->isVisible(), widthCut > 0);
        QTRY_COMPARE(form->verticalScrollBar()->isVisible(), heightCut > 0);
    }

    // The font follows the resolution, while the controls follow the measured text height. The
    // last row separates the two: at 96 ppi the font height shrinks to -10, but with the text
    // still measuring 16 the bounds stay as designed.
    void scaling_data() {
        QTest::addColumn<int>("pixelsPerInch");
        QTest::addColumn<int>("fontHeight");
        QTest::addColumn<int>("textHeight");
        QTest::addColumn<QRect>("bLocalTime");
        QTest::newRow("96 ppi, 0 measures 13") << 96 << -10 << 13 << QRect(20, 102, 93, 27);
        QTest::newRow("120 ppi, 0 measures 16: nothing scaled") << 120 << -13 << 16 << QRect(24, 125, 115, 34);
        QTest::newRow("144 ppi font") << 144 << -16 << 16 << QRect(24, 125, 115, 34);
        QTest::newRow("96 ppi but 0 still 16: controls stay") << 96 << -10 << 16 << QRect(24, 125, 115, 34);
    }
    void scaling() {
        QFETCH(int, pixelsPerInch);
        QFETCH(int, fontHeight);
        QFETCH(int, textHeight);
        QFETCH(QRect, bLocalTime);
        // The result is rounded to the nearest whole number and keeps its negative sign: -13 * 96
        // / 120 = -10.4 gives -10, and -13 * 144 / 120 = -15.6 gives -16.
        QCOMPARE(platform::ScaledFontHeight(-13, 120, pixelsPerInch), fontHeight);
        QCOMPARE(platform::ScaledBounds(QRect(24, 125, 115, 34), textHeight, 16), bLocalTime);
    }

    void tabOrder_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("expected");
        // Stopping one short of rend leaves out edMon, where the focus starts. The list runs from
        // edWday down to edDay, and edMon is appended in the row below as the stop that closes the
        // circle.
        QStringList backwards(kTabOrder.rbegin(), kTabOrder.rend() - 1);
        QTest::newRow("Tab through all, back to edMon") << int(Qt::Key_Tab) << (kTabOrder.mid(1) << "edMon");
        QTest::newRow("Shift+Tab the same way backwards") << int(Qt::Key_Backtab) << (backwards << "edMon");
    }
    void tabOrder() {
        QFETCH(int, key);
        QFETCH(QStringList, expected);
        ShowActive();
        QStringList visited;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // The key goes to whichever widget has the focus now, so each press starts where the
            // last one ended. Thirteen presses visit the twelve other stops and return to edMon.
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
            visited << NameOfFocus();
        }
        QCOMPARE(visited, expected);
    }

    void startupMkTimeBeforeVisible() {
        // Asking for the window id creates the native window, so windowHandle is not null and the
        // connection below can be made before show.
        form->winId();
        QStringList seen;
        // Copies both fields at the moment the window turns visible. Reading them after show would
        // not tell whether they were filled before or after the user could see them.
        connect(form->windowHandle(), &QWindow::visibleChanged, this, [&](bool visible) {
            if (visible) seen << form->edTimet->Text() << form->edDateTime->Text();
        });
        form->show();
        // One visible signal adds two texts, so a size of 2 means the window became visible once.
        QTRY_COMPARE(seen.size(), 2);
        const QDateTime start = StartDateTime();
        // For the designed start of 1 January 1980 12:25 UTC, time_t is 3652 days * 86400 + 44700
        // = 315577500.
        QCOMPARE(seen, (QStringList{QString::number(start.toSecsSinceEpoch()), SerialText(start)}));
        QVERIFY(platform::Application->HasOnHint());
        QVERIFY(Reports().empty());
    }

    void failingFirstRunIsReported() {
        // Set before the first show, because that is when the start-up conversion reads the
        // fields.
        form->edMon->SetText("abc");
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The failure must end as exactly one error message, with the window still coming up and
        // the result field left empty.
        QCOMPARE(Reports().size(), std::size_t{1});
        QVERIFY(Reports()[0].text.find("'abc'") != std::string::npos);
        QCOMPARE(Reports()[0].flags, platform::MB_OK | platform::MB_ICONERROR);
        QCOMPARE(Reports()[0].caption, platform::Application->Title());
        QVERIFY(form->edDateTime->Text().isEmpty());
    }

    void focusAndSelectionInEdMon() {
        ShowActive();
        QCOMPARE(form->edMon->selectedText(), QStringLiteral("1"));
    }

    // An empty typed text means no typing, and a key of 0 means no key press, so a row uses one or
    // the other. Keys and modifiers travel as plain int and are cast back when sent.
    void typingIntoWdayChangesNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("letters") << "abc" << 0 << 0;
        QTest::newRow("digits") << "42" << 0 << 0;
        QTest::newRow("backspace") << "" << int(Qt::Key_Backspace) << 0;
        QTest::newRow("delete") << "" << int(Qt::Key_Delete) << 0;
        QTest::newRow("paste") << "" << int(Qt::Key_V) << int(Qt::ControlModifier);
        QTest::newRow("cut") << "" << int(Qt::Key_X) << int(Qt::ControlModifier);
    }
    void typingIntoWdayChangesNothing() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ShowActive();
        const QString text = QStringLiteral("3/ 45");
        form->edWday->SetText(text);
        // Gives the paste row something to insert; with an empty clipboard the text would stay the
        // same even in an editable field.
        QApplication::clipboard()->setText(QStringLiteral("9"));
        // Arriving as if by Tab selects the whole text, so a keystroke that got through would
        // replace or delete all of it and be plain to see.
        form->edWday->setFocus(Qt::TabFocusReason);
        QCOMPARE(form->edWday->selectedText(), text);
        if (!typed.isEmpty()) QTest::keyClicks(form->edWday, typed);
        if (key != 0)
            QTest::keyClick(form->edWday, static_cast<Qt::Key>(key),
                            static_cast<Qt::KeyboardModifiers>(modifiers));
        QCOMPARE(form->edWday->Text(), text);
        // It can still be selected and copied.
        form->edWday->selectAll();
        QTest::keyClick(form->edWday, Qt::Key_C, Qt::ControlModifier);
        // The clipboard held "9" until now, so finding the field's text there proves that the copy
        // took place.
        QCOMPARE(QApplication::clipboard()->text(), text);
    }

    void startupShowRequest_data() {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<bool>("minimized");
        QTest::addColumn<bool>("maximized");
        // A null QByteArray stands for leaving the variable unset, which is not the same as
        // setting it to an empty value.
        QTest::newRow("unset means normal") << QByteArray() << false << false;
        QTest::newRow("normal") << QByteArray("normal") << false << false;
        QTest::newRow("maximized") << QByteArray("maximized") << false << true;
        QTest::newRow("minimized") << QByteArray("minimized") << true << false;
        QTest::newRow("minimised, British spelling") << QByteArray("minimised") << true << false;
        QTest::newRow("unknown word means normal") << QByteArray("hidden") << false << false;
    }
    void startupShowRequest() {
        QFETCH(QByteArray, setting);
        QFETCH(bool, minimized);
        QFETCH(bool, maximized);
        if (!setting.isNull()) qputenv(platform::kShowRequestVariable, setting);
        form->ShowAsRequested(platform::StartupShowRequest());
        // Qt counts a minimised window as visible, so this holds for all the rows.
        QVERIFY(form->isVisible());
        QCOMPARE(form->isMinimized(), minimized);
        QCOMPARE(form->isMaximized(), maximized);
        // A minimised start leaves MkTime for the first restore.
        QCOMPARE(form->edDateTime->Text().isEmpty(), minimized);
        if (minimized) {
            // The first restore has to do what a normal start does on show, so the date and time
            // field is expected to fill now.
            form->showNormal();
            QTRY_COMPARE(form->edDateTime->Text(), SerialText(StartDateTime()));
        }
        // Later minimising and restoring never runs the show event again.
        form->edDateTime->SetText("kept");
        // "kept" is a marker: had the conversion run a second time, it would have overwritten it
        // with the serial number.
        form->showMinimized();
        form->showNormal();
        QCOMPARE(form->edDateTime->Text(), QStringLiteral("kept"));
    }

    void buttonsRunCommands_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("timet");
        QTest::addColumn<QString>("month");
        QTest::addColumn<qint64>("expectedTimet");  // -1: the field keeps its text
        QTest::addColumn<int>("expectedYear");      // 0: the field keeps its text
        QTest::addColumn<QString>("reported");
        const QDateTime start = StartDateTime();
        QTest::newRow("MkTime fills time_t") << "bMkTime" << "" << "1" << start.toSecsSinceEpoch() << 0 << "";
        // 86400 seconds is one day after the epoch, so the year field must change from 1980 to
        // 1970.
        QTest::newRow("LclTime fills the calendar") << "bLocalTime" << "86400" << "1" << qint64(-1)
                                                    << QDateTime::fromSecsSinceEpoch(86400, QTimeZone::utc()).date().year() << "";
        // The field accepts hexadecimal with a leading dollar sign. 0x7FFFFFFF is the largest
        // signed 32-bit value and falls in January 2038.
        QTest::newRow("GmTime fills the calendar") << "bGmTime" << "$7FFFFFFF" << "1" << qint64(-1)
                                                   << QDateTime::fromSecsSinceEpoch(0x7FFFFFFF, QTimeZone::utc()).date().year() << "";
        QTest::newRow("a bad month is reported") << "bMkTime" << "" << "abc" << qint64(-1) << 0 << "'abc'";
        QTest::newRow("an empty time_t is reported") << "bLocalTime" << "" << "1" << qint64(-1) << 0 << "''";
    }
    void buttonsRunCommands() {
        QFETCH(QString, button);
        QFETCH(QString, timet);
        QFETCH(QString, month);
        QFETCH(qint64, expectedTimet);
        QFETCH(int, expectedYear);
        QFETCH(QString, reported);
        ShowActive();
        // Replaces the time_t that the start-up conversion put there, so a result seen later comes
        // from the click.
        form->edTimet->SetText(timet);
        form->edMon->SetText(month);
        Reports().clear();
        QTest::mouseClick(form->findChild<QWidget *>(button), Qt::LeftButton);
        // A conversion that fails, or one that only reads time_t, must leave the field's text
        // exactly as it was given.
        QCOMPARE(form->edTimet->Text(), expectedTimet < 0 ? timet : QString::number(expectedTimet));
        QCOMPARE(form->edYear->Text(), expectedYear == 0 ? QStringLiteral("1980") : QString::number(expectedYear));
        QCOMPARE(Reports().size(), std::size_t{reported.isEmpty() ? 0u : 1u});
        if (!reported.isEmpty()) QVERIFY(Reports()[0].text.find(reported.toStdString()) != std::string::npos);
        // The loop goes on: the window still takes clicks.
        QVERIFY(form->isVisible());
    }

    // The handler runs on a change of text, not on an assignment. Going from empty to "a" and back
    // to empty is two calls, while "a" assigned twice is one.
    void hintSlot_data() {
        QTest::addColumn<QStringList>("assigned");
        QTest::addColumn<int>("calls");
        QTest::newRow("the empty text it starts with") << QStringList{""} << 0;
        QTest::newRow("a new text") << QStringList{"a"} << 1;
        QTest::newRow("the same text twice") << QStringList{"a", "a"} << 1;
        QTest::newRow("two different texts") << QStringList{"a", "b"} << 2;
        QTest::newRow("back to empty") << QStringList{"a", ""} << 2;
    }
    void hintSlot() {
        QFETCH(QStringList, assigned);
        QFETCH(int, calls);
        platform::TApplication &application = *platform::Application;
        // The application object is shared by all the tests and may still hold another hint. It is
        // emptied before the counter is reset and the handler attached, so this assignment isn't
        // counted and each row starts from the empty text.
        application.SetHint({});
        hintCalls = 0;
        application.SetOnHint(this, &MainWindowTest::CountHint);
        for (const QString &hint : assigned) application.SetHint(hint);
        QCOMPARE(hintCalls, calls);
        QCOMPARE(application.Hint(), assigned.last());
    }

    // Each failing row changes a single name from the row that fits, so a failure can be traced to
    // that name. The wrong click handler belongs to the button, the other wrong names to the first
    // control.
    void designThatDoesNotFitFailsAtLoad_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("onClick");
        QTest::addColumn<bool>("fits");
        QTest::newRow("all names exist") << "TEdit" << "edOne" << "oneClick" << true;
        QTest::newRow("a field the form lacks") << "TEdit" << "edTwo" << "oneClick" << false;
        QTest::newRow("a handler the form lacks") << "TEdit" << "edOne" << "twoClick" << false;
        QTest::newRow("an unknown kind") << "TMemo" << "edOne" << "oneClick" << false;
        QTest::newRow("a field of another kind") << "TLabel" << "edOne" << "oneClick" << false;
    }
    void designThatDoesNotFitFailsAtLoad() {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, onClick);
        QFETCH(bool, fits);
        // Named strings that last to the end of the function, so the design can refer to their
        // characters for as long as LoadDesign runs.
        const std::string kindText = kind.toStdString(), nameText = name.toStdString(),
                          clickText = onClick.toStdString();
        const platform::TControlDesign controls[] = {
            {kindText, nameText, 0, 0, 10, 10, "", "", 0, true, false, "", 0, ""},
            {"TBitBtn", "bOne", 0, 20, 10, 10, "", "", 1, true, false, "", 0, clickText}};
        const platform::TFormDesign design{"Probe", 0, 0, 100, 100, "MS Sans Serif", -13, true,
                                           120, 16, "", controls};
        ProbeForm probe;
        if (fits) {
            probe.LoadDesign(design, 120);
            // After a successful load the fields must point to the very widgets created as
            // children under those names.
            QCOMPARE(probe.edOne, probe.findChild<platform::TEdit *>("edOne"));
            QCOMPARE(probe.bOne, probe.findChild<platform::TBitBtn *>("bOne"));
        } else {
            // A mismatch has to surface while the design is loading, not later as a null field or
            // a button that does nothing when clicked.
            QVERIFY_THROWS_EXCEPTION(platform::Exception, probe.LoadDesign(design, 120));
        }
    }
};

int main(int argc, char **argv) { return RunWindowTest<MainWindowTest>(argc, argv, "C.UTF-8"); }

#include "MainWindowTest.moc"
