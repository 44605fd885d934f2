/*
 * Returns the sprite queue to an empty state, at start-up through SpriteResetQueue and for each
 * frame through SpriteResetDrawParams. The queue must be constructed first, because its lists are
 * released by virtual calls.
 */
#include "game/sprites/sprite_queue_reset.h"

#include "game/sprites/sprite_lists.h"
#include "game/sprites/sprite_package_table.h"
#include "game/sprites/sprite_queue.h"
#include "generated/default/guest_class.h"

#include <cstring>

namespace korvend::sprites {
namespace {

void ReleaseAndClear(SpriteList& list) {
  CallVirtual(GuestPtrTo(&list).address(), kSpriteListReleaseSlot);
  SpriteListClear(list);
}

}  // namespace

void SpriteResetDrawParams() {
  SpriteQueueState& queue = *gSpriteQueueState;
  SpriteDrawParams& params = queue.params;
  params.pass_mask = 1u;
  params.bucket = kDefaultSpriteBucket;
  // Copied before the clearing below, or the finished frame's counters would be lost.
  queue.previous_stats = queue.current_stats;
  queue.current_stats = SpriteDrawStats{};
  params.near_depth = 0;
  params.flag_26 = 0;
  params.model_param = -1;
  params.use_alt_lists = 0;
  params.model_step_flag = 0;
  params.offscreen_active = 0;
  for (int32_t k = 0; k < kSpriteListCount; ++k) {
    ReleaseAndClear(queue.primary_lists[k]);
    ReleaseAndClear(queue.alternate_lists[k]);
  }
  queue.records_used = 0;
  // Comes after all lists are emptied; a list still holding nodes would share them with whoever is
  // given them next.
  ClearSpriteNodePool();
  params.pre_draw_hook = 0u;
  params.post_draw_hook = 0u;
  ResetSpriteQueueDrops();
}

void SpriteResetQueue() {
  SpriteQueueState& queue = *gSpriteQueueState;
  std::memset(queue.enable, 1, sizeof(queue.enable));
  queue.previous_stats = SpriteDrawStats{};
  SpriteResetDrawParams();
  InitSpriteDrawState();
}

}  // namespace korvend::sprites
