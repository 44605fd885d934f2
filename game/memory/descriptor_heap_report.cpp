/*
 * Walks the heap's block list to count it for the statistics record or to format it as text lines.
 * The counts go into the heap object itself, and callers get the guest address of the record
 * inside it, so its numbers date from the last DescriptorHeapStats call. In guest-heap-check
 * builds either walk is preceded by a verification that also empties the quarantine.
 */
#include "game/memory/descriptor_heap.h"
#include "game/memory/descriptor_heap_nodes.h"
#include "game/memory/image_constants_descriptor_heap.h"
#include "generated/default/guest_string.h"
#include "platform/runtime/logging.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>

#ifdef KORVEND_GUEST_HEAP_CHECK
#include "game/memory/descriptor_heap_guard.h"
#endif

namespace korvend::core {

uint32_t DescriptorHeapStats(uint32_t object) {
#ifdef KORVEND_GUEST_HEAP_CHECK
  // Has to run before the count: blocks in the quarantine are still marked in use and would be
  // added to the used bytes.
  CheckDescriptorHeapWalk(object);
#endif
  DescriptorHeap& heap = DescriptorHeapAt(object);
  // Counted afresh: a second query must not add the blocks twice.
  heap.size_classes = HeapSizeClassCounts{};
  uint32_t used_blocks = 0;
  uint32_t used_bytes = 0;
  uint32_t free_bytes = 0;
  uint32_t largest_free = 0;
  // One used block of 128 bytes and free ones of 64 and 256 give 128 used bytes, 320 free and a
  // largest free block of 256.
  for (uint32_t node = LinksAt(heap.block_list).next; node != heap.block_list; node = NodeAt(node).next) {
    const HeapBlock& block = NodeAt(node).block;
    if (IsHeapBlockInUse(block)) {
      ++used_blocks;
      used_bytes += block.size;
    } else {
      free_bytes += block.size;
      largest_free = std::max<uint32_t>(largest_free, block.size);
    }
    CountHeapBlock(block, heap.size_classes);
  }
  HeapStats& stats = heap.stats;
  stats.name = heap.name;
  stats.usable_size = heap.usable_end - heap.usable_start;
  stats.heap_size = heap.usable_end - heap.usable_start;
  stats.used_blocks = used_blocks;
  stats.used_bytes = used_bytes;
  // The query starts its peak from zero, so it is the used bytes it counts.
  stats.peak_used_bytes = used_bytes;
  stats.largest_free_block = largest_free;
  stats.descriptor_free_bytes = free_bytes;
  return DescriptorHeapStatsRecord(object);
}

uint32_t DescriptorHeapStatsRecord(uint32_t heap) { return heap + offsetof(DescriptorHeap, stats); }

uint32_t DescriptorHeapSizeClasses(uint32_t heap) { return heap + offsetof(DescriptorHeap, size_classes); }

std::vector<std::string> DescriptorHeapDumpLines(uint32_t object) {
#ifdef KORVEND_GUEST_HEAP_CHECK
  CheckDescriptorHeapWalk(object);
#endif
  const DescriptorHeap& heap = DescriptorHeapAt(object);
  std::vector<std::string> lines;
  // The format string comes from guest memory, so fmt can check it against the arguments only at
  // run time.
  lines.push_back(fmt::format(fmt::runtime(ReadGuestString(kDescriptorHeapDumpHeader.address())),
                              HeapNameText(heap.name), uint32_t{heap.usable_start},
                              heap.usable_end - heap.usable_start));
  uint32_t index = 0;
  for (uint32_t node = LinksAt(heap.block_list).next; node != heap.block_list; node = NodeAt(node).next) {
    lines.push_back(FormatHeapBlock(NodeAt(node).block, index++));
  }
  return lines;
}

void DescriptorHeapDumpOp(uint32_t heap, uint32_t /*stream*/) {
  for (const std::string& line : DescriptorHeapDumpLines(heap)) {
    VELA_LOG("core", spdlog::level::info, "{}", line);
  }
}

}  // namespace korvend::core
