#pragma once
// The C run-time's string functions over guest addresses.

#include <cstdint>

namespace korvend::crt {

constexpr int32_t kErrorInvalidArgument = 22;  // EINVAL
constexpr int32_t kErrorRange = 34;            // ERANGE

uint32_t strlen(uint32_t text);

// Copies `src` with its terminator into the `size` bytes at `dst`. Returns 0;
// 22 when `dst` or `src` is null or `size` is 0; 34 when `src` is longer than
// `size - 1` characters. A null `src` or a copy that does not fit leaves `dst`
// empty. Every failure goes through the invalid-parameter hook first.
int32_t strcpy_s(uint32_t dst, uint32_t size, uint32_t src);

// Compares as if both were lower-cased: negative, 0 or positive.
int32_t _stricmp(uint32_t a, uint32_t b);

// Copies `size` bytes as if through a buffer; returns dest.
uint32_t memmove(uint32_t dest, uint32_t source, uint32_t size);

// A to Z become a to z; every other value is returned as it is.
int32_t tolower(int32_t c);

}  // namespace korvend::crt
