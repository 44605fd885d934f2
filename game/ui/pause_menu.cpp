/*
 * Drives the pause menu as a state machine that takes one step per run. A Start press or a lost
 * controller pauses sound and player and narrows input to one source; the window then opens, and
 * its input step leaves a cursor and a confirmed flag that the menu step turns into the next
 * state. Options, rankings, platform request and the two questions each run in their own states
 * and lead back to the window, on to the game, or to quit or restart. Every pause must be undone,
 * either by Resume or by PauseMenuFinish.
 */
#include "game/ui/pause_menu.h"

#include "game/audio/sound_calls.h"
#include "game/core/service_manager.h"
#include "game/core/system_state.h"
#include "game/core/user_queries.h"
#include "game/flow/game_sequence_task.h"
#include "game/flow/game_state.h"
#include "game/memory/memory_api.h"
#include "game/player/player_module_flags.h"
#include "game/scene/scene_object.h"
#include "game/services/platform_requests.h"
#include "game/services/platform_requests.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/tasks/input_map.h"
#include "game/tasks/menu_input.h"
#include "game/tasks/vibration_requests.h"
#include "game/controllers/controller_state.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/image_constants_pause.h"
#include "game/ui/options_composite.h"
#include "game/ui/ranking_service.h"
#include "generated/default/function_table.h"
#include "platform/crt/exit_handlers.h"

namespace korvend::ui {

// The single menu object; its window, display strip and dialog are reached through it, so the
// functions without a parameter all work on this one.
GuestGlobal<PauseMenu> gPauseMenu{"PauseMenu", PinnedAt{0x825B4184}};

namespace {

// Used where a source number, 0 or 1, would select just that source.
constexpr int32_t kBothSources = 2;
constexpr int32_t kNoSource = -1;
constexpr int32_t kResumeFrames = 10;
constexpr int32_t kDisplayText = 0;
constexpr int32_t kQuitQuestion = 775;
constexpr int32_t kRestartQuestion = 774;
constexpr int32_t kQuitStep = 2;
constexpr int32_t kFrontEndQuitMode = 1;
constexpr int32_t kFrontEndMarkMode = 3;
constexpr int32_t kLastPauseItem = kPauseItemCount - 1;

PauseMenuPtr Menu() { return PauseMenuPtr(gPauseMenu.address()); }
PauseWindowPtr Window() { return PauseMenuWindow(Menu()); }

// The first enabled source whose controller is unplugged, or whose
// controller is the active user's while the system interface is open.
int32_t SourceNeedingPause() {
  for (int32_t source = 0; source < 2; ++source) {
    // Skips sources that are switched off or have no pad assigned, so neither can force a pause.
    if (tasks::IsInputSourceEnabled(source) == 0u || tasks::GetSourcePad(source) < 0) continue;
    if (tasks::IsSourcePadConnected(source) == 0u) return source;
    if (services::IsSystemUiBusy() != 0u && tasks::GetSourcePad(source) == core::GetActivePadIndex()) return source;
  }
  return kNoSource;
}

bool StartPressed() { return tasks::FindButtonPress(core::PadStart, 0) != kNoSource; }

// Records the source for both menu and window, and puts the cursor back on the first item.
// Narrowing the input sources comes last, so from then on only the controller that paused can work
// the menu.
void Pause(PauseMenuPtr menu, int32_t source) {
  menu->source = source;
  menu->window.source = source;
  menu->window.cursor = 0;
  // A pause that finds the sound player paused resumes it paused.
  menu->saved_sound = static_cast<uint8_t>(audio::SetSoundPlayerState(1));
  player::PostPlayerSignal(0);
  tasks::CancelPadRequest(source);
  tasks::SetInputSources(source);
  menu->state = kPauseOpening;
}

// Undoes Pause step by step: sound back to its saved state, player signal 1 against the earlier 0,
// and the input sources back to the mode set at init.
void Resume(PauseMenuPtr menu) {
  menu->countdown = 0;
  audio::SetSoundPlayerState(menu->saved_sound);
  menu->saved_sound = 0;
  player::PostPlayerSignal(1);
  tasks::SetInputSources(menu->restore_mode);
  core::StopService(PauseMenuDisplay(menu).address());
  menu->state = kPauseIdle;
}

void AskQuestion(PauseMenuPtr menu, int32_t text) {
  const UiLabelSetPtr dialog = PauseMenuDialog(menu);
  // The state is left as it is, so the question is tried again on the next step until the dialog
  // is free.
  if (core::IsServiceBusy(dialog.address())) return;
  UiLabelSetReset(dialog);
  UiLabelSetSetValue(dialog, 1);
  dialog->message = core::GetLocalizedText(text);
  core::StartService(dialog.address(), kPauseDialogName.address());
  // Relies on each answer state directly following its ask state in the enum; a state inserted
  // between them would break both questions.
  menu->state = menu->state + 1;
}

// The answer's next state: none yet, "no" back to the menu, "yes" on.
void TakeAnswer(PauseMenuPtr menu, int32_t yes_state) {
  // -1 means still waiting, 0 is "yes", and any other result reopens the menu.
  const int32_t answer = UiLabelSetGetResult(PauseMenuDialog(menu));
  if (answer == -1) return;
  menu->state = answer != 0 ? kPauseOpening : yes_state;
}

// One step of the menu; 1 once the game goes on without it.
uint32_t StepPauseMenu(PauseMenuPtr menu) {
  // A state set here is acted on at the next step, except kPauseResume, which falls through into
  // the countdown.
  switch (menu->state) {
    case kPauseIdle: {
      if (stage_events::IsStageEventModeBit() == 0u) return 0;
      int32_t source = SourceNeedingPause();
      // A source that needs the pause is preferred; Start is looked at only when there is none.
      if (source == kNoSource) source = tasks::FindButtonPress(core::PadStart, 0);
      if (source != kNoSource) Pause(menu, source);
      return 0;
    }
    case kPauseOpening:
      // Opening fails while the window's service is still busy, for instance when coming back
      // before it has ended, so this state simply repeats until it works.
      if (OpenPauseWindow() != 0u) {
        core::StartService(PauseMenuDisplay(menu).address(), kPauseDisplayName.address());
        menu->state = kPauseInMenu;
      }
      return 0;
    case kPauseInMenu:
      if (StartPressed()) {
        // If the panel refuses to close, the state stays and no sound is played.
        if (ClosePauseWindow() != 0u) {
          tasks::PlayCancelSound();
          menu->state = kPauseResume;
        }
      } else {
        // Returns kPauseInMenu until an item is confirmed and the panel accepts closing.
        menu->state = ChoosePauseItem();
      }
      return 0;
    case kPauseStartOptions:
      OptionsCompositeStart();
      menu->state = kPauseInOptions;
      return 0;
    case kPauseInOptions:
      // Start leaves the options straight for the game, while options that end by themselves lead
      // back to the menu.
      if (StartPressed()) {
        OptionsCompositeStop();
        tasks::PlayCancelSound();
        menu->state = kPauseResume;
      } else if (OptionsCompositeIsBusy() == 0u) {
        OptionsCompositeStop();
        menu->state = kPauseOpening;
      }
      return 0;
    case kPauseStartRankings:
      RankingServiceStart();
      menu->state = kPauseInRankings;
      return 0;
    case kPauseInRankings:
      if (IsGlobalServiceBusy() == 0u) {
        RankingServiceStop();
        menu->state = kPauseOpening;
      }
      return 0;
    case kPauseStartRequest:
      services::CreatePlatformRequestForActiveUser();
      menu->state = kPauseInRequest;
      return 0;
    case kPauseInRequest:
      if (services::IsPlatformRequestIdle() != 0u) menu->state = kPauseOpening;
      return 0;
    case kPauseResume:
      // The fallthrough takes the first count at once, 10 to 9, so Resume runs on the tenth step
      // including this one. The game stays paused until then.
      menu->countdown = kResumeFrames;
      menu->state = kPauseCountdown;
      [[fallthrough]];
    case kPauseCountdown:
      menu->countdown = menu->countdown - 1;
      if (menu->countdown <= 0) Resume(menu);
      return 0;
    case kPauseMarkStageEvent:
      stage_events::RequestStageEventQuit();
      menu->state = kPauseResume;
      return 0;
    case kPauseAskQuit:
      AskQuestion(menu, kQuitQuestion);
      return 0;
    case kPauseQuitAnswer:
      TakeAnswer(menu, kPauseQuit);
      return 0;
    case kPauseQuit:
      // Resume is not called on this path or on restart; PauseMenuFinish gives back sound, player
      // and input.
      flow::RequestGameStep(kQuitStep);
      return 1;
    case kPauseAskRestart:
      AskQuestion(menu, kRestartQuestion);
      return 0;
    case kPauseRestartAnswer:
      TakeAnswer(menu, kPauseRestart);
      return 0;
    case kPauseRestart:
      flow::SetGameResetFlag();
      return 1;
    default:
      return 0;
  }
}

// Shared by the menu's teardown and the window's own delete; the panel's objects go before the
// base object that holds them.
void DestructPauseWindow(PauseWindowPtr window) {
  scene::DestroySceneObject(PanelHighlight(PauseWindowPanel(window)));
  scene::DestroySceneObject(PanelFrame(PauseWindowPanel(window)));
  core::DestructBaseObject(window.address());
}

// Reverse order of ConstructPauseMenu: dialog, display, window, then the menu itself.
void DestructPauseMenu(PauseMenuPtr menu) {
  UiLabelSetDestruct(PauseMenuDialog(menu));
  UiTextStripDelete(PauseMenuDisplay(menu), 0);
  DestructPauseWindow(PauseMenuWindow(menu));
  core::DestructBaseObject(menu.address());
}

}  // namespace

void StartControllerService() { core::StartServiceInTier(gPauseMenu.address(), kPauseMenuName.address(), 0); }

void StopControllerService() { core::StopService(gPauseMenu.address()); }

uint32_t PauseMenuInit(PauseMenuPtr menu) {
  menu->restore_mode = kBothSources;
  tasks::SetInputSources(kBothSources);
  menu->state = kPauseIdle;
  menu->source = kNoSource;
  menu->saved_sound = 0;
  menu->countdown = 0;
  UiResetDisplayParams(PauseMenuDisplay(menu));
  menu->display.text = core::GetLocalizedText(kDisplayText);
  return 1;
}

uint32_t PauseMenuRun(PauseMenuPtr menu) {
  const uint32_t done = StepPauseMenu(menu);
  // Checked after the step, so the display strip stops in the same run that leaves the menu,
  // whichever way it leaves, and no state has to do it itself.
  if (menu->state != kPauseInMenu) core::StopService(PauseMenuDisplay(menu).address());
  return done;
}

// May find the menu in any state, so it restores sound, player and input without looking at what
// Pause saved.
uint32_t PauseMenuFinish(PauseMenuPtr menu) {
  tasks::SetInputSources(menu->restore_mode);
  menu->state = kPauseIdle;
  audio::SetSoundPlayerState(0);
  player::PostPlayerSignal(1);
  // Closes only the panel; PauseWindowRun reports the window's end once the panel is idle.
  if (core::IsServiceBusy(PauseMenuWindow(menu).address())) UiPanelClose(PauseWindowPanel(PauseMenuWindow(menu)));
  core::StopService(PauseMenuDisplay(menu).address());
  core::StopService(PauseMenuDialog(menu).address());
  return 1;
}

void PauseMenuDelete(PauseMenuPtr menu, uint32_t flags) {
  DestructPauseMenu(menu);
  if (flags & 1) core::OperatorDelete(menu.address());
}

uint32_t PauseWindowInit(PauseWindowPtr window) {
  const UiPanelPtr panel = PauseWindowPanel(window);
  UiPanelInit(panel);
  UiPanelOpen(panel, kPausePanelKind, 0);
  window->confirmed = 0u;
  for (uint8_t& flag : window->disabled) flag = 0;
  const int32_t mode = GetFrontEndMode();
  // Item 1 is enabled only in modes 1 and 3, the two for which ChoosePauseItem has an action of
  // its own.
  window->disabled[1] = mode == kFrontEndQuitMode || mode == kFrontEndMarkMode ? 0 : 1;
  return 1;
}

uint32_t PauseWindowRun(PauseWindowPtr window) {
  const UiPanelPtr panel = PauseWindowPanel(window);
  UiPanelUpdate(panel);
  // Input counts only while the panel is open. During closing this returns 0, and 1 once the panel
  // is idle.
  if (UiPanelIsOpen(panel) != 0u) {
    PauseWindowInput();
    return 0;
  }
  return UiPanelIsIdle(panel) != 0u ? 1u : 0u;
}

uint32_t PauseWindowFinish(PauseWindowPtr window) {
  UiPanelReset(PauseWindowPanel(window));
  return 1;
}

void PauseWindowDelete(PauseWindowPtr window, uint32_t flags) {
  DestructPauseWindow(window);
  if (flags & 1) core::OperatorDelete(window.address());
}

uint32_t OpenPauseWindow() {
  // A window that is still running cannot be started again; the caller keeps its state and
  // retries.
  if (core::IsServiceBusy(Window().address())) return 0;
  return core::StartService(Window().address(), kPauseWindowName.address()) ? 1u : 0u;
}

uint32_t ClosePauseWindow() {
  if (!core::IsServiceBusy(Window().address())) return 0;
  return UiPanelClose(PauseWindowPanel(Window()));
}

int32_t ChoosePauseItem() {
  const PauseWindowPtr window = Window();
  // UiPanelClose stands last because it acts as well as tests: the short circuit keeps the panel
  // open unless an item is confirmed, the cursor is valid and the window is running.
  if (window->confirmed == 0u || window->cursor < 0 || !core::IsServiceBusy(window.address()) ||
      UiPanelClose(PauseWindowPanel(window)) == 0u) {
    return kPauseInMenu;
  }
  switch (window->cursor) {
    case 0:
      return kPauseResume;
    case 1: {
      // Item 1 depends on the mode: 1 asks about quitting, 3 marks the stage event, and any other
      // mode just resumes.
      const int32_t mode = GetFrontEndMode();
      if (mode == kFrontEndQuitMode) return kPauseAskQuit;
      return mode == kFrontEndMarkMode ? kPauseMarkStageEvent : kPauseResume;
    }
    case 2:
      return kPauseStartOptions;
    case 3:
      return kPauseStartRankings;
    case 4:
      return kPauseStartRequest;
    case 5:
      return kPauseAskRestart;
    default:
      return kPauseInMenu;
  }
}

void PauseWindowInput() {
  const PauseWindowPtr window = Window();
  // A confirmation lasts only until the next input step, so the menu step has to pick it up before
  // then.
  window->confirmed = 0u;
  // Points into the window itself, so StepMenuCursor moves the real cursor.
  const GuestPtr<be_i32> cursor(window.address() + offsetof(PauseWindow, cursor));
  // Each step moves one item at most, so this ends within the six items.
  for (int32_t steps = 0; steps < kPauseItemCount; ++steps) {
    // Confirm is read only when the cursor did not step. After a step onto a disabled item the
    // loop steps again: with item 1 disabled, a move down from 0 goes on to 2.
    if (tasks::StepMenuCursor(cursor, kLastPauseItem, 0) == 0) {
      if (tasks::FindConfirmPress() != kNoSource) {
        tasks::PlayConfirmSound();
        window->confirmed = 1u;
      }
      return;
    }
    const int32_t item = window->cursor;
    // The range tests come first because the cursor indexes disabled.
    if (item < 0 || item > kLastPauseItem || window->disabled[item] == 0) {
      tasks::PlayCursorSound();
      return;
    }
  }
}

void ConstructPauseMenu() {
  const PauseMenuPtr menu = Menu();
  core::ConstructService(menu.address());
  // Set after ConstructService, here and for the window, so the class's own table is what remains.
  menu->base.class_table = kPauseMenuClass.address();
  const PauseWindowPtr window = PauseMenuWindow(menu);
  core::ConstructService(window.address());
  window->base.class_table = kPauseWindowClass.address();
  // The handles start empty, so a teardown before any panel was opened finds no leftover values in
  // them.
  window->panel.frame = scene::SceneObjectHandle();
  window->panel.highlight = scene::SceneObjectHandle();
  ConstructUiTextStrip(PauseMenuDisplay(menu));
  UiLabelSetConstruct(PauseMenuDialog(menu));
}

void InitPauseMenu() {
  ConstructPauseMenu();
  // Registered after construction, so the exit handler finds a menu that has been built.
  crt::atexit(GuestAddressOf<&ExitPauseMenu>());
}

void ExitPauseMenu() { DestructPauseMenu(Menu()); }

}  // namespace korvend::ui
