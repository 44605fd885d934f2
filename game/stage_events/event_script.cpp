/*
 * Plays a stage's overlay messages in order, one script call per update. RunStageEventScript stops
 * at once while the Committed flag is set; otherwise it first advances the intro messages, then
 * the current stage's list. Progress through both is kept in the status, in intro_message_step and
 * script_step, so a step that has to wait is tried again on the next call. Both share overlay_id,
 * the last message started: a stage message started while the intro is still running becomes the
 * one the intro waits for.
 */
#include "game/stage_events/event_script.h"

#include "game/camera/effects/overlay_effect_calls.h"
#include "game/player/player_vector_queries.h"
#include "game/stage_events/event_script_lists.h"
#include "game/stage_events/image_constants_event_script.h"
#include "game/stage_events/stage_event_status.h"

namespace korvend::stage_events {
namespace {

constexpr int32_t kNoOverlay = -1;
// The intro's four messages, started one after the other.
constexpr int32_t kIntroMessages[4] = {0x53004300, 0x53004301, 0x53003200, 0x53003300};
constexpr int32_t kIntroFinished = 5;

uint32_t Started(StageEventStatus& s, uint32_t result, int32_t id) {
  // A refused start stores -1, which Done treats as finished, so a refusal never stalls the steps
  // behind it.
  s.overlay_id = result != 0u ? id : kNoOverlay;
  return result;
}

// The last message started has finished, or its start was refused.
bool Done(const StageEventStatus& s) {
  return s.overlay_id == kNoOverlay || camera::IsOverlayEffectActive(s.overlay_id) == 0u;
}

// Compared in double; a NaN progress value passes.
bool Passed(float progress, int32_t threshold) {
  // The test is "threshold not greater than progress", so a progress value equal to the threshold
  // passes too.
  return !(static_cast<double>(ScriptThreshold(threshold)) > static_cast<double>(progress));
}

void RunIntroMessages(GuestPtr<StageEventStatus> status) {
  StageEventStatus& s = *status;
  while (s.intro_message_step >= 1 && s.intro_message_step < kIntroFinished) {
    const int32_t step = s.intro_message_step;
    // Step 1 starts without waiting for whatever message is still playing; steps 2 to 4 wait for
    // the one before. After the fourth start the step becomes 5 and the loop ends for good until
    // it is set to 1 again.
    if (step > 1 && !Done(s)) return;
    StartStageOverlay(status, kIntroMessages[step - 1]);
    s.intro_message_step = step + 1;
  }
}

bool Holds(const StageEventStatus& s, const ScriptStep& step, float progress) {
  switch (step.condition) {
    case ScriptCondition::Always:
      return true;
    case ScriptCondition::Progress:
      return Passed(progress, step.threshold);
    case ScriptCondition::Done:
      return Done(s);
  }
  // A condition value outside the enum never holds, which stops the list at that step.
  return false;
}

void Perform(GuestPtr<StageEventStatus> status, const ScriptStep& step) {
  switch (step.action) {
    case ScriptAction::Single:
      StartStageOverlay(status, step.ids[0]);
      return;
    case ScriptAction::RandomA:
      StartStageOverlayRandomA(status, step.ids[0], step.ids[1]);
      return;
    case ScriptAction::RandomC:
      StartStageOverlayRandomC(status, step.ids[0], step.ids[1], step.ids[2], step.ids[3]);
      return;
  }
}

void RunStageSteps(GuestPtr<StageEventStatus> status, float progress) {
  StageEventStatus& s = *status;
  const std::span<const ScriptStep> steps = ScriptStepsOfStage(s.stage);
  // Several steps can run in one call: when progress has jumped past two thresholds in a row, both
  // messages start and overlay_id keeps the second. A negative script_step or one past the end
  // means there is nothing left to play.
  while (s.script_step >= 0 && static_cast<size_t>(s.script_step.get()) < steps.size()) {
    const ScriptStep& step = steps[static_cast<size_t>(s.script_step.get())];
    if (!Holds(s, step, progress)) return;
    Perform(status, step);
    s.script_step = s.script_step + 1;
  }
}

}  // namespace

uint32_t StartStageOverlay(GuestPtr<StageEventStatus> status, int32_t id) {
  return Started(*status, camera::StartOverlayEffect(id), id);
}

uint32_t StartStageOverlayRandomA(GuestPtr<StageEventStatus> status, int32_t a, int32_t b) {
  const uint32_t result = camera::StartOverlayEffectRandomA(a, b);
  // The id is read in a statement of its own after the start, because the order in which call
  // arguments are evaluated is not fixed and the id must be the one this start picked.
  return Started(*status, result, camera::GetOverlayEffectId());
}

uint32_t StartStageOverlayRandomC(GuestPtr<StageEventStatus> status, int32_t a, int32_t b, int32_t c, int32_t d) {
  const uint32_t result = camera::StartOverlayEffectRandomC(a, b, c, d);
  return Started(*status, result, camera::GetOverlayEffectId());
}

void RunStageEventScript(GuestPtr<StageEventStatus> status) {
  const float progress = player::PlayerGetScalarA();
  if ((status->flags & StageEventFlag::Committed) != 0u) return;
  RunIntroMessages(status);
  RunStageSteps(status, progress);
}

}  // namespace korvend::stage_events
