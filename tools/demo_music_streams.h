#pragma once
// The demo folder's music: the stream category files the sound slots play
// by name, and the stream bank's entries the music codes play. Each has a
// pitch of its own, so a capture tells which one plays; all last 2 s, the
// length the stream records give them.

#include "tools/stream_audio_writer.h"
#include "tools/stream_bank_writer.h"

#include <string>
#include <vector>

namespace korvend::tools {

struct DemoMusicStream {
  std::string file;  // under stream/
  StreamAudioSpec spec;
};

// One file per distinct category name: the start-up stream and the two
// jingles play once, the rest loop.
std::vector<DemoMusicStream> DemoCategoryStreams();
// The pitch of category `n`'s file (0..22).
double DemoCategoryPitch(int n);
// stream/music.bnk: entry k is the k-th stream record's, unlooped.
StreamBankSpec DemoMusicBank();
double DemoBankEntryPitch(uint32_t k);

}  // namespace korvend::tools
