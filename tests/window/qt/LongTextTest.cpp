// A field holding a long text costs nothing while the program idles: the
// focused edit's cursor stays lit instead of repainting the whole text at
// every blink, and blinks again once the text is short or the focus moves on.
// No text is cut: the field keeps every character.
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QtTest>
#include <memory>
#include <string>

#include "ControlPeer.h"
#include "CursorBlink.h"
#include "Main.h"
#include "WindowTest.h"

namespace {

using platform::qt::WidgetOf;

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

class LongTextTest : public testing::Test {
protected:
    void SetUp() override {
        flashTime = QGuiApplication::styleHints()->cursorFlashTime();
        if (flashTime < 2) GTEST_SKIP() << "the system's cursor does not blink";
        form = std::make_unique<TMainForm>();
        MainForm = form.get();
        form->ShowAsRequested(platform::TShowRequest::Normal);
        ASSERT_TRUE(Driver().WaitOnScreen(*form));
        ASSERT_TRUE(Driver().Activate(*form));
    }
    void TearDown() override {
        ParkHintHandler();
        MainForm = nullptr;
        form.reset();
    }

    // Paints of edit while the program does nothing for three blink periods.
    int IdlePaints(platform::TEdit *edit) const {
        QTest::qWait(50);  // the change's own repaint
        PaintCounter counter(WidgetOf(*edit));
        QTest::qWait(flashTime * 3 / 2);
        return counter.paints;
    }

    bool FocusIn(platform::TEdit *edit) const {
        return Driver().IdleUntil([&] { return WidgetOf(*edit)->hasFocus(); });
    }

    std::unique_ptr<TMainForm> form;
    int flashTime = 0;
};

TEST_F(LongTextTest, ALongTextStopsTheBlinkAShortOneBlinks) {
    Driver().Focus(*form->edMon);
    ASSERT_TRUE(FocusIn(form->edMon));
    EXPECT_GE(IdlePaints(form->edMon), 2) << "a short text's cursor should blink";

    const std::string longText(100000, '7');  // three times Qt's usual limit
    form->edMon->SetText(longText);
    EXPECT_EQ(IdlePaints(form->edMon), 0);
    EXPECT_EQ(form->edMon->Text().size(), longText.size());

    // Back to a short text: it blinks again.
    form->edMon->SetText(std::string(platform::qt::kBlinkingTextLimit, '1'));
    EXPECT_GE(IdlePaints(form->edMon), 2);
}

TEST_F(LongTextTest, TheFocusMovingOnBringsTheBlinkBack) {
    Driver().Focus(*form->edMon);
    form->edMon->SetText(std::string(100000, '7'));
    ASSERT_TRUE(FocusIn(form->edMon));
    EXPECT_EQ(IdlePaints(form->edMon), 0);
    Driver().Press(WindowDriver::Key::Tab);
    ASSERT_TRUE(FocusIn(form->edDay));
    EXPECT_GE(IdlePaints(form->edDay), 2);
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), flashTime);
    // Coming back to the long field stops it again; the text is all there.
    Driver().Press(WindowDriver::Key::ShiftTab);
    ASSERT_TRUE(FocusIn(form->edMon));
    EXPECT_EQ(IdlePaints(form->edMon), 0);
    EXPECT_EQ(form->edMon->Text().size(), std::size_t{100000});
}

}  // namespace
