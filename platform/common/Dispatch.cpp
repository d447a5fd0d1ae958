/*
 * Runs program code behind a barrier that turns whatever it throws into a message, which Report
 * hands to the application or, failing that, writes to stderr.
 */
#include "Dispatch.h"

#include <cstdio>
#include <exception>
#include <string>

#include "Exception.h"
#include "TApplication.h"

namespace platform {
namespace {

void Report(const std::string &message, const std::optional<TextSpan> &quoted = std::nullopt) noexcept {
    // ShowException may itself throw, and an exception leaving this noexcept function would end
    // the program through std::terminate.
    try {
        if (Application != nullptr) {
            Application->ShowException(message, quoted);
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
        Report(error.Message(), error.Quoted());
    } catch (const std::exception &error) {
        Report(error.what());
    } catch (...) {
        Report("Unknown error");
    }
}

}  // namespace platform
