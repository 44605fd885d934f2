#pragma once
// The three-choice prompt a stage event opens: an outer service that runs
// the choice menu (a panel with three lines and a cursor) and shows a text
// strip while the answer is open, and closes the menu's panel once the
// answer is taken. Its calls are in choice_prompt_calls.h.

#include "game/core/service_object.h"
#include "game/ui/ui_panel.h"
#include "game/ui/ui_text_members.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::ui {

inline constexpr int32_t kChoiceLastLine = 2;

struct ChoiceMenu {
  core::ServiceObject base;
  be_i32 cursor;     // the answer, 0..2
  be_u32 confirmed;  // 1 once the answer was taken
  UiPanel panel;
};
KORVEND_RECORD_SIZE(ChoiceMenu, 120);
KORVEND_FIELD_AT(ChoiceMenu, cursor, 76);
KORVEND_FIELD_AT(ChoiceMenu, confirmed, 80);
KORVEND_FIELD_AT(ChoiceMenu, panel, 84);

enum ChoicePromptState : int32_t {
  kChoicePromptClear = 0,
  kChoicePromptOpen = 1,
  kChoicePromptWaiting = 2,
  kChoicePromptClosing = 3,
};

struct ChoicePrompt {
  core::ServiceObject base;
  be_i32 state;
  ChoiceMenu menu;
  UiTextStrip strip;
};
KORVEND_RECORD_SIZE(ChoicePrompt, 296);
KORVEND_FIELD_AT(ChoicePrompt, state, 76);
KORVEND_FIELD_AT(ChoicePrompt, menu, 80);
KORVEND_FIELD_AT(ChoicePrompt, strip, 200);

using ChoicePromptPtr = GuestPtr<ChoicePrompt>;
using ChoiceMenuPtr = GuestPtr<ChoiceMenu>;

extern GuestGlobal<ChoicePrompt> gChoicePrompt;  // 0x825B94B0

inline ChoiceMenuPtr PromptMenu(ChoicePromptPtr prompt) {
  return ChoiceMenuPtr(prompt.address() + offsetof(ChoicePrompt, menu));
}
inline UiTextStripPtr PromptStrip(ChoicePromptPtr prompt) {
  return UiTextStripPtr(prompt.address() + offsetof(ChoicePrompt, strip));
}
inline UiPanelPtr MenuPanel(ChoiceMenuPtr menu) { return UiPanelPtr(menu.address() + offsetof(ChoiceMenu, panel)); }

void ChoicePromptConstruct(ChoicePromptPtr prompt);  // 0x82159250
// Class steps of the prompt.
void ChoicePromptDelete(ChoicePromptPtr prompt, uint32_t flags);
uint32_t ChoicePromptInit(ChoicePromptPtr prompt);
// States 0-3; 1 once the menu has ended after the answer.
uint32_t ChoicePromptRun(ChoicePromptPtr prompt);
uint32_t ChoicePromptFinish(ChoicePromptPtr prompt);
// State 2's step: 3 once an answer was taken and the menu's panel accepted
// its close; otherwise the state as it is.
int32_t ChoicePromptCheckAnswer(ChoicePromptPtr prompt);

// Class steps of the choice menu.
uint32_t ChoiceMenuInit(ChoiceMenuPtr menu);
// The input while the panel is open; 1 once it has closed.
uint32_t ChoiceMenuRun(ChoiceMenuPtr menu);
// Up and down move the cursor within 0..2 (no wrap); otherwise a confirm
// takes the answer.
void ChoiceMenuInput(ChoiceMenuPtr menu);
uint32_t ChoiceMenuFinish(ChoiceMenuPtr menu);
void ChoiceMenuDraw(ChoiceMenuPtr menu);

// Its row of the initialiser table and the exit stub.
void InitChoicePromptRow();  // 0x824FA820
void ExitChoicePrompt();     // 0x82501138

}  // namespace korvend::ui
