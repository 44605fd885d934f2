#include "soundengine/sample/memory_reader.h"

#include "generated/default/guest_thread.h"
#include "soundengine/decoders/stream_header.h"
#include "soundengine/sample/sample_readers.h"
#include "soundengine/stream/span_queue.h"
#include "soundengine/tables/column_table.h"

namespace korvend::soundengine {
namespace {

constexpr uint32_t kTableModeMemory = 2;
constexpr uint32_t kRegionColumn = 0;
constexpr uint32_t kLoopColumn = 1;
constexpr uint32_t kFreeSide = 0;
constexpr uint32_t kVoiceSide = 1;
constexpr uint32_t kWholeSpan = 0xFFFFFFFFu;
constexpr uint32_t kAttemptsPerUpdate = 2;
constexpr uint8_t kLoopMark = 1;
constexpr uint32_t kValueBytesAt = 8;
// The header's loop word and points, as the block-stream header holds them.
constexpr size_t kHeaderLoopStart = 1;
constexpr size_t kHeaderLoopEnd = 3;

// A decoded column value: a data block's address and length, or a loop
// byte in the first byte of the value.
struct WideValue {
  uint8_t type;
  uint8_t pad[7];
  be_u32 address;  // a loop column's byte is the first of these
  be_u32 length;
};
KORVEND_RECORD_SIZE(WideValue, 16);

MemorySampleReader& Reader(uint32_t reader) { return *GuestRecord<MemorySampleReader>(reader); }

bool InsideData(const MemorySampleReader& r, uint32_t address, uint32_t length) {
  const uint64_t start = r.data;
  const uint64_t end = start + r.size;
  return address >= start && uint64_t{address} + length <= end;
}

// Fills the regions from the table's rows; false when a region's bytes lie
// outside the data.
bool ReadRows(uint32_t reader, uint32_t table, uint32_t value, uint32_t count) {
  MemorySampleReader& r = Reader(reader);
  const bool hasLoopColumn = GetColumnCount(table) >= 2;
  const WideValue& v = *GuestRecord<WideValue>(value);
  for (uint32_t row = 0; row < count; ++row) {
    GetColumnWide(table, row, kRegionColumn, value);
    if (!InsideData(r, v.address, v.length)) return false;
    r.base.regions[row].offset = uint32_t{v.address} - uint32_t{r.data};
    r.base.regions[row].size = uint32_t{v.length};
    if (!hasLoopColumn) continue;
    GetColumnWide(table, row, kLoopColumn, value);
    if (GuestRecord<uint8_t>(value + kValueBytesAt)[0] == kLoopMark) {
      r.base.loopFlag = 1;
      r.base.loopRegion = static_cast<uint16_t>(row);
    }
  }
  return true;
}

bool ReadHeaderRegions(uint32_t reader) {
  MemorySampleReader& r = Reader(reader);
  const uint32_t header = reader + static_cast<uint32_t>(offsetof(SampleReader, header));
  if (ParseStreamHeader(r.data, r.size, header) == 0u) return false;
  SampleReader& b = r.base;
  const uint32_t n = r.size;
  b.regions[0].offset = 0;
  if (uint16_t{b.header.region_count} != 0u) {
    const uint32_t s = b.header.region_values[kHeaderLoopStart];
    const uint32_t e = b.header.region_values[kHeaderLoopEnd];
    if (s > e || e > n) return false;
    b.regions[0].size = s;
    b.regions[1] = {s, e - s};
    b.regions[2] = {e, n - e};
    b.regionCount = 3;
    b.loopFlag = 1;
    b.loopRegion = 1;
  } else {
    b.regions[0].size = n;
    b.regionCount = 1;
    b.loopFlag = 0;
    b.loopRegion = 0;
  }
  return true;
}

void HandOverRegions(uint32_t reader) {
  MemorySampleReader& r = Reader(reader);
  SampleReader& b = r.base;
  const uint32_t ring = b.ring;
  const uint32_t span = reader + static_cast<uint32_t>(offsetof(SampleReader, span));
  // The free side's spans are not used: the data is handed out in place.
  ReaderRegion& taken = b.span;
  do {
    TakeSpan(ring, kFreeSide, kWholeSpan, span);
  } while (uint32_t{taken.offset} != 0u);
  if (static_cast<int32_t>(CountFreeSpanNodes(ring)) <= static_cast<int32_t>(kReaderFreeNodeReserve)) return;
  for (uint32_t attempt = 0; attempt < kAttemptsPerUpdate; ++attempt) {
    const uint32_t i = b.regionIndex;
    if (i >= b.regionCount || i >= kReaderRegionLimit) break;
    taken = {uint32_t{r.data} + b.regions[i].offset, uint32_t{b.regions[i].size}};
    AppendSpan(ring, kVoiceSide, span);
    // The index stops at the looping region; past the last it would never
    // meet the region count.
    if (b.loopFlag == 0u || i != b.loopRegion) b.regionIndex = static_cast<uint8_t>(i + 1);
  }
  if (b.regionCount == b.regionIndex) b.state = kReaderSubmitted;
}

}  // namespace

uint32_t ReadMemoryRegionTable(uint32_t reader, uint32_t countOut) {
  *GuestRecord<be_u32>(countOut) = 0u;
  MemorySampleReader& r = Reader(reader);
  SampleReader& b = r.base;
  // Most sounds in memory start with a stream header rather than a region
  // table: only data that starts with the table mark is opened as one, so
  // that the plain case reports no table refusal.
  if (r.size < 4u || *GuestRecord<be_u32>(r.data) != kColumnTableMagic) return 0;
  const uint32_t table = OpenColumnTable(b.allocator, kTableModeMemory, r.data, r.size);
  if (table == 0u) return 0;
  GuestStackScratch scratch(sizeof(WideValue));
  const uint32_t rows = GetRowCount(table);
  const uint32_t count = rows > kReaderRegionLimit ? kReaderRegionLimit : rows;
  b.loopFlag = 0;
  b.loopRegion = 0;
  const bool inside = ReadRows(reader, table, scratch.address(), count);
  DestroyColumnTable(table);
  if (!inside) {
    b.loopFlag = 0;
    b.loopRegion = 0;
    return 0;
  }
  if (b.wholeLoop == 1 && b.loopFlag == 0u) {
    b.loopFlag = 1;
    b.loopRegion = 0;
    b.regionCount = 1;
  } else {
    b.regionCount = count;
  }
  *GuestRecord<be_u32>(countOut) = uint32_t{b.regionCount};
  return 1;
}

void UpdateMemorySampleReader(uint32_t reader, uint32_t countOut) {
  SampleReader& b = Reader(reader).base;
  if (b.ring == 0u) return;
  if (b.enable == 0) b.state = kReaderIdle;
  if (b.state == kReaderRunning) {
    if (b.tablePhase == kTableUnread) {
      if (ReadMemoryRegionTable(reader, countOut) == 1u || ReadHeaderRegions(reader)) b.tablePhase = kTableSubmitting;
    }
    if (b.tablePhase == kTableSubmitting) HandOverRegions(reader);
  }
  if (b.state == kReaderSubmitted && GetQueuedLength(b.ring, kVoiceSide) == 0u) b.state = kReaderFinished;
}

std::span<const GuestFunctionDef> MemoryReaderGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION(UpdateMemorySampleReader),
                                               GUEST_FUNCTION(ReadMemoryRegionTable)};
  return functions;
}

}  // namespace korvend::soundengine
