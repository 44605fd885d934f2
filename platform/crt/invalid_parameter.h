#pragma once
// The C run-time's invalid-parameter hook: the checked functions (strcpy_s
// among them) call it before they return an error code.

namespace korvend::crt {

// `function` is the run-time function, `problem` says which argument failed.
using InvalidParameterHook = void (*)(const char* function, const char* problem);

// Installs `hook` (null: the default, which logs the trap and returns) and
// returns the one it replaced. Safe from any thread.
InvalidParameterHook SetInvalidParameterHook(InvalidParameterHook hook);

void ReportInvalidParameter(const char* function, const char* problem);

}  // namespace korvend::crt
