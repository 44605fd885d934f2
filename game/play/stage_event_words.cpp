/*
 * Defines the four words at their pinned address and zeroes them together.
 */
#include "game/play/stage_event_words.h"

namespace korvend::play {

GuestGlobal<std::array<be_u32, 4>> gStageEventWords{"StageEventWords", PinnedAt{0x84A3E774}};

void ClearStageEventWords() { *gStageEventWords = {}; }

}  // namespace korvend::play
