// The decimal separator from the user's regional settings, changed the way
// Control Panel changes it (SetLocaleInfoW on the user's locale).
#include "DecimalSymbol.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "DateSerial.h"
#include "DecimalSeparator.h"

namespace {

// Switches the user's decimal symbol in the regional settings and checks how it is read as UTF-8
// and which separator the date serial then uses. SetUp saves the user's own symbol before a test
// changes it through Use, and TearDown puts it back. A changed setting has no effect on the serial
// until ReadUserDecimalSeparator is called, so each test calls it after Use.
class UserDecimalSymbol : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t symbol[16];
        ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 16), 0);
        original_ = symbol;
    }
    void TearDown() override {
        // The setting belongs to the user and outlives this process, so it must be restored. The
        // separator is state of the process and goes back to a full stop separately.
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, original_.c_str());
        platform::SetDecimalSeparatorFromSymbol(".");
    }
    static void Use(const wchar_t *symbol) {
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol)) << GetLastError();
    }

    std::wstring original_;
};

struct SymbolRow {
    const char *why;
    const wchar_t *setting;
    const char *read;       // UserDecimalSymbol(), UTF-8
    const char *separator;  // what the date serial then uses
};

TEST_F(UserDecimalSymbol, IsReadAsUtf8AndKeptWhenItIsOneCharacter) {
    const SymbolRow rows[] = {
        {"a comma", L",", ",", ","},
        {"a full stop", L".", ".", "."},
        {"a two-byte character (Arabic decimal separator)", L"\u066B", "\xD9\xAB", "\xD9\xAB"},
        {"a character outside the BMP, two UTF-16 units", L"\U0001D7CE", "\xF0\x9D\x9F\x8E", "\xF0\x9D\x9F\x8E"},
        {"two characters", L",,", ",,", "."},
        {"three characters", L"abc", "abc", "."},
        {"a lone surrogate, no UTF-16 text", L"\xD800", "", "."},
    };
    for (const SymbolRow &row : rows) {
        SCOPED_TRACE(row.why);
        Use(row.setting);
        EXPECT_EQ(platform::win32::UserDecimalSymbol(), row.read);
        // The row before the two-character one leaves a four-byte separator behind, so the full
        // stop expected next shows that a refused symbol replaces the old separator.
        platform::win32::ReadUserDecimalSeparator();
        EXPECT_EQ(platform::DecimalSeparator(), row.separator);
    }
}

TEST_F(UserDecimalSymbol, ACommaGivesTheInitialSerialWithAComma) {
    Use(L",");
    platform::win32::ReadUserDecimalSeparator();
    TTimeRec rec{};
    rec.Year = 1980;
    rec.Mon = 1;
    rec.MDay = 1;
    rec.Hour = 12;
    rec.Min = 25;
    // 1 January 1980 is 29221 days after 30 December 1899, and 12:25 is 745 of 1440 minutes,
    // 0.517, rounded to 0.52.
    EXPECT_EQ(conversion::FormatSerial(conversion::TimeRecToDateTime(rec)), "29221,52");

    Use(L".");  // a change is read again on the next call
    platform::win32::ReadUserDecimalSeparator();
    EXPECT_EQ(conversion::FormatSerial(conversion::TimeRecToDateTime(rec)), "29221.52");
}

}  // namespace
