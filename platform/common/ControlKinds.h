// The kinds of control a design can name, listed once: a form's table of
// published fields holds members of exactly these kinds (TPublished), and the
// form makes exactly these when it loads a design (TForm). A kind added here
// and not given its rules in TForm.cpp does not build.
#pragma once

#include "TBitBtn.h"
#include "TEdit.h"
#include "TLabel.h"
#include "TStatusBar.h"

namespace platform {

template <class... Kinds>
struct TKindList {};

using TControlKinds = TKindList<TLabel, TEdit, TBitBtn, TStatusBar>;

}  // namespace platform
