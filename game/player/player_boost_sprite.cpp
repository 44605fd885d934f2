/*
 * Queues a translucent sprite callback for a record whose kPlayerStatus flag is set. It builds the
 * sprite's transform on the matrix stack, submits it, and then queues a block that names the draw
 * routine and its capture record. Only a local player's sprite gets the grow_a shift and the
 * effect_size scale. The matrix stack and the sprite byte parameter are shared state, so both are
 * put back before returning.
 */
#include "game/player/player_boost_sprite.h"

#include "game/camera/effects/captured_frame_sprite.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/player/image_constants_player_special.h"
#include "game/sprites/sprite_draw_params.h"
#include "game/sprites/sprite_requests.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/record_layout.h"

namespace korvend::player {
namespace {

constexpr uint32_t kDefaultSpriteByte = 16;

// The sprite queue's callback block: the routine, its capture record
// (+968..+983 of the record), drawn translucent, and the depth to sort by.
struct BoostSpriteBlock {
  be_u32 routine;
  be_u32 capture;
  be_u32 translucent;
  be_f32 depth;
};
KORVEND_RECORD_SIZE(BoostSpriteBlock, 16);

}  // namespace

void DrawPlayerBoostSprite(RecordPtr record) {
  PlayerRecord& r = *record;
  if ((r.flags & kPlayerStatus) == 0) return;
  r.special_values[1] = r.grow_b;
  GuestStackScratch scratch(sizeof(BoostSpriteBlock));
  auto* block = scratch.as<BoostSpriteBlock>();
  block->routine = GuestAddressOf<&camera::DrawCapturedFrameEffect>();
  // This address points into the player record itself, not to a copy made here.
  block->capture = GuestPtrTo(&r.special_model).address();
  block->translucent = 1;
  block->depth = *kBoostSpriteDepth;
  const bool main_player = (r.flags & kPlayerLocal) != 0;
  math::MatrixPushIdentity();
  if (main_player) math::MatrixTranslate(*math::kZero, *math::kZero, r.grow_a);
  math::MatrixMultiply(GuestPtrTo(&r.model_matrix[0]));
  // The angle is the spin rate times effect_radius, negated, so it grows in step with that field.
  math::MatrixRotateZ(-(r.motion_params.words[kBoostSpinRate] * r.effect_radius));
  if (main_player) math::MatrixScale(r.effect_size, r.effect_size, r.effect_size);
  math::MatrixSubmitTop();
  // The mask keeps the low eight bits, so 300 would be passed as 44.
  sprites::SpriteSetParamByteA(static_cast<uint32_t>(int32_t{r.effect_base}) & 0xFFu);
  sprites::QueueSpriteCallback(scratch.address());
  sprites::SpriteSetParamByteA(kDefaultSpriteByte);
  math::MatrixPop();
}

}  // namespace korvend::player
