// The steps that take a game down: the restart (2), which keeps the player
// for the next setup and gives the rule packages back, and the end
// sequence (17), which ends task 37 itself.

#include "game/audio/sound_calls.h"
#include "game/audio/stop_all_sound.h"
#include "game/draw/asset_slots.h"
#include "game/flow/image_constants_sequence.h"
#include "game/flow/ldic_task.h"
#include "game/flow/step_handlers.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_resets.h"
#include "game/object_pool/ground/stage_sprite_packages.h"
#include "game/roster/roster.h"
#include "game/scene/scene_bank.h"
#include "game/settings/play_stats.h"
#include "game/sprites/sprite_package_load.h"
#include "game/sprites/sprite_package_table.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/shared_overlay_object.h"

namespace korvend::flow {
namespace {

constexpr uint32_t kSelectionAssetSlot = 5;
constexpr int32_t kSelectionSceneBank = 4;
constexpr int32_t kAnySpritePackage = -1;
constexpr int32_t kEndIdleFrames = 100;

// The rule must be 0..31, as a shift outside the word's width is undefined. Bits 0x5 select rules
// 0 and 2.
bool RuleBitSet(uint32_t bits, int32_t rule) { return ((bits >> rule) & 1u) != 0u; }

// There is no range check here: callers either loop over the table or test the index first.
int32_t RuleSlot(int32_t rule) { return (*StagePackageRuleTable)[static_cast<size_t>(rule)].slot; }

void ReleaseRequestedRulePackages(const GameState& gs) {
  for (int32_t i = kStagePackageRuleCount - 1; i >= 0; --i) {
    if (RuleBitSet(gs.requested_package_bits, i)) sprites::ReleaseSpritePackage(RuleSlot(i));
  }
}

void RequestWithheldRulePackages(const GameState& gs) {
  for (int32_t k = 0; k < kStagePackageRuleCount; ++k) {
    if (RuleBitSet(gs.withheld_package_bits, k)) sprites::RequestSpritePackage(RuleSlot(k));
  }
}

bool WithheldRulePackageLoading(const GameState& gs) {
  for (int32_t k = 0; k < kStagePackageRuleCount; ++k) {
    if (RuleBitSet(gs.withheld_package_bits, k) && sprites::IsSpritePackageLoading(RuleSlot(k)) != 0u) return true;
  }
  return false;
}

// A finished stage load leaves the rule index at 15, past the table: that
// names no package to wait for.
bool CurrentRulePackageUnloaded(const GameState& gs) {
  const int32_t rule = gs.rule_index;
  // False means there is nothing to wait for, so an index outside the table lets the settle phase
  // go on.
  if (rule < 0 || rule >= kStagePackageRuleCount) return false;
  return sprites::IsSpritePackageUnloaded(RuleSlot(rule)) != 0u;
}

// Resets the player records, so whatever the next game needs from them must be read before this
// call.
void TakeDownGame() {
  player::PlayerModuleClearFlags();
  player::ResetPlayerRecords();
  object_pool::ReleaseStageSpritePackages();
  tasks::KillChildTasks(tasks::TaskPtr{});
}

void RequestPlayerSetup(GameState& gs) {
  audio::StopAllSound(0);
  audio::SetSoundPlayerState(0);
  RequestStepFrom(gs, kStepPlayerSetup);
}

}  // namespace

// The usual path is enter, wait, settle, with one phase handled per call, so a restart takes at
// least three calls. In front-end mode 1 the package exchange is skipped and the second call
// requests the player setup.
void RestartStepHandler(GameStatePtr gs) {
  GameState& state = *gs;
  switch (state.phase.get()) {
    case kStepPhaseEnter:
      // The phase is still enter at this point, so the handler tries again on the next call and
      // nothing has been taken down while a package loads.
      if (sprites::IsSpritePackageLoading(kAnySpritePackage) != 0u) return;
      state.level_setting = 0;
      state.pending_player_setup = 1;
      // Type and variant are saved first because TakeDownGame resets the records behind them.
      state.pending_player_type = player::PlayerGetType(-1);
      state.pending_player_variant = player::PlayerGetVariant(-1);
      TakeDownGame();
      state.flags = 0;
      if (ui::GetFrontEndMode() == 1) {
        state.phase = kStepPhaseRun;
        return;
      }
      ReleaseRequestedRulePackages(state);
      RequestWithheldRulePackages(state);
      // This task spans the package exchange: it is created once the loads are requested and
      // killed when the settle phase ends.
      CreateLdicTask();
      state.phase = kStepPhaseWait;
      return;
    case kStepPhaseWait:
      if (WithheldRulePackageLoading(state)) return;
      state.phase = kStepPhaseSettle;
      // The bits are cleared only after the loading test, which needs them to know which packages
      // to ask about.
      state.withheld_package_bits = 0;
      return;
    case kStepPhaseSettle:
      if (CurrentRulePackageUnloaded(state)) return;
      KillLdicTask();
      // With the phase already at run, a further call would repeat only the setup request and not
      // kill the task again.
      state.phase = kStepPhaseRun;
      RequestPlayerSetup(state);
      return;
    case kStepPhaseRun:
      RequestPlayerSetup(state);
      return;
    default:
      return;
  }
}

void EndSequenceStepHandler(GameStatePtr gs) {
  GameState& state = *gs;
  if (state.phase != kStepPhaseEnter) return;
  // Returning here leaves the phase at enter, so the take-down waits for a later call.
  if (sprites::IsSpritePackageLoading(kAnySpritePackage) != 0u) return;
  TakeDownGame();
  // Task 37 ends at the next pass; the rest of this call still runs.
  tasks::KillCurrentTask();
  ReleaseRequestedRulePackages(state);
  // The flag records that the slot and the bank are held. Testing and then clearing it ties each
  // release to one hold, so a second pass cannot release them twice.
  if ((state.flags.get() & kGameFlagSlotsHeld) != 0u) {
    draw::ReleaseAssetSlot(kSelectionAssetSlot);
    scene::ReleaseSceneBankSlot(kSelectionSceneBank);
    state.flags &= ~kGameFlagSlotsHeld;
  }
  // These are the same two sound calls as in RequestPlayerSetup, but no step is requested, because
  // the task itself is ending.
  audio::StopAllSound(0);
  audio::SetSoundPlayerState(0);
  settings::FinishPlayRun();
  roster::RosterSetByteFlag(0);
  roster::RosterSetFlags(0);
  ui::ResetFrontEndSceneObject();
  tasks::IdleForFrames(kEndIdleFrames);
}

}  // namespace korvend::flow
