#pragma once
// Plays stage 0 as an unmarked stage while it lives, for fixtures whose
// cases drive the unmarked stages' paths on stage 0's data; the stage
// table's mark comes back afterwards.

#include "game/flow/image_constants_game_state.h"

namespace korvend::test {

class UnmarkedStageZero {
 public:
  UnmarkedStageZero() : mark_((*flow::StageFlagTable)[0]) { (*flow::StageFlagTable)[0] = 0; }
  ~UnmarkedStageZero() { (*flow::StageFlagTable)[0] = mark_; }
  UnmarkedStageZero(const UnmarkedStageZero&) = delete;
  UnmarkedStageZero& operator=(const UnmarkedStageZero&) = delete;

 private:
  uint8_t mark_;
};

}  // namespace korvend::test
