/*
 * Defines the single module record, pinned at its fixed guest address.
 */
#include "game/figures/rig_data/sprite_rig_module.h"

namespace korvend::figures {

GuestGlobal<SpriteRigModule> gSpriteRigModule{"SpriteRigModule", PinnedAt{kSpriteRigModuleAddress}};

}  // namespace korvend::figures
