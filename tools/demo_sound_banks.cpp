#include "tools/demo_sound_banks.h"

#include "game/audio/cue_requests.h"
#include "tools/block_stream_writer.h"
#include "tools/layer2_stream_writer.h"
#include "tools/sample_data_writer.h"
#include "tools/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace korvend::tools {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kBlipRate = 44100;
constexpr double kBlipSeconds = 0.150;
constexpr double kRampSeconds = 0.005;
// The cues' peak: the launchers start a blip a frame while they fire, and
// the overlapping blips, the hum and the music together stay inside full
// scale at the loudest settings.
constexpr double kCuePeak = 0.089125;  // -21 dBFS
constexpr uint32_t kChirpRate = 32000;
constexpr double kChirpSeconds = 0.200;
constexpr double kChirpFrom = 300.0;
constexpr double kChirpTo = 1200.0;
constexpr uint32_t kAmbienceRate = 32000;
constexpr uint32_t kMemoryAmbienceFrames = 32000;   // 1 s
constexpr uint32_t kStreamedAmbienceFrames = 64000;  // 2 s
constexpr uint32_t kEngineHumFrames = 16000;  // 0.5 s
constexpr float kFullThrust = 0.2f;           // "frq" at the lever's front stop
constexpr double kEngineHumLevel = 0.1;       // the sine's peak; with its octave -18 dBFS peak
constexpr uint16_t kFilterFrequency = 440;
constexpr uint16_t kReverbSend = 500;
constexpr uint8_t kPcmWave = 5;
constexpr uint8_t kBlockCoded = 0;
constexpr uint8_t kFrameCoded = 2;
constexpr uint32_t kLayer2FrameSamples = 1152;
constexpr uint32_t kAllFrames = 0xFFFFFFFFu;
// The stream header's loop points: region values 1 and 3 are the loop's
// first and end byte.
constexpr size_t kLoopStart = 1;
constexpr size_t kLoopEnd = 3;

// A sine of `hz` at the cues' peak with 5 ms linear ramps at both ends.
std::vector<int16_t> Blip(double hz) {
  const auto frames = static_cast<uint32_t>(kBlipRate * kBlipSeconds);
  const double ramp = kBlipRate * kRampSeconds;
  std::vector<int16_t> samples(frames);
  for (uint32_t i = 0; i < frames; ++i) {
    const double edge = std::min({1.0, i / ramp, (frames - 1 - i) / ramp});
    const double v = kCuePeak * edge * std::sin(2.0 * std::numbers::pi * hz * i / kBlipRate);
    samples[i] = static_cast<int16_t>(std::lround(v * 32767.0));
  }
  return samples;
}

SoundWaveSpec BlipWave(const std::string& name, double hz) {
  const std::vector<int16_t> samples = Blip(hz);
  Bytes wav = WriteWav({1, kBlipRate}, samples);
  const auto size = static_cast<uint32_t>(wav.size());
  return {name, WriteSampleData({std::move(wav), {{size, false}}, true}), kPcmWave, 1, 0, kBlipRate,
          static_cast<uint32_t>(samples.size())};
}

// The coded blocks as the voice plays them: the header, the blocks and an
// empty end block.
Bytes VoiceBlockStream(BlockStreamHeader header, const std::vector<float>& wave) {
  header.sample_count = static_cast<uint32_t>(wave.size());
  header.filter_frequency = kFilterFrequency;
  const Bytes blocks = EncodeStreamBlocks(header, {wave});
  const size_t coded = blocks.size() - header.block_bytes;
  if (header.region_count != 0) {
    const size_t start = WriteStreamHeaderChunk(header).size();
    header.region_values[kLoopStart] = static_cast<uint32_t>(start);
    header.region_values[kLoopEnd] = static_cast<uint32_t>(start + coded);
  }
  Bytes stream = WriteStreamHeaderChunk(header);
  stream.insert(stream.end(), blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(coded));
  stream.insert(stream.end(), {0x80, 0x01, 0x00, 0x00});
  return stream;
}

std::vector<float> ChirpSamples() {
  const auto frames = static_cast<uint32_t>(kChirpRate * kChirpSeconds);
  std::vector<float> wave(frames);
  for (uint32_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kChirpRate;
    const double phase = kChirpFrom * t + (kChirpTo - kChirpFrom) * t * t / (2.0 * kChirpSeconds);
    wave[i] = static_cast<float>(kCuePeak * std::sin(2.0 * std::numbers::pi * phase));
  }
  return wave;
}

SoundWaveSpec ChirpWave() {
  const std::vector<float> wave = ChirpSamples();
  BlockStreamHeader header;
  header.region_count = 0;
  header.sample_rate = kChirpRate;
  return {"chirp", VoiceBlockStream(header, wave), kBlockCoded, 1, 0, kChirpRate, static_cast<uint32_t>(wave.size())};
}

// A low hum of two detuned fifths, whole periods so that the loop is seamless.
std::vector<float> Ambience(uint32_t frames) {
  std::vector<float> wave(frames);
  for (uint32_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kAmbienceRate;
    wave[i] = static_cast<float>(0.25 * std::sin(2.0 * std::numbers::pi * 110.0 * t) +
                                 0.15 * std::sin(2.0 * std::numbers::pi * 165.0 * t));
  }
  return wave;
}

// The craft's engine: a hum clear of every demo tune's bass notes, with its
// octave at a third of its level (two zero crossings a period), whole
// periods in 0.5 s. Its stream, header, blocks and end block, is one
// looping region, so the reader hands the whole stream over again and again
// and the decoder starts each pass at the header: the hum sounds until it
// is stopped.
std::vector<float> EngineHum() {
  std::vector<float> wave(kEngineHumFrames);
  for (uint32_t i = 0; i < kEngineHumFrames; ++i) {
    const double w = 2.0 * std::numbers::pi * kDemoEngineHumHz * i / kAmbienceRate;
    wave[i] = static_cast<float>(kEngineHumLevel * (std::sin(w) + std::sin(2.0 * w) / 3.0));
  }
  return wave;
}

SoundWaveSpec EngineHumWave() {
  BlockStreamHeader header;
  header.region_count = 0;
  header.sample_rate = kAmbienceRate;
  Bytes stream = VoiceBlockStream(header, EngineHum());
  const auto size = static_cast<uint32_t>(stream.size());
  return {"engine_hum", WriteSampleData({std::move(stream), {{size, true}}, true}), kBlockCoded, 1, 0, kAmbienceRate,
          kEngineHumFrames};
}

Bytes LoopingAmbience(uint32_t frames) {
  BlockStreamHeader header;
  header.region_count = 1;
  header.sample_rate = kAmbienceRate;
  return VoiceBlockStream(header, Ambience(frames));
}

SoundWaveSpec Layer2Wave() {
  const Bytes file = ReadFileBytes(KORVEND_LAYER2_FIXTURE);
  const Bytes frames = Layer2Frames(file, 0, kAllFrames);
  uint32_t count = 0;
  for (size_t at = 0; at < frames.size();) {
    const uint32_t length = Layer2FrameLength(std::span(frames).subspan(at));
    if (length == 0) break;
    at += length;
    ++count;
  }
  Layer2StreamHeader header;
  header.sample_count = count * kLayer2FrameSamples;
  Bytes stream = WriteLayer2Stream(header, frames);
  const auto size = static_cast<uint32_t>(stream.size());
  return {"layer2", WriteSampleData({std::move(stream), {{size, false}}, true}), kFrameCoded, 1, 0,
          header.sample_rate, header.sample_count};
}

// A leaf at unity volume; the waves carry their own ramps, so the envelope
// only holds the sustain level.
SoundTemplateSpec Leaf(const std::string& name, const std::string& wave) {
  SoundTemplateSpec t;
  t.name = name;
  t.body = wave;
  t.value_a = 1;
  return t;
}

std::string CueName(uint32_t cue) {
  char text[16];
  std::snprintf(text, sizeof(text), "cue_%05X", cue);
  return text;
}

// The template a cue plays.
std::string CueTemplate(uint32_t cue) {
  if (cue == 0x10089) return "chirp";
  if (cue == 0x1009F) return "cancel";
  return "blip";
}

// A distance set: volume falling to nothing and, past a quarter of the
// range, the low-pass band's top edge closing from fully open.
SoundCurveSetSpec DistanceSet() {
  SoundCurveSpec volume{0, 1.0f, 0.0f, 1.0f, 0.0f, {{0, 65535}, {16384, 32768}, {65535, 0}}};
  SoundCurveSpec low_pass{4, 1.0f, 0.0f, 1.0f, 0.0f, {{0, 65535}, {16384, 65535}, {65535, 20000}}};
  return {"distance", "distance_fade", 0, {volume, low_pass}};
}

// The engine's pitch: the game sets "frq" to the lever's pitch (0 to 255)
// in thousandths, 0.1 at rest and 0 to 0.2 over the lever's travel; the
// curve drives the pitch (id 1, semitones) up from the hum's own at 0 to
// kDemoEnginePitchHigh at 0.2, and holds beyond. Until the game sends a
// value the variable reads 0: the hum's own pitch.
SoundCurveSetSpec EnginePitchSet() {
  return {"frq", "frq_curve", 0, {{1, kFullThrust, 0.0f, kDemoEnginePitchHigh, 0.0f, {{0, 0}, {65535, 65535}}}}};
}

SoundCurveSetSpec SingleCurveSet(const std::string& variable, uint8_t id) {
  return {variable, variable + "_curve", 0, {{id, 1.0f, 0.0f, 1.0f, 0.0f, {{0, 0}, {65535, 65535}}}}};
}

// The game's cues lie from 0x10000 to 0x1011F; the bank defines each of
// them, so that whatever the demo plays binds to a sound.
constexpr uint32_t kFirstGameCue = 0x10000;
constexpr uint32_t kGameCueCount = 0x120;

SoundBankSpec CueBank() {
  SoundBankSpec bank;
  std::vector<uint32_t> cues;
  for (uint32_t cue = kFirstGameCue; cue < kFirstGameCue + kGameCueCount; ++cue) cues.push_back(cue);
  for (const audio::CueDefinition& row : audio::kCueDefinitions.value()) {
    const auto cue = static_cast<uint32_t>(int32_t{row.cue});
    if (int32_t{row.cue} != -1 && std::find(cues.begin(), cues.end(), cue) == cues.end()) cues.push_back(cue);
  }
  for (uint32_t cue : cues) bank.definitions.push_back({CueName(cue), cue & 0xFFFFu, CueTemplate(cue), "", 0});
  SoundTemplateSpec cancel;
  cancel.name = "cancel";
  cancel.kind = 1;
  cancel.child_mode = 1;
  cancel.body = "blip\nblip660\n";
  cancel.value_a = 1;  // a container's column 5 scales its children's volume
  bank.templates = {Leaf("blip", "blip"), Leaf("blip660", "blip660"), Leaf("chirp", "chirp"), cancel};
  bank.waves = {BlipWave("blip", 440.0), BlipWave("blip660", 660.0), ChirpWave()};
  for (uint32_t cue : cues) bank.ids.push_back({CueName(cue), cue});
  bank.curve_sets = {DistanceSet()};
  return bank;
}

SoundBankSpec SoundsBank() {
  SoundBankSpec bank;
  bank.definitions = {{"ambience", kDemoAmbienceKey, "ambience", "", 0},
                      {"ambience_stream", kDemoStreamedAmbienceKey, "ambience_stream", "", 0},
                      {"fixture", kDemoLayer2Key, "fixture", "", 0},
                      {"engine", kDemoOwnEngineKey, "engine", "", 0},
                      {"engine_other", kDemoOtherEngineKey, "engine", "", 0}};
  SoundTemplateSpec ambience = Leaf("ambience", "ambience");
  // Each line: the controlling variable, then the curve set it links.
  ambience.variables = "distance:distance_fade\nspeed:speed_curve";
  ambience.sends[0] = kReverbSend;
  // The engine hum loops for as long as the craft flies; the game sets its
  // "frq" variable from the craft's speed lever, which bends the pitch.
  SoundTemplateSpec engine = Leaf("engine", "engine_hum");
  engine.variables = "frq:frq_curve";
  bank.templates = {ambience, Leaf("ambience_stream", kDemoStreamedWaveName), Leaf("fixture", "layer2"), engine};
  bank.waves = {{"ambience", LoopingAmbience(kMemoryAmbienceFrames), kBlockCoded, 1, 0, kAmbienceRate,
                 kMemoryAmbienceFrames},
                {kDemoStreamedWaveName, {}, kBlockCoded, 1, 1, kAmbienceRate, kStreamedAmbienceFrames},
                Layer2Wave(), EngineHumWave()};
  bank.ids = {{"ambience", 0}, {"ambience_stream", 1}, {"fixture", 2}, {"engine", 3}, {"engine_other", 4}};
  bank.curve_sets = {DistanceSet(), SingleCurveSet("speed", 1), SingleCurveSet("height", 2),
                     SingleCurveSet("wind", 5),
                     EnginePitchSet()};
  return bank;
}

}  // namespace

SoundBankSpec DemoSoundBank(uint32_t bank) { return bank == 1 ? CueBank() : SoundsBank(); }

double DemoEngineHumHz(double frq) {
  const double semitones = kDemoEnginePitchHigh * std::clamp(frq / kFullThrust, 0.0, 1.0);
  return kDemoEngineHumHz * std::pow(2.0, semitones / 12.0);
}

double DemoCueWaveRms(const std::string& wave) {
  std::vector<double> samples;
  if (wave == "blip" || wave == "blip660") {
    for (int16_t s : Blip(wave == "blip" ? 440.0 : 660.0)) samples.push_back(s / 32767.0);
  } else if (wave == "chirp") {
    for (float s : ChirpSamples()) samples.push_back(s);
  }
  if (samples.empty()) return 0.0;
  double sum = 0.0;
  for (double s : samples) sum += s * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

std::vector<uint8_t> DemoAmbienceStream() {
  BlockStreamHeader header;
  header.region_count = 0;
  header.sample_rate = kAmbienceRate;
  const Bytes stream = VoiceBlockStream(header, Ambience(kStreamedAmbienceFrames));
  // Regions: the header, the looping blocks, the end block.
  const auto start = static_cast<uint32_t>(WriteStreamHeaderChunk(header).size());
  const auto end = static_cast<uint32_t>(stream.size() - 4);
  return WriteSampleData({stream, {{start, false}, {end - start, true}, {4, false}}, true});
}

}  // namespace korvend::tools
