// A bitmap button in the page: a plain button holding its glyph frames, drawn
// from the decoded pictures, left of its caption, the two centred together.
// The first frame shows while the button is enabled (up or pressed), the
// second while it is disabled.
#include "PageScript.h"

#include "ControlPeer.h"
#include "TBitBtn.h"
#include "WebPage.h"

// clang-format off
CT_PAGE_JS(int, ct_button_new, (int content), {
    var handle = ctPage.create('button', 'ct-button', content);
    var button = ctPage.node(handle);
    button.type = 'button';
    var caption = document.createElement('span');
    caption.className = 'ct-button-caption';
    button.appendChild(caption);
    button.addEventListener('click', function () { ctPage.post(ctPage.kClick, handle); });
    return handle;
});
CT_PAGE_JS(void, ct_button_set_caption, (int button, const char *caption), {
    ctPage.node(button).querySelector('.ct-button-caption').textContent = UTF8ToString(caption);
});
CT_PAGE_JS(void, ct_button_clear_glyph, (int button), {
    ctPage.node(button).querySelectorAll('canvas').forEach(function (frame) { frame.remove(); });
});
// rgba: width * height pixels of four bytes (RgbaBytes).
CT_PAGE_JS(void, ct_button_add_frame, (int button, const unsigned char *rgba, int width, int height, int index, int spacing), {
    var canvas = document.createElement('canvas');
    canvas.className = 'ct-glyph ct-glyph-' + index;
    canvas.width = width;
    canvas.height = height;
    canvas.setAttribute('aria-hidden', 'true');
    canvas.style.marginRight = spacing + 'px';
    // putImageData copies the pixels at once: a view of the program's bytes will do.
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    var node = ctPage.node(button);
    node.insertBefore(canvas, node.querySelector('.ct-button-caption'));
});
// clang-format on

namespace platform::web {
namespace {

class BitBtnPeer final : public ControlPeer<backend::TBitBtnPeer> {
public:
    BitBtnPeer(TBitBtn &owner, backend::TFormPeer &form) : ControlPeer(owner, ct_button_new(ClientOf(form))) {}

    void SetCaption(const std::string &caption) override { ct_button_set_caption(Node(), caption.c_str()); }
    void SetGlyph(std::span<const TPicture> frames, int spacing) override {
        ct_button_clear_glyph(Node());
        int index = 0;
        for (const TPicture &frame : frames) {
            if (frame.Pixels.empty()) continue;
            const std::vector<std::uint8_t> rgba = RgbaBytes(frame);
            ct_button_add_frame(Node(), rgba.data(), frame.Width, frame.Height, index++, spacing);
        }
    }
};

}  // namespace
}  // namespace platform::web

namespace platform::backend {

std::unique_ptr<TBitBtnPeer> NewBitBtn(TBitBtn &owner, TFormPeer &form) {
    return std::make_unique<web::BitBtnPeer>(owner, form);
}

}  // namespace platform::backend
