#include "Hint.h"

#include <QVariant>
#include <QWidget>

namespace platform {

QString GetLongHint(const QString &hint) {
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}

QString HintOf(const QWidget *widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        const QString hint = widget->property("Hint").toString();
        if (!hint.isEmpty()) return hint;
        if (widget->isWindow()) break;
    }
    return {};
}

}  // namespace platform
