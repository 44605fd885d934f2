#pragma once
// The file stream feeder: the disk side of one streamed sound. It reads the
// byte ranges its reader queues (at most two waiting) through a stream file
// device into the buffers of its stream buffer chain, in gathered reads, and
// hands the filled buffers to the reader's span ring, recycling each one
// once the consumer has released all its bytes. Serviced by one thread at a
// time (the engine update pass); at most one gathered read is in flight
// across all feeders.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kFeedPathCapacity = 256;
inline constexpr uint32_t kFeedPathLength = 255;
inline constexpr int32_t kFeedQueueLength = 2;

struct FeedRequest {
  be_u32 request_word;  // handed unchanged to the device's open
  std::array<uint8_t, kFeedPathCapacity> path;
  uint8_t unused_a[4];
  be_u64 offset;
  be_u64 size;
  be_u32 keep;  // 0: removed from the queue when its range is opened
  uint8_t unused_b[4];
};
KORVEND_RECORD_SIZE(FeedRequest, 288);
KORVEND_FIELD_AT(FeedRequest, offset, 264);
KORVEND_FIELD_AT(FeedRequest, size, 272);
KORVEND_FIELD_AT(FeedRequest, keep, 280);

struct FeedRequestQueue {
  be_u32 operations;  // the engine component table
  be_u32 unused;
  std::array<FeedRequest, kFeedQueueLength> entries;
  be_i32 read_index;
  be_i32 write_index;
  be_i32 count;
};
KORVEND_RECORD_SIZE(FeedRequestQueue, 596);
KORVEND_FIELD_AT(FeedRequestQueue, read_index, 584);

struct GatherElement {
  be_u32 data;
  be_u32 unused;
  be_u64 count;  // the buffer's byte count rounded up to a multiple of 32
};
KORVEND_RECORD_SIZE(GatherElement, 16);

enum FeederState : int32_t {
  kFeederIdle = 0,
  kFeederRunning = 1,
  kFeederDraining = 2,
  kFeederPlayedOut = 3,
  kFeederFailed = 4,
};

enum FeederDevicePhase : int32_t {
  kDevicePhaseNone = 0,
  kDevicePhaseOpening = 1,
  kDevicePhaseOpen = 2,
  kDevicePhaseReading = 4,
  kDevicePhaseClosed = 5,
};

struct FileStreamFeeder {
  be_u32 allocator;
  be_u32 ring;  // the reader's span ring
  FeedRequestQueue queue;
  be_u32 unused;
  be_u32 chain;  // StreamBufferChain
  be_i32 state;
  be_i32 device_phase;
  be_u32 device;
  FeedRequest current;
  be_u32 elements;
  be_i32 elements_in_use;
  be_i32 capacity;
  be_i32 input_end;
  be_i32 stop_request;
  be_i32 first_read;
};
KORVEND_RECORD_SIZE(FileStreamFeeder, 936);
KORVEND_FIELD_AT(FileStreamFeeder, queue, 8);
KORVEND_FIELD_AT(FileStreamFeeder, chain, 608);
KORVEND_FIELD_AT(FileStreamFeeder, device, 620);
KORVEND_FIELD_AT(FileStreamFeeder, current, 624);
KORVEND_FIELD_AT(FileStreamFeeder, elements, 912);
KORVEND_FIELD_AT(FileStreamFeeder, first_read, 932);

// The stream file device a feeder reads through; one per feeder, made by
// the device factory hook. Slots: 0 release, 1 open (request word, path),
// 2 close, 3 read (gather element array, count), 4 seek (u64 offset), 5
// service, 6 status.
inline constexpr uint32_t kDeviceSlotRelease = 0;
inline constexpr uint32_t kDeviceSlotOpen = 1;
inline constexpr uint32_t kDeviceSlotClose = 2;
inline constexpr uint32_t kDeviceSlotRead = 3;
inline constexpr uint32_t kDeviceSlotSeek = 4;
inline constexpr uint32_t kDeviceSlotService = 5;
inline constexpr uint32_t kDeviceSlotStatus = 6;
inline constexpr uint32_t kStreamDeviceSlots = 7;

enum StreamDeviceStatus : int32_t {
  kDeviceIdle = 0,
  kDeviceBusy = 1,
  kDeviceComplete = 2,  // the last open or read has completed
  kDeviceFailed = 5,
};

// hook(address of a one-word record holding the feeder's allocator,
// context) -> device or 0.
struct StreamDeviceFactory {
  be_u32 hook;
  be_u32 context;
};
KORVEND_RECORD_SIZE(StreamDeviceFactory, 8);

extern GuestGlobal<StreamDeviceFactory> gStreamDeviceFactory;
// 1 while some feeder has a gathered read outstanding.
extern GuestGlobal<be_u32> gFeederReadInFlight;

uint32_t CreateFileStreamFeeder(uint32_t allocator, uint32_t ring);
uint32_t ConstructFileStreamFeeder(uint32_t feeder, uint32_t allocator, uint32_t ring);
uint32_t OpenFeederResources(uint32_t feeder);
void ReleaseFeederResources(uint32_t feeder);
// Stops a running feeder, services it every millisecond until it is idle,
// releases its resources and frees it.
void DestroyFileStreamFeeder(uint32_t feeder);
void StartFileStreamFeeder(uint32_t feeder);
void StopFileStreamFeeder(uint32_t feeder);
uint32_t UpdateFileStreamFeeder(uint32_t feeder);
int32_t GetFeederState(uint32_t feeder);
void MarkFeederInputEnd(uint32_t feeder);
uint32_t QueueFileStreamRequest(uint32_t feeder, uint32_t request_word, uint32_t path, uint64_t offset, uint64_t size,
                                uint32_t keep);
uint32_t QueueFeedRequest(uint32_t queue, uint32_t request_word, uint32_t path, uint64_t offset, uint64_t size,
                          uint32_t keep);
uint32_t PeekFeedRequest(uint32_t queue, uint32_t out);
uint32_t PopFeedRequest(uint32_t queue, uint32_t out);
void SetFeederStreamRate(uint32_t feeder, float rate);
float GetFeederBufferedTime(uint32_t feeder);

// 1 when it started or completed a device operation.
uint32_t PumpFeederReads(uint32_t feeder);
void TransferFeederRing(uint32_t feeder);

std::span<const GuestFunctionDef> FileStreamFeederGuestFunctions();
std::span<GuestGlobalBase* const> FileStreamFeederGuestGlobals();

}  // namespace korvend::soundengine
