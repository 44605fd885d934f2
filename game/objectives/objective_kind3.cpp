/*
 * Runs objective kinds 3 and 5 on one shared phase machine, with a Kind3Variant supplying the
 * values that differ. Init decides whether the objective takes place at all, from the force flag
 * or the number of cleared stage entries. In each Update the peer's status and the destroyed count
 * are read first, then Step waits for the start, looks for a target and watches it until it is
 * gone. The count then tells success from failure, unless the peer decides.
 */
#include "game/objectives/objective_kind3.h"

#include "game/nodes/node_counts.h"
#include "game/nodes/node_id_accessors.h"
#include "game/nodes/node_list_accessors.h"
#include "game/nodes/node_queries.h"
#include "game/objectives/image_constants_objectives.h"
#include "game/objectives/objective_protocol.h"
#include "game/objectives/objective_slot_life_cycle.h"
#include "game/objectives/objective_slot_queries.h"
#include "game/scene/scene_object_animation.h"
#include "game/stage_events/stage_event_status.h"
#include "game/stage_events/stage_progress_block.h"
#include "game/tasks/task_manager.h"
#include "game/ui/game_memory.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cstring>

namespace korvend::objectives {
namespace {

// What tells the two variants apart.
struct Kind3Variant {
  const char* name;
  // Both variants' blocks are read as a Kind3ObjectiveData, so neither size may be smaller than
  // that record.
  uint32_t data_size;
  uint32_t status_bit;
  // The image constants are held by reference, so a variant copies none of their values and can be
  // built once and kept.
  const ImageConstant<ImageText<16>>& tag;
  const ImageConstant<be_f32>& top_grade_time;
  const ImageConstant<ObjectiveScript2>& start;
  const ImageConstant<ObjectiveScript2>& target_found;
  const ImageConstant<ObjectiveScript2>& top_grade;
  const ImageConstant<ObjectiveScript2>& cleared;
  const ImageConstant<ObjectiveScript2>& failed;
};

const Kind3Variant& Kind3() {
  static const Kind3Variant v{"InitObjectiveKind3", kKind3DataSize, kKind3StatusBit, kKind3DataTag,
                              kKind3TopGradeTime, kKind3StartScript, kKind3TargetFoundScript,
                              kKind3TopGradeScript, kKind3ClearedScript, kKind3FailedScript};
  return v;
}
const Kind3Variant& Kind5() {
  static const Kind3Variant v{"InitObjectiveKind5", kKind5DataSize, kKind5StatusBit, kKind5DataTag,
                              kKind5TopGradeTime, kKind5StartScript, kKind5TargetFoundScript,
                              kKind5TopGradeScript, kKind5ClearedScript, kKind5FailedScript};
  return v;
}

uint32_t ResultScript(const Kind3Variant& v, int32_t value) {
  if (value == kResultTopGrade) return v.top_grade.address();
  if (value == kResultCleared) return v.cleared.address();
  return v.failed.address();
}

void ScanTarget(Kind3ObjectiveData& data) {
  data.targetFound = nodes::ScanTask7NodeList(1, GuestPtrTo(&data.targetId));
}

// More than three of the entries before the current level cleared; false
// for a negative level.
bool EnoughEntriesCleared() {
  GuestStackScratch scratch(sizeof(stage_events::StageProgressBlock));
  stage_events::GetStageEventBlock(scratch.address());
  const stage_events::StageProgressBlock& block = *scratch.as<stage_events::StageProgressBlock>();
  // The byte is read as signed, so 0xFF becomes -1 and ends in the test below instead of counting
  // as level 255.
  const int32_t level = static_cast<int8_t>(block.completed);
  if (level < 0) return false;
  // The current level's own row is left out: level 2 looks at rows 0 and 1. The cap keeps the end
  // inside the table when the level is larger than the number of rows.
  const auto end = block.rows.begin() + std::min(level, stage_events::kProgressRowCount);
  const auto cleared = std::count_if(block.rows.begin(), end, [](const auto& row) {
    return (row.flags & stage_events::kProgressResult) != 0u;
  });
  return cleared > kKind3ClearedEntriesNeeded;
}

// Phase 20: the target keeps its mark; the peer decides while its status is
// in use, else the result comes in the first pass without a target.
void Watch(const Kind3Variant& v, ObjectiveSlot& slot, Kind3ObjectiveData& data, const PeerStatus& peer) {
  ScanTarget(data);
  nodes::UpdateTask7NodeFlags(data.targetId, 1);
  int32_t value = kResultNone;
  if (PeerDecidesResult()) {
    value = PeerResultValue(peer, v.status_bit);
  } else if (data.targetFound == 0) {
    if (data.goalCount == 0) {
      value = kResultFailed;
    } else {
      // A time equal to the variant's limit still gives the top grade.
      value = slot.elapsed <= *v.top_grade_time ? kResultTopGrade : kResultCleared;
    }
  }
  if (value != kResultNone) GiveObjectiveResult(slot, value, ResultScript(v, value));
}

void Step(const Kind3Variant& v, ObjectiveSlot& slot, Kind3ObjectiveData& data, const PeerStatus& peer) {
  switch (slot.phase.get()) {
    case kPhaseNew:
      slot.phase = kPhaseWaiting;
      return;
    case kPhaseWaiting:
      if (!RunObjectiveStartTest(slot, peer, v.status_bit, true, v.start.address())) return;
      [[fallthrough]];
    case kPhaseStarted:
      ScanTarget(data);
      // The running phase must not begin without a target, as Watch would take the missing one for
      // the end of the objective and give a result in its first pass.
      if (data.targetFound == 0) return;
      StartObjectiveSlotScript(GuestPtrTo(&slot), v.target_found.address());
      slot.phase = kPhaseRunning;
      // Watch begins in the next pass, not in the one that found the target.
      return;
    case kPhaseRunning:
      Watch(v, slot, data, peer);
      return;
    case kPhaseResultShown:
      // Only the marker's animation is waited for here; the script's effect is not tested.
      if (scene::IsSceneObjectAnimationDone(GuestPtrTo(&slot.marker)) != 0) slot.phase = kPhaseFinal;
      return;
    case kPhaseFinal:
      FinishObjective(slot);
      return;
    default:
      return;
  }
}

void Init(const Kind3Variant& v, uint32_t slot) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  const uint32_t block = ui::AllocGameMemory(v.data_size, v.tag.address());
  s.handlerData = block;
  s.flags = s.flags | kSlotMarkerAlt;
  if (block == 0u) {
    VELA_LOG("objectives", spdlog::level::err, "{}: no {}-byte block for slot {}; the objective ends", v.name,
             v.data_size, s.index.get());
    s.phase = kPhaseFinal;
    return;
  }
  // Zeroing matters for targetFound: Update tests it in the first pass, before any scan, and must
  // not pass an unset id to the node.
  std::memset(GuestRecord<uint8_t>(block), 0, v.data_size);
  // With the force flag set the entries are not read at all. If neither condition holds, the
  // objective starts in its final phase, and the first update finishes it without a result.
  s.phase = GetObjectiveForceFlag() != 0u || EnoughEntriesCleared() ? kPhaseNew : kPhaseFinal;
}

void Update(const Kind3Variant& v, uint32_t slot) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  if (s.handlerData == 0u) {
    FinishObjective(s);  // the init found no block: no field to read
    return;
  }
  Kind3ObjectiveData& data = *GuestRecord<Kind3ObjectiveData>(s.handlerData);
  const PeerStatus peer = ReadPeerStatus();
  data.goalCount = nodes::GetTask7PlayerDestroyedCount();
  Step(v, s, data, peer);
  // A time taken over before a target is found waits here with its flag still set; it is handed
  // over once, in the first pass that has a target.
  if (data.targetFound != 0 && (s.flags & kSlotElapsedTakenOver) != 0u) {
    nodes::ComputeTask7NodeValue(data.targetId, s.elapsed);
    s.flags = s.flags & ~kSlotElapsedTakenOver;
  }
}

}  // namespace

uint32_t InstallObjectiveKind3(int32_t index) {
  SetObjectiveSlotHandlers(index, GuestAddressOf<&InitObjectiveKind3>(), GuestAddressOf<&UpdateObjectiveKind3>(),
                           GuestAddressOf<&ObjectiveKindExit>(), GuestAddressOf<&tasks::NullTaskHandler>());
  return 0;
}
uint32_t InstallObjectiveKind5(int32_t index) {
  SetObjectiveSlotHandlers(index, GuestAddressOf<&InitObjectiveKind5>(), GuestAddressOf<&UpdateObjectiveKind5>(),
                           GuestAddressOf<&ObjectiveKindExit>(), GuestAddressOf<&tasks::NullTaskHandler>());
  return 0;
}

// The slot keeps plain handler addresses and the handlers receive only the slot, so each kind
// needs a function of its own to bind its variant.
void InitObjectiveKind3(uint32_t slot) { Init(Kind3(), slot); }
void InitObjectiveKind5(uint32_t slot) { Init(Kind5(), slot); }
void UpdateObjectiveKind3(uint32_t slot) { Update(Kind3(), slot); }
void UpdateObjectiveKind5(uint32_t slot) { Update(Kind5(), slot); }

}  // namespace korvend::objectives
