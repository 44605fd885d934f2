/*
 * Starting the load sets the ready byte at once, and the loading query answers its inverse.
 */
#include "game/play/sprite_rig_data.h"

namespace korvend::play {

GuestGlobal<SpriteRigData> gSpriteRigData{"SpriteRigData"};

void BeginSpriteRigDataLoad() { gSpriteRigData->ready = 1; }

uint32_t IsSpriteRigDataLoading() { return gSpriteRigData->ready == 0 ? 1u : 0u; }

}  // namespace korvend::play
