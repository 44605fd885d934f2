/*
 * Drives a stage as a state machine over the one global status record. Creation registers the
 * handlers and attaches the record, init picks the first mode, and each update runs the handler of
 * the current mode followed by the music, frame counting, banner, result show and script. Handlers
 * advance by writing the mode word; the new mode's handler first runs in the next update, with
 * mode_step back at 0. Exit gives up what the stage held and wipes the record.
 */
#include "game/stage_events/stage_event_task.h"

#include "game/actors/actor_accessors.h"
#include "game/app_modes/app_mode_record.h"
#include "game/audio/sound_calls.h"
#include "game/flow/game_state.h"
#include "game/nodes/manager_flags.h"
#include "game/nodes/node_release.h"
#include "game/stage_events/stage_event_table.h"
#include "game/figures/activities/keyed_activity_task.h"
#include "game/player/player_record_queries.h"
#include "game/player/stage_motion_params.h"
#include "game/roster/roster.h"
#include "game/scene/scene_object.h"
#include "game/score/record_counts.h"
#include "game/sprites/sprite_package_load.h"
#include "game/sprites/sprite_package_table.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/stage_events/branch_prompt.h"
#include "game/stage_events/event_completion.h"
#include "game/stage_events/event_script.h"
#include "game/stage_events/event_transition.h"
#include "game/stage_events/image_constants_stage_events.h"
#include "game/stage_events/ready_banner_show.h"
#include "game/stage_events/stage_ending.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/stage_events/stage_event_draw.h"
#include "game/stage_events/stage_event_status.h"
#include "game/stage_events/stage_intro_clear.h"
#include "game/stage_events/stage_music.h"
#include "game/tasks/task_manager.h"
#include "game/ui/choice_prompt_calls.h"
#include "game/ui/front_end_mode.h"
#include "generated/default/function_table.h"
#include "platform/runtime/logging.h"

#include <array>
#include <cstring>

namespace korvend::stage_events {
namespace {

constexpr int32_t kFrontEndModeLink = 3;
constexpr int32_t kCurrentPlayer = -1;
constexpr uint32_t kObjectiveSlotTaskId = 8;
constexpr int32_t kSleepUntilWoken = 0;
constexpr int32_t kScoreBoardCurrentEntry = -1;

// Roster flags the modes raise and the update clears each frame.
constexpr uint32_t kRosterFlagDetour = 0x40;
constexpr uint32_t kRosterFlagIntro = 0x10000;
constexpr uint32_t kRosterFlagIntroOver = 0x01000000;

// The interlude's scene-layer modes by player type 0, 1 and 2.
constexpr std::array<int32_t, 3> kInterludeModes = {37, 38, 39};

// Packages the exit releases when still held.
constexpr int32_t kEventPackage = 46;
// Task 47's entries the exit marks finished.
constexpr std::array<uint32_t, 4> kExitActivities = {0, 1, 2, 5};

StageEventStatus& Status(GuestPtr<StageEventStatus> status) { return *status; }

void SetFlags(StageEventStatus& s, uint32_t bits) { s.flags = s.flags | bits; }
void ClearFlags(StageEventStatus& s, uint32_t bits) { s.flags = s.flags & ~bits; }
bool HasFlags(const StageEventStatus& s, uint32_t bits) { return (s.flags & bits) != 0u; }

// Needs s.stage to be set already, since it copies it into the row's entry. Only that entry is
// written; the other rows keep their contents. The block has 32 rows and the event table 16, so
// row 20 would get an entry here while RowAddress gives 0 for it.
void InitProgress(StageEventStatus& s, int32_t row) {
  s.progress.completed = 0;
  s.progress.start_row = static_cast<uint8_t>(row);
  if (row < 0 || row >= kProgressRowCount) {
    VELA_LOG("stage_events", spdlog::level::warn, "StageEventInit: event row {} outside the progress block", row);
    return;
  }
  StageProgressBlock::Row& entry = s.progress.rows[static_cast<size_t>(row)];
  entry.stage = static_cast<uint8_t>(s.stage.get());
  entry.flags = kProgressVisited;
}

uint32_t RowAddress(int32_t row) {
  if (row < 0 || row >= kStageEventRowCount) {
    VELA_LOG("stage_events", spdlog::level::warn, "StageEventInit: event row {} outside the stage-event table", row);
    return 0;
  }
  return StageEventTable.address() + static_cast<uint32_t>(row) * sizeof(StageEventRow);
}

// Polls the intro once per update and stays in this mode until RunStageIntro returns nonzero.
void RunOpening(GuestPtr<StageEventStatus> status) {
  StageEventStatus& s = Status(status);
  roster::RosterSetFlags(kRosterFlagIntro);
  if (RunStageIntro(status) == 0u) return;
  s.mode = StageEventMode::Ready;
  roster::RosterSetFlags(kRosterFlagIntroOver);
  // The roster call is given the address of the progress block, viewed as bytes, and is made once,
  // as the opening ends.
  if (flow::IsGameFlag22() != 0u) roster::RosterCopyEntryName(GuestPtr<uint8_t>(GuestPtrTo(&s.progress).address()));
}

void RunReady(GuestPtr<StageEventStatus> status) {
  StageEventStatus& s = Status(status);
  if (ui::GetFrontEndMode() == kFrontEndModeLink) player::ApplyStageOverlayParams();
  if (RunStageReady(status) != 0u) s.mode = StageEventMode::Running;
  // Tested after RunStageReady, so if that call raises the flag, the clock starts in this same
  // update.
  if (HasFlags(s, StageEventFlag::IntroElapsed)) SetFlags(s, StageEventFlag::EventClock);
}

// In front-end mode 3 a quit request ends play: unless the event is done
// the stage's nodes, actors and objective slots go.
void RunQuitPath(StageEventStatus& s) {
  if (!HasFlags(s, StageEventFlag::EventDone)) {
    nodes::SetTask7Flag80();
    nodes::ReleaseAllNodes();
    actors::ReleaseAllActors();
    tasks::SleepTask(tasks::FindTaskById(kObjectiveSlotTaskId), kSleepUntilWoken);
  }
  // This and the sound stop run even when EventDone spares the stage's objects. The path repeats
  // in every running update for as long as rewind_request stays nonzero.
  ClearFlags(s, StageEventFlag::IntroElapsed);
  audio::StopAllSoundEffectsForward(0);
}

void RunRunning(GuestPtr<StageEventStatus> status) {
  StageEventStatus& s = Status(status);
  const bool link = ui::GetFrontEndMode() == kFrontEndModeLink;
  const bool quit = s.rewind_request != 0;
  // Outside front-end mode 3 the flag is raised in every running update. In mode 3 a transition
  // under way leaves it as it was: with transition_step 2 and no quit it is neither raised nor
  // cleared here.
  if (!link || (s.transition_step == 0 && !quit)) SetFlags(s, StageEventFlag::IntroElapsed);
  if (link && quit) RunQuitPath(s);
  // These three run in every running update, after a quit as well.
  CheckStageEventCompletion(status);
  RunStageEventTransition(status);
  RunBranchPrompt(status);
}

void RunClear(GuestPtr<StageEventStatus> status) {
  roster::RosterSetFlags(kRosterFlagDetour);
  if (RunStageClear(status) != 0u) Status(status).mode = StageEventMode::Running;
}

// Starts the scene-layer show in step 0, then waits in step 1 until the layer's mode is 0 again.
// It relies on entering with mode_step 0; with any value but 0 or 1 it would never start or
// finish.
void RunInterlude(StageEventStatus& s) {
  roster::RosterSetFlags(kRosterFlagDetour);
  const int32_t type = player::PlayerGetType(kCurrentPlayer);
  switch (s.mode_step.get()) {
    case 0:
      // Type 2 selects mode 39; any type other than 1 or 2 falls back to 37, which also keeps the
      // array index in range.
      stage::SetSceneLayerMode(type == 1 || type == 2 ? kInterludeModes[static_cast<size_t>(type)] : kInterludeModes[0]);
      s.mode_step = 1;
      // The first check happens in the same update as the start, so a layer already at 0 ends the
      // interlude at once.
      [[fallthrough]];
    case 1:
      if (stage::GetSceneLayerMode() == 0) s.mode = StageEventMode::Running;
      return;
    default:
      return;
  }
}

void RunMode(GuestPtr<StageEventStatus> status) {
  StageEventStatus& s = Status(status);
  switch (s.mode.get()) {
    case StageEventMode::Opening:
      RunOpening(status);
      return;
    case StageEventMode::Ready:
      RunReady(status);
      return;
    case StageEventMode::Running:
      RunRunning(status);
      return;
    case StageEventMode::Clear:
      RunClear(status);
      return;
    case StageEventMode::Interlude:
      RunInterlude(s);
      return;
    case StageEventMode::Finished:
      RunStageEnding(status);
      return;
    // Idle lands here: no handler runs, but the rest of the update still does.
    default:
      return;
  }
}

// Both counters advance only while EventClock is set, but the roster comparison below does not
// depend on the clock.
void CountFrames(StageEventStatus& s) {
  if (HasFlags(s, StageEventFlag::EventClock)) {
    score::AddScoreBoardFrame(kScoreBoardCurrentEntry);
    s.total_frames = s.total_frames + 1u;
    s.event_frames = s.event_frames + 1u;
  }
  if (roster::RosterFlagGate() != 0u) {
    const uint32_t v = roster::RosterEntryWordB();
    // Only ever raises the count: at 120 frames a roster value of 150 gives 150, while 90 leaves
    // 120. total_frames is not adjusted.
    if (v > s.event_frames) s.event_frames = v;
  }
}

}  // namespace

uint32_t CreateStageEventTask(uint32_t options) {
  const tasks::TaskPtr task = tasks::CreateTask(kStageEventTaskId, 0, kStageEventTaskGroup);
  if (!task) {
    VELA_LOG("stage_events", spdlog::level::err, "CreateStageEventTask: no task record for task {}", kStageEventTaskId);
    return 0;
  }
  // The handlers are passed as guest addresses, not host function pointers.
  tasks::SetTaskHandlers(task, GuestAddressOf<&StageEventInit>(), GuestAddressOf<&StageEventUpdate>(),
                         GuestAddressOf<&StageEventExit>(), GuestAddressOf<&StageEventDraw>());
  // The work area is the global record, so it outlives the task and can be read when no task runs.
  tasks::AttachTaskWorkArea(task, gStageEventStatus.address());
  tasks::SetTaskOptions(task, options);
  return 1;
}

// Sets only the fields listed here and does not clear the record first, so everything else keeps
// what it held, including the other flag bits.
void StageEventInit(GuestPtr<StageEventStatus> status) {
  StageEventStatus& s = Status(status);
  // Stage playback skips the opening and ready modes and starts directly in play.
  s.mode = app_modes::GetAppMode() == app_modes::kStagePlaybackMode ? StageEventMode::Running : StageEventMode::Opening;
  s.flags = (s.flags | StageEventFlag::FirstUpdate) & ~StageEventFlag::IntroElapsed;
  s.mode_step = 0;
  scene::CreateSceneObject(GuestPtrTo(&s.intro_object));
  s.stage = flow::GetStageNumber();
  s.next_stage = -1;
  s.choice = flow::IsGameFlag22() != 0u ? roster::RosterEntryByteA() : 0;
  const int32_t row = flow::GetGameValueC();
  s.current_row = RowAddress(row);
  s.next_row = 0u;
  InitProgress(s, row);
  s.recorded_level = -1;
  s.music_table = flow::GetGameByteH() != 0u ? AlternateStageMusicTable.address() : StageMusicTable.address();
  s.rewind_request = 0;
  s.banner_word = 0u;
}

// The order matters: one-update flags are dropped at fixed points, and the mode is compared only
// after every step has had its chance to change it.
void StageEventUpdate(GuestPtr<StageEventStatus> status) {
  StageEventStatus& s = Status(status);
  // Cleared at the start rather than the end, so a commit stays visible between updates until the
  // next one begins.
  ClearFlags(s, StageEventFlag::Committed);
  const int32_t mode_before = s.mode;
  // Must precede RunMode, where the clear and interlude handlers raise the flag again for as long
  // as they last.
  roster::RosterClearFlags(kRosterFlagDetour);
  RunMode(status);
  UpdateStageMusic(status);
  CountFrames(s);
  RunStageEventBanner(status);
  RunStageEventResultShow(status);
  RunStageEventScript(status);
  // Leaving the interlude (4) for play (2) turns its mode_step of 1 into 0. A step written
  // together with a mode change is lost here.
  if (s.mode != mode_before) s.mode_step = 0;
  // Dropped last, so every step of this update can still see them.
  ClearFlags(s, StageEventFlag::FirstUpdate | StageEventFlag::HoldTransition);
}

// Everything reached through handles in the record has to go before the memset, which erases those
// handles.
void StageEventExit(GuestPtr<StageEventStatus> status) {
  StageEventStatus& s = Status(status);
  ReleaseStageSpritePackage();
  scene::DestroySceneObject(GuestPtrTo(&s.intro_object));
  for (ChoiceMarker& m : s.markers) scene::DestroySceneObject(GuestPtrTo(&m.object));
  scene::DestroySceneObject(GuestPtrTo(&s.banner_object));
  audio::StopMusic(0);
  audio::SetMusicVolume(*kDefaultMusicVolume);
  for (uint32_t k : kExitActivities) figures::MarkTask47Entry(k);
  // Leaves recorded_level at 0, not -1; the next init sets it to -1.
  std::memset(static_cast<void*>(&s), 0, sizeof(StageEventStatus));
  // No package is held now: a later release must not free package 31.
  s.result_sprite_type = -1;
  // Asks the package table rather than the record, which is already wiped by now.
  if (sprites::IsSpritePackageHeld(kEventPackage) != 0u) sprites::ReleaseSpritePackage(kEventPackage);
  if (sprites::IsSpritePackageHeld(kStageModelPackage) != 0u) sprites::ReleaseSpritePackage(kStageModelPackage);
  ui::ChoicePromptStop();
}

}  // namespace korvend::stage_events
