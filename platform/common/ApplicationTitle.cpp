#include "ApplicationTitle.h"

#include <QDir>

namespace platform {

QString ApplicationTitle(const QString &executablePath) {
    // The system's own separators: "/" here, "\" and "/" on Windows.
    const QString native = QDir::fromNativeSeparators(executablePath);
    QString name = native.mid(native.lastIndexOf(u'/') + 1);
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) name.truncate(dot);
    if (name.isEmpty()) return name;
    // The first character may be a surrogate pair: keep it whole.
    const qsizetype first = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}

}  // namespace platform
