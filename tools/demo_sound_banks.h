#pragma once
// The demo's sound banks and the streamed ambience file bank 0 names.

#include "tools/sound_bank_writer.h"

namespace korvend::tools {

// The demo's banks: 1 the cues game code plays, 0 the sounds only tests
// start. Bank 0's streamed wave is named kDemoStreamedWaveName.
SoundBankSpec DemoSoundBank(uint32_t bank);
inline constexpr const char* kDemoStreamedWaveName = "sound\\bank0\\amb.str";
// Bank 0's definitions by alternate key: the ambience in memory, streamed,
// and the Layer II fixture. Past the game's cue keys (0 to 0x11F), so that a
// lookup in every set of a context finds them in bank 0 only.
inline constexpr uint32_t kDemoAmbienceKey = 0x1000;
inline constexpr uint32_t kDemoStreamedAmbienceKey = kDemoAmbienceKey + 1;
inline constexpr uint32_t kDemoLayer2Key = kDemoAmbienceKey + 2;
// The craft's engine hums, its own and another craft's, are cues of bank 0:
// a looping hum of kDemoEngineHumHz, its pitch raised by the "frq" variable
// up to kDemoEnginePitchHigh semitones at full thrust (0.2).
inline constexpr uint32_t kDemoOwnEngineKey = 300;
inline constexpr uint32_t kDemoOtherEngineKey = 302;
inline constexpr double kDemoEngineHumHz = 104.0;
inline constexpr float kDemoEnginePitchHigh = 7.0f;
// The hum's pitch the curve gives for the game's "frq" value.
double DemoEngineHumHz(double frq);
// The streamed ambience: a region table in front of a block-coded loop.
std::vector<uint8_t> DemoAmbienceStream();
// The RMS level of one of bank 1's waves ("blip", "blip660", "chirp") as
// authored, full scale 1; 0 for another name.
double DemoCueWaveRms(const std::string& wave);

}  // namespace korvend::tools
