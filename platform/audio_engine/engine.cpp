/*
 * Mixes queued source voices into one float output stream. Control calls change a fixed array of
 * voices under lock_, and Render, driven by the runtime's output or the engine's own pacer, takes
 * the same lock to mix them in chunks. Sources depend on the mastering voice, so it is created
 * first and destroyed last. Samples reach a voice as guest buffers read in place or as blocks
 * copied in through SubmitPulledBlock. Refill hooks run with the lock released, while refilling_
 * marks the voice so that destroying it or changing its hook waits.
 */
#include "platform/audio_engine/engine.h"

#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace korvend::audio_engine {
namespace {

// Used only when the runtime offers no audio output and the engine paces itself.
constexpr uint32_t kOwnSinkChannels = 6;
// Most frames mixed in one go. It bounds the mix buffer on Render's stack and sets how often
// refill hooks are considered.
constexpr uint32_t kMixChunk = 256;
// Calls of one voice's refill hook before one chunk: a hook handing over
// blocks shorter than the chunk is asked again.
constexpr uint32_t kMaxRefillsPerChunk = kPulledBlocks;
// Level for a mono source sent to two speakers: 0.7071 squared, twice, adds up to 1, so the power
// stays the same.
constexpr float kMinusThreeDb = 0.70710678f;

// Guest samples are big-endian and may lie at any address, hence the byte copy and the swap before
// the bits are taken as a float.
float ReadFloat32(const uint8_t* p) {
  uint32_t bits;
  std::memcpy(&bits, p, 4);
  return std::bit_cast<float>(__builtin_bswap32(bits));
}

// Big-endian 16-bit sample scaled to -1 up to just under 1: bytes 80 00 give -1.0 and 40 00 give
// 0.5.
float ReadInt16(const uint8_t* p) {
  const auto sample = static_cast<int16_t>(static_cast<uint16_t>(p[0] << 8 | p[1]));
  return static_cast<float>(sample) * (1.0f / 32768.0f);
}

}  // namespace

Engine::Engine() {
  output_ = vela::audio::GuestAudioSystem();
  if (output_ != nullptr) {
    device_channels_ = std::clamp<uint32_t>(output_->channel_count(), 1, kMaxChannels);
    // Registered after device_channels_ is set, since Render may be called from here on.
    output_->SetRenderSource(this);
  } else {
    device_channels_ = kOwnSinkChannels;
    own_sink_ = std::make_unique<vela::audio::AudioPacer>(kOwnSinkChannels);
    own_sink_->SetSource(this);
  }
}

Engine::~Engine() { Detach(); }

// Can be called more than once: output_ is cleared on the first call, and the destructor calls it
// again.
void Engine::Detach() {
  if (output_ != nullptr) {
    // The runtime may have gone first, taking its output with it.
    if (vela::audio::GuestAudioSystem() == output_) output_->SetRenderSource(nullptr);
    output_ = nullptr;
  }
  if (own_sink_) own_sink_->SetSource(nullptr);
}

// Finds mastering and source voices alike. The caller must hold lock_, and the pointer is good
// only while it does, as a slot can be reset and used again.
const Engine::Voice* Engine::FindVoice(uint32_t voice) const {
  if (voice >= kMaxVoices || !voices_[voice].in_use) return nullptr;
  return &voices_[voice];
}

// Like FindVoice, but turns the mastering voice away, so calls that queue, start or set levels
// cannot touch it.
Engine::Voice* Engine::SourceVoice(uint32_t voice) {
  if (voice >= kMaxVoices || !voices_[voice].in_use || voices_[voice].mastering) return nullptr;
  return &voices_[voice];
}

int32_t Engine::CreateMasteringVoice(uint32_t channels, uint32_t sample_rate, uint32_t* voice) {
  std::lock_guard<std::mutex> hold(lock_);
  if (mastering_ != kNoVoice) {
    VELA_LOG("audio", spdlog::level::warn, "Audio engine: a second mastering voice refused");
    return kResultInvalidCall;
  }
  // Zero channels asks for the device's own count, and a zero rate for the mix rate. No other rate
  // is taken, because the mixed output is not resampled.
  if (channels == 0) channels = device_channels_;
  if (channels > kMaxChannels || (sample_rate != 0 && sample_rate != kMixRate)) {
    VELA_LOG("audio", spdlog::level::warn, "Audio engine: mastering voice of {} channels at {} Hz refused", channels,
             sample_rate);
    return kResultInvalidArgument;
  }
  auto free_voice = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.in_use; });
  if (free_voice == voices_.end()) return kResultOutOfMemory;
  *free_voice = Voice{};
  free_voice->in_use = true;
  free_voice->mastering = true;
  free_voice->format = {SampleKind::kFloat32, channels, kMixRate, channels * 4};
  mastering_ = static_cast<uint32_t>(free_voice - voices_.begin());
  *voice = mastering_;
  return kResultOk;
}

int32_t Engine::CreateSourceVoice(const SourceFormat& format, float max_ratio, uint32_t* voice) {
  std::lock_guard<std::mutex> hold(lock_);
  // The default matrix and the gains below are sized by the mastering voice's channels, so one
  // must exist by now.
  if (mastering_ == kNoVoice) return kResultInvalidCall;
  // Written as a negation so that NaN is refused too.
  if (!(max_ratio > 0.0f) || max_ratio > 1024.0f) {
    VELA_LOG("audio", spdlog::level::warn, "Audio engine: source voice with a maximum ratio of {} refused", max_ratio);
    return kResultInvalidArgument;
  }
  auto free_voice = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.in_use; });
  if (free_voice == voices_.end()) {
    VELA_LOG("audio", spdlog::level::warn, "Audio engine: all {} voices are in use", kMaxVoices);
    return kResultOutOfMemory;
  }
  *free_voice = Voice{};
  free_voice->in_use = true;
  free_voice->format = format;
  free_voice->max_ratio = max_ratio;
  free_voice->channel_volumes.fill(1.0f);
  // The matrix must be set before the gains, which are products of it.
  DefaultMatrix(*free_voice);
  UpdateGains(*free_voice);
  *voice = static_cast<uint32_t>(free_voice - voices_.begin());
  return kResultOk;
}

// Must not be called from the voice's own refill hook, as it would wait for that hook to return.
int32_t Engine::DestroyVoice(uint32_t voice) {
  std::unique_lock<std::mutex> hold(lock_);
  WaitForRefill(hold, voice);
  // Looked up only after the wait, which releases the lock and so lets another thread destroy the
  // voice meanwhile.
  if (FindVoice(voice) == nullptr) return kResultInvalidCall;
  if (voice == mastering_) {
    // Sources index voices_ by mastering_ when their gains are worked out, so it must stay valid
    // while one of them exists.
    const bool sources_left = std::any_of(voices_.begin(), voices_.end(),
                                          [](const Voice& v) { return v.in_use && !v.mastering; });
    if (sources_left) {
      VELA_LOG("audio", spdlog::level::warn, "Audio engine: the mastering voice is not destroyed while sources play");
      return kResultInvalidCall;
    }
    mastering_ = kNoVoice;
  }
  // Resetting the slot drops the queue and frees the pulled blocks along with it.
  voices_[voice] = Voice{};
  return kResultOk;
}

int32_t Engine::Start(uint32_t voice) {
  std::lock_guard<std::mutex> hold(lock_);
  Voice* v = SourceVoice(voice);
  if (v == nullptr) return kResultInvalidCall;
  v->started = true;
  return kResultOk;
}

// Checks every voice before starting the first, so a bad one leaves them all as they were. The
// lock is held throughout, so all of them enter the mix in the same chunk.
int32_t Engine::StartTogether(const uint32_t* voices, uint32_t count) {
  std::lock_guard<std::mutex> hold(lock_);
  for (uint32_t i = 0; i < count; ++i) {
    if (SourceVoice(voices[i]) == nullptr) return kResultInvalidCall;
  }
  for (uint32_t i = 0; i < count; ++i) SourceVoice(voices[i])->started = true;
  return kResultOk;
}

uint32_t Engine::MasteringChannels() const {
  std::lock_guard<std::mutex> hold(lock_);
  return mastering_ == kNoVoice ? 0u : voices_[mastering_].format.channels;
}

// Leaves the queue, offset and phase alone, so Start goes on from the same spot.
int32_t Engine::Stop(uint32_t voice) {
  std::lock_guard<std::mutex> hold(lock_);
  Voice* v = SourceVoice(voice);
  if (v == nullptr) return kResultInvalidCall;
  v->started = false;
  return kResultOk;
}

// Queues guest memory without copying it: the samples must stay in place until the voice has
// played or flushed them. The record itself is read only during this call.
int32_t Engine::SubmitSourceBuffer(uint32_t voice, uint32_t record) {
  if (record == 0u || !vela::GuestMemory::IsCommitted(record, sizeof(BufferRecord))) return kResultInvalidArgument;
  const auto& buffer = *reinterpret_cast<const BufferRecord*>(vela::GuestMemory::HostAddress(record));
  std::lock_guard<std::mutex> hold(lock_);
  Voice* v = SourceVoice(voice);
  if (v == nullptr) return kResultInvalidCall;
  const uint32_t bytes = buffer.audio_bytes;
  const uint32_t data = buffer.audio_data;
  // Play regions and loops are not supported, so each of these fields has to be zero.
  const bool whole = buffer.play_begin == 0u && buffer.play_length == 0u && buffer.loop_begin == 0u &&
                     buffer.loop_length == 0u && buffer.loop_count == 0u;
  if (!whole || (buffer.flags & ~kEndOfStreamFlag) != 0u || bytes == 0u || bytes % v->format.block_align != 0u) {
    VELA_LOG("audio", spdlog::level::warn,
             "Audio engine: buffer of {} bytes (flags 0x{:X}, frame {} bytes) refused: only whole buffers of whole "
             "frames play",
             bytes, uint32_t{buffer.flags}, v->format.block_align);
    return kResultInvalidArgument;
  }
  if (data == 0u || !vela::GuestMemory::IsCommitted(data, bytes)) {
    VELA_LOG("audio", spdlog::level::warn, "Audio engine: buffer data 0x{:08X} ({} bytes) is not in guest memory",
             data, bytes);
    return kResultInvalidArgument;
  }
  if (v->queued == kMaxQueuedBuffers) return kResultInvalidCall;
  // The queue is a ring: the first free entry lies queued places after head, wrapped at the end of
  // the array. Frames, not bytes, are stored from here on.
  v->queue[(v->head + v->queued) % kMaxQueuedBuffers] = {vela::GuestMemory::HostAddress(data),
                                                         bytes / v->format.block_align, buffer.context};
  ++v->queued;
  return kResultOk;
}

// Drops the buffer being played as well as the waiting ones. The voice stays started and
// samples_played keeps its count.
int32_t Engine::FlushSourceBuffers(uint32_t voice) {
  std::lock_guard<std::mutex> hold(lock_);
  Voice* v = SourceVoice(voice);
  if (v == nullptr) return kResultInvalidCall;
  v->queued = 0;
  v->head = 0;
  v->offset = 0;
  v->phase = 0.0;
  return kResultOk;
}

int32_t Engine::SetRefillHook(uint32_t voice, RefillHook hook, uint32_t context) {
  std::unique_lock<std::mutex> hold(lock_);
  // After this wait the old hook is no longer running, so its context can be given up once the
  // call returns. For that reason the hook itself must not make this call for its own voice.
  WaitForRefill(hold, voice);
  Voice* v = SourceVoice(voice);
  if (v == nullptr) return kResultInvalidCall;
  // The blocks are allocated with the first hook and kept when the hook is cleared, because queue
  // entries may still point into them.
  if (hook != nullptr && v->pulled_blocks == nullptr) {
    v->pulled_blocks =
        std::make_unique<uint8_t[]>(static_cast<size_t>(kPulledBlocks) * kPulledBlockFrames * v->format.block_align);
  }
  v->refill = hook;
  v->refill_context = context;
  return kResultOk;
}

// Copies the data, so the caller may reuse its buffer at once. This takes lock_, which a refill
// hook can do because it is called with the lock released.
int32_t Engine::SubmitPulledBlock(uint32_t voice, const uint8_t* data, uint32_t bytes) {
  std::lock_guard<std::mutex> hold(lock_);
  Voice* v = SourceVoice(voice);
  if (v == nullptr || v->pulled_blocks == nullptr) return kResultInvalidCall;
  const uint32_t align = v->format.block_align;
  if (bytes == 0u || bytes % align != 0u || bytes / align > kPulledBlockFrames) {
    VELA_LOG("audio", spdlog::level::warn,
             "Audio engine: a pulled block of {} bytes refused (frame {} bytes, at most {} frames)", bytes, align,
             kPulledBlockFrames);
    return kResultInvalidArgument;
  }
  if (v->queued == kMaxQueuedBuffers) return kResultInvalidCall;
  for (uint32_t b = 0; b < kPulledBlocks; ++b) {
    uint8_t* block = v->pulled_blocks.get() + static_cast<size_t>(b) * kPulledBlockFrames * align;
    // A block is free when no queue entry points at it, so no separate free list is needed:
    // playing a block to its end releases it.
    if (IsQueued(*v, block)) continue;
    std::memcpy(block, data, bytes);
    v->queue[(v->head + v->queued) % kMaxQueuedBuffers] = {block, bytes / align, 0u};
    ++v->queued;
    return kResultOk;
  }
  // Every block is still waiting to be played.
  return kResultInvalidCall;
}

bool Engine::IsQueued(const Voice& voice, const uint8_t* data) {
  for (uint32_t i = 0; i < voice.queued; ++i) {
    if (voice.queue[(voice.head + i) % kMaxQueuedBuffers].data == data) return true;
  }
  return false;
}

// Gives up the lock while waiting, so whatever the caller knew about the voice has to be looked up
// again. It returns at once when no hook of this voice is running.
void Engine::WaitForRefill(std::unique_lock<std::mutex>& hold, uint32_t voice) {
  refill_done_.wait(hold, [&] { return refilling_ != voice; });
}

int32_t Engine::GetState(uint32_t voice, VoiceState* state) const {
  std::lock_guard<std::mutex> hold(lock_);
  const Voice* v = FindVoice(voice);
  if (v == nullptr || v->mastering) return kResultInvalidCall;
  state->buffers_queued = v->queued;
  // The context belongs to the buffer being played, at the head of the queue; an empty queue
  // reports 0.
  state->current_context = v->queued != 0u ? v->queue[v->head].context : 0u;
  state->samples_played = v->samples_played;
  return kResultOk;
}

int32_t Engine::GetDetails(uint32_t voice, VoiceDetails* details) const {
  std::lock_guard<std::mutex> hold(lock_);
  const Voice* v = FindVoice(voice);
  if (v == nullptr) return kResultInvalidCall;
  *details = {0, v->format.channels, v->format.sample_rate};
  return kResultOk;
}

int32_t Engine::SetFrequencyRatio(uint32_t voice, float ratio) {
  std::lock_guard<std::mutex> hold(lock_);
  Voice* v = SourceVoice(voice);
  if (v == nullptr) return kResultInvalidCall;
  // The negated test also catches NaN. Zero is allowed and makes the voice hold its current frame;
  // the upper limit is applied later, in StepOf.
  if (!(ratio >= 0.0f) || !std::isfinite(ratio)) return kResultInvalidArgument;
  v->ratio = ratio;
  return kResultOk;
}

int32_t Engine::SetVolume(uint32_t voice, float volume) {
  std::lock_guard<std::mutex> hold(lock_);
  Voice* v = SourceVoice(voice);
  if (v == nullptr) return kResultInvalidCall;
  if (!std::isfinite(volume)) return kResultInvalidArgument;
  v->volume = volume;
  UpdateGains(*v);
  return kResultOk;
}

int32_t Engine::GetVolume(uint32_t voice, float* volume) const {
  std::lock_guard<std::mutex> hold(lock_);
  const Voice* v = FindVoice(voice);
  if (v == nullptr) return kResultInvalidCall;
  *volume = v->volume;
  return kResultOk;
}

int32_t Engine::SetChannelVolumes(uint32_t voice, uint32_t channels, const float* volumes) {
  std::lock_guard<std::mutex> hold(lock_);
  Voice* v = SourceVoice(voice);
  if (v == nullptr) return kResultInvalidCall;
  if (channels != v->format.channels) return kResultInvalidArgument;
  // All values are checked before one is copied, so a refused call leaves the old volumes in
  // force.
  for (uint32_t c = 0; c < channels; ++c) {
    if (!std::isfinite(volumes[c])) return kResultInvalidArgument;
  }
  std::copy_n(volumes, channels, v->channel_volumes.begin());
  UpdateGains(*v);
  return kResultOk;
}

int32_t Engine::SetOutputMatrix(uint32_t voice, uint32_t source_channels, uint32_t destination_channels,
                                const float* levels) {
  std::lock_guard<std::mutex> hold(lock_);
  Voice* v = SourceVoice(voice);
  if (v == nullptr || mastering_ == kNoVoice) return kResultInvalidCall;
  if (source_channels != v->format.channels || destination_channels != voices_[mastering_].format.channels) {
    VELA_LOG("audio", spdlog::level::warn, "Audio engine: a {}-to-{} matrix refused for a {}-to-{} voice",
             source_channels, destination_channels, v->format.channels, voices_[mastering_].format.channels);
    return kResultInvalidArgument;
  }
  for (uint32_t i = 0; i < source_channels * destination_channels; ++i) {
    if (!std::isfinite(levels[i])) return kResultInvalidArgument;
  }
  // Levels are packed by destination, then source: in a 2-to-6 matrix, entry 3 is source 1 into
  // destination 1. Clearing first leaves nothing of a former matrix behind them.
  v->matrix.fill(0.0f);
  std::copy_n(levels, source_channels * destination_channels, v->matrix.begin());
  UpdateGains(*v);
  return kResultOk;
}

// The caller's array must have room for source channels times mastering channels.
int32_t Engine::GetOutputMatrix(uint32_t voice, float* levels) const {
  std::lock_guard<std::mutex> hold(lock_);
  const Voice* v = FindVoice(voice);
  if (v == nullptr || v->mastering || mastering_ == kNoVoice) return kResultInvalidCall;
  std::copy_n(v->matrix.begin(), v->format.channels * voices_[mastering_].format.channels, levels);
  return kResultOk;
}

// Mono goes to the first two outputs at equal power. Otherwise channel c feeds output c, and
// sources beyond the last output are silent: stereo into mono plays only the left-hand entry,
// channel 0.
void Engine::DefaultMatrix(Voice& voice) const {
  const uint32_t sources = voice.format.channels;
  const uint32_t destinations = voices_[mastering_].format.channels;
  voice.matrix.fill(0.0f);
  if (sources == 1 && destinations >= 2) {
    voice.matrix[0] = kMinusThreeDb;
    voice.matrix[1] = kMinusThreeDb;
    return;
  }
  for (uint32_t c = 0; c < std::min(sources, destinations); ++c) voice.matrix[c * sources + c] = 1.0f;
}

// Flattens matrix, voice volume and channel volumes into a list of products for MixVoice. It must
// run after a change to any of the three, or the mix keeps the old levels.
void Engine::UpdateGains(Voice& voice) const {
  const uint32_t sources = voice.format.channels;
  const uint32_t destinations = voices_[mastering_].format.channels;
  voice.gain_count = 0;
  for (uint32_t d = 0; d < destinations; ++d) {
    for (uint32_t s = 0; s < sources; ++s) {
      const float level = voice.matrix[d * sources + s] * voice.volume * voice.channel_volumes[s];
      // Silent paths are left out to save work per frame: a default stereo voice into 6 outputs
      // keeps 2 gains out of 12.
      if (level != 0.0f) {
        voice.gains[voice.gain_count++] = {static_cast<uint8_t>(d), static_cast<uint8_t>(s), level};
      }
    }
  }
}

// Frames not yet played: buffers of 100 and 50 frames with offset 30 leave 120. An empty queue has
// offset 0, so the subtraction cannot wrap.
uint64_t Engine::QueuedFrames(const Voice& voice) {
  uint64_t frames = 0;
  for (uint32_t i = 0; i < voice.queued; ++i) frames += voice.queue[(voice.head + i) % kMaxQueuedBuffers].frames;
  return frames - voice.offset;
}

// Source frames needed for that many output frames, rounded up: phase 0.5 and step 2 over 256
// frames give 512.5, so 513.
uint64_t Engine::FramesRead(const Voice& voice, uint32_t frames) {
  return static_cast<uint64_t>(std::ceil(voice.phase + frames * StepOf(voice)));
}

// Source frames passed per output frame. A source at half of kMixRate with ratio 1 steps by 0.5; a
// ratio above max_ratio counts as max_ratio.
double Engine::StepOf(const Voice& voice) {
  return static_cast<double>(voice.format.sample_rate) / kMixRate * std::min(voice.ratio, voice.max_ratio);
}

// Decodes one interleaved frame. queue_index counts from the buffer being played and must be below
// queued.
void Engine::ReadFrame(const Voice& voice, uint32_t queue_index, uint32_t frame, float* out) const {
  const Queued& buffer = voice.queue[(voice.head + queue_index) % kMaxQueuedBuffers];
  const uint8_t* at = buffer.data + static_cast<size_t>(frame) * voice.format.block_align;
  const uint32_t channels = voice.format.channels;
  if (voice.format.kind == SampleKind::kFloat32) {
    for (uint32_t c = 0; c < channels; ++c) out[c] = ReadFloat32(at + 4 * c);
  } else {
    for (uint32_t c = 0; c < channels; ++c) out[c] = ReadInt16(at + 2 * c);
  }
}

// Moves on by one source frame and drops the buffer once it is used up, which keeps offset below
// the head buffer's length. The queue must not be empty.
void Engine::Advance(Voice& voice) {
  ++voice.samples_played;
  if (++voice.offset < voice.queue[voice.head].frames) return;
  voice.offset = 0;
  voice.head = (voice.head + 1) % kMaxQueuedBuffers;
  --voice.queued;
}

// Adds to what is already in out, so the caller clears it before the first voice. A voice that
// runs dry leaves the rest of its frames untouched.
void Engine::MixVoice(Voice& voice, float* out, uint32_t frames, uint32_t channels) {
  const uint32_t sources = voice.format.channels;
  const double step = StepOf(voice);
  float current[kMaxChannels];
  float next[kMaxChannels];
  for (uint32_t f = 0; f < frames && voice.queued != 0u; ++f) {
    ReadFrame(voice, 0, voice.offset, current);
    // At phase 0 the position falls exactly on a frame, so a voice with step 1 is passed on
    // without interpolation.
    if (voice.phase != 0.0) {
      // The frame after the current one, across the buffer boundary; the last
      // queued frame holds its value.
      if (voice.offset + 1 < voice.queue[voice.head].frames) {
        ReadFrame(voice, 0, voice.offset + 1, next);
      } else if (voice.queued > 1) {
        ReadFrame(voice, 1, 0, next);
      } else {
        std::copy_n(current, sources, next);
      }
      const auto t = static_cast<float>(voice.phase);
      // Linear interpolation: from 0.4 to 0.8 at phase 0.25 gives 0.5.
      for (uint32_t c = 0; c < sources; ++c) current[c] += (next[c] - current[c]) * t;
    }
    float* frame = out + static_cast<size_t>(f) * channels;
    for (uint32_t g = 0; g < voice.gain_count; ++g) {
      const Voice::Gain& gain = voice.gains[g];
      frame[gain.destination] += gain.level * current[gain.source];
    }
    voice.phase += step;
    // Whole steps move the read position and the fraction stays: phase 0.5 plus step 2.25 is 2.75,
    // so two frames are passed and 0.75 remains.
    while (voice.phase >= 1.0 && voice.queued != 0u) {
      voice.phase -= 1.0;
      Advance(voice);
    }
    // The leftover fraction belonged to data that has ended; the next buffer starts exactly on its
    // first frame.
    if (voice.queued == 0u) voice.phase = 0.0;
  }
}

// Asks the hooks of started voices for data until the coming chunk is covered. The lock is held on
// entry and on return but dropped around each hook, so callers must not rely on voice state read
// before.
void Engine::RefillShortVoices(std::unique_lock<std::mutex>& hold, uint32_t frames) {
  for (uint32_t index = 0; index < kMaxVoices; ++index) {
    for (uint32_t call = 0; call < kMaxRefillsPerChunk; ++call) {
      // Taken and checked afresh on each pass, since the voice may have been stopped or flushed
      // while the hook ran.
      const Voice& voice = voices_[index];
      if (!voice.in_use || voice.mastering || !voice.started || voice.refill == nullptr) break;
      const uint64_t left = QueuedFrames(voice);
      if (left >= FramesRead(voice, frames)) break;
      const RefillHook hook = voice.refill;
      const uint32_t context = voice.refill_context;
      // Set before the lock is released, so DestroyVoice and SetRefillHook see it and wait.
      refilling_ = index;
      hold.unlock();
      hook(context);
      hold.lock();
      refilling_ = kNoVoice;
      refill_done_.notify_all();
      // A hook that added nothing is not asked again in this chunk.
      if (QueuedFrames(voices_[index]) <= left) break;
    }
  }
}

void Engine::Render(float* out, uint32_t frames, uint32_t channels) {
  // Cleared up front, so an early return and output channels beyond the mastering voice's are
  // silent.
  std::memset(out, 0, static_cast<size_t>(frames) * channels * sizeof(float));
  std::unique_lock<std::mutex> hold(lock_);
  float mix[kMixChunk * kMaxChannels];
  for (uint32_t done = 0; done < frames;) {
    const uint32_t n = std::min(frames - done, kMixChunk);
    RefillShortVoices(hold, n);
    // Checked after the refills, because the mastering voice may have been destroyed while a hook
    // ran. Its channel count is read here for the same reason.
    if (mastering_ == kNoVoice) return;
    const uint32_t mix_channels = voices_[mastering_].format.channels;
    std::fill_n(mix, n * mix_channels, 0.0f);
    for (Voice& voice : voices_) {
      if (voice.in_use && !voice.mastering && voice.started && voice.queued != 0u) {
        MixVoice(voice, mix, n, mix_channels);
      }
    }
    // With differing channel counts the surplus mix channels are dropped: 6 mixed into 2 keeps the
    // first two.
    const uint32_t copied = std::min(mix_channels, channels);
    for (uint32_t f = 0; f < n; ++f) {
      std::copy_n(mix + f * mix_channels, copied, out + static_cast<size_t>(done + f) * channels);
    }
    done += n;
  }
}

}  // namespace korvend::audio_engine
