/*
 * Zeroes all 1152 bytes of the scene bank module record.
 */
#include "game/play/scene_data_bank.h"

namespace korvend::play {

GuestGlobal<SceneBankModule> gSceneBankModule{"SceneBankModule", PinnedAt{0x83C50B38}};

void ResetSceneDataBank() { gSceneBankModule->fill(0); }

}  // namespace korvend::play
