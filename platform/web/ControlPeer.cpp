/*
 * Keeps a table from element handle to living peer, through which a handle from the page leads
 * back to its control. A peer enters itself when constructed; its destructor takes the entry out
 * and then removes the element. Placing, measuring and describing go to the page by that handle,
 * and no bounds are kept here.
 */
#include "ControlPeer.h"

#include "PageScript.h"

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <unordered_map>

// clang-format off
CT_PAGE_JS(void, ct_element_remove, (int handle), { ctPage.remove(handle); });
// box: four ints, the element's left, top, width and height, read in one call.
CT_PAGE_JS(void, ct_element_bounds, (int handle, int *box), {
    var node = ctPage.node(handle);
    var at = box >> 2;
    HEAP32[at] = node.offsetLeft;
    HEAP32[at + 1] = node.offsetTop;
    HEAP32[at + 2] = node.offsetWidth;
    HEAP32[at + 3] = node.offsetHeight;
});
// A negative width or height leaves that style as it was: a label passes -1 for both, so its
// caption sizes it.
CT_PAGE_JS(void, ct_element_place, (int handle, int left, int top, int width, int height), {
    var style = ctPage.node(handle).style;
    style.left = left + 'px';
    style.top = top + 'px';
    if (width >= 0) style.width = width + 'px';
    if (height >= 0) style.height = height + 'px';
});
CT_PAGE_JS(void, ct_element_describe, (int handle, const char *hint), {
    var node = ctPage.node(handle);
    var text = UTF8ToString(hint);
    if (text) node.setAttribute('aria-description', text); else node.removeAttribute('aria-description');
});
// clang-format on

namespace platform::web {
namespace {

std::unordered_map<Handle, Peer *> &Peers() {
    static std::unordered_map<Handle, Peer *> elements;
    return elements;
}

}  // namespace

// Frees text once it is copied, so it must come from malloc; null gives an empty string.
std::string TakeText(char *text) {
    std::string taken = text != nullptr ? text : "";
    std::free(text);
    return taken;
}

std::vector<std::uint8_t> RgbaBytes(const TPicture &picture) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(picture.Pixels.size() * 4);
    // Alpha is the top byte of a pixel but goes last: 0x80112233 becomes 11 22 33 80.
    for (const std::uint32_t pixel : picture.Pixels)
        for (const int shift : {16, 8, 0, 24}) bytes.push_back(static_cast<std::uint8_t>(pixel >> shift));
    return bytes;
}

Peer::Peer(TControl &owner, Handle handle) : owner_(owner), handle_(handle) { Peers()[handle] = this; }

Peer::~Peer() {
    Peers().erase(handle_);
    ct_element_remove(handle_);
}

TRect Peer::PlacedBounds() const {
    std::array<int, 4> box{};
    ct_element_bounds(handle_, box.data());
    return {box[0], box[1], box[2], box[3]};
}

void Peer::Place(const TRect &bounds) const {
    ct_element_place(handle_, bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void Peer::Describe(const std::string &hint) const { ct_element_describe(handle_, hint.c_str()); }

// Null once the peer is destroyed, so callers must check.
TControl *ControlOf(Handle handle) {
    const auto found = Peers().find(handle);
    return found != Peers().end() ? &found->second->Owner() : nullptr;
}

// A cross-cast from the neutral interface to Peer, its sibling base; 0 stands for no element.
Handle HandleOf(const TControl &control) {
    const auto *element = dynamic_cast<const Peer *>(&control.Peer());
    return element != nullptr ? element->Node() : 0;
}

}  // namespace platform::web
