// An edit field in the page: a single-line text input with no length limit,
// whose whole text is selected when its TEdit asks.
#include "PageScript.h"

#include "ControlPeer.h"
#include "TEdit.h"

// clang-format off
CT_PAGE_JS(int, ct_edit_new, (int content), {
    var handle = ctPage.create('input', 'ct-edit', content);
    var input = ctPage.node(handle);
    input.type = 'text';
    input.spellcheck = false;
    input.autocomplete = 'off';
    return handle;
});
CT_PAGE_JS(char *, ct_edit_text, (int edit), { return ctPage.newText(ctPage.node(edit).value); });
CT_PAGE_JS(void, ct_edit_set_text, (int edit, const char *text), { ctPage.node(edit).value = UTF8ToString(text); });
CT_PAGE_JS(void, ct_edit_set_read_only, (int edit, int readOnly), { ctPage.node(edit).readOnly = !!readOnly; });
CT_PAGE_JS(void, ct_edit_select_all, (int edit), { ctPage.node(edit).select(); });
CT_PAGE_JS(void, ct_edit_unname, (int edit), { ctPage.node(edit).removeAttribute('aria-labelledby'); });
// clang-format on

namespace platform::web {
namespace {

class EditPeer final : public ControlPeer<backend::TEditPeer> {
public:
    EditPeer(TEdit &owner, backend::TFormPeer &form) : ControlPeer(owner, ct_edit_new(ClientOf(form))) {}

    std::string Text() const override { return TakeText(ct_edit_text(Node())); }
    void SetText(const std::string &text) override { ct_edit_set_text(Node(), text.c_str()); }
    void SetReadOnly(bool readOnly) override { ct_edit_set_read_only(Node(), readOnly); }
    void SelectAll() override { ct_edit_select_all(Node()); }
    // Named by its label's element (LabelPeer), whose text the name follows;
    // no name when the label lets it go.
    void SetAccessibleName(const std::string &name) override {
        if (name.empty()) ct_edit_unname(Node());
    }
};

}  // namespace
}  // namespace platform::web

namespace platform::backend {

std::unique_ptr<TEditPeer> NewEdit(TEdit &owner, TFormPeer &form) {
    return std::make_unique<web::EditPeer>(owner, form);
}

}  // namespace platform::backend
