/*
 * Plays a stream through mono engine voices, one per channel, and keeps the volume, pans, hold and
 * play position of each stream voice. The stream voice's engine_voice field leads to an output
 * record, whose channel count is nonzero only while engine voices are open; the functions look up
 * both before they call the engine. Opening makes the voices and applies the stored mix, then
 * halves are submitted and playback starts. Closing or flushing destroys the voices but keeps the
 * record, so the next playback can open at another rate.
 */
#include "streamplayer/stream_voices.h"

#include "platform/audio_engine/xaudio2.h"
#include "streamplayer/buffer_targets.h"
#include "streamplayer/player_creation.h"
#include "streamplayer/reading_records.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_objects.h"
#include "streamplayer/stream_playback.h"
#include "streamplayer/stream_source_texts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvend::streamplayer {
namespace {

using audio_engine::Engine;

// At or below this the gain is exactly 0, not the small remainder the power would give (about
// 0.000016 at -960).
constexpr int32_t kSilentAttenuation = -960;
constexpr int32_t kPanLimit = 15;
constexpr float kMaxRatio = 2.0f;
constexpr uint32_t kFrontLeft = 0;
constexpr uint32_t kFrontRight = 1;

// Voice 0 and a voice without an output record both give null, so callers test one pointer for the
// two cases.
StreamVoiceOutput* OutputOf(uint32_t voice) {
  if (voice == 0u) return nullptr;
  const uint32_t output = VoiceAt(voice).engine_voice;
  return output != 0u ? &VoiceOutputAt(output) : nullptr;
}

// The output's engine voices, null when there are none (or no engine).
Engine* PlayingEngine(const StreamVoiceOutput* output) {
  // A non-null result also proves that output is non-null and has at least one channel, which is
  // why callers use output after testing only the engine.
  return output != nullptr && output->channels != 0u ? audio_engine::LiveEngine() : nullptr;
}

// The 200 turns tenths of a decibel into a power of ten for amplitude: 0 gives 1, and -60 gives
// 10^-0.3, about 0.5.
float AttenuationGain(int32_t attenuation) {
  if (attenuation <= kSilentAttenuation) return 0.0f;
  return std::pow(10.0f, static_cast<float>(attenuation) / 200.0f);
}

// Equal-power levels of a pan for the two fronts.
void PanLevels(int32_t pan, float* left, float* right) {
  // Maps -15..15 onto an angle of 0..pi/2, so the squares of the two levels add up to 1. Pan 0
  // gives pi/4 and about 0.707 on both sides; pan 15 gives about 0 left and 1 right.
  const float angle = static_cast<float>(std::clamp(pan, -kPanLimit, kPanLimit) + kPanLimit) /
                      static_cast<float>(2 * kPanLimit) * (std::numbers::pi_v<float> / 2.0f);
  *left = std::cos(angle);
  *right = std::sin(angle);
}

// Volume, pans and levels onto the engine voices. Only the fronts are
// heard: the stream voices go straight to the mastering voice.
void ApplyMix(uint32_t voice) {
  // Without open engine voices nothing happens here; the volume and pans wait in the voice until
  // OpenStreamVoiceOutput applies them.
  StreamVoiceOutput* output = OutputOf(voice);
  Engine* engine = PlayingEngine(output);
  if (engine == nullptr) return;
  const StreamVoice& v = VoiceAt(voice);
  // The matrix below has kMaxChannels entries, so the count handed to the engine must not go past
  // that.
  const uint32_t destinations = std::min<uint32_t>(engine->MasteringChannels(), audio_engine::kMaxChannels);
  for (uint32_t c = 0; c < output->channels; ++c) {
    const uint32_t host = output->host_voices[c];
    engine->SetVolume(host, AttenuationGain(v.volume));
    float left = 0.0f;
    float right = 0.0f;
    PanLevels(v.pans[c], &left, &right);
    // Zero-filled, so outputs beyond the two fronts get nothing from this voice.
    std::array<float, audio_engine::kMaxChannels> matrix{};
    if (destinations == 1u) {
      // A mono output takes the average of both pan levels, about 0.707 for a centred pan, scaled
      // by the front left level alone.
      matrix[0] = (left + right) * 0.5f * float{output->levels[kFrontLeft]};
    } else if (destinations >= 2u) {
      matrix[0] = left * float{output->levels[kFrontLeft]};
      matrix[1] = right * float{output->levels[kFrontRight]};
    }
    engine->SetOutputMatrix(host, 1, destinations, matrix.data());
  }
}

// One call starts both channels of a stereo stream, which keeps them in step; separate starts
// could leave one ahead. The local array holds two handles, so output.channels must be at most 2.
void StartChannels(Engine& engine, const StreamVoiceOutput& output) {
  const std::array<uint32_t, 2> hosts = {output.host_voices[0], output.host_voices[1]};
  engine.StartTogether(hosts.data(), output.channels);
}

// channel_targets is the guest address of a table of 4-byte target addresses, one per channel. The
// chosen target record gives the guest address of the sample memory, so both must be set up before
// a half is submitted.
uint32_t ChannelMemory(const StreamVoice& v, uint32_t channel) {
  const uint32_t target = *GuestRecord<be_u32>(uint32_t{v.channel_targets} + 4u * channel);
  return GuestRecord<BufferTarget>(target)->memory;
}

}  // namespace

// Must succeed before OpenStreamVoiceOutput can. If an engine is missing or no record can be
// taken, the voice is left as it was and no error text is set here.
void AttachStreamVoiceOutput(uint32_t voice) {
  if (StreamEngine() == 0u || audio_engine::LiveEngine() == nullptr) return;
  const uint32_t output = TakeStreamVoiceOutput();
  if (output == 0u) return;
  StreamVoiceOutput& o = VoiceOutputAt(output);
  // With divisor 1 a set position counts as given, and with levels of 1 only volume and pan shape
  // the sound.
  o.divisor = 1;
  o.levels.fill(be_f32{1.0f});
  VoiceAt(voice).engine_voice = output;
}

// Closing comes first because it finds the engine voices through engine_voice. The field is
// cleared last, so later calls see a voice without output. The voice must not be 0.
void ReleaseStreamVoiceOutput(uint32_t voice) {
  CloseStreamVoiceOutput(voice);
  StreamVoice& v = VoiceAt(voice);
  FreeStreamVoiceOutput(v.engine_voice);
  v.engine_voice = 0;
}

// Closes an earlier playback first, so opening twice does not leave its engine voices behind. On
// failure it sets the error text and keeps no partly opened channels.
bool OpenStreamVoiceOutput(uint32_t voice, uint32_t channels, uint32_t rate) {
  CloseStreamVoiceOutput(voice);
  StreamVoiceOutput* output = OutputOf(voice);
  Engine* engine = audio_engine::LiveEngine();
  if (output == nullptr || engine == nullptr) {
    SetStreamErrorText(kTextVoiceNoEngine.address());
    return false;
  }
  const audio_engine::SourceFormat format{audio_engine::SampleKind::kInt16, 1, rate, 2};
  for (uint32_t c = 0; c < channels; ++c) {
    uint32_t host = audio_engine::kNoVoice;
    if (engine->CreateSourceVoice(format, kMaxRatio, &host) != audio_engine::kResultOk) {
      CloseStreamVoiceOutput(voice);
      SetStreamErrorText(kTextVoiceNoEngine.address());
      return false;
    }
    output->host_voices[c] = host;
    // The count grows with each voice made, so if the second channel fails, CloseStreamVoiceOutput
    // destroys exactly the first.
    output->channels = c + 1u;
  }
  // Counting restarts with each opening, so a start position has to be set after this call; one
  // set earlier is overwritten with 0.
  output->rate = rate;
  output->start_count = 0;
  output->halves_submitted = 0;
  VoiceAt(voice).rate = static_cast<int32_t>(rate);
  ApplyMix(voice);
  return true;
}

// The record is reset even when the engine is gone; only the DestroyVoice calls are skipped then.
// A second call finds 0 channels and destroys nothing.
void CloseStreamVoiceOutput(uint32_t voice) {
  StreamVoiceOutput* output = OutputOf(voice);
  Engine* engine = PlayingEngine(output);
  if (output == nullptr) return;
  for (uint32_t c = 0; engine != nullptr && c < output->channels; ++c) engine->DestroyVoice(output->host_voices[c]);
  output->channels = 0;
  output->host_voices = {};
  output->playing = 0;
}

bool StreamVoiceOpen(uint32_t voice) { return PlayingEngine(OutputOf(voice)) != nullptr; }

// The buffer record of a half lies in the 96 bytes that follow it.
void SubmitStreamVoiceHalf(uint32_t voice, uint32_t half, uint32_t bytes) {
  StreamVoiceOutput* output = OutputOf(voice);
  Engine* engine = PlayingEngine(output);
  if (engine == nullptr || bytes == 0u) return;
  const StreamVoice& v = VoiceAt(voice);
  for (uint32_t c = 0; c < output->channels; ++c) {
    // Halves lie kHalfStride bytes apart. The record starts kHalfBytes into the half, so bytes
    // must not exceed kHalfBytes or the samples would run into it.
    const uint32_t data = ChannelMemory(v, c) + half * kHalfStride;
    const uint32_t record = data + kHalfBytes;
    *GuestRecord<audio_engine::BufferRecord>(record) =
        audio_engine::BufferRecord{be_u32{0}, be_u32{bytes}, be_u32{data}, {}, {}, {}, {}, {}, be_u32{half}};
    engine->SubmitSourceBuffer(output->host_voices[c], record);
  }
  // Counts once per half, not per channel: a stereo half adds 1. An empty half has returned above
  // and is not counted.
  output->halves_submitted = output->halves_submitted + 1;
}

void PlayStreamVoice(uint32_t voice) {
  StreamVoiceOutput* output = OutputOf(voice);
  Engine* engine = PlayingEngine(output);
  if (engine == nullptr) return;
  // Set even when the voice is held, because SetStreamVoiceState starts the channels on release
  // only if this is nonzero.
  output->playing = 1;
  if (VoiceAt(voice).state == 0u) StartChannels(*engine, *output);  // a held voice starts when released
}

// Channel 0 stands for all channels, since every half is submitted to each of them and they start
// together.
uint32_t StreamVoiceHalvesQueued(uint32_t voice) {
  StreamVoiceOutput* output = OutputOf(voice);
  Engine* engine = PlayingEngine(output);
  if (engine == nullptr) return 0;
  audio_engine::VoiceState state;
  engine->GetState(output->host_voices[0], &state);
  return state.buffers_queued;
}

// Leaves the voices open and does not flush their queues. Clearing playing keeps a later release
// of the hold from restarting a voice that was stopped.
void StopStreamVoice(uint32_t voice) {
  StreamVoiceOutput* output = OutputOf(voice);
  Engine* engine = PlayingEngine(output);
  if (engine == nullptr) return;
  for (uint32_t c = 0; c < output->channels; ++c) engine->Stop(output->host_voices[c]);
  output->playing = 0;
}

void StopStreamVoiceIf(uint32_t voice, uint32_t flag) {
  if (flag != 0u) StopStreamVoice(voice);
}

// Both stop variants end the playback: the queued halves go and so do the
// engine voices, which the next playback makes at its own rate.
void FlushStreamVoice(uint32_t voice, uint32_t) {
  StreamVoiceOutput* output = OutputOf(voice);
  Engine* engine = PlayingEngine(output);
  if (engine == nullptr) return;
  // Flushing needs the handles, so it has to come before the close that clears them.
  for (uint32_t c = 0; c < output->channels; ++c) engine->FlushSourceBuffers(output->host_voices[c]);
  CloseStreamVoiceOutput(voice);
}

// The value is stored without a range check: 60 raises the gain to about 2, and anything from -960
// down is silent.
void SetStreamVoiceVolume(uint32_t voice, int32_t attenuation) {
  if (voice == 0u) return;
  VoiceAt(voice).volume = attenuation;
  ApplyMix(voice);
}

// Channels other than 0 and 1 are ignored. The clamp comes before the narrowing to 16 bits, so a
// pan of 40 is stored as 15.
void SetStreamVoiceChannelPan(uint32_t voice, int32_t channel, int32_t pan) {
  if (voice == 0u || (channel != 0 && channel != 1)) return;
  VoiceAt(voice).pans[static_cast<uint32_t>(channel)] = static_cast<int16_t>(std::clamp(pan, -kPanLimit, kPanLimit));
  ApplyMix(voice);
}

// A non-zero flag holds the voice where it is; 0 lets it play on.
void SetStreamVoiceState(uint32_t voice, uint32_t flag) {
  if (voice == 0u) return;
  // Stored before the engine is looked at, so a hold set ahead of playback makes PlayStreamVoice
  // wait.
  VoiceAt(voice).state = flag != 0u ? 1 : 0;
  StreamVoiceOutput* output = OutputOf(voice);
  Engine* engine = PlayingEngine(output);
  if (engine == nullptr || output->playing == 0u) return;
  if (flag == 0u) {
    StartChannels(*engine, *output);
    return;
  }
  // playing stays 1 during the hold, unlike in StopStreamVoice, and that lets the release start
  // the channels again.
  for (uint32_t c = 0; c < output->channels; ++c) engine->Stop(output->host_voices[c]);
}

// The caller's channel number goes through kVoiceChannelIds to get the index of the level. An id
// outside the levels changes none of them. A nonzero voice is marked changed even when it has no
// output or the channel is out of range.
void SetVoiceChannelLevel(uint32_t voice, uint32_t, int32_t channel, int32_t level) {
  if (voice == 0u) return;
  StreamVoiceOutput* output = OutputOf(voice);
  if (output != nullptr && channel >= 0 && channel < static_cast<int32_t>(kVoiceOutputLevels)) {
    const uint32_t id = kVoiceChannelIds.value()[static_cast<uint32_t>(channel)];
    const float decades = static_cast<float>(level) * float{*kVoiceLevelScale};
    // Silence is decided on the raw level, before the scale is applied.
    if (id < kVoiceOutputLevels) output->levels[id] = level <= kSilentAttenuation ? 0.0f : std::pow(10.0f, decades);
    ApplyMix(voice);
  }
  VoiceAt(voice).changed = 1;
}

void StreamVoiceParamA(uint32_t voice, uint32_t first, uint32_t second) {
  if (voice != 0u) VoiceAt(voice).param_a = {be_u32{first}, be_u32{second}};
}
void StreamVoiceParamB(uint32_t voice, uint32_t first, uint32_t second) {
  if (voice != 0u) VoiceAt(voice).param_b = {be_u32{first}, be_u32{second}};
}

// Adds the frames played on channel 0 to the start count. With a start of 1000 and 500 frames
// played it gives 1500; once the voices are closed it falls back to 1000.
int64_t GetStreamVoicePlayPosition(uint32_t voice) {
  StreamVoiceOutput* output = OutputOf(voice);
  if (output == nullptr) return 0;
  int64_t played = 0;
  if (Engine* engine = PlayingEngine(output); engine != nullptr) {
    audio_engine::VoiceState state;
    engine->GetState(output->host_voices[0], &state);
    played = static_cast<int64_t>(state.samples_played);
  }
  return static_cast<int64_t>(uint64_t{output->start_count}) + played;
}

void SetStreamVoicePlayPosition(uint32_t voice, int64_t position) {
  StreamVoiceOutput* output = OutputOf(voice);
  if (output == nullptr) {
    SetStreamErrorText(kTextVoicePositionNoEngine.address());
    return;
  }
  // A stored divisor of 0 counts as 1, which avoids a division by zero. With divisor 2, position
  // 9000 becomes a start count of 4500. Only the reported position changes, not the queued halves.
  const int64_t divisor = std::max<int64_t>(uint32_t{output->divisor}, 1);
  output->start_count = static_cast<uint64_t>(position / divisor);
}

// The frames the voice has played since its playback began, and its rate.
void GetStreamVoicePosition(uint32_t voice, uint32_t position_out, uint32_t rate_out) {
  // Without open voices neither output is written, so a caller that reads them anyway must set
  // them first. The position includes the start count and keeps only its low 32 bits.
  StreamVoiceOutput* output = OutputOf(voice);
  if (PlayingEngine(output) == nullptr) return;
  *GuestRecord<be_u32>(position_out) = static_cast<uint32_t>(GetStreamVoicePlayPosition(voice));
  *GuestRecord<be_u32>(rate_out) = output->rate;
}

}  // namespace korvend::streamplayer
