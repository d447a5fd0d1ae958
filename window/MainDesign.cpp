// The window's design, checked against TMainForm's published table.
#include "Main.h"
#include "MainDesign.h"

namespace {

// What loading would find wrong with the design and the published table
// (FitOfDesign, whose fault LoadDesign reports), found when building instead.
static_assert(platform::FitOfDesign(main_design::kMainFormDesign, kMainFormPublished).Fits(),
              "the design does not fit TMainForm's published table: loading it would fail");
static_assert(platform::FieldsAreDesigned(main_design::kMainFormControls, kMainFormPublished),
              "every published field needs a control of its name in the design, and once only");

}  // namespace

const platform::TFormDesign &MainFormDesign() { return main_design::kMainFormDesign; }
