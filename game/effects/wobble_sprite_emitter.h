#pragma once
// The wobble sprite emitter: every visible particle of a record one facing
// quad with the definition's image in texture set 0 and a small offset per
// corner in set 1, either the sines of the particle's wobble vectors or
// random jitter, scaled by the definition's amplitude (the fragment program
// bends the image by it). The quads' colour is alpha alone.

#include <cstdint>

namespace korvend::effects {

// The draw routine of a record index and its second entry; always 1.
int32_t DrawWobbleSprites(int32_t record_index);
int32_t DrawWobbleSpritesEntry(int32_t record_index);

// Both coordinate sets of one quad: set 0's stream address sits at
// `texcoord_slot`, set 1's after it. Reseeds the random sequence while the
// game is paused. An image id without a bank entry writes nothing and
// answers false.
bool WriteWobbleTexCoords(uint32_t texcoord_slot, uint32_t image_id, uint32_t wobble, uint32_t definition);

}  // namespace korvend::effects
