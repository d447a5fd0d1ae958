// The window on a real Wayland compositor, through Qt's Wayland platform
// plugin: it comes up as a Wayland surface with its designed outer size, its
// commands work, an error is reported, and the hint line follows the pointer.
// Run by wayland_session.sh under a headless Weston with QT_QPA_PLATFORM=wayland.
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
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "HostPointer.h"
#include "Main.h"
#include "MessageBox.h"
#include "TApplication.h"

namespace {

struct Report {
    std::string text, caption;
};
std::vector<Report> reports;

void CaptureReports() {
    platform::SetMessageBoxFunction([](const std::string &text, const std::string &caption, unsigned) {
        reports.push_back({text, caption});
        return platform::IDOK;
    });
}

// Runs the loop until done() holds when it is about to wait, as the
// program's idle step runs, or until timeoutMs.
template <class Done>
bool IdleUntil(Done done, int timeoutMs = 5000) {
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    bool met = false;
    const auto connection = QObject::connect(QAbstractEventDispatcher::instance(),
                                             &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
                                                 if (done()) met = true;
                                                 if (met || clock.elapsed() > timeoutMs) loop.quit();
                                             });
    QTimer ticker;
    ticker.start(5);
    loop.exec();
    QObject::disconnect(connection);
    return met;
}

}  // namespace

class WaylandWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;

    QString Line() const { return form->stBar->SimpleText(); }
    bool LineBecomes(const QString &text) const {
        return IdleUntil([&] { return Line() == text; });
    }
    std::unique_ptr<HostPointer> host;
    QPoint hostOffset;  // of the window's (0, 0) on the host display

    // A pointer move onto the middle of a control (or a free spot of the
    // client area): on the host display when there is one, else given to the
    // Wayland window as the plugin gives a move.
    void PointAt(QWidget *control) {
        const QPoint point = control != nullptr
                                 ? control->mapTo(form.get(), control->rect().center())
                                 : form->Client()->mapTo(form.get(), QPoint(form->Client()->width() - 5, 5));
        if (host) host->MoveTo(hostOffset + point);
        else QTest::mouseMove(form->windowHandle(), point);
    }

    // A click on a button's middle: a press and release of the host's
    // pointer when there is one, else given to the Wayland window. Returns
    // once the button has seen it.
    bool Click(QAbstractButton *button) {
        const QPoint point = button->mapTo(form.get(), button->rect().center());
        if (!host) {
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, point);
            return true;
        }
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        host->MoveTo(hostOffset + point);
        return host->Click() && clicked.wait(5000);
    }

    // The compositor places the window where it likes: sweep the host's
    // pointer over its screen until the window reports the pointer inside.
    bool FindWindowOnHost() {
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
        form->windowHandle()->installEventFilter(&watch);
        // A step well under the window's size cannot jump over it.
        const QSize screen = host->ScreenSize();
        constexpr int kStep = 80;
        for (int y = kStep / 2; y < screen.height() && !watch.seen; y += kStep) {
            for (int x = kStep / 2; x < screen.width() && !watch.seen; x += kStep) {
                host->MoveTo({x, y});
                QElapsedTimer clock;
                clock.start();
                while (!watch.seen && clock.elapsed() < 20) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                if (watch.seen) hostOffset = QPoint(x, y) - watch.local;
            }
        }
        form->windowHandle()->removeEventFilter(&watch);
        return watch.seen;
    }

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        form = std::make_unique<TMainForm>();
        MainForm = form.get();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        if (const QByteArray name = qgetenv("CONVERT_TEST_HOST_DISPLAY"); !name.isEmpty()) {
            host = std::make_unique<HostPointer>(name);
            QVERIFY2(host->IsOpen(), "cannot open the host display");
            QVERIFY2(FindWindowOnHost(), "the window never saw the host's pointer");
            qInfo("pointer from the host display; the window's corner there: %d,%d on %dx%d",
                  hostOffset.x(), hostOffset.y(), host->ScreenSize().width(), host->ScreenSize().height());
        }
    }
    void cleanupTestCase() {
        host.reset();
        MainForm = nullptr;
        form.reset();
    }
    // Each case starts from the design's initial texts.
    void init() {
        reports.clear();
        const std::pair<platform::TEdit *, const char *> initial[] = {
            {form->edMon, "1"},  {form->edDay, "1"}, {form->edYear, "1980"}, {form->edHour, "12"},
            {form->edMin, "25"}, {form->edSec, "0"}, {form->edIsdst, "-1"}};
        for (const auto &[edit, text] : initial) edit->SetText(QString::fromLatin1(text));
    }

    void comesUpAsAWaylandWindow() {
        QWindow *window = form->windowHandle();
        QVERIFY(window != nullptr && window->handle() != nullptr);
        QCOMPARE(window->title(), QStringLiteral("Convert Test"));
        // The start-up MkTime ran on the initial texts (zone UTC).
        QCOMPARE(form->edTimet->Text(), QStringLiteral("315577500"));
        QCOMPARE(form->edDateTime->Text(), QStringLiteral("29221.52"));
        QVERIFY(reports.empty());
        // Qt draws the frame itself here; the outer size is still the design's.
        QTRY_COMPARE(form->frameGeometry().size(), QSize(504, 292));
    }

    void commandsRunAndErrorsAreReported_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("typed");  // field=text pairs
        QTest::addColumn<QStringList>("shown");  // field=text pairs afterwards
        QTest::addColumn<QString>("report");
        QTest::newRow("MkTime fills the time value")
            << "bMkTime" << QStringList{"edMon=2", "edDay=29", "edYear=2000", "edHour=23", "edMin=59", "edSec=59"}
            << QStringList{"edTimet=951868799", "edDateTime=36586.00"} << "";
        QTest::newRow("GmTime fills the calendar fields")
            << "bGmTime" << QStringList{"edTimet=$7FFFFFFF"}
            << QStringList{"edYear=2038", "edMon=1", "edDay=19", "edHour=3", "edMin=14", "edSec=7",
                           "edWday=3/ 19"}
            << "";
        QTest::newRow("a bad month is reported and kept")
            << "bMkTime" << QStringList{"edMon=Jan", "edTimet=1"}
            << QStringList{"edMon=Jan", "edTimet=1"} << "'Jan' is not a valid integer value.";
    }
    void commandsRunAndErrorsAreReported() {
        QFETCH(QString, button);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shown);
        QFETCH(QString, report);
        CaptureReports();
        for (const QString &pair : typed)
            form->findChild<platform::TEdit *>(pair.section('=', 0, 0))->SetText(pair.section('=', 1));
        QVERIFY(Click(form->findChild<QAbstractButton *>(button)));
        for (const QString &pair : shown)
            QCOMPARE(form->findChild<platform::TEdit *>(pair.section('=', 0, 0))->Text(), pair.section('=', 1));
        QCOMPARE(reports.size(), std::size_t{report.isEmpty() ? 0u : 1u});
        if (!report.isEmpty()) {
            QCOMPARE(QString::fromStdString(reports[0].text), report);
            QCOMPARE(reports[0].caption, platform::Application->Title());
        }
    }

    void theRealBoxComesUpAndCloses() {
        platform::SetMessageBoxFunction({});
        QString text;
        bool exposed = false;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            exposed = QTest::qWaitForWindowExposed(box);
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        form->edDay->SetText(QStringLiteral("day"));
        QTest::mouseClick(form->bMkTime, Qt::LeftButton);
        QVERIFY(exposed);
        QCOMPARE(text, QStringLiteral("'day' is not a valid integer value."));
        // The window goes on: the next command works.
        form->edDay->SetText(QStringLiteral("1"));
        QTest::mouseClick(form->bMkTime, Qt::LeftButton);
        QCOMPARE(form->edTimet->Text(), QStringLiteral("315577500"));
    }

    void hintLineFollowsThePointer_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("line");
        QTest::newRow("an edit") << "edMon" << "Month: January (1)  to  December (12)";
        QTest::newRow("the read-only edit") << "edWday" << "Day of Week (1-7)/ Day of Year (1-366)  (read only)";
        QTest::newRow("a button") << "bGmTime" << "Use time_t and TZ vars to calculate GM time";
        QTest::newRow("a label") << "Label6" << "";
        QTest::newRow("the free area") << "" << "";
    }
    void hintLineFollowsThePointer() {
        QFETCH(QString, target);
        QFETCH(QString, line);
        // From a field with a hint, so that every row is a change.
        PointAt(form->edDay);
        QVERIFY2(LineBecomes(QStringLiteral("Day: 1  to  31")), qPrintable(Line()));
        PointAt(target.isEmpty() ? nullptr : form->findChild<QWidget *>(target));
        QVERIFY2(LineBecomes(line), qPrintable(Line()));
        QCOMPARE(platform::Application->Hint(), line);
    }
};

int main(int argc, char **argv) {
    qputenv("TZ", "UTC");
    tzset();
    qputenv("LC_ALL", "C.UTF-8");
    QApplication qt(argc, argv);
    platform::TApplication application(argc, argv);
    CaptureReports();
    WaylandWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WaylandWindowTest.moc"
