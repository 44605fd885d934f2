#pragma once
// The chain counter of one score-board entry: a plate with up to three
// digits shown from a chain's second hit, counting up with each hit with
// milestone cues and overlay effects, its digits fading as the chain timer
// runs out, and an end animation with a result object when the chain ends.

#include "game/score/score_board_work.h"

namespace korvend::score {

enum ChainDisplayState : int32_t {
  kChainIdle = 0,
  kChainCreate = 1,
  kChainRunning = 2,
  kChainEnd = 3,
  kChainVanishing = 4,
};

inline constexpr uint32_t kChainEndCue = 0x10049;

void UpdateChainCounterDisplay(ScoreBoardEntryPtr entry);
// Draws the display while the count option allows and a count is shown.
void DrawChainCounter(ScoreBoardEntryPtr entry);

}  // namespace korvend::score
