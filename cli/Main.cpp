// convert-test: the window's three commands on the command line, for one
// record or for a batch of them, over the same core and the same library.
#include <cstdio>
#include <cstring>
#include <exception>

#include "Program.h"
#if defined(_WIN32)
#include "Sweep.h"
#endif
#include "Subcommand.h"
#include "System.h"

int main(int argc, char **argv) {
    try {
#if defined(_WIN32)
        // check's worker processes: the program started by itself, never by a user.
        if (argc == 2 && std::strcmp(argv[1], check::kWorkerArgumentText) == 0) return check::RunWorker();
#endif
        cli::system::PrepareStreams();
        return cli::RunProgram(cli::system::Arguments(argc, argv));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "convert-test: %s\n", e.what());
        return cli::kUsageError;
    }
}
