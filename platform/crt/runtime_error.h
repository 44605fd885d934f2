#pragma once
// The run-time library's logic errors (a container asked to outgrow what it
// can address). Nothing in the title catches them, so raising one ends the
// program with its message.

#include <cstdint>

namespace korvend::crt {

// `message` is the guest address of the error's text.
[[noreturn]] void ThrowRuntimeError(uint32_t message);

}  // namespace korvend::crt
