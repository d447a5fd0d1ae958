// The system's report box with texts of every length: a normal message looks
// as the plain message box does; a long one stays within the screen with its
// OK button, shows both ends of the field text and copies all of it; the box
// shows the field text isolated while the field and the report keep it as is.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "ControlPeer.h"
#include "Main.h"
#include "MessageBox.h"
#include "ModalBoxWatch.h"
#include "ReportBox.h"
#include "ReportBoxText.h"
#include "WindowTest.h"

namespace {

using platform::qt::FromUtf8;

// The field text of n characters: head, n - 8 times c, tail.
std::string LongField(std::size_t n, char c = '7') { return "head" + std::string(n - 8, c) + "tail"; }

QString NotAnInteger(const QString &field) {
    return u'\'' + field + QStringLiteral("' is not a valid integer value.");
}

class ReportBoxTest : public testing::Test {
protected:
    void SetUp() override {
        platform::SetMessageBoxFunction({});  // the real box
        form = std::make_unique<TMainForm>();
        MainForm = form.get();
        form->ShowAsRequested(platform::TShowRequest::Normal);
        ASSERT_TRUE(Driver().WaitOnScreen(*form));
    }
    void TearDown() override {
        ParkHintHandler();
        MainForm = nullptr;
        form.reset();
        CaptureReports();
    }

    // Runs inspect on the modal box that the click on bMkTime opens, then closes it by OK.
    void ClickMkTimeAndInspect(const std::function<void(QMessageBox &)> &inspect) {
        ModalBoxWatch watch([&](QMessageBox &box) {
            // As the user sees it: on the screen, after the window system has shown it.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
            inspect(box);
            box.button(QMessageBox::Ok)->click();
        });
        Driver().Click(*form->bMkTime);
        EXPECT_TRUE(watch.Seen()) << "no modal box came up";
    }

    std::unique_ptr<TMainForm> form;
};

struct LongRow {
    const char *name;
    std::size_t length;
    bool blanks;
};

class LongReport : public ReportBoxTest, public testing::WithParamInterface<LongRow> {};

TEST_P(LongReport, StaysOnTheScreen) {
    std::string field = LongField(GetParam().length);
    if (GetParam().blanks)
        for (std::size_t i = 10; i + 10 < field.size(); i += 7) field[i] = ' ';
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
    EXPECT_TRUE(area.contains(box)) << "box " << box.x() << ',' << box.y() << ' ' << box.width() << 'x'
                                    << box.height() << " on " << area.width() << 'x' << area.height();
    EXPECT_TRUE(QRect(QPoint(0, 0), box.size()).contains(ok));
    // The text is wrapped within its label, not cut off at the box's edge.
    EXPECT_TRUE(labelFits) << "the label's text needs more room than the label has";
    // Both ends of the field text and the words after it are shown, the middle cut.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("'\u2068head")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("tail\u2069' is not a valid integer value.")));
    EXPECT_TRUE(shown.contains(u'\u2026'));
    EXPECT_LT(static_cast<std::size_t>(shown.size()), field.size());
    // Ctrl+C copies the whole report.
    const QString report = NotAnInteger(FromUtf8(field));
    EXPECT_EQ(copied.size(), report.size());
    EXPECT_TRUE(copied == report);
    EXPECT_EQ(form->edMon->Text().size(), field.size());
}
INSTANTIATE_TEST_SUITE_P(Lengths, LongReport,
                         testing::Values(LongRow{"ThreeThousandCharactersWithBlanks", 3000, true},
                                         LongRow{"TwentyThousandCharacters", 20000, false},
                                         LongRow{"AMillionCharacters", 1000000, false}),
                         [](const testing::TestParamInfo<LongRow> &row) { return row.param.name; });

struct NormalRow {
    const char *name;
    std::string field;
};

class NormalReport : public ReportBoxTest, public testing::WithParamInterface<NormalRow> {};

TEST_P(NormalReport, LooksAsThePlainBox) {
    const std::string field = GetParam().field;
    const QString text = NotAnInteger(FromUtf8(field));
    // The box as it was before long texts were looked after.
    QMessageBox plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setWindowTitle(QStringLiteral("Reporttest"));
    plain.setText(NotAnInteger(u'\u2068' + FromUtf8(field) + u'\u2069'));
    plain.setIcon(QMessageBox::Critical);
    plain.setStandardButtons(QMessageBox::Ok);
    platform::qt::ReportBox box(platform::BoxReport(text.toStdString(), platform::TextSpan{1, field.size()}),
                                 "Reporttest", platform::TMessageBoxKind::Error);
    EXPECT_FALSE(box.Elided());
    EXPECT_EQ(box.text(), plain.text());
    EXPECT_EQ(box.sizeHint(), plain.sizeHint());
    EXPECT_EQ(box.icon(), QMessageBox::Critical);
    EXPECT_EQ(box.buttons().size(), 1);
    EXPECT_EQ(box.textFormat(), Qt::PlainText);
    EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
}
std::string Repeated(const std::string &piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}
INSTANTIATE_TEST_SUITE_P(Fields, NormalReport,
                         testing::Values(NormalRow{"AWord", "abc"}, NormalRow{"Empty", ""},
                                         NormalRow{"ANumberOf39Digits", std::string(39, '9')},
                                         NormalRow{"TwoHundredCharactersWithBlanks", Repeated("word ", 40)}),
                         [](const testing::TestParamInfo<NormalRow> &row) { return row.param.name; });

TEST_F(ReportBoxTest, OnlyTheBoxShowsTheIsolates) {
    // A right-to-left override pasted before digits.
    const std::string field = "\u202E12345";
    form->edMon->SetText(field);
    QString shown;
    ClickMkTimeAndInspect([&](QMessageBox &b) { shown = b.text(); });
    EXPECT_EQ(shown, NotAnInteger(QStringLiteral("\u2068\u202E12345\u2069")));
    EXPECT_EQ(form->edMon->Text(), field);
    // What the report hands the box keeps the field text as typed.
    CaptureReports();
    Reports().clear();
    Driver().Click(*form->bMkTime);
    ASSERT_EQ(Reports().size(), std::size_t{1});
    EXPECT_EQ(FromUtf8(Reports()[0].text), NotAnInteger(FromUtf8(field)));
}

}  // namespace
