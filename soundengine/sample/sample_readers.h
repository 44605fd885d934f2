#pragma once
// Sample readers put a sample sound's data, region by region, into the
// sound's span queue (queue 0 the free side, queue 1 the voice's side). A
// region table (a column table at the start of the data: column 0 the
// region's data block, optional column 1 whose first byte 1 marks the
// looping region) gives at most three regions; a looping region is handed
// over again whenever there is room. The memory reader hands out spans of
// data already in memory (memory_reader.*); the stream reader streams a
// file through a file stream feeder. Slots: 0 destroy, 1 set the rate, 2
// buffered time, 3 update (with the address of a region-count word), 4
// delete (flag bit 0: free).

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/decoders/stream_header.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kReaderRegionLimit = 3;
inline constexpr uint32_t kReaderPathCapacity = 256;
// The first read of a streamed file: its region table lies in it.
inline constexpr uint32_t kStreamTableReadBytes = 2048;

inline constexpr uint32_t kReaderSlotDestroy = 0;
inline constexpr uint32_t kReaderSlotSetRate = 1;
inline constexpr uint32_t kReaderSlotBufferedTime = 2;
inline constexpr uint32_t kReaderSlotUpdate = 3;
inline constexpr uint32_t kReaderSlotDelete = 4;

enum SampleReaderState : int32_t {
  kReaderIdle = 0,
  kReaderRunning = 1,
  kReaderSubmitted = 2,
  kReaderFinished = 3,
  kReaderFault = 4,
};

enum ReaderTablePhase : int32_t {
  kTableUnread = 0,
  kTableRestartPending = 1,
  kTableSubmitting = 2,
};

struct ReaderRegion {
  be_u32 offset;  // from the data address (memory) or in the file (stream)
  be_u32 size;
};
KORVEND_RECORD_SIZE(ReaderRegion, 8);

struct SampleReader {
  be_u32 table;
  be_u32 ring;
  be_u32 regionCount;
  ReaderRegion regions[kReaderRegionLimit];
  uint8_t loopFlag;
  uint8_t pad37;
  be_u16 loopRegion;
  be_i32 state;
  be_i32 enable;
  uint8_t cleared48;
  uint8_t regionIndex;
  uint8_t pad50[2];
  be_i32 tablePhase;
  be_i32 wholeLoop;
  be_u32 allocator;
  StreamHeaderInfo header;  // filled by the memory reader's header path
  ReaderRegion span;        // the span being handed over
  uint8_t pad176[4];
};
KORVEND_RECORD_SIZE(SampleReader, 180);
KORVEND_FIELD_AT(SampleReader, regions, 12);
KORVEND_FIELD_AT(SampleReader, loopFlag, 36);
KORVEND_FIELD_AT(SampleReader, loopRegion, 38);
KORVEND_FIELD_AT(SampleReader, state, 40);
KORVEND_FIELD_AT(SampleReader, enable, 44);
KORVEND_FIELD_AT(SampleReader, regionIndex, 49);
KORVEND_FIELD_AT(SampleReader, tablePhase, 52);
KORVEND_FIELD_AT(SampleReader, wholeLoop, 56);
KORVEND_FIELD_AT(SampleReader, allocator, 60);
KORVEND_FIELD_AT(SampleReader, header, 64);

struct MemorySampleReader {
  SampleReader base;
  be_u32 data;
  be_u32 size;
};
KORVEND_RECORD_SIZE(MemorySampleReader, 188);

enum StreamSubmitPhase : int32_t {
  kSubmitNone = 0,
  kSubmitNext = 1,
  kSubmitDone = 2,
};

struct StreamSampleReader {
  SampleReader base;
  be_u32 feeder;
  be_u32 cleared184[2];
  be_u32 requestWord;
  char path[kReaderPathCapacity];
  be_i32 submitPhase;
};
KORVEND_RECORD_SIZE(StreamSampleReader, 456);
KORVEND_FIELD_AT(StreamSampleReader, requestWord, 192);
KORVEND_FIELD_AT(StreamSampleReader, path, 196);
KORVEND_FIELD_AT(StreamSampleReader, submitPhase, 452);

// A cleared reader block of the given size and class table, or 0 (no
// memory: reported with the text and code -3).
uint32_t NewSampleReader(uint32_t allocator, uint32_t ring, uint32_t size, uint32_t table, const GuestGlobalBase& tag,
                         const GuestGlobalBase& noMemory);

// The base's own slots.
uint32_t DeleteSampleReader(uint32_t reader, uint32_t flags);
float GetSampleReaderBufferedTime(uint32_t reader);
uint32_t DeleteReaderIfPresent(uint32_t reader);
void IgnoreReaderCall(uint32_t reader);

// The reader, or 0 (no memory: code -3; no feeder: reported).
uint32_t CreateMemorySampleReader(uint32_t allocator, uint32_t ring);
uint32_t DeleteMemorySampleReader(uint32_t reader, uint32_t flags);
uint32_t CreateStreamSampleReader(uint32_t allocator, uint32_t ring);
uint32_t DeleteStreamSampleReader(uint32_t reader, uint32_t flags);
void DestroyStreamSampleReader(uint32_t reader);

// Queues the first 2,048 bytes of the file and starts the feeder.
void SetStreamSampleFile(uint32_t reader, uint32_t requestWord, uint32_t path);
void SetStreamReaderRate(uint32_t reader, float rate);
float GetStreamReaderBufferedTime(uint32_t reader);
void UpdateStreamSampleReader(uint32_t reader, uint32_t countOut);
// 1 when the table in the first span was read (the span goes back), else 0.
uint32_t ReadRegionTable(uint32_t reader, uint32_t countOut);
uint32_t RestartFeederForRegions(uint32_t reader);

uint32_t MemorySampleReaderTable();
uint32_t StreamSampleReaderTable();

std::span<const GuestFunctionDef> SampleReaderGuestFunctions();
std::span<GuestGlobalBase* const> SampleReaderGuestGlobals();
std::span<const GuestFunctionDef> StreamSampleReaderGuestFunctions();
std::span<GuestGlobalBase* const> StreamSampleReaderGuestGlobals();

}  // namespace korvend::soundengine
