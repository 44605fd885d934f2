/*
 * Builds a player over a memory block from the caller and takes it apart again. CreatePlayerRecord
 * picks a free record, divides the block, lets CreatePlayerObjects make the library objects and
 * marks the record in use as its last act. Object handles go into the record as soon as they
 * exist, which lets ReleasePlayerRecord clean up a finished player and a half-made one alike. The
 * Record functions take no lock themselves; CreatePlayer, ReleasePlayer and ReleaseAllPlayers hold
 * it around them.
 */
#include "streamplayer/player_creation.h"

#include "generated/default/guest_call.h"
#include "generated/default/guest_class.h"
#include "streamplayer/buffer_targets.h"
#include "streamplayer/player_playback.h"
#include "streamplayer/player_records.h"
#include "streamplayer/player_texts.h"
#include "streamplayer/read_requests.h"
#include "streamplayer/reading_records.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_objects.h"
#include "streamplayer/stream_playback.h"

#include <cmath>
#include <limits>

namespace korvend::streamplayer {
namespace {

constexpr uint32_t kSlotRelease = 3;
constexpr int16_t kPanDefault = -128;

// float to a 32-bit integer toward zero, saturating, NaN giving the lowest.
int32_t SaturatingTruncate(float value) {
  if (std::isnan(value)) return std::numeric_limits<int32_t>::min();
  // The literal rounds to 2147483648 as a float, so this catches every value too large for the
  // cast. The next float below it, 2147483520, still converts exactly.
  if (value >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// The fraction is dropped: a factor of 0.5 with 33 sectors gives 16.5 and so a threshold of 16.
int16_t ReadThreshold(int32_t sectors) {
  const float factor = *GuestRecord<be_f32>(kStreamReadFactorAddress);
  return static_cast<int16_t>(SaturatingTruncate(factor * static_cast<float>(sectors)));
}

// Makes the library objects in their order, each stored at once; false at
// the first that cannot be made.
bool CreatePlayerObjects(PlayerRecord& player, uint32_t handle, uint32_t channels) {
  player.read_target = CreateBufferTarget(player.read_buffer, static_cast<uint32_t>(int32_t{player.read_buffer_size}),
                                          kReadTargetExtra);
  if (player.read_target == 0u) return false;
  player.request = CreateReadRequest(player.read_target, 0);
  if (player.request == 0u) return false;
  for (uint32_t i = 0; i < channels; ++i) {
    player.channel_targets[i] =
        CreateBufferTarget(player.memory_start + i * kChannelAreaBytes, kChannelTargetBytes, kChannelTargetExtra);
    if (player.channel_targets[i] == 0u) return false;
  }
  // The source and the voice are given the guest address of the record's target array, so the loop
  // above has to fill it first.
  const uint32_t targets = handle + offsetof(PlayerRecord, channel_targets);
  player.source = CreateStreamSource(player.read_target, static_cast<int32_t>(channels), targets);
  if (player.source == 0u) return false;
  player.voice = CreateStreamVoice(targets, static_cast<int32_t>(channels));
  if (player.voice == 0u) return false;
  player.pump = CreateStreamReadPump(player.read_target);
  return player.pump != 0u;
}

// The field is cleared before the call, so the record no longer names the object while it is being
// released.
void ReleaseObject(be_u32& field) {
  const uint32_t object = field;
  if (object == 0u) return;
  field = 0;
  CallVirtual<void>(object, kSlotRelease);
}

}  // namespace

uint32_t CreatePlayer(int32_t channels, uint32_t memory, int32_t size) {
  LibraryLock lock;
  return CreatePlayerRecord(channels, memory, size);
}

uint32_t CreatePlayerRecord(int32_t channels, uint32_t memory, int32_t size) {
  // The record has room for two channels: more would write past its arrays.
  if (channels < 0 || channels > static_cast<int32_t>(kPlayerChannels) || memory == 0u || size < 0) {
    SetStreamErrorText(kTextCreateBadArgument.address());
    return 0;
  }
  uint32_t index = 0;
  while (index < kPlayerCount && (*gPlayers)[index].in_use != 0u) ++index;
  if (index == kPlayerCount) {
    SetStreamErrorText(kTextCreateNoRecord.address());
    return 0;
  }
  const uint32_t handle = PlayerHandle(index);
  PlayerRecord& player = PlayerAt(handle);
  // Leaves in_use at 0 until the end of the set-up, so a return before any object is made needs no
  // clean-up: the record still counts as free.
  player = {};
  const uint32_t n = static_cast<uint32_t>(channels);
  player.channel_count = static_cast<uint8_t>(n);
  // Rounds up to a multiple of 64: 0x1001 becomes 0x1040, while 0x1040 stays as it is.
  const uint32_t start = (memory + 63u) & ~63u;
  const uint32_t read_buffer = start + n * kChannelAreaBytes;
  // Worked out in 64 bits so that a block that is too small gives a negative number instead of
  // wrapping. With memory 4096, two channels and size 100000, the read buffer starts at 37248 and
  // the room is 66556; size 33000 gives -444.
  const int64_t room = int64_t{memory} + size - int64_t{read_buffer} - kReadBufferTail;
  const int32_t read_bytes = static_cast<int32_t>(room / kSectorBytes * kSectorBytes);
  player.read_buffer = read_buffer;
  player.read_buffer_size = read_bytes;
  // The room is tested, not read_bytes, because the division rounds toward zero and would turn a
  // small negative room into 0.
  if (room < 0) {
    SetStreamErrorText(kTextCreateTooSmall.address());
    return 0;
  }
  player.memory_start = start;
  player.data = 0;
  player.read_target_extra = kReadTargetExtra;
  player.half_bytes = kHalfBytes;
  player.half_stride = kHalfStride;
  // The name buffer follows the read target's 36 extra bytes, which leaves 256 of the 292 tail
  // bytes for it.
  player.name_buffer = read_buffer + static_cast<uint32_t>(read_bytes) + kReadTargetExtra;
  if (!CreatePlayerObjects(player, handle, n)) {
    // in_use is still 0 here, so the release skips StopPlayerCore and only frees the objects that
    // were made.
    ReleasePlayerRecord(handle);
    return 0;
  }
  AttachStreamReadPump(player.pump, player.request);
  player.volume = 0;
  player.creation_parameter = uint32_t{gPlayerLayer->creation_parameter};
  player.read_sectors = static_cast<int16_t>(read_bytes / static_cast<int32_t>(kSectorBytes));
  player.read_threshold = ReadThreshold(int16_t{player.read_sectors});
  for (uint32_t i = 0; i < n; ++i) player.pans[i] = kPanDefault;
  player.repeat = 1;
  player.byte_109 = 1;
  player.looping = 0;
  SetStreamSourceLoop(player.source, 0);
  player.source_offsets = 1;
  player.in_use = 1;
  return handle;
}

void ReleasePlayer(uint32_t handle) {
  LibraryLock lock;
  ReleasePlayerRecord(handle);
}

void ReleasePlayerRecord(uint32_t handle) {
  if (handle == 0u) {
    SetStreamErrorText(kTextReleaseNull.address());
    return;
  }
  // The hook runs while the record is still whole. It is also called for a creation that failed
  // part way.
  const uint32_t hook = gPlayerLayer->release_hook;
  if (hook != 0u) CallGuest(hook, handle);
  PlayerRecord& player = PlayerAt(handle);
  if (player.in_use == 1u) StopPlayerCore(handle);
  // The voice, source, request and pump go before the buffer targets they were created on.
  if (const uint32_t voice = player.voice; voice != 0u) {
    player.voice = 0;
    DestroyStreamVoice(voice);
  }
  if (const uint32_t source = player.source; source != 0u) {
    player.source = 0;
    DestroyStreamSource(source);
  }
  if (const uint32_t request = player.request; request != 0u) {
    player.request = 0;
    ResetStreamReadRequest(request, 0, 0);
    DestroyStreamHandleRecord(request);
  }
  if (const uint32_t pump = player.pump; pump != 0u) {
    player.pump = 0;
    DestroyStreamReadPump(pump);
  }
  ReleaseObject(player.read_target);
  // The count is capped at the size of the record's arrays, so a larger value cannot lead the loop
  // past them.
  for (uint32_t i = 0; i < std::min<uint32_t>(player.channel_count, kPlayerChannels); ++i) {
    ReleaseObject(player.channel_targets[i]);
    ReleaseObject(player.channel_objects_a[i]);
    ReleaseObject(player.channel_objects_b[i]);
  }
  if (const uint32_t companion = player.companion; companion != 0u) {
    player.companion = 0;
    ReleaseStreamCompanion(companion);
  }
  player = {};
}

void ReleaseAllPlayers() {
  LibraryLock lock;
  for (uint32_t i = 0; i < kPlayerCount; ++i) {
    if ((*gPlayers)[i].in_use == 1u) ReleasePlayerRecord(PlayerHandle(i));
  }
}

}  // namespace korvend::streamplayer
