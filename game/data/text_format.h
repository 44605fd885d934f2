#pragma once
// Bounded formatting into a caller's guest buffer: on-screen numbers,
// labels, file and content names.

#include "platform/crt/formatting.h"

#include <array>
#include <cstdint>

namespace korvend::data {

using crt::FormatArg;
using crt::FormatArgs;

// Formats guest text `format` with `args` into the `size` bytes at guest
// `buffer`. Returns the length of the text, or `size` when it did not fit;
// then the buffer holds its first `size - 1` characters and a terminator.
// With `size` 0 nothing is written and 0 is returned.
int32_t FormatToBufferV(uint32_t buffer, uint32_t size, uint32_t format, FormatArgs args);

template <typename... Args>
int32_t FormatToBuffer(uint32_t buffer, uint32_t size, uint32_t format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatToBufferV(buffer, size, format, list);
}

}  // namespace korvend::data
