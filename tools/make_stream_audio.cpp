// make_stream_audio <file> [--pcm] [--mono] [--loop] [--rate HZ] [--seconds S] [--tune N]
// Writes a synthesised tune as a stream file (IMA ADPCM stereo at 32 kHz,
// 2 s, tune 0, unlooped unless asked otherwise).
// make_stream_audio --demo <folder>
// Writes the sound slots' category files (stream/music01.wav, startup.wav,
// ...) as stereo IMA ADPCM at 32 kHz: the four demo tunes where the game
// plays music, a tone of its own pitch in the others.
// make_stream_audio --damaged <kind> <file>
// Writes a file whose header breaks one rule (not_riff, chunk_outside,
// unsupported_tag, three_channels, rate_96000, block_geometry, no_data,
// loop_outside).

#include "tools/demo_music_streams.h"
#include "tools/stream_audio_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

bool WriteFile(const char* path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::fprintf(stderr, "make_stream_audio: cannot write %s\n", path);
  return static_cast<bool>(out);
}

int Damaged(const char* kind, const char* path) {
  using namespace korvend::tools;
  for (StreamAudioDamage damage : kAllStreamAudioDamages) {
    if (std::string_view(kind) == StreamAudioDamageName(damage)) return WriteFile(path, BuildDamagedStreamAudio(damage)) ? 0 : 1;
  }
  std::fprintf(stderr, "make_stream_audio: unknown damage %s\n", kind);
  return 2;
}

int Demo(const std::string& folder) {
  using namespace korvend::tools;
  std::filesystem::create_directories(folder + "/stream");
  for (const DemoMusicStream& stream : DemoCategoryStreams()) {
    const std::string path = folder + "/stream/" + stream.file;
    if (!WriteFile(path.c_str(), BuildDemoMusicStream(stream))) return 1;
  }
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: make_stream_audio <file> [--pcm] [--mono] [--loop] [--rate HZ] [--seconds S] [--tune N]\n"
               "       make_stream_audio --demo <folder>\n"
               "       make_stream_audio --damaged <kind> <file>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace korvend::tools;
  if (argc == 4 && std::strcmp(argv[1], "--damaged") == 0) return Damaged(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "--demo") == 0) return Demo(argv[2]);
  if (argc < 2) return Usage();
  StreamAudioSpec spec;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--pcm") {
      spec.coding = StreamAudioCoding::kPcm;
    } else if (arg == "--mono") {
      spec.channels = 1;
    } else if (arg == "--loop") {
      spec.loop = true;
    } else if (arg == "--rate" && has_value) {
      spec.rate = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg == "--seconds" && has_value) {
      spec.seconds = std::strtod(argv[++i], nullptr);
    } else if (arg == "--tune" && has_value) {
      spec.tune = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else {
      std::fprintf(stderr, "make_stream_audio: unknown argument %s\n", argv[i]);
      return Usage();
    }
  }
  if (spec.rate < 8000 || spec.rate > 48000 || !(spec.seconds > 0.0) || spec.seconds > 600.0 ||
      spec.tune >= kStreamTuneCount) {
    std::fprintf(stderr, "make_stream_audio: rate %u, %g s or tune %u out of range\n", spec.rate, spec.seconds,
                 spec.tune);
    return 2;
  }
  return WriteFile(argv[1], BuildStreamAudio(spec)) ? 0 : 1;
}
