// The sound instance's interface table: every operation at its slot of
// objects/sound_instance_slots.h.

#include "soundengine/objects/definition_binding.h"
#include "soundengine/objects/instance_state.h"
#include "soundengine/objects/instance_variables.h"
#include "soundengine/objects/param_block.h"
#include "soundengine/objects/sound_instance.h"

#include <array>

namespace korvend::soundengine {
namespace {

// Builds the table that CallVirtual indexes. The slot number is the only link between a caller and
// the function stored here, so a function's parameters and return type have to match what callers
// of that slot pass and expect. Assigning through the named constants keeps the entries right even
// if these lines are reordered.
constexpr std::array<PPCFunc*, kInstanceSlotCount> InterfaceSlots() {
  // The braces start every entry as null; the assignments below then cover all 64 slots, 0 to 63,
  // once each. A slot added to the header without a line here would stay null.
  std::array<PPCFunc*, kInstanceSlotCount> s{};
  // Release is the full end of an instance, including shutdown and the unlink from its context.
  // Destroy, further down, only swaps the table and may free the block.
  s[kInstanceSlotRelease] = GuestSlot<&ReleaseSoundInstance>();
  s[kInstanceSlotGetState] = GuestSlot<&GetSoundInstanceState>();
  s[kInstanceSlotSetBasePair0Pair] = GuestSlot<&SetBasePair0Pair>();
  s[kInstanceSlotSetBasePair1] = GuestSlot<&SetBasePair1>();
  s[kInstanceSlotBindDefinitionByName] = GuestSlot<&BindDefinitionByName>();
  s[kInstanceSlotBindDefinitionByAltKeyFromTable] = GuestSlot<&BindDefinitionByAltKeyFromTable>();
  s[kInstanceSlotBindDefinitionByAltKey] = GuestSlot<&BindDefinitionByAltKey>();
  s[kInstanceSlotSetBasePair1Pair] = GuestSlot<&SetBasePair1Pair>();
  s[kInstanceSlotSetBasePairs] = GuestSlot<&SetBasePairs>();
  // Shutdown calls this as its last step, after the row slots are gone.
  s[kInstanceSlotUnbindDefinition] = GuestSlot<&UnbindDefinition>();
  s[kInstanceSlotResetParams] = GuestSlot<&ResetParams>();
  s[kInstanceSlotSetGroupBBands] = GuestSlot<&SetGroupBBands>();
  s[kInstanceSlotStart] = GuestSlot<&StartSoundInstance>();
  s[kInstanceSlotCommit] = GuestSlot<&CommitSoundInstance>();
  // Shutdown uses this form with the halt mode and no result word, before it waits for idle.
  s[kInstanceSlotStopEx] = GuestSlot<&StopSoundInstanceEx>();
  s[kInstanceSlotStop] = GuestSlot<&StopSoundInstance>();
  s[kInstanceSlotSetLiveByte] = GuestSlot<&SetLiveByte>();
  s[kInstanceSlotSetGroupBBand0] = GuestSlot<&SetGroupBBand0>();
  s[kInstanceSlotSetGroupBBand1] = GuestSlot<&SetGroupBBand1>();
  s[kInstanceSlotSetBasePair0] = GuestSlot<&SetBasePair0>();
  s[kInstanceSlotSetChannelPairsAllBoth] = GuestSlot<&SetChannelPairsAllBoth>();
  s[kInstanceSlotSetChannelPair] = GuestSlot<&SetChannelPair>();
  s[kInstanceSlotSetChannelPairBoth] = GuestSlot<&SetChannelPairBoth>();
  s[kInstanceSlotSetMatrixRow] = GuestSlot<&SetMatrixRow>();
  s[kInstanceSlotSetMatrixCell] = GuestSlot<&SetMatrixCell>();
  s[kInstanceSlotSetChannelPairB] = GuestSlot<&SetChannelPairB>();
  s[kInstanceSlotSetChannelPairBBoth] = GuestSlot<&SetChannelPairBBoth>();
  s[kInstanceSlotSetTailPair0] = GuestSlot<&SetTailPair0>();
  s[kInstanceSlotSetChannelPairsAll] = GuestSlot<&SetChannelPairsAll>();
  s[kInstanceSlotSetTailPair1] = GuestSlot<&SetTailPair1>();
  s[kInstanceSlotSetTailPair2] = GuestSlot<&SetTailPair2>();
  s[kInstanceSlotSetIntSetting] = GuestSlot<&SetIntSetting>();
  s[kInstanceSlotSetTailInt] = GuestSlot<&SetTailInt>();
  s[kInstanceSlotSetFlagByte] = GuestSlot<&SetFlagByte>();
  s[kInstanceSlotGetFlagByte] = GuestSlot<&GetFlagByte>();
  s[kInstanceSlotSetInstanceVariable] = GuestSlot<&SetInstanceVariable>();
  s[kInstanceSlotGetLiveByte] = GuestSlot<&GetLiveByte>();
  s[kInstanceSlotIgnoredOperationA] = GuestSlot<&IgnoredOperationA>();
  s[kInstanceSlotIgnoredOperationB] = GuestSlot<&IgnoredOperationB>();
  s[kInstanceSlotGetDefinitionInfoA] = GuestSlot<&GetDefinitionInfoA>();
  s[kInstanceSlotGetDefinitionInfoB] = GuestSlot<&GetDefinitionInfoB>();
  s[kInstanceSlotGetDefinitionName] = GuestSlot<&GetDefinitionName>();
  // Shutdown calls this once for each row slot that has an owner, so it runs while the curve set
  // table is still alive.
  s[kInstanceSlotDetachSlot] = GuestSlot<&DetachSlot>();
  s[kInstanceSlotGetDefinitionInfoC] = GuestSlot<&GetDefinitionInfoC>();
  s[kInstanceSlotGetDefinitionSourceTable] = GuestSlot<&GetDefinitionSourceTable>();
  s[kInstanceSlotGetTemplateInfo] = GuestSlot<&GetTemplateInfo>();
  s[kInstanceSlotGetVariableCount] = GuestSlot<&GetVariableCount>();
  s[kInstanceSlotGetVariableName] = GuestSlot<&GetVariableName>();
  s[kInstanceSlotGetPlaybackStatus] = GuestSlot<&GetPlaybackStatus>();
  s[kInstanceSlotGetLivePlaybackFloat] = GuestSlot<&GetLivePlaybackFloat>();
  s[kInstanceSlotGetLivePlaybackPair] = GuestSlot<&GetLivePlaybackPair>();
  s[kInstanceSlotGetPlaybackPair] = GuestSlot<&GetPlaybackPair>();
  s[kInstanceSlotGetStartInfo] = GuestSlot<&GetStartInfo>();
  s[kInstanceSlotSetInstanceVariablePair] = GuestSlot<&SetInstanceVariablePair>();
  s[kInstanceSlotGetInstanceVariable] = GuestSlot<&GetInstanceVariable>();
  s[kInstanceSlotAttachRowToSlot] = GuestSlot<&AttachRowToSlot>();
  // Called with bit 0 set both by release and by a creation whose init failed. It replaces the
  // instance's table pointer, so it must be the last call made through this table.
  s[kInstanceSlotDestroy] = GuestSlot<&DestroySoundInstance>();
  s[kInstanceSlotAttachRowToSlotFromTable] = GuestSlot<&AttachRowToSlotFromTable>();
  s[kInstanceSlotBindDefinitionByNameFromTable] = GuestSlot<&BindDefinitionByNameFromTable>();
  s[kInstanceSlotBindDefinitionByRowIndex] = GuestSlot<&BindDefinitionByRowIndex>();
  s[kInstanceSlotBindDefinitionByRowIndexFromTable] = GuestSlot<&BindDefinitionByRowIndexFromTable>();
  // Must run once after construction and before the instance is linked into its context; a return
  // of 0 means shutdown has already been run.
  s[kInstanceSlotInit] = GuestSlot<&InitSoundInstance>();
  // Reached from release and from a failed init, so the function here must accept an instance that
  // has no row slots.
  s[kInstanceSlotShutdown] = GuestSlot<&ShutdownSoundInstance>();
  s[kInstanceSlotBindDefinitionObject] = GuestSlot<&BindDefinitionObject>();
  return s;
}

}  // namespace

// Construction stores the address of this table in the instance, and destruction replaces it with
// the one-slot base table. The size comes from the slot count, so this table and its declaration
// in the header change together.
GuestClassTable<kInstanceSlotCount> kSoundInstanceInterface{"kSoundInstanceInterface", InterfaceSlots()};

}  // namespace korvend::soundengine
