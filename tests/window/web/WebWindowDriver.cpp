// The window tests' driver on the web backend: acts as a user does through
// the browser's own input (the runner, run_in_browser.js, moves the browser's
// pointer and presses its keys for it) and reads back what the page shows,
// running the program's message loop meanwhile, a round of the backend's own
// at a time (the waiting messages, then the idle step), then asleep in the
// browser's event loop.
#include "PageScript.h"

#include <chrono>
#include <string>
#include <utility>

#include "TForm.h"
#include "WebPage.h"
#include "WindowDriver.h"

// clang-format off
// The runner's side: one request, answered once the browser has handled the
// input it made (returns a copy of the answer as JSON on the heap).
CT_PAGE_ASYNC_JS(char *, ct_driver_ask, (const char *request), {
    var answer = await ctDriver(JSON.parse(UTF8ToString(request)));
    return ctPage.newText(JSON.stringify(answer === undefined ? null : answer));
});
CT_PAGE_JS(int, ct_driver_visible, (int handle), {
    var node = ctPage.node(handle);
    return node && node.isConnected && getComputedStyle(node).visibility === 'visible' ? 1 : 0;
});
CT_PAGE_JS(int, ct_driver_has_class, (int handle, const char *name), {
    return ctPage.node(handle).classList.contains(UTF8ToString(name)) ? 1 : 0;
});
// Where the element is in the page's viewport, the pointer's coordinates.
CT_PAGE_JS(int, ct_driver_left, (int handle), { return Math.round(ctPage.node(handle).getBoundingClientRect().left); });
CT_PAGE_JS(int, ct_driver_top, (int handle), { return Math.round(ctPage.node(handle).getBoundingClientRect().top); });
CT_PAGE_JS(int, ct_driver_width, (int handle), { return Math.round(ctPage.node(handle).getBoundingClientRect().width); });
CT_PAGE_JS(int, ct_driver_height, (int handle), { return Math.round(ctPage.node(handle).getBoundingClientRect().height); });
// A form's client area: its content's scrolling parent.
CT_PAGE_JS(int, ct_driver_client_width, (int content, int outer), {
    var client = ctPage.node(content).parentNode;
    return outer ? client.offsetWidth : client.clientWidth;
});
CT_PAGE_JS(int, ct_driver_client_height, (int content, int outer), {
    var client = ctPage.node(content).parentNode;
    return outer ? client.offsetHeight : client.clientHeight;
});
// The room a scroll bar takes along the bottom (horizontal) or the right.
CT_PAGE_JS(int, ct_driver_scroll_bar, (int content, int horizontal), {
    var client = ctPage.node(content).parentNode;
    return horizontal ? client.offsetHeight - client.clientHeight : client.offsetWidth - client.clientWidth;
});
// The centre of a caption bar box of the form ("ct-minimize", ...), 0 when
// it has none.
CT_PAGE_JS(int, ct_driver_box_x, (int form, const char *box), {
    var node = ctPage.node(form).querySelector('.ct-caption-bar .' + UTF8ToString(box));
    if (!node) return -1;
    var rect = node.getBoundingClientRect();
    return Math.round(rect.left + rect.width / 2);
});
CT_PAGE_JS(int, ct_driver_box_y, (int form, const char *box), {
    var node = ctPage.node(form).querySelector('.ct-caption-bar .' + UTF8ToString(box));
    if (!node) return -1;
    var rect = node.getBoundingClientRect();
    return Math.round(rect.top + rect.height / 2);
});
// The centre of the sizing grip of the form's status bar, x * 65536 + y; -1
// when it has none on the screen.
CT_PAGE_JS(int, ct_driver_grip, (int form), {
    var grip = ctPage.node(form).querySelector('.ct-status-bar .ct-grip');
    if (!grip) return -1;
    var rect = grip.getBoundingClientRect();
    if (rect.width === 0) return -1;
    return Math.floor(rect.left + rect.width / 2) * 65536 + Math.floor(rect.top + rect.height / 2);
});
CT_PAGE_JS(int, ct_driver_page_focused, (), { return document.hasFocus() ? 1 : 0; });
CT_PAGE_JS(int, ct_driver_focus_handle, (), {
    var node = document.activeElement;
    return node && node.dataset && node.dataset.ctHandle ? Number(node.dataset.ctHandle) : 0;
});
CT_PAGE_JS(int, ct_driver_focus_within, (int form), {
    var node = ctPage.node(form);
    return document.hasFocus() && node.contains(document.activeElement) ? 1 : 0;
});
CT_PAGE_JS(void, ct_driver_focus_by_keyboard, (int handle), { ctPage.focusByKeyboard(ctPage.node(handle)); });
CT_PAGE_JS(char *, ct_driver_selected_text, (int handle), {
    var input = ctPage.node(handle);
    var start = input.selectionStart, end = input.selectionEnd;
    return ctPage.newText(start === null || end === null ? "" : input.value.slice(start, end));
});
CT_PAGE_JS(void, ct_driver_select_all, (int handle), { ctPage.node(handle).select(); });
CT_PAGE_JS(void, ct_driver_disable, (int handle), { ctPage.node(handle).disabled = true; });
// The element as the browser draws it on the screen, from the runner's
// screenshot: width * height pixels 0xFFRRGGBB into pixels.
CT_PAGE_ASYNC_JS(void, ct_driver_snapshot, (int handle, unsigned *pixels, int width, int height), {
    var rect = ctPage.node(handle).getBoundingClientRect();
    var png = await ctDriver({ op: 'snapshot', x: rect.left, y: rect.top, width: width, height: height });
    var image = new Image();
    await new Promise(function (resolve, reject) {
        image.onload = resolve;
        image.onerror = reject;
        image.src = 'data:image/png;base64,' + png;
    });
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    var data = context.getImageData(0, 0, width, height).data;
    for (var i = 0; i < width * height; ++i)
        HEAPU32[(pixels >> 2) + i] = (0xFF000000 | (data[4 * i] << 16) | (data[4 * i + 1] << 8) | data[4 * i + 2]) >>> 0;
});
// The description the page gives the element for assistive tools, as it
// stands in the page.
CT_PAGE_JS(char *, ct_driver_description_attribute, (int handle), {
    return ctPage.newText(ctPage.node(handle).getAttribute('aria-description') || "");
});
CT_PAGE_ASYNC_JS(char *, ct_driver_clipboard_text, (), {
    var text = "";
    try { text = await navigator.clipboard.readText(); } catch (error) { console.error('clipboard: ' + error); }
    return ctPage.newText(text);
});
CT_PAGE_ASYNC_JS(void, ct_driver_set_clipboard_text, (const char *text), {
    try { await navigator.clipboard.writeText(UTF8ToString(text)); } catch (error) { console.error('clipboard: ' + error); }
});
// The text of one member of a JSON object (a string member) or "".
CT_PAGE_JS(char *, ct_driver_member, (const char *json, const char *name), {
    var value = JSON.parse(UTF8ToString(json));
    var member = value && value[UTF8ToString(name)];
    return ctPage.newText(typeof member === "string" ? member : "");
});
// clang-format on

namespace {

using platform::web::ClientOf;
using platform::web::Handle;
using platform::web::HandleOf;
using platform::web::TakeText;

// How long a wait for the page may take before it counts as failed.
constexpr int kWaitMs = 5000;

// A JSON string literal of text (UTF-8 passes as it is).
std::string Quoted(const std::string &text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            static const char digits[] = "0123456789abcdef";
            quoted += "\\u00";
            quoted += digits[byte >> 4];
            quoted += digits[byte & 15];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string Ask(const std::string &request) { return TakeText(ct_driver_ask(request.c_str())); }

std::string Member(const std::string &json, const char *name) { return TakeText(ct_driver_member(json.c_str(), name)); }

std::string Point(int x, int y) { return ",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y); }

// Runs of blanks as one, none at either end: how Chromium's accessibility
// tree gives a text (its name computation flattens white space).
std::string CollapsedBlanks(const std::string &text) {
    std::string collapsed;
    bool blank = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            blank = !collapsed.empty();
            continue;
        }
        if (blank) collapsed += ' ';
        blank = false;
        collapsed += c;
    }
    return collapsed;
}

class WebWindowDriver final : public WindowDriver {
public:
    bool IdleUntil(const std::function<bool()> &done, int timeoutMs) override {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            Round();
            if (done()) return true;
            if (std::chrono::steady_clock::now() >= end) return false;
            // Wakes on the next message, or after a moment to go idle again.
            platform::web::WaitForMessage(10);
        }
    }

    bool WaitOnScreen(platform::TForm &form) override {
        const Handle handle = HandleOf(form);
        if (!IdleUntil([handle] { return ct_driver_visible(handle) != 0; }, kWaitMs)) return false;
        // Drawn: the browser has painted a frame since.
        platform::web::WaitForFrame();
        Round();
        return true;
    }

    bool Activate(platform::TForm &form) override {
        // The page to the front, as the system activates a browser window;
        // the form takes the focus back into its controls.
        Ask("{\"op\":\"front\"}");
        form.FormPeer().Activate();
        const Handle handle = HandleOf(form);
        return IdleUntil([handle] { return ct_driver_focus_within(handle) != 0; }, kWaitMs);
    }

    // The page has no event for an element becoming visible: the first round
    // of the loop that finds the form visible runs then(), before the page
    // goes back to the browser, which paints only then.
    void WhenOnScreen(platform::TForm &form, std::function<void()> then) override {
        pendingForm_ = HandleOf(form);
        pending_ = std::move(then);
        CheckShown();
    }

    bool IsOnScreen(const platform::TForm &form) override { return ct_driver_visible(HandleOf(form)) != 0; }
    bool IsMinimized(const platform::TForm &form) override {
        return ct_driver_has_class(HandleOf(form), "ct-minimized") != 0;
    }
    bool IsMaximized(const platform::TForm &form) override {
        return ct_driver_has_class(HandleOf(form), "ct-maximized") != 0;
    }

    // The caption bar's boxes; minimised or maximised, the middle one restores.
    void Minimize(platform::TForm &form) override {
        if (!IsMinimized(form)) ClickBox(form, "ct-minimize");
    }
    void Restore(platform::TForm &form) override {
        if (IsMinimized(form) || IsMaximized(form)) ClickBox(form, "ct-maximize");
    }

    platform::TSize ClientSize(const platform::TForm &form) override {
        const Handle content = ClientOf(form.FormPeer());
        return {ct_driver_client_width(content, 0), ct_driver_client_height(content, 0)};
    }
    void ResizeClient(platform::TForm &form, platform::TSize size) override {
        // As the frame is dragged: by the status bar's sizing grip, the whole
        // client area (scroll bars included) taking the change.
        const Handle content = ClientOf(form.FormPeer());
        const int grip = ct_driver_grip(HandleOf(form));
        if (grip < 0) return;
        const int dx = size.Width - ct_driver_client_width(content, 1);
        const int dy = size.Height - ct_driver_client_height(content, 1);
        Ask("{\"op\":\"drag\"" + Point(grip / 65536, grip % 65536) + ",\"dx\":" + std::to_string(dx) +
            ",\"dy\":" + std::to_string(dy) + "}");
        Round();
    }
    bool ScrollBarVisible(const platform::TForm &form, bool horizontal) override {
        return ct_driver_scroll_bar(ClientOf(form.FormPeer()), horizontal) > 0;
    }

    void MovePointerTo(const platform::TControl &control, platform::TPoint offset) override {
        Handle handle = HandleOf(control);
        if (auto *form = dynamic_cast<const platform::TForm *>(&control)) handle = ClientOf(form->FormPeer());
        MovePointerToScreen({ct_driver_left(handle) + offset.X, ct_driver_top(handle) + offset.Y});
    }
    // The screen is the page's viewport.
    void MovePointerToScreen(platform::TPoint point) override {
        Ask("{\"op\":\"move\"" + Point(point.X, point.Y) + "}");
        Round();
    }

    void Click(platform::TControl &control) override {
        const Handle handle = HandleOf(control);
        Ask("{\"op\":\"click\"" +
            Point(ct_driver_left(handle) + ct_driver_width(handle) / 2,
                  ct_driver_top(handle) + ct_driver_height(handle) / 2) +
            "}");
        Round();
    }

    void Press(Key key) override {
        const char *name = "";
        switch (key) {
        case Key::Tab: name = "Tab"; break;
        case Key::ShiftTab: name = "Shift+Tab"; break;
        case Key::Backspace: name = "Backspace"; break;
        case Key::Delete: name = "Delete"; break;
        case Key::Copy: name = "Control+C"; break;
        case Key::Cut: name = "Control+X"; break;
        case Key::Paste: name = "Control+V"; break;
        }
        Ask(std::string("{\"op\":\"press\",\"key\":") + Quoted(name) + "}");
        Round();
    }
    void Type(const std::string &text) override {
        Ask("{\"op\":\"type\",\"text\":" + Quoted(text) + "}");
        Round();
    }

    void Focus(platform::TControl &control) override {
        ct_driver_focus_by_keyboard(HandleOf(control));
        Round();
    }
    platform::TControl *Focused() override {
        if (ct_driver_page_focused() == 0) return nullptr;
        return platform::web::ControlOf(ct_driver_focus_handle());
    }
    std::string SelectedText(const platform::TEdit &edit) override {
        return TakeText(ct_driver_selected_text(HandleOf(edit)));
    }
    void SelectAll(platform::TEdit &edit) override {
        ct_driver_select_all(HandleOf(edit));
        Round();
    }

    std::string ClipboardText() override { return TakeText(ct_driver_clipboard_text()); }
    void SetClipboardText(const std::string &text) override { ct_driver_set_clipboard_text(text.c_str()); }

    void Disable(platform::TControl &control) override {
        ct_driver_disable(HandleOf(control));
        Round();
    }

    platform::TPicture Snapshot(const platform::TControl &control) override {
        const platform::TRect bounds = control.Bounds();
        platform::TPicture picture{bounds.Width, bounds.Height, {}};
        picture.Pixels.resize(static_cast<std::size_t>(bounds.Width) * static_cast<std::size_t>(bounds.Height));
        if (!picture.Pixels.empty())
            ct_driver_snapshot(HandleOf(control), picture.Pixels.data(), bounds.Width, bounds.Height);
        return picture;
    }

    std::string AccessibleName(const platform::TControl &control) override {
        return Member(Accessible(control), "name");
    }
    std::string AccessibleDescription(const platform::TControl &control) override {
        const std::string read = Member(Accessible(control), "description");
        // Chromium's tree gives a description with its runs of blanks
        // flattened to one, as it gives every text; the hints keep double
        // blanks. What it read stands for the page's own text when it is that
        // text flattened. (Firefox's comes from the page's own attribute.)
        const std::string given = TakeText(ct_driver_description_attribute(HandleOf(control)));
        return read == CollapsedBlanks(given) ? given : read;
    }

private:
    // As the browser's accessibility has it, through the runner.
    static std::string Accessible(const platform::TControl &control) {
        return Ask("{\"op\":\"accessible\",\"handle\":" + std::to_string(HandleOf(control)) + "}");
    }

    // One round of the program's own loop, before the page goes back to the
    // browser (which paints only then), looking for the form awaited on the
    // screen before and after it.
    void Round() {
        CheckShown();
        platform::web::ProcessMessages();
        CheckShown();
    }

    void ClickBox(platform::TForm &form, const char *box) {
        const Handle handle = HandleOf(form);
        const int x = ct_driver_box_x(handle, box), y = ct_driver_box_y(handle, box);
        if (x < 0 || y < 0) return;
        Ask("{\"op\":\"click\"" + Point(x, y) + "}");
        Round();
    }

    void CheckShown() {
        if (!pending_ || ct_driver_visible(pendingForm_) == 0) return;
        auto then = std::move(pending_);
        pending_ = nullptr;
        then();
    }

    Handle pendingForm_ = 0;
    std::function<void()> pending_;
};

}  // namespace

std::unique_ptr<WindowDriver> MakeWindowDriver() { return std::make_unique<WebWindowDriver>(); }
