/*
 * Runs three presentations as small state machines whose whole state lives in the stage-event
 * status record, so each call does one update's work and returns. The ready phase uses the mode
 * step, while the banner and the result show have state words of their own and can run beside any
 * mode. Other code starts a banner or result show by writing state 1. The banner goes back to 0
 * when it ends, whereas the result show stops at 3, the value the stage ending waits for.
 */
#include "game/stage_events/ready_banner_show.h"

#include "game/audio/sound_calls.h"
#include "game/flow/game_state.h"
#include "game/objectives/objective_slot_queries.h"
#include "game/figures/task47_entries.h"
#include "game/scene/scene_object.h"
#include "game/stage_events/image_constants_stage_event_show.h"
#include "game/stage_events/stage_event_status.h"
#include "game/tasks/frame_timer.h"
#include "game/ui/choice_prompt_calls.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/pause_menu.h"
#include "game/ui/unlock_items.h"

#include <cstddef>

namespace korvend::stage_events {
namespace {

constexpr int32_t kEventMenuMode = 3;
constexpr uint32_t kResultShowKey = 0;
constexpr uint32_t kGameMaskQuiet = 3;

enum BannerState : int32_t { kBannerNone = 0, kBannerRequested = 1, kBannerPlaying = 2 };
enum ResultShowState : int32_t { kResultShowStart = 1, kResultShowWaiting = 2, kResultShowDone = 3 };

// The ready model lives in the same record slot that the ending later uses for its lead-in and
// closing models.
scene::SceneHandlePtr IntroObject(GuestPtr<StageEventStatus> status) {
  return scene::SceneHandlePtr(status.address() + offsetof(StageEventStatus, intro_object));
}

scene::SceneHandlePtr BannerObject(GuestPtr<StageEventStatus> status) {
  return scene::SceneHandlePtr(status.address() + offsetof(StageEventStatus, banner_object));
}

// Clears the hide flag on the named node of the banner and on its subtree.
void ShowBannerNode(scene::SceneHandlePtr banner, uint32_t name) {
  scene::SetSceneObjectSubtreeFlag(banner, scene::FindSceneObjectNode(banner, name), 0);
}

// The stage's own banner node name; 0 for a stage outside the table or one
// without a name.
uint32_t BannerStageNode(int32_t stage) {
  // The table has 38 words, so stage 38 and above give 0 here, while stages 6 to 37 get their 0
  // from the table itself.
  if (stage < 0 || static_cast<size_t>(stage) >= kBannerStageCount) return 0;
  return (*BannerStageNodeTable)[static_cast<size_t>(stage)];
}

}  // namespace

uint32_t RunStageReady(GuestPtr<StageEventStatus> status) {
  StageEventStatus& s = *status;
  // In this mode no model or sound is started: the flag is set and the phase ends on the first
  // call. The completed count keeps just the low 8 bits of the game value.
  if (ui::GetFrontEndMode() == kEventMenuMode) {
    s.flags = s.flags | StageEventFlag::IntroElapsed;
    s.progress.completed = static_cast<uint8_t>(flow::GetGameValueC());
    return 1;
  }
  const scene::SceneHandlePtr intro = IntroObject(status);
  if (s.mode_step == 0) {
    audio::PlaySound(kStageReadySound);
    scene::CreateSceneObjectFromData(intro, kStageReadyModel, *kStagePresentationSpeed);
    s.intro_frames = 0;
    s.mode_step = 1;
  }
  if (s.mode_step != 1) return 0;
  scene::AdvanceSceneObjectAnimation(intro);
  const int32_t before = s.intro_frames;
  // Added as unsigned so that the counter wraps instead of running into undefined signed overflow.
  s.intro_frames = static_cast<int32_t>(static_cast<uint32_t>(before) + 1u);
  // Tests the count from before the increment with a strict comparison. If the duration scales to
  // 60, the flag is first set when that count is 61, on the 62nd update. The return value depends
  // on the animation alone.
  if (before > tasks::ScaleByFrameFactorToInt(*kStageReadyDuration)) s.flags = s.flags | StageEventFlag::IntroElapsed;
  return scene::IsSceneObjectAnimationDone(intro) != 0 ? 1u : 0u;
}

void RunStageEventBanner(GuestPtr<StageEventStatus> status) {
  StageEventStatus& s = *status;
  const int32_t stage = flow::GetStageNumber();
  const scene::SceneHandlePtr banner = BannerObject(status);
  if (s.banner_state == kBannerRequested) {
    scene::CreateSceneObjectFromData(banner, kStageBannerModel, *kStagePresentationSpeed);
    scene::SetSceneObjectNodeFlag(banner, 0, 1);
    for (size_t k = 0; k < 2; ++k) ShowBannerNode(banner, ShowTextAt(kBannerFixedNodes, k));
    // Stage 3 shows bn_frame, bn_title and bn_st03; stage 10 has no name and shows the first two.
    if (const uint32_t name = BannerStageNode(stage); name != 0) ShowBannerNode(banner, name);
    // The mask silences the sound but does not hold back the banner.
    if (flow::TestGameMaskWord(kGameMaskQuiet) == 0) audio::PlaySound(kStageBannerSound);
    // Runs once per request, because the state leaves Requested in this same update.
    if (stage == kUnlockStageA || stage == kUnlockStageB) ui::CountItemsA();
    s.banner_state = kBannerPlaying;
  }
  // The end is tested before this update's advance, so a banner that finishes in the advance below
  // is removed on the next update.
  if (s.banner_state == kBannerPlaying && scene::IsSceneObjectAnimationDone(banner) != 0) {
    scene::DestroySceneObject(banner);
    s.banner_state = kBannerNone;
  }
  scene::AdvanceSceneObjectAnimation(banner);
}

void RunStageEventResultShow(GuestPtr<StageEventStatus> status) {
  StageEventStatus& s = *status;
  const bool event_menu = ui::GetFrontEndMode() == kEventMenuMode;
  // A rewind in the event menu mode ends the show from whatever state it is in, without starting
  // or awaiting the entry.
  if (event_menu && s.rewind_request != 0) {
    s.result_show_state = kResultShowDone;
    return;
  }
  if (s.result_show_state == kResultShowStart) {
    figures::StartTask47Entry(kResultShowKey);
    s.result_show_state = kResultShowWaiting;
  }
  if (s.result_show_state != kResultShowWaiting || figures::IsTask47EntryDone(kResultShowKey) == 0) return;
  if (event_menu && ui::ChoicePromptIsSuppressed() == 0) {
    s.flags = s.flags | StageEventFlag::Fading;
    // The state stays Waiting while an objective slot is active, so this block runs again on the
    // next update and the prompt opens after the slots are free.
    if (objectives::AnyObjectiveSlotActive() != 0) return;
    if (s.rewind_request == 0) {
      ui::ChoicePromptStart();
      ui::StopControllerService();
    }
  }
  s.result_show_state = kResultShowDone;
}

}  // namespace korvend::stage_events
