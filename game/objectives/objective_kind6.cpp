/*
 * Adds up a count shared with the peer and turns it into a result once stage event flag B is set
 * or the peer has decided. Each update refreshes the total before the phase is handled, and hands
 * the previous total along so that a rise can be heard. The init allocates and clears the record
 * that the update and draw handlers share through handlerData; without it the update just finishes
 * the objective.
 */
#include "game/objectives/objective_kind6.h"

#include "game/audio/sound_calls.h"
#include "game/flow/game_state.h"
#include "game/nodes/node_counts.h"
#include "game/nodes/node_id_accessors.h"
#include "game/nodes/node_list_accessors.h"
#include "game/objectives/image_constants_objectives.h"
#include "game/objectives/objective_count_display.h"
#include "game/objectives/objective_counting.h"
#include "game/objectives/objective_kind8.h"
#include "game/objectives/objective_protocol.h"
#include "game/objectives/objective_slot_life_cycle.h"
#include "game/objectives/objective_slot_queries.h"
#include "game/scene/scene_object_animation.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/tasks/task_manager.h"
#include "game/ui/game_memory.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

namespace korvend::objectives {
namespace {

// A value that is neither top grade nor cleared gets the failure script.
uint32_t ResultScript(int32_t value) {
  if (value == kResultTopGrade) return kKind6TopGradeScript.address();
  if (value == kResultCleared) return kKind6ClearedScript.address();
  return kKind6FailedScript.address();
}

// The peer's count is taken as 0 unless its status carries this kind's bit. The slot keeps only
// the local share: a total of 9 with 4 from the peer leaves 5.
void Count(ObjectiveSlot& slot, Kind6ObjectiveData& data, const PeerStatus& peer) {
  const int32_t peer_count = (peer.status & kKind6StatusBit) != 0u ? PeerCountOf(peer.status) : 0;
  const int32_t acc = AddCountRises({data.accumulated, data.lastCounter, data.lastPeerCount},
                                    nodes::GetTask7DestroyedFlaggedCount(), peer_count);
  data.total = acc;
  slot.count = acc - peer_count;
}

// Scans again in each watched pass, so nodes that appear later are marked too. The constant passed
// to the scan also sizes nodeIds; the two have to change together.
void MarkTargets(Kind6ObjectiveData& data) {
  data.nodeCount = nodes::ScanTask7NodeList(kKind6MarkedNodes, GuestPtrTo(&data.nodeIds[0]));
  for (int32_t i = 0; i < data.nodeCount; ++i) {
    const int32_t id = data.nodeIds[static_cast<size_t>(i)];
    if (nodes::GetTask7NodeWord(id) != kKind6UnmarkedWord) nodes::UpdateTask7NodeFlags(id, 1);
  }
}

// The high level is tested first, so a total that jumps from 2 to 9 plays the high cue alone.
void PlayCues(ObjectiveSlot& slot, Kind6ObjectiveData& data) {
  if (data.total < kKind6HighCueFrom) {
    if (data.total >= kKind6LowCueFrom && data.lowCuePlayed == 0u) {
      StartObjectiveSlotScript(GuestPtrTo(&slot), kKind6LowScript.address());
      data.lowCuePlayed = 1;
    }
  } else if (data.highCuePlayed == 0u) {
    StartObjectiveSlotScript(GuestPtrTo(&slot), kKind6HighScript.address());
    data.highCuePlayed = 1;
  }
}

// No result before flag B. With 10 required, 9 fails, 10 to 12 clear and 13 is the top grade; with
// 12 required, only 12 is a plain clear.
int32_t OwnResult(const Kind6ObjectiveData& data) {
  if (stage_events::IsStageEventFlagB() == 0u) return kResultNone;
  if (data.total < data.required) return kResultFailed;
  return data.total < kKind6TopGradeTotal ? kResultCleared : kResultTopGrade;
}

void Watch(ObjectiveSlot& slot, Kind6ObjectiveData& data, const PeerStatus& peer, int32_t old_total) {
  if (data.total > old_total) audio::PlaySound(kCueCountRise);
  MarkTargets(data);
  PlayCues(slot, data);
  // When the peer decides, the local total is not graded at all, even if flag B is set.
  const int32_t value = PeerDecidesResult() ? PeerResultValue(peer, kKind6StatusBit) : OwnResult(data);
  if (value != kResultNone) GiveObjectiveResult(slot, value, ResultScript(value));
}

void Step(ObjectiveSlot& slot, Kind6ObjectiveData& data, const PeerStatus& peer, int32_t old_total) {
  switch (slot.phase.get()) {
    case kPhaseFinal:
      FinishObjective(slot);
      return;
    case kPhaseNew:
      slot.phase = kPhaseWaiting;
      return;
    case kPhaseWaiting:
      if (!RunObjectiveStartTest(slot, peer, kKind6StatusBit, false, kKind6StartScript.address())) return;
      slot.phase = kPhaseRunning;
      // The pass that starts the objective already marks targets and can play cues or give a
      // result.
      [[fallthrough]];
    case kPhaseRunning:
      Watch(slot, data, peer, old_total);
      return;
    case kPhaseResultShown:
      // The final phase is handled in the next pass.
      if (scene::IsSceneObjectAnimationDone(GuestPtrTo(&slot.marker)) != 0) slot.phase = kPhaseFinal;
      return;
    default:
      return;
  }
}

}  // namespace

uint32_t InstallObjectiveKind6(int32_t index) {
  SetObjectiveSlotHandlers(index, GuestAddressOf<&InitObjectiveKind6>(), GuestAddressOf<&UpdateObjectiveKind6>(),
                           GuestAddressOf<&tasks::NullTaskHandler>(), GuestAddressOf<&DrawObjectiveKind6>());
  return 0;
}

void InitObjectiveKind6(uint32_t slot) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  const uint32_t block = ui::AllocGameMemory(sizeof(Kind6ObjectiveData), kKind6DataTag.address());
  s.handlerData = block;
  if (block == 0u) {
    VELA_LOG("objectives", spdlog::level::err, "InitObjectiveKind6: no {}-byte block for slot {}; the objective ends",
             sizeof(Kind6ObjectiveData), s.index.get());
    s.phase = kPhaseFinal;
    return;
  }
  Kind6ObjectiveData& data = *GuestRecord<Kind6ObjectiveData>(block);
  // Both cue flags, the total and the remembered counts start at zero.
  data = Kind6ObjectiveData{};
  // Only the number needed depends on the flag; the top grade total is the same in both cases.
  data.required = flow::IsGameFlag23() != 0u ? kKind6RequiredFlag23 : kKind6Required;
  s.phase = kPhaseNew;
}

void UpdateObjectiveKind6(uint32_t slot) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  if (s.handlerData == 0u) {
    FinishObjective(s);  // the init found no block: no field to read
    return;
  }
  Kind6ObjectiveData& data = *GuestRecord<Kind6ObjectiveData>(s.handlerData);
  const PeerStatus peer = ReadPeerStatus();
  // Has to be read before Count, which overwrites the total.
  const int32_t old_total = data.total;
  // Runs in every phase, so the total is also kept current while the objective waits to start.
  Count(s, data, peer);
  Step(s, data, peer, old_total);
}

// Does not look at the phase; only a missing record stops the draw here.
void DrawObjectiveKind6(uint32_t slot) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  if (s.handlerData == 0u) return;
  Kind6ObjectiveData& data = *GuestRecord<Kind6ObjectiveData>(s.handlerData);
  DrawObjectiveCount(s, {data.pulse, data.total, data.required});
}

}  // namespace korvend::objectives
