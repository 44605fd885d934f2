#pragma once
// What the screens do to their panels around the panels' own steps: close
// or reset, empty or destroy the two scene objects, and count a notice
// panel's frames down.

#include "game/ui/ui_panel.h"
#include "generated/default/be.h"

namespace korvend::ui {

// A panel closed, or reset when it refuses.
void CloseOrResetPanel(UiPanelPtr panel);
// Empties a panel's two scene handles (constructors) or destroys its
// objects, highlight first (destructors).
void ClearPanelHandles(UiPanelPtr panel);
void DestroyPanelObjects(UiPanelPtr panel);
// One frame of a notice that blocks input: a confirm press shortens it to
// this frame; once `frames` runs out it is -1 and the panel closes.
void CountDownNotice(be_i32& frames, UiPanelPtr panel);

}  // namespace korvend::ui
