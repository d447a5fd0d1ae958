// The system's report box with texts of every length: a normal message looks
// as the plain message box does; a long one stays within the screen with its
// OK button, shows both ends of the field text and copies all of it; the box
// shows the field text isolated while the field and the report keep it as is.
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <memory>

#include "Main.h"
#include "ReportBox.h"
#include "ReportText.h"
#include "TestEnvironment.h"

namespace {

// The field text of n characters: head, n - 8 times c, tail.
QString LongField(int n, QChar c = u'7') {
    return QStringLiteral("head") + QString(n - 8, c) + QStringLiteral("tail");
}

QString NotAnInteger(const QString &field) {
    return u'\'' + field + QStringLiteral("' is not a valid integer value.");
}

}  // namespace

class ReportBoxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;

    // Runs inspect on the modal box that the click on bMkTime opens, then closes it by OK.
    void ClickMkTimeAndInspect(const std::function<void(QMessageBox &)> &inspect) {
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            seen = true;
            // As the user sees it: on the screen, after the window system has shown it.
            QVERIFY(QTest::qWaitForWindowExposed(box));
            inspect(*box);
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(form->bMkTime, Qt::LeftButton);
        QVERIFY2(seen, "no modal box came up");
    }

private slots:
    void init() {
        platform::SetMessageBoxFunction({});  // the real box
        form = std::make_unique<TMainForm>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() {
        form.reset();
        CaptureReports();
    }

    void aLongReportStaysOnTheScreen_data() {
        QTest::addColumn<int>("length");
        QTest::newRow("3,000 characters with blanks") << -3000;
        QTest::newRow("20,000 characters") << 20000;
        QTest::newRow("1,000,000 characters") << 1000000;
    }
    void aLongReportStaysOnTheScreen() {
        QFETCH(int, length);
        QString field = LongField(std::abs(length));
        if (length < 0)
            for (qsizetype i = 10; i < field.size() - 10; i += 7) field[i] = u' ';
        form->edMon->SetText(field);
        QRect area, box, ok;
        bool labelFits = false;
        QString shown, copied;
        ClickMkTimeAndInspect([&](QMessageBox &b) {
            area = b.screen()->availableGeometry();
            box = b.frameGeometry();
            ok = QRect(b.button(QMessageBox::Ok)->mapTo(&b, QPoint(0, 0)), b.button(QMessageBox::Ok)->size());
            shown = b.text().remove(u'\u200B');
            const auto *label = b.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            labelFits = label != nullptr && label->heightForWidth(label->width()) <= label->height() &&
                        label->geometry().right() < b.width();
            QApplication::clipboard()->clear();
            QTest::keyClick(&b, Qt::Key_C, Qt::ControlModifier);
            copied = QApplication::clipboard()->text();
        });
        QVERIFY2(area.contains(box), qPrintable(QStringLiteral("box %1,%2 %3x%4 on %5x%6")
                                                    .arg(box.x()).arg(box.y()).arg(box.width())
                                                    .arg(box.height()).arg(area.width()).arg(area.height())));
        QVERIFY(QRect(QPoint(0, 0), box.size()).contains(ok));
        // The text is wrapped within its label, not cut off at the box's edge.
        QVERIFY2(labelFits, "the label's text needs more room than the label has");
        // Both ends of the field text and the words after it are shown, the middle cut.
        QVERIFY(shown.startsWith(QStringLiteral("'\u2068head")));
        QVERIFY(shown.endsWith(QStringLiteral("tail\u2069' is not a valid integer value.")));
        QVERIFY(shown.contains(u'\u2026'));
        QVERIFY(shown.size() < field.size());
        // Ctrl+C copies the whole report.
        QCOMPARE(copied.size(), NotAnInteger(field).size());
        QVERIFY(copied == NotAnInteger(field));
        QCOMPARE(form->edMon->Text().size(), field.size());
    }

    void aNormalReportLooksAsThePlainBox_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("a word") << QStringLiteral("abc");
        QTest::newRow("empty") << QString();
        QTest::newRow("a number of 39 digits") << QString(39, u'9');
        QTest::newRow("200 characters with blanks") << QStringLiteral("word ").repeated(40);
    }
    void aNormalReportLooksAsThePlainBox() {
        QFETCH(QString, field);
        const QString text = NotAnInteger(field);
        // The box as it was before long texts were looked after.
        QMessageBox plain;
        plain.setTextFormat(Qt::PlainText);
        plain.setWindowTitle(QStringLiteral("Reporttest"));
        plain.setText(NotAnInteger(u'\u2068' + field + u'\u2069'));
        plain.setIcon(QMessageBox::Critical);
        plain.setStandardButtons(QMessageBox::Ok);
        platform::TReportBox box(text.toStdString(), platform::TextSpan{1, static_cast<std::size_t>(field.toUtf8().size())}, "Reporttest",
                                 platform::MB_OK | platform::MB_ICONERROR);
        QVERIFY(!box.Elided());
        QCOMPARE(box.text(), plain.text());
        QCOMPARE(box.sizeHint(), plain.sizeHint());
        QCOMPARE(box.icon(), QMessageBox::Critical);
        QCOMPARE(box.buttons().size(), 1);
        QCOMPARE(box.textFormat(), Qt::PlainText);
        QCOMPARE(box.windowModality(), Qt::ApplicationModal);
    }

    void onlyTheBoxShowsTheIsolates() {
        // A right-to-left override pasted before digits.
        const QString field = QStringLiteral("\u202E12345");
        form->edMon->SetText(field);
        QString shown;
        ClickMkTimeAndInspect([&](QMessageBox &b) { shown = b.text(); });
        QCOMPARE(shown, NotAnInteger(QStringLiteral("\u2068\u202E12345\u2069")));
        QCOMPARE(form->edMon->Text(), field);
        // What the report hands the box keeps the field text as typed.
        CaptureReports();
        Reports().clear();
        QTest::mouseClick(form->bMkTime, Qt::LeftButton);
        QCOMPARE(Reports().size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(Reports()[0].text), NotAnInteger(field));
    }
};

int main(int argc, char **argv) { return RunWindowTest<ReportBoxTest>(argc, argv, "C.UTF-8"); }

#include "ReportBoxTest.moc"
