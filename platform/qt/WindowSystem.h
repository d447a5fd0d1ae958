// Which window system the application's window goes to, chosen before Qt
// makes its application object.
#pragma once

namespace platform::qt {

// On a Wayland desktop that also runs an X server for older programs
// (XWayland: DISPLAY set beside WAYLAND_DISPLAY or XDG_SESSION_TYPE=wayland),
// asks Qt for X first and Wayland second, unless the user chose a Qt platform
// (QT_QPA_PLATFORM, or -platform on the command line, which Qt puts first).
// Under X the window opens at its designed place; Wayland leaves placement to
// the compositor. Without a reachable X server Qt falls back to Wayland.
void PreferXWayland();

}  // namespace platform::qt
