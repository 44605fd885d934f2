#pragma once
// The result boards' animated panels. Each panel slot (a side slot of the
// activity body: 1 + player the first panels, 3 + player the second, 5
// the looping mark on the player's own panel) runs a small machine: intro,
// loop until the board's ending word is set, outro, destroyed. The boards'
// members differ in which panels they step and what their first panels'
// creation also does.

#include "game/scene/scene_object_records.h"

#include <cstdint>

namespace korvend::figures {

inline constexpr int32_t kFirstPanelSlot = 1;
inline constexpr int32_t kSecondPanelSlot = 3;
inline constexpr int32_t kExtraObjectSlot = 5;
inline constexpr int32_t kRankObjectSlot = 6;

// The cues of the second panels (for the player's own column) and of the
// stage result's appearance (plain and under game flag 30).
inline constexpr uint32_t kCueResultWin = 0x1010D;
inline constexpr uint32_t kCueResultDraw = 0x1010A;
inline constexpr uint32_t kCueResultLose = 0x1010C;
inline constexpr uint32_t kCueStageResult = 0x1006D;
inline constexpr uint32_t kCueStageResultFlag30 = 0x100EB;
// A ratio at or above this counts as a good result.
inline constexpr int32_t kGoodResultRatio = 70;

// A result object of the panel model at `handle` (set up again when it
// exists) showing node `node_name` on `layer`, looping or not.
void SetupResultObject(scene::SceneHandlePtr handle, uint32_t node_name, float layer, bool looping);

// Side slot `slot` (1 to 6) of the body: its handle, and its state word.
scene::SceneHandlePtr ResultSlotHandle(uint32_t body, int32_t slot);
uint32_t ResultSlotState(uint32_t body, int32_t slot);

// The panel board's members: the player's own panel (mode 0), and both
// players' four panels with the mark (modes 1 and 2).
void UpdateSinglePanel(uint32_t body);
void UpdateTwinPanels(uint32_t body);
// The stage result's members: as above, and when the first panels come up
// the appearance cue, in front-end mode 1 the overlay's entry and, at a
// ratio of 70 or more, the good-result counter.
void UpdateStageResultPanel(uint32_t body);
void UpdateStageResultTwinPanels(uint32_t body);

}  // namespace korvend::figures
