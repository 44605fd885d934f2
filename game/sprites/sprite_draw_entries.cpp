/*
 * Turns sprite ids into queue requests: each entry finds the element, queues it in its own way and
 * then clears the hook words. The clearing also happens when nothing was found, so a hook set for
 * a missing sprite can't reach the next one. DrawSpriteSequence works on a table of ids and either
 * draws one or blends two neighbours.
 */
#include "game/sprites/sprite_draw_entries.h"

#include "game/flow/frame_draw_state.h"
#include "game/sprites/sprite_lookup.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_requests.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <bit>
#include <climits>
#include <cmath>

namespace korvend::sprites {
namespace {

constexpr uint32_t kNoSprite = 0xFFFFFFFF;

void ClearHooks() {
  SpriteDrawParams& params = gSpriteQueueState->params;
  params.post_draw_hook = 0u;
  params.pre_draw_hook = 0u;
}

// The element of the id, or 0; a missing one goes to the (silent) debug
// print.
uint32_t ElementOf(uint32_t id) {
  // The -1 id means "no sprite" on purpose, so it returns before the lookup and isn't logged as
  // missing.
  if (id == kNoSprite) return 0;
  uint32_t element = FindSpriteElement(id);
  if (element == 0) VELA_LOG("sprites", spdlog::level::debug, "no sprite element: {:08X}", id);
  return element;
}

// |x| split into frame and fraction; the frame saturates like the game's
// float-to-integer conversion and NaN counts as frame 0.
int32_t SequenceFrame(float x, float* fraction) {
  float whole = 0.0f;
  *fraction = std::isnan(x) ? 0.0f : std::modf(std::fabs(x), &whole);
  // Values from 2^31 up, infinity included, don't fit an int32_t, so they are caught before the
  // cast.
  if (whole >= 2147483648.0f) return INT32_MAX;
  return static_cast<int32_t>(whole);
}

}  // namespace

void DrawSpriteById(uint32_t id) {
  uint32_t element = ElementOf(id);
  if (element != 0) SpriteQueueElement(id, element);
  ClearHooks();
}

void DrawSpriteByIdVariant(uint32_t id) {
  uint32_t element = ElementOf(id);
  if (element != 0) SpriteQueueElementVariant(id, element);
  ClearHooks();
}

void DrawSpriteByIdAlt(uint32_t id, uint32_t variant, float alpha) {
  uint32_t element = ElementOf(id);
  if (element != 0) {
    SpriteDrawParams& params = gSpriteQueueState->params;
    // One hook set by the caller is enough to keep the defaults out, and `alpha` then has no
    // effect.
    if (params.pre_draw_hook == 0u && params.post_draw_hook == 0u) {
      // Hook arguments are 32-bit words, so the float travels as its bit pattern, not as a
      // converted integer.
      uint32_t alpha_bits = std::bit_cast<uint32_t>(alpha);
      params.pre_draw_hook = GuestAddressOf<&flow::ApplyFragmentParamAlpha>();
      params.pre_draw_arg = alpha_bits;
      params.post_draw_hook = GuestAddressOf<&flow::ApplyFragmentParamVector>();
      params.post_draw_arg = alpha_bits;
    }
    SpriteQueueElementAlt(id, element, variant);
  }
  ClearHooks();
}

void DrawSpriteByIdInstanced(uint32_t id, uint32_t matrices, int32_t count) {
  uint32_t element = ElementOf(id);
  if (element != 0) QueueSpriteModelInstances(id, element, matrices, count);
  ClearHooks();
}

void DrawSpriteSequence(uint32_t ids, int32_t count, float x) {
  if (ids != 0 && count == 1) {
    DrawSpriteById(GuestRecord<be_u32>(ids)->get());
  } else if (ids != 0 && count > 1) {
    float fraction = 0.0f;
    int32_t frame = SequenceFrame(x, &fraction);
    // With 4 ids, x = -5.25 gives frame 5 and fraction 0.25; 5 % 4 is 1, so id 1 blends into id 2.
    // With x = 3.5, frame 3 blends into id 0.
    if (frame >= count) frame = static_cast<int32_t>(static_cast<uint32_t>(frame) % static_cast<uint32_t>(count));
    int32_t next = frame + 1 >= count ? 0 : frame + 1;
    const be_u32* table = GuestRecord<be_u32>(ids);
    QueueSpriteElementBlend(table[frame].get(), table[next].get(), fraction);
  }
  // A null table or a count below 1 queues nothing but still gets here, so its hooks are dropped
  // as well.
  ClearHooks();
}

}  // namespace korvend::sprites
