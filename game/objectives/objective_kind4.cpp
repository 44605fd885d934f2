/*
 * Drives one objective slot through numbered phases: each update takes a snapshot of the peer's
 * status and the node counts, lets Step act on the current phase, and ends with an epilogue that
 * writes node anchors, poses and fades. Wave 0 leaves the running phase for 21 (exit), 22 (fade)
 * and 23 (wait for another stage number), after which SetUp binds fresh nodes to the same target
 * records for wave 1. What must outlast a pass sits in the ObjectiveTrackData behind handlerData,
 * while Kind4Pass holds values for one pass. When the peer decides the result, the phase stays at
 * running until its status carries a result bit.
 */
#include "game/objectives/objective_kind4.h"

#include "game/audio/sound_calls.h"
#include "game/draw/shared_factor.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/random_numbers.h"
#include "game/nodes/manager_flags.h"
#include "game/nodes/node_id_accessors.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_release.h"
#include "game/nodes/node_states.h"
#include "game/objectives/image_constants_objectives.h"
#include "game/objectives/objective_protocol.h"
#include "game/objectives/objective_slot_life_cycle.h"
#include "game/objectives/objective_slot_queries.h"
#include "game/objectives/track_targets.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_vector_queries.h"
#include "game/scene/model_instance.h"
#include "game/scene/model_instance_access.h"
#include "game/scene/model_instance_slots.h"
#include "game/scene/scene_draw_conversions.h"
#include "game/scene/scene_object_animation.h"
#include "game/scene/scene_part_table.h"
#include "game/settings/option_predicates.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/stage_events/stage_progress_block.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/task_manager.h"
#include "game/text/draw_text_format.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"

#include <algorithm>
#include <cmath>

namespace korvend::objectives {
namespace {

constexpr int32_t kTimerFont = 2;
constexpr int32_t kPosePart = 62;
// Control words for Pose: 3 goes with the angles and shift of the exit sequence, 32 with the
// all-zero pose that Epilogue writes.
constexpr uint32_t kPoseExit = 3;
constexpr uint32_t kPoseNeutral = 32;
constexpr uint32_t kModelPosed = 0x2000;
// Cleared while a target waits out its random delay in the exit sequence, set again when that
// delay ends.
constexpr uint32_t kModelHeld = 0x800;

// Lives on the stack of UpdateObjectiveKind4. The counts are taken before Step, so a node released
// during Step is still in them until the next pass.
struct Kind4Pass {
  ObjectiveSlot& slot;
  ObjectiveTrackData& data;
  uint32_t pair_address;  // the status pair of mask 0x800, as the prologue read it
  PeerStatus pair;
  int32_t flag = 0;     // task 7's flag F
  int32_t pending = 0;  // countA
  int32_t alive = 0;    // countB: live nodes of node kind 35
  // Set by the ending of a wave and by the exit, fade and result phases. Epilogue then skips
  // UpdateTrackTargets and holds the stage transition.
  bool busy = false;
  // Set from phase 52 on; Epilogue then lowers the targets' z offset in each pass.
  bool finished = false;
};


void StartScript(ObjectiveSlot& slot, const ObjectiveScript2& script) {
  StartObjectiveSlotScript(GuestPtrTo(&slot), GuestPtrTo(&script).address());
}

// Can be null, so callers test the pointer before they touch the model.
GuestPtr<scene::ModelInstance> Model(int32_t id) {
  return GuestPtr<scene::ModelInstance>(nodes::GetTask7NodeModelInstance(id));
}

// The pose of part 62: control word, angles and shift.
void Pose(int32_t id, uint32_t control, const be_f32* angles, const be_f32* shift) {
  const GuestPtr<scene::ModelInstance> model = Model(id);
  if (!model) return;
  scene::SetModelInstanceFlags(model, kModelPosed);
  GuestStackScratch scratch(sizeof(scene::NodeOverride));
  scene::NodeOverride& pose = *scratch.as<scene::NodeOverride>();
  pose = scene::NodeOverride{};
  pose.node_id = kPosePart;
  pose.flags = control;
  for (int k = 0; k < 3; ++k) {
    // A null angles or shift pointer stands for three zeros.
    pose.angles[k] = angles != nullptr ? angles[k].get() : float{*math::kZero};
    pose.translation[k] = shift != nullptr ? shift[k].get() : float{*math::kZero};
  }
  scene::SetModelSlotRecords(model, GuestPtr<scene::NodeOverride>(scratch.address()), 1);
}

// Binds the collected node ids to the target records and starts the wave. from_start is true when
// the start test has just passed, and false when a later stage continues the objective with
// targets carried over.
void SetUp(Kind4Pass& p, bool from_start) {
  ObjectiveTrackData& d = p.data;
  GuestStackScratch scratch(kTrackTargetCount * sizeof(be_i32));
  be_i32* ids = scratch.as<be_i32>();
  const int32_t n = CollectTrackTargets(TrackTargetsInUse(d), GuestPtr<be_i32>(scratch.address()), kKind4TargetKind);
  if (n < TrackTargetsInUse(d)) {
    // Too few nodes, say 2 for 3 targets: the phase stays as it is and a later pass tries again,
    // as long as no transition runs and either the flag is 0 or candidates are pending. Otherwise
    // the objective goes on to its result, unless the peer decides that.
    const bool wait = stage_events::IsStageEventTransitionRunning() == 0u && (p.flag == 0 || p.pending != 0);
    if (!wait && !PeerDecidesResult()) p.slot.phase = kPhaseResultShown;
    return;
  }
  d.stageAtStart = flow::GetStageNumber();
  // The fade between the waves has used up this value, so the new nodes need it back at one.
  d.fade = *math::kOne;
  SetTrackFlag(d, kTrackFading, false);
  for (int32_t i = 0; i < TrackTargetsInUse(d); ++i) {
    TrackTarget& t = d.targets[i];
    if ((t.targetFlags & kTargetLost) == 0u) {
      t.nodeId = ids[i];
      t.initialStrength = InitialTargetStrength(ids[i]);
      nodes::UpdateTask7NodeFlags(ids[i], 1);
    } else {
      // A target lost earlier stays lost: if target 1 fell in wave 0, the node collected at index
      // 1 is destroyed and retired, and only 0 and 2 are bound.
      t.strength = 0;
      nodes::MarkNodesDestroyed(GuestPtr<be_i32>(scratch.address() + static_cast<uint32_t>(i) * 4u), 1);
      nodes::RetireNodeById(ids[i]);
    }
  }
  if (d.wave == 0) {
    StartScript(p.slot, *kKind4StartScript);
    nodes::SetTask7Flag100(0);
  } else {
    p.slot.flags = p.slot.flags & ~kSlotMarkerAlt;
    nodes::SetTask7Flag100(1);
    // Skipped when the objective starts directly in the second stage, as there is no earlier wave
    // whose depth and damage could be carried over.
    if (!from_start) {
      SetKind4TargetDepth(d, *kKind4Placement);
      SetTrackFlag(d, kTrackCarryDamage, true);
    }
  }
  p.slot.phase = kPhaseRunning;
}

// Runs one pass of the wave, or ends it. The wave also ends when a stage transition starts or no
// live target is left, whatever the strength or the time says.
void RunWave(Kind4Pass& p) {
  ObjectiveTrackData& d = p.data;
  bool done = false;
  if (d.wave == 0) {
    d.measure = GetKind4StrengthRatio(d);
    done = d.measure <= *kKind4StrengthThreshold;
  } else if (d.wave == 1) {
    d.elapsedTime = std::fma(tasks::ScaleByFrameRate(*math::kOne), tasks::GetGameClockRate(), d.elapsedTime.get());
    if (d.elapsedTime <= d.timeLimit) {
      // Truncated to whole seconds, so 9.4 left gives 9. lastSecond keeps the tick to one per
      // second, from 9 down to 0.
      const int32_t s = static_cast<int32_t>(d.timeLimit - d.elapsedTime);
      if (s < 10 && s != d.lastSecond) {
        audio::PlaySound(kCueCountdownTick);
        d.lastSecond = s;
      }
    } else {
      audio::PlaySound(kCueTimeUp);
      done = true;
    }
  } else {
    // Reached when the last wave is over but the peer's result has not come: wave then equals
    // waveCount, and each pass repeats the ending without the time-up sound.
    done = true;
  }
  if (stage_events::IsStageEventTransitionRunning() == 0u && p.alive > 0 && !done) {
    PlayKind4Cue(GuestPtrTo(&p.slot).address(), d);
    return;
  }
  nodes::SetTask7Flag100(0);
  nodes::SetTask7Flag80();
  ReleaseTrackTargets(d);
  p.busy = true;
  // No live target left: this is the only ending of a wave that sets kTrackAchieved, the flag
  // phase kPhaseResultShown needs for a grade other than failed.
  if (p.alive <= 0) {
    if (!PeerDecidesResult()) {
      SetTrackFlag(d, kTrackAchieved, true);
      p.slot.phase = kPhaseResultShown;
    }
    return;
  }
  // With two waves, wave 0 becomes 1 and the targets leave; wave 1 becomes 2 and the result
  // follows. The test before the increment stops the number at waveCount.
  if (d.wave < d.waveCount) d.wave = d.wave + 1;
  if (d.wave < d.waveCount) {
    p.slot.phase = kPhaseTargetsLeaving;
  } else if (!PeerDecidesResult()) {
    p.slot.phase = kPhaseResultShown;
  }
}

// Releases what the objective still holds. The stage entry is marked cleared after a failure too,
// but only if this objective recorded it; dropping the flag keeps that to one time.
void End(Kind4Pass& p) {
  ObjectiveTrackData& d = p.data;
  p.finished = true;
  for (int32_t i = 0; i < TrackTargetsInUse(d); ++i) {
    if (d.targets[i].nodeId != kNoTrackNode) nodes::RetireNodeById(d.targets[i].nodeId);
  }
  if (HasTrackFlag(d, kTrackStageEntryTaken)) {
    stage_events::MarkStageEventLevelCleared();
    SetTrackFlag(d, kTrackStageEntryTaken, false);
  }
  p.slot.runState = kRunFinished;
  p.slot.flags = p.slot.flags | kSlotHandlerFinished;
}

// A phase that ends in continue hands over to the next one within the same pass, so
// kPhaseResultShown, 51 and 52 can all run in one update; return leaves the new phase for the next
// pass.
void Step(Kind4Pass& p) {
  ObjectiveSlot& s = p.slot;
  ObjectiveTrackData& d = p.data;
  for (;;) {
    switch (s.phase.get()) {
      case kPhaseNew:
        s.phase = kPhaseWaiting;
        return;
      case kPhaseWaiting: {
        if (TestKind4Start(GuestPtrTo(&s).address(), p.pair_address) == 0) return;
        stage_events::RecordStageEventLevel();
        // Remembers that the entry was recorded here, so that End marks it cleared.
        SetTrackFlag(d, kTrackStageEntryTaken, true);
        SetUp(p, true);
        return;
      }
      case kPhaseStarted:
        SetUp(p, false);
        return;
      case kPhaseRunning:
        RunWave(p);
        return;
      case kPhaseTargetsLeaving:
        p.busy = true;
        if (RunKind4TargetExit(GuestPtrTo(&s).address(), d) == 1) {
          s.phase = kPhaseTargetsFading;
          SetTrackFlag(d, kTrackFading, true);
        }
        return;
      case kPhaseTargetsFading:
        p.busy = true;
        // Epilogue calls FadeTrackTargets while this flag is set; the phase waits for it to go.
        if (HasTrackFlag(d, kTrackFading)) return;
        // Without an id the records are skipped by the strength sum, the exit sequence and End
        // until SetUp binds new nodes.
        for (TrackTarget& t : d.targets) t.nodeId = kNoTrackNode;
        SetTrackFlag(d, kTrackInitial, false);
        s.phase = kPhaseAwaitingStage;
        continue;
      case kPhaseAwaitingStage:
        // The stage number is only compared for a change, so any other stage starts the set-up on
        // the next pass.
        if (flow::GetStageNumber() != d.stageAtStart) {
          d.stageAtStart = flow::GetStageNumber();
          s.elapsed = *math::kZero;
          s.phase = kPhaseStarted;
        }
        return;
      case 40:
        s.phase = kPhaseResultShown;
        continue;
      case kPhaseResultShown:
        p.busy = true;
        // An unordered comparison grades 2.
        s.resultValue = !HasTrackFlag(d, kTrackAchieved)           ? kResultFailed
                        : d.topGradeTime > d.elapsedTime ? kResultTopGrade
                                                         : kResultCleared;
        s.phase = 51;
        continue;
      // Also entered straight from UpdateObjectiveKind4 with the peer's value in resultValue,
      // which is why kTrackAchieved is brought into line here and the grading stays in the phase
      // before.
      case 51: {
        p.busy = true;
        const bool failed = s.resultValue == kResultFailed;
        if (!failed) SetTrackFlag(d, kTrackAchieved, true);
        StartScript(s, failed ? *kKind4FailureScript : *kKind4SuccessScript);
        SetObjectiveSlotResult(s.index, failed ? 0 : 1, s.resultValue);
        s.phase = 52;
        continue;
      }
      case 52:
        p.busy = true;
        p.finished = true;
        // Both the marker's animation and the script's effect must have ended before the nodes are
        // retired.
        if (scene::IsSceneObjectAnimationDone(GuestPtrTo(&s.marker)) == 0 ||
            IsObjectiveScriptEffectPlaying(GuestPtrTo(&s)) == 1u) {
          return;
        }
        s.phase = kPhaseFinal;
        continue;
      case kPhaseFinal:
        End(p);
        return;
      default:
        return;
    }
  }
}

// Runs after Step, so it already sees the phase, busy and finished as this pass left them.
void Epilogue(Kind4Pass& p) {
  ObjectiveTrackData& d = p.data;
  if (!p.busy) UpdateTrackTargets(GuestPtrTo(&p.slot).address(), *kKind4Placement);
  for (int32_t i = 0; i < TrackTargetsInUse(d); ++i) {
    TrackTarget& t = d.targets[i];
    if (t.nodeId < 0) continue;
    // This constant is also the time threshold for the hurry cue and the countdown's colour; a
    // change to it alters the sinking speed as well.
    if (p.finished) t.offset[2] = t.offset[2] - *kKind4WarningTime;
    GuestStackScratch v(3 * sizeof(be_f32));
    // The exit sequence moves only position; this sum is how the fall reaches the node.
    for (int k = 0; k < 3; ++k) v.as<be_f32>()[k] = d.targetMotion[i].position[k] + t.offset[k];
    nodes::SetTask7NodeAnchorVector(t.nodeId, GuestPtr<be_f32>(v.address()));
    // The fade clears kTrackInitial together with the node ids, so the neutral pose first reaches
    // the nodes bound for the next wave.
    if (HasTrackFlag(d, kTrackInitial)) continue;
    const GuestPtr<scene::ModelInstance> model = Model(t.nodeId);
    Pose(t.nodeId, kPoseNeutral, nullptr, nullptr);
    if (model) scene::SetModelInstanceStateWord(model, 2);
  }
  if (HasTrackFlag(d, kTrackFading)) FadeTrackTargets(d);
  // Not held in later passes of kPhaseAwaitingStage, where busy stays false: that phase needs the
  // stage to change.
  if (p.busy) stage_events::HoldStageEventTransition();
}

}  // namespace

uint32_t InstallObjectiveKind4(int32_t index) {
  SetObjectiveSlotHandlers(index, GuestAddressOf<&InitObjectiveKind4>(), GuestAddressOf<&UpdateObjectiveKind4>(),
                           GuestAddressOf<&tasks::NullTaskHandler>(), GuestAddressOf<&DrawObjectiveKind4>());
  return 0;
}

// Without a block it returns before any field is written, and the update and draw handlers test
// handlerData themselves.
void InitObjectiveKind4(uint32_t slot) {
  InitObjectiveTrackData(slot, 2, kTrackTargetCount);
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  if (s.handlerData == 0u) return;
  ObjectiveTrackData& d = *GuestRecord<ObjectiveTrackData>(s.handlerData);
  d.elapsedTime = *math::kZero;
  d.measure = *math::kOne;
  const bool flag23 = flow::IsGameFlag23() != 0u;
  // kKind4TimeT2 has two roles: the top grade time normally, and the time limit when game flag 23
  // is set. Changing it shifts both settings.
  d.topGradeTime = flag23 ? *kKind1TopGradeTime : *kKind4TimeT2;
  d.timeLimit = flag23 ? *kKind4TimeT2 : *kKind4TimeT3;
}

int32_t TestKind4Start(uint32_t slot, uint32_t pair) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  ObjectiveTrackData& d = *GuestRecord<ObjectiveTrackData>(s.handlerData);
  // The final phase is only set here; End runs on the next pass and leaves the stage entry alone,
  // since none was taken.
  if (IsStageEntryFlagged(kKind4FirstStage) != 0u) {
    s.phase = kPhaseFinal;
    return 0;
  }
  if (flow::CheckRosterGateA() != 0u && pair != 0u && (GuestRecord<be_u32>(pair)[0] & kStatusUnderWay) != 0u) {
    const int32_t elapsed = static_cast<int32_t>(GuestRecord<be_u32>(pair)[1].get());
    // Word 0 of the pair is the status, word 1 the elapsed time. The time only moves forward: with
    // 5 here, a peer at 12 is taken over and one at 3 ignored.
    if (elapsed > s.elapsedWhole) {
      s.elapsedWhole = elapsed;
      s.flags = s.flags | kSlotElapsedTakenOver;
      s.elapsed = static_cast<float>(elapsed);
      if (flow::GetStageNumber() == kKind4SecondStage) d.elapsedTime = tasks::ScaleByFrameRate(s.elapsed);
    }
  }
  // Written as a negated comparison so that an unordered value also means not yet.
  if (!(s.startValue <= player::PlayerGetScalarA())) return 0;
  const int32_t stage = flow::GetStageNumber();
  d.stageAtStart = stage;
  if (stage == kKind4FirstStage) d.wave = 0;
  if (stage == kKind4SecondStage) d.wave = 1;
  return 1;
}

// A target without a node adds nothing to the upper sum but keeps its initial strength in the
// lower one. With three targets of 100, one gone and the others at 40 and 20, the ratio is 60 /
// 300 = 0.2.
float GetKind4StrengthRatio(const ObjectiveTrackData& data) {
  int32_t a = 0;
  int32_t b = 0;
  for (int32_t i = 0; i < TrackTargetsInUse(data); ++i) {
    if (data.targets[i].nodeId != kNoTrackNode) a += data.targets[i].strength;
    b += data.targets[i].initialStrength;
  }
  if (b < 1) return *math::kZero;
  return static_cast<float>(a) / static_cast<float>(b);
}

// Bits 0 to 3 of cueBits stand for the four cues, each played once; the lowest one that is due
// wins and the others wait for a later pass. SetUp leaves the bits alone, so a cue played in wave
// 0 does not return in wave 1.
void PlayKind4Cue(uint32_t slot, ObjectiveTrackData& data) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  for (uint32_t i = 0; i < 4; ++i) {
    const uint32_t bit = 1u << i;
    if ((data.cueBits & bit) != 0u) continue;
    const ObjectiveScript2* script = nullptr;
    if (i == 0 && data.wave == 0 && player::PlayerGetScalarA() >= *kKind4CueDistance) {
      script = &(*kKind4DistanceCues)[player::PlayerGetTypeTableWord() == 2u ? 1 : 0];
    } else if (i == 1 && data.wave == 1 && data.timeLimit - data.elapsedTime <= *kKind4WarningTime) {
      script = &*kKind4HurryScript;
    } else if (i == 2 && data.trackedCount == 2) {
      // Entries 0 and 1 are for two targets left, 2 and 3 for one.
      script = &(*kKind4CountCues)[math::RandomIntRange(0, 1)];
    } else if (i == 3 && data.trackedCount == 1) {
      script = &(*kKind4CountCues)[math::RandomIntRange(2, 3)];
    }
    if (script == nullptr) continue;
    data.cueBits = data.cueBits | bit;
    StartScript(s, *script);
    return;
  }
}

// Takes the lowest target's relative z, capped at zero, through the table's linear formula. With
// scale 0.5 and base 10, a lowest z of -4 gives 8 for all, and 4 gives 10.
void SetKind4TargetDepth(ObjectiveTrackData& data, const TrackPlacementTable& table) {
  GuestStackScratch scratch(3 * sizeof(be_f32));
  be_f32* p = scratch.as<be_f32>();
  for (int k = 0; k < 3; ++k) p[k] = *math::kZero;
  player::PlayerGetPosition(GuestPtr<be_f32>(scratch.address()));
  const TrackTarget* lowest = nullptr;
  for (int32_t i = 0; i < TrackTargetsInUse(data); ++i) {
    const TrackTarget& t = data.targets[i];
    if (t.nodeId < 0) continue;
    if (lowest == nullptr || t.relative[2] + p[2] < lowest->relative[2] + p[2]) lowest = &t;
  }
  if (lowest == nullptr) return;
  const float z = std::min(float{*math::kZero}, lowest->relative[2].get());
  const float h = std::fma(table.heightScale.get(), z, table.heightBase.get());
  for (int32_t i = 0; i < TrackTargetsInUse(data); ++i) {
    TrackTarget& t = data.targets[i];
    if (t.nodeId < 0) continue;
    t.offset[0] = *math::kZero;
    t.offset[1] = *math::kZero;
    t.offset[2] = h;
    // Takes effect at once; Epilogue writes the anchor again later in the pass with the motion's
    // position added.
    nodes::SetTask7NodeAnchorVector(t.nodeId, GuestPtrTo(&t.offset[0]));
  }
}

// Each target has its own exitState: 0 resets, 1 waits, 2 holds for one unit of time, 3 falls, 4
// is down. Targets without a node are skipped, so with none left the answer is 1 at once.
int32_t RunKind4TargetExit(uint32_t slot, ObjectiveTrackData& data) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  const float step = tasks::GetFrameStepFactor();
  const float zero = *math::kZero;
  const float unit = *math::kOne;
  int32_t result = 1;
  for (int32_t i = 0; i < TrackTargetsInUse(data); ++i) {
    const int32_t id = data.targets[i].nodeId;
    if (id == kNoTrackNode) continue;
    const GuestPtr<scene::ModelInstance> model = Model(id);
    const float rate = nodes::GetTask7NodeStep(id);
    TrackTargetMotion& m = data.targetMotion[i];
    switch (m.exitState.get()) {
      case 0:
        for (int k = 0; k < 3; ++k) {
          m.position[k] = zero;
          m.velocity[k] = zero;
          m.angularVelocity[k] = zero;
          m.angles[k] = zero;
          m.shift[k] = zero;
        }
        // The random part makes the targets leave one after another instead of together.
        m.exitTimer = unit + math::RandomUnitFloat();
        if (model) scene::ClearModelInstanceFlags(model, kModelHeld);
        m.exitState = 1;
        break;
      case 1:
        m.exitTimer = m.exitTimer - tasks::ScaleByFrameRate(unit) * rate;
        if (m.exitTimer < zero) {
          if (model) {
            scene::SetModelInstanceFlags(model, kModelHeld);
            scene::SetModelInstanceStateWord(model, 1);
          }
          m.exitTimer = unit;
          m.exitState = 2;
          // The first target to finish its wait plays the announcement for the whole group.
          if ((data.cueBits & kKind4AnnouncementPlayed) == 0u) {
            data.cueBits = data.cueBits | kKind4AnnouncementPlayed;
            StartScript(s, *kKind4AnnouncementScript);
          }
        }
        break;
      case 2:
        m.exitTimer = m.exitTimer - tasks::ScaleByFrameRate(unit) * rate;
        if (m.exitTimer < zero) {
          if (model) scene::SetModelInstanceStateWord(model, 2);
          m.exitState = 3;
        }
        break;
      case 3:
        // The velocity grows by a frame-scaled amount and is then added whole to the position in
        // each pass.
        m.velocity[2] = m.velocity[2] - tasks::ScaleByFrameRate(*kKind4FallAcceleration) * rate;
        for (int k = 0; k < 3; ++k) m.position[k] = m.position[k] + m.velocity[k];
        if (m.position[2] < *kKind4FloorLevel) m.exitState = 4;
        break;
      default:
        break;
    }
    // Tested after the switch, so the spin begins in the pass that leaves state 0 and goes on in
    // state 4 while other targets still fall.
    if (m.exitState >= 1) {
      m.angularVelocity[1] = m.angularVelocity[1] - *kKind4SpinConstant / (step * step) * rate;
      for (int k = 0; k < 3; ++k) m.angles[k] = m.angles[k] + m.angularVelocity[k];
      m.shift[0] = m.shift[0] + tasks::ScaleByFrameRate(*kKind4ShiftRate) * rate;
    }
    Pose(id, kPoseExit, m.angles, m.shift);
    if (m.exitState != 4) result = 0;
  }
  return result;
}

void UpdateObjectiveKind4(uint32_t slot) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  if (s.handlerData == 0u) {
    s.runState = kRunFinished;  // the init found no block: no field to read
    s.flags = s.flags | kSlotHandlerFinished;
    return;
  }
  ObjectiveTrackData& d = *GuestRecord<ObjectiveTrackData>(s.handlerData);
  GuestStackScratch pair(2 * sizeof(be_u32));
  // The pair must outlive Step, because the start test and the result takeover read it through its
  // address.
  TestObjectiveExternalStatus(pair.address(), kKind4StatusBit);
  Kind4Pass p{s, d, pair.address(), {pair.as<be_u32>()[0].get(), static_cast<int32_t>(pair.as<be_u32>()[1].get())}};
  GuestStackScratch counts(2 * sizeof(be_i32));
  p.flag = CountTrackCandidates(GuestPtr<be_i32>(counts.address()), GuestPtr<be_i32>(counts.address() + 4),
                                kKind4TargetKind);
  p.pending = counts.as<be_i32>()[0];
  p.alive = counts.as<be_i32>()[1];
  player::PlayerGetPosition(GuestPtrTo(&d.playerPosition[0]));
  // A negative trackedCount is left as it is and so never matches the count cues.
  if (d.trackedCount >= 0) d.trackedCount = p.alive;
  // A finish request cuts phases 11 to 49 short; the grade then depends on whether kTrackAchieved
  // was already set.
  if ((s.flags & kSlotFinishRequest) != 0u && s.phase > 10 && s.phase < 50) s.phase = kPhaseResultShown;
  RefreshTrackTargets(d, s.phase < kPhaseTargetsLeaving ? 1 : 0);
  if (PeerDecidesResult() && s.phase >= kPhaseStarted && s.phase <= 49 &&
      (p.pair.status & (kStatusCleared | kStatusFailed | kStatusTopGrade)) != 0u) {
    TakeResultFromExternalStatus(GuestPtrTo(&s), pair.address());
    // Goes past kPhaseResultShown, which would overwrite the peer's grade with one worked out
    // here.
    s.phase = 51;
  }
  Step(p);
  Epilogue(p);
}

void DrawObjectiveKind4(uint32_t slot) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  if (s.handlerData == 0u || settings::OptionByteTenIsFour() != 0u || s.markerState != 1) return;
  ObjectiveTrackData& d = *GuestRecord<ObjectiveTrackData>(s.handlerData);
  // Resetting the pulse outside the running phase makes the countdown fade in from nothing when a
  // wave begins.
  if (s.phase != kPhaseRunning) {
    d.pulse = *math::kZero;
    return;
  }
  if (d.wave < 1) return;
  // Closes a fixed share of the gap to one per draw: a share of 0.25 gives 0.25, then 0.4375.
  d.pulse = std::fma(*math::kOne - d.pulse, *kKind4TimerApproach, d.pulse.get());
  const float left = std::max(d.timeLimit - d.elapsedTime, float{*math::kZero});
  const int32_t secs = static_cast<int32_t>(left);
  // The factor is the same constant as the distance cue's threshold, so retuning that cue would
  // change these digits.
  const int32_t hundredths = static_cast<int32_t>((left - static_cast<float>(secs)) * *kKind4CueDistance);
  const double scaled = static_cast<double>(d.pulse * draw::GetSharedFactor() * *kKind4TimerAlphaScale);
  const uint32_t alpha = (static_cast<uint32_t>(scene::TruncateToInt32(scaled)) & 0xFFu) << 24;
  text::DrawSelectFont(kTimerFont);
  const uint32_t part = scene::FindSceneObjectPart(GuestPtrTo(&s.marker), kKind4TimerAnchorPart.address());
  float x = (*kKind4TimerFallbackAnchor)[0];
  float y = (*kKind4TimerFallbackAnchor)[1];
  if (part != 0u) {
    const be_f32* at = GuestRecord<be_f32>(part);
    x = at[0];
    y = at[1] - text::DrawGetCellHeight() * *kKind4TimerAnchorOffset;
  }
  text::DrawSetPenAligned(x, y);
  text::DrawSetMode(1);
  text::DrawSetLayerOnce(*kKind4TimerTextScale);
  uint32_t colour = alpha | 0xFFFFFFu;
  // From the warning time down the text turns red with a green part that shrinks with the time
  // left: a green of 0x80 gives 0xFF8000, and at zero it is plain 0xFF0000.
  if (!(left > *kKind4WarningTime)) {
    const float ramp = std::max(left * *kKind4TimerColourRamp * *kKind4TimerAlphaScale, float{*math::kZero});
    const uint32_t g = static_cast<uint32_t>(std::min(ramp, float{*kKind4TimerAlphaScale}));
    colour = alpha | 0xFF0000u | (g & 0xFFu) << 8;
  }
  text::DrawSwapColor(colour);
  text::DrawTextFormat(kKind4TimerFormat.address(), secs, hundredths);
}

}  // namespace korvend::objectives
