// A line edit repaints its whole text at each blink of its cursor: for a text
// of a megabyte that is a quarter of a processor while the program does
// nothing. Past a length at which a repaint stops being cheap, the cursor of
// the focused edit stays lit instead; shorter texts blink as the system says.
#pragma once

class QLineEdit;

namespace platform::qt {

// Characters above which the focused edit's cursor stops blinking.
inline constexpr int kBlinkingTextLimit = 4096;

// Call when edit gains or loses the focus and when its text changes. Only the
// focused edit blinks, so the application-wide flash time is its setting.
void UpdateCursorBlink(const QLineEdit &edit);

}  // namespace platform::qt
