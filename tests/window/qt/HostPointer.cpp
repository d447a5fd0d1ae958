/*
 * Works on one X display by two routes: the screen size and pointer moves go over an Xlib
 * connection held from constructor to destructor, while a click is made by the xdotool program,
 * pointed at the same display by its name. ScreenSize and MoveTo need that connection, so IsOpen()
 * must hold before either is called.
 */
#include "HostPointer.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <X11/Xlib.h>

namespace {
Display *X(void *display) { return static_cast<Display *>(display); }
}  // namespace

HostPointer::HostPointer(const QByteArray &display)
    : name_(display), display_(XOpenDisplay(display.constData())) {}

HostPointer::~HostPointer() {
    if (display_ != nullptr) XCloseDisplay(X(display_));
}

QSize HostPointer::ScreenSize() const {
    const int screen = DefaultScreen(X(display_));
    return {DisplayWidth(X(display_), screen), DisplayHeight(X(display_), screen)};
}

void HostPointer::MoveTo(QPoint point) {
    XWarpPointer(X(display_), None, DefaultRootWindow(X(display_)), 0, 0, 0, 0, point.x(), point.y());
    // Waits until the server has handled the move, since Xlib by itself only queues it: a Click()
    // that follows comes from another process and must find the pointer already there.
    XSync(X(display_), False);
}

bool HostPointer::Click() const {
    QProcess xdotool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(name_));
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
    return xdotool.waitForFinished(10000) && xdotool.exitStatus() == QProcess::NormalExit &&
           xdotool.exitCode() == 0;
}
