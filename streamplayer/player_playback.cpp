/*
 * Starts and stops playback on a player record. StartPlayerRead sets up the read request over a
 * sector range, then passes the player's read target to BeginPlayerPlayback, which points the
 * source at it, resets the time and position words and leaves the status at start requested.
 * StopPlayerCore ends the read and the pump first, then has ReleasePlayerPlayback stop the voice,
 * reset the source and return the record to idle. The functions take no lock themselves and pass
 * the handle on to PlayerAt, which does not check it.
 */
#include "streamplayer/player_playback.h"

#include "generated/default/guest_class.h"
#include "streamplayer/player_entries.h"
#include "streamplayer/player_records.h"
#include "streamplayer/player_texts.h"
#include "streamplayer/read_requests.h"
#include "streamplayer/reading_globals.h"
#include "streamplayer/reading_records.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_parsers.h"
#include "streamplayer/stream_playback.h"

#include <algorithm>

namespace korvend::streamplayer {
namespace {

// Virtual slots of the library's data objects.
constexpr uint32_t kSlotRelease = 3;
constexpr uint32_t kSlotStop = 5;

// Lies outside the range of -15 to 15, so it can mark "no pan chosen" and must be tested before
// clamping, which would turn it into -15.
constexpr int32_t kPanDefault = -128;
constexpr int32_t kPanLimit = 15;

}  // namespace

void StopPlayerCore(uint32_t handle) {
  if (handle == 0u) {
    SetStreamErrorText(kTextStopPlayerNull.address());
    return;
  }
  PlayerRecord& player = PlayerAt(handle);
  if (player.request != 0u) CancelStreamReadRequest(player.request);
  // The pump stops before its data object, so it is no longer running when that object gets its
  // stop call.
  if (player.source_kind == kSourcePumped) {
    StopStreamReadPump(player.pump);
    if (player.data != 0u) CallVirtual<void>(player.data, kSlotStop);
  }
  ReleasePlayerPlayback(handle);
}

void ReleasePlayerPlayback(uint32_t handle) {
  PlayerRecord& player = PlayerAt(handle);
  StopStreamVoice(player.voice);
  StopStreamVoiceIf(player.voice, 0);
  FlushStreamVoice(player.voice, 0);
  ResetStreamSource(player.source);
  if (player.source_kind == kSourceOwnedData && player.data != 0u) {
    // The field is cleared before the call, so code reached from the release no longer finds the
    // object through the player. Other source kinds keep their object alive and only lose the
    // reference below.
    const uint32_t data = player.data;
    player.data = 0;
    CallVirtual<void>(data, kSlotRelease);
  }
  if (player.companion != 0u) StopStreamParser(player.companion);
  player.data = 0;
  player.status = kPlayerIdle;
  player.file_pending = 0;
}

void BeginPlayerPlayback(uint32_t handle, uint32_t data) {
  PlayerRecord& player = PlayerAt(handle);
  // channel_count is a plain byte, while channel_targets holds two entries; the minimum keeps the
  // index inside the array.
  for (uint32_t i = 0; i < std::min<uint32_t>(player.channel_count, kPlayerChannels); ++i) {
    CallVirtual<void>(player.channel_targets[i], kSlotStop);
  }
  SetStreamSourceData(player.source, data);
  player.data = data;
  RestartStreamSource(player.source);
  player.word_76 = 0;
  player.byte_113 = 0;
  player.time_base = 0;
  player.word_140 = 0x7FFFFFFF;
  player.status = kPlayerStartRequested;
  player.word_144 = -1;
  player.word_164 = 0;
  player.clock_at_time_base = static_cast<int32_t>(uint32_t{*gPlayerClock});
  player.loop_position = 0;
  // SetPlayerRepeat takes the library lock again, so that lock has to allow nesting. For a pumped
  // source it leaves loop_position at the 0 set above.
  if (player.source_kind == kSourcePumped) SetPlayerRepeat(handle, 0);
  if (player.companion != 0u) StartStreamCompanion(player.companion);
}

void StartPlayerRead(uint32_t handle, uint32_t file_name, uint32_t open_param, int32_t first_sector,
                     int32_t sectors) {
  PlayerRecord& player = PlayerAt(handle);
  const uint32_t request = player.request;
  SetReadRequestNotify(request, static_cast<uint32_t>(int32_t{player.read_threshold} * int32_t{kSectorBytes}),
                       static_cast<uint32_t>(int32_t{player.read_sectors} * int32_t{kSectorBytes}));
  ResetStreamReadRequest(request, 0, 0);
  ClampReadRequestChunk(request, 0);
  HaltReadRequest(request);
  CancelStreamReadRequest(request);
  SetSectorReadRequest(request, file_name, open_param, first_sector,
                       static_cast<uint64_t>(static_cast<uint32_t>(sectors)) * kSectorBytes);
  // The limit word (-1) stands for the request's sector count, so it is set
  // once the region is known: set before, it would keep the previous
  // region's count (0 for a new request) and nothing would be read.
  SetReadRequestLimit(request, *gReadLimitWord);
  BeginReadRequest(request);
  BeginPlayerPlayback(handle, player.read_target);
}

void SetPlayerChannelPanCore(uint32_t handle, int32_t channel, int32_t pan) {
  if (handle == 0u) {
    SetStreamErrorText(kTextPanNull.address());
    return;
  }
  if (channel != 0 && channel != 1) {
    SetStreamErrorText(kTextPanBadChannel.address());
    return;
  }
  PlayerRecord& player = PlayerAt(handle);
  if (pan != kPanDefault) pan = std::clamp(pan, -kPanLimit, kPanLimit);
  int32_t offset = 0;
  // A source offset equal to the default marker counts as 0, otherwise it would pull the sum down
  // by 128.
  if (player.source_offsets == 1u) {
    offset = GetStreamSourcePanOffset(player.source);
    if (offset == kPanDefault) offset = 0;
  }
  int32_t applied = 0;
  // A non-zero override centres the output at 0, but the requested pan is still stored below.
  if (*gPlayerPanOverride == 0u) {
    int32_t base = pan;
    if (pan == kPanDefault) {
      // With no pan chosen, a two-channel source spreads to -15 and 15, and other sources sit at
      // 0. A request of 40 clamps to 15, and with an offset of -5 it is applied as 10.
      base = GetStreamSourceChannels(player.source) == 2 ? (channel == 0 ? -kPanLimit : kPanLimit) : 0;
    }
    applied = base + offset;
  }
  // Keeps the clamped request without the source offset. It is stored even when the player lacks
  // that channel; the check above limits the index to 0 or 1.
  player.pans[static_cast<uint32_t>(channel)] = static_cast<int16_t>(pan);
  if (static_cast<uint32_t>(channel) < player.channel_count) {
    SetStreamVoiceChannelPan(player.voice, channel, applied);
  } else {
    SetStreamErrorText(kTextPanMissingChannel.address());
  }
}

}  // namespace korvend::streamplayer
