#pragma once
// The bursts' draw: each particle of a record as one camera-facing textured
// quad of the sprite batch, taken into view space through the designated
// view and the record's transform, culled and faded near the eye; and the
// three spark sprites of a model cluster.

#include "game/effects/sprite_batch_records.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::camera {

// The batch command each particle's draw fills and queues.
extern GuestGlobal<effects::SpriteBatchCommand> gSpriteDrawRequest;

// 1, after drawing what fits; nothing without a record of the table or a
// kind config (0 then). Particles whose frame names no entry of the kind
// are skipped (logged once per kind).
uint32_t DrawBurstParticleSprites(int32_t index);
// Clusters of object type 0 and 1: spark sprite k at slot k's position and
// angles, in slot order; types 2 and 3 have none.
void DrawModelClusterSparks(uint32_t object);
void DrawModelClusterSparksEntry(uint32_t object);

}  // namespace korvend::camera
