// Start-up: the time library is bound as the program is loaded; then the
// application, the main window made hidden from its design, and the loop.
#include <cstdio>

#include "Exception.h"
#include "Main.h"
#include "TApplication.h"

int main(int argc, char *argv[]) {
    platform::TApplication application(argc, argv);
    try {
        application.CreateForm(MainForm);
    } catch (const platform::Exception &error) {
        // A design that does not match its form is a build fault, not a user's.
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        return 1;
    }
    return application.Run();
}
