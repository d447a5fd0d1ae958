// The date serial's decimal separator comes from the user's locale (this
// program runs with LC_ALL=de_DE.UTF-8), read at start and again when the
// platform announces a change.
#include <QCoreApplication>
#include <QEvent>

#include "DecimalSeparator.h"
#include "Main.h"
#include "WindowTest.h"

class CommaLocaleTest : public testing::TestWithParam<bool> {};

TEST_P(CommaLocaleTest, SeparatorFollowsLocale) {
    const bool announced = GetParam();
    if (announced) {
        platform::SetDecimalSeparatorFromSymbol(".");
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
    }
    TMainForm form;
    form.ShowAsRequested(platform::TShowRequest::Normal);
    ASSERT_TRUE(Driver().WaitOnScreen(form));
    std::string expected = SerialText(1980, 1, 1, 12, 25, 0);
    expected.replace(expected.find('.'), 1, ",");
    EXPECT_EQ(form.edDateTime->Text(), expected);
    ParkHintHandler();
}
INSTANTIATE_TEST_SUITE_P(Moments, CommaLocaleTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &row) {
                             return row.param ? "ReadAgainOnAChangeNotice" : "ReadAtStart";
                         });
