/*
 * Turns the sound player's requests into virtual calls on engine objects, each given a status word
 * on the guest stack. CreateSoundRoot comes first: it stores the root in the shared engine
 * globals, where the attach, detach and voice functions read it and do nothing while it is 0. A
 * bank is created, attached and later detached; a voice is created, started, adjusted, stopped and
 * released. Level and variable changes may be left uncommitted, to be committed by a later call on
 * the same voice.
 */
#include "game/audio/sound_glue.h"

#include "game/audio/audio_front_end.h"
#include "game/audio/image_constants_sound_player.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"
#include "soundengine/engine_entries.h"
#include "soundengine/objects/sound_context.h"
#include "soundengine/objects/sound_instance.h"
#include "soundengine/objects/sound_instance_slots.h"
#include "soundengine/setup/engine_setup.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/tables/table_holder.h"

#include <fmt/format.h>

#include <string>

namespace korvend::audio {
namespace {

namespace se = soundengine;

// The wrapper's own status word, 0 before the first call.
class StatusWord {
 public:
  // A word still at 0 after a call counts as success, so it must not start with whatever the
  // scratch memory held.
  StatusWord() : word_(4) { *word_.as<be_i32>() = 0; }
  uint32_t address() const { return word_.address(); }
  GuestPtr<be_i32> ptr() const { return GuestPtr<be_i32>(word_.address()); }
  int32_t value() const { return *word_.as<be_i32>(); }

 private:
  GuestStackScratch word_;
};


// With a zero byte the change waits for a later commit, such as the one QuerySoundVoiceState makes
// before it reads the state.
void Commit(uint32_t object, uint8_t commit, const StatusWord& status) {
  if (commit != 0u) CallVirtual(object, se::kInstanceSlotCommit, status.address());
}

uint32_t SoundEngineAllocatorAddress() { return GuestPtrTo(&gSoundEngineGlobals->allocator).address(); }

// A table's row count, or -1 when the bank's file has no such table.
int64_t RowsOf(uint32_t holder) {
  // Widened to 64 bits so that -1 for a missing table stays apart from a real count.
  return holder != 0u ? int64_t{GuestRecord<se::TableHolder>(holder)->row_count} : -1;
}

void LogBankTables(const std::string& label, uint32_t bank, uint32_t size) {
  const se::SoundTableSet& set = *GuestRecord<se::SoundTableSet>(bank);
  VELA_LOG("sound", spdlog::level::info,
           "sound bank {} loaded from {} bytes: rows of definitions {}, templates {}, waves {}, ids {}, "
           "objects {} (-1: no such table)",
           label, size, RowsOf(set.definition_table), RowsOf(set.template_table), RowsOf(set.wave_table),
           RowsOf(set.id_table), RowsOf(set.object_table));
}

// The bank's file as the logs name it, or its object's address.
std::string BankLabel(uint32_t bank, std::string_view file) {
  return file.empty() ? fmt::format("0x{:08X}", bank) : fmt::format("\"{}\"", file);
}

}  // namespace

// Answers 1 for failure, the reverse of CreateSoundBank and CreateSoundVoice, where 0 is the
// failure.
uint32_t CreateSoundRoot() {
  StatusWord status;
  SoundEngineGlobals& globals = *gSoundEngineGlobals;
  const uint32_t engine = globals.sound_engine;
  if (engine == 0u) {
    // Without a sound engine there is nothing to make a root from: the player
    // runs silent.
    VELA_LOG("sound", spdlog::level::warn, "CreateSoundRoot: no sound engine, the sound player runs silent");
    // The zero root is what makes the attach, detach, release and voice functions skip their
    // engine calls from here on.
    globals.sound_root = 0;
    return 1;
  }
  // This call and the context's creation share one status word, which is read only once, after
  // both.
  CallVirtual(engine, se::kSoundEngineSlotUpdate, status.address());
  globals.sound_root = se::CreateSoundContext(SoundEngineAllocatorAddress(), engine, kSoundRootName.address(),
                                              se::kGameTableSetCapacity, status.address());
  return status.value() != 0 ? 1u : 0u;
}

// The status is not read: the answer is 0 whatever the engine reports.
uint32_t UpdateSoundEngine() {
  GuestStackScratch status(4);
  se::UpdateAllSoundContexts(status.address());
  se::PumpEngineWorkers();
  return 0;
}

// Banks have to be detached before this, since DetachSoundBank calls through the root;
// ShutdownSoundPlayer keeps that order.
void ReleaseSoundRoot() {
  GuestStackScratch status(4);
  const uint32_t root = gSoundEngineGlobals->sound_root;
  if (root != 0u) CallVirtual(root, se::kSoundContextSlotDestroy, status.address());
}

uint32_t CreateSoundBank(uint32_t /*unused_a*/, uint32_t /*unused_b*/) {
  // The engine's allocator is set up with the sound engine; without one there
  // is nothing to allocate from, and the bank is never made.
  if (gSoundEngineGlobals->sound_engine == 0u) return 0;
  StatusWord status;
  const uint32_t bank = se::CreateSoundTableSet(SoundEngineAllocatorAddress(), status.address());
  // A complaint turns the answer into 0 even if the engine returned an address, so callers need to
  // test only the handle.
  return status.value() == 0 ? bank : 0u;
}

// Passes no file name, so the log falls back to the bank's address.
void AttachSoundBank(uint32_t bank, uint32_t data, uint32_t size) { AttachSoundBankFile(bank, data, size, {}); }

void AttachSoundBankFile(uint32_t bank, uint32_t data, uint32_t size, std::string_view file) {
  StatusWord status;
  const uint32_t root = gSoundEngineGlobals->sound_root;
  if (root == 0u || bank == 0u) return;
  // The tables are filled before the root is given the bank. The status decides only which line is
  // logged.
  CallVirtual(bank, se::kTableSetSlotLoadFromMemoryCopy, data, size, status.address());
  if (status.value() == 0) {
    LogBankTables(BankLabel(bank, file), bank, size);
  } else {
    VELA_LOG("sound", spdlog::level::err, "sound bank {}: its {} bytes do not load ({}); its cues stay silent",
             BankLabel(bank, file), size, status.value());
  }
  // Reached after a failed load as well, so DetachSoundBank can undo both steps in the same way
  // for any attached bank.
  CallVirtual(root, se::kSoundContextSlotAddTableSet, bank, status.address());
}

void DetachSoundBank(uint32_t bank) {
  StatusWord status;
  const uint32_t root = gSoundEngineGlobals->sound_root;
  if (root == 0u || bank == 0u) return;
  // The reverse of the attach order: the root lets go of the bank before its data is unloaded, so
  // it does not keep a bank whose tables are gone.
  CallVirtual(root, se::kSoundContextSlotRemoveTableSet, bank, status.address());
  CallVirtual(bank, se::kTableSetSlotUnloadOwned, status.address());
}

uint32_t CreateSoundVoice(uint32_t /*unused_a*/, uint32_t /*unused_b*/) {
  StatusWord status;
  const uint32_t root = gSoundEngineGlobals->sound_root;
  // A voice made from a missing root would be the engine's fault to find:
  // without a root there are no voices.
  if (root == 0u) return 0;
  const uint32_t voice = se::CreateSoundInstance(root, status.ptr());
  return status.value() == 0 ? voice : 0u;
}

// Commits first, so the state takes in changes that were set with a zero commit byte. A zero voice
// answers 0, which callers read as ended.
uint32_t QuerySoundVoiceState(uint32_t voice) {
  StatusWord status;
  if (voice == 0u) return 0;
  CallVirtual(voice, se::kInstanceSlotCommit, status.address());
  return CallVirtual<uint32_t>(voice, se::kInstanceSlotGetState, status.address());
}

// Takes the object by value, so the caller's stored address is not cleared and must not be used
// again.
void ReleaseSoundObject(uint32_t object) {
  StatusWord status;
  if (object != 0u) CallVirtual(object, se::kInstanceSlotRelease, status.address());
}

void StartSoundVoice(uint32_t voice, uint32_t first, uint32_t second, float level) {
  StatusWord status;
  if (voice == 0u) return;
  // The engine takes the cue before the bank, so the two arguments swap places here. The reset
  // comes before the level so that it cannot undo it, and the start comes last so that the voice
  // begins with its cue and level already set.
  CallVirtual(voice, se::kInstanceSlotBindDefinitionByAltKeyFromTable, second, first, status.address());
  CallVirtual(voice, se::kInstanceSlotResetParams, status.address());
  CallVirtual(voice, se::kInstanceSlotSetBasePair0, level, status.address());
  CallVirtual(voice, se::kInstanceSlotStart, status.address());
}

void SetSoundVoiceLevels(uint32_t voice, GuestPtr<be_f32> levels, uint8_t commit) {
  StatusWord status;
  if (voice == 0u) return;
  // Hands the engine the address of the levels, not their values, so the block must hold all eight
  // floats.
  CallVirtual(voice, se::kInstanceSlotSetChannelPairsAll, levels.address(), status.address());
  Commit(voice, commit, status);
}

void SetSoundVoiceNamedValue(uint32_t voice, uint32_t value, uint8_t commit) {
  StatusWord status;
  if (voice == 0u) return;
  // Exact through a 64-bit signed intermediate, then rounded once to single.
  const auto wide = static_cast<double>(static_cast<int64_t>(value));
  // The value counts as unsigned: 0xFFFFFFFF becomes 4294967295, not -1, and rounds to 4294967296
  // as a single before the scale is applied.
  const float scaled = static_cast<float>(wide) * float{*kSoundVoiceValueScale};
  CallVirtual(voice, se::kInstanceSlotSetInstanceVariable, kSoundVoiceValueName.address(), scaled, status.address());
  Commit(voice, commit, status);
}

void CallSoundObjectMethodPairA(uint32_t object) {
  StatusWord status;
  if (object == 0u) return;
  // Stops before unbinding, so that the definition is not taken from an object that is still
  // playing.
  CallVirtual(object, se::kInstanceSlotStop, status.address());
  CallVirtual(object, se::kInstanceSlotUnbindDefinition, status.address());
}

// Changes the same level that StartSoundVoice sets, but on an object that keeps its cue and is not
// restarted.
void CallSoundObjectMethodPairB(uint32_t object, float level, uint8_t commit) {
  StatusWord status;
  if (object == 0u) return;
  CallVirtual(object, se::kInstanceSlotSetBasePair0, level, status.address());
  Commit(object, commit, status);
}

uint32_t GetSoundRoot() { return gSoundEngineGlobals->sound_root; }

std::span<const GuestFunctionDef> SoundGlueGuestFunctions() {
  // Static because the returned span only points into the array. GetSoundRoot and
  // AttachSoundBankFile have no row here.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x8214D8B0, CreateSoundRoot),
      GUEST_FUNCTION_AT(0x8214D930, UpdateSoundEngine),
      GUEST_FUNCTION_AT(0x8214D958, ReleaseSoundRoot),
      GUEST_FUNCTION_AT(0x8214D998, CreateSoundBank),
      GUEST_FUNCTION_AT(0x8214D9E0, AttachSoundBank),
      GUEST_FUNCTION_AT(0x8214DA60, DetachSoundBank),
      GUEST_FUNCTION_AT(0x8214DAD8, CreateSoundVoice),
      GUEST_FUNCTION_AT(0x8214DB20, QuerySoundVoiceState),
      GUEST_FUNCTION_AT(0x8214DBA0, ReleaseSoundObject),
      GUEST_FUNCTION_AT(0x8214DBE0, StartSoundVoice),
      GUEST_FUNCTION_AT(0x8214DC90, SetSoundVoiceLevels),
      GUEST_FUNCTION_AT(0x8214DD10, SetSoundVoiceNamedValue),
      GUEST_FUNCTION_AT(0x8214DE38, CallSoundObjectMethodPairA),
      GUEST_FUNCTION_AT(0x8214DEA0, CallSoundObjectMethodPairB),
  };
  return functions;
}

}  // namespace korvend::audio
