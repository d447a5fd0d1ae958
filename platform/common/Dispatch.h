// Every call from the window system into program code (a click, a show event,
// the idle step) goes through Dispatch, so that no exception ever unwinds
// through toolkit or system code.
#pragma once

#include <functional>

namespace platform {

// Runs handler. Whatever it throws goes to the application's error report
// (or to stderr when there is no application); Dispatch itself never throws.
void Dispatch(const std::function<void()> &handler) noexcept;

}  // namespace platform
