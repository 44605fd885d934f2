#pragma once
// What the stage events call of the three-choice prompt: open it, stop it
// (task 46's exit), read and clear the answer, and whether the prompt is
// shown at all for this game.

#include <cstdint>

namespace korvend::ui {

// Opens the prompt unless it is suppressed.
void ChoicePromptStart();
void ChoicePromptStop();
// 1 when the game's course row is 5 or 13: no prompt is shown.
uint32_t ChoicePromptIsSuppressed();
// -1 while the choice menu runs (its panel still closing after the answer
// included) and when nothing was confirmed; else the answer 0, 1 or 2.
int32_t ChoicePromptGetChoice();
// Answer 0, nothing confirmed; the guest address of the answer word.
uint32_t ChoicePromptResetChoice();

}  // namespace korvend::ui
