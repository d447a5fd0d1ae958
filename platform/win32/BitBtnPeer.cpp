// The peer of TBitBtn: an owner-drawn push button, its glyph and caption
// where the button's layout puts them.
#include "TBitBtn.h"

#include <vector>

#include "Bitmap.h"
#include "ControlPeer.h"
#include "FormPeer.h"
#include "Utf16.h"

namespace platform::win32 {

namespace {

// How far the face's contents move while the button is held down.
constexpr int kPressedShift = 1;
// The focus rectangle's distance from the button's edge.
constexpr int kFocusInset = 4;

// Its description for screen readers is the hint; they read its name, the
// caption, themselves.
class BitBtnPeer final : public ControlPeer<backend::TBitBtnPeer> {
public:
    BitBtnPeer(TBitBtn &owner, backend::TFormPeer &form)
        : ControlPeer(owner, form, L"BUTTON", WS_TABSTOP | BS_OWNERDRAW), owner_(owner) {
        Subclass(Procedure);
    }
    ~BitBtnPeer() override { DeleteFrames(); }

    void SetBounds(const TRect &bounds) override { PlaceChild(bounds); }
    void SetCaption(const std::string &caption) override {
        caption_ = Widen(caption);
        PutWindowText(Handle(), caption);
    }
    void SetGlyph(std::span<const TPicture> frames) override {
        DeleteFrames();
        for (const TPicture &frame : frames) frames_.push_back({NewAlphaBitmap(frame), frame.Width, frame.Height});
        InvalidateRect(Handle(), nullptr, TRUE);
    }

    void OnCommand(WORD code) override {
        if (code == BN_CLICKED) owner_.Click();
    }
    bool OnDrawItem(const DRAWITEMSTRUCT &item) override;

private:
    struct Frame {
        HBITMAP Bitmap;
        int Width, Height;
    };

    // An owner-drawn button reports the second click of a double click as a
    // double click, not as a click: make it a press like the first.
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_LBUTTONDBLCLK) message = WM_LBUTTONDOWN;
        return AccessibleProcedure(window, message, wParam, lParam);
    }

    void DeleteFrames() {
        for (const Frame &frame : frames_) DeleteObject(frame.Bitmap);
        frames_.clear();
    }

    TBitBtn &owner_;
    std::wstring caption_;
    std::vector<Frame> frames_;
};

bool BitBtnPeer::OnDrawItem(const DRAWITEMSTRUCT &item) {
    HDC dc = item.hDC;
    RECT face = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));

    HGDIOBJ oldFont = SelectObject(dc, Form().Font());
    SIZE text{};
    GetTextExtentPoint32W(dc, caption_.c_str(), static_cast<int>(caption_.size()), &text);
    const TGlyphLayout layout = owner_.Layout(
        {item.rcItem.right - item.rcItem.left, item.rcItem.bottom - item.rcItem.top}, !disabled, text.cx);
    // Held down, the face's contents move down and to the right.
    const int left = item.rcItem.left + (pressed ? kPressedShift : 0);
    const int top = item.rcItem.top + (pressed ? kPressedShift : 0);

    if (layout.Frame >= 0 && static_cast<std::size_t>(layout.Frame) < frames_.size()) {
        const Frame &glyph = frames_[static_cast<std::size_t>(layout.Frame)];
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ oldBitmap = SelectObject(memory, glyph.Bitmap);
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        GdiAlphaBlend(dc, left + layout.Glyph.Left, top + layout.Glyph.Top, glyph.Width, glyph.Height, memory, 0,
                      0, glyph.Width, glyph.Height, blend);
        SelectObject(memory, oldBitmap);
        DeleteDC(memory);
    }
    RECT caption{left + layout.Caption.Left, top + layout.Caption.Top, left + layout.Caption.Right(),
                 top + layout.Caption.Bottom()};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &caption,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);

    if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -kFocusInset, -kFocusInset);
        DrawFocusRect(dc, &focus);
    }
    return true;
}

}  // namespace
}  // namespace platform::win32

namespace platform::backend {

std::unique_ptr<TBitBtnPeer> NewBitBtn(TBitBtn &owner, TFormPeer &form) {
    return std::make_unique<win32::BitBtnPeer>(owner, form);
}

}  // namespace platform::backend
