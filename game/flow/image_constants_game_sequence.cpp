#include "game/flow/game_sequence_task.h"

namespace korvend::flow {

// Every step stays idle until its handler is written into the table.
ImageConstant<std::array<be_u32, kGameStepCount>> GameStepTable{"GameStepTable", PinnedAt{0x8201E208}, {}};

}  // namespace korvend::flow
