/*
 * Turns a spec into a complete RIFF WAVE file: a sine tune is synthesised as interleaved 16-bit
 * samples, coded as PCM or IMA ADPCM, and wrapped in its chunks. TuneFrames gives the length of
 * the tune itself and StreamAudioFrames the length after coding, which for ADPCM is rounded up to
 * whole blocks; loops and the input check use the first, padding and the fact chunk the second.
 * The damaged variants start from a good file and patch bytes at offsets found by FindChunk.
 */
#include "tools/stream_audio_writer.h"

#include "streamplayer/ima_adpcm.h"
#include "tools/riff_chunks.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace korvend::tools {
namespace {

// One frame stored whole in the block header plus 504 coded ones, which are 63 groups of 8.
constexpr uint32_t kFramesPerBlock = 505;
constexpr double kFadeSeconds = 0.01;
constexpr uint16_t kTagIma = 0x11;

using riff::Put16;
using riff::Put32;
using riff::PutId;
using riff::Set32;

// For ADPCM, 4 header bytes and 252 bytes of nibbles per channel: 256 mono, 512 stereo. For PCM a
// block is one frame.
uint32_t BlockAlign(const StreamAudioSpec& spec) {
  return spec.coding == StreamAudioCoding::kPcm ? 2u * spec.channels
                                                 : 4u * spec.channels + (kFramesPerBlock - 1u) * spec.channels / 2u;
}

uint32_t TuneFrames(const StreamAudioSpec& spec) {
  return static_cast<uint32_t>(std::lround(spec.seconds * spec.rate));
}

// Encodes one sample against the channel's state (the decoder's own step).
uint32_t EncodeImaSample(streamplayer::ImaChannelState& state, int32_t sample) {
  int32_t diff = sample - state.predictor;
  uint32_t code = 0;
  if (diff < 0) {
    // Bit 8 holds the sign; the lower three bits code the magnitude.
    code = 8;
    diff = -diff;
  }
  int32_t step = streamplayer::kImaStepTable[static_cast<size_t>(state.index)];
  // Bits 4, 2 and 1 stand for the step, its half and its quarter. With step 7 and difference 10:
  // 10 >= 7 sets 4 and leaves 3, 3 >= 3 sets 2 and leaves 0, so the code is 6.
  for (uint32_t bit = 4; bit != 0u; bit >>= 1, step >>= 1) {
    if (diff >= step) {
      code |= bit;
      diff -= step;
    }
  }
  // The state must follow what a decoder will reconstruct, not the true sample; otherwise the
  // coding errors would pile up unnoticed over the block.
  streamplayer::DecodeImaNibble(state, code);
  return code;
}

// Reads exactly 505 frames, so the caller must pad the last block.
void EncodeImaBlock(const int16_t* frames, uint32_t channels, std::array<streamplayer::ImaChannelState, 2>& state,
                    std::vector<uint8_t>& out) {
  for (uint32_t c = 0; c < channels; ++c) {
    // The first frame is stored exactly, so errors don't carry over from the previous block. The
    // step index does carry over and is written next to it.
    state[c].predictor = frames[c];
    Put16(out, static_cast<uint16_t>(frames[c]));
    out.push_back(static_cast<uint8_t>(state[c].index));
    out.push_back(0);
  }
  for (uint32_t group = 0; group < (kFramesPerBlock - 1u) / 8u; ++group) {
    for (uint32_t c = 0; c < channels; ++c) {
      for (uint32_t pair = 0; pair < 4; ++pair) {
        // Frame 0 is in the header, so group 0 codes frames 1 to 8 and group 62 ends at frame 504.
        // Each channel gives 4 bytes before the next one's turn.
        const uint32_t n = 1u + group * 8u + pair * 2u;
        const uint32_t low = EncodeImaSample(state[c], frames[n * channels + c]);
        const uint32_t high = EncodeImaSample(state[c], frames[(n + 1u) * channels + c]);
        // The earlier sample goes into the low nibble: codes 3 then 9 make 0x93.
        out.push_back(static_cast<uint8_t>(low | high << 4));
      }
    }
  }
}

std::vector<uint8_t> EncodeData(const StreamAudioSpec& spec, const std::vector<int16_t>& tune) {
  std::vector<uint8_t> data;
  if (spec.coding == StreamAudioCoding::kPcm) {
    for (int16_t s : tune) Put16(data, static_cast<uint16_t>(s));
    return data;
  }
  std::vector<int16_t> padded = tune;
  // Silence fills up the last block: 2205 frames become 2525, five blocks.
  padded.resize(static_cast<size_t>(StreamAudioFrames(spec)) * spec.channels, 0);
  // Room for two channels, so ADPCM specs can't have more. It lives across the blocks to keep the
  // step index adapted.
  std::array<streamplayer::ImaChannelState, 2> state{};
  for (size_t at = 0; at < padded.size(); at += kFramesPerBlock * spec.channels) {
    EncodeImaBlock(padded.data() + at, spec.channels, state, data);
  }
  return data;
}

void PutFmt(std::vector<uint8_t>& out, const StreamAudioSpec& spec) {
  if (spec.coding == StreamAudioCoding::kPcm) {
    riff::PutPcmFormat(out, spec.channels, spec.rate, 16);
    return;
  }
  const uint32_t align = BlockAlign(spec);
  PutId(out, "fmt ");
  // The 16 common bytes, the 2-byte extension size and the 2 bytes of extension, the frames per
  // block.
  Put32(out, 20u);
  Put16(out, kTagIma);
  Put16(out, spec.channels);
  Put32(out, spec.rate);
  Put32(out, spec.rate * align / kFramesPerBlock);
  Put16(out, align);
  Put16(out, 4u);
  Put16(out, 2);
  Put16(out, kFramesPerBlock);
}

void PutSmpl(std::vector<uint8_t>& out, const StreamAudioSpec& spec, StreamAudioLoop loop) {
  PutId(out, "smpl");
  // Nine words of fixed fields, then one loop record of six words.
  Put32(out, 36 + 24);
  Put32(out, 0);                                  // manufacturer
  Put32(out, 0);                                  // product
  Put32(out, 1000000000u / spec.rate);            // sample period, ns
  Put32(out, 69);                                 // unity note
  for (int i = 0; i < 3; ++i) Put32(out, 0);      // pitch fraction, SMPTE format and offset
  Put32(out, 1);                                  // loops
  Put32(out, 0);                                  // sampler data
  Put32(out, 0);                                  // cue id
  Put32(out, 0);                                  // forward
  Put32(out, loop.start);
  // StreamAudioLoop's end is exclusive, so a loop up to 2205 is written as 2204. The end must be
  // above 0.
  Put32(out, loop.end - 1u);                      // inclusive
  Put32(out, 0);
  Put32(out, 0);                                  // play count: forever
}

std::vector<uint8_t> BuildFile(const StreamAudioSpec& spec, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out;
  riff::BeginRiffWave(out);
  PutFmt(out, spec);
  if (spec.coding == StreamAudioCoding::kImaAdpcm) {
    PutId(out, "fact");
    Put32(out, 4);
    // Counts the padding too, while the loop below ends with the tune, so the added silence is not
    // repeated.
    Put32(out, StreamAudioFrames(spec));
  }
  if (spec.loop) PutSmpl(out, spec, StreamAudioLoopOf(spec));
  PutId(out, "data");
  Put32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  if ((data.size() & 1u) != 0u) out.push_back(0);
  riff::EndRiffWave(out);
  return out;
}

// Gives the offset of the chunk's id, with the payload 8 bytes on, or the file size when there is
// none. The walk starts behind the 12-byte RIFF header and skips the pad byte of odd-sized chunks.
size_t FindChunk(const std::vector<uint8_t>& file, const char* id) {
  for (size_t at = 12; at + 8 <= file.size();) {
    if (std::equal(id, id + 4, file.begin() + static_cast<std::ptrdiff_t>(at))) return at;
    const uint32_t size = file[at + 4] | file[at + 5] << 8 | file[at + 6] << 16 | uint32_t{file[at + 7]} << 24;
    at += 8 + size + (size & 1u);
  }
  return file.size();
}

}  // namespace

uint32_t StreamAudioFrames(const StreamAudioSpec& spec) {
  const uint32_t frames = TuneFrames(spec);
  if (spec.coding == StreamAudioCoding::kPcm) return frames;
  return (frames + kFramesPerBlock - 1u) / kFramesPerBlock * kFramesPerBlock;
}

StreamAudioLoop StreamAudioLoopOf(const StreamAudioSpec& spec) {
  if (!spec.loop) return {};
  return {TuneFrames(spec) / 4u, TuneFrames(spec)};
}

std::vector<int16_t> SynthesiseStreamTune(const StreamAudioSpec& spec) {
  const StreamTune& tune = kStreamTunes[spec.tune % kStreamTuneCount];
  const uint32_t frames = TuneFrames(spec);
  // A looped tune gets no fade, since the volume would dip at the end of every pass.
  const double fade = spec.loop ? 0.0 : kFadeSeconds * spec.rate;
  const double hz = spec.pitch_hz > 0.0 ? spec.pitch_hz : tune.base_hz;
  std::vector<int16_t> out;
  out.reserve(static_cast<size_t>(frames) * spec.channels);
  for (uint32_t f = 0; f < frames; ++f) {
    double gain = spec.level > 0.0 ? spec.level : tune.level;
    // Rises from 0 at the first frame and falls to 0 at the last. The subtraction is unsigned but
    // can't wrap, as f is below frames.
    if (fade > 0.0) gain *= std::min({1.0, f / fade, (frames - 1u - f) / fade});
    const double v = gain * std::sin(2.0 * std::numbers::pi * hz * f / spec.rate);
    // Every channel gets the same sample. The gain must not exceed 1, or the value leaves the
    // 16-bit range.
    for (uint32_t c = 0; c < spec.channels; ++c) out.push_back(static_cast<int16_t>(std::lround(v * 32767.0)));
  }
  return out;
}

std::vector<uint8_t> BuildStreamAudio(const StreamAudioSpec& spec) {
  return BuildStreamAudioOf(spec, SynthesiseStreamTune(spec));
}

std::vector<uint8_t> BuildStreamAudioOf(const StreamAudioSpec& spec, const std::vector<int16_t>& frames) {
  // Expects interleaved samples of the unpadded tune: 2205 stereo frames are 4410 samples.
  if (frames.size() != static_cast<size_t>(TuneFrames(spec)) * spec.channels) {
    throw std::invalid_argument("stream audio of " + std::to_string(frames.size()) + " samples for " +
                                std::to_string(TuneFrames(spec)) + " frames of " + std::to_string(spec.channels) +
                                " channels");
  }
  return BuildFile(spec, EncodeData(spec, frames));
}

std::vector<uint8_t> BuildDamagedStreamAudio(StreamAudioDamage damage) {
  StreamAudioSpec spec;
  spec.seconds = 0.1;
  // The smpl chunk patched for this variant is only written for looped specs.
  spec.loop = damage == StreamAudioDamage::kLoopOutside;
  std::vector<uint8_t> file = BuildStreamAudio(spec);
  const size_t fmt = FindChunk(file, "fmt ");
  switch (damage) {
    case StreamAudioDamage::kNotRiff: file[3] = 'X'; break;
    case StreamAudioDamage::kChunkOutside: Set32(file, FindChunk(file, "data") + 4, 0x00100000); break;
    case StreamAudioDamage::kUnsupportedTag: file[fmt + 8] = 3; break;
    case StreamAudioDamage::kThreeChannels: file[fmt + 10] = 3; break;
    case StreamAudioDamage::kRate96000: Set32(file, fmt + 12, 96000); break;
    // Byte 18 of the payload is the low byte of the frames per block in the 20-byte ADPCM format:
    // 505 becomes 506 while the block size stays.
    case StreamAudioDamage::kBlockGeometry: file[fmt + 26] = static_cast<uint8_t>(file[fmt + 26] + 1); break;
    case StreamAudioDamage::kNoData: {
      file.resize(FindChunk(file, "data"));
      // The RIFF size is set to the shortened file, so that the absent data chunk is the only rule
      // broken.
      Set32(file, 4, static_cast<uint32_t>(file.size() - 8));
      break;
    }
    // Past the chunk head and the nine fixed words, byte 12 of the loop record is its end.
    case StreamAudioDamage::kLoopOutside: Set32(file, FindChunk(file, "smpl") + 8 + 36 + 12, 0x01000000); break;
  }
  return file;
}

const char* StreamAudioDamageName(StreamAudioDamage damage) {
  switch (damage) {
    case StreamAudioDamage::kNotRiff: return "not_riff";
    case StreamAudioDamage::kChunkOutside: return "chunk_outside";
    case StreamAudioDamage::kUnsupportedTag: return "unsupported_tag";
    case StreamAudioDamage::kThreeChannels: return "three_channels";
    case StreamAudioDamage::kRate96000: return "rate_96000";
    case StreamAudioDamage::kBlockGeometry: return "block_geometry";
    case StreamAudioDamage::kNoData: return "no_data";
    case StreamAudioDamage::kLoopOutside: return "loop_outside";
  }
  return "unknown";
}

// Rate, length, pitch and level don't enter the name, so specs differing only in those share one.
std::string StreamAudioName(const StreamAudioSpec& spec) {
  std::string name = kStreamTunes[spec.tune % kStreamTuneCount].name;
  name += spec.coding == StreamAudioCoding::kPcm ? "_pcm" : "_ima";
  name += spec.channels == 1u ? "_mono" : "_stereo";
  name += spec.loop ? "_loop" : "_once";
  return name;
}

}  // namespace korvend::tools
