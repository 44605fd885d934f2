/*
 * Keeps a consumer's ring supplied from files. Requests wait in a fixed queue; PumpFeederReads
 * opens one at a time on the device and reads it into pool buffers held by the feeder's chain, and
 * TransferFeederRing hands filled buffers to the ring and takes released ones back. Nothing
 * advances by itself: UpdateFileStreamFeeder has to be called repeatedly after
 * StartFileStreamFeeder. The state field follows the stream as a whole and device_phase the
 * current range, while gFeederReadInFlight is shared by the feeders so that their reads take
 * turns. Stopping a busy feeder is a request that later updates finish.
 */
#include "soundengine/stream/file_stream_feeder.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/engine_thread.h"
#include "soundengine/core/object_words.h"
#include "soundengine/dsp/band_design.h"
#include "soundengine/params/randomized_parameter.h"
#include "soundengine/stream/feeder_texts.h"
#include "soundengine/stream/stream_buffer_pool.h"
#include "soundengine/voices/pool_voice.h"
#include "streamplayer/object_words.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace korvend::soundengine {

// The hook that makes the device of a new feeder, and its context; without a hook
// OpenFeederResources fails.
GuestGlobal<StreamDeviceFactory> gStreamDeviceFactory{"gStreamDeviceFactory"};
// Set to 1 by GatherRead and cleared when the read completes, the device fails or the reading
// feeder is reset. While it is 1, MayRead refuses new reads in every feeder.
GuestGlobal<be_u32> gFeederReadInFlight{"gFeederReadInFlight"};

namespace {

constexpr int32_t kFeederAllocKind = 2;
constexpr uint32_t kFeederAlignment = 4;
// Gathering stops once more than this many bytes are gathered.
constexpr int64_t kGatherLimit = 0xFFFFF;
constexpr int64_t kGatherPadding = 32;
// Threshold multipliers of the stream system: the first read of a range,
// and the buffered time down to which a fully read range stays open.
constexpr int32_t kFirstReadShare = 1;
constexpr int32_t kCloseShare = 3;
constexpr auto kTeardownLogInterval = std::chrono::seconds(1);

FileStreamFeeder& Feeder(uint32_t feeder) { return *GuestRecord<FileStreamFeeder>(feeder); }
FeedRequestQueue& Queue(uint32_t queue) { return *GuestRecord<FeedRequestQueue>(queue); }
uint32_t QueueOf(uint32_t feeder) { return feeder + offsetof(FileStreamFeeder, queue); }
uint32_t CurrentOf(uint32_t feeder) { return feeder + offsetof(FileStreamFeeder, current); }
uint32_t StreamSystem() { return *gStreamSystem; }
const StreamBufferPool& Pool() { return *GuestRecord<StreamBufferPool>(StreamSystem()); }

int32_t DeviceStatus(const FileStreamFeeder& f) { return CallVirtual<int32_t>(f.device, kDeviceSlotStatus); }
void CloseDevice(const FileStreamFeeder& f) { CallVirtual<uint32_t>(f.device, kDeviceSlotClose); }

// Back to idle with an empty queue; a read in flight no longer blocks the
// other feeders.
void ResetFeeder(FileStreamFeeder& f) {
  f.elements_in_use = 0;
  f.input_end = 0;
  f.queue.count = 0;
  f.queue.read_index = 0;
  f.queue.write_index = 0;
  // Tested before device_phase is overwritten; a reset without this would leave the flag at 1 and
  // keep the feeders from reading.
  if (f.device_phase == kDevicePhaseReading) *gFeederReadInFlight = 0u;
  f.device_phase = kDevicePhaseNone;
  f.state = kFeederIdle;
  f.stop_request = 0;
}

void CopyFeedRequest(uint32_t out, uint32_t entry) {
  FeedRequest& to = *GuestRecord<FeedRequest>(out);
  const FeedRequest& from = *GuestRecord<FeedRequest>(entry);
  to.request_word = from.request_word;
  CopyStringBounded(out + offsetof(FeedRequest, path), kFeedPathCapacity, entry + offsetof(FeedRequest, path),
                    kFeedPathLength);
  to.offset = from.offset;
  to.size = from.size;
  to.keep = from.keep;
}

uint32_t EntryAt(uint32_t queue, int32_t index) {
  return queue + offsetof(FeedRequestQueue, entries) + static_cast<uint32_t>(index) * sizeof(FeedRequest);
}

// The float converted toward zero, saturating; NaN gives the smallest value.
int64_t TruncateToInt64(float value) {
  if (std::isnan(value)) return std::numeric_limits<int64_t>::min();
  if (value >= 9.2233720368547758e18f) return std::numeric_limits<int64_t>::max();
  if (value <= -9.2233720368547758e18f) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

bool OpenNextRequest(uint32_t feeder) {
  FileStreamFeeder& f = Feeder(feeder);
  const int32_t status = DeviceStatus(f);
  // The request is copied to current but stays queued, so if the device is not idle or the range
  // is refused, a later pump tries it again.
  if (PeekFeedRequest(QueueOf(feeder), CurrentOf(feeder)) == 0u || status != kDeviceIdle) return false;
  const uint32_t path = CurrentOf(feeder) + offsetof(FeedRequest, path);
  if (StartStreamRange(f.chain, path, static_cast<int64_t>(uint64_t{f.current.offset}),
                       static_cast<int64_t>(uint64_t{f.current.size})) != 1) {
    return false;
  }
  CallVirtual<uint32_t>(f.device, kDeviceSlotOpen, uint32_t{f.current.request_word}, path);
  streamplayer::SetWordAtSixtyEight(f.chain, 0u);
  f.device_phase = kDevicePhaseOpening;
  // A request with keep set stays at the head of the queue and is opened again after its range
  // closes, so it repeats. It also holds the count above 0, which keeps UpdateFileStreamFeeder
  // from draining. The popped copy goes to scratch because current already has it.
  if (f.current.keep == 0u) {
    GuestStackScratch dropped(sizeof(FeedRequest));
    PopFeedRequest(QueueOf(feeder), dropped.address());
  }
  f.first_read = 1;
  return true;
}

// Closes the range once it is read and its buffered time is down to the
// close threshold.
void CloseReadRange(FileStreamFeeder& f) {
  const float threshold = GetPoolTargetSeconds(StreamSystem(), kCloseShare);
  // device_phase stays open on this return, so the next pump tests again.
  if (ComputeBufferedSeconds(f.chain) > threshold) return;
  streamplayer::SetWordAtSixtyEight(f.chain, 1u);
  CloseDevice(f);
  f.device_phase = kDevicePhaseClosed;
}

bool MayRead(const FileStreamFeeder& f) {
  return f.device_phase == kDevicePhaseOpen && GetStreamReadRequest(f.chain) == 1u && *gFeederReadInFlight == 0u &&
         Pool().neediest == f.chain;
}

bool GatherRead(FileStreamFeeder& f) {
  float threshold = 0.0f;
  if (f.first_read == 1) {
    threshold = GetPoolTargetSeconds(StreamSystem(), kFirstReadShare);
    // The first-read threshold is used up by one attempt, even if that attempt gathers nothing;
    // from then on the chain's refill_seconds decides.
    f.first_read = 0;
  } else {
    threshold = GuestRecord<StreamQueue>(f.chain)->refill_seconds;
  }
  if (ComputeQueuedSeconds(f.chain) <= threshold) {
    GatherElement* elements = GuestRecord<GatherElement>(f.elements);
    int64_t total = 0;
    uint64_t start = 0;
    // The total is tested before a buffer is added, so it can end above the limit by up to one
    // buffer. The capacity test keeps the index within the elements array.
    while (total <= kGatherLimit && f.elements_in_use < f.capacity) {
      const uint32_t node = AcquireReadBuffer(f.chain);
      if (node == 0u) break;
      const StreamBuffer& buffer = *GuestRecord<StreamBuffer>(node);
      // Rounds up to a multiple of 32: 1000 valid bytes become a count of 1024.
      const int64_t count = (int64_t{buffer.valid_bytes} + kGatherPadding - 1) / kGatherPadding * kGatherPadding;
      // One seek serves the whole gather, so its start is the offset of the first buffer and the
      // others have to follow on from it in the file.
      if (f.elements_in_use == 0) start = buffer.file_offset;
      GatherElement& element = elements[int32_t{f.elements_in_use}];
      element.data = buffer.data;
      element.count = static_cast<uint64_t>(count);
      f.elements_in_use = f.elements_in_use + 1;
      // The buffers wait as pending until PumpFeederReads commits them after the device reports
      // completion.
      AppendPendingBuffer(f.chain, node);
      total += count;
      if (ComputeQueuedSeconds(f.chain) > threshold) break;
    }
    if (f.elements_in_use != 0) {
      *gFeederReadInFlight = 1u;
      CallVirtual<uint32_t>(f.device, kDeviceSlotSeek, start);
      CallVirtual<uint32_t>(f.device, kDeviceSlotRead, uint32_t{f.elements}, int32_t{f.elements_in_use});
      f.device_phase = kDevicePhaseReading;
      return true;
    }
  }
  return false;
}

// Hands the consumer's released spans back buffer by buffer, recycling each
// buffer whose bytes are all released.
void RecycleReleasedSpans(FileStreamFeeder& f) {
  // The scratch holds three spans side by side: the one taken, the part that belongs to the head
  // buffer and the remainder.
  GuestStackScratch spans(3 * sizeof(EngineSpan));
  const uint32_t span = spans.address();
  const uint32_t first = span + sizeof(EngineSpan);
  const uint32_t rest = first + sizeof(EngineSpan);
  CallVirtualSlotTwoShared(f.ring, span);
  while (GuestRecord<EngineSpan>(span)->position != 0u) {
    const uint32_t head = streamplayer::GetWordAtTwentyFour(f.chain);
    if (head == 0u) {
      ReportEngineError(kReportError, kTextFeederReleasedWithoutBuffer.address());
      // The bytes match no buffer, so the span is given back and the loop ends instead of taking
      // it again.
      JumpVirtualSlotThree(f.ring, 0u, span, 0u, 0u, 0u, 0u, 0u);
      return;
    }
    StreamBuffer& buffer = *GuestRecord<StreamBuffer>(head);
    const int32_t remaining = buffer.valid_bytes;
    const int32_t length = static_cast<int32_t>(uint32_t{GuestRecord<EngineSpan>(span)->length});
    if (remaining > length) {
      // valid_bytes counts down what the consumer still holds: 2048 bytes less a released span of
      // 500 leaves 1548.
      buffer.valid_bytes = remaining - length;
    } else {
      // A following span of 3000 is split into 1548 bytes that finish this buffer and 1452 that go
      // back to the ring; the acquire at the end of the loop takes those again for the next
      // buffer.
      SplitSpan(span, static_cast<uint32_t>(remaining), first, rest);
      JumpVirtualSlotThree(f.ring, 0u, rest, 0u, 0u, 0u, 0u, 0u);
      const uint32_t node = PopConsumedBuffer(f.chain);
      if (node != 0u) ReleaseStreamBuffer(f.chain, node);
    }
    CallVirtualSlotTwoShared(f.ring, span);
  }
}

void HandOverFilledBuffer(FileStreamFeeder& f) {
  // The limit applies from two buffers on, so the consumer may hold two whatever its rate. A rate
  // of 256000 bits per second gives a limit of 8000 bytes.
  if (CountConsumedBuffers(f.chain) >= 2u) {
    const int64_t limit = TruncateToInt64(GetVariationScale(f.chain) * *kFeederDeliveryFactor);
    if (SumConsumedBytes(f.chain) >= limit) return;
  }
  const uint32_t node = TakeNextBuffer(f.chain);
  if (node == 0u) return;
  const StreamBuffer& buffer = *GuestRecord<StreamBuffer>(node);
  // The span carries the buffer's own address, so the buffer must stay on the consumed list until
  // RecycleReleasedSpans has seen all its bytes released.
  GuestStackScratch span(sizeof(EngineSpan));
  *GuestRecord<EngineSpan>(span.address()) = EngineSpan{buffer.data, static_cast<uint32_t>(int32_t{buffer.valid_bytes})};
  SplitRingSpanForward(f.ring, span.address(), static_cast<uint32_t>(int32_t{buffer.valid_bytes}));
  // The list must keep the order of the hand-over, because released bytes are matched to its head.
  AppendConsumedBuffer(f.chain, node);
}

}  // namespace

uint32_t CreateFileStreamFeeder(uint32_t allocator, uint32_t ring) {
  if (StreamSystem() == 0u) {
    ReportEngineError(kReportError, kTextFeederNoStreamSystem.address());
    return 0;
  }
  if (ring == 0u) {
    ReportEngineErrorByCode(kReportError, kTextFeederBadArgument.address(), kEngineErrorArgument);
    return 0;
  }
  const uint32_t block = AllocTaggedBlock(sizeof(FileStreamFeeder), allocator, kFeederAllocKind,
                                          kTagFileStreamFeeder.address(), kFeederAlignment);
  const uint32_t feeder = block != 0u ? ConstructFileStreamFeeder(block, allocator, ring) : 0u;
  if (feeder == 0u) {
    ReportEngineErrorByCode(kReportError, kTextFeederNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  // OpenFeederResources has already released what it made, so just the block itself is left to
  // free.
  if (OpenFeederResources(feeder) == 0u) {
    Feeder(feeder).queue.operations = EngineComponentTable();
    FreeTaggedBlock(feeder, sizeof(FileStreamFeeder));
    return 0;
  }
  return feeder;
}

uint32_t ConstructFileStreamFeeder(uint32_t feeder, uint32_t allocator, uint32_t ring) {
  FileStreamFeeder& f = Feeder(feeder);
  f.allocator = allocator;
  f.ring = ring;
  f.queue.operations = EngineComponentTable();
  f.queue.read_index = 0;
  f.queue.write_index = 0;
  f.queue.count = 0;
  f.chain = 0u;
  f.state = kFeederIdle;
  f.device_phase = kDevicePhaseNone;
  f.device = 0u;
  f.current = FeedRequest{};
  f.elements = 0u;
  f.elements_in_use = 0;
  // One element per pool buffer, so a single gather could list them all.
  f.capacity = Pool().buffer_count;
  f.input_end = 0;
  f.stop_request = 0;
  f.first_read = 1;
  return feeder;
}

uint32_t OpenFeederResources(uint32_t feeder) {
  FileStreamFeeder& f = Feeder(feeder);
  f.chain = CreateStreamQueue(StreamSystem());
  if (f.chain == 0u) {
    ReportEngineError(kReportError, kTextFeederNoChain.address());
    ReleaseFeederResources(feeder);
    return 0;
  }
  SetPoolVoiceBankWord(f.chain, feeder);
  f.elements = AllocByAllocatorKind(f.allocator, static_cast<uint32_t>(int32_t{f.capacity}) * sizeof(GatherElement),
                                    kTagFeederGatherElements.address(), kFeederAlignment, kFeederAllocKind);
  if (f.elements == 0u) {
    ReportEngineErrorByCode(kReportError, kTextFeederNoMemory.address(), kEngineErrorMemory);
    ReleaseFeederResources(feeder);
    return 0;
  }
  const StreamDeviceFactory factory = *gStreamDeviceFactory;
  if (factory.hook != 0u) {
    GuestStackScratch allocator_record(sizeof(be_u32));
    *GuestRecord<be_u32>(allocator_record.address()) = f.allocator;
    // The hook gets the address of a scratch word holding the allocator, which lasts no longer
    // than the call.
    f.device = CallGuest<uint32_t>(factory.hook, allocator_record.address(), uint32_t{factory.context});
  }
  if (f.device == 0u) {
    ReportEngineError(kReportError, kTextFeederNoDevice.address());
    ReleaseFeederResources(feeder);
    return 0;
  }
  return 1;
}

// Also the cleanup for a half-opened feeder, hence the test of each member; clearing them makes a
// second call do nothing. The device goes first because it was given the address of the elements
// and may still use them.
void ReleaseFeederResources(uint32_t feeder) {
  FileStreamFeeder& f = Feeder(feeder);
  if (f.device != 0u) {
    CallVirtual<uint32_t>(f.device, kDeviceSlotRelease);
    f.device = 0u;
  }
  if (f.elements != 0u) {
    FreeThroughAllocator(f.allocator, f.elements);
    f.elements = 0u;
  }
  if (f.chain != 0u) {
    FlushStreamQueue(f.chain);
    DestroyStreamQueue(f.chain);
    f.chain = 0u;
  }
}

void DestroyFileStreamFeeder(uint32_t feeder) {
  FileStreamFeeder& f = Feeder(feeder);
  if (f.state != kFeederIdle) {
    StopFileStreamFeeder(feeder);
    auto next_log = std::chrono::steady_clock::now() + kTeardownLogInterval;
    // Stopping is a request here, so the updates are run in place until the device settles. There
    // is no time limit, because the buffers must outlive a read in flight; the caller's thread is
    // held meanwhile.
    while (f.state != kFeederIdle) {
      UpdateFileStreamFeeder(feeder);
      SleepForMilliseconds(1);
      if (std::chrono::steady_clock::now() >= next_log) {
        VELA_LOG("sound", spdlog::level::warn, "file stream feeder 0x{:08X} still waits for its device 0x{:08X}",
                 feeder, uint32_t{f.device});
        next_log += kTeardownLogInterval;
      }
    }
  }
  ReleaseFeederResources(feeder);
  f.queue.operations = EngineComponentTable();
  FreeTaggedBlock(feeder, sizeof(FileStreamFeeder));
}

// Leaves the queue alone, so requests queued before the start are kept.
void StartFileStreamFeeder(uint32_t feeder) {
  FileStreamFeeder& f = Feeder(feeder);
  f.device_phase = kDevicePhaseNone;
  f.state = kFeederRunning;
  f.stop_request = 0;
}

void StopFileStreamFeeder(uint32_t feeder) {
  FileStreamFeeder& f = Feeder(feeder);
  if (f.state != kFeederIdle && f.state != kFeederPlayedOut) {
    // The device may take time to close, so state stays as it is until an update sees the device
    // idle or failed and resets the feeder.
    CloseDevice(f);
    f.stop_request = 1;
    return;
  }
  ResetFeeder(f);
}

uint32_t UpdateFileStreamFeeder(uint32_t feeder) {
  FileStreamFeeder& f = Feeder(feeder);
  if (f.state == kFeederRunning || f.state == kFeederDraining) {
    // Also runs while draining, when nothing is read any more but the consumer still returns
    // buffers. It precedes the read request, which is then worked out with the recycled buffers
    // already returned.
    TransferFeederRing(feeder);
    UpdateStreamReadRequest(f.chain);
  }
  if (f.state == kFeederRunning) {
    CallVirtual<uint32_t>(f.device, kDeviceSlotService);
    PumpFeederReads(feeder);
  }
  const int32_t status = DeviceStatus(f);
  if (f.stop_request == 1) {
    if (status == kDeviceIdle || status == kDeviceFailed) {
      CloseDevice(f);
      ResetFeeder(f);
    }
  } else if (status == kDeviceFailed) {
    // The device is no longer pumped in this state; StopFileStreamFeeder leads back to idle
    // through the branch above.
    f.state = kFeederFailed;
    SetWordAtSeventySix(f.chain, 0u);
    if (f.device_phase == kDevicePhaseReading) *gFeederReadInFlight = 0u;
  }
  // Draining waits for the queue to empty too: a range closed while the last
  // request still waits would otherwise never open it.
  if (f.device_phase == kDevicePhaseClosed && f.input_end == 1 && status == kDeviceIdle && f.queue.count == 0 &&
      SumReadyBytes(f.chain) + SumCarriedBytes(f.chain) == 0) {
    // Needs input_end because a closed range alone may just be a gap before the next request.
    f.state = kFeederDraining;
  }
  if (f.state == kFeederDraining && IsRangeFullyConsumed(f.chain) == 1) f.state = kFeederPlayedOut;
  return 0;
}

int32_t GetFeederState(uint32_t feeder) { return Feeder(feeder).state; }

// Takes effect in UpdateFileStreamFeeder once the last range is closed; ResetFeeder clears it, so
// it has to be set again for the next run.
void MarkFeederInputEnd(uint32_t feeder) { Feeder(feeder).input_end = 1; }

uint32_t QueueFileStreamRequest(uint32_t feeder, uint32_t request_word, uint32_t path, uint64_t offset, uint64_t size,
                                uint32_t keep) {
  return QueueFeedRequest(QueueOf(feeder), request_word, path, offset, size, keep);
}

uint32_t QueueFeedRequest(uint32_t queue, uint32_t request_word, uint32_t path, uint64_t offset, uint64_t size,
                          uint32_t keep) {
  FeedRequestQueue& q = Queue(queue);
  // A full queue refuses the request with 0 and stays unchanged; there is room again after a pop.
  if (q.count >= kFeedQueueLength) return 0;
  const uint32_t entry = EntryAt(queue, q.write_index);
  FeedRequest& request = *GuestRecord<FeedRequest>(entry);
  request.request_word = request_word;
  CopyStringBounded(entry + offsetof(FeedRequest, path), kFeedPathCapacity, path, kFeedPathLength);
  // Ends the path even if the source filled the whole length.
  request.path[kFeedPathLength] = 0;
  request.offset = offset;
  request.size = size;
  request.keep = keep;
  q.count = q.count + 1;
  q.write_index = (q.write_index + 1) % kFeedQueueLength;
  return 1;
}

uint32_t PeekFeedRequest(uint32_t queue, uint32_t out) {
  const FeedRequestQueue& q = Queue(queue);
  if (q.count == 0) return 0;
  CopyFeedRequest(out, EntryAt(queue, q.read_index));
  return 1;
}

// On an empty queue out stays untouched and 0 is returned.
uint32_t PopFeedRequest(uint32_t queue, uint32_t out) {
  const uint32_t peeked = PeekFeedRequest(queue, out);
  if (peeked == 1u) {
    FeedRequestQueue& q = Queue(queue);
    q.count = q.count - 1;
    q.read_index = (q.read_index + 1) % kFeedQueueLength;
  }
  return peeked;
}

void SetFeederStreamRate(uint32_t feeder, float rate) { SetStreamRate(Feeder(feeder).chain, rate); }

float GetFeederBufferedTime(uint32_t feeder) { return ComputeBufferedSeconds(Feeder(feeder).chain); }

// The steps follow the order of the phases, so with a quick device one call can open a range, see
// it open and start a read. The result is 1 if a range was opened or found fully read, or a read
// was started or completed.
uint32_t PumpFeederReads(uint32_t feeder) {
  FileStreamFeeder& f = Feeder(feeder);
  if (f.stop_request == 1) return 0;
  uint32_t result = 0;
  if ((f.device_phase == kDevicePhaseNone || f.device_phase == kDevicePhaseClosed) && OpenNextRequest(feeder)) {
    result = 1;
  }
  if (f.device_phase == kDevicePhaseOpening && DeviceStatus(f) == kDeviceComplete) f.device_phase = kDevicePhaseOpen;
  // Tested in the open phase, that is with no read of this feeder in flight, so the range is not
  // closed under a running read.
  if (f.device_phase == kDevicePhaseOpen && IsRangeFullyRead(f.chain) == 1) {
    result = 1;
    CloseReadRange(f);
  }
  if (MayRead(f) && GatherRead(f)) result = 1;
  if (f.device_phase == kDevicePhaseReading && DeviceStatus(f) == kDeviceComplete) {
    // The buffers are committed before the phase goes back to open, since the next gather may then
    // write over the same elements.
    CommitPendingBuffers(f.chain);
    f.elements_in_use = 0;
    f.device_phase = kDevicePhaseOpen;
    *gFeederReadInFlight = 0u;
    result = 1;
  }
  return result;
}

void TransferFeederRing(uint32_t feeder) {
  FileStreamFeeder& f = Feeder(feeder);
  // Recycling comes first so that HandOverFilledBuffer tests its limit against what the consumer
  // still holds.
  RecycleReleasedSpans(f);
  HandOverFilledBuffer(f);
}

std::span<const GuestFunctionDef> FileStreamFeederGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateFileStreamFeeder), GUEST_FUNCTION(ConstructFileStreamFeeder),
      GUEST_FUNCTION(OpenFeederResources),    GUEST_FUNCTION(ReleaseFeederResources),
      GUEST_FUNCTION(DestroyFileStreamFeeder), GUEST_FUNCTION(StartFileStreamFeeder),
      GUEST_FUNCTION(StopFileStreamFeeder),   GUEST_FUNCTION(UpdateFileStreamFeeder),
      GUEST_FUNCTION(GetFeederState),         GUEST_FUNCTION(MarkFeederInputEnd),
      GUEST_FUNCTION(QueueFileStreamRequest), GUEST_FUNCTION(QueueFeedRequest),
      GUEST_FUNCTION(PeekFeedRequest),        GUEST_FUNCTION(PopFeedRequest),
      GUEST_FUNCTION(SetFeederStreamRate),    GUEST_FUNCTION(GetFeederBufferedTime),
      GUEST_FUNCTION(PumpFeederReads),        GUEST_FUNCTION(TransferFeederRing),
  };
  return functions;
}

std::span<GuestGlobalBase* const> FileStreamFeederGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gStreamDeviceFactory, &gFeederReadInFlight};
  return globals;
}

}  // namespace korvend::soundengine
