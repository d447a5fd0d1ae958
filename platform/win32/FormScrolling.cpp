// The form's scrolling: a client area smaller than the controls' extent
// shows a scroll bar in that direction, and the content moves under it.
#include <algorithm>

#include "ControlPeer.h"
#include "FormPeer.h"

namespace platform::win32 {

namespace {

// One click on a scroll bar's arrow moves the content by this many pixels.
constexpr int kScrollLine = 8;

}  // namespace

TSize FormPeer::ContentSize() const {
    RECT client;
    GetClientRect(handle_, &client);
    return {std::max<int>(client.right, extent_.Width), std::max<int>(client.bottom, extent_.Height)};
}

void FormPeer::SetClientExtent(TSize extent) {
    extent_ = extent;
    UpdateScrollBars();
}

void FormPeer::UpdateScrollBars() {
    // Showing a scroll bar makes the client area smaller, which may call for
    // the other one: the system sends WM_SIZE again from inside.
    if (updatingScrollBars_) return;
    updatingScrollBars_ = true;
    for (int round = 0; round < 2; ++round) {
        RECT client;
        GetClientRect(handle_, &client);
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = extent_.Width - 1;
        info.nPage = static_cast<UINT>(client.right);
        info.nPos = scroll_.X;
        SetScrollInfo(handle_, SB_HORZ, &info, TRUE);
        info.nMax = extent_.Height - 1;
        info.nPage = static_cast<UINT>(client.bottom);
        info.nPos = scroll_.Y;
        SetScrollInfo(handle_, SB_VERT, &info, TRUE);
    }
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    GetScrollInfo(handle_, SB_HORZ, &info);
    const int x = info.nPos;
    GetScrollInfo(handle_, SB_VERT, &info);
    updatingScrollBars_ = false;
    ScrollTo({x, info.nPos});
}

void FormPeer::ScrollTo(TPoint position) {
    if (position != scroll_) {
        const int dx = scroll_.X - position.X;
        const int dy = scroll_.Y - position.Y;
        scroll_ = position;
        ScrollWindowEx(handle_, dx, dy, nullptr, nullptr, nullptr, nullptr,
                       SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    }
    owner_.ClientResized();
}

void FormPeer::OnScroll(int bar, WORD request) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(handle_, bar, &info);
    int position = info.nPos;
    const int page = static_cast<int>(info.nPage);
    switch (request) {
    case SB_LINEUP: position -= kScrollLine; break;
    case SB_LINEDOWN: position += kScrollLine; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
    }
    position = std::clamp(position, 0, std::max(0, info.nMax - page + 1));
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(handle_, bar, &info, TRUE);
    ScrollTo(bar == SB_HORZ ? TPoint{position, scroll_.Y} : TPoint{scroll_.X, position});
}

}  // namespace platform::win32
