// The stage's own steps: play (8), the decision screen 'GSCT' (10) and the
// game-over show 'GSGO' (11).

#include "game/audio/sound_calls.h"
#include "game/flow/frame_draw_state.h"
#include "game/flow/gsct_task.h"
#include "game/flow/gsgo_task.h"
#include "game/flow/sequence_control_flags.h"
#include "game/flow/step_handlers.h"
#include "game/flow/timed_effects.h"
#include "game/math/image_constants_math.h"
#include "game/object_pool/ground/pool_accessors.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/roster/roster.h"
#include "game/sprites/sprite_package_table.h"
#include "game/tasks/frame_timer.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/pause_menu.h"
#include "game/ui/unlock_items.h"

namespace korvend::flow {
namespace {

constexpr uint32_t kDecisionMaskBit = 0x1;
constexpr uint32_t kEndShowMaskBit = 0x2;
constexpr int32_t kPlayTimedEffect = 8;
// The frame clear colour after the end show.
constexpr uint32_t kEndShowClearColour = 0xFBFBFB;

void RunPlayFrame(GameState& gs) {
  // The flag is tested on every play frame, and the timed effect is still triggered in the frame
  // that requests the next step.
  if ((gs.flags.get() & kGameFlagStageEnd) != 0u) RequestStepFrom(gs, kStepObjectiveGate);
  TriggerTimedEffect(kPlayTimedEffect, 1);
}

// The show waits while the stage event still holds flag B and task 11 has
// not moved on, then for the 'GSGO' task's report.
void RunEndShow(GameState& gs) {
  if (stage_events::IsStageEventFlagB() != 0u && object_pool::GetTask11StateByte() == 0u) return;
  if (gs.done_count != 0) RequestStepFrom(gs, kStepEndSequence);
}

}  // namespace

void PlayStepHandler(GameStatePtr gs) {
  GameState& state = *gs;
  switch (state.phase.get()) {
    case kStepPhaseEnter:
      sprites::SpriteSetPackageByte(0);
      ui::FrontEndArmFlag();
      ui::StartControllerService();
      SetSequenceControlFlags(gs, 1, 0);
      roster::RosterSetFlags(0x20);
      // The phase moves on before the first play frame, which runs in this same call and may
      // already request another step.
      state.phase = kStepPhaseRun;
      RunPlayFrame(state);
      return;
    case kStepPhaseRun:
      RunPlayFrame(state);
      return;
    case kStepPhaseLeave:
      // Leaving undoes the sequence flags and the controller service. Roster flag 0x20 stays set
      // here; GsgoStepHandler clears it when the end show begins.
      SetSequenceControlFlags(gs, 0, 0);
      ui::StopControllerService();
      return;
    default:
      return;
  }
}

void GsctStepHandler(GameStatePtr gs) {
  GameState& state = *gs;
  // The mask bit goes up before the task is created and comes down after it is killed, so it
  // covers the task's whole life. In the run phase this handler does nothing and requests no step,
  // so the move onward has to come from elsewhere.
  if (state.phase == kStepPhaseEnter) {
    state.phase = kStepPhaseRun;
    state.mask_word |= kDecisionMaskBit;
    CreateGsctTask();
  } else if (state.phase == kStepPhaseLeave) {
    KillGsctTask();
    state.mask_word &= ~kDecisionMaskBit;
  }
}

void GsgoStepHandler(GameStatePtr gs) {
  GameState& state = *gs;
  switch (state.phase.get()) {
    case kStepPhaseEnter:
      state.mask_word |= kEndShowMaskBit;
      roster::RosterClearFlags(0x20);
      roster::RosterSetFlags(0x100);
      audio::StopMusic(tasks::ScaleByFrameFactorToInt(math::kCentringFactor.value()));
      audio::StopAllSoundEffectsForward(0);
      audio::SetSoundPlayerState(1);
      ui::CountGameEndAndUnlock();
      // This step runs in its own phase, not kStepPhaseRun, which would fall through to the
      // default case and never reach RunEndShow.
      state.phase = kStepPhaseEndShow;
      CreateGsgoTask();
      // RestartStepHandler reads this index in its settle phase. Unless it is changed before then,
      // 0 names a real rule, so the restart waits for that rule's package.
      state.rule_index = 0;
      // The check also runs in the entry call, so a done_count that is already non-zero can end
      // the show at once.
      RunEndShow(state);
      return;
    case kStepPhaseEndShow:
      RunEndShow(state);
      return;
    case kStepPhaseLeave:
      KillGsgoTask();
      SetClearColorPacked(kEndShowClearColour);
      return;
    default:
      return;
  }
}

}  // namespace korvend::flow
