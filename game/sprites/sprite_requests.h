#pragma once
// The queue routines: each request becomes one draw record of the sprite
// draw queue, with a snapshot of the model-view (or the caller's matrices),
// the light set, bank mode, bucket, pass mask and hooks, a view-space depth
// to sort by, and links into the pass lists. Nothing is drawn here. A kind
// whose enable byte is 0 queues nothing.

#include "generated/default/be.h"

#include <cstdint>

namespace korvend::sprites {

// Kind 0, the element replayed from its display lists, under the current
// model-view; into the alternate lists while they are selected.
void SpriteQueueElement(uint32_t id, uint32_t element);
// Kind 1, the element drawn from its buffers, under the current model-view;
// into the alternate lists while they are selected.
void SpriteQueueElementVariant(uint32_t id, uint32_t element);
// Kind 1 blending element A into element B by `weight`; queued while A
// exists and either is in view.
void QueueSpriteElementBlend(uint32_t id_a, uint32_t id_b, float weight);
// Kind 0 drawn with sub-pass 8 (variant non-zero) or 4 instead of 1.
void SpriteQueueElementAlt(uint32_t id, uint32_t element, uint32_t variant);
// Kind 0 under `count` caller matrices (64 bytes each, at most 8) at
// `matrices`; tested in view under the first.
void QueueSpriteModelInstances(uint32_t id, uint32_t element, uint32_t matrices, int32_t count);
// Kind 2, one group of ten descriptor words.
void SpriteQueueBillboard(uint32_t descriptor);
// Kind 4, a sprite vertex batch block of seven words, linked into primary
// list `list` (0..255) whatever the pass mask says.
void QueueSpriteBatchRecord(uint32_t block, uint32_t list);
// Kind-4 records queued one after another into one primary list, each as
// QueueSpriteBatchRecord queues it; whether the list takes its nodes from
// the pool is looked at once, when the run starts.
struct SpriteBatchRecordRun {
  uint32_t list;
  bool pool_nodes;
};
SpriteBatchRecordRun StartSpriteBatchRecords(uint32_t list);
// QueueSpriteBatchRecord for the run's list with the block's seven words
// in host memory.
void QueueRunSpriteBatchRecord(const SpriteBatchRecordRun& run, const be_u32* words);
// Kind 5, a draw function with its argument (block +0, +4), translucent
// when block +8 is non-zero, at depth block +12.
void QueueSpriteCallback(uint32_t block);

}  // namespace korvend::sprites
