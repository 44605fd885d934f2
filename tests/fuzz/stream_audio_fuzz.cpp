// A stream file in memory, whatever its bytes: a stereo source decodes it
// from a data object over the input (which ends at the edge of committed
// memory) into two channel targets (the second ending at the edge of the
// output region) until its end or its first error. The header is refused
// with an error text or the whole sample data is decoded, no more frames
// than the data holds; nothing reads past the input or writes past a half.

#include "fuzz_guest_memory.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "streamplayer/buffer_targets.h"
#include "streamplayer/player_creation.h"
#include "streamplayer/reading_globals.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_objects.h"
#include "streamplayer/stream_playback.h"
#include "streamplayer/stream_sources.h"

#include <cstdlib>
#include <cstring>

using namespace korvend;
using namespace korvend::streamplayer;

namespace {

constexpr uint32_t kTargetsBytes = 2 * kChannelAreaBytes;
constexpr uint32_t kHalfLimit = 1u << 22;  // far more halves than 1 MiB of data can fill

uint32_t gTargetArray = 0;

void Ready() {
  static const bool ready = [] {
    LoadTitleImage();
    static GuestThreadContext thread;
    AcquireStreamLibraryLock();
    StartBufferTargetPool();
    StartStreamSourcePool();
    fuzz::CommitRegions();
    const uint32_t areas = fuzz::OutputBuffer(kTargetsBytes);
    gTargetArray = fuzz::kOutputRegion;
    for (uint32_t c = 0; c < 2; ++c) {
      const uint32_t target = CreateBufferTarget(areas + c * kChannelAreaBytes, kChannelTargetBytes, kChannelTargetExtra);
      GuestRecord<be_u32>(gTargetArray)[c] = target;
    }
    return true;
  }();
  (void)ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > fuzz::kRegionSize) return 0;
  Ready();
  ClearStreamErrorText();
  const uint32_t file = fuzz::PlaceInput(data, size);
  const uint32_t object = CreateBufferTarget(file, static_cast<uint32_t>(size), 0);
  if (object == 0u) std::abort();
  WriteBufferTarget(object, static_cast<uint32_t>(size));
  const uint32_t source = CreateStreamSource(0, 2, gTargetArray);
  SetStreamSourceData(source, object);
  RestartStreamSource(source);
  HalfResult result = HalfResult::kWaiting;
  uint64_t halves = 0;
  while (!StreamSourceEnded(source)) {
    result = FillStreamHalf(source, false);
    if (result != HalfResult::kReady) break;
    if (TakeStreamHalf(source) > kHalfBytes || ++halves > kHalfLimit) std::abort();
  }
  if (result == HalfResult::kWaiting) std::abort();  // data in memory is all there: nothing is left to wait for
  if (result == HalfResult::kFailed && StreamLastError()[0] == '\0') std::abort();
  const StreamSource& s = SourceAt(source);
  if (StreamSourceEnded(source)) {
    if (s.frames_out != s.total_frames || uint32_t{s.cursor} > uint32_t(int32_t{s.data_end}) ||
        uint32_t(int32_t{s.data_end}) > size) {
      std::abort();
    }
  }
  DestroyStreamSource(source);
  ReleaseBufferTarget(object);
  if (std::memcmp(GuestRecord<uint8_t>(file), data, size) != 0) std::abort();
  return 0;
}
