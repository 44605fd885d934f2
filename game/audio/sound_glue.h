#pragma once
// The sound player's way into the sound engine: small wrappers that call an
// engine object's methods or an engine entry, each with a status word of its
// own, and keep the sound root, the context the player's banks are attached
// to and its voices are made from.
//
// A wrapper given a zero object does nothing (QuerySoundVoiceState then
// answers 0); the attach, detach and release also do nothing without a root.
// Only the three creations read the engine's status: any complaint makes
// them answer 0.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace korvend::audio {

// Makes the sound root from the sound engine: 1 when the engine complained
// (or there is no sound engine, and so no root), 0 when the root was made.
uint32_t CreateSoundRoot();
// One engine frame: the objects' update, then the engine's worker passes.
uint32_t UpdateSoundEngine();
void ReleaseSoundRoot();
// An empty bank object (the first two arguments are not used; the rest go
// to the engine unchanged), or 0; also 0 without a sound engine, whose
// allocator it would come from.
uint32_t CreateSoundBank(uint32_t unused_a = 0, uint32_t unused_b = 0);
// Fills the bank object from the loaded data and attaches it to the root.
// The log names the bank by its object's address; the file form by the
// file's path in the data folder ("scene\\snd1.scb").
void AttachSoundBank(uint32_t bank, uint32_t data, uint32_t size);
void AttachSoundBankFile(uint32_t bank, uint32_t data, uint32_t size, std::string_view file);
void DetachSoundBank(uint32_t bank);
// A voice of the root (the first two arguments are not used), or 0.
uint32_t CreateSoundVoice(uint32_t unused_a = 0, uint32_t unused_b = 0);
// The voice's play state after committing its changes; 0 and 3 mean ended.
uint32_t QuerySoundVoiceState(uint32_t voice);
void ReleaseSoundObject(uint32_t object);
// Binds the voice to cue `second` of bank object `first`, resets it, sets its
// level and starts it.
void StartSoundVoice(uint32_t voice, uint32_t first, uint32_t second, float level);
// Applies eight output levels; a non-zero commit byte commits them.
void SetSoundVoiceLevels(uint32_t voice, GuestPtr<be_f32> levels, uint8_t commit);
// Sets the voice's named variable to value x the scale.
void SetSoundVoiceNamedValue(uint32_t voice, uint32_t value, uint8_t commit);
// Stops the object and unbinds it.
void CallSoundObjectMethodPairA(uint32_t object);
// Sets the object's level; a non-zero commit byte commits it.
void CallSoundObjectMethodPairB(uint32_t object, float level, uint8_t commit);

uint32_t GetSoundRoot();

std::span<const GuestFunctionDef> SoundGlueGuestFunctions();

}  // namespace korvend::audio
