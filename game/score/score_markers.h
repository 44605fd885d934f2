#pragma once
// The floating score markers: the node manager drops one where a player
// scored; it drifts with a reference point, is drawn at its projected
// screen point (hidden behind the view, too low or behind collision
// geometry from the player) and frees itself when its animation ends.

#include "game/score/score_board_work.h"

#include "generated/default/be.h"

#include <cstdint>

namespace korvend::score {

inline constexpr uint32_t kScoreMarkerDescFlag = 0x4000000;
inline constexpr uint32_t kScoreMarkerDriftPoint = 4;

// AddScoreBoardMarker: takes the lowest free marker for player 0 or 1 at
// `position`; 1 when taken, 0 without the score board, for another player or
// with all 40 in use. The object is made by the next update.
int32_t AddScoreMarker(int32_t player, GuestPtr<be_f32> position, uint8_t style);
void UpdateScoreMarkers(ScoreBoardWorkPtr work);

}  // namespace korvend::score
