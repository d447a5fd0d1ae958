// What the web backend's peers share, and what its tests' driver reads: every
// peer draws one element of the page, known by a handle (page.js keeps the
// elements), and the page's events wait in one queue that the message loop
// takes one message at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Backend.h"
#include "PageProtocol.h"
#include "Picture.h"
#include "TControl.h"

namespace platform::web {

// An element of the page; 0 is none.
using Handle = int;

// A text the page made on the program's heap (ctPage.newText), taken over
// and freed.
std::string TakeText(char *text);

// The picture's pixels as a canvas takes them: red, green, blue and alpha
// bytes, row by row from the top.
std::vector<std::uint8_t> RgbaBytes(const TPicture &picture);

// One round of the program's loop: every waiting message, taken and
// dispatched one at a time, then the idle step. Returns false, the idle step
// left out, in the round that found the loop told to end.
bool ProcessMessages();
// Sleeps until a message is waiting or timeoutMs have passed (negative: no
// limit); the page runs its events meanwhile.
void WaitForMessage(int timeoutMs);
// Lets the page paint once: returns after the browser's next frame.
void WaitForFrame();

// The neutral control a handle's element draws, or null.
TControl *ControlOf(Handle handle);
// The element that draws control (for a form: its outer element).
Handle HandleOf(const TControl &control);
// The element a form's controls are placed on, which scrolls.
Handle ClientOf(const backend::TFormPeer &form);
// A message about the form itself: its client area resized (Resized), or a
// click on one of its caption-bar boxes (CloseBox, MinimizeBox, MaximizeBox).
void DeliverToForm(TControl &form, MessageKind kind);

}  // namespace platform::web
