// What the scripts that check the installed program expect of its window,
// read from the design:
//   main_form_design bounds  the outer rectangle, "left top width height";
//   main_form_design named   each field and button in the order the design
//                            makes them, as a screen reader should read it:
//                            "TEdit|name|description" or "TBitBtn|...", the
//                            name a field's label caption, a button's own,
//                            the description its hint.
#include <cstdio>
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

void Print(std::string_view kind, std::string_view name, std::string_view description) {
    std::printf("%.*s|%.*s|%.*s\n", static_cast<int>(kind.size()), kind.data(), static_cast<int>(name.size()),
                name.data(), static_cast<int>(description.size()), description.data());
}

}  // namespace

int main(int argc, char **argv) {
    const std::string what = argc == 2 ? argv[1] : "";
    const platform::TFormDesign &design = MainFormDesign();
    if (what == "bounds") {
        std::printf("%d %d %d %d\n", design.Bounds.Left, design.Bounds.Top, design.Bounds.Width, design.Bounds.Height);
    } else if (what == "named") {
        for (const platform::TControlDesign &row : design.Controls) {
            if (row.Kind == "TEdit") Print(row.Kind, LabelOf(row.Name), row.Hint);
            if (row.Kind == "TBitBtn") Print(row.Kind, row.Text, row.Hint);
        }
    } else {
        std::fprintf(stderr, "usage: main_form_design bounds|named\n");
        return 2;
    }
    return 0;
}
