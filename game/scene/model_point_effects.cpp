#include "game/scene/model_point_effects.h"

#include "game/flow/image_constants_game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/effects/effect_objects.h"
#include "game/effects/linked_objects.h"
#include "game/scene/part_point_effects.h"
#include "generated/default/guest_thread.h"

#include <array>
#include <cmath>
#include <cstring>

namespace korvend::scene {
namespace {

using Vec4 = std::array<float, 4>;

struct PointScratch {
  be_f32 position[4];
  be_f32 orientation[16];
  effects::EffectTransformSource source;
};

// Scaled by one over its length, the addend added in the same fused step;
// the fourth component is zero.
Vec4 Normalised(float x, float y, float z) {
  float sum = x * x;
  sum = std::fma(y, y, sum);
  sum = std::fma(z, z, sum);
  const float inverse = 1.0f / std::sqrt(sum);
  const auto& addend = *flow::kPointOffset;
  return {std::fma(x, inverse, addend[0].get()), std::fma(y, inverse, addend[1].get()),
          std::fma(z, inverse, addend[2].get()), std::fma(0.0f, inverse, addend[3].get())};
}

// The cosine between the facing vector F and the model's -Z axis.
float FacingValue(const ModelUpdateParams& owner) {
  const be_f32* w = owner.matrix;
  const Vec4 f = Normalised(owner.facing[0], owner.facing[1], owner.facing[2]);
  const Vec4 z = Normalised(-w[2].get(), -w[6].get(), -w[10].get());
  float dot = f[0] * z[0];
  for (int i = 1; i < 4; ++i) dot = std::fma(f[i], z[i], dot);
  return dot;
}

be_u32& PointHandle(ModelInstance& instance, int32_t k) {
  return k < kPartPointCount ? instance.part_point_handles[k] : instance.part_point_slot;
}

// The point carried by the world matrix, less the owner's view offset.
void PlacePoint(be_f32* out, const ModelUpdateParams& owner, const be_f32* p) {
  const be_f32* w = owner.matrix;
  for (int r = 0; r < 4; ++r) {
    const be_f32* row = w + 4 * r;
    const float d = std::fma(row[2].get(), p[2].get(), std::fma(row[1].get(), p[1].get(), row[0] * p[0]));
    const float moved = d + row[3];
    out[r] = r < 3 ? moved - owner.view_offset[r] : moved;
  }
}

}  // namespace

void UpdateModelPointEffects(GuestPtr<ModelInstance> instance, GuestPtr<ModelInstanceParts> parts,
                             GuestPtr<ModelUpdateParams> owner) {
  if (!instance || !parts || parts->points == 0u) return;
  ModelInstance& inst = *instance;
  const ModelUpdateParams& o = *owner;
  const PartPoint* points = GuestRecord<PartPoint>(parts->points);
  const bool facing = !(FacingValue(o) < float{*math::kCentringFactor});

  GuestStackScratch scratch(sizeof(PointScratch));
  PointScratch& s = *scratch.as<PointScratch>();
  std::memcpy(s.orientation, math::IdentityMatrix->data(), sizeof(s.orientation));
  math::TranslateMatrix(s.orientation, o.view_offset[0], o.view_offset[1], o.view_offset[2]);
  s.source = {};
  s.source.position = GuestPtrTo(&s.position[0]).address();
  s.source.matrix = GuestPtrTo(&s.orientation[0]).address();
  s.source.word = (o.flags & kParamsPrimary) ? 0u : 1u;
  const uint32_t source = GuestPtrTo(&s.source).address();

  for (int32_t k = 0; k < kModelPointEffectCount; ++k) {
    if (points[k].marker == -1) break;
    PlacePoint(s.position, o, points[k].point);
    be_u32& handle = PointHandle(inst, k);
    if (!facing) {
      // The handle may hold a part-point object (part_point_effects.h), which
      // names the handle's word for ClearWord when it ends; the instance lets
      // the object go, and may be freed before it ends.
      if (handle != 0u) effects::SetInstancePair(handle, 0, 0);
      effects::MarkInstanceUsed(handle, 0);
      handle = 0;
    } else if (handle == 0u) {
      handle = effects::CreateEffectObject(kModelPointEffectId, -1, source);
    } else {
      effects::ApplyObjectTransform(handle, source);
    }
  }
}

}  // namespace korvend::scene
