/*
 * Runs an objective that fails when the player becomes marked and succeeds if stage event B
 * arrives first. StartObjectiveSlot calls the installer, and RunObjectiveSlot then calls the
 * handlers it set: init allocates the data block, each update reads the peer status once and takes
 * one phase step, and exit releases the sound. A success goes through phases 0, 1, 20, 50 and -1.
 * A failure that holds a warning sound goes from 50 through 51 and 52 before -1. The handle in
 * warningSound chooses between the two routes, and the marked field keeps a mark for the rest of
 * the objective.
 */
#include "game/objectives/objective_kind7.h"

#include "game/audio/counted_sounds.h"
#include "game/audio/object_sounds.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/nodes/node_list_accessors.h"
#include "game/objectives/image_constants_objectives.h"
#include "game/objectives/objective_protocol.h"
#include "game/objectives/objective_slot_life_cycle.h"
#include "game/objectives/objective_slot_queries.h"
#include "game/player/player_record_queries.h"
#include "game/scene/scene_object_animation.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/stage_events/stage_event_status.h"
#include "game/stage_events/stage_progress_block.h"
#include "game/tasks/task_manager.h"
#include "game/ui/game_memory.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <algorithm>

namespace korvend::objectives {
namespace {

// Any value other than the two grades falls through to the failed script, so Watch must filter out
// kResultNone before it calls this.
uint32_t ResultScript(int32_t value) {
  if (value == kResultTopGrade) return kKind7TopGradeScript.address();
  if (value == kResultCleared) return kKind7ClearedScript.address();
  return kKind7FailedScript.address();
}

// Started only while none is held, so a start that failed is tried again.
void StartWarning(Kind7ObjectiveData& data) {
  if (data.warningSound == 0u) data.warningSound = audio::PlaySoundPlain(kCueMarkWarning);
}

// Sets both the player's flag and the objective's own copy. The copy is only ever raised after
// init zeroes the block, so a later change of the player's flag does not undo a failure.
void Mark(Kind7ObjectiveData& data) {
  player::PlayerSetMarkFlag(1);
  data.marked = 1;
}

// The current stage's progress entry carries a result (0x20 or 0x40).
bool ClearedHereBefore() {
  GuestStackScratch scratch(sizeof(stage_events::StageProgressBlock));
  stage_events::GetStageEventBlock(scratch.address());
  const stage_events::StageProgressBlock& block = *scratch.as<stage_events::StageProgressBlock>();
  // Read as a signed byte: 0xFF becomes -1, the loop below does not run and the answer is false.
  const int32_t level = static_cast<int8_t>(block.completed);
  const int32_t stage = flow::GetStageNumber();
  // The bound is inclusive, so a level of 2 looks at rows 0, 1 and 2. The minimum keeps a larger
  // level from indexing past the last row.
  for (int32_t i = 0; i <= std::min(level, stage_events::kProgressRowCount - 1); ++i) {
    const auto& row = block.rows[static_cast<size_t>(i)];
    if (static_cast<int32_t>(row.stage) != stage) continue;
    // The first row of the stage decides; later rows with the same stage number are not looked at.
    return (row.flags & (stage_events::kProgressResult | stage_events::kProgressResultPositive)) != 0u;
  }
  return false;
}

// Phase 1 for a stage entry already finished: ended when it was cleared
// here, else the player is marked again and the warning held.
void RunFinishedEntry(ObjectiveSlot& slot, Kind7ObjectiveData& data) {
  if (ClearedHereBefore()) {
    slot.phase = kPhaseFinal;
    return;
  }
  Mark(data);
  // UpdateObjectiveSlotMarker returns at once on this flag, so no marker is shown for a failure
  // carried over from before.
  slot.flags = slot.flags | kSlotMarkerOff;
  StartWarning(data);
  slot.phase = kPhaseWarningHeld;
}

// Phase 20; true while the objective stays active (no failure).
bool Watch(ObjectiveSlot& slot, Kind7ObjectiveData& data, const PeerStatus& peer) {
  // Both bits must be present, 0x4040 together. A status of 0x40 without the kind bit belongs to
  // another kind and does not mark the player.
  const uint32_t peer_marked = kKind7StatusBit | kStatusPeerMarked;
  if (flow::CheckRosterGateA() != 0u && (peer.status & peer_marked) == peer_marked) player::PlayerSetMarkFlag(1);
  // Read after the peer's mark was passed on, so that mark can count in the same pass.
  if (player::PlayerGetMarkFlag() == 1u) data.marked = 1;
  int32_t value = kResultNone;
  // While the peer decides, neither the local mark nor the stage event is consulted. Otherwise the
  // mark is tested first, so a mark and stage event B in one pass give a failure.
  if (PeerDecidesResult()) {
    value = PeerResultValue(peer, kKind7StatusBit);
  } else if (data.marked != 0u) {
    value = kResultFailed;
  } else if (stage_events::IsStageEventFlagB() != 0u) {
    // The comparison is strict: an elapsed time equal to the limit only clears the objective.
    value = slot.elapsed < *kKind7TopGradeTime ? kResultTopGrade : kResultCleared;
  }
  if (value == kResultNone) return true;
  GiveObjectiveResult(slot, value, ResultScript(value));
  if (value != kResultFailed) return true;
  // Reached for a failure the peer reported too, so the local player ends up marked either way.
  // The handle stored here is what phase 50 tests to choose its next phase.
  StartWarning(data);
  Mark(data);
  return false;
}

// One phase step; whether the nodes carry the active flag this pass.
bool Step(ObjectiveSlot& slot, Kind7ObjectiveData& data, const PeerStatus& peer) {
  switch (slot.phase.get()) {
    case kPhaseFinal:
      FinishObjective(slot);
      player::PlayerSetMarkFlag(0);
      return false;
    case kPhaseNew:
      slot.phase = kPhaseWaiting;
      return false;
    case kPhaseWaiting:
      // Tested ahead of RunObjectiveStartTest, which would send a flagged entry straight to the
      // final phase and skip the repeated mark and warning.
      if (IsStageEntryFlagged(-1) != 0u) {
        RunFinishedEntry(slot, data);
        return false;
      }
      // Takes over the peer's time only when it is larger: with 0 here and 120 at the peer, both
      // elapsed fields become 120. The start test is then called with take_time false, so it does
      // not set kSlotElapsedTakenOver.
      if (PeerStartsObjective(peer, kKind7StatusBit) && peer.elapsed > slot.elapsedWhole) {
        slot.elapsedWhole = peer.elapsed;
        slot.elapsed = static_cast<float>(peer.elapsed);
      }
      if (!RunObjectiveStartTest(slot, peer, kKind7StatusBit, false, kKind7StartScript.address())) return false;
      // The start test leaves phase 10, for which this switch has no case, so the phase has to
      // move on to 20 here.
      slot.phase = kPhaseRunning;
      [[fallthrough]];
    case kPhaseRunning:
      return Watch(slot, data, peer);
    case kPhaseResultShown:
      if (scene::IsSceneObjectAnimationDone(GuestPtrTo(&slot.marker)) == 0) return false;
      // A zero handle means a success, or a failure whose sound did not start. There is nothing to
      // fade, so phases 51 and 52 are skipped.
      if (data.warningSound == 0u) {
        slot.phase = kPhaseFinal;
      } else {
        stage_events::MarkStageEventLevelCleared();
        slot.phase = kPhaseWarningHeld;
      }
      return false;
    case kPhaseWarningHeld:
      if (stage_events::IsStageEventFlagB() != 0u) {
        slot.phase = kPhaseWarningFading;
        data.fadeLevel = *kKind7StartVolume;
      }
      return false;
    case kPhaseWarningFading:
      // The volume is set before the level is lowered, so the first fade pass uses the full start
      // volume. With a start of 1.0 and a step of 0.25 the passes set 1.0, 0.75, 0.5 and 0.25, and
      // the fourth one ends the fade.
      audio::SetObjectSoundVolume(data.warningSound, data.fadeLevel);
      data.fadeLevel = data.fadeLevel - *kKind7FadeStep;
      if (data.fadeLevel <= *math::kZero) slot.phase = kPhaseFinal;
      return false;
    default:
      return false;
  }
}

}  // namespace

uint32_t InstallObjectiveKind7(int32_t index) {
  SetObjectiveSlotHandlers(index, GuestAddressOf<&InitObjectiveKind7>(), GuestAddressOf<&UpdateObjectiveKind7>(),
                           GuestAddressOf<&ExitObjectiveKind7>(), GuestAddressOf<&tasks::NullTaskHandler>());
  return 0;
}

void InitObjectiveKind7(uint32_t slot) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  const uint32_t block = ui::AllocGameMemory(sizeof(Kind7ObjectiveData), kKind7DataTag.address());
  // Stored before the null check, because the update and exit handlers recognise a failed
  // allocation by a zero handlerData.
  s.handlerData = block;
  player::PlayerSetMarkFlag(0);
  s.flags = s.flags | kSlotMarkerAlt;
  if (block == 0u) {
    VELA_LOG("objectives", spdlog::level::err, "InitObjectiveKind7: no {}-byte block for slot {}; the objective ends",
             sizeof(Kind7ObjectiveData), s.index.get());
    // RunObjectiveSlot still calls the update in the same pass, since init leaves the run state
    // unfinished; that update then ends the objective.
    s.phase = kPhaseFinal;
    return;
  }
  *GuestRecord<Kind7ObjectiveData>(block) = Kind7ObjectiveData{};
  s.phase = kPhaseNew;
}

void UpdateObjectiveKind7(uint32_t slot) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  if (s.handlerData == 0u) {
    FinishObjective(s);  // the init found no block: no field to read
    return;
  }
  Kind7ObjectiveData& data = *GuestRecord<Kind7ObjectiveData>(s.handlerData);
  const PeerStatus peer = ReadPeerStatus();
  const bool active = Step(s, data, peer);
  // Step returns true only out of Watch, so in the other phases the nodes are given 0.
  if (s.phase != kPhaseNew) nodes::SetTask7AllNodesFlag20(active ? 1u : 0u);
  if (data.marked != 0u) nodes::SetTask7Kind29NodesFlag1000(1);
}

// ReleaseObjectiveSlot calls this before it frees handlerData, so the sound handle can still be
// read here.
void ExitObjectiveKind7(uint32_t slot) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  s.flags = s.flags & ~kSlotMarkerAlt;
  if (s.handlerData == 0u) return;
  Kind7ObjectiveData& data = *GuestRecord<Kind7ObjectiveData>(s.handlerData);
  if (data.warningSound != 0u) audio::ReleaseObjectSound(GuestPtrTo(&data.warningSound).address());
}

}  // namespace korvend::objectives
