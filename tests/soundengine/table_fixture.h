#pragma once
// Column-table tests: an engine heap as the tables' allocator and guest room
// for the images the table writer builds.

#include "soundengine/core/engine_heap.h"
#include "soundengine/tables/column_table.h"
#include "tests/soundengine/engine_fixture.h"
#include "tools/column_table_writer.h"

#include <cstring>
#include <vector>

namespace korvend::soundengine::test {

class TableTest : public EngineTest {
 protected:
  static constexpr uint32_t kHeapBytes = 0x8000;
  static constexpr uint32_t kImageBytes = 0x8000;

  TableTest() : heap_room_(kHeapBytes + 8), image_room_(kImageBytes) {
    heap_ = CreateEngineHeapInBuffer((heap_room_.address() + 7u) & ~7u, kHeapBytes);
  }
  // The bytes placed so that they end where the image room ends.
  uint32_t Place(const std::vector<uint8_t>& bytes) {
    const uint32_t at = image_room_.address() + kImageBytes - static_cast<uint32_t>(bytes.size());
    std::memcpy(GuestRecord<uint8_t>(at), bytes.data(), bytes.size());
    return at;
  }
  uint32_t Open(const std::vector<uint8_t>& bytes, uint32_t mode = 1) {
    return OpenColumnTable(heap_, mode, Place(bytes), static_cast<uint32_t>(bytes.size()));
  }
  int32_t HeapUsed() const { return GuestRecord<EngineHeap>(heap_)->used; }
  uint32_t Key(const char* text) {
    const uint32_t at = image_room_.address();
    std::memcpy(GuestRecord<char>(at), text, std::strlen(text) + 1);
    return at;
  }
  static std::string HostText(uint32_t text) { return text != 0u ? GuestRecord<const char>(text) : "(null)"; }

  GuestStackScratch heap_room_;
  GuestStackScratch image_room_;
  uint32_t heap_ = 0;
};

}  // namespace korvend::soundengine::test
