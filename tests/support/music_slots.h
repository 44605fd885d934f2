#pragma once
// The sound player set up as at start-up, with its four sound slots and the
// stream index (no stream bank, no audio engine), for the tests of game code
// that plays music. What the music operations did is read back from the
// player record and the slots. The game options give every volume in full,
// so the set-up's option step leaves the defaults; no cue bank or sound data
// file is found (logged), so no cue is found by name.

#include "game/audio/music_control.h"
#include "game/audio/sound_player.h"
#include "game/audio/sound_player_record.h"
#include "game/audio/sound_player_task.h"
#include "game/audio/sound_slots.h"
#include "game/settings/settings_records.h"

#include <cstdint>
#include <vector>

namespace korvend::test {

class MusicSlots {
 public:
  MusicSlots() {
    settings::gSettingsBlockA->sound = settings::SoundLevels{be_u32{0u}, be_i32{15}, be_i32{15}, be_i32{15}};
    settings::gSettingsState->soundtrack_flag = 0;
    audio::InitSoundPlayer();
  }
  ~MusicSlots() { audio::ShutdownSoundPlayer(); }
  MusicSlots(const MusicSlots&) = delete;
  MusicSlots& operator=(const MusicSlots&) = delete;
};

inline audio::SoundSlot& SoundSlotAt(uint32_t i) { return (*audio::gSoundSlotTable)[i]; }

// The number (or music code) of the last stream started on a slot.
inline int32_t LastStartedStream() { return audio::gSoundSlotSystem->last_number; }

inline uint32_t SoundSlotsInUse() {
  uint32_t n = 0;
  for (uint32_t i = 0; i < audio::kSoundSlotCount; ++i) n += (uint32_t{SoundSlotAt(i).flags} & audio::kSlotInUse) != 0;
  return n;
}

// Slot i is in use and fades out to stop.
inline bool SlotFadesOut(uint32_t i) {
  const uint32_t flags = SoundSlotAt(i).flags;
  return (flags & audio::kSlotInUse) != 0 && (flags & audio::kSlotFading) != 0 &&
         (flags & audio::kSlotStopAfterFade) != 0;
}

// The stream last started on the music slot: none while there is no music.
inline std::vector<int32_t> MusicStarted() {
  if (audio::gSoundPlayer->music_slot == -1) return {};
  return {LastStartedStream()};
}

// Every slot stopped and the music let go, for the next case of a table.
inline void ResetMusic() {
  audio::StopAllSoundSlots();
  audio::gSoundPlayer->music_slot = -1;
  audio::gSoundSlotSystem->last_number = 0;
}

}  // namespace korvend::test
