/*
 * Shares one audio engine and mastering voice among several users through an atomic use count. The
 * step from 0 to 1 creates both, and the step back to 0 destroys them.
 */
#include "game/audio/audio_engine_calls.h"

#include "generated/default/guest_atomic.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "platform/audio_engine/xaudio2.h"

namespace korvend::audio {

GuestGlobal<AudioEngineState> gAudioEngineState{"AudioEngineState", PinnedAt{0x825A9BB4}};

namespace {

// Returns the count after the change. A failed exchange has to leave the current value in seen,
// because the loop body reloads nothing. A delta of -1 becomes 0xFFFFFFFF, and unsigned
// wrap-around makes adding it subtract one.
uint32_t AddUses(int32_t delta) {
  be_u32& word = gAudioEngineState->uses;
  uint32_t seen = AtomicLoad(word);
  while (!AtomicCompareExchange(word, seen, seen + static_cast<uint32_t>(delta))) {
  }
  return seen + static_cast<uint32_t>(delta);
}

}  // namespace

uint32_t CreateAudioEngineAndVoices() {
  if (AddUses(1) != 1u) return 1;
  AudioEngineState& state = *gAudioEngineState;
  const GuestPtr<be_u32> engine_out = GuestPtrTo(&state.engine);
  if (audio_engine::XAudio2Create(engine_out, 0, kAudioEngineProcessor) < 0) {
    // Gives back the use taken above; when that was the last one, it also destroys whatever had
    // been made so far.
    ReleaseAudioEngine();
    return 0;
  }
  const int32_t made = CallVirtual<int32_t>(state.engine, audio_engine::kEngineSlotCreateMasteringVoice,
                                            GuestPtrTo(&state.mastering_voice), 0u, kMasteringVoiceRate, 0u, 0u, 0u);
  if (made < 0) {
    ReleaseAudioEngine();
    return 0;
  }
  // The details fill three words from mastering_flags on, so flags, channels and rate must stay
  // adjacent and in this order.
  CallVirtual(state.mastering_voice, audio_engine::kVoiceSlotGetVoiceDetails, GuestPtrTo(&state.mastering_flags));
  return 1;
}

uint32_t AcquireAudioEngine() { return CreateAudioEngineAndVoices(); }

void ReleaseAudioEngine() {
  if (AddUses(-1) != 0u) return;
  AudioEngineState& state = *gAudioEngineState;
  // The voice belongs to the engine and goes first. The tests for 0 cover a creation that stopped
  // halfway.
  if (state.mastering_voice != 0u) {
    CallVirtual(state.mastering_voice, audio_engine::kVoiceSlotDestroyVoice);
    state.mastering_voice = 0;
  }
  if (state.engine != 0u) {
    CallVirtual<uint32_t>(state.engine, audio_engine::kEngineSlotRelease);
    state.engine = 0;
  }
}

void ReleaseAudioEngineIfHeld() {
  // Read as signed, a count that has wrapped below zero is negative and is skipped like 0.
  if (static_cast<int32_t>(AtomicLoad(gAudioEngineState->uses)) > 0) ReleaseAudioEngine();
}

uint32_t GetAudioEngine() { return gAudioEngineState->engine; }
uint32_t GetMasteringVoice() { return gAudioEngineState->mastering_voice; }
void EmptyAudioHook() {}

}  // namespace korvend::audio
