#pragma once
// printf-style text drawn at the pen of the current DrawState.

#include "platform/crt/formatting.h"

#include <array>
#include <cstdint>

namespace korvend::text {

using crt::FormatArg;
using crt::FormatArgs;

// Formats guest text `format` with `args` into the DrawState's narrow text
// (at most 1,023 bytes; longer text is cut), widens it into its wide text
// and draws that with DrawTextString. Bytes that are neither UTF-8 nor
// Shift-JIS end the text there (logged).
void DrawTextFormatV(uint32_t format, FormatArgs args);

template <typename... Args>
void DrawTextFormat(uint32_t format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  DrawTextFormatV(format, list);
}

}  // namespace korvend::text
