#include "game/audio/audio_front_end.h"

#include "game/audio/audio_engine_calls.h"
#include "game/audio/audio_stream_thread.h"
#include "game/audio/image_constants_audio.h"
#include "game/memory/memory_api.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"
#include "soundengine/engine_entries.h"
#include "streamplayer/stream_entry.h"

#include <array>
#include <string>

namespace korvend::audio {

GuestGlobal<SoundEngineGlobals> gSoundEngineGlobals{"SoundEngineGlobals", PinnedAt{0x825B59A4}};
GuestGlobal<be_i32> gSoundEngineReleaseStatus{"SoundEngineReleaseStatus", PinnedAt{0x84B404F0}};

namespace {

// The nine words of the engine's configuration, the same it takes for none.
constexpr std::array<uint32_t, 9> kSoundEngineConfig = {0, 16, 16, 2, 16, 0, 16, 16, 256};

// Names what set-up could not make, once; empty when everything is there.
void WarnWhatIsMissing(const SoundEngineGlobals& globals) {
  std::string missing;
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

uint32_t SoundEngineSetup() {
  SoundEngineGlobals& globals = *gSoundEngineGlobals;
  AcquireAudioEngine();
  globals.stream_thread = CreateAudioStreamThread();
  soundengine::StartEngineCore();
  globals.allocator.table = GuestPtrTo(&*kSoundAllocatorTable).address();
  globals.allocator.words[0] = 0;
  globals.allocator.words[1] = 0;
  globals.unused_words[0] = 0;
  globals.unused_words[1] = 0;
  const uint32_t allocator = GuestPtrTo(&globals.allocator).address();
  globals.allocator_pointer = allocator;

  GuestStackScratch config(4 * kSoundEngineConfig.size() + 8);
  auto* words = config.as<be_u32>();
  for (size_t i = 0; i < kSoundEngineConfig.size(); ++i) words[i] = kSoundEngineConfig[i];
  const GuestPtr<be_u32> size(config.address() + 4 * kSoundEngineConfig.size());
  const GuestPtr<be_i32> status(config.address() + 4 * kSoundEngineConfig.size() + 4);
  *size = 0;
  soundengine::GetEngineWorkSize(config.address(), size);
  globals.work_memory = core::AllocFromHeap(kSoundHeap, *size, kSoundWorkOwnerTag.address(), 0);
  if (globals.work_memory != 0u) soundengine::InitializeEngine(config.address(), globals.work_memory, *size);
  soundengine::AcquireEngineServices(status);
  globals.sound_engine = globals.work_memory != 0u
                             ? soundengine::CreateSoundEngine(allocator, status, float{*kSoundEngineMixRate},
                                                              kSoundEngineVoices)
                             : 0u;
  WarnWhatIsMissing(globals);
  return 1;
}

void AudioFrontEndInit() {
  if (SoundEngineSetup() == 0u) return;
  streamplayer::InitStreamLibrary(0);
  streamplayer::AttachStreamAudioEngine(GetAudioEngine(), GetMasteringVoice());
  streamplayer::StartStreamService(kStreamServiceMode, 0);
  streamplayer::SetStreamAllocHook(GuestAddressOf<&AllocStreamMemory>(), 0);
  streamplayer::SetStreamFreeHook(GuestAddressOf<&FreeStreamMemory>(), 0);
  const SoundEngineGlobals& globals = *gSoundEngineGlobals;
  if (globals.stream_thread == 0u || globals.sound_engine == 0u) return;
  CallVirtual(globals.stream_thread, kStreamSlotSetCallback, GuestAddressOf<&SoundEngineRenderCallback>(),
              uint32_t{globals.sound_engine});
  CallVirtual(globals.stream_thread, kStreamSlotEnable);
}

void AudioFrontEndShutdown() {
  SoundEngineGlobals& globals = *gSoundEngineGlobals;
  streamplayer::StopStreamService();
  streamplayer::DetachStreamAudioEngine();
  streamplayer::ShutdownStreamLibrary();
  if (globals.stream_thread != 0u) CallVirtual(globals.stream_thread, kStreamSlotRelease);
  globals.stream_thread = 0;
  ReleaseAudioEngineIfHeld();
  if (globals.sound_engine != 0u) {
    CallVirtual(globals.sound_engine, soundengine::kSoundEngineSlotRelease, GuestPtrTo(&*gSoundEngineReleaseStatus));
  }
  globals.sound_engine = 0;
  GuestStackScratch status(4);
  *status.as<be_i32>() = 0;
  soundengine::ReleaseEngineServices(GuestPtr<be_i32>(status.address()));
  if (globals.work_memory != 0u) {
    soundengine::FinalizeEngine();
    core::FreeToHeap(kSoundHeap, globals.work_memory);
  }
  globals.allocator_pointer = 0;
  soundengine::StopEngineCore();
}

uint32_t SoundEngineRenderCallback(uint32_t engine, uint32_t channels, uint32_t planes, uint32_t frames) {
  GuestStackScratch status(4);
  *status.as<be_i32>() = 0;
  CallVirtual(engine, soundengine::kSoundEngineSlotRender, channels, frames, planes, status.address());
  return frames;
}

uint32_t AllocSoundMemory(uint32_t /*allocator*/, uint32_t size, uint32_t owner_tag, uint32_t /*alignment*/) {
  return core::AllocFromHeap(kSoundHeap, size, owner_tag, 0);
}

uint32_t AllocSoundMemoryHeap5(uint32_t /*allocator*/, uint32_t size, uint32_t owner_tag, uint32_t /*alignment*/) {
  return core::AllocFromHeap(kSoundHeapSecond, size, owner_tag, 0);
}

uint32_t FreeSoundMemory(uint32_t /*allocator*/, uint32_t block) {
  core::FreeToHeap(kSoundHeap, block);
  return 0;
}

uint32_t AllocStreamMemory(uint32_t /*context*/, uint32_t size) {
  return core::AllocFromHeap(kSoundHeap, size, kStreamMemoryOwnerTag.address(), 0);
}

void FreeStreamMemory(uint32_t /*context*/, uint32_t block) { core::FreeToHeap(kSoundHeap, block); }

}  // namespace korvend::audio
