/*
 * Fills the front end's call table with the console functions and keeps the writable copy that
 * callers go through. Plain functions are entered by address, while operations on the stream
 * thread and sound engine objects go through small wrappers that call a class-table slot by
 * number. The constant table stays unchanged, so assigning it to the writable one undoes a test's
 * replacements.
 */
#include "game/audio/audio_front_end_calls.h"

#include "game/audio/audio_engine_calls.h"
#include "game/audio/audio_stream_thread.h"
#include "game/memory/memory_api.h"
#include "generated/default/guest_class.h"
#include "soundengine/engine_entries.h"
#include "streamplayer/stream_entry.h"

namespace korvend::audio {
namespace {

void SetStreamCallback(uint32_t thread, uint32_t callback, uint32_t context) {
  CallVirtual(thread, kStreamSlotSetCallback, callback, context);
}
void EnableStreamCallback(uint32_t thread) { CallVirtual(thread, kStreamSlotEnable); }
void ReleaseStreamThread(uint32_t thread) { CallVirtual(thread, kStreamSlotRelease); }
void ReleaseSoundEngine(uint32_t engine, GuestPtr<be_i32> status) {
  CallVirtual(engine, soundengine::kSoundEngineSlotRelease, status);
}

// The entries are positional and must follow the field order of AudioFrontEndCalls. Neighbours
// such as the alloc and free hook setters share a signature, so swapping them would still compile.
const AudioFrontEndCalls kConsoleCalls = {
    &AcquireAudioEngine,
    &CreateAudioStreamThread,
    &soundengine::StartEngineCore,
    &soundengine::GetEngineWorkSize,
    &core::AllocFromHeap,
    &soundengine::InitializeEngine,
    &soundengine::AcquireEngineServices,
    &soundengine::CreateSoundEngine,
    &streamplayer::InitStreamLibrary,
    &streamplayer::AttachStreamAudioEngine,
    &streamplayer::StartStreamService,
    &streamplayer::SetStreamAllocHook,
    &streamplayer::SetStreamFreeHook,
    &SetStreamCallback,
    &EnableStreamCallback,
    &streamplayer::StopStreamService,
    &streamplayer::DetachStreamAudioEngine,
    &streamplayer::ShutdownStreamLibrary,
    &ReleaseStreamThread,
    &ReleaseAudioEngineIfHeld,
    &ReleaseSoundEngine,
    &soundengine::ReleaseEngineServices,
    &soundengine::FinalizeEngine,
    &core::FreeToHeap,
    &soundengine::StopEngineCore,
};

AudioFrontEndCalls gCalls = kConsoleCalls;

}  // namespace

const AudioFrontEndCalls& ConsoleFrontEndCalls() { return kConsoleCalls; }
AudioFrontEndCalls& FrontEndCalls() { return gCalls; }

}  // namespace korvend::audio
