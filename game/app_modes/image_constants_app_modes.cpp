#include "game/app_modes/app_mode_record.h"

namespace korvend::app_modes {
namespace {

// The enter handlers sit at pinned code addresses; modes 2, 3, 6, 11 and 12
// have none.
constexpr std::array<uint32_t, kModeCount> kEnterHandlers = {
    0x821E1A80,  // 0 EnterStageControllerMode
    0x821E1C98,  // 1 EnterPassToMode5
    0,          0,
    0x821E1AA8,  // 4 EnterStagePlaybackMode
    0x821E1B08,  // 5 EnterPackageWaitMode
    0,
    0x821E1BA0,  // 7 EnterGameplayMode
    0x821E1BF8,  // 8 EnterPassToMode1
    0x821E1BF8,  // 9 EnterPassToMode1
    0x821E1C48,  // 10 EnterErrorMessageMode
    0,          0,
    0x821E1CE8,  // 13 EnterMode13
    0x821E1D98,  // 14 EnterFrontEndTaskMode
    0x821E1E00,  // 15 EnterForwardModeB
    0x821E1DB8,  // 16 EnterForwardModeA
};

AppModeTableArray MakeAppModeTable() {
  AppModeTableArray table{};
  for (int32_t mode = 0; mode < kModeCount; ++mode) table[mode].enter_handler = kEnterHandlers[mode];
  return table;
}

}  // namespace

ImageConstant<AppModeTableArray> AppModeTable{"AppModeTable", PinnedAt{0x825370D8}, MakeAppModeTable()};

}  // namespace korvend::app_modes
