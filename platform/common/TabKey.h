// Which chords of the Tab key move the focus along a form's tab order. Every
// backend asks this, so that the same chord means the same on each.
#pragma once

namespace platform {

enum class TTabMove { None, Forwards, Backwards };

// The modifier keys held with Tab.
struct TModifiers {
    bool Shift = false;
    bool Control = false;
    bool Alt = false;
    bool Logo = false;  // the Windows key, Command, Super
};

// Tab alone moves forwards and Shift+Tab backwards. Held with Ctrl, Alt or
// the logo key, Tab belongs to the system or the browser (switching windows
// or tabs), and the focus stays where it is.
constexpr TTabMove TabMoveOf(TModifiers held) {
    if (held.Control || held.Alt || held.Logo) return TTabMove::None;
    return held.Shift ? TTabMove::Backwards : TTabMove::Forwards;
}

}  // namespace platform
