/*
 * Walks an inline heap's block list and reports on it, as numbers or as text. Both walks start at
 * the head's next link and end when a link leads back to head_address, so the list must not change
 * meanwhile. InlineHeapStats leaves its totals in a record inside the heap, while InlineHeapDump
 * logs the lines built by InlineHeapDumpLines.
 */
#include "game/memory/image_constants_heap.h"
#include "game/memory/inline_heap.h"
#include "game/memory/inline_heap_lists.h"
#include "generated/default/guest_string.h"
#include "platform/crt/memory_functions.h"
#include "platform/runtime/logging.h"

#include <fmt/format.h>

#include <algorithm>

#ifdef KORVEND_GUEST_HEAP_CHECK
#include "game/memory/inline_heap_guard.h"
#endif

namespace korvend::core {
namespace {

std::string_view FormatOf(const ImageConstant<HeapFormat>& format) { return ReadGuestString(format.address()); }

// Tag 0 gives empty text and is never read as an address.
std::string_view TagText(uint32_t tag) { return tag ? ReadGuestString(tag) : ""; }

std::string DescribeBlock(const InlineHeap& heap, uint32_t header, uint32_t index) {
  const InlineBlockHeader& block = HeaderAt(header);
  uint32_t extent = BlockExtent(heap, header);
  if (block.flags & kBlockInUse) {
    // The format string is known only at run time, so a mismatch with the arguments shows up here
    // as an fmt exception; their order must suit the image's text.
    return fmt::format(fmt::runtime(FormatOf(kInlineHeapDumpUsedLine)), index, header, extent,
                       uint32_t{block.requested_size}, TagText(block.owner_tag), uint32_t{block.sequence},
                       (block.marker & 1) ? '*' : ' ');
  }
  return fmt::format(fmt::runtime(FormatOf(kInlineHeapDumpFreeLine)), index, header, extent,
                     uint32_t{block.next_free}, uint32_t{block.prev_free});
}

}  // namespace

uint32_t InlineHeapStats(uint32_t heap_address) {
#ifdef KORVEND_GUEST_HEAP_CHECK
  CheckInlineHeapWalk(heap_address);
#endif
  InlineHeap& heap = InlineHeapAt(heap_address);
  HeapStats& stats = heap.stats;
  // Clears from heap_size to the end of the record; whatever lies in front of it is kept.
  crt::memset(heap_address + offsetof(InlineHeap, stats) + offsetof(HeapStats, heap_size), 0,
              sizeof(HeapStats) - offsetof(HeapStats, heap_size));
  stats.name = heap.name;
  uint32_t used = 0;
  uint32_t free_blocks = 0;
  uint32_t free_bytes = 0;
  uint32_t largest = 0;
  // Free blocks of 64 and 256 bytes and one used block give used 1, free_blocks 2, free_bytes 320
  // and largest 256. An empty list leaves all four at 0.
  for (uint32_t header = heap.head.next; header != heap.head_address; header = HeaderAt(header).next) {
    if (IsBlockInUse(header)) {
      ++used;
      continue;
    }
    uint32_t extent = BlockExtent(heap, header);
    ++free_blocks;
    free_bytes += extent;
    largest = std::max(largest, extent);
  }
  stats.used_blocks = used;
  stats.largest_free_block = largest;
  stats.free_blocks = free_blocks;
  stats.inline_free_bytes = free_bytes;
  stats.heap_size = heap.size;
  return InlineHeapStatsRecord(heap_address);
}

uint32_t InlineHeapStatsRecord(uint32_t heap) { return heap + offsetof(InlineHeap, stats); }

std::vector<std::string> InlineHeapDumpLines(uint32_t heap_address, bool skip_marked) {
#ifdef KORVEND_GUEST_HEAP_CHECK
  CheckInlineHeapWalk(heap_address);
#endif
  const InlineHeap& heap = InlineHeapAt(heap_address);
  std::string_view name = HeapNameText(heap.name);
  std::vector<std::string> lines;
  lines.push_back(fmt::format(fmt::runtime(FormatOf(kInlineHeapDumpHeader)), name, uint32_t{heap.base},
                              uint32_t{heap.size}));
  uint32_t index = 0;
  // The index advances in the loop header, so skipped blocks count too: with the middle one of
  // three skipped, the lines show 0 and 2.
  for (uint32_t header = heap.head.next; header != heap.head_address; header = HeaderAt(header).next, ++index) {
    bool marked_used = IsBlockInUse(header) && (HeaderAt(header).marker & 1);
    if (skip_marked && marked_used) continue;
    lines.push_back(DescribeBlock(heap, header, index));
  }
  lines.push_back(fmt::format(fmt::runtime(FormatOf(kInlineHeapDumpTrailer)), name));
  return lines;
}

void InlineHeapDump(uint32_t heap, uint32_t /*stream*/, uint32_t skip_marked) {
  for (const std::string& line : InlineHeapDumpLines(heap, skip_marked != 0)) {
    // Passed as an argument, so braces in a name or tag are not taken for format fields.
    VELA_LOG("core", spdlog::level::info, "{}", line);
  }
}

}  // namespace korvend::core
