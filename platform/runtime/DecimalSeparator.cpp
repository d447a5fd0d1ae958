#include "DecimalSeparator.h"

#include "Utf8.h"

namespace platform {
namespace {

std::string &Separator() {
    static std::string separator = ".";
    return separator;
}

}  // namespace

const std::string &DecimalSeparator() { return Separator(); }

std::string DecimalSeparatorFromSymbol(std::string_view symbol) {
    if (symbol.empty() || WellFormedCharacterLength(symbol) != symbol.size()) return ".";
    return std::string(symbol);
}

void SetDecimalSeparatorFromSymbol(std::string_view symbol) {
    Separator() = DecimalSeparatorFromSymbol(symbol);
}

}  // namespace platform
