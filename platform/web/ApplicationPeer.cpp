// The application in the page: the message loop over the page's event queue
// with the idle step after each event the page handled, and what the browser
// tells the program (the page's file name, its language, its pointer).
#include "PageScript.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "ApplicationTitle.h"
#include "DecimalSeparator.h"
#include "Dispatch.h"
#include "ReportBox.h"
#include "TApplication.h"
#include "TBitBtn.h"
#include "TabKey.h"
#include "WebPage.h"

// clang-format off
// What the page takes from the program before anything else: the message
// kinds (names and values, kindCount of each) and their packing
// (PageProtocol.h), and ctPage.tabMoves (tabMoveCount entries).
CT_PAGE_JS(void, ct_application_start, (const char *const *kindNames, const int *kindValues, int kindCount,
                                        int kindSpan, const int *tabMoves, int tabMoveCount), {
    for (var i = 0; i < kindCount; ++i)
        ctPage['k' + UTF8ToString(HEAPU32[(kindNames >> 2) + i])] = HEAP32[(kindValues >> 2) + i];
    ctPage.kindSpan = kindSpan;
    ctPage.tabMoves = Array.from(HEAP32.subarray(tabMoves >> 2, (tabMoves >> 2) + tabMoveCount));
    var style = document.createElement('style');
    style.textContent = ctPage.css;
    document.head.appendChild(style);
    ctPage.listen();
});
CT_PAGE_JS(char *, ct_page_path, (), {
    var path = location.pathname;
    try { path = decodeURIComponent(path); } catch (error) {}
    return ctPage.newText(path);
});
CT_PAGE_JS(char *, ct_lower_case, (const char *text), { return ctPage.newText(UTF8ToString(text).toLowerCase()); });
CT_PAGE_JS(char *, ct_show_setting, (), {
    return ctPage.newText(new URLSearchParams(location.search).get("show") || "");
});
CT_PAGE_JS(char *, ct_decimal_symbol, (), { return ctPage.newText(ctPage.decimalSymbol()); });
CT_PAGE_JS(void, ct_set_title_and_icon, (const char *title, const unsigned char *rgba, int width, int height), {
    document.title = UTF8ToString(title);
    if (!rgba) return;
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4).slice();
    // The tab's icon is drawn once the form has had its first frame, and
    // encoded away from the page's thread: the form is not kept waiting.
    requestAnimationFrame(function () {
        setTimeout(function () {
            var canvas = document.createElement('canvas');
            canvas.width = width;
            canvas.height = height;
            canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
            canvas.toBlob(function (png) {
                if (!png) return;
                var link = document.createElement('link');
                link.rel = 'icon';
                link.href = URL.createObjectURL(png);
                document.head.appendChild(link);
            }, 'image/png');
        }, 0);
    });
});
CT_PAGE_JS(void, ct_application_end, (), { ctPage.ended(); });
CT_PAGE_JS(int, ct_next_message, (), { return ctPage.next(); });
CT_PAGE_ASYNC_JS(void, ct_wait_for_message, (int timeoutMs), { await ctPage.waitForMessage(timeoutMs); });
CT_PAGE_ASYNC_JS(void, ct_wait_for_frame, (), {
    await new Promise(function (resolve) {
        requestAnimationFrame(function () { setTimeout(resolve, 0); });
    });
});
CT_PAGE_JS(int, ct_handle_under_pointer, (), {
    return ctPage.pointer ? ctPage.handleAt(ctPage.pointer.x, ctPage.pointer.y) : 0;
});
// clang-format on

namespace platform::web {

namespace {

void ReadDecimalSeparator() { SetDecimalSeparatorFromSymbol(TakeText(ct_decimal_symbol())); }

// Which way Tab moves the focus with each chord of modifiers, as the page
// looks it up (ctPage.tabMoves): Shift 1, Ctrl 2, Alt 4, the logo key 8,
// added; 1 forwards, -1 backwards, 0 not at all.
constexpr std::array<int, 16> TabMovesForThePage() {
    std::array<int, 16> moves{};
    for (std::size_t held = 0; held < moves.size(); ++held) {
        const TTabMove move = TabMoveOf({.Shift = (held & 1) != 0,
                                         .Control = (held & 2) != 0,
                                         .Alt = (held & 4) != 0,
                                         .Logo = (held & 8) != 0});
        moves[held] = move == TTabMove::Forwards ? 1 : move == TTabMove::Backwards ? -1 : 0;
    }
    return moves;
}

bool terminated = false;
TApplication *loopOwner = nullptr;

void Deliver(int message) {
    const MessageKind kind = KindOfMessage(message);
    TControl *control = ControlOf(HandleOfMessage(message));
    switch (kind) {
    case MessageKind::Input: break;  // only the idle step follows
    case MessageKind::Click:
        if (auto *button = dynamic_cast<TBitBtn *>(control)) button->Click();
        break;
    case MessageKind::Language: Dispatch(ReadDecimalSeparator); break;
    case MessageKind::Resized:
    case MessageKind::CloseBox:
    case MessageKind::MinimizeBox:
    case MessageKind::MaximizeBox:
        if (control != nullptr) DeliverToForm(*control, kind);
        break;
    case MessageKind::FocusByKeyboard:
        if (control != nullptr) control->FocusEntered(TFocusSource::Keyboard);
        break;
    case MessageKind::FocusByActivation:
        if (control != nullptr) control->FocusEntered(TFocusSource::Activation);
        break;
    case MessageKind::FocusByPointer:
        if (control != nullptr) control->FocusEntered(TFocusSource::Pointer);
        break;
    case MessageKind::FocusLeft:
    case MessageKind::FocusLeftWithWindow:
        if (control != nullptr) control->FocusLeft(kind == MessageKind::FocusLeftWithWindow);
        break;
    }
}

class ApplicationPeer final : public backend::TApplicationPeer {
public:
    explicit ApplicationPeer(TApplication &owner) {
        loopOwner = &owner;
        static constexpr std::array<int, 16> kTabMoves = TabMovesForThePage();
        std::vector<const char *> kindNames;
        std::vector<int> kindValues;
        for (const NamedMessageKind &kind : kMessageKinds) {
            kindNames.push_back(kind.Name);
            kindValues.push_back(static_cast<int>(kind.Kind));
        }
        ct_application_start(kindNames.data(), kindValues.data(), static_cast<int>(kindNames.size()),
                             kMessageKindSpan, kTabMoves.data(), static_cast<int>(kTabMoves.size()));
        ReadDecimalSeparator();
    }
    ~ApplicationPeer() override { loopOwner = nullptr; }
    ApplicationPeer(const ApplicationPeer &) = delete;
    ApplicationPeer &operator=(const ApplicationPeer &) = delete;

    std::string ExecutableName() const override { return std::string(FileNameOf(TakeText(ct_page_path()), "/")); }
    std::string LowerCase(std::string_view text) const override {
        return TakeText(ct_lower_case(std::string(text).c_str()));
    }
    // CSS pixels, 96 to the inch whatever the device.
    int ScreenPixelsPerInch() const override { return kDefaultPixelsPerInch; }
    TShowRequest StartupShowRequest() const override {
        return ShowRequestFromSetting(TakeText(ct_show_setting()));
    }
    void SetIconAndTitle(const TPicture *icon, const std::string &title) override {
        const bool drawn = icon != nullptr && !icon->Pixels.empty();
        const std::vector<std::uint8_t> rgba = drawn ? RgbaBytes(*icon) : std::vector<std::uint8_t>{};
        ct_set_title_and_icon(title.c_str(), drawn ? rgba.data() : nullptr, drawn ? icon->Width : 0,
                              drawn ? icon->Height : 0);
    }

    void Run() override {
        terminated = false;
        while (ProcessMessages()) WaitForMessage(-1);
        // Its forms closed, the program ends: the page says so.
        ct_application_end();
    }
    void Terminate() override { terminated = true; }

    TControl *ControlUnderPointer() const override { return ControlOf(ct_handle_under_pointer()); }

    int ShowMessageBox(const BoxReport &report, const std::string &caption, TMessageBoxKind kind) override {
        return ShowReportBox(report, caption, kind);
    }
};

}  // namespace

bool ProcessMessages() {
    for (int message = ct_next_message(); message != 0; message = ct_next_message()) Deliver(message);
    if (!terminated && loopOwner != nullptr) loopOwner->Idle();
    // The request to end is used up by the round that ends, as a quit message
    // is: a later round (the window tests run their own) is a whole one again.
    return !std::exchange(terminated, false);
}

void WaitForMessage(int timeoutMs) { ct_wait_for_message(timeoutMs); }

void WaitForFrame() { ct_wait_for_frame(); }

}  // namespace platform::web

namespace platform::backend {

std::unique_ptr<TApplicationPeer> NewApplication(TApplication &owner, int &, char **) {
    return std::make_unique<web::ApplicationPeer>(owner);
}

}  // namespace platform::backend
