// The program's own start-up on Windows (application, main window from its
// design, the show with its MkTime run), ending once the window has been
// painted.
#include <cstdio>

#include "Main.h"
#include "Pictures.h"
#include "TApplication.h"
#include "PaintedQuitsWin32.h"

int main(int argc, char *argv[]) {
    platform::TApplication application(argc, argv, ProgramPictures());
    application.CreateForm(MainForm);
    // Run shows the window (its show event runs MkTime first) and paints it.
    QuitWhenPainted();
    application.Run();
    // The start-up MkTime must have filled the date serial before the window showed.
    if (MainForm->edDateTime->Text().empty()) {
        std::fputs("MkTime did not run at start-up\n", stderr);
        return 1;
    }
    return 0;
}
