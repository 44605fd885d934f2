#pragma once
// The scene layer's frame timelines: update handlers that show items and
// drive the slot bank, and a draw handler, as stateless functions of the
// layer frame (the same frame always gives the same result, also when the
// time runs backwards).

#include "game/stage/scene_layer/scene_layer_accessors.h"

#include <cstdint>

namespace korvend::scene {

// The layer time truncated toward zero; saturating, NaN the most negative.
int32_t GetSceneLayerFrame();

// Timeline T1 with the first item group (5, 6, 8) and the second (4, 7).
void UpdateLayerTimelineA(GuestPtr<stage::SceneLayerWork> work);
// Timeline T1 with the first item group (6, 7, 9) and the second (5, 8).
void UpdateLayerTimelineB(GuestPtr<stage::SceneLayerWork> work);
// Timeline T2: the bank's slot by frame range, off outside them.
void UpdateLayerBankTimeline(GuestPtr<stage::SceneLayerWork> work);
// Draws sprite 0x150027 while the frame is in [361, 620].
void DrawLayerTimedSprite(GuestPtr<stage::SceneLayerWork> work);

}  // namespace korvend::scene
