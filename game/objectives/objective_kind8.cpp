/*
 * Counts destroyed nodes together with a peer's count and grades the total when the stage event
 * transition runs. Each update reads the peer's status, remembers the old total, refreshes the
 * counts and only then takes a phase step, so hints, cue and grade work on this pass's numbers.
 * The data block allocated by init carries the totals, the thresholds and the hints already
 * played, and the draw handler shows the total against the required number. The block has no exit
 * handler of its own and is freed when the slot is released.
 */
#include "game/objectives/objective_kind8.h"

#include "game/audio/sound_calls.h"
#include "game/flow/game_state.h"
#include "game/math/random_numbers.h"
#include "game/nodes/node_counts.h"
#include "game/nodes/node_id_accessors.h"
#include "game/nodes/node_list_accessors.h"
#include "game/objectives/image_constants_objectives.h"
#include "game/objectives/objective_count_display.h"
#include "game/objectives/objective_counting.h"
#include "game/objectives/objective_protocol.h"
#include "game/objectives/objective_slot_life_cycle.h"
#include "game/objectives/objective_slot_queries.h"
#include "game/player/player_vector_queries.h"
#include "game/scene/scene_object_animation.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/stage_events/stage_progress_block.h"
#include "game/tasks/task_manager.h"
#include "game/ui/game_memory.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <array>

namespace korvend::objectives {
namespace {

// Run calls this only with a real result, so the last line stands for a failure.
uint32_t ResultScript(int32_t value) {
  if (value == kResultTopGrade) return kKind8TopGradeScript.address();
  if (value == kResultCleared) return kKind8ClearedScript.address();
  return kKind8FailedScript.address();
}

// The peer's status pair while it is in use and describes a kind-8
// objective, else two zero words.
PeerStatus ReadKind8PeerStatus() {
  GuestStackScratch pair(2 * sizeof(be_u32));
  be_u32* words = pair.as<be_u32>();
  // Zeroed first so that a call which writes nothing yields status 0, and no kind-bit test accepts
  // that.
  words[0] = 0;
  words[1] = 0;
  TestObjectiveExternalStatus(pair.address(), kKind8StatusBit);
  return {words[0].get(), static_cast<int32_t>(words[1].get())};
}

// Counter A copied; the rises of counter B and of the peer's count added.
void Count(ObjectiveSlot& slot, Kind8ObjectiveData& data, const PeerStatus& peer) {
  data.counterA = nodes::GetTask7DestroyedUntalliedCount();
  // The peer's count travels inside the status word, so a zeroed status has to go through the same
  // extraction.
  const int32_t peer_count = PeerCountOf(peer.status);
  const int32_t acc = AddCountRises({data.accumulated, data.lastCounter, data.lastPeerCount},
                                    nodes::GetTask7PlayerDestroyedFlaggedCount(), peer_count);
  data.total = acc;
  // The total includes the peer's share, while slot.count leaves it out: a total of 9 with a peer
  // count of 4 gives 5. Count runs in every update that has a block, before the objective has
  // started as well.
  slot.count = acc - peer_count;
}

void MarkCountedNodes() {
  GuestStackScratch scratch(kKind8MarkedNodes * sizeof(be_i32));
  const GuestPtr<be_i32> ids(scratch.address());
  // The return value bounds the loop, so unfilled entries of the scratch array are not read.
  const int32_t n = nodes::ScanTask7NodeList(kKind8MarkedNodes, ids);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t id = ids[i];
    if (nodes::GetTask7NodeWord(id) == kKind8UnmarkedWord) continue;
    // Nodes of class 2 are written with 0 rather than skipped, whereas nodes whose word is 8 were
    // passed over above and keep their flags.
    nodes::UpdateTask7NodeFlags(id, nodes::GetTask7NodeClassCode(id) == kKind8UnmarkedClass ? 0u : 1u);
  }
}

// No grade exists until the transition runs. With 8 required and 11 for the top grade, a total of
// 7 fails and 8 clears; 11 gives the top grade when counterA is 0 but only clears when it is 1.
int32_t OwnResult(const Kind8ObjectiveData& data) {
  if (stage_events::IsStageEventTransitionRunning() != 1u) return kResultNone;
  if (data.total < data.required) return kResultFailed;
  return data.total >= data.topGradeCount && data.counterA == 0 ? kResultTopGrade : kResultCleared;
}

// At most one hint starts per pass, the halfway one first; a warning due at the same time waits
// for a later pass. Halfway is 4 of 8 or 5 of 10, and the warning needs counterA at 3 or more.
// Each bit is set before its script is started and whatever the outcome, so a script that fails to
// start is not tried again.
void PlayHint(ObjectiveSlot& slot, Kind8ObjectiveData& data) {
  if ((data.hintBits & kKind8HalfwayPlayed) == 0u && data.total >= data.required / 2) {
    data.hintBits = data.hintBits | kKind8HalfwayPlayed;
    const int32_t r = math::RandomIntRange(0, 1);
    StartObjectiveSlotScript(GuestPtrTo(&slot), r == 0 ? kKind8HalfwayScriptA.address() : kKind8HalfwayScriptB.address());
  } else if ((data.hintBits & kKind8WarningPlayed) == 0u && data.counterA > kKind8WarningCounterA) {
    data.hintBits = data.hintBits | kKind8WarningPlayed;
    StartObjectiveSlotScript(GuestPtrTo(&slot), kKind8WarningScript.address());
  }
}

void Run(ObjectiveSlot& slot, Kind8ObjectiveData& data, const PeerStatus& peer, int32_t old_total) {
  MarkCountedNodes();
  // Compares with the total from before Count, so a rise of three in one pass plays the cue once.
  if (old_total < data.total) audio::PlaySound(kCueCountRise);
  // Following the peer, its kind-8 grade decides and the stage event is
  // not consulted.
  const int32_t value = PeerDecidesResult() ? PeerResultValue(peer, kKind8StatusBit) : OwnResult(data);
  if (value != kResultNone) {
    GiveObjectiveResult(slot, value, ResultScript(value));
    // Leaves before PlayHint, since a hint started now would replace the result script in the
    // slot.
    return;
  }
  PlayHint(slot, data);
}

void End(ObjectiveSlot& slot, Kind8ObjectiveData* data) {
  // Only an entry that StartTest recorded is marked as cleared. An objective that ended before
  // starting, or has no block, leaves the stage entry alone, and dropping the flag keeps a second
  // call from repeating the mark.
  if (data != nullptr && (data->flags & kKind8StageEntryTaken) != 0u) {
    stage_events::MarkStageEventLevelCleared();
    data->flags = data->flags & ~kKind8StageEntryTaken;
  }
  slot.flags = (slot.flags & ~kSlotMarkerOff) | kSlotHandlerFinished;
  slot.runState = kRunFinished;
}

bool StartTest(ObjectiveSlot& slot, Kind8ObjectiveData& data, const PeerStatus& peer) {
  if (IsStageEntryFlagged(-1) != 0u) {
    slot.phase = kPhaseFinal;
    return false;
  }
  // A peer start overrides the threshold. Without one, the player's scalar must reach startValue;
  // an equal value is enough.
  if (!PeerStartsObjective(peer, kKind8StatusBit) && player::PlayerGetScalarA() < slot.startValue) return false;
  slot.phase = kPhaseStarted;
  stage_events::RecordStageEventLevel();
  // Remembers the recorded entry for End, which closes it again.
  data.flags = data.flags | kKind8StageEntryTaken;
  return true;
}

void Step(ObjectiveSlot& slot, Kind8ObjectiveData& data, const PeerStatus& peer, int32_t old_total) {
  switch (slot.phase.get()) {
    case kPhaseFinal:
      End(slot, &data);
      return;
    case kPhaseNew:
      slot.phase = kPhaseWaiting;
      return;
    case kPhaseWaiting:
      // A successful start falls through to phases 10 and 20, so the start script and the first
      // running step happen in this same pass.
      if (!StartTest(slot, data, peer)) return;
      [[fallthrough]];
    case kPhaseStarted:
      StartObjectiveSlotScript(GuestPtrTo(&slot), kKind8StartScript.address());
      slot.phase = kPhaseRunning;
      [[fallthrough]];
    case kPhaseRunning:
      Run(slot, data, peer, old_total);
      return;
    case kPhaseResultShown:
      // Waits for both the marker's end animation and the result script's effect, so neither is
      // cut off by the release of the slot.
      if (scene::IsSceneObjectAnimationDone(GuestPtrTo(&slot.marker)) == 0 ||
          IsObjectiveScriptEffectPlaying(GuestPtrTo(&slot)) == 1u) {
        return;
      }
      slot.phase = kPhaseFinal;
      // Ends in this pass instead of waiting for the final phase's own case, which serves a stage
      // entry found finished by StartTest.
      End(slot, &data);
      return;
    default:
      return;
  }
}

}  // namespace

// The null handler stands in the exit position, because this kind holds nothing beyond the block
// that ReleaseObjectiveSlot frees.
uint32_t InstallObjectiveKind8(int32_t index) {
  SetObjectiveSlotHandlers(index, GuestAddressOf<&InitObjectiveKind8>(), GuestAddressOf<&UpdateObjectiveKind8>(),
                           GuestAddressOf<&tasks::NullTaskHandler>(), GuestAddressOf<&DrawObjectiveKind8>());
  return 0;
}

void InitObjectiveKind8(uint32_t slot) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  const uint32_t block = ui::AllocGameMemory(sizeof(Kind8ObjectiveData), kKind8DataTag.address());
  s.handlerData = block;
  if (block == 0u) {
    VELA_LOG("objectives", spdlog::level::err, "InitObjectiveKind8: no {}-byte block for slot {}; the objective ends",
             sizeof(Kind8ObjectiveData), s.index.get());
    s.phase = kPhaseFinal;
    return;
  }
  Kind8ObjectiveData& data = *GuestRecord<Kind8ObjectiveData>(block);
  data = Kind8ObjectiveData{};
  data.topGradeCount = kKind8TopGradeCount;
  // Chosen once here, so a change of the game flag during the objective does not move the goal.
  data.required = flow::IsGameFlag23() != 0u ? kKind8RequiredFlag23 : kKind8Required;
  s.phase = kPhaseNew;
}

void UpdateObjectiveKind8(uint32_t slot) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  if (s.handlerData == 0u) {
    End(s, nullptr);  // the init found no block: no field to read
    return;
  }
  Kind8ObjectiveData& data = *GuestRecord<Kind8ObjectiveData>(s.handlerData);
  const PeerStatus peer = ReadKind8PeerStatus();
  // Must be taken before Count overwrites data.total, or Run could not see a rise.
  const int32_t old_total = data.total;
  Count(s, data, peer);
  Step(s, data, peer, old_total);
}

void DrawObjectiveKind8(uint32_t slot) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  if (s.handlerData == 0u) return;
  Kind8ObjectiveData& data = *GuestRecord<Kind8ObjectiveData>(s.handlerData);
  DrawObjectiveCount(s, {data.pulse, data.total, data.required});
}

}  // namespace korvend::objectives
