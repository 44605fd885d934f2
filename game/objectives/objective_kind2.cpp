/*
 * Runs objective kind 2 as a phase machine over a small data block: start test, target scan, race,
 * result and finish. UpdateObjectiveKind2 reads the peer's status and the destroyed count before
 * Step, because Race judges by both, and afterwards passes the mark and a taken-over time on to
 * the target's node. Cases fall through on purpose, so the pass in which the start test succeeds
 * also scans for the target and runs the first race step.
 */
#include "game/objectives/objective_kind2.h"

#include "game/math/random_numbers.h"
#include "game/nodes/node_counts.h"
#include "game/nodes/node_id_accessors.h"
#include "game/nodes/node_list_accessors.h"
#include "game/nodes/node_release.h"
#include "game/nodes/node_states.h"
#include "game/nodes/node_queries.h"
#include "game/objectives/image_constants_objectives.h"
#include "game/objectives/objective_protocol.h"
#include "game/objectives/objective_slot_life_cycle.h"
#include "game/objectives/objective_slot_queries.h"
#include "game/player/player_vector_queries.h"
#include "game/scene/scene_object_animation.h"
#include "game/tasks/task_manager.h"
#include "game/ui/game_memory.h"
#include "game/ui/unlock_items.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

namespace korvend::objectives {
namespace {

Kind2ObjectiveData* DataOf(const ObjectiveSlot& slot) {
  return slot.handlerData != 0u ? GuestRecord<Kind2ObjectiveData>(slot.handlerData) : nullptr;
}

// Any value other than the two successes gets the failure script, so kResultNone must be sorted
// out by the caller, as Race does.
uint32_t ResultScript(int32_t value) {
  if (value == kResultTopGrade) return kKind2TopGradeScript.address();
  if (value == kResultCleared) return kKind2ClearedScript.address();
  return kKind2FailedScript.address();
}

void ScanTarget(Kind2ObjectiveData& data) {
  data.targetFound = nodes::ScanTask7NodeList(1, GuestPtrTo(&data.targetId));
}

void PlayCues(ObjectiveSlot& slot, Kind2ObjectiveData& data, float progress) {
  // Each cue has its own flag, so both can start in the same pass, this one first.
  if (progress >= *kKind2NearProgress && data.nearCuePlayed == 0u) {
    StartObjectiveSlotScript(GuestPtrTo(&slot), kKind2NearScript.address());
    data.nearCuePlayed = 1;
  }
  if (progress < *kKind2LeadCheckProgress || data.leadCuePlayed != 0u) return;
  GuestStackScratch vectors(6 * sizeof(be_f32));
  const GuestPtr<be_f32> target(vectors.address());
  // One buffer holds both vectors: floats 0 to 2 for the target, 3 to 5 for the player.
  const GuestPtr<be_f32> player(vectors.address() + 3 * sizeof(be_f32));
  if (nodes::GetTask7NodeVector(data.targetId, target) != 0) {
    player::PlayerGetPosition(player);
    // The lead is measured along the third component only; a player at 50 and a target at 30 make
    // a lead of 20.
    if (player[2] - target[2] >= *kKind2LeadMargin) {
      const int32_t r = math::RandomIntRange(0, 1);
      StartObjectiveSlotScript(GuestPtrTo(&slot), r == 0 ? kKind2LeadScriptA.address() : kKind2LeadScriptB.address());
    }
  }
  // Set even when the lead was too small or the node gave no vector: the lead is judged in one
  // pass only, the first at or past the check progress.
  data.leadCuePlayed = 1;
}

// Phase 20: the peer decides while its status is in use, else the own test
// (a clear before a failure); the cues in a pass without a result.
void Race(ObjectiveSlot& slot, Kind2ObjectiveData& data, const PeerStatus& peer) {
  ScanTarget(data);
  const float progress = nodes::GetTask7NodeAnimLength(data.targetId);
  int32_t value = kResultNone;
  if (PeerDecidesResult()) {
    value = PeerResultValue(peer, kKind2StatusBit);
    // A failure from the peer retires the target at once; after an own failure it stays until the
    // final phase.
    if (value == kResultFailed) nodes::RetireNodeById(data.targetId);
  } else if (data.goalCount != 0) {
    // A time exactly at the limit still earns the top grade. The unlock below belongs to the own
    // test, so a result from the peer does not reach it.
    value = slot.elapsed <= *kKind2TopGradeTime ? kResultTopGrade : kResultCleared;
    ui::UnlockGameItem(kUnlockedByKind2);
  } else if (progress >= *kKind2ProgressLimit) {
    value = kResultFailed;
  }
  if (value != kResultNone) {
    GiveObjectiveResult(slot, value, ResultScript(value));
    return;
  }
  PlayCues(slot, data, progress);
}

void ShowResult(ObjectiveSlot& slot, Kind2ObjectiveData& data) {
  // This runs in every pass of the result phase, so the node is disabled or marked destroyed again
  // each time until the script's effect and the marker's animation are both over.
  if (slot.resultValue == kResultFailed) {
    nodes::SetTask7NodeEnabled(data.targetId, 0);
  } else {
    nodes::MarkNodesDestroyed(GuestPtrTo(&data.targetId), 1);
  }
  if (IsObjectiveScriptEffectPlaying(GuestPtrTo(&slot)) == 0u &&
      scene::IsSceneObjectAnimationDone(GuestPtrTo(&slot.marker)) != 0) {
    slot.phase = kPhaseFinal;
  }
}

void Step(ObjectiveSlot& slot, Kind2ObjectiveData& data, const PeerStatus& peer) {
  switch (slot.phase.get()) {
    case kPhaseNew:
      slot.phase = kPhaseWaiting;
      return;
    case kPhaseWaiting:
      if (!RunObjectiveStartTest(slot, peer, kKind2StatusBit, true, kKind2StartScript.address())) return;
      [[fallthrough]];
    case kPhaseStarted:
      ScanTarget(data);
      slot.phase = kPhaseRunning;
      [[fallthrough]];
    case kPhaseRunning:
      Race(slot, data, peer);
      return;
    case kPhaseResultShown:
      ShowResult(slot, data);
      return;
    case kPhaseFinal:
      nodes::RetireNodeById(data.targetId);
      FinishObjective(slot);
      return;
    default:
      return;
  }
}

}  // namespace

uint32_t InstallObjectiveKind2(int32_t index) {
  SetObjectiveSlotHandlers(index, GuestAddressOf<&InitObjectiveKind2>(), GuestAddressOf<&UpdateObjectiveKind2>(),
                           GuestAddressOf<&ObjectiveKindExit>(), GuestAddressOf<&tasks::NullTaskHandler>());
  return 0;
}

void InitObjectiveKind2(uint32_t slot) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  const uint32_t block = ui::AllocGameMemory(sizeof(Kind2ObjectiveData), kKind2DataTag.address());
  s.handlerData = block;
  s.flags = s.flags | kSlotMarkerAlt;
  if (block == 0u) {
    VELA_LOG("objectives", spdlog::level::err, "InitObjectiveKind2: no {}-byte block for slot {}; the objective ends",
             sizeof(Kind2ObjectiveData), s.index.get());
    s.phase = kPhaseFinal;
    return;
  }
  *GuestRecord<Kind2ObjectiveData>(block) = Kind2ObjectiveData{};
  s.phase = kPhaseNew;
}

void UpdateObjectiveKind2(uint32_t slot) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  Kind2ObjectiveData* data = DataOf(s);
  if (data == nullptr) {
    FinishObjective(s);  // the init found no block: no field to read
    return;
  }
  const PeerStatus peer = ReadPeerStatus();
  data->goalCount = nodes::GetTask7PlayerDestroyedCount();
  Step(s, *data, peer);
  // Until a scan has found a target, its id must not be used. A taken-over time is not lost by
  // this return, since its flag stays set for a later pass.
  if (data->targetFound == 0) return;
  // The mark stays on up to the result phase and is taken off from there on.
  nodes::UpdateTask7NodeFlags(data->targetId, s.phase < kPhaseResultShown ? 1 : 0);
  if ((s.flags & kSlotElapsedTakenOver) != 0u) {
    nodes::ComputeTask7NodeValue(data->targetId, s.elapsed);
    s.flags = s.flags & ~kSlotElapsedTakenOver;
  }
}

}  // namespace korvend::objectives
