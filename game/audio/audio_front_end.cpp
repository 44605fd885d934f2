/*
 * Brings the game's sound up and takes it down again, through the table of calls that
 * FrontEndCalls returns. SoundEngineSetup makes the stream thread, work memory and sound engine
 * and keeps their handles in gSoundEngineGlobals. AudioFrontEndInit then starts the stream library
 * on the shared audio engine and connects the sound engine's render callback to the thread. A part
 * that could not be made stays 0, and the steps that depend on it are skipped, so the game carries
 * on silently.
 */
#include "game/audio/audio_front_end.h"

#include "game/audio/audio_engine_calls.h"
#include "game/audio/audio_front_end_calls.h"
#include "game/audio/image_constants_audio.h"
#include "game/memory/memory_api.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"
#include "soundengine/engine_entries.h"

#include <array>
#include <string>

namespace korvend::audio {

// Shared by set-up, init and shutdown, which take a handle of 0 to mean that the part does not
// exist.
GuestGlobal<SoundEngineGlobals> gSoundEngineGlobals{"SoundEngineGlobals", PinnedAt{0x825B59A4}};
GuestGlobal<be_i32> gSoundEngineReleaseStatus{"SoundEngineReleaseStatus", PinnedAt{0x84B404F0}};

namespace {

// The nine words of the engine's configuration, the same it takes for none.
constexpr std::array<uint32_t, 9> kSoundEngineConfig = {0, 16, 16, 2, 16, 0, 16, 16, 256};

// Names what set-up could not make, once; empty when everything is there.
void WarnWhatIsMissing(const SoundEngineGlobals& globals) {
  std::string missing;
  // Adds a name when its part is absent, with a comma before every name but the first. Missing
  // work memory names two parts, since the sound engine is not created without it.
  auto add = [&](bool absent, const char* what) {
    if (!absent) return;
    if (!missing.empty()) missing += ", ";
    missing += what;
  };
  add(globals.stream_thread == 0u, "the audio stream thread");
  add(globals.work_memory == 0u, "the sound engine's work memory");
  add(globals.sound_engine == 0u, "the sound engine");
  if (missing.empty()) return;
  VELA_LOG("audio", spdlog::level::warn, "Audio front end: missing {}; the game runs without sound", missing);
}

}  // namespace

// Returns 1 even when parts are missing; the handles and the logged warning tell what is there.
uint32_t SoundEngineSetup() {
  const AudioFrontEndCalls& calls = FrontEndCalls();
  SoundEngineGlobals& globals = *gSoundEngineGlobals;
  calls.acquire_audio_engine();
  globals.stream_thread = calls.create_stream_thread();
  calls.start_engine_core();
  globals.allocator.table = GuestPtrTo(&*kSoundAllocatorTable).address();
  globals.allocator.words[0] = 0;
  globals.allocator.words[1] = 0;
  globals.unused_words[0] = 0;
  globals.unused_words[1] = 0;
  // The sound engine is given this address, so the allocator record lives in a global and not in
  // the stack scratch, which ends with this function.
  const uint32_t allocator = GuestPtrTo(&globals.allocator).address();
  globals.allocator_pointer = allocator;

  // One scratch area holds three things: nine configuration words at bytes 0 to 35, the work size
  // at 36 and the status at 40, 44 bytes in all.
  GuestStackScratch config(4 * kSoundEngineConfig.size() + 8);
  auto* words = config.as<be_u32>();
  for (size_t i = 0; i < kSoundEngineConfig.size(); ++i) words[i] = kSoundEngineConfig[i];
  const GuestPtr<be_u32> size(config.address() + 4 * kSoundEngineConfig.size());
  const GuestPtr<be_i32> status(config.address() + 4 * kSoundEngineConfig.size() + 4);
  *size = 0;
  // The engine works out its memory need from the configuration, so the words must be filled in
  // first. The same size then serves the allocation and the initialisation.
  calls.get_engine_work_size(config.address(), size);
  globals.work_memory = calls.alloc_from_heap(kSoundHeap, *size, kSoundWorkOwnerTag.address(), 0);
  if (globals.work_memory != 0u) calls.initialize_engine(config.address(), globals.work_memory, *size);
  // Runs with or without work memory; the release in shutdown is just as unconditional.
  calls.acquire_engine_services(status);
  globals.sound_engine = globals.work_memory != 0u
                             ? calls.create_sound_engine(allocator, status, float{*kSoundEngineMixRate},
                                                         kSoundEngineVoices)
                             : 0u;
  WarnWhatIsMissing(globals);
  return 1;
}

void AudioFrontEndInit() {
  if (SoundEngineSetup() == 0u) return;
  const AudioFrontEndCalls& calls = FrontEndCalls();
  calls.init_stream_library(0);
  // The engine and voice exist only after set-up has acquired them, so this has to follow
  // SoundEngineSetup.
  calls.attach_stream_audio_engine(GetAudioEngine(), GetMasteringVoice());
  calls.start_stream_service(kStreamServiceMode, 0);
  calls.set_stream_alloc_hook(GuestAddressOf<&AllocStreamMemory>(), 0);
  calls.set_stream_free_hook(GuestAddressOf<&FreeStreamMemory>(), 0);
  const SoundEngineGlobals& globals = *gSoundEngineGlobals;
  // The callback needs a thread to run on and an engine to render with. If either is missing, the
  // stream library stays started and only the callback is left out.
  if (globals.stream_thread == 0u || globals.sound_engine == 0u) return;
  calls.set_stream_callback(globals.stream_thread, GuestAddressOf<&SoundEngineRenderCallback>(),
                            globals.sound_engine);
  // Enabled last, once the callback and its engine are in place.
  calls.enable_stream_callback(globals.stream_thread);
}

// The stream library goes before the engine and voice it was handed, and
// the stream thread is joined before the sound engine it renders through.
void AudioFrontEndShutdown() {
  const AudioFrontEndCalls& calls = FrontEndCalls();
  SoundEngineGlobals& globals = *gSoundEngineGlobals;
  calls.stop_stream_service();
  calls.detach_stream_audio_engine();
  calls.shutdown_stream_library();
  if (globals.stream_thread != 0u) calls.release_stream_thread(globals.stream_thread);
  globals.stream_thread = 0;
  // The conditional form leaves the engine alone when no use is held, as after a set-up whose
  // acquire failed and gave its use back.
  calls.release_audio_engine_if_held();
  if (globals.sound_engine != 0u) {
    calls.release_sound_engine(globals.sound_engine, GuestPtrTo(&*gSoundEngineReleaseStatus));
  }
  globals.sound_engine = 0;
  GuestStackScratch status(4);
  *status.as<be_i32>() = 0;
  calls.release_engine_services(GuestPtr<be_i32>(status.address()));
  if (globals.work_memory != 0u) {
    // The engine works inside this block, so it is finalised before the block returns to the heap.
    calls.finalize_engine();
    calls.free_to_heap(kSoundHeap, globals.work_memory);
  }
  globals.allocator_pointer = 0;
  calls.stop_engine_core();
}

// Lets the stream thread render through the sound engine. The virtual call takes frames before
// planes, the reverse of this function's own order, so the arguments must not be passed straight
// through. The full frame count is returned whatever the status says.
uint32_t SoundEngineRenderCallback(uint32_t engine, uint32_t channels, uint32_t planes, uint32_t frames) {
  GuestStackScratch status(4);
  *status.as<be_i32>() = 0;
  CallVirtual(engine, soundengine::kSoundEngineSlotRender, channels, frames, planes, status.address());
  return frames;
}

// Takes from the same heap that FreeSoundMemory gives back to, so the two must change together.
// The caller's owner tag is passed on to the heap.
uint32_t AllocSoundMemory(uint32_t /*allocator*/, uint32_t size, uint32_t owner_tag, uint32_t /*alignment*/) {
  return core::AllocFromHeap(kSoundHeap, size, owner_tag, 0);
}

uint32_t AllocSoundMemoryHeap5(uint32_t /*allocator*/, uint32_t size, uint32_t owner_tag, uint32_t /*alignment*/) {
  return core::AllocFromHeap(kSoundHeapSecond, size, owner_tag, 0);
}

// The block is freed by its address alone, and the result is a fixed 0.
uint32_t FreeSoundMemory(uint32_t /*allocator*/, uint32_t block) {
  core::FreeToHeap(kSoundHeap, block);
  return 0;
}

// The stream library's hook supplies no owner tag, so its blocks carry a fixed one.
// FreeStreamMemory returns them to the same heap.
uint32_t AllocStreamMemory(uint32_t /*context*/, uint32_t size) {
  return core::AllocFromHeap(kSoundHeap, size, kStreamMemoryOwnerTag.address(), 0);
}

void FreeStreamMemory(uint32_t /*context*/, uint32_t block) { core::FreeToHeap(kSoundHeap, block); }

}  // namespace korvend::audio
