#include "WindowSystem.h"

#include <QByteArray>
#include <QtGlobal>

namespace platform::qt {

void PreferXWayland() {
    const bool wayland =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (!wayland || qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    // A list: Qt takes the first platform that starts.
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

}  // namespace platform::qt
