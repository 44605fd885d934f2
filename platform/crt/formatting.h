#pragma once
// The C run-time's bounded formatting over guest memory.
//
// Guest callers hand their values over as a typed list instead of C
// variable arguments, so a conversion can check what it is given: an integer
// (a guest address counts as one), a double, or the guest address of a
// string. Format text may come from data files, so it is never trusted: `%n`
// is refused, a conversion whose argument is missing or of another kind
// writes nothing and is logged, and nothing is written outside the buffer.

#include <concepts>
#include <cstdint>
#include <span>

namespace korvend::crt {

struct FormatArg {
  enum class Kind : uint8_t { kInteger, kDouble, kString };

  Kind kind = Kind::kInteger;
  uint64_t integer = 0;  // sign-extended from a signed source; a string's guest address
  double real = 0.0;

  FormatArg() = default;
  template <std::integral T>
  FormatArg(T value) : kind(Kind::kInteger), integer(static_cast<uint64_t>(static_cast<int64_t>(value))) {
    if constexpr (std::is_unsigned_v<T>) integer = static_cast<uint64_t>(value);
  }
  template <std::floating_point T>
  FormatArg(T value) : kind(Kind::kDouble), real(static_cast<double>(value)) {}

  // The zero-terminated text at guest address `address` (0 prints "(null)").
  static FormatArg String(uint32_t address) {
    FormatArg arg;
    arg.kind = Kind::kString;
    arg.integer = address;
    return arg;
  }
};

using FormatArgs = std::span<const FormatArg>;

// Formats `format` (guest text) into the `size` bytes at guest `buffer`:
// at most `size` characters, a terminator only when there is room for it.
// Returns the length of the text when it is `size` characters or fewer,
// otherwise a negative value (the first `size` characters are written).
// Conversions: d i u x X o c s f e E g G p %, with the flags - + space # 0,
// a width and a precision (digits or *), and the sizes h, l, ll and I64.
// A null format, or a null buffer with a size, goes through the
// invalid-parameter hook and gives -1 without writing.
int32_t _vsnprintf(uint32_t buffer, uint32_t size, uint32_t format, FormatArgs args);

}  // namespace korvend::crt
