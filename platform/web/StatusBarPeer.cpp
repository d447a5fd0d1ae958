// A status bar in the page: one plain text across its width, where the form
// places it, with a sizing grip that resizes the form.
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
// clang-format on

namespace platform::web {
namespace {

class StatusBarPeer final : public ControlPeer<backend::TStatusBarPeer> {
public:
    StatusBarPeer(TStatusBar &owner, backend::TFormPeer &form)
        : ControlPeer(owner, ct_status_bar_new(ClientOf(form))) {}

    void SetSimpleText(const std::string &text) override { ct_status_bar_set_text(Node(), text.c_str()); }
};

}  // namespace
}  // namespace platform::web

namespace platform::backend {

std::unique_ptr<TStatusBarPeer> NewStatusBar(TStatusBar &owner, TFormPeer &form) {
    return std::make_unique<web::StatusBarPeer>(owner, form);
}

}  // namespace platform::backend
