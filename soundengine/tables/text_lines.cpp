/*
 * Scans zero-terminated guest texts in place to count, pick and split their lines, with both
 * copying functions writing through CopyBounded so that one place keeps the capacity rule.
 */
#include "soundengine/tables/text_lines.h"

#include "soundengine/core/engine_report.h"
#include "soundengine/tables/table_constants.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr char kLineFeed = '\n';
constexpr char kColon = ':';

const char* HostText(uint32_t text) { return reinterpret_cast<const char*>(GuestRecord<uint8_t>(text)); }

// Copies length bytes and a terminator into out, cut to capacity - 1.
void CopyBounded(const char* from, size_t length, uint32_t out, uint32_t capacity) {
  // There is no room for even a terminator, and going on would wrap capacity - 1 to 4294967295.
  if (capacity == 0u) {
    ReportEngineErrorWithValue(kReportWarning, kTextTextLineCut.address(), capacity);
    return;
  }
  // The terminator needs a byte of its own: with a capacity of 8, length 7 fits and length 8 is
  // cut to 7.
  if (length >= capacity) {
    ReportEngineErrorWithValue(kReportWarning, kTextTextLineCut.address(), capacity);
    length = capacity - 1u;
  }
  char* to = reinterpret_cast<char*>(GuestRecord<uint8_t>(out));
  std::memcpy(to, from, length);
  to[length] = '\0';
}

}  // namespace

uint32_t CountTextLines(uint32_t text) {
  if (text == 0u) return 0;
  const char* s = HostText(text);
  const size_t length = std::strlen(s);
  if (length == 0u) return 0;
  uint32_t feeds = 0;
  for (size_t i = 0; i < length; ++i) feeds += s[i] == kLineFeed ? 1u : 0u;
  // "a\nb" has one feed and "a\nb\n" has two, yet both count as 2 lines.
  return s[length - 1] == kLineFeed ? feeds : feeds + 1u;
}

void CopyTextLine(uint32_t text, uint32_t line, uint32_t out, uint32_t capacity) {
  const char* s = HostText(text);
  // Stops just past the feed that ends the previous line, or at the terminator when the text has
  // fewer lines, which copies out an empty line.
  for (uint32_t passed = 0; passed < line && *s != '\0'; ++s) passed += *s == kLineFeed ? 1u : 0u;
  CopyBounded(s, std::strcspn(s, "\n"), out, capacity);
}

void TakeTokenBeforeColon(uint32_t line, uint32_t name, uint32_t name_capacity, uint32_t value,
                          uint32_t value_capacity) {
  const char* s = HostText(line);
  const size_t name_length = std::strcspn(s, ":");
  CopyBounded(s, name_length, name, name_capacity);
  const char* rest = s + name_length;
  while (*rest == kColon) ++rest;
  // "vol::3:x" gives the name "vol" and the value "3"; a line without a colon gives an empty
  // value.
  CopyBounded(rest, std::strcspn(rest, ":"), value, value_capacity);
}

std::span<const GuestFunctionDef> TextLineGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CountTextLines), GUEST_FUNCTION(CopyTextLine), GUEST_FUNCTION(TakeTokenBeforeColon)};
  return functions;
}

}  // namespace korvend::soundengine
