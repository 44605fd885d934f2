/*
 * Alternates stage playback and the package wait until a player joins: each mode's frame handler
 * requests the other once Start is pressed or its own director or showcase has ended. A join leads
 * to gameplay instead, after a delay from playback and at once from the package wait. Front-end
 * claims are handled before either, and both exit handlers kill the child tasks.
 */
#include "game/app_modes/app_mode_task.h"
#include "game/app_modes/mode_handlers.h"
#include "game/app_modes/title_packages.h"
#include "game/flow/timed_effects.h"
#include "game/player/player_join.h"
#include "game/stage/stage_director.h"
#include "game/settings/play_stats.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/showcase_task.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"

namespace korvend::app_modes {

void EnterStagePlaybackMode(AppModePtr record) {
  record->frame_handler = GuestAddressOf<&StagePlaybackModeFrame>();
  record->exit_handler = GuestAddressOf<&KillChildrenModeExit>();
  record->mode_timer = kLongModeTimer;
  stage::StartStageDirector(record->playback_stage);
  // Each entry plays the next stage number; the byte wraps from 255 to 0.
  record->playback_stage = static_cast<uint8_t>(record->playback_stage + 1);
}

void StagePlaybackModeFrame(AppModePtr record) {
  flow::TriggerTimedEffect(kAttractTimedEffect, 1);
  // A join is being wound down: gameplay follows, whatever else happens.
  if (record->deferred_mode != kNoMode) return;
  if (HandleFrontEndClaims(record)) return;
  if (player::AnyPlayerJoined()) {
    record->waiting_byte = 0;
    record->deferred_mode = kGameplayMode;
    // The director gets the same frame count, so its end and the mode request are timed together.
    record->defer_delay = kJoinDeferFrames;
    stage::RequestStageDirectorEnd(kJoinDeferFrames);
    return;
  }
  // Tested before the director check and kept out of the condition below, because the call also
  // sets the start-press byte.
  bool start_pressed = AppModeTestStartPress(record) != 0;
  bool director_alive = tasks::IsFirstChildAlive(tasks::TaskPtr()) != 0;
  if (start_pressed || !director_alive) RequestAppMode(record, kPackageWaitMode);
}

void KillChildrenModeExit(AppModePtr /*record*/) { tasks::KillChildTasks(tasks::TaskPtr()); }

void EnterPackageWaitMode(AppModePtr record) {
  record->frame_handler = GuestAddressOf<&PackageWaitModeFrame>();
  record->exit_handler = GuestAddressOf<&PackageWaitModeExit>();
  tasks::StartShowcase(record->current_mode, 0);
  RequestTitlePackages();
}

void PackageWaitModeFrame(AppModePtr record) {
  // Until the packages are held, joins, Start and front-end claims all go unanswered.
  if (!AreTitlePackagesHeld()) return;
  flow::TriggerTimedEffect(kAttractTimedEffect, 1);
  if (HandleFrontEndClaims(record)) return;
  if (player::AnyPlayerJoined()) {
    RequestAppMode(record, kGameplayMode);
    return;
  }
  bool start_pressed = AppModeTestStartPress(record) != 0;
  bool showcase_done = tasks::IsShowcaseDone() != 0;
  if (start_pressed || showcase_done) {
    RequestAppMode(record, kStagePlaybackMode);
    tasks::IdleForFrames(1);
  }
}

void PackageWaitModeExit(AppModePtr /*record*/) {
  tasks::KillChildTasks(tasks::TaskPtr());
  settings::AccumulatePlayTime();
}

}  // namespace korvend::app_modes
