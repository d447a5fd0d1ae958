// Control hints: every control has a Hint; an empty one means the parent's
// counts, up to the form.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class TControl;

// What follows the first "|" of hint, or the whole hint when it has none.
// UTF-8: no byte of a multi-byte character is ever "|".
std::string GetLongHint(std::string_view hint);

// The first non-empty Hint from control up through its parents; empty when
// there is none or control is null.
std::string HintOf(const TControl *control);

}  // namespace platform
