// The application's title, made once from the program file's name: the
// caption of every error report and the name the desktop groups it under.
#pragma once

#include <QString>

namespace platform {

// The file name without its folder, cut at its first ".", with every
// character after the first lower-cased; characters are taken whole.
// "/opt/SAMPLE.V2.EXE" gives "Sample", "probe.exe" gives "probe".
QString ApplicationTitle(const QString &executablePath);

}  // namespace platform
