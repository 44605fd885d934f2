/*
 * Streams a sample file into the span queue in two rounds. SetStreamSampleFile queues the start of
 * the file, and ReadRegionTable finds the regions in the first span that arrives.
 * RestartFeederForRegions then empties feeder and queue, after which SubmitRegion requests the
 * regions themselves. UpdateStreamSampleReader drives all of this and has to be called repeatedly,
 * since each step may have to wait for the feeder. It also moves the reader's state from running
 * through submitted to finished.
 */
#include "soundengine/sample/sample_readers.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/sample/sample_constants.h"
#include "soundengine/stream/file_stream_feeder.h"
#include "soundengine/stream/span_queue.h"
#include "soundengine/tables/column_table.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kTableModeMemory = 2;
constexpr uint32_t kRegionColumn = 0;
constexpr uint32_t kLoopColumn = 1;
constexpr uint8_t kLoopMark = 1;
constexpr uint32_t kValueAddressAt = 8;
constexpr uint32_t kValueLengthAt = 12;

GuestClassTable<5> kStreamSampleReaderTable{
    "kStreamSampleReaderTable",
    {GuestSlot<&DestroyStreamSampleReader>(), GuestSlot<&SetStreamReaderRate>(),
     GuestSlot<&GetStreamReaderBufferedTime>(), GuestSlot<&UpdateStreamSampleReader>(),
     GuestSlot<&DeleteStreamSampleReader>()}};

StreamSampleReader& Reader(uint32_t reader) { return *GuestRecord<StreamSampleReader>(reader); }
uint32_t WordAt(uint32_t address, uint32_t at) { return *GuestRecord<be_u32>(address + at); }

// The table's rows 0..count-1 as file regions; the loop flag from the last
// marked row.
void ReadStreamRows(SampleReader& b, uint32_t table, uint32_t spanAddress, uint32_t count, uint32_t value) {
  // A table with one column has no loop marks, so column 1 must not be asked for.
  const bool hasLoopColumn = GetColumnCount(table) >= 2;
  for (uint32_t row = 0; row < count; ++row) {
    GetColumnWide(table, row, kRegionColumn, value);
    // The table gives the address of the region's data as if the whole file lay in memory. The
    // span starts at file offset 0, so the difference is the file offset: a span at 0x1000 and a
    // data address of 0x1800 give 2048.
    b.regions[row].offset = WordAt(value, kValueAddressAt) - spanAddress;
    b.regions[row].size = WordAt(value, kValueLengthAt);
    if (!hasLoopColumn) continue;
    // This overwrites the value that held offset and size, so both had to be copied out first.
    GetColumnWide(table, row, kLoopColumn, value);
    if (GuestRecord<uint8_t>(value + kValueAddressAt)[0] == kLoopMark) {
      b.loopFlag = 1;
      b.loopRegion = static_cast<uint16_t>(row);
    }
  }
}

// Requests at most one region per call, and marks the end of input once all have been requested. A
// table without rows gets the end mark on the first call.
void SubmitRegion(uint32_t reader) {
  StreamSampleReader& r = Reader(reader);
  SampleReader& b = r.base;
  const uint32_t i = b.regionIndex;
  if (r.submitPhase == kSubmitNext && i < b.regionCount && i < kReaderRegionLimit) {
    const uint32_t path = reader + static_cast<uint32_t>(offsetof(StreamSampleReader, path));
    // If the request is not taken, regionIndex and submitPhase stay as they are and the same
    // region is tried on the next update.
    if (QueueFileStreamRequest(r.feeder, r.requestWord, path, b.regions[i].offset, b.regions[i].size, 0u) == 1u) {
      // The index stops at the looping region, which is therefore requested again and again. With
      // three regions and loopRegion 1 the order is 0, 1, 1, 1 and so on; region 2 is not reached
      // and no end is marked.
      if (b.loopFlag == 0u || i != b.loopRegion) b.regionIndex = static_cast<uint8_t>(i + 1);
      r.submitPhase = kSubmitDone;
    }
  }
  if (b.regionIndex < b.regionCount) {
    r.submitPhase = kSubmitNext;
  } else {
    MarkFeederInputEnd(r.feeder);
  }
}

}  // namespace

uint32_t CreateStreamSampleReader(uint32_t allocator, uint32_t ring) {
  const uint32_t reader = NewSampleReader(allocator, ring, sizeof(StreamSampleReader), kStreamSampleReaderTable.address(),
                                          kTagStreamSampleReader, kTextStreamReaderNoMemory);
  if (reader == 0u) return 0;
  const uint32_t feeder = CreateFileStreamFeeder(allocator, ring);
  Reader(reader).feeder = feeder;
  // The destroy slot copes with the absent feeder and frees the block.
  if (feeder == 0u) {
    ReportEngineError(kReportError, kTextStreamReaderNoFeeder.address());
    CallVirtual<void>(reader, kReaderSlotDestroy);
    return 0;
  }
  return reader;
}

uint32_t DeleteStreamSampleReader(uint32_t reader, uint32_t flags) {
  // Flag 0 keeps the base from freeing the block, which is larger than a base reader and is freed
  // here with its full size.
  DeleteSampleReader(reader, 0u);
  if ((flags & 1u) != 0u) FreeTaggedBlock(reader, sizeof(StreamSampleReader));
  return reader;
}

void DestroyStreamSampleReader(uint32_t reader) {
  StreamSampleReader& r = Reader(reader);
  if (r.feeder != 0u) {
    DestroyFileStreamFeeder(r.feeder);
    r.feeder = 0;
  }
  CallVirtual<uint32_t>(reader, kReaderSlotDelete, 1u);
}

void SetStreamSampleFile(uint32_t reader, uint32_t requestWord, uint32_t path) {
  StreamSampleReader& r = Reader(reader);
  r.requestWord = requestWord;
  const uint32_t own = reader + static_cast<uint32_t>(offsetof(StreamSampleReader, path));
  // The caller's path may be a short-lived buffer, and SubmitRegion needs the path again for each
  // region.
  CopyStringBounded(own, kReaderPathCapacity, path, kReaderPathCapacity);
  r.path[kReaderPathCapacity - 1] = '\0';
  QueueFileStreamRequest(r.feeder, requestWord, own, 0u, kStreamTableReadBytes, 0u);
  StartFileStreamFeeder(r.feeder);
}

void SetStreamReaderRate(uint32_t reader, float rate) { SetFeederStreamRate(Reader(reader).feeder, rate); }

float GetStreamReaderBufferedTime(uint32_t reader) { return GetFeederBufferedTime(Reader(reader).feeder); }

uint32_t ReadRegionTable(uint32_t reader, uint32_t countOut) {
  *GuestRecord<be_u32>(countOut) = 0u;
  SampleReader& b = Reader(reader).base;
  GuestStackScratch span(sizeof(ReaderRegion));
  CallVirtualSlotTwoExclusive(b.ring, span.address());
  const ReaderRegion taken = *span.as<ReaderRegion>();
  // Nothing has arrived yet; the phase stays unread and the next update tries again.
  if (uint32_t{taken.size} == 0u) return 0;
  const uint32_t table = OpenColumnTable(b.allocator, kTableModeMemory, taken.offset, taken.size);
  if (table == 0u) return 0;
  const uint32_t rows = GetRowCount(table);
  // A table of five rows gives three regions, as many as the record can hold.
  const uint32_t count = rows > kReaderRegionLimit ? kReaderRegionLimit : rows;
  b.loopFlag = 0;
  b.loopRegion = 0;
  GuestStackScratch value(sizeof(DecodedColumnValue));
  ReadStreamRows(b, table, taken.offset, count, value.address());
  b.regionCount = count;
  // Overrides what the table said: only the first region plays, and it loops.
  if (b.wholeLoop == 1) {
    b.regionCount = 1;
    b.loopFlag = 1;
    b.loopRegion = 0;
  }
  // The table was opened on the span's own memory, so it is closed before the span goes back to
  // the queue.
  DestroyColumnTable(table);
  SplitRingSpanBackward(b.ring, span.address(), taken.size);
  *GuestRecord<be_u32>(countOut) = uint32_t{b.regionCount};
  return 1;
}

// Returns 0 while the feeder is still stopping; the next update asks again.
uint32_t RestartFeederForRegions(uint32_t reader) {
  StreamSampleReader& r = Reader(reader);
  StopFileStreamFeeder(r.feeder);
  if (GetFeederState(r.feeder) != kFeederIdle) return 0;
  // The queue still holds the file's first bytes, which would otherwise be played ahead of the
  // regions. It is cleared only once the feeder is idle and no longer filling it.
  ResetSpanQueue(r.base.ring);
  StartFileStreamFeeder(r.feeder);
  r.submitPhase = kSubmitNext;
  return 1;
}

void UpdateStreamSampleReader(uint32_t reader, uint32_t countOut) {
  StreamSampleReader& r = Reader(reader);
  SampleReader& b = r.base;
  if (b.ring == 0u) return;
  // Switched off, the reader turns idle only when its feeder has, which can take several updates.
  // This is also the way out of the fault state.
  if (b.enable == 0) {
    StopFileStreamFeeder(r.feeder);
    UpdateFileStreamFeeder(r.feeder);
    if (GetFeederState(r.feeder) == kFeederIdle) b.state = kReaderIdle;
  }
  if (b.state == kReaderRunning) {
    UpdateFileStreamFeeder(r.feeder);
    const int32_t fs = GetFeederState(r.feeder);
    if (fs == kFeederFailed) b.state = kReaderFault;
    // The phases are tested one after another, so a single update can pass through all three when
    // the feeder is quick.
    if (b.tablePhase == kTableUnread && ReadRegionTable(reader, countOut) == 1u) b.tablePhase = kTableRestartPending;
    if (b.tablePhase == kTableRestartPending && RestartFeederForRegions(reader) == 1u) b.tablePhase = kTableSubmitting;
    if (b.tablePhase == kTableSubmitting) {
      SubmitRegion(reader);
      // The feeder state was taken before SubmitRegion, so draining caused by this update's end
      // mark is noticed on a later one.
      if (fs == kFeederDraining) b.state = kReaderSubmitted;
    }
  }
  if (b.state == kReaderSubmitted) {
    UpdateFileStreamFeeder(r.feeder);
    if (GetFeederState(r.feeder) == kFeederPlayedOut) b.state = kReaderFinished;
  }
}

uint32_t StreamSampleReaderTable() { return kStreamSampleReaderTable.address(); }

std::span<const GuestFunctionDef> StreamSampleReaderGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateStreamSampleReader),    GUEST_FUNCTION(DeleteStreamSampleReader),
      GUEST_FUNCTION(DestroyStreamSampleReader),   GUEST_FUNCTION(SetStreamSampleFile),
      GUEST_FUNCTION(SetStreamReaderRate),         GUEST_FUNCTION(GetStreamReaderBufferedTime),
      GUEST_FUNCTION(UpdateStreamSampleReader),    GUEST_FUNCTION(ReadRegionTable),
      GUEST_FUNCTION(RestartFeederForRegions),
  };
  return functions;
}

std::span<GuestGlobalBase* const> StreamSampleReaderGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kStreamSampleReaderTable};
  return globals;
}

}  // namespace korvend::soundengine
