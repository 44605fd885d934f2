/*
 * Advances the playing sound slots once per normal pass and converts volumes for the stream
 * player. UpdateSoundSlots measures the time since its last run and gives the same amount to each
 * slot in use. For a slot, a stop request is handled first, then the fade, then the player's
 * status. FadeSoundSlot only records a fade in the slot, and StepFade carries it out over the
 * following updates. Volume changes go through ApplySlotVolume, so the player and the slot's
 * record agree.
 */
#include "game/audio/sound_slot_update.h"

#include "game/audio/image_constants_streams.h"
#include "game/audio/sound_slots.h"
#include "game/core/float_truncation.h"
#include "game/math/image_constants_math.h"
#include "game/tasks/frame_timer.h"
#include "game/audio/stream_paths.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"
#include "streamplayer/player_creation.h"
#include "streamplayer/player_entries.h"
#include "streamplayer/player_positions.h"
#include "streamplayer/player_records.h"
#include "streamplayer/stream_library_core.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace korvend::audio {
namespace {

// The player reports these statuses: its data played to the end, and a
// start that failed.
constexpr uint32_t kPlayerAtEnd = streamplayer::kPlayerEnded;
constexpr uint32_t kPlayerFailed = streamplayer::kPlayerFailed;
constexpr int32_t kBaseAttenuation = -340;

SoundSlot& Slot(uint32_t address) { return *GuestRecord<SoundSlot>(address); }
float Silent() { return *math::kZero; }

int32_t ToInt(float value) { return core::TruncateSaturating<int32_t>(value); }

// The slot's stream as the log names it: its file in the data folder, the
// stream bank for a music code, or none (a path too long to keep).
std::string StreamLabel(const SoundSlot& slot) {
  if (slot.file_name[0] != '\0') return "stream \"" + StreamDataPath(slot.file_name) + "\"";
  if ((uint32_t{slot.flags} & kSlotBankEntry) != 0) {
    return "an entry of stream bank \"" + StreamDataPathOf(kStreamBankFileName.address()) + "\"";
  }
  return "a stream without a path";
}

// A player fails on a missing or unreadable file or a header it refuses; the
// library keeps the reason as its last error.
void LogFailedStream(const SoundSlot& slot) {
  std::string reason;
  {
    // Held just long enough to copy the text; the block ends before the logging starts.
    streamplayer::LibraryLock lock;
    reason = streamplayer::StreamLastError();
  }
  VELA_LOG("audio", spdlog::level::err, "{} stopped on slot {}: {}", StreamLabel(slot), slot.slot_number,
           reason.empty() ? "its player failed" : reason);
}

// One update's share of the remaining distance: the remaining time in steps
// of this update's length, at least one, so the last step lands on the target.
float NextFadeVolume(const SoundSlot& slot, int64_t elapsed) {
  const float volume = slot.volume;
  const float target = slot.fade_target;
  // With no time passed there is no step to take, and the division below would be by zero.
  if (elapsed <= 0) return volume;
  // Unsigned arithmetic lets the difference wrap instead of overflowing as a signed value.
  const int32_t remaining = static_cast<int32_t>(uint32_t(int32_t{slot.fade_length}) - uint32_t(int32_t{slot.fade_elapsed}));
  // Fading from 1 to 0 over 100 units with updates of 20 gives 5 steps and a volume of 0.8, then 4
  // steps and 0.6, down to 1 step and 0. An overdue fade has a negative remainder, which is raised
  // to one step.
  const float steps = std::max(1.0f, std::round(static_cast<float>(remaining) / static_cast<float>(elapsed)));
  return volume + (target - volume) / steps;
}

// The fade's part of an update; false when it stopped the slot.
bool StepFade(SoundSlot& slot, uint32_t address, int64_t elapsed) {
  const int32_t e = static_cast<int32_t>(elapsed);
  // The update that uses up the delay does not fade as well: a delay of 30 with updates of 20 goes
  // to 10, then to -10, and the volume first moves on the third update.
  if (int32_t{slot.fade_delay} > 0) {
    slot.fade_delay = int32_t{slot.fade_delay} - e;
    return true;
  }
  const float volume = slot.volume;
  const float target = slot.fade_target;
  // Reaching the target is noticed one update later, so the final volume is applied to the player
  // before the slot stops or leaves the fade.
  if (!(volume == target)) {
    ApplySlotVolume(address, NextFadeVolume(slot, elapsed));
  } else if ((uint32_t{slot.flags} & kSlotStopAfterFade) != 0) {
    StopSlot(slot);
    return false;
  } else {
    slot.flags = uint32_t{slot.flags} & ~uint32_t{kSlotFading | kSlotStopAfterFade};
  }
  slot.fade_elapsed = int32_t{slot.fade_elapsed} + e;
  return true;
}

void UpdateSlot(uint32_t address, int64_t elapsed) {
  SoundSlot& slot = Slot(address);
  if ((uint32_t{slot.flags} & kSlotStopRequested) != 0) {
    StopSlot(slot);
    return;
  }
  if ((uint32_t{slot.flags} & kSlotFading) != 0 && !StepFade(slot, address, elapsed)) return;
  streamplayer::QueryPlayerPosition(slot.player, GuestPtrTo(&slot.position).address(),
                                    GuestPtrTo(&slot.position_rate).address());
  const uint32_t status = streamplayer::GetPlayerStatus(slot.player);
  if (status == kPlayerFailed) {
    // Has to come before StopSlot, which clears the flags that StreamLabel reads to recognise a
    // bank entry.
    LogFailedStream(slot);
    StopSlot(slot);
    streamplayer::ReleasePlayer(slot.player);
    // Zero makes the next StartSlotStream create a new player in the slot's memory.
    slot.player = 0;
    return;
  }
  if (status == kPlayerAtEnd) {
    if ((uint32_t{slot.flags} & kSlotStopAtEnd) != 0) {
      // Only requests the stop; the next update carries it out and frees the slot.
      slot.flags = uint32_t{slot.flags} | kSlotStopRequested;
    } else if ((uint32_t{slot.flags} & kSlotLoop) != 0) {
      // Looping reopens the slot's own copy of the path, since the one used at the start was in
      // scratch memory.
      streamplayer::SetPlayerFile(slot.player, GuestPtrTo(&slot.file_name[0]).address());
    }
  }
  // Counts updates since the start, so a smaller value means a later start; FindLatestSoundSlot
  // depends on this.
  slot.play_counter = uint32_t{slot.play_counter} + 1;
}

}  // namespace

int32_t VolumeToAttenuation(float volume) {
  // Near zero the result jumps to -960 instead of approaching -340. By the formula in the header,
  // a volume of 0.5 makes x -170, and -340 + 170 gives -170.
  if (std::fabs(volume) < *math::kEpsilon) return kSilentAttenuation;
  const int32_t x = ToInt(static_cast<float>(static_cast<double>(volume) * static_cast<double>(float{*kVolumeScale})));
  return kBaseAttenuation - x;
}

void ApplySlotVolume(uint32_t slot, float volume) {
  streamplayer::SetPlayerVolume(Slot(slot).player, VolumeToAttenuation(volume));
  // A running fade reads this value, so after a direct volume change it goes on from the new
  // volume towards its old target.
  Slot(slot).volume = volume;
}

uint32_t SetSoundSlotVolume(int32_t id, float volume) {
  const uint32_t slot = ControlledSoundSlot(id);
  if (slot == 0) return 0;
  ApplySlotVolume(slot, volume);
  return 1;
}

int32_t AmplitudeToAttenuation(float amplitude) {
  // Written as a negated test so that NaN also counts as silent; zero and negative values never
  // reach the logarithm.
  if (!(amplitude > Silent())) return kSilentAttenuation;
  if (amplitude >= *math::kOne) return 0;
  return ToInt(static_cast<float>(std::log10(amplitude)) * float{*kAttenuationPerDecade});
}

uint32_t FadeSoundSlot(int32_t id, int32_t length, int32_t delay, int32_t mode) {
  const uint32_t address = ControlledSoundSlot(id);
  if (address == 0) return 0;
  SoundSlot& slot = Slot(address);
  if ((mode & kFadeIn) != 0) {
    slot.fade_target = float{slot.volume};
    if (length > 0) slot.volume = Silent();
  } else if ((mode & kFadeOut) != 0) {
    // Without a length the target equals the current volume, so the fade counts as finished once
    // any delay has passed; with kFadeThenStop the slot then stops.
    slot.fade_target = length > 0 ? Silent() : float{slot.volume};
  } else {
    // kFadeThenStop alone is not a fade: the slot is left as it was. If both directions are given,
    // fading in wins.
    return 0;
  }
  uint32_t flags = uint32_t{slot.flags} | kSlotFading;
  if ((mode & kFadeThenStop) != 0) flags |= kSlotStopAfterFade;
  slot.flags = flags;
  slot.fade_elapsed = 0;
  // Frames are scaled to the clock's units, because StepFade compares and subtracts elapsed clock
  // time.
  slot.fade_length = ToInt(*kFadeTimeFactor * static_cast<float>(length));
  slot.fade_delay = ToInt(*kFadeTimeFactor * static_cast<float>(delay));
  return 1;
}

void UpdateSoundSlots(uint32_t table) {
  SoundSlotSystem& system = *gSoundSlotSystem;
  const int64_t elapsed = tasks::ClockElapsed(system.clock_stamp);
  for (uint32_t i = 0; i < kSoundSlotCount; ++i) {
    const uint32_t address = table + i * sizeof(SoundSlot);
    if ((uint32_t{Slot(address).flags} & kSlotInUse) != 0) UpdateSlot(address, elapsed);
  }
  system.clock_stamp = tasks::ClockNow();
}

}  // namespace korvend::audio
