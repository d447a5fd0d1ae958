// Making the Qt application object without a signal on failure: when no
// window system can be opened (no display reachable, an unknown -platform),
// Qt ends the process by abort(); here it ends with one line on stderr and
// exit code 1 instead.
#pragma once

#include <QApplication>
#include <memory>

namespace platform::qt {

// The QApplication for argc and argv. Qt's messages while it starts are held
// back: on success they go on to the previous message handler as they came;
// on a fatal one the process prints "<title>: cannot start: <reason>", the
// title being the one the window would have had, and exits with code 1.
std::unique_ptr<QApplication> StartApplication(int &argc, char **argv);

}  // namespace platform::qt
