// The date serial's decimal separator comes from the user's locale, read at
// start and again when the platform announces a change.
#include "DecimalSeparator.h"
#include "Main.h"
#include "TestEnvironment.h"

// Shows the main window under a German locale and checks that the date serial is written with a
// comma, both from the locale read at start and after a LocaleChange event. The expected text is
// computed with Qt's own calendar, independently of the program's conversion.
class CommaLocaleTest : public QObject {
    Q_OBJECT

private slots:
    void separatorFollowsLocale_data() {
        QTest::addColumn<bool>("announced");
        QTest::newRow("read at start") << false;
        QTest::newRow("read again on a change notice") << true;
    }
    void separatorFollowsLocale() {
        QFETCH(bool, announced);
        if (announced) {
            // Puts a full stop in place of the comma read at start, so only the event can bring
            // the comma back.
            platform::SetDecimalSeparatorFromSymbol(".");
            QEvent change(QEvent::LocaleChange);
            QCoreApplication::sendEvent(qApp, &change);
        }
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QDateTime start(QDate(1980, 1, 1), QTime(12, 25), QTimeZone::utc());
        const double serial = static_cast<double>(QDate(1899, 12, 30).daysTo(start.date())) +
                              start.time().msecsSinceStartOfDay() / 86400000.0;
        // 29221 days plus 44700000 / 86400000 gives 29221.517, so the field must show 29221,52.
        QCOMPARE(form.edDateTime->Text(), QString::number(serial, 'f', 2).replace('.', ','));
    }
};

int main(int argc, char **argv) { return RunWindowTest<CommaLocaleTest>(argc, argv, "de_DE.UTF-8"); }

#include "CommaLocaleTest.moc"
