/*
 * Runs a prompt as two nested services. The outer one clears the old answer, starts the menu and
 * then the text strip, and waits; the menu's own run step reads the input and leaves cursor and
 * confirmed in its record. The outer service polls those two words, asks the panel to close, and
 * is done when the menu service is no longer busy. Callers outside read the answer from the same
 * words after that.
 */
#include "game/ui/choice_prompt.h"

#include "game/core/service_manager.h"
#include "game/core/system_state.h"
#include "game/flow/game_state.h"
#include "game/memory/memory_api.h"
#include "game/scene/scene_object.h"
#include "game/tasks/input_map.h"
#include "game/tasks/menu_input.h"
#include "game/ui/choice_prompt_calls.h"
#include "game/ui/image_constants_prompt.h"
#include "generated/default/function_table.h"
#include "platform/crt/exit_handlers.h"

namespace korvend::ui {

GuestGlobal<ChoicePrompt> gChoicePrompt{"ChoicePrompt", PinnedAt{0x825B94B0}};

namespace {

constexpr int32_t kBothInputSources = 2;
constexpr int32_t kStripText = 0;
constexpr int32_t kMenuPanelKind = 3;
constexpr int32_t kSuppressedRows[] = {5, 13};

ChoicePromptPtr Prompt() { return ChoicePromptPtr(gChoicePrompt.address()); }

// Starts the service under the generic name unless it is busy.
bool StartServiceIfIdle(uint32_t service) {
  // False for a busy service leaves the prompt in its open state, so the start is tried again on
  // the next run.
  if (core::IsServiceBusy(service)) return false;
  return core::StartService(service, kGenericServiceName.address());
}

}  // namespace

// Menu and strip lie inside the prompt's record and are constructed in place. The panel's two
// handles get a default value here because ChoicePromptDelete destroys them even if the menu was
// not opened.
void ChoicePromptConstruct(ChoicePromptPtr prompt) {
  core::ConstructService(prompt.address());
  prompt->base.class_table = kChoicePromptClass.address();
  const ChoiceMenuPtr menu = PromptMenu(prompt);
  core::ConstructService(menu.address());
  menu->base.class_table = kChoiceMenuClass.address();
  menu->panel.frame = scene::SceneObjectHandle();
  menu->panel.highlight = scene::SceneObjectHandle();
  ConstructUiTextStrip(PromptStrip(prompt));
}

// Takes the parts down in the reverse of their construction: strip, menu, prompt. Bit 0 of flags
// also frees the record; the exit stub passes 0, since the prompt is a global.
void ChoicePromptDelete(ChoicePromptPtr prompt, uint32_t flags) {
  const UiTextStripPtr strip = PromptStrip(prompt);
  scene::DestroySceneObject(TextStripObject(strip));
  core::DestructBaseObject(strip.address());
  const ChoiceMenuPtr menu = PromptMenu(prompt);
  scene::DestroySceneObject(PanelHighlight(MenuPanel(menu)));
  scene::DestroySceneObject(PanelFrame(MenuPanel(menu)));
  core::DestructBaseObject(menu.address());
  core::DestructBaseObject(prompt.address());
  if (flags & 1) core::OperatorDelete(prompt.address());
}

uint32_t ChoicePromptInit(ChoicePromptPtr prompt) {
  prompt->state = kChoicePromptClear;
  tasks::SetInputSources(kBothInputSources);
  UiResetDisplayParams(PromptStrip(prompt));
  PromptStrip(prompt)->text = core::GetLocalizedText(kStripText);
  return 1;
}

uint32_t ChoicePromptRun(ChoicePromptPtr prompt) {
  const ChoiceMenuPtr menu = PromptMenu(prompt);
  uint32_t done = 0;
  switch (prompt->state) {
    case kChoicePromptClear:
      // Cleared before the menu starts, so that ChoicePromptCheckAnswer cannot take an answer left
      // from an earlier prompt.
      menu->cursor = 0;
      menu->confirmed = 0;
      prompt->state = kChoicePromptOpen;
      break;
    case kChoicePromptOpen:
      if (StartServiceIfIdle(menu.address())) {
        core::StartService(PromptStrip(prompt).address(), kChoiceStripName.address());
        prompt->state = kChoicePromptWaiting;
      }
      break;
    case kChoicePromptWaiting:
      prompt->state = ChoicePromptCheckAnswer(prompt);
      break;
    default:
      // The closing state lands here: the prompt outlives the answer until the menu service has
      // ended by itself.
      done = core::IsServiceBusy(menu.address()) ? 0u : 1u;
      break;
  }
  // The strip shows only while the answer is open.
  if (prompt->state != kChoicePromptWaiting) core::StopService(PromptStrip(prompt).address());
  return done;
}

int32_t ChoicePromptCheckAnswer(ChoicePromptPtr prompt) {
  const ChoiceMenuPtr menu = PromptMenu(prompt);
  if (menu->confirmed == 0u || menu->cursor < 0) return prompt->state;
  // If the panel does not accept the close, the state stays as it is and the prompt goes on
  // waiting.
  if (!core::IsServiceBusy(menu.address()) || UiPanelClose(MenuPanel(menu)) == 0u) return prompt->state;
  return kChoicePromptClosing;
}

uint32_t ChoicePromptFinish(ChoicePromptPtr prompt) {
  const ChoiceMenuPtr menu = PromptMenu(prompt);
  // Covers a prompt that ends while its menu still runs: the menu then ends through its own run
  // step, once the panel is idle.
  if (core::IsServiceBusy(menu.address())) UiPanelClose(MenuPanel(menu));
  core::StopService(PromptStrip(prompt).address());
  return 1;
}

uint32_t ChoiceMenuInit(ChoiceMenuPtr menu) {
  UiPanelInit(MenuPanel(menu));
  UiPanelOpen(MenuPanel(menu), kMenuPanelKind, 0);
  return 1;
}

uint32_t ChoiceMenuRun(ChoiceMenuPtr menu) {
  UiPanelUpdate(MenuPanel(menu));
  // Once the panel is no longer open the input step is skipped, so confirmed and cursor keep the
  // answer while the panel closes.
  if (UiPanelIsOpen(MenuPanel(menu)) != 0u) {
    ChoiceMenuInput(menu);
    return 0;
  }
  return UiPanelIsIdle(MenuPanel(menu));
}

void ChoiceMenuInput(ChoiceMenuPtr menu) {
  // A confirm holds only until the next input step; closing the panel is what makes it last.
  menu->confirmed = 0;
  if (tasks::StepMenuCursor(GuestPtrTo(&menu->cursor), kChoiceLastLine, 0) != 0) {
    tasks::PlayCursorSound();
  } else if (tasks::FindConfirmPress() != tasks::kNoSource) {
    tasks::PlayConfirmSound();
    menu->confirmed = 1;
  }
}

uint32_t ChoiceMenuFinish(ChoiceMenuPtr menu) {
  UiPanelReset(MenuPanel(menu));
  return 1;
}

void ChoicePromptStart() {
  if (ChoicePromptIsSuppressed() != 0u) return;
  core::StartService(gChoicePrompt.address(), kChoicePromptName.address());
}

void ChoicePromptStop() { core::StopService(gChoicePrompt.address()); }

uint32_t ChoicePromptIsSuppressed() {
  const int32_t row = flow::GetGameValueC();
  for (int32_t suppressed : kSuppressedRows) {
    if (row == suppressed) return 1;
  }
  return 0;
}

int32_t ChoicePromptGetChoice() {
  const ChoiceMenuPtr menu = PromptMenu(Prompt());
  // While the menu is busy its cursor can still move, so no answer is given out before the service
  // has ended.
  if (core::IsServiceBusy(menu.address())) return -1;
  return menu->confirmed != 0u ? menu->cursor.get() : -1;
}

uint32_t ChoicePromptResetChoice() {
  const ChoiceMenuPtr menu = PromptMenu(Prompt());
  menu->cursor = 0;
  menu->confirmed = 0;
  // The cursor lies 80 + 76 = 156 bytes into the prompt, so the result is 0x825B94B0 + 0x9C =
  // 0x825B954C.
  return menu.address() + offsetof(ChoiceMenu, cursor);
}

void InitChoicePromptRow() {
  ChoicePromptConstruct(Prompt());
  crt::atexit(GuestAddressOf<&ExitChoicePrompt>());
}

void ExitChoicePrompt() { ChoicePromptDelete(Prompt(), 0); }

}  // namespace korvend::ui
