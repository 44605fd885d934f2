/*
 * Writes the parameter block inside the shared queue state, which later requests read. The setters
 * store their values without queueing anything, so they must be called before the draw they are
 * meant for.
 */
#include "game/sprites/sprite_draw_params.h"

#include "game/sprites/sprite_queue.h"

namespace korvend::sprites {

uint32_t SpriteComputeDrawFlags(uint32_t mask) {
  SpriteQueueState& queue = *gSpriteQueueState;
  uint32_t enabled = 0;
  for (int32_t pass = 0; pass < kSpritePassCount; ++pass) {
    if (queue.enable[pass] != 0) enabled |= 1u << pass;
  }
  // With only passes 0 and 2 enabled the packed bits are 0x5, and a mask of 0x6 leaves 0x4, pass 2
  // alone.
  queue.params.pass_mask = enabled & mask;
  return kSpriteQueueStateAddress;
}

uint32_t SpriteGetDrawFlags(uint32_t destination) {
  const uint32_t flags = gSpriteQueueState->params.pass_mask.get();
  if (destination != 0) *GuestRecord<be_u32>(destination) = flags;
  return flags;
}

void SpriteSetBeforeDrawCallback(uint32_t function, uint32_t argument) {
  // A function word of 0 means no hook; DrawSpriteByIdAlt puts in its own pair when both words are
  // 0.
  gSpriteQueueState->params.pre_draw_hook = function;
  gSpriteQueueState->params.pre_draw_arg = argument;
}

void SpriteSetAfterDrawCallback(uint32_t function, uint32_t argument) {
  gSpriteQueueState->params.post_draw_hook = function;
  gSpriteQueueState->params.post_draw_arg = argument;
}

void SpriteSetParamWord(int32_t value) { gSpriteQueueState->params.model_param = value; }

void SpriteSetParamByteA(uint32_t value) { gSpriteQueueState->params.bucket = static_cast<uint8_t>(value); }

void SpriteSetParamByteB(uint32_t value) { gSpriteQueueState->params.near_depth = static_cast<uint8_t>(value); }

void SpriteSetModelStepFlag(uint32_t value) {
  // Only the low byte is kept, so 0x100 stores 0. RegisterSpriteElement reads any non-zero byte as
  // a request for shader option 5.
  gSpriteQueueState->params.model_step_flag = static_cast<uint8_t>(value);
}

}  // namespace korvend::sprites
