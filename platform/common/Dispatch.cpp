#include "Dispatch.h"

#include <cstdio>
#include <exception>
#include <string>

#include "Exception.h"
#include "TApplication.h"

namespace platform {
namespace {

void Report(const std::string &message) noexcept {
    try {
        if (Application != nullptr) {
            Application->ShowException(message);
            return;
        }
    } catch (...) {
        // The report itself failed (out of memory, say): fall through to stderr.
    }
    std::fputs(message.c_str(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace

void Dispatch(const std::function<void()> &handler) noexcept {
    try {
        if (handler) handler();
    } catch (const Exception &error) {
        Report(error.Message());
    } catch (const std::exception &error) {
        Report(error.what());
    } catch (...) {
        Report("Unknown error");
    }
}

}  // namespace platform
