#include "game/sprites/sprite_queue_reset.h"

#include "game/sprites/sprite_package_table.h"

namespace korvend::sprites {

void SpriteResetQueue() { InitSpriteDrawState(); }

}  // namespace korvend::sprites
