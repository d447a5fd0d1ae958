// A status bar in the page: one plain text across the client area's whole
// width, kept along its bottom by the page's style, with a sizing grip that
// resizes the form.
#include "PageScript.h"

#include "ControlPeer.h"
#include "TStatusBar.h"

// clang-format off
CT_PAGE_JS(int, ct_status_bar_new, (int content), {
    var handle = ctPage.create('div', 'ct-status-bar', content);
    var bar = ctPage.node(handle);
    bar.setAttribute('role', 'status');
    var text = document.createElement('span');
    text.className = 'ct-status-text';
    bar.appendChild(text);
    var grip = document.createElement('span');
    grip.className = 'ct-grip';
    grip.setAttribute('aria-hidden', 'true');
    grip.addEventListener('pointerdown', function (event) { ctPage.dragGrip(bar, event); });
    bar.appendChild(grip);
    return handle;
});
CT_PAGE_JS(void, ct_status_bar_set_text, (int bar, const char *text), {
    ctPage.node(bar).firstChild.textContent = UTF8ToString(text);
});
CT_PAGE_JS(void, ct_status_bar_set_height, (int bar, int height), { ctPage.node(bar).style.height = height + 'px'; });
// clang-format on

namespace platform::web {
namespace {

class StatusBarPeer final : public ControlPeer<backend::TStatusBarPeer> {
public:
    StatusBarPeer(TStatusBar &owner, backend::TFormPeer &form)
        : ControlPeer(owner, ct_status_bar_new(ClientOf(form))) {}

    // Only the height counts: the style keeps it along the bottom, across the width.
    void SetBounds(const TRect &bounds) override { ct_status_bar_set_height(Node(), bounds.Height); }
    void SetSimpleText(const std::string &text) override { ct_status_bar_set_text(Node(), text.c_str()); }
};

}  // namespace
}  // namespace platform::web

namespace platform::backend {

std::unique_ptr<TStatusBarPeer> NewStatusBar(TStatusBar &owner, TFormPeer &form) {
    return std::make_unique<web::StatusBarPeer>(owner, form);
}

}  // namespace platform::backend
