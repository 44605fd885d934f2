// A sound data table as a sound file delivers it: whatever its bytes, the
// open either refuses the image and leaves nothing allocated, or every
// reader over its rows and columns (and one past each) stays inside the
// image; text searches agree with and without an index; the table holder's
// row readers and the text-line routines over every text hold to their
// buffers.

#include "fuzz_sound_engine.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/tables/column_table.h"
#include "soundengine/tables/table_holder.h"
#include "soundengine/tables/text_lines.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace korvend;
using namespace korvend::soundengine;

namespace {

constexpr uint32_t kHeapBytes = 0x80000;
constexpr uint32_t kRowsRead = 48;
constexpr uint32_t kColumnsRead = 24;
constexpr uint32_t kLineBytes = 128;
constexpr uint32_t kScratch = 0x1000;

uint32_t Heap() { return fuzz::SharedEngineHeap(fuzz::OutputBuffer(kHeapBytes + kScratch), kHeapBytes); }

uint32_t Scratch() { return fuzz::OutputBuffer(kScratch); }
int32_t HeapUsed() { return fuzz::EngineHeapUsed(Heap()); }

// The rows and columns read: the first few, the last and one past.
template <typename Visit>
void ForSome(uint32_t count, uint32_t first, Visit visit) {
  for (uint32_t i = 0; i < std::min(count, first); ++i) visit(i);
  if (count > first) visit(count - 1);
  visit(count);
  visit(0xFFFFFFFFu);
}

void CheckText(uint32_t text, uint32_t image, uint32_t length) {
  if (text == 0u) return;
  fuzz::CheckInside(text, std::strlen(GuestRecord<const char>(text)) + 1, image, length);
}

void LineRoutines(uint32_t text) {
  if (text == 0u) return;
  const uint32_t line = Scratch() + 64;
  const uint32_t name = line + kLineBytes;
  const uint32_t value = name + kLineBytes;
  const uint32_t lines = CountTextLines(text);
  for (uint32_t i = 0; i <= std::min(lines, 8u); ++i) {
    CopyTextLine(text, i, line, kLineBytes);
    if (std::strlen(GuestRecord<const char>(line)) >= kLineBytes) std::abort();
    TakeTokenBeforeColon(line, name, kLineBytes, value, kLineBytes);
  }
}

void ReadEverything(uint32_t table, uint32_t image, uint32_t length) {
  const uint32_t columns = GetColumnCount(table);
  const uint32_t rows = GetRowCount(table);
  const uint32_t wide = Scratch();
  ForSome(columns, kColumnsRead, [&](uint32_t c) {
    ForSome(rows, kRowsRead, [&](uint32_t r) {
      GetColumnByte(table, r, c);
      GetColumnU16(table, r, c);
      GetColumnU32(table, r, c);
      GetColumnU64(table, r, c);
      GetColumnFloat(table, r, c);
      GetColumnWide(table, r, c, wide);
      CheckText(GetColumnString(table, r, c), image, length);
    });
    FindRowByU32(table, c, 0);
  });
  // Every text of the first per-row text column found again, by the linear
  // search and then through an index.
  for (uint32_t c = 0; c < std::min(columns, kColumnsRead); ++c) {
    if (FindColumnTableRow(table, c, 0) < 0) continue;  // not a per-row text column
    for (bool indexed : {false, true}) {
      if (indexed && BuildColumnIndex(table, 0, c) == 0u) break;
      for (uint32_t r = 0; r < std::min(rows, kRowsRead); ++r) {
        const uint32_t text = GetColumnString(table, r, c);
        if (text == 0u) continue;
        const int32_t found = FindColumnTableRow(table, c, text);
        if (found < 0 || (!indexed && static_cast<uint32_t>(found) > r)) std::abort();
        // A null text compares like the empty text.
        const uint32_t same = GetColumnString(table, static_cast<uint32_t>(found), c);
        const char* found_text = same != 0u ? GuestRecord<const char>(same) : "";
        if (std::strcmp(found_text, GuestRecord<const char>(text)) != 0) std::abort();
      }
      if (indexed) ReleaseColumnIndex(table, 0);
    }
    break;
  }
}

void ReadThroughHolder(uint32_t image, uint32_t length) {
  const uint32_t holder = Scratch() + 32;
  *GuestRecord<TableHolder>(holder) = {kTableHolderTable.address(), 0u, 0u};
  if (OpenTableHolder(holder, Heap(), image, length) == 0u) return;
  const uint32_t rows = GuestRecord<TableHolder>(holder)->row_count;
  const uint32_t record = Scratch() + 512;
  ForSome(rows, kRowsRead, [&](uint32_t r) {
    if (ReadRowRecord(holder, r, record) == 1u) {
      const RowRecord& row = *GuestRecord<RowRecord>(record);
      for (uint32_t text : {uint32_t{row.name}, uint32_t{row.template_name}, uint32_t{row.extra_text}}) LineRoutines(text);
    }
    ReadDirectoryRow(holder, r, record);
  });
  CloseTableHolder(holder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize) return 0;
  const uint32_t heap = Heap();
  const int32_t used = HeapUsed();
  const uint32_t image = fuzz::PlaceInput(data, size);
  const auto length = static_cast<uint32_t>(size);
  const uint32_t table = OpenColumnTable(heap, 1, image, length);
  if (table == 0u) {
    if (HeapUsed() != used) std::abort();
  } else {
    ReadEverything(table, image, length);
    DestroyColumnTable(table);
    if (HeapUsed() != used) std::abort();
  }
  ReadThroughHolder(image, length);
  if (HeapUsed() != used) std::abort();
  if (size != 0 && std::memcmp(GuestRecord<uint8_t>(image), data, size) != 0) std::abort();
  return 0;
}
