/*
 * Holds the table of multi-track records, the bounds used when walking their arrays, and the way a
 * record is stopped and closed. Stopping quiets the players, request and parser but keeps them
 * attached, while closing stops first, then releases what the record owns and clears it. Handles
 * being released are taken out of the record before the call that frees them, so the record never
 * points at a freed object.
 */
#include "streamplayer/multi_track_players.h"

#include "generated/default/guest_class.h"
#include "streamplayer/buffer_targets.h"
#include "streamplayer/multi_track_texts.h"
#include "streamplayer/player_creation.h"
#include "streamplayer/player_entries.h"
#include "streamplayer/read_requests.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_parsers.h"

#include <algorithm>
#include <cmath>

namespace korvend::streamplayer {

GuestGlobal<MultiTrackPlayerTable> gMultiTrackPlayers{"MultiTrackPlayerTable", PinnedAt{0x84B667A0}};

// The signed byte is bounded because it indexes arrays of 32: -1 becomes 0 and 100 becomes 32.
int32_t MultiTrackSlotCount(const MultiTrackPlayer& record) {
  return std::clamp<int32_t>(record.slot_count, 0, kMultiTrackSlots);
}

int32_t MultiTrackTrackCount(const MultiTrackPlayer& record) {
  return std::min(GetStreamParserTrackCount(record.parser), kParserTrackLimit);
}

float NoTime() { return *GuestRecord<be_f32>(kNoTimeAddress); }

// The range is tested first because casting an out-of-range float is undefined. The upper test
// uses 2147483648 since a float cannot hold 2147483647.
int32_t SaturateToInt32(float value) {
  if (std::isnan(value) || value < -2147483648.0f) return INT32_MIN;
  if (value >= 2147483648.0f) return INT32_MAX;
  return static_cast<int32_t>(value);
}

void StopMultiTrackPlayer(uint32_t record) {
  if (record == 0u) {
    RaiseStreamError(kTextStopMultiTrackNull.address());
    return;
  }
  MultiTrackPlayer& r = MultiTrackAt(record);
  for (int32_t i = 0; i < MultiTrackSlotCount(r); ++i) StopPlayer(r.players[static_cast<uint32_t>(i)]);
  if (r.request != 0u) HaltReadRequest(r.request);
  if (r.parser != 0u) StopStreamParser(r.parser);
  // Only this kind owns its source object; for the others the pointer is just dropped below.
  if (r.source_kind == kMultiTrackFromObject) {
    const uint32_t source = r.source_object;
    r.source_object = 0;
    if (source != 0u) CallVirtual<void>(source, kTargetRelease);
  }
  r.source_object = 0;
  r.state = kMultiTrackStopped;
  r.waiting = 0;
}

// Every set track player below the slot count is released, whatever slot 0
// holds: a record whose first slot is empty would otherwise keep the players
// of its later slots for good.
void CloseMultiTrackPlayer(uint32_t record) {
  if (record == 0u) {
    RaiseStreamError(kTextCloseMultiTrackNull.address());
    return;
  }
  // Stopping comes first because it still needs the players, request and parser released below.
  StopMultiTrackPlayer(record);
  MultiTrackPlayer& r = MultiTrackAt(record);
  if (const uint32_t request = r.request; request != 0u) {
    r.request = 0;
    ResetStreamReadRequest(request, 0, 0);
    DestroyStreamHandleRecord(request);
  }
  const int32_t slots = MultiTrackSlotCount(r);
  for (int32_t i = 0; i < slots; ++i) {
    be_u32& player = r.players[static_cast<uint32_t>(i)];
    if (const uint32_t handle = player; handle != 0u) {
      player = 0;
      ReleasePlayer(handle);
    }
  }
  for (int32_t i = 0; i < slots; ++i) {
    be_u32& data = r.data[static_cast<uint32_t>(i)];
    if (const uint32_t object = data; object != 0u) {
      data = 0;
      CallVirtual<void>(object, kTargetRelease);
    }
  }
  if (const uint32_t auxiliary = r.auxiliary; auxiliary != 0u) {
    r.auxiliary = 0;
    CallVirtual<void>(auxiliary, kTargetRelease);
  }
  if (const uint32_t parser = r.parser; parser != 0u) {
    r.parser = 0;
    FreeStreamParser(parser);
  }
  // Zeroes the whole record, including in_use and the state.
  r = MultiTrackPlayer{};
}

std::span<GuestGlobalBase* const> MultiTrackGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gMultiTrackPlayers};
  return globals;
}

}  // namespace korvend::streamplayer
