// convert-test: the window's three commands on the command line, for one
// record or for a batch of them, over the same core and the same library.
#include <cstdio>
#include <exception>

#include "Program.h"
#include "Subcommand.h"
#include "System.h"

int main(int argc, char **argv) {
    try {
        cli::system::PrepareStreams();
        return cli::RunProgram(cli::system::Arguments(argc, argv));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "convert-test: %s\n", e.what());
        return cli::kUsageError;
    }
}
