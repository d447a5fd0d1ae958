// The hint line under the mouse pointer and the error report, as the user
// meets them in the running window.
#include <QAbstractEventDispatcher>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHelpEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <memory>

#include "Dispatch.h"
#include "Exception.h"
#include "Main.h"
#include "TestEnvironment.h"

namespace {

// Drives the real window with the mouse pointer, keys and clicks, and checks the status bar's hint
// line and the reported errors. The hint line is updated in the application's idle step, so tests
// move the pointer and then let the event loop go idle through IdleUntil before they look. Errors
// are collected in Reports instead of opening a box, except where a test installs another message
// box function. Each test gets a new form from init, while the application object and its hint
// slot are shared by them all.
QPoint CentreOf(const QWidget *widget) { return widget->mapToGlobal(widget->rect().center()); }

// Counts paint events of one widget and its children.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) {
        widget->installEventFilter(this);
        // Only children that exist now are watched; one created later would not be counted.
        for (QWidget *child : widget->findChildren<QWidget *>()) child->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) ++count;
        // False lets the event go on to the widget, so counting does not disturb the painting.
        return false;
    }
};

// Runs the event loop, as the program's own loop runs, until done() holds at
// the point where the loop is about to wait (after the idle step), or until
// timeoutMs. A short ticker keeps the loop waking so that it goes idle again.
template <class Done>
bool IdleUntil(Done done, int timeoutMs = 5000) {
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    bool met = false;
    // aboutToBlock comes just before the dispatcher waits, when pending events have been handled.
    // The condition is tested before the clock, so one that becomes true on the last pass still
    // counts as met.
    const auto connection = QObject::connect(QAbstractEventDispatcher::instance(),
                                             &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
                                                 if (done()) met = true;
                                                 if (met || clock.elapsed() > timeoutMs) loop.quit();
                                             });
    // With no events the loop would block once and not return to the check, and the timeout would
    // go unnoticed. Waking every 5 ms prevents that.
    QTimer ticker;
    ticker.start(5);
    loop.exec();
    // The lambda refers to locals of this function, so it is cut off before they go.
    QObject::disconnect(connection);
    return met;
}

// Lets the loop go idle `steps` times.
void IdleSteps(int steps) {
    int seen = 0;
    // With steps 2 the first idle gives 1 and goes on, the second gives 2 and stops. The usual 5
    // second limit applies here too.
    IdleUntil([&] { return ++seen >= steps; });
}

}  // namespace

// The form's life is framed by init and cleanup. ShowWindow puts a counting handler between the
// application and the form, so a test can tell how often the hint really changed and not only what
// the line reads in the end.
class HintLineTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    int handlerCalls = 0;

    // Stands in the hint slot after the form installed its own, counting the
    // calls and passing each on to the form.
    void CountingShowHint(QObject *sender) {
        ++handlerCalls;
        form->ShowHint(sender);
    }

    // Takes the slot between tests, when there is no form to pass a hint on to.
    void IgnoreHint(QObject *) {}

    void ShowWindow() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Hints from showing the window are not counted. The handler can only be replaced after
        // the form has been shown, because showing installs the form's own handler, which would
        // displace this one.
        handlerCalls = 0;
        platform::Application->SetOnHint(this, &HintLineTest::CountingShowHint);
    }

    QWidget *Control(const QString &name) const {
        // Null stands for the free area, and MovePointerTo turns it into a point 5 pixels in from
        // the client area's top right corner.
        if (name == "free area") return nullptr;
        return form->findChild<QWidget *>(name);
    }

    // A point of the window's client area that no control covers.
    QPoint FreeArea() const { return form->Client()->mapToGlobal(QPoint(form->Client()->width() - 5, 5)); }

    QString Line() const { return form->stBar->SimpleText(); }
    // Returns as soon as the line matches at an idle point, or false after 5 seconds. Callers
    // print the line as it then stands.
    bool LineBecomes(const QString &text) const {
        return IdleUntil([&] { return Line() == text; });
    }

    void MovePointerTo(const QString &name) {
        QWidget *control = Control(name);
        QCursor::setPos(control != nullptr ? CentreOf(control) : FreeArea());
    }

private slots:
    void init() {
        Reports().clear();
        // The form is placed at 100, 100, so the pointer starts outside it and the first move onto
        // a control is a change.
        QCursor::setPos(0, 0);
        form = std::make_unique<TMainForm>();
        // The program reaches its window through this global pointer. It must follow the form's
        // life, so cleanup clears it before the form is destroyed.
        MainForm = form.get();
        form->move(100, 100);
    }
    void cleanup() {
        // The slot outlives each test's window: park it on the test first.
        platform::Application->SetOnHint(this, &HintLineTest::IgnoreHint);
        // Empties the application's hint so that the next test does not start with an old one.
        // With the slot already parked, this does not reach the form.
        platform::Application->SetHint({});
        MainForm = nullptr;
        form.reset();
        CaptureReports();  // some tests put the real box or their own in its place
    }

    void lineFollowsThePointer_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("line");
        QTest::newRow("an edit") << "edMon" << "Month: January (1)  to  December (12)";
        QTest::newRow("the read-only edit") << "edWday" << "Day of Week (1-7)/ Day of Year (1-366)  (read only)";
        QTest::newRow("the time value") << "edTimet" << "\"C\" Library time_t: msec since Jan 1, 1970  00:00:00";
        QTest::newRow("a button") << "bMkTime" << "Use info above to make time_t";
        QTest::newRow("another button") << "bGmTime" << "Use time_t and TZ vars to calculate GM time";
        QTest::newRow("a label") << "Label6" << "";
        QTest::newRow("the status bar") << "stBar" << "";
        QTest::newRow("the free area") << "free area" << "";
    }
    void lineFollowsThePointer() {
        QFETCH(QString, target);
        QFETCH(QString, line);
        ShowWindow();
        // From a field with a hint, so that every row is a change.
        MovePointerTo("edDay");
        // Waiting for the first hint is necessary: if the pointer moved on at once, the idle step
        // might see only the second position, and the count below would no longer be about one
        // change.
        QVERIFY2(LineBecomes(QStringLiteral("Day: 1  to  31")), qPrintable(Line()));
        handlerCalls = 0;
        MovePointerTo(target);
        QVERIFY2(LineBecomes(line), qPrintable(Line()));
        // One move to another control means one call, even when the new hint is empty as for the
        // label and the free area.
        QCOMPARE(handlerCalls, 1);
        QCOMPARE(platform::Application->Hint(), line);
    }

    void movingWithinAControlChangesNothing() {
        ShowWindow();
        MovePointerTo("edDay");
        QVERIFY2(LineBecomes(QStringLiteral("Day: 1  to  31")), qPrintable(Line()));
        const int calls = handlerCalls;
        PaintCounter paints(form->stBar);
        // The field's rectangle in screen coordinates, since QCursor works in those.
        const QRect area(form->edDay->mapToGlobal(QPoint(0, 0)), form->edDay->size());
        for (int x = area.left() + 2; x < area.right() - 2; x += 7) {
            QCursor::setPos(x, area.center().y());
            // Each position must be seen by the idle step before the next, otherwise the walk
            // would collapse into a single move and prove little.
            IdleSteps(2);
        }
        QCOMPARE(handlerCalls, calls);
        // The text alone would not show a rewrite with the same hint; a repaint of the status bar
        // would.
        QCOMPARE(paints.count, 0);
        QCOMPARE(Line(), QStringLiteral("Day: 1  to  31"));
    }

    void leavingTheWindowEmptiesTheLine() {
        ShowWindow();
        MovePointerTo("edYear");
        QVERIFY2(LineBecomes(QStringLiteral("Year: 1970  to  2038")), qPrintable(Line()));
        // 50 pixels beyond the frame's corner in both directions, outside the title bar and
        // borders as well as the client area.
        QCursor::setPos(form->frameGeometry().bottomRight() + QPoint(50, 50));
        QVERIFY2(LineBecomes(QString()), qPrintable(Line()));
    }

    void tabMovesLeaveTheLineUnchanged() {
        ShowWindow();
        form->activateWindow();
        // Key presses go to the focus widget, and the application has one only while a window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        MovePointerTo("edHour");
        QVERIFY2(LineBecomes(QStringLiteral("Hour: 0 (midnight)  to  23")), qPrintable(Line()));
        const int calls = handlerCalls;
        // Focus travels through the controls while the pointer rests on the hour field. The line
        // follows the pointer alone, so neither its text nor the number of calls may change.
        for (int i = 0; i < 13; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            IdleSteps(2);
        }
        QCOMPARE(Line(), QStringLiteral("Hour: 0 (midnight)  to  23"));
        QCOMPARE(handlerCalls, calls);
    }

    void disabledControlsStillShowTheirHint() {
        ShowWindow();
        // A disabled widget gets no mouse events from Qt, so this holds only if the control is
        // found by the pointer's position.
        form->edSec->setEnabled(false);
        MovePointerTo("edSec");
        QVERIFY2(LineBecomes(QStringLiteral("Second: 0  to  59")), qPrintable(Line()));
    }

    void pointerRestingWhenTheWindowComesUp() {
        // Where edIsdst will be once the window is up, from a twin window at
        // the same place; no move afterwards.
        {
            TMainForm twin;
            twin.move(form->pos());
            twin.show();
            QVERIFY(QTest::qWaitForWindowExposed(&twin));
            // The twin is gone at the end of this block, so the pointer rests over an empty place
            // before the form appears there.
            QCursor::setPos(CentreOf(twin.edIsdst));
        }
        // Shown directly, not through ShowWindow, so the form's own handler must be installed and
        // write the line without any mouse movement.
        form->show();
        QVERIFY2(LineBecomes(QStringLiteral("Is Daylight Savings Time: 1 Yes, 0 No, -1 Compute")), qPrintable(Line()));
    }

    void longPartFollowsTheFirstBar_data() {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << "plain" << "plain";
        QTest::newRow("one") << "short|long" << "long";
        QTest::newRow("two: the line shows what follows the second") << "a|b|c" << "c";
        QTest::newRow("empty long part") << "short|" << "";
        QTest::newRow("multi-byte around the bar") << "\u00e9|\u00fc\u4e2d" << "\u00fc\u4e2d";
    }
    void longPartFollowsTheFirstBar() {
        QFETCH(QString, hint);
        QFETCH(QString, line);
        ShowWindow();
        // Set while the pointer is still elsewhere, because the line is renewed when the pointer
        // reaches another control, not while it stays on one.
        form->edMin->setProperty("Hint", hint);
        MovePointerTo("edMin");
        QVERIFY2(LineBecomes(line), qPrintable(Line()));
    }

    void noPopUpTips() {
        ShowWindow();
        for (QWidget *control : form->Controls()) {
            QHelpEvent tip(QEvent::ToolTip, control->rect().center(), CentreOf(control));
            // The event is sent by hand, so the test need not rest the pointer on each control for
            // the tip delay. A widget that answered it with a tip would make QToolTip visible.
            QApplication::sendEvent(control, &tip);
            QVERIFY2(!QToolTip::isVisible(), qPrintable(control->objectName()));
        }
    }

    void reportText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a letter gets a full stop") << "Invalid argument to date encode"
                                                   << "Invalid argument to date encode.";
        QTest::newRow("a full stop stays single") << "Done." << "Done.";
        QTest::newRow("an exclamation mark") << "Stop!" << "Stop!";
        QTest::newRow("a trailing space") << "space " << "space ";
        QTest::newRow("a comma, a hyphen, a bracket") << "a,-)" << "a,-)";
        // The full stop is added when the last byte is greater than the full stop itself, 0x2E. A
        // slash is 0x2F and gets one, while a comma (0x2C), a hyphen (0x2D) and a closing bracket
        // (0x29) do not. Bytes of a multi-byte UTF-8 character are 0x80 or more and count as
        // greater, so they must be compared unsigned.
        QTest::newRow("a slash is above the full stop") << "a/" << "a/.";
        QTest::newRow("a multi-byte last character") << "caf\u00e9" << "caf\u00e9.";
        QTest::newRow("a four-byte last character") << "x\U0001F600" << "x\U0001F600.";
        QTest::newRow("an empty message") << "" << "";
        QTest::newRow("markup and format directives as typed") << "<b>%s%n</b>" << "<b>%s%n</b>.";
    }
    void reportText() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        // Dispatch catches the exception and reports it, so control comes back here and the report
        // can be examined on the next line.
        platform::Dispatch([&] { throw platform::EConvertError(message.toStdString()); });
        QCOMPARE(Reports().size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(Reports()[0].text), shown);
        QCOMPARE(Reports()[0].caption, platform::Application->Title());
        QCOMPARE(Reports()[0].flags, 0x10u);
    }

    void conversionErrorsKeepWhatTheUserTyped_data() {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("storedMonth");
        // The month is stored before the day is converted, so the record already holds 5 when the
        // day fails.
        QTest::newRow("a word in the day") << "5" << "word" << "'word' is not a valid integer value." << 5;
        QTest::newRow("an empty month") << "" << "1" << "'' is not a valid integer value." << 1;
        QTest::newRow("markup in the month") << "<i>3</i>" << "1" << "'<i>3</i>' is not a valid integer value." << 1;
        // Month 0 is no conversion error: the library normalises it to December of the year
        // before. The record then holds 12, while the field still shows the typed 0.
        QTest::newRow("month 0 brought into range") << "0" << "1" << "" << 12;
        QTest::newRow("a year no serial reaches") << "1" << "1" << "" << 1;
    }
    void conversionErrorsKeepWhatTheUserTyped() {
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(QString, shown);
        QFETCH(int, storedMonth);
        ShowWindow();
        Reports().clear();
        // Kept for the failing rows: an error ends the handler before the serial is written, so
        // the old text must still stand.
        const QString serial = form->edDateTime->Text();
        // A known value to start from. When the month itself cannot be converted the record is not
        // touched, and the rows for an empty month and for markup expect this 1.
        TimeRec.Mon = 1;
        form->edMon->SetText(month);
        form->edDay->SetText(day);
        QTest::mouseClick(form->bMkTime, Qt::LeftButton);
        // A row with no expected text expects no report at all.
        QCOMPARE(Reports().size(), std::size_t{shown.isEmpty() ? 0u : 1u});
        if (!shown.isEmpty()) {
            QCOMPARE(QString::fromStdString(Reports()[0].text), shown);
            QCOMPARE(form->edDateTime->Text(), serial);
        }
        QCOMPARE(form->edMon->Text(), month);
        QCOMPARE(form->edDay->Text(), day);
        QCOMPARE(TimeRec.Mon, storedMonth);
        // The window goes on working: the hint line too.
        MovePointerTo("edSec");
        QVERIFY2(LineBecomes(QStringLiteral("Second: 0  to  59")), qPrintable(Line()));
    }

    // Past 2038 the library has no answer and leaves the typed values in the
    // record, so the serial sees them as typed.
    void serialErrorsAfterACallWithNoAnswer_data() {
        QTest::addColumn<QStringList>("texts");  // month, day, year, hour, second
        QTest::addColumn<QString>("shown");
        QTest::newRow("second 60") << QStringList{"1", "1", "2039", "12", "60"}
                                   << "Invalid argument to time encode.";
        QTest::newRow("30 February") << QStringList{"2", "30", "2039", "12", "0"}
                                     << "Invalid argument to date encode.";
        // Both values are out of range but only one report appears, because the date is encoded
        // before the time and its error ends the work.
        QTest::newRow("month 13 and hour 25: the date first") << QStringList{"13", "1", "2039", "25", "0"}
                                                              << "Invalid argument to date encode.";
    }
    void serialErrorsAfterACallWithNoAnswer() {
        QFETCH(QStringList, texts);
        QFETCH(QString, shown);
        ShowWindow();
        Reports().clear();
        // Both results are taken before the click, since neither may change when the call has no
        // answer and the serial fails.
        const QString timet = form->edTimet->Text(), serial = form->edDateTime->Text();
        platform::TEdit *const edits[] = {form->edMon, form->edDay, form->edYear, form->edHour, form->edSec};
        for (int i = 0; i < 5; ++i) edits[i]->SetText(texts[i]);
        QTest::mouseClick(form->bMkTime, Qt::LeftButton);
        QCOMPARE(Reports().size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(Reports()[0].text), shown);
        // 0 is the library's "no answer", and the year 2039 below shows that the typed values
        // reached the record all the same.
        QCOMPARE(CallResult, 0);
        QCOMPARE(TimeRec.Year, 2039);
        QCOMPARE(form->edTimet->Text(), timet);
        QCOMPARE(form->edDateTime->Text(), serial);
        for (int i = 0; i < 5; ++i) QCOMPARE(edits[i]->Text(), texts[i]);
    }

    void theSystemBoxIsModalPlainAndClosedByOk() {
        // Some tests replace the box function; an empty one selects the system's own. cleanup goes
        // back to collecting reports.
        platform::SetMessageBoxFunction({});  // the real box
        ShowWindow();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        MovePointerTo("edMon");
        QVERIFY2(LineBecomes(QStringLiteral("Month: January (1)  to  December (12)")), qPrintable(Line()));

        QString text, caption;
        bool critical = false, okOnly = false, plain = false, modal = false, lineStood = false;
        // Must be queued before the click. The click does not return while the modal box is open,
        // so this runs inside the box's own event loop, examines the box and closes it.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // Without a box the flags keep their false values, and the checks after the click
            // fail.
            if (box == nullptr) return;
            text = box->text();
            caption = box->windowTitle();
            critical = box->icon() == QMessageBox::Critical;
            okOnly = box->buttons().size() == 1 && box->standardButtons() == QMessageBox::Ok;
            plain = box->textFormat() == Qt::PlainText;
            modal = box->windowModality() == Qt::ApplicationModal;
            // The idle step stands still while the box is open.
            MovePointerTo("edDay");
            // The pointer is now over another field, and five idle points would be ample for the
            // line to follow if the idle step still ran.
            IdleSteps(5);
            lineStood = Line() == QStringLiteral("Month: January (1)  to  December (12)");
            // Ends the box's loop, which lets the mouse click below return.
            box->button(QMessageBox::Ok)->click();
        });
        form->edMon->SetText("<b>x</b>");
        QTest::mouseClick(form->bMkTime, Qt::LeftButton);

        // The box sets the field's text off by isolates; the field keeps it as typed.
        QCOMPARE(text, QStringLiteral("'\u2068<b>x</b>\u2069' is not a valid integer value."));
        QCOMPARE(caption, QString::fromStdString(platform::Application->Title()));
        QVERIFY(critical);
        QVERIFY(okOnly);
        QVERIFY(plain);
        QVERIFY(modal);
        QVERIFY(lineStood);
        // The window system hands activation back some time after the box closes, so this is
        // retried and not checked once.
        QTRY_COMPARE(QApplication::activeWindow(), form.get());
        // The pointer was left on the day field while the box was open; the line catches up
        // without a further move.
        QVERIFY2(LineBecomes(QStringLiteral("Day: 1  to  31")), qPrintable(Line()));
        QCOMPARE(form->edMon->Text(), QStringLiteral("<b>x</b>"));
    }

    void aFailingFirstRunIsReportedBeforeTheWindowIsUp() {
        // Each starts with the value that fails the test, so a report that never comes cannot pass
        // for a good one.
        bool visibleAtReport = true, handlerInstalled = false;
        platform::SetMessageBoxFunction([&](const std::string &text, const std::string &caption, unsigned flags) {
            // A widget has no window handle until its native window is created, so null also
            // counts as not yet visible.
            visibleAtReport = form->windowHandle() != nullptr && form->windowHandle()->isVisible();
            handlerInstalled = platform::Application->HasOnHint();
            Reports().push_back({text, caption, flags});
            // Answers as if the user had pressed OK, so the program goes on at once.
            return platform::IDOK;
        });
        // Must come before show, because the first calculation runs while the window is being
        // shown and reads the fields then.
        form->edYear->SetText("year");
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(Reports().size(), std::size_t{1});
        QCOMPARE(Reports()[0].text, std::string("'year' is not a valid integer value."));
        QVERIFY(!visibleAtReport);
        QVERIFY(handlerInstalled);
        QCOMPARE(TimeRec.Mon, 1);  // read before the year
        // The line works from then on.
        MovePointerTo("edDay");
        QVERIFY2(LineBecomes(QStringLiteral("Day: 1  to  31")), qPrintable(Line()));
    }
};

int main(int argc, char **argv) { return RunWindowTest<HintLineTest>(argc, argv, "C.UTF-8"); }

#include "HintLineTest.moc"
