#pragma once
// The demo folder's four tunes: a melody over a bass line, four bars of 4/4
// in eighth notes, each note with an attack, a decay to its sustain and a
// release inside its own length, so that a loop from a bar's start to the
// tune's end joins without a click. Every tune has a key and a bass line of
// its own in half and whole notes (two tunes' bass notes lie a whole tone
// apart or more), so a listener, or a test, tells them apart by the bass
// notes alone.

#include <cstdint>
#include <span>
#include <vector>

namespace korvend::tools {

struct TuneNote {
  uint8_t key;      // MIDI key; 0 a rest
  uint8_t eighths;  // length
};

struct DemoTune {
  const char* name;
  uint32_t eighth_frames;  // at kDemoTuneRate
  std::span<const TuneNote> melody;
  std::span<const TuneNote> bass;
};

enum DemoTuneId : uint32_t { kMenuTune, kSelectionTune, kStageTune, kNameEntryTune, kDemoTuneCount };

inline constexpr uint32_t kDemoTuneRate = 32000;
inline constexpr uint32_t kDemoTuneBars = 4;
inline constexpr uint32_t kEighthsPerBar = 8;

const DemoTune& GetDemoTune(uint32_t id);
double TuneKeyHz(uint8_t key);
uint32_t DemoTuneFrames(const DemoTune& tune);
uint32_t DemoTuneBarFrames(const DemoTune& tune);
// The distinct bass notes' pitches, in order of first use.
std::vector<double> DemoTuneBassHz(const DemoTune& tune);
// The tune's frames at kDemoTuneRate, `channels` interleaved (the same on
// each), full scale 32767.
std::vector<int16_t> SynthesiseDemoTune(const DemoTune& tune, uint32_t channels);

}  // namespace korvend::tools
