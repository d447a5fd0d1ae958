// A bitmap button in the page: a plain button holding its glyph frames, drawn
// from the decoded pictures, and its caption, each where the button's layout
// puts them while it is enabled and while it is disabled.
#include "PageScript.h"

#include <array>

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
// The caption's width in the button's font, in whole pixels.
CT_PAGE_JS(int, ct_button_caption_width, (int button), {
    var caption = ctPage.node(button).querySelector('.ct-button-caption');
    var measure = document.createElement('span');
    measure.className = 'ct-measure';
    measure.textContent = caption.textContent;
    ctPage.node(button).appendChild(measure);
    var width = Math.round(measure.getBoundingClientRect().width);
    measure.remove();
    return width;
});
CT_PAGE_JS(void, ct_button_clear_glyph, (int button), {
    ctPage.node(button).querySelectorAll('canvas').forEach(function (frame) { frame.remove(); });
});
// rgba: width * height pixels of four bytes (RgbaBytes).
CT_PAGE_JS(void, ct_button_add_frame, (int button, const unsigned char *rgba, int width, int height, int index), {
    var canvas = document.createElement('canvas');
    canvas.className = 'ct-glyph';
    canvas.dataset.ctFrame = String(index);
    canvas.width = width;
    canvas.height = height;
    canvas.setAttribute('aria-hidden', 'true');
    // putImageData copies the pixels at once: a view of the program's bytes will do.
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    var node = ctPage.node(button);
    node.insertBefore(canvas, node.querySelector('.ct-button-caption'));
});
// faces: two FaceLayout records (BitBtnPeer.cpp), the enabled state's and
// the disabled state's.
CT_PAGE_JS(void, ct_button_lay_out, (int button, const int *faces), {
    var node = ctPage.node(button);
    var face = function (i) {
        var at = (faces >> 2) + i * 7;
        return { frame: HEAP32[at], glyphLeft: HEAP32[at + 1], glyphTop: HEAP32[at + 2],
                 captionLeft: HEAP32[at + 3], captionTop: HEAP32[at + 4],
                 captionWidth: HEAP32[at + 5], captionHeight: HEAP32[at + 6] };
    };
    var states = { on: face(0), off: face(1) };
    var inset = { x: node.clientLeft, y: node.clientTop };
    Object.keys(states).forEach(function (state) {
        var layout = states[state];
        node.style.setProperty('--ct-' + state + '-left', (layout.captionLeft - inset.x) + 'px');
        node.style.setProperty('--ct-' + state + '-top', (layout.captionTop - inset.y) + 'px');
        node.style.setProperty('--ct-' + state + '-width', layout.captionWidth + 'px');
        node.style.setProperty('--ct-' + state + '-height', layout.captionHeight + 'px');
    });
    node.querySelectorAll('canvas').forEach(function (frame) {
        var index = Number(frame.dataset.ctFrame);
        var enabled = states.on.frame === index, disabled = states.off.frame === index;
        frame.classList.toggle('ct-enabled', enabled);
        frame.classList.toggle('ct-disabled', disabled);
        var layout = enabled ? states.on : states.off;
        frame.style.left = (layout.glyphLeft - inset.x) + 'px';
        frame.style.top = (layout.glyphTop - inset.y) + 'px';
    });
});
// clang-format on

namespace platform::web {
namespace {

// One state's TGlyphLayout as the page reads it: seven ints in this order, in
// the button's pixels, its border included.
struct FaceLayout {
    int Frame;  // the frame shown, -1 for none
    int GlyphLeft, GlyphTop;
    int CaptionLeft, CaptionTop, CaptionWidth, CaptionHeight;
};
static_assert(sizeof(FaceLayout) == 7 * sizeof(int));

class BitBtnPeer final : public ControlPeer<backend::TBitBtnPeer> {
public:
    BitBtnPeer(TBitBtn &owner, backend::TFormPeer &form)
        : ControlPeer(owner, ct_button_new(ClientOf(form))), owner_(owner) {}

    void SetBounds(const TRect &bounds) override {
        Place(bounds);
        face_ = {bounds.Width, bounds.Height};
        LayOut();
    }
    void SetCaption(const std::string &caption) override {
        ct_button_set_caption(Node(), caption.c_str());
        // The caption is measured once here: each measurement makes the page lay itself out.
        captionWidth_ = ct_button_caption_width(Node());
        LayOut();
    }
    void SetGlyph(std::span<const TPicture> frames) override {
        ct_button_clear_glyph(Node());
        for (std::size_t index = 0; index < frames.size(); ++index) {
            const TPicture &frame = frames[index];
            if (frame.Pixels.empty()) continue;
            const std::vector<std::uint8_t> rgba = RgbaBytes(frame);
            ct_button_add_frame(Node(), rgba.data(), frame.Width, frame.Height, static_cast<int>(index));
        }
        LayOut();
    }

private:
    // The page shows the layout of the state the button is in; nothing to
    // lay out before the button has its place (a design sets its caption and
    // glyph first).
    void LayOut() const {
        if (face_.Width <= 0 || face_.Height <= 0) return;
        std::array<FaceLayout, 2> faces{};
        for (const bool enabled : {true, false}) {
            const TGlyphLayout layout = owner_.Layout(face_, enabled, captionWidth_);
            faces[enabled ? 0 : 1] = {layout.Frame,          layout.Glyph.Left,     layout.Glyph.Top,
                                      layout.Caption.Left,   layout.Caption.Top,    layout.Caption.Width,
                                      layout.Caption.Height};
        }
        ct_button_lay_out(Node(), reinterpret_cast<const int *>(faces.data()));
    }

    TBitBtn &owner_;
    TSize face_;  // as placed: the page is not asked, which would make it lay itself out
    int captionWidth_ = 0;
};

}  // namespace
}  // namespace platform::web

namespace platform::backend {

std::unique_ptr<TBitBtnPeer> NewBitBtn(TBitBtn &owner, TFormPeer &form) {
    return std::make_unique<web::BitBtnPeer>(owner, form);
}

}  // namespace platform::backend
