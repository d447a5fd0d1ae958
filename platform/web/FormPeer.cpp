// A form in the page: a framed box with its caption bar at its place in the
// page, whose client area scrolls when it is smaller than its controls.
// Minimised, only its caption bar stays, at the bottom of the page, as the
// program's entry; maximised, it fills the page.
#include "PageScript.h"

#include <vector>

#include "ControlPeer.h"
#include "TForm.h"
#include "WebPage.h"

// clang-format off
CT_PAGE_JS(int, ct_form_new, (int minimumWidth, int minimumHeight), {
    var form = document.createElement('div');
    form.className = 'ct-form';
    form.style.visibility = 'hidden';
    form.ctMinimum = { width: minimumWidth, height: minimumHeight };
    form.style.minWidth = minimumWidth + 'px';
    form.style.minHeight = minimumHeight + 'px';
    form.setAttribute('role', 'dialog');
    var bar = document.createElement('div');
    bar.className = 'ct-caption-bar';
    var caption = document.createElement('span');
    caption.className = 'ct-caption';
    bar.appendChild(caption);
    var handle = ctPage.add(form);
    form.setAttribute('aria-labelledby', (caption.id = "ct-caption-" + handle));
    [['ct-minimize', ctPage.kMinimizeBox, 'Minimise'], ['ct-maximize', ctPage.kMaximizeBox, 'Maximise'],
     ['ct-close', ctPage.kCloseBox, 'Close']].forEach(function (box) {
        var button = document.createElement('button');
        button.type = 'button';
        button.className = 'ct-box ' + box[0];
        button.tabIndex = -1;
        button.setAttribute('aria-label', box[2]);
        button.addEventListener('mousedown', function (event) { event.preventDefault(); });
        button.addEventListener('click', function (event) {
            event.stopPropagation();
            ctPage.post(box[1], handle);
        });
        bar.appendChild(button);
    });
    var client = document.createElement('div');
    client.className = 'ct-client';
    var content = document.createElement('div');
    content.className = 'ct-content';
    client.appendChild(content);
    form.appendChild(bar);
    form.appendChild(client);
    form.addEventListener('keydown', function (event) { ctPage.tab(form, event); });
    // The form hears of a new size in a task of its own: placing its bars
    // changes the layout, which must not happen while the observer's
    // notifications are being delivered (the engines report that loop as an
    // error of the page). Sizes that come meanwhile make one message.
    var resizing = false;
    new ResizeObserver(function () {
        if (resizing) return;
        resizing = true;
        setTimeout(function () {
            resizing = false;
            ctPage.post(ctPage.kResized, handle);
        }, 0);
    }).observe(content);
    ctPage.root().appendChild(form);
    form.ctContent = ctPage.add(content);
    delete content.dataset.ctHandle; // the client belongs to the form
    return handle;
});
CT_PAGE_JS(int, ct_form_content, (int form), { return ctPage.node(form).ctContent; });
CT_PAGE_JS(int, ct_form_content_width, (int form), { return ctPage.node(ctPage.node(form).ctContent).offsetWidth; });
CT_PAGE_JS(int, ct_form_content_height, (int form), { return ctPage.node(ctPage.node(form).ctContent).offsetHeight; });
CT_PAGE_JS(void, ct_form_set_caption, (int form, const char *caption), {
    ctPage.node(form).querySelector('.ct-caption').textContent = UTF8ToString(caption);
});
CT_PAGE_JS(void, ct_form_set_font, (int form, const char *name, int pixels, int bold), {
    var style = ctPage.node(form).style;
    style.fontFamily = JSON.stringify(UTF8ToString(name)) + ', sans-serif';
    style.fontSize = pixels + 'px';
    style.fontWeight = bold ? 'bold' : 'normal';
});
CT_PAGE_JS(int, ct_form_text_height, (int form), {
    var probe = document.createElement('span');
    probe.className = 'ct-measure';
    probe.textContent = '0';
    ctPage.node(ctPage.node(form).ctContent).appendChild(probe);
    var height = probe.offsetHeight;
    probe.remove();
    return height;
});
CT_PAGE_JS(void, ct_form_set_extent, (int form, int width, int height), {
    var style = ctPage.node(ctPage.node(form).ctContent).style;
    style.minWidth = width + 'px';
    style.minHeight = height + 'px';
});
// moves: count records of TabMoves (FormPeer::SetTabOrder), one a tab stop in
// order, then one for the focus outside the order.
CT_PAGE_JS(void, ct_form_set_tab_order, (int form, const int *moves, int count), {
    var record = function (i) {
        var at = (moves >> 2) + i * 3;
        return { stop: ctPage.node(HEAP32[at]), next: ctPage.node(HEAP32[at + 1]),
                 previous: ctPage.node(HEAP32[at + 2]) };
    };
    var order = { stops: [], fromStop: [], fromOutside: record(count) };
    for (var i = 0; i < count; ++i) {
        var stop = record(i);
        order.stops.push(stop.stop);
        order.fromStop.push(stop);
    }
    var node = ctPage.node(form);
    node.querySelectorAll('.ct-content input, .ct-content button').forEach(function (control) {
        control.tabIndex = order.stops.indexOf(control) >= 0 ? 0 : -1;
    });
    ctPage.tabOrders.set(node, order);
});
CT_PAGE_JS(void, ct_form_set_state, (int form, int visible, int minimized, int maximized), {
    var node = ctPage.node(form);
    node.classList.toggle('ct-minimized', !!minimized);
    node.classList.toggle('ct-maximized', !!maximized);
    node.style.visibility = visible ? "" : "hidden";
});
// The form's activation: the focus stays where it is in the form, else goes
// to first (0: nowhere).
CT_PAGE_JS(void, ct_form_activate, (int form, int first), {
    var node = ctPage.node(form);
    window.focus();
    if (node.contains(document.activeElement) && document.activeElement !== document.body) return;
    if (first) ctPage.moveFocus(ctPage.node(first), ctPage.kFocusByActivation);
});
CT_PAGE_JS(void, ct_form_forget, (int content), { ctPage.nodes[content] = null; });
CT_PAGE_JS(int, ct_page_width, (), { return document.documentElement.clientWidth; });
CT_PAGE_JS(int, ct_page_height, (), { return document.documentElement.clientHeight; });
// clang-format on

namespace platform::web {
namespace {

// The smallest outer size dragging a form's grip leaves it, and that its
// element keeps: the caption bar's three boxes and a line of the client area.
constexpr TSize kMinimumOuterSize{120, 60};

class FormPeer final : public backend::TFormPeer, public Peer {
public:
    explicit FormPeer(TForm &owner)
        : Peer(owner, ct_form_new(kMinimumOuterSize.Width, kMinimumOuterSize.Height)),
          owner_(owner),
          content_(ct_form_content(Node())) {}
    ~FormPeer() override { ForgetContent(); }

    TRect Bounds() const override { return bounds_; }
    void SetBounds(const TRect &bounds) override {
        bounds_ = bounds;
        Place(bounds);
    }
    void SetDescription(const std::string &hint) override { Describe(hint); }

    void SetCaption(const std::string &caption) override { ct_form_set_caption(Node(), caption.c_str()); }
    void SetFont(const TFont &font) override {
        ct_form_set_font(Node(), font.Name.c_str(), font.Height, font.Bold);
    }
    int TextHeight() const override { return ct_form_text_height(Node()); }
    void SetClientExtent(TSize extent) override { ct_form_set_extent(Node(), extent.Width, extent.Height); }
    TSize ClientSize() const override { return {ct_form_content_width(Node()), ct_form_content_height(Node())}; }
    void SetTabOrder(std::span<TControl *const> order) override;
    void ShowAsRequested(TShowRequest request) override;
    void Activate() override {
        if (!minimized_) FocusOnActivation();
    }
    TRect AvailableArea() const override { return {0, 0, ct_page_width(), ct_page_height()}; }

    Handle Content() const { return content_; }
    void Deliver(MessageKind kind);

private:
    void ForgetContent() const;
    void FocusOnActivation() const;
    void Apply() const { ct_form_set_state(Node(), visible_, minimized_, maximized_); }
    void Restore();

    TForm &owner_;
    Handle content_;
    TRect bounds_;
    bool visible_ = false, minimized_ = false, maximized_ = false;
};

void FormPeer::ForgetContent() const {
    // The content goes with the form's element; only its handle is left.
    ct_form_forget(content_);
}

// Where Tab and Shift+Tab send the focus from one place, as the page reads
// it: three ints, in this order (0: no element).
struct TabMoves {
    Handle Stop;      // the tab stop; 0 in the record for outside the order
    Handle Next;      // where Tab goes from there
    Handle Previous;  // where Shift+Tab goes
};
static_assert(sizeof(TabMoves) == 3 * sizeof(int));

void FormPeer::FocusOnActivation() const {
    const TControl *first = owner_.NextTabStop(nullptr, true);
    ct_form_activate(Node(), first != nullptr ? HandleOf(*first) : 0);
}

// The page moves the focus on Tab without a round through the program's loop:
// it is given where the form sends the focus from each stop and from outside.
void FormPeer::SetTabOrder(std::span<TControl *const> order) {
    const auto handleOf = [](const TControl *control) { return control != nullptr ? HandleOf(*control) : 0; };
    std::vector<TabMoves> moves;
    for (std::size_t i = 0; i <= order.size(); ++i) {
        const TControl *from = i < order.size() ? order[i] : nullptr;
        moves.push_back({handleOf(from), handleOf(owner_.NextTabStop(from, true)),
                         handleOf(owner_.NextTabStop(from, false))});
    }
    ct_form_set_tab_order(Node(), reinterpret_cast<const int *>(moves.data()), static_cast<int>(order.size()));
}

void FormPeer::ShowAsRequested(TShowRequest request) {
    minimized_ = request == TShowRequest::Minimized;
    maximized_ = request == TShowRequest::Maximized;
    // The show event runs before the form is on the screen.
    if (!visible_) owner_.Shown();
    visible_ = true;
    Apply();
    if (!minimized_) FocusOnActivation();
}

void FormPeer::Restore() {
    const bool wasMinimized = minimized_;
    minimized_ = false;
    if (wasMinimized && owner_.WaitsForFirstRestore()) {
        // Only the entry was there: the form comes with its show event.
        owner_.Restored();
        maximized_ = false;
        Apply();
    } else {
        if (!wasMinimized) maximized_ = false;
        Apply();
        if (wasMinimized) owner_.Restored();
    }
    FocusOnActivation();
}

// A form's message: its client area's new size, or a caption-bar box's
// click. What a box does follows from its role and the form's state: Close
// asks the form to close; minimised, either other box restores it, and
// maximised, the Maximise box does; else Minimise and Maximise do so.
void FormPeer::Deliver(MessageKind box) {
    switch (box) {
    case MessageKind::Resized: owner_.ClientResized(); return;
    case MessageKind::CloseBox: owner_.CloseRequested(); return;
    case MessageKind::MinimizeBox:
    case MessageKind::MaximizeBox:
        if (minimized_ || (box == MessageKind::MaximizeBox && maximized_)) {
            Restore();
            return;
        }
        (box == MessageKind::MinimizeBox ? minimized_ : maximized_) = true;
        Apply();
        return;
    default: return;
    }
}

}  // namespace

Handle ClientOf(const backend::TFormPeer &form) { return static_cast<const FormPeer &>(form).Content(); }

void DeliverToForm(TControl &form, MessageKind kind) {
    if (auto *peer = dynamic_cast<FormPeer *>(&form.Peer())) peer->Deliver(kind);
}

}  // namespace platform::web

namespace platform::backend {

std::unique_ptr<TFormPeer> NewForm(TForm &owner) { return std::make_unique<web::FormPeer>(owner); }

}  // namespace platform::backend
