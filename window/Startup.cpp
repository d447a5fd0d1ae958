// Start-up: the time library is bound as the program is loaded; then the
// application with the program's pictures, the main window made hidden from
// its design, and the loop.
#include <cstdio>

#include "Exception.h"
#include "Main.h"
#include "Pictures.h"
#include "TApplication.h"

int main(int argc, char *argv[]) {
    try {
        platform::TApplication application(argc, argv, ProgramPictures());
        application.CreateForm(MainForm);
        return application.Run();
    } catch (const platform::Exception &error) {
        // A design or a picture that does not match the program is a build
        // fault, not a user's.
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        return 1;
    }
}
