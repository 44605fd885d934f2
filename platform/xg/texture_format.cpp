/*
 * Maps a texel format number to its storage size through a small constant table.
 */
#include "platform/xg/texture_format.h"

#include <array>

namespace korvend::xg {
namespace {

struct FormatEntry {
  uint32_t number;
  TexelFormat format;
};

// The array size has to match the rows: a larger one would leave zeroed entries at the end, and
// number 0 would then be found as a format of 0 bytes.
constexpr std::array<FormatEntry, 15> kFormats{{
    {0x02, {1, false}},   // 8
    {0x03, {2, false}},   // 1_5_5_5
    {0x06, {4, false}},   // 8_8_8_8
    {0x0A, {2, false}},   // 8_8
    {0x0F, {2, false}},   // 4_4_4_4
    {0x12, {8, true}},    // DXT1
    {0x13, {16, true}},   // DXT2/3
    {0x14, {16, true}},   // DXT4/5
    {0x16, {4, false}},   // 24_8 depth
    {0x18, {2, false}},   // 16 depth
    {0x1C, {4, false}},   // 16_16, expanded
    {0x1D, {8, false}},   // 16_16_16_16, expanded
    {0x20, {8, false}},   // 16_16_16_16 float (the point-filtered view)
    {0x24, {4, false}},   // 32 float
    {0x26, {16, false}},  // 32_32_32_32 float
}};

}  // namespace

// Expects a number already masked by FormatNumber; a full code such as 0x106 matches no entry,
// although its number 0x06 does.
std::optional<TexelFormat> FindTexelFormat(uint32_t format_number) {
  for (const FormatEntry& entry : kFormats) {
    if (entry.number == format_number) return entry.format;
  }
  return std::nullopt;
}

}  // namespace korvend::xg
