#pragma once
// The demo folder's music: the stream category files the sound slots play
// by name, and the stream bank's entries the music codes play. The screens
// that play music play one of the four demo tunes (demo_tunes.h): the
// options' scene the menus' tune, the craft selection, stage 0 and the name
// entry each their own, and so do the stream bank's entries the menus play;
// every other file is a tone of its own pitch, so a capture tells which one
// plays. The tunes last four bars and loop from
// the second bar; the tones last 2 s, the length the stream records give
// them. Every file peaks at -8 dBFS or below.

#include "tools/stream_audio_writer.h"
#include "tools/stream_bank_writer.h"

#include <string>
#include <vector>

namespace korvend::tools {

struct DemoMusicStream {
  std::string file;  // under stream/
  StreamAudioSpec spec;
  int32_t tune;  // the demo tune it holds, -1 a tone at spec.pitch_hz
};

// One file per distinct category name: the start-up stream and the two
// jingles play once, the rest loop.
std::vector<DemoMusicStream> DemoCategoryStreams();
// The demo tune category `n` (0..22) plays, -1 for a tone.
int32_t DemoCategoryTune(int n);
// The pitch of category `n`'s tone (0 for a tune).
double DemoCategoryPitch(int n);
// The stream's frames before coding, and its file.
std::vector<int16_t> DemoMusicFrames(const DemoMusicStream& stream);
std::vector<uint8_t> BuildDemoMusicStream(const DemoMusicStream& stream);
// stream/music.bnk: entry k is the k-th stream record's, unlooped: the
// menus' entries (the showcase's and the loading screen's second track)
// a demo tune, the others a tone of their own pitch.
StreamBankSpec DemoMusicBank();
double DemoBankEntryPitch(uint32_t k);
// The demo tune bank entry `k` holds, -1 for a tone; its frames before coding.
int32_t DemoBankEntryTune(uint32_t k);
std::vector<int16_t> DemoBankEntryFrames(uint32_t k);

}  // namespace korvend::tools
