/*
 * Runs objective kind 1 as a phase machine that is stepped once per update. UpdateObjectiveKind1
 * gathers the peer's status pair, the node counts and the stage event into a Kind1Pass, then Step
 * advances the phase and Epilogue does the sinking, fading, placing and event holding that Step
 * asked for. The usual path is waiting, set-up, running, wave ending, between waves and set-up
 * again, until a result is graded, reported and ended. State that must outlast a pass lives in the
 * slot and in the track data behind its handlerData.
 */
#include "game/objectives/objective_kind1.h"

#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/random_numbers.h"
#include "game/nodes/node_counts.h"
#include "game/nodes/node_id_accessors.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_states.h"
#include "game/nodes/node_queries.h"
#include "game/objectives/image_constants_objectives.h"
#include "game/objectives/objective_protocol.h"
#include "game/objectives/objective_slot_life_cycle.h"
#include "game/objectives/objective_slot_queries.h"
#include "game/objectives/track_targets.h"
#include "game/player/player_vector_queries.h"
#include "game/scene/model_instance_access.h"
#include "game/scene/model_instance_slots.h"
#include "game/scene/scene_object_animation.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/stage_events/stage_progress_block.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"

#include <algorithm>

namespace korvend::objectives {
namespace {

// What one pass saw and did, for the prologue's and epilogue's tests.
struct Kind1Pass {
  ObjectiveSlot& slot;
  ObjectiveTrackData& data;
  uint32_t pair_address;  // the status pair of mask 0x100, as the prologue read it
  PeerStatus pair;
  bool node_condition = false;  // task 7's flag with no pending node
  bool event = false;           // the stage event has come
  // Both this and hold start false in each update, so a phase that wants them to go on must set
  // them again in every pass.
  bool sink = false;            // the targets sink this pass
  bool hold = false;            // the stage event is held this pass
};


GuestPtr<scene::ModelInstance> TargetModel(const ObjectiveTrackData& data) {
  return GuestPtr<scene::ModelInstance>(nodes::GetTask7NodeModelInstance(data.targets[0].nodeId));
}

GuestPtr<scene::ModelPoint> SavedPoints(ObjectiveTrackData& data) {
  return GuestPtr<scene::ModelPoint>(GuestPtrTo(&data.savedPoints[0][0]).address());
}

void StartScript(ObjectiveSlot& slot, const ImageConstant<ObjectiveScript2>& script) {
  StartObjectiveSlotScript(GuestPtrTo(&slot), script.address());
}

// The set-up of a wave; `from_start` when phase 1 runs it at once.
void SetUp(Kind1Pass& p, bool from_start) {
  ObjectiveTrackData& d = p.data;
  GuestStackScratch scratch(kTrackTargetCount * sizeof(be_i32));
  const be_i32* ids = scratch.as<be_i32>();
  // The request is capped at kTrackTargetCount because the scratch buffer has room for that many
  // ids.
  const int32_t n = CollectTrackTargets(std::min(d.targetCount.get(), kTrackTargetCount),
                                        GuestPtr<be_i32>(scratch.address()), kKind1TargetKind);
  // With the wrong number of targets the phase stays as it is and a later pass tries again. Once
  // the stage event or the node condition has come, waiting is pointless and the objective goes to
  // its result, unless the peer decides it.
  if (n != d.targetCount) {
    if ((p.node_condition || p.event) && !PeerDecidesResult()) p.slot.phase = kPhaseResultShown;
    return;
  }
  // AwaitNextStage compares against this number to notice that the next stage has begun.
  d.stageAtStart = flow::GetStageNumber();
  d.trackedCount = d.targetCount;
  SetTrackFlag(d, kTrackFormationActive, flow::GetStageTableFlag(d.stageAtStart) == 0u);
  // Drops what the last wave left behind; a stale fading flag would make Epilogue fade the new
  // target, a stale lost flag could fail the objective.
  SetTrackFlag(d, kTrackTargetLost | kTrackFading, false);
  d.fade = *math::kOne;
  TrackTarget& t = d.targets[0];
  t.nodeId = ids[0];
  t.initialStrength = InitialTargetStrength(t.nodeId);
  nodes::UpdateTask7NodeFlags(t.nodeId, 1);
  if (d.wave == 0) {
    StartScript(p.slot, kKind1StartScript);
  } else if (!from_start) {
    PlaceTrackTargets(d, *kKind1Placement);
    // Asks RunWave to put back the points saved at the end of the wave before.
    SetTrackFlag(d, kTrackCarryDamage | kTrackRestorePoints, true);
  } else {
    // A start made directly in stage 8 begins at wave 1 with no earlier wave behind it, so no
    // points are restored.
    t.height = *kKind1Wave1Height;
    PlaceTrackTargets(d, *kKind1Placement);
  }
  p.slot.phase = kPhaseRunning;
}

// The goal is tested before the stage event, so a goal reached in the same pass as the event still
// counts as achieved. When the peer decides, neither the goal nor the end of the last wave gives a
// result here.
void RunWave(Kind1Pass& p) {
  ObjectiveTrackData& d = p.data;
  if (HasTrackFlag(d, kTrackRestorePoints)) {
    const GuestPtr<scene::ModelInstance> model = TargetModel(d);
    // The restore flag stays set while there is no model, so the restore is tried again in the
    // next pass.
    if (model) {
      scene::AddModelInstancePoints(model, SavedPoints(d), d.savedPointCount);
      SetTrackFlag(d, kTrackRestorePoints, false);
    }
  } else if (d.savedPointCount > 0) {
    d.savedPointCount = d.savedPointCount - 1;
  }
  if (d.wave == 1) {
    // The step is scaled by the game clock's rate, so a clock at rate 0 adds no time towards the
    // grade.
    d.elapsedTime = d.elapsedTime + tasks::ScaleByFrameRate(*math::kOne) * tasks::GetGameClockRate();
  }
  if (!PeerDecidesResult() && d.goalCount > 0) {
    SetTrackFlag(d, kTrackAchieved, true);
    p.slot.phase = kPhaseResultShown;
    ReleaseTrackTargets(d);
    return;
  }
  if (p.node_condition || p.event) {
    ReleaseTrackTargets(d);
    const GuestPtr<scene::ModelInstance> model = TargetModel(d);
    // Keeps the model's points for the next wave's target. Without a model the count is 0, and a
    // count left from an earlier save cannot be restored by mistake. While the node condition
    // holds, the save is repeated in each pass and the latest one counts.
    d.savedPointCount = model ? scene::GetModelPoints(model, SavedPoints(d), kTrackSavedPoints) : 0;
  }
  if (!p.event) {
    StepObjectiveKind1Cues(GuestPtrTo(&p.slot).address(), d);
    return;
  }
  p.hold = true;
  // With 2 waves, wave 0 passes the test (0 < 1) and moves on to wave 1 through phase 21; wave 1
  // does not (1 < 1) and goes to the result, which is a failure without the achieved flag.
  if (d.wave < d.waveCount - 1) {
    SetTrackFlag(d, kTrackFading, true);
    d.wave = d.wave + 1;
    p.slot.phase = kPhaseWaveEnding;
  } else if (!PeerDecidesResult()) {
    p.slot.phase = kPhaseResultShown;
  }
}

// Phase 21; true when it goes on into 22.
bool EndWave(Kind1Pass& p) {
  ObjectiveTrackData& d = p.data;
  p.hold = true;
  // The wave is let go only when the offset is down to the limit and the fading flag is clear;
  // until then each pass asks Epilogue for one more sink step.
  if (d.sinkOffset > *kKind1SinkLimit || HasTrackFlag(d, kTrackFading)) {
    p.sink = true;
    return false;
  }
  // The view test comes before the target's id is dropped in the next step.
  if (CountTrackTargetsInView(d) == 0) SetTrackFlag(d, kTrackTargetLost, true);
  d.targets[0].nodeId = kNoTrackNode;
  // Without this reset the next wave's target would be anchored with the old sink still applied.
  d.sinkOffset = *math::kZero;
  p.slot.phase = kPhaseBetweenWaves;
  return true;
}

void AwaitNextStage(Kind1Pass& p) {
  ObjectiveTrackData& d = p.data;
  if (!PeerDecidesResult()) {
    bool lost = HasTrackFlag(d, kTrackTargetLost);
    // Under this gate the own lost flag is not enough: the peer's status must report the target
    // lost too before the objective ends.
    if (flow::CheckRosterGateA() != 0u) lost = lost && (p.pair.status & kStatusTargetLost) != 0u;
    if (lost) p.slot.phase = kPhaseResultShown;
  }
  if (p.slot.phase == kPhaseResultShown || flow::GetStageNumber() == d.stageAtStart) return;
  d.stageAtStart = flow::GetStageNumber();
  // Keeps Epilogue from placing targets until SetUp has found the new one and set the flag again
  // from the new stage's table.
  SetTrackFlag(d, kTrackFormationActive, false);
  // The slot's clock restarts for the new wave, while elapsedTime, which the grade reads, is left
  // alone.
  p.slot.elapsed = *math::kZero;
  p.slot.progress = 0;
  p.slot.phase = kPhaseStarted;
}

void Report(Kind1Pass& p) {
  ObjectiveTrackData& d = p.data;
  SetTrackFlag(d, kTrackFading, true);
  const int32_t value = p.slot.resultValue;
  const ImageConstant<ObjectiveScript2>* script = &kKind1SuccessScript;
  if (value == kResultFailed) {
    SetObjectiveSlotResult(p.slot.index, 0, kResultFailed);
    script = HasTrackFlag(d, kTrackTargetLost) ? &kKind1LostScript : &kKind1FailureScript;
  } else {
    // A result taken from the peer reaches this point without passing through RunWave, so the flag
    // is set here as well.
    SetTrackFlag(d, kTrackAchieved, true);
    // A peer's result can also come between waves, when EndWave has already dropped the id, hence
    // the test.
    if (d.targets[0].nodeId >= 0) nodes::MarkNodesDestroyed(GuestPtrTo(&d.targets[0].nodeId), 1);
    SetObjectiveSlotResult(p.slot.index, 1, value);
  }
  StartScript(p.slot, *script);
  p.slot.phase = kPhaseReported;
}

void End(ObjectiveSlot& slot, ObjectiveTrackData* data) {
  // Closes the stage entry only if the waiting phase recorded it, and clears the flag so that this
  // happens once. The data is null when the init got no block.
  if (data != nullptr && HasTrackFlag(*data, kTrackStageEntryTaken)) {
    stage_events::MarkStageEventLevelCleared();
    SetTrackFlag(*data, kTrackStageEntryTaken, false);
  }
  slot.flags = slot.flags | kSlotHandlerFinished;
  slot.runState = kRunFinished;
}

// The phase step; a branch that goes on loops into the next phase.
void Step(Kind1Pass& p) {
  ObjectiveSlot& s = p.slot;
  ObjectiveTrackData& d = p.data;
  for (;;) {
    switch (s.phase.get()) {
      case kPhaseNew:
        s.phase = kPhaseWaiting;
        return;
      case kPhaseWaiting: {
        // The start test may itself move the phase to kPhaseFinal and give 0, so the phase must
        // not be written on this return.
        if (TestObjectiveKind1Start(GuestPtrTo(&s).address(), p.pair_address) != 1) return;
        // SetUp can leave the phase at waiting when the target is not there yet, so this case may
        // run in many passes; the flag keeps the level from being recorded again.
        if (!HasTrackFlag(d, kTrackStageEntryTaken)) {
          SetTrackFlag(d, kTrackStageEntryTaken, true);
          stage_events::RecordStageEventLevel();
        }
        SetUp(p, true);
        return;
      }
      case kPhaseStarted:
        SetUp(p, false);
        return;
      case kPhaseRunning:
        RunWave(p);
        return;
      case kPhaseWaveEnding:
        if (!EndWave(p)) return;
        continue;
      case kPhaseBetweenWaves:
        AwaitNextStage(p);
        return;
      case kPhaseFinishRequested:
      case kPhaseResultShown:
        p.sink = p.hold = true;
        // A time equal to kKind1TopGradeTime gives the plain clear; only a shorter one gives the
        // top grade.
        s.resultValue = !HasTrackFlag(d, kTrackAchieved)                  ? kResultFailed
                        : d.elapsedTime < *kKind1TopGradeTime ? kResultTopGrade
                                                              : kResultCleared;
        s.phase = kPhaseReport;
        continue;
      case kPhaseReport:
        p.sink = p.hold = true;
        Report(p);
        return;
      case kPhaseReported:
        p.sink = p.hold = true;
        // Both the script's effect and the marker's animation must be over before the objective
        // may end.
        if (IsObjectiveScriptEffectPlaying(GuestPtrTo(&s)) != 0u ||
            scene::IsSceneObjectAnimationDone(GuestPtrTo(&s.marker)) == 0) {
          return;
        }
        s.phase = kPhaseFinal;
        continue;
      case kPhaseFinal:
        End(s, &d);
        return;
      default:
        return;
    }
  }
}

void Epilogue(Kind1Pass& p) {
  ObjectiveTrackData& d = p.data;
  // The sink step comes before the anchor is written, so it shows in the same pass. Only the third
  // component takes the offset.
  if (p.sink) d.sinkOffset = d.sinkOffset - tasks::ScaleByFrameRate(*kKind1SinkStep);
  if (HasTrackFlag(d, kTrackFading)) FadeTrackTargets(d);
  if (HasTrackFlag(d, kTrackFormationActive)) {
    UpdateTrackTargets(GuestPtrTo(&p.slot).address(), *kKind1Placement);
    const TrackTarget& t = d.targets[0];
    if (t.nodeId >= 0) {
      GuestStackScratch v(3 * sizeof(be_f32));
      be_f32* w = v.as<be_f32>();
      w[0] = t.offset[0];
      w[1] = t.offset[1];
      w[2] = t.offset[2] + d.sinkOffset;
      nodes::SetTask7NodeAnchorVector(t.nodeId, GuestPtr<be_f32>(v.address()));
    }
  }
  if (p.hold) stage_events::HoldStageEventTransition();
  // A time taken over from the peer is handed to the target's node once; clearing the flag stops
  // later passes from sending it again.
  if (d.targetCount != 0 && (p.slot.flags & kSlotElapsedTakenOver) != 0u) {
    nodes::ComputeTask7NodeValue(d.targets[0].nodeId, p.slot.elapsed);
    p.slot.flags = p.slot.flags & ~kSlotElapsedTakenOver;
  }
}

}  // namespace

uint32_t InstallObjectiveKind1(int32_t index) {
  SetObjectiveSlotHandlers(index, GuestAddressOf<&InitObjectiveKind1>(), GuestAddressOf<&UpdateObjectiveKind1>(),
                           GuestAddressOf<&ObjectiveKindExit>(), GuestAddressOf<&tasks::NullTaskHandler>());
  return 0;
}

void InitObjectiveKind1(uint32_t slot) { InitObjectiveTrackData(slot, 2, 1); }

int32_t TestObjectiveKind1Start(uint32_t slot, uint32_t pair) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  ObjectiveTrackData& d = *GuestRecord<ObjectiveTrackData>(s.handlerData);
  if (IsStageEntryFlagged(kKind1FirstStage) == 1u || IsStageEntryFlagged(kKind1SecondStage) == 1u) {
    s.phase = kPhaseFinal;
    return 0;
  }
  bool taken = false;
  // A peer that is already under way starts the objective at once, even if the player's scalar is
  // still below startValue.
  if (flow::CheckRosterGateA() != 0u && pair != 0u && (GuestRecord<be_u32>(pair)[0] & kStatusUnderWay) != 0u) {
    taken = true;
    const int32_t elapsed = static_cast<int32_t>(GuestRecord<be_u32>(pair)[1].get());
    // The clock is only ever moved forward: with 12 whole seconds run, a peer at 15 sets it to 15,
    // while a peer at 10 changes nothing but still counts for the start.
    if (elapsed > s.elapsedWhole) {
      s.elapsedWhole = elapsed;
      s.flags = s.flags | kSlotElapsedTakenOver;
      s.elapsed = static_cast<float>(elapsed);
      // Stage 8 holds the timed wave, so there the peer's time also becomes the time the grade is
      // read from.
      if (flow::GetStageNumber() == kKind1LastStage) d.elapsedTime = tasks::ScaleByFrameRate(s.elapsed);
    }
  }
  if (player::PlayerGetScalarA() < s.startValue && !taken) return 0;
  const int32_t stage = flow::GetStageNumber();
  d.stageAtStart = stage;
  // In a stage other than 6, 7 or 8 the wave keeps the value it had.
  if (stage == kKind1FirstStage || stage == kKind1SecondStage) d.wave = 0;
  if (stage == kKind1LastStage) d.wave = 1;
  return 1;
}

void StepObjectiveKind1Cues(uint32_t slot, ObjectiveTrackData& data) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  // One bit per wave, so wave 2 uses the value 4. The bit is set only after a script has been
  // picked, so a pass below the threshold leaves the cue open for a later one.
  const uint32_t bit = 1u << data.wave;
  if ((data.cueBits & bit) != 0u) return;
  const float scalar = player::PlayerGetScalarA();
  const ObjectiveScript2* script = nullptr;
  switch (data.wave.get()) {
    case 0:
      if (scalar < *kKind1Wave0CueThreshold) return;
      script = nodes::GetTask7NodeByte(data.targets[0].nodeId) != 0 ? &(*kKind1Wave0Cues)[math::RandomIntRange(0, 1)]
                                                                     : &(*kKind1Wave0Cues)[2];
      break;
    case 1:
      if (scalar < *kTrackDepthLimit) return;
      script = &(*kKind1Wave1Cues)[math::RandomIntRange(0, 2)];
      break;
    case 2:
      if (scalar < *kTrackDepthLimit) return;
      script = &*kKind1Wave2Cue;
      break;
    default:
      return;
  }
  data.cueBits = data.cueBits | bit;
  StartObjectiveSlotScript(GuestPtrTo(&s), GuestPtrTo(script).address());
}

void UpdateObjectiveKind1(uint32_t slot) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  if (s.handlerData == 0u) {
    End(s, nullptr);  // the init found no block: no field to read
    return;
  }
  ObjectiveTrackData& d = *GuestRecord<ObjectiveTrackData>(s.handlerData);
  // A finish request is not taken from phase 51 on, where jumping back would grade and report the
  // result a second time.
  if ((s.flags & kSlotFinishRequest) != 0u && s.phase >= 11 && s.phase <= 49) s.phase = kPhaseResultShown;
  GuestStackScratch pair(2 * sizeof(be_u32));
  TestObjectiveExternalStatus(pair.address(), kKind1StatusBit);
  Kind1Pass p{s, d, pair.address(), {pair.as<be_u32>()[0].get(), static_cast<int32_t>(pair.as<be_u32>()[1].get())}};
  player::PlayerGetPosition(GuestPtrTo(&d.playerPosition[0]));
  GuestStackScratch counts(2 * sizeof(be_i32));
  const GuestPtr<be_i32> pending(counts.address());
  const GuestPtr<be_i32> of_kind(counts.address() + sizeof(be_i32));
  const int32_t flag = CountTrackCandidates(pending, of_kind, kKind1TargetKind);
  // A negative count is a state of its own here and is kept; SetUp replaces it with the target
  // count.
  if (d.trackedCount >= 0) d.trackedCount = of_kind->get();
  d.goalCount = nodes::GetTask7PlayerDestroyedCount();
  RefreshTrackTargets(d, 1);
  if (PeerDecidesResult() && s.phase >= kPhaseStarted && s.phase <= 49 &&
      (p.pair.status & (kStatusCleared | kStatusFailed | kStatusTopGrade)) != 0u) {
    TakeResultFromExternalStatus(GuestPtrTo(&s), pair.address());
    // Goes straight to the report, because kPhaseResultShown would overwrite resultValue with the
    // own grading.
    s.phase = kPhaseReport;
  }
  p.node_condition = flag == 1 && pending->get() == 0;
  p.event = stage_events::IsStageEventTransitionRunning() != 0u;
  Step(p);
  Epilogue(p);
}

}  // namespace korvend::objectives
