#include "game/score/guest_lists.h"

#include "game/score/score_board_stats.h"

namespace korvend::score {

std::span<const GuestFunctionDef> ScoreGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x82224980, GetScoreBoardStatB),
  };
  return functions;
}

}  // namespace korvend::score
