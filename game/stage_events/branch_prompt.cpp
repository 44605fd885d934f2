#include "game/stage_events/branch_prompt.h"

#include "game/audio/sound_calls.h"
#include "game/flow/game_state.h"
#include "game/roster/roster.h"
#include "game/scene/scene_object.h"
#include "game/stage_events/choice_markers.h"
#include "game/stage_events/image_constants_stage_event_show.h"
#include "game/stage_events/stage_event_status.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/menu_input.h"
#include "game/tasks/pad_input.h"

#include <cstddef>

namespace korvend::stage_events {
namespace {

constexpr uint32_t kGameMaskQuiet = 3;
// Sounds: the prompt opens, the cursor moved, a whole second passed, an
// answer was given, the countdown ran out.
constexpr uint32_t kPromptOpenSound = 0x10084;
constexpr uint32_t kCursorSound = 0x10017;
constexpr uint32_t kTickSound = 0x100AB;
constexpr uint32_t kAnswerSound = 0x1009D;
constexpr uint32_t kTimeUpSound = 0x1009C;
constexpr int32_t kTickFrames = 60;
// Pad 0's button bits and the enabled sources' masks for them.
constexpr uint32_t kConfirmBit = 0x100;
constexpr uint32_t kLeftBit = 0x80;
constexpr uint32_t kRightBit = 0x40;
constexpr uint32_t kLeftSources = 0x88000;
constexpr uint32_t kRightSources = 0x22000;
// The roster flag of an entry that has answered.
constexpr uint32_t kRosterAnswered = 0x40000;

enum PromptStep : int32_t { kPromptOpening = 0, kPromptWaiting = 1, kPromptRoster = 2, kPromptClosing = 3 };

void PlayPromptSound(uint32_t cue) {
  if (flow::TestGameMaskWord(kGameMaskQuiet) == 0) audio::PlaySound(cue);
}

// The next row offers three stages (its third stage word, +12 of the
// 16-byte row, is not -1): the answer moves the branch position on instead
// of replacing it. A prompt without a next row counts as two.
constexpr uint32_t kRowThirdStage = 12;

bool NextRowHasThreeStages(const StageEventStatus& s) {
  const uint32_t row = s.next_row;
  return row != 0 && *GuestRecord<be_i32>(row + kRowThirdStage) != -1;
}

void OpenPrompt(GuestPtr<StageEventStatus> status) {
  StageEventStatus& s = *status;
  s.prompt_step = kPromptWaiting;
  s.prompt_timer = tasks::ScaleByFrameFactorToInt(*kBranchPromptCountdown);
  s.cursor = 0;
  s.previous_cursor = -1;
  s.choice_confirmed = 0;
  CreateChoiceMarkers(status);
  audio::PlaySound(kPromptOpenSound);
}

// The player's input of this update: 1 when the answer was given. The
// cursor follows left and right (right wins).
uint32_t ReadAnswer(StageEventStatus& s) {
  if ((s.flags & StageEventFlag::Leader) == 0) return 0;
  uint32_t answer = 0;
  if (flow::TestGameMaskWord(kGameMaskQuiet) == 0) {
    const uint32_t pressed = tasks::PadStateSlot(0)->pressed;
    if (tasks::FindConfirmPress() >= 0 || (pressed & kConfirmBit) != 0) answer = 1;
    if (tasks::FindButtonPress(kLeftSources, 0) >= 0 || (pressed & kLeftBit) != 0) s.cursor = 0;
    if (tasks::FindButtonPress(kRightSources, 0) >= 0 || (pressed & kRightBit) != 0) s.cursor = 1;
  }
  if (s.cursor != s.previous_cursor) PlayPromptSound(kCursorSound);
  const int32_t timer = s.prompt_timer;
  if (timer >= kTickFrames && timer % kTickFrames == 0) PlayPromptSound(kTickSound);
  return answer;
}

// Step 1: counts down, reads the answer and decides. True once decided.
bool WaitForAnswer(StageEventStatus& s) {
  if (s.prompt_timer > 0) s.prompt_timer = s.prompt_timer - 1;
  const uint32_t answer = ReadAnswer(s);
  const bool roster_gate = roster::RosterFlagGate() != 0;
  if (roster_gate && roster::RosterHasFlags(kRosterAnswered) != 0) {
    s.choice_confirmed = 1;
    const int32_t branch = roster::RosterEntryByteA();
    const int64_t v = NextRowHasThreeStages(s) ? int64_t{branch} - s.choice : branch;
    s.cursor = v > 0 ? 1 : 0;
    PlayPromptSound(kAnswerSound);
  } else if (answer == 1 && s.prompt_timer < tasks::ScaleByFrameFactorToInt(*kBranchPromptAnswerDelay)) {
    s.choice_confirmed = 1;
    PlayPromptSound(kAnswerSound);
  } else if (!(roster_gate && (s.flags & StageEventFlag::Leader) == 0) && s.prompt_timer <= 0) {
    s.choice_confirmed = 1;
    PlayPromptSound(kTimeUpSound);
  }
  if (s.choice_confirmed == 0) return false;
  s.prompt_step = kPromptRoster;
  s.choice = NextRowHasThreeStages(s) ? static_cast<int32_t>(static_cast<uint32_t>(s.choice) + static_cast<uint32_t>(s.cursor))
                                      : static_cast<int32_t>(s.cursor);
  roster::RosterSetFlags(kRosterAnswered);
  return true;
}

// Step 2: with a roster, waits until every entry has answered and takes
// the roster's answer.
void WaitForRoster(StageEventStatus& s) {
  if (flow::CheckRosterGateA() != 0) {
    if (roster::RosterHasFlags(kRosterAnswered) == 0) return;
    const int32_t branch = roster::RosterEntryByteA();
    if (s.choice != branch && roster::RosterGetModeByte() == 0) s.choice = branch;
  }
  s.prompt_step = kPromptClosing;
}

// Once the answer's animation has finished the markers go and the prompt
// closes.
void CheckPromptClosed(GuestPtr<StageEventStatus> status) {
  StageEventStatus& s = *status;
  if (AnimateChoiceMarkers(status) != 0) {
    for (int32_t k = 0; k < kChoiceMarkerCount; ++k) scene::DestroySceneObject(ChoiceMarkerHandle(status, k));
    s.flags = (s.flags & ~StageEventFlag::ChoiceShown) | StageEventFlag::ChoiceMade;
  }
  s.previous_cursor = s.cursor;
}

}  // namespace

void RunBranchPrompt(GuestPtr<StageEventStatus> status) {
  StageEventStatus& s = *status;
  if ((s.flags & StageEventFlag::ChoiceShown) == 0) return;
  if (s.prompt_step == kPromptOpening) {
    OpenPrompt(status);
  } else if (s.prompt_step == kPromptWaiting) {
    if (WaitForAnswer(s)) WaitForRoster(s);
  } else if (s.prompt_step == kPromptRoster) {
    WaitForRoster(s);
  }
  CheckPromptClosed(status);
}

void AnimateBranchPromptButton(GuestPtr<StageEventStatus> status, int32_t k) {
  StageEventStatus& s = *status;
  ChoiceMarker& button = s.markers[k];
  const scene::SceneHandlePtr handle = ChoiceMarkerHandle(status, k);
  const bool leader = (s.flags & StageEventFlag::Leader) != 0;
  if (button.state == 0) {
    if (leader && s.cursor != s.previous_cursor) {
      if (s.cursor == k) {
        scene::SetSceneObjectAnimations(handle, ShowTextAt(kButtonHighlightLabels, 0), ShowTextAt(kButtonHighlightLabels, 1),
                                        ShowTextAt(kButtonHighlightLabels, 2), ShowTextAt(kButtonHighlightLabels, 3));
      } else {
        scene::SetSceneObjectAnimation(handle, ShowTextAt(kButtonPlainLabels, 0), ShowTextAt(kButtonPlainLabels, 1));
      }
    }
    if (s.choice_confirmed != 0) button.state = 1;
  } else if (button.state == 1) {
    scene::SetSceneObjectLoop(handle, 0);
    const int32_t answer = s.cursor == 0 ? 0 : 1;
    const ImageConstant<ShowTexts<2>>& look =
        k == answer ? kButtonChosenLabels : (leader ? kButtonInteractiveOtherLabels : kButtonAutoOtherLabels);
    scene::SetSceneObjectAnimation(handle, ShowTextAt(look, 0), ShowTextAt(look, 1));
    button.state = 2;
  }
}

}  // namespace korvend::stage_events
