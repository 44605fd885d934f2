#pragma once
// The five rows of the ranking display: filled from a window of the shown
// table, released, and placed and animated every frame.

#include "game/figures/rankings/variant_display_work.h"
#include "game/scene/scene_object_records.h"

#include <cstdint>

namespace korvend::figures {

// The handle of one of a row's objects inside the work at `work`.
scene::SceneHandlePtr RowObjectHandle(uint32_t work, const RowObject& object);
// Sets up one of the display's objects from a fresh description (model,
// layer, the loop flag when `looping`) and selects its node.
void SetUpRankingObject(scene::SceneHandlePtr handle, uint32_t model, uint32_t node, float layer, bool looping);

// Corrects the window (first below 0 gives 0..5, last above 19 gives
// 15..19), then fills up to five rows from it; only the rank view marks
// the highlighted entry's row.
void BuildScoreRows(uint32_t work);
// Destroys the objects of every row in use and clears its state words,
// entry index and in-use bit; the highlight bit stays.
void ReleaseScoreRows(uint32_t work);
// Places every row in use by its index and the scroll, sets up its figure,
// badge and frame, plays the in-animation for rows whose entry is new (one
// cue a pass), fades them, advances them, then keeps the rows' entries.
void UpdateScoreRows(uint32_t work);

}  // namespace korvend::figures
