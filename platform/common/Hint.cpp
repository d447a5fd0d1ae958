/*
 * Cuts the long part out of a hint and finds a control's effective hint by climbing its parents.
 */
#include "Hint.h"

#include "TControl.h"

namespace platform {

std::string GetLongHint(std::string_view hint) {
    const std::size_t bar = hint.find('|');
    // "Save|" gives an empty text, not "Save".
    return std::string(bar == std::string_view::npos ? hint : hint.substr(bar + 1));
}

std::string HintOf(const TControl *control) {
    for (; control != nullptr; control = control->Parent())
        if (!control->Hint().empty()) return control->Hint();
    return {};
}

}  // namespace platform
