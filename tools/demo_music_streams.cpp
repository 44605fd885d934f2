#include "tools/demo_music_streams.h"

#include <cstdint>

namespace korvend::tools {
namespace {

struct CategoryFile {
  const char* file;
  double pitch_hz;
  bool loop;
};

// In category order; the categories without music of their own share
// "loop.wav".
constexpr CategoryFile kSharedLoop = {"loop.wav", 220.0, true};
constexpr CategoryFile kCategoryFiles[23] = {
    kSharedLoop, {"music01.wav", 392.0, true}, kSharedLoop, kSharedLoop, kSharedLoop, kSharedLoop, kSharedLoop,
    kSharedLoop, kSharedLoop, {"music09.wav", 349.0, true}, {"music10.wav", 294.0, true},
    {"music11.wav", 330.0, true}, {"music12.wav", 262.0, true}, {"jingle13.wav", 523.0, false},
    {"jingle14.wav", 587.0, false}, kSharedLoop, kSharedLoop, {"music17.wav", 370.0, true}, kSharedLoop,
    kSharedLoop, {"music20.wav", 415.0, true}, {"music21.wav", 466.0, true}, {"startup.wav", 440.0, false},
};

// The bank holds one entry per code the game plays (the first 31 stream
// records).
constexpr uint32_t kBankEntries = 31;
constexpr double kBankBaseHz = 600.0;
constexpr double kBankStepHz = 20.0;

StreamAudioSpec Spec(double pitch_hz, bool loop) {
  StreamAudioSpec spec;
  spec.pitch_hz = pitch_hz;
  spec.loop = loop;
  return spec;
}

}  // namespace

std::vector<DemoMusicStream> DemoCategoryStreams() {
  std::vector<DemoMusicStream> streams;
  for (const CategoryFile& f : kCategoryFiles) {
    bool listed = false;
    for (const DemoMusicStream& s : streams) listed = listed || s.file == f.file;
    if (!listed) streams.push_back({f.file, Spec(f.pitch_hz, f.loop)});
  }
  return streams;
}

double DemoCategoryPitch(int n) { return kCategoryFiles[n].pitch_hz; }

double DemoBankEntryPitch(uint32_t k) { return kBankBaseHz + kBankStepHz * k; }

StreamBankSpec DemoMusicBank() {
  StreamBankSpec bank;
  for (uint32_t k = 0; k < kBankEntries; ++k) bank.entries.push_back(BuildStreamAudio(Spec(DemoBankEntryPitch(k), false)));
  return bank;
}

}  // namespace korvend::tools
