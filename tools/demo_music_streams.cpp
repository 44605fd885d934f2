#include "tools/demo_music_streams.h"

#include "tools/demo_tunes.h"

#include <cstdint>

namespace korvend::tools {
namespace {

struct CategoryFile {
  const char* file;
  double pitch_hz;  // a tone's
  bool loop;
  int32_t tune = -1;
};

// In category order; the categories without music of their own share
// "loop.wav". The options' scene (21, 20 when the button is held), the
// craft selection (11), stage 0 (1) and the name entry (10) play tunes.
constexpr CategoryFile kSharedLoop = {"loop.wav", 220.0, true};
constexpr CategoryFile kCategoryFiles[23] = {
    kSharedLoop, {"music01.wav", 0.0, true, kStageTune}, kSharedLoop, kSharedLoop, kSharedLoop, kSharedLoop,
    kSharedLoop, kSharedLoop, kSharedLoop, {"music09.wav", 349.0, true}, {"music10.wav", 0.0, true, kNameEntryTune},
    {"music11.wav", 0.0, true, kSelectionTune}, {"music12.wav", 262.0, true}, {"jingle13.wav", 523.0, false},
    {"jingle14.wav", 587.0, false}, kSharedLoop, kSharedLoop, {"music17.wav", 370.0, true}, kSharedLoop,
    kSharedLoop, {"music20.wav", 0.0, true, kMenuTune}, {"music21.wav", 0.0, true, kMenuTune},
    {"startup.wav", 440.0, false},
};

// The tones' peak: with the tunes' level, -18 dBFS RMS.
constexpr double kToneLevel = 0.178;
// The bank holds one entry per code the game plays (the first 31 stream
// records).
constexpr uint32_t kBankEntries = 31;
constexpr double kBankBaseHz = 600.0;
constexpr double kBankStepHz = 20.0;

// The bank entries the menus play: the showcase's code, which the main
// menu hears, and the loading screen's second track, which plays under the
// entry selection once its 2-second intro has played (it follows the craft
// selection, so it plays that tune).
constexpr uint32_t kShowcaseEntry = 0;
constexpr uint32_t kLoadingSecondTrackEntry = 4;

// A tune's file, unlooped.
StreamAudioSpec TuneSpec(int32_t tune) {
  StreamAudioSpec spec;
  spec.rate = kDemoTuneRate;
  spec.seconds = static_cast<double>(DemoTuneFrames(GetDemoTune(static_cast<uint32_t>(tune)))) / kDemoTuneRate;
  return spec;
}

StreamAudioSpec BankToneSpec(uint32_t k) {
  StreamAudioSpec spec;
  spec.pitch_hz = DemoBankEntryPitch(k);
  spec.level = kToneLevel;
  return spec;
}

StreamAudioSpec Spec(const CategoryFile& f) {
  StreamAudioSpec spec = f.tune < 0 ? StreamAudioSpec{} : TuneSpec(f.tune);
  spec.loop = f.loop;
  if (f.tune < 0) {
    spec.pitch_hz = f.pitch_hz;
    spec.level = kToneLevel;
  }
  return spec;
}

}  // namespace

std::vector<DemoMusicStream> DemoCategoryStreams() {
  std::vector<DemoMusicStream> streams;
  for (const CategoryFile& f : kCategoryFiles) {
    bool listed = false;
    for (const DemoMusicStream& s : streams) listed = listed || s.file == f.file;
    if (!listed) streams.push_back({f.file, Spec(f), f.tune});
  }
  return streams;
}

int32_t DemoCategoryTune(int n) { return kCategoryFiles[n].tune; }

double DemoCategoryPitch(int n) { return kCategoryFiles[n].pitch_hz; }

std::vector<int16_t> DemoMusicFrames(const DemoMusicStream& stream) {
  if (stream.tune < 0) return SynthesiseStreamTune(stream.spec);
  return SynthesiseDemoTune(GetDemoTune(static_cast<uint32_t>(stream.tune)), stream.spec.channels);
}

std::vector<uint8_t> BuildDemoMusicStream(const DemoMusicStream& stream) {
  return BuildStreamAudioOf(stream.spec, DemoMusicFrames(stream));
}

double DemoBankEntryPitch(uint32_t k) { return kBankBaseHz + kBankStepHz * k; }

int32_t DemoBankEntryTune(uint32_t k) {
  if (k == kShowcaseEntry) return kMenuTune;
  if (k == kLoadingSecondTrackEntry) return kSelectionTune;
  return -1;
}

std::vector<int16_t> DemoBankEntryFrames(uint32_t k) {
  const int32_t tune = DemoBankEntryTune(k);
  if (tune < 0) return SynthesiseStreamTune(BankToneSpec(k));
  return SynthesiseDemoTune(GetDemoTune(static_cast<uint32_t>(tune)), TuneSpec(tune).channels);
}

StreamBankSpec DemoMusicBank() {
  StreamBankSpec bank;
  for (uint32_t k = 0; k < kBankEntries; ++k) {
    const int32_t tune = DemoBankEntryTune(k);
    const StreamAudioSpec spec = tune < 0 ? BankToneSpec(k) : TuneSpec(tune);
    bank.entries.push_back(BuildStreamAudioOf(spec, DemoBankEntryFrames(k)));
  }
  return bank;
}

}  // namespace korvend::tools
