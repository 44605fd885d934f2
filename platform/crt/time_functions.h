#pragma once
// The C run-time's 64-bit calendar time.

#include <cstdint>

namespace korvend::crt {

// Seconds since 1970-01-01 00:00 UTC; also stored as a big-endian 64-bit
// value at guest `out` when it is not 0.
int64_t time(uint32_t out);

}  // namespace korvend::crt
