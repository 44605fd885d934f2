/*
 * Keeps an effect object on each listed part point, turning the point with its owner and its
 * mount. UpdatePartPointEffects fills one source record in guest scratch memory, whose addresses
 * lead to the matrix, direction and point beside it. Matrix, direction and word are the same for
 * both points; the loop rewrites only world_point before it hands the source to KeepPointObject.
 * Each pass leaves the matrix stack as it found it.
 */
#include "game/scene/part_point_effects.h"

#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/effects/effect_objects.h"
#include "game/effects/linked_objects.h"
#include "game/scene/sprite_model_nodes.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/render/clear_word.h"
#include "game/scene/image_constants_model_update.h"
#include "game/scene/image_constants_scene_draw.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <cstring>

namespace korvend::scene {
namespace {

// Lives in guest memory because `source` holds guest addresses of the other fields, so the block
// must last until the final point is served.
struct PartPointScratch {
  be_f32 object_matrix[16];
  be_f32 rotation[16];
  be_f32 direction[3];
  be_f32 world_point[3];
  effects::EffectTransformSource source;
};

GuestPtr<be_f32> Floats(be_f32* host) { return GuestPtrTo(host); }
uint32_t AddressOf(const void* host) { return vela::GuestMemory::GuestAddress(host); }

// The template post-multiplied by a translation by the owner's offset.
void BuildObjectMatrix(be_f32* matrix, const ModelUpdateParams& owner) {
  std::memcpy(static_cast<void*>(matrix), kPartPointTemplate->data(), sizeof(math::Matrix44Constant));
  math::TranslateMatrix(matrix, owner.position[0], owner.position[1], owner.position[2]);
}

// The owner's rotation alone, and its Z axis scaled to the length.
void BuildRotation(PartPointScratch& s, const ModelUpdateParams& owner, float length) {
  std::memcpy(static_cast<void*>(s.rotation), owner.matrix, sizeof(s.rotation));
  // Clears the translation column (elements 3, 7 and 11), so points are turned but not moved; the
  // owner's offset goes into the object matrix instead.
  for (int row = 0; row < 3; ++row) s.rotation[4 * row + 3] = *math::kZero;
  const float zero = *math::kZero;
  for (int row = 0; row < 3; ++row) {
    const be_f32* r = s.rotation + 4 * row;
    // Row by row product with (0, 0, length), so only the third column counts: an unrotated owner
    // with length 2 gives (0, 0, 2).
    s.direction[row] = std::fma(float{r[2]}, length, std::fma(float{r[1]}, zero, float{r[0]} * zero));
  }
}

// A missing sign table turns every point the positive way.
bool TurnsNegative(const ModelInstanceParts& parts, int32_t k) {
  // The stride equals the size of a PivotAttachmentEntry, so point k reads the side word of entry
  // k. The test is for non-zero, so the end and skip markers turn the point negative too.
  if (parts.pivot_attachments == 0u) return false;
  return *GuestRecord<be_u32>(parts.pivot_attachments + kPartPointSignStride * static_cast<uint32_t>(k)) != 0u;
}

// Carries the matrix-stack top through point k's mount: its offset, its axis
// rotations by the instance angle and its tagged node's rotation.
void ApplyMount(const ModelInstance& instance, const ModelInstanceParts& parts, int32_t k) {
  PartMount& mount = GuestRecord<PartMount>(parts.mounts)[k];
  // The order of offset, Z, Y, X and node rotation must stay, as matrix products do not commute.
  // Axes 0xC, for example, turns about Z, then Y, and leaves X out.
  math::MatrixTranslateVec(Floats(mount.offset));
  const float a = *kAngleScale;
  float theta = a * float{instance.pose[kPosePivot]};
  if (TurnsNegative(parts, k)) theta = -theta;
  const uint32_t axes = mount.axes;
  if (axes & kPartMountRotateZ) math::MatrixRotateZ(theta);
  if (axes & kPartMountRotateY) math::MatrixRotateY(theta);
  if (axes & kPartMountRotateX) math::MatrixRotateX(theta);
  if (const SpriteModelNode* node = FindSpriteModelNode(instance.model, kPartPointTaggedNodes[k])) {
    math::MatrixRotateZYX(a * float{node->angles[0]}, a * float{node->angles[1]}, a * float{node->angles[2]});
  }
}

float Magnitude(float v) { return v < float{*math::kZero} ? -v : v; }

bool OwnerIdle(const ModelUpdateParams& owner) {
  // The second angle plays no part. Both others must lie strictly below the threshold in
  // magnitude, so an angle equal to it still counts as moving.
  const float threshold = *kPartPointIdle;
  return Magnitude(owner.angles[2]) < threshold && Magnitude(owner.angles[0]) < threshold;
}

// An empty slot stays empty while idle. A held object is still moved to its point before being
// marked, and the slot is not zeroed here; the new object is given ClearWord together with the
// slot's address.
void KeepPointObject(be_u32& slot, uint32_t source, bool idle) {
  if (slot == 0u) {
    if (!idle) {
      slot = effects::CreateEffectObject(kPartPointEffectId, -1, source);
      effects::SetInstancePair(slot, GuestAddressOf<&render::ClearWord>(), AddressOf(&slot));
    }
  } else {
    effects::ApplyObjectTransform(slot, source);
  }
  if (slot != 0u && idle) effects::MarkInstanceUsed(slot, 0);
}

}  // namespace

void UpdatePartPointEffects(GuestPtr<ModelInstance> instance, GuestPtr<ModelInstanceParts> parts,
                            GuestPtr<ModelUpdateParams> owner) {
  if (!instance || !parts || parts->points == 0u) return;
  GuestStackScratch scratch(sizeof(PartPointScratch));
  PartPointScratch& s = *scratch.as<PartPointScratch>();
  std::memset(static_cast<void*>(&s), 0, sizeof(s));

  BuildObjectMatrix(s.object_matrix, *owner);
  const uint32_t word = (uint32_t{owner->flags} & kParamsPrimary) ? kPartPointPrimaryWord : kPartPointWord;
  const float length = stage::IsSceneLayerFlagSet() != 0u ? float{*kPartPointLayerLength} : float{*kPartPointLength};
  BuildRotation(s, *owner, length);
  s.source.position = AddressOf(s.world_point);
  s.source.second = AddressOf(s.direction);
  s.source.matrix = AddressOf(s.object_matrix);
  s.source.word = word;
  const uint32_t source = AddressOf(&s.source);
  const bool idle = OwnerIdle(*owner);

  PartPoint* points = GuestRecord<PartPoint>(parts->points);
  for (int32_t k = 0; k < kPartPointCount && points[k].marker != -1; ++k) {
    // Each point reloads the plain rotation, so point 0's mount cannot carry over to point 1.
    math::MatrixPushLoad(Floats(s.rotation));
    if (parts->mounts != 0u) ApplyMount(*instance, *parts, k);
    math::MatrixTransformPointAlt(Floats(s.world_point), Floats(points[k].point));
    math::MatrixPop();
    KeepPointObject(instance->part_point_handles[k], source, idle);
  }
}

}  // namespace korvend::scene
