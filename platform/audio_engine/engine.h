#pragma once
// The console audio engine's host side: voices, their buffer queues and the
// mixer that the audio output pulls. The guest's engine and voice objects
// (xaudio2.h) call into it; the stream voices of the stream library use it
// directly.
//
// Every source voice is mixed at 48 kHz by linear resampling with its phase
// carried across pulls (step = source rate / 48,000 x frequency ratio, the
// ratio clamped to the voice's maximum), scaled by the voice's volume and
// channel volumes and spread over the mastering voice's channels by its
// output matrix. The default matrix is the identity for equal counts, mono
// to both fronts at -3 dB and otherwise channel k to channel k. A buffer
// stays queued until its last frame has been mixed. One lock guards all of
// it; a pull allocates nothing.
//
// An output pulls a whole device period at once, while a client feeding a
// voice from a thread of its own keeps only a few short buffers queued. Such
// a client gives the voice a refill hook: before each 256-frame chunk of a
// pull that would run the started voice dry, the pull calls the hook
// (without the lock), which renders the next block there and then and hands
// a copy over with SubmitPulledBlock. The chunk mixes it, so nothing of the
// period is silence and nothing is rendered ahead of the pull.

#include "platform/audio_engine/wave_format.h"
#include "platform/runtime/system/audio_pacer.h"
#include "platform/runtime/system/audio_system.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace korvend::audio_engine {

// Results: 0 or one of these negative codes.
inline constexpr int32_t kResultOk = 0;
inline constexpr int32_t kResultInvalidArgument = static_cast<int32_t>(0x80070057);
inline constexpr int32_t kResultInvalidCall = static_cast<int32_t>(0x88960001);
inline constexpr int32_t kResultOutOfMemory = static_cast<int32_t>(0x8007000E);
inline constexpr int32_t kResultFailed = static_cast<int32_t>(0x80004005);

inline constexpr uint32_t kMixRate = vela::audio::kOutputSampleRate;
inline constexpr uint32_t kMaxVoices = 64;
inline constexpr uint32_t kMaxQueuedBuffers = 64;
inline constexpr uint32_t kEndOfStreamFlag = 0x40;
inline constexpr uint32_t kNoVoice = 0xFFFFFFFF;
// The most frames one pulled block holds, and the blocks a voice keeps for
// them: a hook handing over short blocks is asked again within one chunk.
inline constexpr uint32_t kPulledBlockFrames = 256;
inline constexpr uint32_t kPulledBlocks = 4;

// Asks the client of a voice for its next block now; `context` is the word
// given with the hook.
using RefillHook = void (*)(uint32_t context);

// The 36-byte buffer record a source voice takes.
struct BufferRecord {
  be_u32 flags;
  be_u32 audio_bytes;
  be_u32 audio_data;
  be_u32 play_begin;
  be_u32 play_length;
  be_u32 loop_begin;
  be_u32 loop_length;
  be_u32 loop_count;
  be_u32 context;
};
KORVEND_RECORD_SIZE(BufferRecord, 36);

struct VoiceState {
  uint32_t current_context = 0;  // context word of the buffer being played
  uint32_t buffers_queued = 0;
  uint64_t samples_played = 0;
};

struct VoiceDetails {
  uint32_t creation_flags = 0;
  uint32_t channels = 0;
  uint32_t sample_rate = 0;
};

class Engine final : public vela::audio::RenderSource {
 public:
  // Plays through the published audio system, or paces a sink of its own
  // when there is none; `device_channels` is what the output takes.
  Engine();
  ~Engine() override;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Stops the output: no pull reaches the engine after this returns.
  void Detach();
  uint32_t device_channels() const { return device_channels_; }

  // 0 channels asks for the device's count; the rate must be 0 or 48,000.
  int32_t CreateMasteringVoice(uint32_t channels, uint32_t sample_rate, uint32_t* voice);
  int32_t CreateSourceVoice(const SourceFormat& format, float max_ratio, uint32_t* voice);
  int32_t DestroyVoice(uint32_t voice);

  int32_t Start(uint32_t voice);
  // Starts every voice of the list under one hold of the lock, so that no
  // pull mixes some of them without the others.
  int32_t StartTogether(const uint32_t* voices, uint32_t count);
  // The mastering voice's channel count, 0 without one.
  uint32_t MasteringChannels() const;
  int32_t Stop(uint32_t voice);
  // The buffer record at guest `record`: whole buffers only, their data in
  // committed guest memory.
  int32_t SubmitSourceBuffer(uint32_t voice, uint32_t record);
  int32_t FlushSourceBuffers(uint32_t voice);
  // Null removes it. Once the call returns, no earlier hook of the voice is
  // running; DestroyVoice waits for the voice's hook likewise.
  int32_t SetRefillHook(uint32_t voice, RefillHook hook, uint32_t context);
  // From the voice's refill hook: queues a copy of `bytes` bytes of whole
  // frames, at most kPulledBlockFrames; refused while all kPulledBlocks
  // earlier copies are still queued.
  int32_t SubmitPulledBlock(uint32_t voice, const uint8_t* data, uint32_t bytes);
  int32_t GetState(uint32_t voice, VoiceState* state) const;
  int32_t GetDetails(uint32_t voice, VoiceDetails* details) const;
  int32_t SetFrequencyRatio(uint32_t voice, float ratio);
  int32_t SetVolume(uint32_t voice, float volume);
  int32_t GetVolume(uint32_t voice, float* volume) const;
  int32_t SetChannelVolumes(uint32_t voice, uint32_t channels, const float* volumes);
  // Levels in destination-major order: level[d * source_channels + s].
  int32_t SetOutputMatrix(uint32_t voice, uint32_t source_channels, uint32_t destination_channels,
                          const float* levels);
  // The voice's output matrix as set or defaulted (for tests and tools).
  int32_t GetOutputMatrix(uint32_t voice, float* levels) const;

  // Mixes `frames` frames for an output of `channels` channels.
  void Render(float* out, uint32_t frames, uint32_t channels) override;

 private:
  struct Queued {
    const uint8_t* data;
    uint32_t frames;
    uint32_t context;
  };
  struct Voice {
    bool in_use = false;
    bool mastering = false;
    bool started = false;
    SourceFormat format;
    float max_ratio = 1.0f;
    float ratio = 1.0f;
    float volume = 1.0f;
    std::array<float, kMaxChannels> channel_volumes{};
    std::array<float, kMaxChannels * kMaxChannels> matrix{};  // [destination][source]
    struct Gain {
      uint8_t destination;
      uint8_t source;
      float level;
    };
    std::array<Gain, kMaxChannels * kMaxChannels> gains{};  // the matrix x volumes, non-zero levels only
    uint32_t gain_count = 0;
    std::array<Queued, kMaxQueuedBuffers> queue{};
    uint32_t head = 0;
    uint32_t queued = 0;
    uint32_t offset = 0;  // frame of the head buffer
    double phase = 0.0;
    uint64_t samples_played = 0;
    RefillHook refill = nullptr;
    uint32_t refill_context = 0;
    std::unique_ptr<uint8_t[]> pulled_blocks;  // kPulledBlocks of kPulledBlockFrames frames, with a hook
  };

  Voice* SourceVoice(uint32_t voice);
  const Voice* FindVoice(uint32_t voice) const;
  void DefaultMatrix(Voice& voice) const;
  void UpdateGains(Voice& voice) const;
  void ReadFrame(const Voice& voice, uint32_t queue_index, uint32_t frame, float* out) const;
  void Advance(Voice& voice);
  void MixVoice(Voice& voice, float* out, uint32_t frames, uint32_t channels);
  static uint64_t QueuedFrames(const Voice& voice);
  static bool IsQueued(const Voice& voice, const uint8_t* data);
  // The source frames that mixing `frames` output frames steps over.
  static uint64_t FramesRead(const Voice& voice, uint32_t frames);
  static double StepOf(const Voice& voice);
  void RefillShortVoices(std::unique_lock<std::mutex>& hold, uint32_t frames);
  void WaitForRefill(std::unique_lock<std::mutex>& hold, uint32_t voice);

  mutable std::mutex lock_;
  std::condition_variable refill_done_;
  uint32_t refilling_ = kNoVoice;  // the voice whose hook a pull is running
  std::array<Voice, kMaxVoices> voices_{};
  uint32_t mastering_ = kNoVoice;
  uint32_t device_channels_ = 0;
  vela::audio::AudioSystem* output_ = nullptr;
  std::unique_ptr<vela::audio::AudioPacer> own_sink_;
};

}  // namespace korvend::audio_engine
