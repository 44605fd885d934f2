/*
 * Feeds one source voice from two sides that share an object and its lock. The guest thread polls
 * the voice and tops up its queue from the ring, while the engine's refill hook renders a block on
 * demand; both go through RenderPlanes and InterleavePlanes. Start-up makes the lock, the voice
 * and a suspended thread, queues one buffer, and then lets the thread run. Release joins the
 * thread before it destroys the voice, and deletes the object last.
 */
#include "game/audio/audio_stream_thread.h"

#include "game/audio/audio_engine_calls.h"
#include "game/audio/image_constants_audio.h"
#include "game/memory/memory_api.h"
#include "game/sprites/image_constants_sprite_meshes.h"
#include "generated/default/guest_atomic.h"
#include "generated/default/guest_thread.h"
#include "platform/audio_engine/engine.h"
#include "platform/audio_engine/wave_format.h"
#include "platform/audio_engine/xaudio2.h"
#include "platform/runtime/logging.h"
#include "platform/xapi/close_handle.h"
#include "platform/xapi/sleep.h"
#include "platform/xapi/thread_control.h"
#include "platform/xapi/thread_create.h"
#include "platform/xapi/wait.h"

#include <atomic>
#include <cstring>
#include <optional>

namespace korvend::audio {
namespace {

constexpr uint32_t kWaitForever = 0xFFFFFFFF;

AudioStreamThread& Stream(uint32_t object) { return *GuestRecord<AudioStreamThread>(object); }
GuestPtr<xapi::CriticalSection> LockOf(uint32_t object) { return GuestPtrTo(&Stream(object).lock); }

// Describes interleaved 32-bit float samples. A frame is 6 channels of 4 bytes, 24 bytes, so the
// byte rate is 48000 * 24 = 1152000. The mask 0x3F has six bits set, one speaker position for each
// channel.
void BuildStreamFormat(audio_engine::WaveFormatRecord& format) {
  format = audio_engine::WaveFormatRecord{};
  format.format_tag = audio_engine::kFormatTagExtensible;
  format.channels = kStreamChannels;
  format.samples_per_second = kStreamRate;
  format.average_bytes_per_second = kStreamRate * kStreamFrameBytes;
  format.block_align = kStreamFrameBytes;
  format.bits_per_sample = 32;
  format.extension_size = audio_engine::kExtensionSize;
  format.valid_bits_per_sample = 32;
  format.channel_mask = 0x3F;
  format.sub_format = *kAudioFloatSubFormat;
}

// Shared by the whole process, so the clamp warning appears once however many fills or streams
// meet it.
std::atomic<bool> gClampLogged{false};

}  // namespace

// Positions in this list are the slot numbers callers use: 0 releases, 1 sets the callback, 2
// enables and 6 deletes. Reordering it would send those virtual calls to the wrong function.
GuestClassTable<kAudioStreamClassSlots> kAudioStreamThreadClass{
    "kAudioStreamThreadClass", PinnedAt{0x82000F14},
    {GuestSlot<&ReleaseAudioStreamThread>(), GuestSlot<&SetAudioStreamCallback>(),
     GuestSlot<&EnableAudioStreamCallback>(), GuestSlot<&DisableAudioStreamCallback>(),
     GuestSlot<&SetAudioStreamFrequency>(), GuestSlot<&EmptyAudioHook>(), GuestSlot<&DeleteAudioStreamThread>()}};
// The base keeps only its deleting destructor.
GuestClassTable<kAudioStreamClassSlots> kAudioStreamThreadBaseClass{
    "kAudioStreamThreadBaseClass", PinnedAt{0x82000EF4},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, GuestSlot<&DeleteAudioStreamThread>()}};

// Zeroing the whole record gives the null thread, null voice and clear stop flag that release
// tests, so a start that fails half way can use the ordinary release path. The class table is
// written after the clear, which would otherwise wipe it.
uint32_t ConstructAudioStreamThread(uint32_t object) {
  AudioStreamThread& stream = Stream(object);
  std::memset(static_cast<void*>(&stream), 0, sizeof(stream));
  stream.class_table = GuestPtrTo(&*kAudioStreamThreadClass).address();
  return object;
}

// Bit 0 of the flags asks for the memory to be freed as well; without it the storage stays
// allocated. After a call with that bit set, the returned address must not be dereferenced.
uint32_t DeleteAudioStreamThread(uint32_t object, uint32_t flags) {
  Stream(object).class_table = GuestPtrTo(&*kAudioStreamThreadBaseClass).address();
  if (flags & 1u) core::OperatorDelete(object);
  return object;
}

uint32_t StartAudioStreamThread() {
  AudioEngineState& engine = *gAudioEngineState;
  if (AtomicLoad(engine.uses) == 0u) return 0;
  const uint32_t block = core::OperatorNewOrZero(sizeof(AudioStreamThread));
  if (block == 0u) return 0;
  const uint32_t object = ConstructAudioStreamThread(block);
  if (object == 0u) return 0;
  AudioStreamThread& stream = Stream(object);
  xapi::RtlInitializeCriticalSection(LockOf(object));
  stream.lock_ready = 1;

  GuestStackScratch format(sizeof(audio_engine::WaveFormatRecord));
  BuildStreamFormat(*format.as<audio_engine::WaveFormatRecord>());
  // The float after the flags is the highest frequency ratio the voice accepts, so it bounds what
  // SetAudioStreamFrequency can ask for.
  const int32_t made = CallVirtual<int32_t>(engine.engine, audio_engine::kEngineSlotCreateSourceVoice,
                                            GuestPtrTo(&stream.voice), format.address(), 0u,
                                            float{*sprites::kSpriteGridTwo}, 0u, 0u, 0u);
  // A negative result is a failure. From here on the object exists, so failures go through its
  // release slot, which skips the join while the thread handle is still 0.
  if (made < 0) {
    CallVirtual(object, kStreamSlotRelease);
    return 0;
  }
  // A stereo mastering voice gets an explicit six-to-two matrix; for other channel counts the
  // voice keeps its default mix.
  if (engine.mastering_channels == 2u) {
    CallVirtual<int32_t>(stream.voice, audio_engine::kVoiceSlotSetOutputMatrix, uint32_t{engine.mastering_voice},
                         kStreamChannels, 2u, GuestPtrTo(&*kStreamDownmixMatrix).address(), 0u);
  }
  // A pull that would run the voice dry renders the missing blocks itself.
  audio_engine::SetSourceVoiceRefill(stream.voice, &FillAudioBlockForPull, object);
  stream.thread = xapi::CreateThread(0, 0, GuestAddressOf<&RunAudioStreamThread>(), object, xapi::kCreateSuspended,
                                     GuestPtr<be_u32>());
  if (stream.thread == 0u) {
    CallVirtual(object, kStreamSlotRelease);
    return 0;
  }
  xapi::SetThreadPriority(stream.thread, kStreamThreadPriority);
  xapi::XSetThreadProcessor(stream.thread, kStreamThreadProcessor);
  // The first buffer is queued before the thread runs: a thread resumed first
  // could fill the whole ring, and this fill would then hand the voice a
  // buffer it still holds.
  FillNextAudioBuffer(object);
  xapi::ResumeThread(stream.thread);
  CallVirtual<int32_t>(stream.voice, audio_engine::kSourceSlotStart, 0u, 0u);
  return object;
}

uint32_t CreateAudioStreamThread() { return StartAudioStreamThread(); }

// Leaves only when stop is set. The flag is read before the first pass and after each sleep, so a
// release waits for at most the current pass and one sleep.
uint32_t RunAudioStreamThread(uint32_t object) {
  AudioStreamThread& stream = Stream(object);
  if (AtomicLoad(stream.stop) != 0u) return 0;
  GuestStackScratch state(16);
  for (;;) {
    CallVirtual(stream.voice, audio_engine::kSourceSlotGetState, state.address());
    // Word 1 of the voice state is the number of queued buffers; word 0 is the current buffer's
    // context.
    const uint32_t queued = state.as<be_u32>()[1];
    if (queued <= 2u) {
      // Tops the queue up to three: with 1 queued, i runs over 1 and 2 and two buffers are filled.
      // A 256-frame buffer lasts about 5.3 ms at 48 kHz, so a full queue holds 16 ms against a 4
      // ms sleep.
      for (uint32_t i = queued; i < kStreamRingBuffers; ++i) FillNextAudioBuffer(object);
    }
    xapi::Sleep(kStreamPollMs);
    if (AtomicLoad(stream.stop) != 0u) return 0;
  }
}

namespace {

// Step 3 of a fill, under the lock: the planes from the callback, or
// silence; the frames made.
uint32_t RenderPlanes(uint32_t object) {
  AudioStreamThread& stream = Stream(object);
  GuestStackScratch planes(4 * kStreamChannels);
  for (uint32_t k = 0; k < kStreamChannels; ++k) {
    planes.as<be_u32>()[k] = GuestPtrTo(stream.planes[k].data()).address();
  }
  // Silence still counts as a full 256 frames, so the voice goes on receiving buffers while no
  // callback is in use.
  if (stream.callback == 0u || stream.active != 1u) {
    std::memset(static_cast<void*>(stream.planes.data()), 0, sizeof(stream.planes));
    return kStreamFrames;
  }
  const auto asked = static_cast<int32_t>(CallGuest<uint32_t>(stream.callback, uint32_t{stream.context},
                                                              kStreamChannels, planes.address(), kStreamFrames));
  // A callback answering more than it was given room for would make the
  // interleave read past the planes.
  if (asked >= 0 && static_cast<uint32_t>(asked) <= kMaxCallbackFrames) return static_cast<uint32_t>(asked);
  if (!gClampLogged.exchange(true)) {
    VELA_LOG("audio", spdlog::level::warn, "Audio stream: the fill callback answered {} frames of {}: clamped", asked,
             kMaxCallbackFrames);
  }
  // The answer was read as signed: 0xFFFFFFFF is -1 and gives 0 frames, so nothing is submitted,
  // while 300 is cut to 256.
  return asked < 0 ? 0u : kMaxCallbackFrames;
}

// Sample k of frame f lands at f * 6 + k, so frame 2, channel 3 goes to index 15. The four bytes
// are copied raw, which keeps the big-endian floats as they are. The modulo keeps the plane index
// inside the array, and frames must not exceed 256, which RenderPlanes ensures.
void InterleavePlanes(const AudioStreamThread& stream, uint32_t frames, uint32_t* out) {
  for (uint32_t f = 0; f < frames; ++f) {
    for (uint32_t k = 0; k < kStreamChannels; ++k) {
      const uint32_t plane = (*kAudioChannelOrder)[k];
      std::memcpy(&out[f * kStreamChannels + k], &stream.planes[plane % kStreamChannels][f], 4);
    }
  }
}

}  // namespace

void FillNextAudioBuffer(uint32_t object) {
  AudioStreamThread& stream = Stream(object);
  xapi::RtlEnterCriticalSection(LockOf(object));
  const uint32_t frames = RenderPlanes(object);
  const uint32_t index = stream.ring_index;
  if (frames != 0u) {
    InterleavePlanes(stream, frames, reinterpret_cast<uint32_t*>(stream.ring[index].data()));
    GuestStackScratch buffer(sizeof(audio_engine::BufferRecord));
    auto* record = buffer.as<audio_engine::BufferRecord>();
    *record = audio_engine::BufferRecord{};
    record->audio_bytes = frames * kStreamFrameBytes;
    // The voice gets the address of the ring entry, so its samples must stay untouched until they
    // have been played.
    record->audio_data = GuestPtrTo(stream.ring[index].data()).address();
    CallVirtual<int32_t>(stream.voice, audio_engine::kSourceSlotSubmitSourceBuffer, buffer.address(), 0u);
  }
  // Steps 0, 1, 2 and back to 0, even when the fill made no frames and submitted nothing.
  stream.ring_index = index + 1 == kStreamRingBuffers ? 0u : index + 1;
  xapi::RtlLeaveCriticalSection(LockOf(object));
}

void FillAudioBlockForPull(uint32_t object) {
  // The output's thread runs no guest code of its own: it gets a guest
  // context for the fill.
  std::optional<GuestThreadContext> pull_thread;
  // The optional is declared outside the test so that the context lasts until the lock has been
  // left. A thread that already has a context keeps its own.
  if (FindCurrentGuestThread() == nullptr) pull_thread.emplace();
  AudioStreamThread& stream = Stream(object);
  xapi::RtlEnterCriticalSection(LockOf(object));
  const uint32_t frames = RenderPlanes(object);
  if (frames != 0u) {
    // Room for 256 frames of six channels, the most RenderPlanes answers. The lock is still
    // needed, because the planes are shared with the stream thread's fills.
    std::array<uint32_t, kStreamFrames * kStreamChannels> block;
    InterleavePlanes(stream, frames, block.data());
    audio_engine::SubmitPulledBlock(stream.voice, reinterpret_cast<const uint8_t*>(block.data()),
                                    frames * kStreamFrameBytes);
  }
  xapi::RtlLeaveCriticalSection(LockOf(object));
}

// The thread uses the voice on each pass, so it is joined before the voice is touched. This must
// not run on the stream thread itself, for example from its fill callback: the wait would never
// end.
void ReleaseAudioStreamThread(uint32_t object) {
  AudioStreamThread& stream = Stream(object);
  if (stream.thread != 0u) {
    AtomicStore(stream.stop, 1);
    xapi::WaitForSingleObject(stream.thread, kWaitForever);
    xapi::CloseHandle(stream.thread);
    stream.thread = 0;
  }
  if (stream.voice != 0u) {
    // Queued buffers point into this object's ring, so the voice has to be gone before the delete
    // slot frees the memory.
    CallVirtual<int32_t>(stream.voice, audio_engine::kSourceSlotStop, 0u, 0u);
    CallVirtual<int32_t>(stream.voice, audio_engine::kSourceSlotFlushSourceBuffers);
    CallVirtual(stream.voice, audio_engine::kVoiceSlotDestroyVoice);
  }
  if (stream.lock_ready != 0u) stream.lock_ready = 0;
  CallVirtual<uint32_t>(object, kStreamSlotDelete, 1u);
}

// Both fields change under the lock, so a fill cannot pair a new callback with an old context. The
// callback stays unused until the object is active.
void SetAudioStreamCallback(uint32_t object, uint32_t callback, uint32_t context) {
  xapi::RtlEnterCriticalSection(LockOf(object));
  Stream(object).callback = callback;
  Stream(object).context = context;
  xapi::RtlLeaveCriticalSection(LockOf(object));
}

void EnableAudioStreamCallback(uint32_t object) {
  xapi::RtlEnterCriticalSection(LockOf(object));
  Stream(object).active = 1;
  xapi::RtlLeaveCriticalSection(LockOf(object));
}

// Fills hold the lock while they render, so when another thread calls this, no fill is still
// inside the callback on return.
void DisableAudioStreamCallback(uint32_t object) {
  xapi::RtlEnterCriticalSection(LockOf(object));
  Stream(object).active = 0;
  xapi::RtlLeaveCriticalSection(LockOf(object));
}

void SetAudioStreamFrequency(uint32_t object, uint32_t value) {
  const float ratio = static_cast<float>(value) * float{*kAudioStreamFrequencyScale};
  CallVirtual<int32_t>(Stream(object).voice, audio_engine::kSourceSlotSetFrequencyRatio, ratio, 0u);
}

}  // namespace korvend::audio
