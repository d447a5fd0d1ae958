#include "SystemSettings.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <cmath>
#include <cstdlib>

#include "DecimalSeparator.h"
#include "Geometry.h"

namespace platform::qt {

int ScreenPixelsPerInch() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return kDefaultPixelsPerInch;
    return static_cast<int>(std::lround(screen->logicalDotsPerInch()));
}

void ReadDecimalSeparator() {
    SetDecimalSeparatorFromSymbol(QLocale::system().decimalPoint().toStdString());
}

TShowRequest StartupShowRequest() {
    const char *setting = std::getenv(kShowRequestVariable);
    return ShowRequestFromSetting(setting == nullptr ? std::string_view() : setting);
}

}  // namespace platform::qt
