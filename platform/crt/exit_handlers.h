#pragma once
// Functions that the title registers to run when it exits.

#include <cstdint>

namespace korvend::crt {

// Registers the guest function at `function`; 0 on success, -1 for address 0.
int32_t atexit(uint32_t function);

// Calls the registered functions on the calling guest thread, the last
// registered first, each once; one registered meanwhile runs too. Called
// when the title's main returns.
void RunExitHandlers();

// The C run-time's exit: runs the exit handlers, flushes the log and ends
// the process with `status`.
[[noreturn]] void exit(int32_t status);

}  // namespace korvend::crt
