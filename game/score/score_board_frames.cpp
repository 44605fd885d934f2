/*
 * Counts requested score board frames in one total, whatever entry is named, until cleared.
 */
#include "game/score/score_board_frames.h"

namespace korvend::score {
namespace {
uint32_t gFramesAsked = 0;
}  // namespace

void AddScoreBoardFrame(int32_t /*entry*/) { ++gFramesAsked; }

uint32_t ScoreBoardFramesAsked() { return gFramesAsked; }
void ClearScoreBoardFramesAsked() { gFramesAsked = 0; }

}  // namespace korvend::score
