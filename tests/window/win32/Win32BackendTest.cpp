// What the Win32 backend adds of its own: text across the UTF-16 boundary,
// the start-up show command read as the program's show request, and the
// user's decimal symbol read again when the system announces a change.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Backend.h"
#include "DecimalSeparator.h"
#include "Main.h"
#include "Pictures.h"
#include "TApplication.h"
// The backend's headers last: they bring <windows.h>.
#include "Application.h"
#include "Utf16.h"

namespace {

using platform::TShowRequest;
using platform::win32::Narrow;
using platform::win32::Widen;

struct RoundTrip {
    const char *why;
    std::string utf8;
    std::size_t utf16Units;
};

TEST(Utf16Boundary, EveryCharacterComesBackUnchanged) {
    const RoundTrip cases[] = {
        {"empty", "", 0},
        {"ASCII with the hint's double blanks", "Day: 1  to  31", 14},
        {"two-byte Latin", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", 4},          // äöüß
        {"three-byte CJK", "\xE6\x97\xA5\xE4\xBB\x98", 2},                  // 日付
        {"four-byte: one surrogate pair each", "\xF0\x9F\x95\x90\xF0\x9D\x84\x9E", 4},  // 🕐𝄞
        {"combining mark stays separate", "e\xCC\x81", 2},                  // e + U+0301
        {"quotes, sign and dollar of the field texts", "'\"$-+", 5},
        {"the highest code point", "\xF4\x8F\xBF\xBF", 2},                  // U+10FFFF
    };
    for (const RoundTrip &row : cases) {
        const std::wstring wide = Widen(row.utf8);
        EXPECT_EQ(wide.size(), row.utf16Units) << row.why;
        EXPECT_EQ(Narrow(wide), row.utf8) << row.why;
    }
}

TEST(Utf16Boundary, WhatIsNoCharacterBecomesTheReplacementCharacter) {
    EXPECT_EQ(Widen("a\xFFz"), (std::wstring{L'a', L'\xFFFD', L'z'}));
    EXPECT_EQ(Narrow(std::wstring{L'a', static_cast<wchar_t>(0xD800), L'z'}), "a\xEF\xBF\xBDz");
}

TEST(Utf16Boundary, WindowTextRoundTripsThroughTheSystem) {
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 100, 20, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    const std::string text = "\xF0\x9F\x95\x90 12:25 \xC3\xA4 \xE6\x97\xA5";
    platform::win32::SetWindowText(edit, text);
    EXPECT_EQ(platform::win32::WindowText(edit), text);
    DestroyWindow(edit);
}

TEST(StartupShowRequest, FromTheProcessShowCommand) {
    const struct {
        bool given;
        WORD command;
        TShowRequest expected;
    } cases[] = {
        {false, SW_SHOWMINNOACTIVE, TShowRequest::Normal},  // not given: the command is not looked at
        {true, SW_SHOWNORMAL, TShowRequest::Normal},
        {true, SW_SHOWDEFAULT, TShowRequest::Normal},
        {true, SW_SHOWNOACTIVATE, TShowRequest::Normal},
        {true, SW_SHOWMAXIMIZED, TShowRequest::Maximized},
        {true, SW_SHOWMINIMIZED, TShowRequest::Minimized},
        {true, SW_MINIMIZE, TShowRequest::Minimized},
        {true, SW_SHOWMINNOACTIVE, TShowRequest::Minimized},
        {true, SW_FORCEMINIMIZE, TShowRequest::Minimized},
        {true, SW_HIDE, TShowRequest::Normal},  // the program is never started hidden
    };
    for (const auto &row : cases)
        EXPECT_EQ(platform::win32::ShowRequestFromShowCommand(row.given, row.command), row.expected)
            << "show command " << row.command << (row.given ? "" : " (not given)");
}

// The user's decimal symbol, set for one test and put back after it.
class UserDecimalSymbol : public testing::Test {
protected:
    void SetUp() override {
        wchar_t symbol[16] = {};
        ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 16), 0);
        original_ = symbol;
        ASSERT_EQ(original_, L".") << "the prefix's user locale is expected to use a full stop";
    }
    void TearDown() override { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, original_.c_str()); }

    static void Set(const wchar_t *symbol) { ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol)); }
    // As the system announces it: to every top-level window.
    static void Announce() {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                            SMTO_ABORTIFHUNG, 5000, &result);
    }

private:
    std::wstring original_;
};

TEST_F(UserDecimalSymbol, ReadAgainOnTheChangeNoticeAndUsedFromTheNextShowingOn) {
    int argc = 1;
    char name[] = "Win32BackendTest";
    char *argv[] = {name, nullptr};
    platform::TApplication application(argc, argv, ProgramPictures());
    EXPECT_EQ(platform::DecimalSeparator(), ".");

    auto shown = std::make_unique<TMainForm>();
    shown->ShowAsRequested(platform::TShowRequest::Normal);
    ASSERT_EQ(shown->edDateTime->Text(), "29221.52");

    // Changed without a notice: nothing is read.
    Set(L",");
    EXPECT_EQ(platform::DecimalSeparator(), ".");
    // With the notice the separator is read again; the text shown stays.
    Announce();
    EXPECT_EQ(platform::DecimalSeparator(), ",");
    EXPECT_EQ(shown->edDateTime->Text(), "29221.52");
    // The next showing takes it.
    auto next = std::make_unique<TMainForm>();
    next->ShowAsRequested(platform::TShowRequest::Normal);
    EXPECT_EQ(next->edDateTime->Text(), "29221,52");

    // A symbol of more than one character gives a full stop.
    Set(L",,");
    Announce();
    EXPECT_EQ(platform::DecimalSeparator(), ".");
}

}  // namespace
