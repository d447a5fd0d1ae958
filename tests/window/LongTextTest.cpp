// A field holding a long text costs nothing while the program idles: the
// focused edit's cursor stays lit instead of repainting the whole text at
// every blink, and blinks again once the text is short or the focus moves on.
// No text is cut: the field keeps every character.
#include <QGuiApplication>
#include <QStyleHints>

#include "CursorBlink.h"
#include "Main.h"
#include "TestEnvironment.h"

namespace {

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

class LongTextTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    int flashTime = 0;

    // Paints of edit while the program does nothing for three blink periods.
    int IdlePaints(platform::TEdit *edit) {
        QTest::qWait(50);  // the change's own repaint
        PaintCounter counter(edit);
        QTest::qWait(flashTime * 3 / 2);
        return counter.paints;
    }

private slots:
    void initTestCase() {
        flashTime = QGuiApplication::styleHints()->cursorFlashTime();
        if (flashTime < 2) QSKIP("the system's cursor does not blink");
    }
    void init() {
        form = std::make_unique<TMainForm>();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void aLongTextStopsTheBlinkAShortOneBlinks() {
        form->edMon->setFocus();
        QTRY_VERIFY(form->edMon->hasFocus());
        QVERIFY2(IdlePaints(form->edMon) >= 2, "a short text's cursor should blink");

        const QString longText(100000, u'7');  // three times Qt's usual limit
        form->edMon->SetText(longText);
        QCOMPARE(IdlePaints(form->edMon), 0);
        QCOMPARE(form->edMon->Text().size(), longText.size());

        // Back to a short text: it blinks again.
        form->edMon->SetText(QString(platform::kBlinkingTextLimit, u'1'));
        QVERIFY(IdlePaints(form->edMon) >= 2);
    }

    void theFocusMovingOnBringsTheBlinkBack() {
        form->edMon->setFocus();
        form->edMon->SetText(QString(100000, u'7'));
        QTRY_VERIFY(form->edMon->hasFocus());
        QCOMPARE(IdlePaints(form->edMon), 0);
        QTest::keyClick(form->edMon, Qt::Key_Tab);
        QTRY_VERIFY(form->edDay->hasFocus());
        QVERIFY(IdlePaints(form->edDay) >= 2);
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), flashTime);
        // Coming back to the long field stops it again; the text is all there.
        QTest::keyClick(form->edDay, Qt::Key_Backtab);
        QTRY_VERIFY(form->edMon->hasFocus());
        QCOMPARE(IdlePaints(form->edMon), 0);
        QCOMPARE(form->edMon->Text().size(), qsizetype{100000});
    }
};

int main(int argc, char **argv) { return RunWindowTest<LongTextTest>(argc, argv, "C.UTF-8"); }

#include "LongTextTest.moc"
