#pragma once
// Unrecoverable errors: the message goes to standard error and to the log,
// then the process aborts so that a debugger or a death test sees it.

#include <fmt/format.h>

#include <string_view>

namespace vela {

[[noreturn]] void FatalError(std::string_view message);

template <typename... Args>
[[noreturn]] void FatalError(fmt::format_string<Args...> format, Args&&... args) {
  FatalError(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
}

}  // namespace vela
