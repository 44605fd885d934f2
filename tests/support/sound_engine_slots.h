#pragma once
// A sound engine behind the sound player: its sound context, a test cue
// bank on bank entries 0 and 1, and a sound instance on every effect slot,
// so that what game code asks of a playing voice (its level, output levels
// and engine variable) reaches a sound instance a test can read.
//
// Every cue number of the test bank below kTestLongCues plays a half-second
// hum, longer than any test renders; the numbers from kTestShortCue on play
// a tick that ends within one rendered block.

#include "game/audio/audio_front_end.h"
#include "game/audio/cue_voices.h"
#include "game/audio/image_constants_audio.h"
#include "game/audio/image_constants_sound_player.h"
#include "game/audio/sound_glue.h"
#include "game/audio/sound_player_record.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/sound_engine.h"
#include "soundengine/engine_entries.h"
#include "soundengine/groups/engine_clock.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/objects/bank_sound_handles.h"
#include "soundengine/objects/instance_variables.h"
#include "soundengine/objects/sound_context.h"
#include "soundengine/params/randomized_parameter.h"
#include "tools/sample_data_writer.h"
#include "tools/sound_bank_writer.h"
#include "tools/wav_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace korvend::test {

inline constexpr uint32_t kTestLongCues = 0x200;
inline constexpr uint32_t kTestShortCue = 0x200;
inline constexpr uint32_t kTestShortCues = 0x10;
// The bank entries the test bank is attached to.
inline constexpr uint32_t kTestCueBanks = 2;
// What MarkUnsent writes where a call would store its value.
inline constexpr float kUnsentValue = -12345.0f;

inline constexpr uint32_t kTestWaveRate = 48000;
inline constexpr uint32_t kTestHumFrames = 24000;  // 0.5 s
inline constexpr uint32_t kTestTickFrames = 64;

inline tools::SoundWaveSpec TestWave(const std::string& name, uint32_t frames) {
  std::vector<int16_t> samples(frames);
  for (uint32_t i = 0; i < frames; ++i) {
    samples[i] = static_cast<int16_t>(8000.0 * std::sin(2.0 * std::numbers::pi * 480.0 * i / kTestWaveRate));
  }
  std::vector<uint8_t> wav = tools::WriteWav({1, kTestWaveRate}, samples);
  const auto size = static_cast<uint32_t>(wav.size());
  return {name, tools::WriteSampleData({std::move(wav), {{size, false}}, true}), 5, 1, 0, kTestWaveRate, frames};
}

// The test bank: "cue_NNN" with the alternate key NNN, the hum or the tick,
// both of which know the sound player's engine variable.
inline tools::SoundBankSpec TestCueBankSpec() {
  tools::SoundBankSpec bank;
  const auto add = [&](uint32_t key, const char* sound) {
    char name[16];
    std::snprintf(name, sizeof(name), "cue_%03X", key);
    bank.definitions.push_back({name, key, sound, "", 0});
    bank.ids.push_back({name, key});
  };
  for (uint32_t key = 0; key < kTestLongCues; ++key) add(key, "hum");
  for (uint32_t key = kTestShortCue; key < kTestShortCue + kTestShortCues; ++key) add(key, "tick");
  const std::string variable = (*audio::kSoundVoiceValueName).data();
  for (const char* sound : {"hum", "tick"}) {
    tools::SoundTemplateSpec t;
    t.name = sound;
    t.body = sound;
    t.variables = variable + ":" + variable + "_curve";
    bank.templates.push_back(t);
  }
  bank.waves = {TestWave("hum", kTestHumFrames), TestWave("tick", kTestTickFrames)};
  bank.curve_sets = {{variable, variable + "_curve", 0, {{1, 1.0f, 0.0f, 1.0f, 0.0f, {{0, 0}, {65535, 65535}}}}}};
  return bank;
}

// A sound engine on the sound engine's allocator, as the front end's set-up
// leaves it, the rest of the engine globals cleared and no context or bank
// sound handle of an earlier test registered (their memory went with the
// heaps).
inline void MakeTestSoundEngine() {
  audio::SoundEngineGlobals& globals = *audio::gSoundEngineGlobals;
  globals = audio::SoundEngineGlobals{};
  globals.allocator.table = GuestPtrTo(&*audio::kSoundAllocatorTable).address();
  soundengine::gSoundContextRegistry->contexts = soundengine::EngineList{};
  *soundengine::gBankSoundHandles = soundengine::EngineList{};
  GuestStackScratch status(4);
  globals.sound_engine = soundengine::CreateSoundEngine(GuestPtrTo(&globals.allocator).address(),
                                                        GuestPtr<be_i32>(status.address()), 48000.0f, 128);
  ASSERT_NE(globals.sound_engine, 0u);
}

// The test bank loaded into a new bank object on each of the first bank
// entries and attached to the sound root, which must exist.
inline void AttachTestCueBanks() {
  const std::vector<uint8_t> file = tools::WriteSoundBank(TestCueBankSpec());
  GuestStackScratch data(static_cast<uint32_t>(file.size()));
  std::memcpy(GuestRecord<uint8_t>(data.address()), file.data(), file.size());
  for (uint32_t b = 0; b < kTestCueBanks; ++b) {
    const uint32_t bank = audio::CreateSoundBank();
    ASSERT_NE(bank, 0u);
    audio::AttachSoundBank(bank, data.address(), static_cast<uint32_t>(file.size()));
    audio::gSoundPlayer->banks[b].bank = bank;
  }
}

// The engine, its root, the test banks and one sound instance on every
// effect slot, the effects volume at 1.
inline void GiveEffectSlotsEngineVoices() {
  MakeTestSoundEngine();
  ASSERT_EQ(audio::CreateSoundRoot(), 0u);
  AttachTestCueBanks();
  for (audio::EffectSlot& slot : audio::gSoundPlayer->slots) slot.object = audio::CreateSoundVoice();
  audio::gSoundPlayer->effects_volume = 1.0f;
}

// One engine frame of the game and `blocks` blocks of 256 frames rendered
// on six planes, as the audio stream thread pulls them.
inline void RenderTestSoundEngine(uint32_t blocks) {
  constexpr uint32_t kPlanes = 6;
  constexpr uint32_t kFrames = 256;
  GuestStackScratch samples(kPlanes * kFrames * 4);
  GuestStackScratch planes(kPlanes * 4);
  for (uint32_t k = 0; k < kPlanes; ++k) planes.as<be_u32>()[k] = samples.address() + k * kFrames * 4;
  GuestStackScratch result(4);
  for (uint32_t b = 0; b < blocks; ++b) {
    soundengine::RenderSoundEngine(audio::gSoundEngineGlobals->sound_engine, kPlanes, kFrames, planes.address(),
                                   result.address());
  }
  audio::UpdateSoundEngine();
}

// How many updates the sound root's context has run (its clock's count).
inline uint32_t SoundRootUpdates() {
  const uint32_t clock = GuestRecord<soundengine::SoundContext>(audio::GetSoundRoot())->clock;
  return GuestRecord<soundengine::EngineClock>(clock)->updatesLow;
}

// 1 (starting) or 2 (playing): a started sound that has not ended.
inline bool IsSounding(uint32_t state) {
  return state == soundengine::kInstanceSummaryStarting || state == soundengine::kInstanceSummaryPlaying;
}

inline soundengine::SoundInstance& InstanceOf(uint32_t object) {
  return *GuestRecord<soundengine::SoundInstance>(object);
}

// The sound player's engine variable of the instance, 0 when it has none.
inline uint32_t EngineVariableOf(uint32_t object) {
  return soundengine::FindInstanceVariable(object, audio::kSoundVoiceValueName.address());
}

// The values the last calls stored in the instance's pending parameters:
// its level, its eight output levels and its engine variable.
inline float SentLevel(uint32_t object) { return InstanceOf(object).pending.volumeScale; }
inline std::array<float, 8> SentOutputLevels(uint32_t object) {
  std::array<float, 8> levels{};
  for (uint32_t k = 0; k < 8; ++k) levels[k] = InstanceOf(object).pending.laneSums[k];
  return levels;
}
inline float SentVariable(uint32_t object) {
  const uint32_t variable = EngineVariableOf(object);
  return variable != 0u ? soundengine::GetBaseValue(variable) : kUnsentValue;
}

// Overwrites what the level, output-level and variable calls store with
// kUnsentValue, so that a test sees whether a call came since.
inline void MarkUnsent(uint32_t object) {
  InstanceOf(object).pending.volumeScale = kUnsentValue;
  InstanceOf(object).pending.laneSums[0] = kUnsentValue;
  const uint32_t variable = EngineVariableOf(object);
  if (variable != 0u) soundengine::SetBaseValue(variable, kUnsentValue);
}

// The sound instance of the voice's effect slot, 0 without a slot.
inline uint32_t SlotObjectOf(uint32_t voice) {
  const uint32_t effect_slot = audio::VoiceAt(voice).slot;
  return effect_slot != 0u ? uint32_t{GuestRecord<audio::EffectSlot>(effect_slot)->object} : 0u;
}

}  // namespace korvend::test
