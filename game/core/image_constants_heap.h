#pragma once
// Texts of the title image that the heap classes use: the tags that mark
// free and sentinel blocks, the names that select a heap's memory class, and
// the formats of the heap dumps.

#include "generated/default/guest_global.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace korvend::core {

// A zero-terminated text in a field of fixed width.
template <size_t N>
using ImageText = std::array<char, N>;

template <size_t N>
consteval ImageText<N> MakeImageText(std::string_view text) {
  if (text.size() >= N) throw "image text does not fit its field";
  ImageText<N> field{};
  for (size_t i = 0; i < text.size(); ++i) field[i] = text[i];
  return field;
}

using HeapLabel = ImageText<32>;
using HeapFormat = ImageText<96>;

// Owner tags of the blocks that no caller owns. The free tag sits in the 12
// bytes between the two heap class tables of the image.
extern ImageConstant<ImageText<12>> kFreeBlockTag;
extern ImageConstant<HeapLabel> kSentinelTag;

// A heap whose name equals entry i gets memory class i + 1; any other name
// gets class 0.
constexpr size_t kMemoryClassNameCount = 8;
extern ImageConstant<std::array<HeapLabel, kMemoryClassNameCount>> kMemoryClassNames;

// Dump formats (fmt syntax). Block line: index, "U"/"F", start, size,
// alignment, sequence number, owner name.
extern ImageConstant<HeapFormat> kHeapBlockLineFormat;
// Inline heap dump: header (name, base, size); used block (index, header,
// extent, requested size, owner name, sequence number, marker character);
// free block (index, header, extent, next free, previous free); trailer (name).
extern ImageConstant<HeapFormat> kInlineHeapDumpHeader;
extern ImageConstant<HeapFormat> kInlineHeapDumpUsedLine;
extern ImageConstant<HeapFormat> kInlineHeapDumpFreeLine;
extern ImageConstant<HeapFormat> kInlineHeapDumpTrailer;

}  // namespace korvend::core
