// The pointer of the X display that a nested compositor runs on: a move there
// reaches the compositor as its own pointer's motion, and a Wayland client
// through the protocol, as a user's hand would.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QSize>

class HostPointer {
public:
    // Opens the X display of that name; IsOpen() tells whether it could.
    explicit HostPointer(const QByteArray &display);
    ~HostPointer();
    HostPointer(const HostPointer &) = delete;
    HostPointer &operator=(const HostPointer &) = delete;

    bool IsOpen() const { return display_ != nullptr; }
    QSize ScreenSize() const;
    // Puts the pointer at a point of the display's root window.
    void MoveTo(QPoint point);
    // Presses and releases the first button where the pointer is (through
    // the XTEST extension, by xdotool). False when that did not work.
    bool Click() const;

private:
    QByteArray name_;
    void *display_;  // Display *, kept out of Qt's headers' way
};
