/*
 * Runs the layer's full-screen colour fades through a fixed set of slots in the work record. The
 * update advances each slot in use by the frame step and frees it once it passes its duration; the
 * draw then turns the progress ratio of the slots still in use into a colour word. Both passes
 * share the slots, so a fade freed in the update is not drawn afterwards. The update also posts a
 * separate screen-effect request while the layer's request byte is set.
 */
#include "game/stage/scene_layer/screen_fades.h"

#include "game/draw/draw_screen.h"
#include "game/flow/image_constants_timed_effect_draw.h"
#include "game/math/image_constants_math.h"
#include "game/screen_effects/screen_effect_records.h"
#include "game/screen_effects/screen_effect_task.h"
#include "game/stage/scene_layer/image_constants_scene_layer_elements.h"
#include "game/stage/scene_layer/layer_timed_records.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <cstring>

namespace korvend::stage {
namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0x00FFFFFFu;

// The integer part of the product, taken modulo 256.
uint32_t AlphaByte(float fraction) {
  // The value wraps and is not clamped: a product of 300.7 becomes 300 and then 300 - 256 = 44.
  const float product = std::trunc(fraction * *flow::kAlphaScale);
  // Written as a negated comparison so that NaN, which a ratio of 0 / 0 yields, also ends here.
  // Converting NaN or a value beyond the 64-bit range to an integer would be undefined.
  if (!(std::fabs(product) < 9.0e18f)) return 0;
  return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(product)) & 0xFFu);
}

uint32_t ScreenEffectCueWord(LayerWorkPtr work, int32_t word) {
  return *reinterpret_cast<const be_u32*>(work->screen_effect_cue + 4 * word);
}

}  // namespace

// Modes 5 and 7 lose alpha as the ratio grows, 6 and 8 gain it: at 0.25, mode 5 uses 0.75 and mode
// 6 uses 0.25. On false, colour is left as it was.
bool ScreenFadeColour(int32_t mode, float ratio, uint32_t& colour) {
  const float one = *math::kOne;
  switch (mode) {
    case 1: colour = kOpaqueWhite; return true;
    case 3: colour = kOpaqueBlack; return true;
    case 5: colour = AlphaByte(one - ratio) << 24; return true;
    case 6: colour = AlphaByte(ratio) << 24; return true;
    case 7: colour = (AlphaByte(one - ratio) << 24) | kWhite; return true;
    case 8: colour = (AlphaByte(ratio) << 24) | kWhite; return true;
    default: return false;  // 2, 4 and the others hold a slot without drawing
  }
}

void UpdateScreenFadeSlots(LayerWorkPtr work) {
  if (!work) return;
  for (int32_t i = 0; i < kScreenFadeSlots; ++i) {
    ScreenFadeSlot* slot = FadeSlotAt(work, i);
    if (slot->in_use == 0) continue;
    slot->progress = float{slot->progress} + float{work->frame_step};
    // With duration 10 and step 4 the progress runs 4, 8, then 12, which is cut to 10 and frees
    // the slot. A progress exactly equal to the duration keeps it for one more update.
    if (float{slot->progress} > float{slot->duration}) {
      slot->progress = float{slot->duration};
      slot->in_use = 0;
    }
  }
  if (work->request_byte == 0u) return;
  GuestStackScratch scratch(sizeof(screen_effects::ScreenEffectRequest));
  be_u32* words = scratch.as<be_u32>();
  // The request starts from zeros, so the words not filled below go out as 0.
  std::memset(static_cast<void*>(words), 0, sizeof(screen_effects::ScreenEffectRequest));
  words[0] = static_cast<uint32_t>(kLayerScreenEffectKind);
  words[1] = 1;
  words[6] = ScreenEffectCueWord(work, 3);
  words[7] = ScreenEffectCueWord(work, 4);
  words[34] = 0;
  screen_effects::SubmitScreenEffect(scratch.address());
}

void DrawScreenFadeSlots(LayerWorkPtr work) {
  for (int32_t i = 0; i < kScreenFadeSlots; ++i) {
    const ScreenFadeSlot* slot = FadeSlotAt(work, i);
    if (slot->in_use == 0) continue;
    uint32_t colour = 0;
    if (ScreenFadeColour(slot->mode, float{slot->progress} / float{slot->duration}, colour)) {
      draw::DrawItemAtScreen(colour, *kFadeLevel);
    }
  }
}

}  // namespace korvend::stage
