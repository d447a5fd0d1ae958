// What the window's behaviour tests ask of a backend that the program itself
// never needs: to act as a user does (pointer, clicks, keys, the clipboard)
// and to read what the window system shows. The tests in shared/ use only
// this and the neutral platform API; each backend implements it once
// (qt/QtWindowDriver.cpp, win32/...). Every call returns once the window
// system has handled what it started, unless it says otherwise.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Geometry.h"
#include "Picture.h"
#include "TControl.h"
#include "TEdit.h"
#include "TForm.h"

class WindowDriver {
public:
    virtual ~WindowDriver() = default;

    // Runs the message loop as the program's own loop runs, until done()
    // holds at a point where the loop is about to wait (after its idle step),
    // or until timeoutMs have passed. Keeps the loop waking meanwhile, so
    // that it goes idle again and again. Returns whether done() held.
    virtual bool IdleUntil(const std::function<bool()> &done, int timeoutMs = 5000) = 0;

    // Waits until the form is on the screen (mapped and drawn).
    virtual bool WaitOnScreen(platform::TForm &form) = 0;
    // Makes the form the active window and waits until it is.
    virtual bool Activate(platform::TForm &form) = 0;
    // Runs then() once, at the moment the form first becomes visible on the
    // screen (before it is painted).
    virtual void WhenOnScreen(platform::TForm &form, std::function<void()> then) = 0;

    // The form's state as the window system sees it.
    virtual bool IsOnScreen(const platform::TForm &form) = 0;
    virtual bool IsMinimized(const platform::TForm &form) = 0;
    virtual bool IsMaximized(const platform::TForm &form) = 0;
    // Minimises, restores to normal, as the title bar's boxes do.
    virtual void Minimize(platform::TForm &form) = 0;
    virtual void Restore(platform::TForm &form) = 0;

    // The size of the form's client area, and a new one for it, as dragging
    // the frame gives.
    virtual platform::TSize ClientSize(const platform::TForm &form) = 0;
    virtual void ResizeClient(platform::TForm &form, platform::TSize size) = 0;
    // Whether the form shows a scroll bar in that direction.
    virtual bool ScrollBarVisible(const platform::TForm &form, bool horizontal) = 0;

    // Moves the mouse pointer to offset from the top-left corner of the
    // control (of a form: of its client area), or to a point of the screen.
    // The window system hears of it as of a real move.
    virtual void MovePointerTo(const platform::TControl &control, platform::TPoint offset) = 0;
    virtual void MovePointerToScreen(platform::TPoint point) = 0;

    // A left click in the middle of the control; returns once its handler ran.
    virtual void Click(platform::TControl &control) = 0;

    enum class Key { Tab, ShiftTab, Backspace, Delete, Copy, Cut, Paste };
    // To the control that has the focus, as the keyboard sends them; Copy,
    // Cut and Paste are the system's shortcuts for them (Ctrl+C, ...).
    virtual void Press(Key key) = 0;
    // Types text into the control that has the focus, key by key.
    virtual void Type(const std::string &text) = 0;

    // Moves the focus to the control as the Tab key brings it.
    virtual void Focus(platform::TControl &control) = 0;
    // The control that has the focus, or null.
    virtual platform::TControl *Focused() = 0;
    // The text selected in the edit; and selecting all of it.
    virtual std::string SelectedText(const platform::TEdit &edit) = 0;
    virtual void SelectAll(platform::TEdit &edit) = 0;

    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string &text) = 0;

    // Disables the control, as nothing in the program does, to show that it
    // still counts for the hint line.
    virtual void Disable(platform::TControl &control) = 0;

    // The control as the window system draws it now, its size the
    // control's, every pixel opaque 0xFFRRGGBB.
    virtual platform::TPicture Snapshot(const platform::TControl &control) = 0;

    // What a screen reader reads of the control, asked of the system's
    // accessibility interface as a reader asks it ("" for none).
    virtual std::string AccessibleName(const platform::TControl &control) = 0;
    virtual std::string AccessibleDescription(const platform::TControl &control) = 0;
};

// The backend's driver, made once by the test program before the
// application object (it may set the window system up, e.g. an offscreen
// platform where the caller chose none).
std::unique_ptr<WindowDriver> MakeWindowDriver();
