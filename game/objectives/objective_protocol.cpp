/*
 * Holds the steps that objective kinds share in their update handlers: reading the peer, starting,
 * grading and finishing. The functions keep no state of their own; they move the slot's phase and
 * flags, and the caller's switch acts on the new phase. A start leaves phase 10, a result leaves
 * phase 50, and the finish sets the run state that stops further updates.
 */
#include "game/objectives/objective_protocol.h"

#include "game/flow/game_state.h"
#include "game/objectives/objective_slot_life_cycle.h"
#include "game/objectives/objective_slot_queries.h"
#include "game/player/player_vector_queries.h"
#include "game/roster/roster.h"
#include "game/stage_events/stage_progress_block.h"
#include "generated/default/guest_thread.h"

namespace korvend::objectives {

PeerStatus ReadPeerStatus() {
  GuestStackScratch pair(2 * sizeof(be_u32));
  be_u32* words = pair.as<be_u32>();
  words[0] = 0;
  words[1] = 0;
  GetObjectiveExternalStatus(pair.address());
  return {words[0].get(), static_cast<int32_t>(words[1].get())};
}

bool PeerStartsObjective(const PeerStatus& peer, uint32_t kind_bit) {
  return flow::CheckRosterGateA() != 0u && (peer.status & kStatusUnderWay) != 0u && (peer.status & kind_bit) != 0u;
}

bool RunObjectiveStartTest(ObjectiveSlot& slot, const PeerStatus& peer, uint32_t kind_bit, bool take_time,
                           uint32_t start_script) {
  // Comes before the peer test, so even a peer that is under way cannot restart a finished entry.
  if (IsStageEntryFlagged(-1) != 0u) {
    slot.phase = kPhaseFinal;
    return false;
  }
  const bool peer_start = PeerStartsObjective(peer, kind_bit);
  // The time only moves forward: a slot at 40 takes a peer's 55 but ignores its 30.
  if (peer_start && take_time && peer.elapsed > slot.elapsedWhole) {
    slot.elapsedWhole = peer.elapsed;
    slot.elapsed = static_cast<float>(peer.elapsed);
    slot.flags = slot.flags | kSlotElapsedTakenOver;
  }
  if (!peer_start && slot.startValue > player::PlayerGetScalarA()) return false;
  stage_events::RecordStageEventLevel();
  // The script's return value is not used; the objective starts even if the effect does not.
  StartObjectiveSlotScript(GuestPtrTo(&slot), start_script);
  slot.phase = kPhaseStarted;
  return true;
}

bool PeerDecidesResult() { return UseObjectiveExternalStatus() != 0u && roster::RosterGetModeByte() == 0u; }

int32_t PeerResultValue(const PeerStatus& peer, uint32_t kind_bit) {
  if ((peer.status & kind_bit) == 0u) return kResultNone;
  // The best grade is tested first, so a status of 0x4014 with kind bit 0x4000 gives 3 although
  // the cleared bit is set too.
  if ((peer.status & kStatusTopGrade) != 0u) return kResultTopGrade;
  if ((peer.status & kStatusCleared) != 0u) return kResultCleared;
  if ((peer.status & kStatusFailed) != 0u) return kResultFailed;
  return kResultNone;
}

void GiveObjectiveResult(ObjectiveSlot& slot, int32_t value, uint32_t script) {
  StartObjectiveSlotScript(GuestPtrTo(&slot), script);
  // Leaving the running phase keeps the caller from grading again in the next pass.
  slot.phase = kPhaseResultShown;
  SetObjectiveSlotResult(slot.index, value == kResultFailed ? 0 : 1, value);
}

void FinishObjective(ObjectiveSlot& slot) {
  stage_events::MarkStageEventLevelCleared();
  slot.flags = slot.flags | kSlotHandlerFinished;
  // RunObjectiveSlot calls no update in this state, but the slot stays in use until
  // ReleaseObjectiveSlot runs.
  slot.runState = kRunFinished;
}

void ObjectiveKindExit(uint32_t slot) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  s.flags = s.flags & ~kSlotMarkerAlt;
}

}  // namespace korvend::objectives
