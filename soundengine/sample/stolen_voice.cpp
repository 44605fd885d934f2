/*
 * Halts the sound before zeroing its voice word, because the halt request needs the voice, while
 * CompleteStop takes a zero word as stopped.
 */
#include "soundengine/sample/stolen_voice.h"

#include "soundengine/sample/sample_sound.h"

namespace korvend::soundengine {

void DetachStolenVoice(uint32_t sound) {
  if (sound == 0u) return;
  HaltSampleSoundAndReader(sound);
  GuestRecord<SampleSound>(sound)->voice = 0u;
}

std::span<const GuestFunctionDef> StolenVoiceGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION(DetachStolenVoice)};
  return functions;
}

}  // namespace korvend::soundengine
