#pragma once
// Texts of the title image that the heap classes use: the tags that mark
// free and sentinel blocks, the names that select a heap's memory class, and
// the formats of the heap dumps.

#include "game/core/image_text.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstddef>

namespace korvend::core {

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
