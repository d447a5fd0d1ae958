// A label in the page: its caption as plain text, sized to it, never focused.
#include "PageScript.h"

#include "ControlPeer.h"
#include "TLabel.h"

// clang-format off
CT_PAGE_JS(int, ct_label_new, (int content), {
    var handle = ctPage.create('span', 'ct-label', content);
    ctPage.node(handle).id = 'ct-label-' + handle;
    return handle;
});
CT_PAGE_JS(void, ct_label_set_caption, (int label, const char *caption), {
    ctPage.node(label).textContent = UTF8ToString(caption);
});
CT_PAGE_JS(void, ct_label_name, (int label, int control), {
    ctPage.node(control).setAttribute('aria-labelledby', ctPage.node(label).id);
});
// clang-format on

namespace platform::web {
namespace {

class LabelPeer final : public ControlPeer<backend::TLabelPeer> {
public:
    LabelPeer(TLabel &owner, backend::TFormPeer &form) : ControlPeer(owner, ct_label_new(ClientOf(form))) {}

    // Keeps the corner: the caption sizes it.
    void SetBounds(const TRect &bounds) override { Place({bounds.Left, bounds.Top, -1, -1}); }
    void SetCaption(const std::string &caption) override { ct_label_set_caption(Node(), caption.c_str()); }
    // The field's accessible name is this label's text, following it.
    void SetFocusControl(backend::TControlPeer &control) override {
        if (const auto *element = dynamic_cast<const Peer *>(&control)) ct_label_name(Node(), element->Node());
    }
};

}  // namespace
}  // namespace platform::web

namespace platform::backend {

std::unique_ptr<TLabelPeer> NewLabel(TLabel &owner, TFormPeer &form) {
    return std::make_unique<web::LabelPeer>(owner, form);
}

}  // namespace platform::backend
