// What the scripts that check the installed program expect of its window,
// read from the design:
//   main_form_design bounds  the outer rectangle, "left top width height";
//   main_form_design named   each field and button in the order the design
//                            makes them, as a screen reader should read it:
//                            "TEdit|name|description" or "TBitBtn|...", the
//                            name a field's label caption, a button's own,
//                            the description its hint.
//   main_form_design json    the same controls as one JSON object, for the
//                            page's tests under Node: {"named": [{"kind",
//                            "name", "description", "tabOrder", "readOnly"},
//                            ...]}, a tabOrder of -1 for none.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "Main.h"

namespace {

// The caption of the label that names the field, or "".
std::string_view LabelOf(std::string_view field) {
    for (const platform::TControlDesign &row : MainFormDesign().Controls)
        if (row.Kind == "TLabel" && row.FocusControl == field) return row.Text;
    return {};
}

// The name a screen reader reads of a field (its label's caption) or of a
// button (its own); none for a control it reads no name of.
std::optional<std::string_view> NameOf(const platform::TControlDesign &row) {
    if (row.Kind == "TEdit") return LabelOf(row.Name);
    if (row.Kind == "TBitBtn") return row.Text;
    return std::nullopt;
}

void Print(std::string_view kind, std::string_view name, std::string_view description) {
    std::printf("%.*s|%.*s|%.*s\n", static_cast<int>(kind.size()), kind.data(), static_cast<int>(name.size()),
                name.data(), static_cast<int>(description.size()), description.data());
}

// A JSON string of UTF-8 text: quotes, backslashes and control characters
// escaped, every other byte as it is.
std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

void PrintJson(const platform::TFormDesign &design) {
    std::string out = "{\"named\": [";
    const char *separator = "\n  ";
    for (const platform::TControlDesign &row : design.Controls) {
        const std::optional<std::string_view> name = NameOf(row);
        if (!name) continue;
        out += separator;
        out += "{\"kind\": " + JsonString(row.Kind);
        out += ", \"name\": " + JsonString(*name);
        out += ", \"description\": " + JsonString(row.Hint);
        out += ", \"tabOrder\": " + std::to_string(row.TabOrder);
        out += std::string(", \"readOnly\": ") + (row.ReadOnly ? "true" : "false") + "}";
        separator = ",\n  ";
    }
    out += "\n]}\n";
    std::fputs(out.c_str(), stdout);
}

}  // namespace

int main(int argc, char **argv) {
    const std::string what = argc == 2 ? argv[1] : "";
    const platform::TFormDesign &design = MainFormDesign();
    if (what == "bounds") {
        std::printf("%d %d %d %d\n", design.Bounds.Left, design.Bounds.Top, design.Bounds.Width, design.Bounds.Height);
    } else if (what == "named") {
        for (const platform::TControlDesign &row : design.Controls) {
            if (const std::optional<std::string_view> name = NameOf(row)) Print(row.Kind, *name, row.Hint);
        }
    } else if (what == "json") {
        PrintJson(design);
    } else {
        std::fprintf(stderr, "usage: main_form_design bounds|named|json\n");
        return 2;
    }
    return 0;
}
