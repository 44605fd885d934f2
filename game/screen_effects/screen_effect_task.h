#pragma once
// Task 26, the full-screen effect service. Callers queue requests by kind;
// each update ages the running entries, merges the new ones and orders them
// by their kind's layer (an idle kind-0 entry runs when nothing else does).
// The task's draw handler draws the screen fade (kind 31); the effect pass
// that the frame runs after the scene draws every other kind and ends with
// the final copy of render-target entry 0 to the display.

#include <cstdint>

#include "game/screen_effects/screen_effect_records.h"

namespace korvend::screen_effects {

// Task 26 in group 13 with its four handlers.
void CreateScreenEffectTask();
void InitScreenEffectTask(uint32_t work);
void UpdateScreenEffectTask(uint32_t work);
void DrawScreenEffectTask(uint32_t work);
void ExitScreenEffectTask(uint32_t work);

// Task 26's work area, 0 when it does not run.
uint32_t ScreenEffectWorkArea();

// The request into the entry: a lifetime of at least 1, the kind's program
// names from the running task, and kind 6's state words reset.
void StoreScreenEffectEntry(uint32_t entry, uint32_t request, uint32_t state);
// 1 when queued (appended, or over a pending entry of the same kind); 0
// without task 26 or for a kind outside 1..37; -1 when eight are pending.
// While a kind-26 or kind-29 request is pending the caller's request is set
// to one frame.
int32_t SubmitScreenEffect(uint32_t request);
// The screen fade from `start` to `end` colour over `frames`, drawn with
// `value`: SubmitScreenEffect's result.
int32_t PostScreenEffect(uint32_t start, uint32_t end, int32_t frames, int32_t value);

// The frame's effect pass over task 26's work area; nothing without it.
// The game also calls it DrawScreenEffectsLayer.
void RunScreenEffectPass();
void DrawScreenEffectPass(uint32_t work);
// Entry 0's image (the source target) over the display, unless a routine
// presented the frame already: 1 when drawn.
uint32_t DrawScreenEffectSource(uint32_t work);

}  // namespace korvend::screen_effects
