#include "game/flow/game_sequence_task.h"

namespace korvend::flow {

// The handler of each step by guest address; 1, 3, 4 and 12 stay idle.
ImageConstant<std::array<be_u32, kGameStepCount>> GameStepTable{
    "GameStepTable",
    PinnedAt{0x8201E208},
    {
        be_u32{0x821D7FE0},  // 0 player setup
        be_u32{0},
        be_u32{0x821D8140},  // 2 restart
        be_u32{0},
        be_u32{0},
        be_u32{0x821D6EB0},  // 5 selection 'MSEL'
        be_u32{0x821D8340},  // 6 stage load
        be_u32{0x821D7050},  // 7 stage start
        be_u32{0x821D8708},  // 8 play
        be_u32{0x821D72A0},  // 9 objective gate
        be_u32{0x821D8818},  // 10 decision 'GSCT'
        be_u32{0x821D88B0},  // 11 game over 'GSGO'
        be_u32{0},
        be_u32{0x821D73B0},  // 13 scene-layer wait
        be_u32{0x821D89C8},  // 14 name entry, task 49
        be_u32{0x821D74C8},  // 15 variant display
        be_u32{0x821D75F0},  // 16 'SPWD'
        be_u32{0x821D8A70},  // 17 end sequence
    }};

}  // namespace korvend::flow
