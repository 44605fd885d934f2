/*
 * Draws each active flare slot as a row of sprites, with the designated view pushed for the whole
 * pass. A sprite is placed on the screen plane along the slot's line step, unprojected and
 * oriented by the inverse view matrix, then drawn between two callbacks that swap the fragment
 * parameter. The slot's screen position, line step and intensity are only read here, so the flare
 * update has to run first.
 */
#include "game/camera/effects/flare_draw.h"

#include "game/camera/effects/flare_records.h"
#include "game/camera/effects/flare_services.h"
#include "game/camera/effects/image_constants_flares.h"
#include "game/flow/frame_draw_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/math/view_projection.h"
#include "game/sprites/sprite_draw_entries.h"
#include "game/sprites/sprite_draw_params.h"
#include "game/views/view_table.h"
#include "game/views/view_values.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::camera {
namespace {

inline constexpr int32_t kDesignatedView = 8;
inline constexpr uint32_t kFlareDrawFlags = 4;
inline constexpr uint32_t kAfterFlareDrawFlags = 1;

struct SpriteLocals {
  be_f32 point[3];
  be_f32 pair[2];
  be_f32 rotation[16];
};

}  // namespace

void DrawFlares() { DrawFlareTable(gFlareTable.address()); }

void DrawFlareTable(uint32_t table) {
  FlareTable& t = *GuestRecord<FlareTable>(table);
  if (t.enabled == 0u) return;
  views::PushView(kDesignatedView);
  sprites::SpriteComputeDrawFlags(kFlareDrawFlags);
  for (FlareSlot& s : t.slots) {
    if ((s.flags & kFlareActive) == 0u) continue;
    // Reset before the intensity test. Left at 19 from the last frame, the count would make
    // DrawFlareSprite turn down every sprite.
    s.tint_count = 0;
    if (!(s.intensity > *math::kEpsilon)) continue;
    const float size = s.source.size_factor * *FlareSizeFactor;
    // The update has already multiplied intensity by brightness, so brightness counts twice: 0.5
    // with full fade and visibility gives an alpha of 0.25.
    const float alpha = s.source.brightness * s.intensity;
    for (int32_t k = 0; k < kFlareSpriteCount; ++k) {
      DrawFlareSprite(GuestPtrTo(&s).address(), (*FlareSpriteIds)[k], (*FlareSpriteOffset)[k], size, alpha);
    }
  }
  sprites::SpriteComputeDrawFlags(kAfterFlareDrawFlags);
  views::PopView();
}

void DrawFlareSprite(uint32_t slot, uint32_t id, float t, float size, float alpha) {
  FlareSlot& s = *GuestRecord<FlareSlot>(slot);
  if (s.tint_count < 0 || s.tint_count >= kFlareSpriteCount) return;
  const float scale = views::GetViewScale();
  // A view scale near zero falls back to a factor of one instead of dividing by it.
  const float k = std::fabs(scale) < *math::kEpsilon ? float{*math::kOne} : *FlareSizeScale / scale;
  GuestStackScratch scratch(sizeof(SpriteLocals));
  SpriteLocals& l = *scratch.as<SpriteLocals>();
  const auto address = [](auto& field) { return GuestPtr<be_f32>(GuestPtrTo(&field[0]).address()); };
  // The unprojection takes screen-plane points with the view's centre pair.
  l.pair[0] = 0.0f;
  l.pair[1] = 0.0f;
  views::GetViewPair(address(l.pair));
  // The line step is the negated screen position, so t = 0 is the source and t = 1 the centre:
  // from x = 100, t = 1.5 lands at -50, on the far side.
  l.point[0] = s.screen_pos[0] + t * s.line_step[0] + l.pair[0];
  l.point[1] = s.screen_pos[1] + t * s.line_step[1] + l.pair[1];
  l.point[2] = *FlareDepth;
  math::ViewUnprojectPoint(address(l.point), address(l.point));
  for (be_f32& f : l.rotation) f = 0.0f;
  views::CopyInverseViewMatrix(address(l.rotation));
  l.rotation[3] = *math::kZero;
  l.rotation[7] = *math::kZero;
  l.rotation[11] = *math::kZero;
  l.rotation[15] = *math::kOne;
  math::MatrixPush();
  math::MatrixTranslateVec(address(l.point));
  math::MatrixMultiply(address(l.rotation));
  math::MatrixScale(k * size, k * size, *math::kOne);
  math::MatrixSubmitTop();
  FlareTint& tint = s.tints[s.tint_count];
  for (int a = 0; a < 3; ++a) tint.colour[a] = *math::kOne;
  tint.colour[3] = alpha;
  const uint32_t tint_address = GuestPtrTo(&tint).address();
  // The callbacks receive an address inside the slot, so each sprite needs its own tint to keep
  // its saved parameter apart.
  sprites::SpriteSetBeforeDrawCallback(GuestAddressOf<&FlareSpritePreDraw>(), tint_address);
  sprites::SpriteSetAfterDrawCallback(GuestAddressOf<&FlareSpritePostDraw>(), tint_address);
  s.tint_count = s.tint_count + 1;
  sprites::DrawSpriteById(id);
  math::MatrixPop();
}

void FlareSpritePreDraw(uint32_t tint) {
  // Save first: the scaled set replaces the value that the post-draw callback puts back.
  flow::GetFragmentParamVector(tint + offsetof(FlareTint, saved));
  flow::SetFragmentParamScaled(tint + offsetof(FlareTint, colour));
}

void FlareSpritePostDraw(uint32_t tint) { flow::SetFragmentParamVector(tint + offsetof(FlareTint, saved)); }

}  // namespace korvend::camera
