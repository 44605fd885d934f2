#pragma once
// Writes the stream library's audio files: RIFF/WAVE of 16-bit PCM or 4-bit
// IMA ADPCM (its own encoder; 505 frames a block), mono or stereo, with a
// 'smpl' forward loop before the 'data' chunk or without one. The sound is
// a synthesised tune: a sine at the tune's base pitch and level with short
// fades (none on a looped file), the same on both channels; IMA files end
// with silence to their last whole block. Damage variants each break one
// header rule the library checks.

#include <cstdint>
#include <string>
#include <vector>

namespace korvend::tools {

enum class StreamAudioCoding : uint8_t { kPcm, kImaAdpcm };

// Every demo stream has a tune of its own, so a capture tells which plays.
struct StreamTune {
  const char* name;
  double base_hz;
  double level;  // peak amplitude, full scale 1
};
inline constexpr StreamTune kStreamTunes[] = {
    {"a440", 440.0, 0.5}, {"e330", 330.0, 0.4}, {"c523", 523.25, 0.35}, {"c262", 261.63, 0.45}};
inline constexpr uint32_t kStreamTuneCount = sizeof(kStreamTunes) / sizeof(kStreamTunes[0]);

struct StreamAudioSpec {
  StreamAudioCoding coding = StreamAudioCoding::kImaAdpcm;
  uint32_t channels = 2;
  uint32_t rate = 32000;
  double seconds = 2.0;
  uint32_t tune = 0;
  bool loop = false;  // a loop from a quarter of the tune to its end
  double pitch_hz = 0.0;  // 0: the tune's own pitch
  double level = 0.0;     // peak amplitude, full scale 1; 0: the tune's own level
};

struct StreamAudioLoop {
  uint32_t start = 0;  // frames; the loop plays [start, end)
  uint32_t end = 0;
};

// The tune's frames (interleaved), before coding.
std::vector<int16_t> SynthesiseStreamTune(const StreamAudioSpec& spec);
// The frames of the tune the file holds (IMA: rounded up to whole blocks).
uint32_t StreamAudioFrames(const StreamAudioSpec& spec);
StreamAudioLoop StreamAudioLoopOf(const StreamAudioSpec& spec);
std::vector<uint8_t> BuildStreamAudio(const StreamAudioSpec& spec);
// The file of `frames` (interleaved, `seconds` long) in the coding, channels,
// rate and loop the audio description gives.
std::vector<uint8_t> BuildStreamAudioOf(const StreamAudioSpec& spec, const std::vector<int16_t>& frames);

enum class StreamAudioDamage : uint8_t {
  kNotRiff,         // "RIFX"
  kChunkOutside,    // the data chunk's size reaches past the file
  kUnsupportedTag,  // format tag 3 (float)
  kThreeChannels,
  kRate96000,
  kBlockGeometry,   // the samples-per-block word disagrees with the block align
  kNoData,          // no 'data' chunk before the file ends
  kLoopOutside,     // the loop ends past the data
};
inline constexpr StreamAudioDamage kAllStreamAudioDamages[] = {
    StreamAudioDamage::kNotRiff,      StreamAudioDamage::kChunkOutside, StreamAudioDamage::kUnsupportedTag,
    StreamAudioDamage::kThreeChannels, StreamAudioDamage::kRate96000,  StreamAudioDamage::kBlockGeometry,
    StreamAudioDamage::kNoData,       StreamAudioDamage::kLoopOutside};

std::vector<uint8_t> BuildDamagedStreamAudio(StreamAudioDamage damage);
const char* StreamAudioDamageName(StreamAudioDamage damage);
// "ima" or "pcm", "mono" or "stereo", "loop" or "once": e.g. "a440_ima_stereo_once".
std::string StreamAudioName(const StreamAudioSpec& spec);

}  // namespace korvend::tools
