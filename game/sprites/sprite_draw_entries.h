#pragma once
// The draw entries: look a sprite element up by id and queue it. An id of
// -1, or one that names no loaded element, queues nothing. Every entry ends
// by clearing the queue's two hook words (not their arguments), so hooks set
// before a draw apply to that one sprite.

#include <cstdint>

namespace korvend::sprites {

// Kind 0 under the current model-view.
void DrawSpriteById(uint32_t id);
// Kind 1 under the current model-view.
void DrawSpriteByIdVariant(uint32_t id);
// Kind 0 drawn with sub-pass 8 (variant non-zero) or 4. Without hooks of the
// caller, the sprite draws with `alpha` as the fragment parameter's fourth
// component.
void DrawSpriteByIdAlt(uint32_t id, uint32_t variant, float alpha);
// Kind 0 under `count` caller matrices at `matrices`.
void DrawSpriteByIdInstanced(uint32_t id, uint32_t matrices, int32_t count);
// One frame of a sequence of `count` ids at `ids`: frame |x| blended into
// the next (the last into the first) by the fraction of |x|; frames past the
// end wrap. A single id draws as DrawSpriteById; x NaN is frame 0.
void DrawSpriteSequence(uint32_t ids, int32_t count, float x);

}  // namespace korvend::sprites
