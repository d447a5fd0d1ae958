// What a window system's backend implements, all in one place. The neutral
// classes (TApplication, TForm, TLabel, TEdit, TBitBtn, TStatusBar) decide
// everything the program relies on; each owns one peer made by the New...
// function of its kind below, and the peer only draws and delivers events.
// Exactly one backend is linked into a program: platform/qt (Qt 6 Widgets),
// platform/win32 or platform/web (the browser's page, built with
// emscripten), chosen by CMake. In every backend the peer of the
// neutral class TFoo is the class FooPeer in the backend's namespace, in the
// file FooPeer.cpp (with FooPeer.h only where another file needs it), and no
// backend file shares its name with a file of platform/common.
//
// Peers call back into the neutral classes through these methods only, each
// of which catches whatever the program's handlers throw:
//   TApplication::Idle()        whenever the message queue is empty
//   TForm::Shown()              when the form goes from hidden to visible by
//                               the program's own showing, before it is on
//                               the screen (not when the system maps it again)
//   TForm::Restored()           when the form's window comes back from
//                               minimised
//   TForm::CloseRequested()     on a close request (close box, Alt+F4, ...)
//   TForm::ClientResized()      when the area the controls lie in (ClientSize)
//                               changes its size
//   TControl::FocusEntered()    when the control gets the focus, with where
//                               the focus came from (TFocusSource)
//   TControl::FocusLeft()       when the control loses the focus, saying
//                               whether it went with the window's
//   TBitBtn::Click()            when the button is clicked
// All texts are UTF-8.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Exception.h"
#include "Geometry.h"
#include "MessageBox.h"
#include "Picture.h"
#include "ReportBoxText.h"
#include "ShowRequest.h"

namespace platform {

class TApplication;
class TControl;
class TForm;
class TLabel;
class TEdit;
class TBitBtn;
class TStatusBar;

struct TFont {
    std::string Name;  // the system's substitute when it is not installed
    // The character height in pixels: the letters' height from the top of
    // the tallest to the bottom of the lowest, the font's internal leading
    // (the room for accents above) left out; each backend asks its system
    // for it in its own terms (Win32 a negative height, Qt a pixel size, CSS
    // a font-size).
    int Height = 0;
    bool Bold = false;
};

// Where a control's focus came from, as a backend reports it; TEdit decides
// from it whether to select its whole text.
enum class TFocusSource {
    Keyboard,    // Tab, Shift+Tab or a shortcut moved it there
    Activation,  // the form's window became the active one and gave it the focus
    Pointer,     // a click put it there
    Program,     // the program or the system moved it for some other reason
};

namespace backend {

// What every control peer and the form peer do.
class TControlPeer {
public:
    virtual ~TControlPeer() = default;

    // Where the system has put it: a control's rectangle in its form's client
    // area, or a form's outer rectangle (frame and title bar included) in
    // screen pixels.
    virtual TRect Bounds() const = 0;
    // A label keeps the corner and sizes itself to its caption; every other
    // control lies exactly there (TForm places a status bar along the bottom
    // itself); a form opens with this outer rectangle, its frame taken out of
    // the client area.
    virtual void SetBounds(const TRect &bounds) = 0;
    // The hint as the control's description for assistive tools; never shown
    // as a pop-up tip.
    virtual void SetDescription(const std::string &hint) = 0;
};

// A top-level window with a client area that scrolls when it is made smaller
// than its controls. Background: the system's 3-D face colour.
class TFormPeer : public TControlPeer {
public:
    virtual void SetCaption(const std::string &caption) = 0;
    // The font of the form and every control on it.
    virtual void SetFont(const TFont &font) = 0;
    // The height in pixels of the text "0" in the font as it now is.
    virtual int TextHeight() const = 0;
    // The area the controls need: a smaller client area shows a scroll bar
    // in that direction.
    virtual void SetClientExtent(TSize extent) = 0;
    // The size of the area the controls lie in: the client area, or the
    // controls' extent in a direction where that is larger. The peer calls
    // TForm::ClientResized() whenever it changes.
    virtual TSize ClientSize() const = 0;
    // The controls that take the focus, in tab order; no other control
    // takes it. Tab and Shift+Tab go where the owner's TForm::NextTabStop
    // says, from the control that has the focus.
    virtual void SetTabOrder(std::span<TControl *const> order) = 0;
    // Shows the form: normal at its bounds, maximised, or minimised (without
    // activating it). TForm runs the show event (OnShow) once: at the first
    // showing, before the window is on the screen; after a minimised first
    // showing, at the first restore instead; never on a later restore. The
    // peer only reports Shown() and Restored(). A backend whose minimised
    // start shows no more than a taskbar entry shows the window on the
    // first restore, after Restored() (TForm::WaitsForFirstRestore() tells
    // which forms wait for it). When the form is
    // activated and no control has the focus, the first stop
    // (TForm::NextTabStop from none) gets it; where the focus was when the
    // window was left, it comes back there. Either way the peer reports
    // TFocusSource::Activation.
    virtual void ShowAsRequested(TShowRequest request) = 0;
    // Makes the form the active window, as a program started from a desktop is.
    virtual void Activate() = 0;
    // The available area (without task bars, panels and docks) of the screen
    // that the form's rectangle lies on, in the same pixels as Bounds();
    // empty when no screen is known. TForm keeps the form within it.
    virtual TRect AvailableArea() const = 0;
    // The form is being destroyed: its controls' peers go next, then this
    // one. A system that destroys a window's children with it may end the
    // whole window here at once.
    virtual void BeginDestroy() {}
};

// A caption on the form's background in the form's font; never takes the focus.
class TLabelPeer : public TControlPeer {
public:
    // Shown as it stands, never as markup; the label sizes itself to it.
    virtual void SetCaption(const std::string &caption) = 0;
    // The label names that control, whose own peer gets the caption as its
    // accessible name (TLabel does both). Where assistive tools take a
    // control's name from the label just before it in the window order, the
    // label goes there; the order the controls were made in and the tab
    // order do not change.
    virtual void SetFocusControl(TControlPeer &control) = 0;
};

// A single-line edit with a sunken border and no length limit. It reports
// where its focus came from (TControl::FocusEntered) and selects its whole
// text when TEdit asks. Read-only: it takes the focus and its text can be
// selected and copied, not changed.
class TEditPeer : public TControlPeer {
public:
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string &text) = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual void SelectAll() = 0;
    // The caption of the label that names the field, for assistive tools.
    virtual void SetAccessibleName(const std::string &name) = 0;
};

// A plain push button (no default role, no accelerator) with a glyph left of
// its caption: which frame, and where it and the caption lie, the button's
// TBitBtn::Layout says for the face's size, its state and the caption's
// width in the form's font. Calls TBitBtn::Click() when clicked.
class TBitBtnPeer : public TControlPeer {
public:
    virtual void SetCaption(const std::string &caption) = 0;
    // The frames TBitBtn::Layout numbers; empty: no glyph.
    virtual void SetGlyph(std::span<const TPicture> frames) = 0;
};

// A status bar with a sizing grip, showing one text across its whole width;
// TForm places it along the bottom of the client area.
class TStatusBarPeer : public TControlPeer {
public:
    // Shown at once, as plain text.
    virtual void SetSimpleText(const std::string &text) = 0;
};

// The application: the message loop and what the program takes from the system.
class TApplicationPeer {
public:
    virtual ~TApplicationPeer() = default;

    // The program file's name as the system reports it, without its folder
    // (FileNameOf, ApplicationTitle.h, with the system's separators).
    virtual std::string ExecutableName() const = 0;
    // The system's lower-casing.
    virtual std::string LowerCase(std::string_view text) const = 0;
    // The screen's logical pixels per inch.
    virtual int ScreenPixelsPerInch() const = 0;
    // The window state the program was started with.
    virtual TShowRequest StartupShowRequest() const = 0;
    // The program's icon, for its windows and its taskbar entry; the title
    // names the entry.
    virtual void SetIconAndTitle(const TPicture *icon, const std::string &title) = 0;

    // The message loop: takes the waiting messages one at a time and
    // dispatches each; whenever none is waiting calls TApplication::Idle(),
    // then sleeps until the next arrives. Returns after Terminate().
    virtual void Run() = 0;
    virtual void Terminate() = 0;

    // The program's control or form under the mouse pointer, labels and
    // disabled controls included; null outside the program's windows.
    virtual TControl *ControlUnderPointer() const = 0;

    // The system's message box of that kind, modal to the program (other
    // programs stay usable), text and caption shown as plain text. Returns
    // once it is closed, with the window that was active before active
    // again. The box shows report.box (ReportBoxText.h: the user's text set
    // off from the words around it, cut in its middle when too long, long
    // runs breakable), or a shorter cut where it measures the screen, and
    // never grows past the screen's available area.
    virtual int ShowMessageBox(const BoxReport &report, const std::string &caption, TMessageBoxKind kind) = 0;
};

// Also the backend's duty, from NewApplication on: the decimal separator
// (platform/runtime/DecimalSeparator.h) set from the user's setting, and
// again whenever the system announces a change.
std::unique_ptr<TApplicationPeer> NewApplication(TApplication &owner, int &argc, char **argv);
std::unique_ptr<TFormPeer> NewForm(TForm &owner);
std::unique_ptr<TLabelPeer> NewLabel(TLabel &owner, TFormPeer &form);
std::unique_ptr<TEditPeer> NewEdit(TEdit &owner, TFormPeer &form);
std::unique_ptr<TBitBtnPeer> NewBitBtn(TBitBtn &owner, TFormPeer &form);
std::unique_ptr<TStatusBarPeer> NewStatusBar(TStatusBar &owner, TFormPeer &form);

}  // namespace backend
}  // namespace platform
