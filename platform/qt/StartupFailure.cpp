#include "StartupFailure.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ApplicationTitle.h"

namespace platform::qt {
namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category, file, function;
    int line;
    QString text;
};

std::vector<HeldMessage> &Held() {
    static std::vector<HeldMessage> held;
    return held;
}

std::string &ProgramName() {
    static std::string name;
    return name;
}

// The first message from the platform plugins says why none could start
// ("could not connect to display :99"); Qt's closing fatal message only says
// that none did, over several lines.
QString Reason(const QString &fatal) {
    for (const HeldMessage &message : Held())
        if (message.type != QtDebugMsg && message.type != QtInfoMsg &&
            message.category.rfind("qt.qpa", 0) == 0 && !message.text.isEmpty())
            return message.text;
    return fatal.section(u'\n', 0, 0);
}

void HoldMessage(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtFatalMsg) {
        QString reason = Reason(text).simplified();
        if (reason.endsWith(QStringLiteral(" in \"\""))) reason.chop(6);  // the plugin path, when it is Qt's own
        if (reason.isEmpty()) reason = QStringLiteral("no window system could be opened");
        if (reason.endsWith(QStringLiteral("display")) && qEnvironmentVariableIsEmpty("DISPLAY"))
            reason += QStringLiteral(" (DISPLAY is not set)");
        std::fprintf(stderr, "%s: cannot start: %s\n", ProgramName().c_str(), reason.toLocal8Bit().constData());
        std::fflush(stderr);
        // Nothing of the program has run yet, so nothing is lost by ending here.
        std::_Exit(1);
    }
    Held().push_back({type, context.category ? context.category : "", context.file ? context.file : "",
                      context.function ? context.function : "", context.line, text});
}

}  // namespace

std::unique_ptr<QApplication> StartApplication(int &argc, char **argv) {
    // The name the window's title and taskbar entry take (ApplicationTitle.h),
    // from the program file's name as the command started it: Qt knows no
    // other before its application object exists.
    const std::string file = argc > 0 && argv[0] != nullptr ? argv[0] : "ConvertTest";
    ProgramName() = ApplicationTitle(FileNameOf(file, "/"), [](std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdString();
    });

    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage &message : Held()) {
        const QMessageLogContext context(message.file.c_str(), message.line, message.function.c_str(),
                                         message.category.c_str());
        previous(message.type, context, message.text);
    }
    Held().clear();
    return application;
}

}  // namespace platform::qt
