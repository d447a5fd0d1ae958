// Control hints: every control of the layer has a Hint property; an empty one
// means the parent's counts.
#pragma once

#include <QString>

class QWidget;

namespace platform {

// What follows the first "|" of hint, or the whole hint when it has none.
QString GetLongHint(const QString &hint);

// The first non-empty Hint from widget up through its parents to its window;
// empty when there is none or widget is null.
QString HintOf(const QWidget *widget);

}  // namespace platform
