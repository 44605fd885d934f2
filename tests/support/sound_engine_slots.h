#pragma once
// A sound engine of the engine's least form behind the sound player's effect
// slots, so that what game code asks of a playing voice (its volume, levels
// and engine parameter) reaches an engine voice a test can read.

#include "game/audio/audio_front_end.h"
#include "game/audio/cue_voices.h"
#include "game/audio/image_constants_audio.h"
#include "game/audio/image_constants_sound_player.h"
#include "game/audio/sound_glue.h"
#include "game/audio/sound_player_record.h"
#include "soundengine/engine_entries.h"
#include "soundengine/engine_object_entries.h"
#include "generated/default/guest_pointer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace korvend::test {

// A sound engine object of the engine's least form, on the sound engine's
// allocator, as the front end's set-up leaves it; the rest of the engine
// globals cleared, the voices' default play length and no recorded calls.
inline void MakeLeastFormSoundEngine() {
  audio::SoundEngineGlobals& globals = *audio::gSoundEngineGlobals;
  globals = audio::SoundEngineGlobals{};
  globals.allocator.table = GuestPtrTo(&*audio::kSoundAllocatorTable).address();
  GuestStackScratch status(4);
  globals.sound_engine = soundengine::CreateSoundEngine(GuestPtrTo(&globals.allocator).address(),
                                                        GuestPtr<be_i32>(status.address()), 48000.0f, 128);
  ASSERT_NE(globals.sound_engine, 0u);
  soundengine::SetEngineVoicePlayFrames(soundengine::kDefaultVoicePlayFrames);
  soundengine::ClearEngineObjectCalls();
}

// The engine, its root and one engine voice on every effect slot, the
// effects volume at 1 and no engine call recorded.
inline void GiveEffectSlotsEngineVoices() {
  MakeLeastFormSoundEngine();
  ASSERT_EQ(audio::CreateSoundRoot(), 0u);
  for (audio::EffectSlot& slot : audio::gSoundPlayer->slots) slot.object = audio::CreateSoundVoice();
  audio::gSoundPlayer->effects_volume = 1.0f;
  soundengine::ClearEngineObjectCalls();
}

// The values of the engine calls on `voice`'s slot through engine slot
// `slot` (kVoiceSlotVariable, kVoiceSlotVolume, ...), in order.
inline std::vector<float> EngineValuesOf(uint32_t voice, uint32_t slot) {
  std::vector<float> values;
  const uint32_t effect_slot = audio::VoiceAt(voice).slot;
  if (effect_slot == 0u) return values;
  const uint32_t object = GuestRecord<audio::EffectSlot>(effect_slot)->object;
  for (const soundengine::EngineObjectCall& call : soundengine::EngineObjectCalls()) {
    if (call.object == object && call.slot == slot) values.push_back(call.value);
  }
  return values;
}

}  // namespace korvend::test
