/*
 * A timeline event becomes a live effect here: a free record is claimed, its kind, point and
 * lifetime are read from the event, and the objects of that kind are created at the resolved
 * reference point. The handles stay in the record, which the per-frame update later moves and
 * releases. Vectors and matrices pass through one shared locals block, so each step relies on what
 * the previous one left in p and a. The layer's base matrix has to be on top of the matrix stack,
 * because the offset placements multiply by it.
 */
#include "game/stage/scene_layer/scene_effect_spawn.h"

#include "game/camera/effects/effect_spawns.h"
#include "game/effects/effect_object_access.h"
#include "game/effects/handled_effect_objects.h"
#include "game/effects/model_effect_objects.h"
#include "game/effects/transform_model_effects.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/matrix_stack.h"
#include "game/math/random_numbers.h"
#include "game/stage/scene_layer/image_constants_scene_effects.h"
#include "game/stage/scene_layer/layer_file_records.h"
#include "game/stage/scene_layer/reference_points.h"
#include "game/stage/scene_layer/scene_effect_placement.h"
#include "game/views/view_position.h"
#include "game/views/view_table.h"

namespace korvend::stage {
namespace {

constexpr int32_t kGroupEffectFamily = 1;
constexpr int32_t kGroupEffectFamilyB = 5;
constexpr int32_t kGroupEffectFamilyC = 4;
constexpr int32_t kGroupSpawnParam = 1;
constexpr uint32_t kBodyEffectBack = 1;
constexpr uint32_t kBodyEffectPreset = 3;
constexpr uint32_t kBodyEffectPresetB = 4;
constexpr uint32_t kBodyEffectHandled = 8;
constexpr uint32_t kBodyEffectPointed = 72;
constexpr uint32_t kBodyEffectScatter = 77;
constexpr int32_t kBodyEffectKind = 8;
constexpr int32_t kNoEffectKind = -1;
constexpr uint32_t kHandledModelId = 0x02280000;
constexpr int32_t kHandledModelState = 21;
constexpr int32_t kAdvancedSteps = 90;

bool IsKnownKind(int32_t kind) {
  return kind == kSceneEffectGroup || kind == kSceneEffectGroupB || kind == kSceneEffectGroupC ||
         kind == kSceneEffectBack || kind == kSceneEffectBackTurned || IsPresetKind(kind) || IsHandledKind(kind) ||
         kind == kSceneEffectPointed || kind == kSceneEffectModel || kind == kSceneEffectScatter;
}

// Kinds 35, 37, 39, 41, 44 and 46 start 90 steps into their animation.
bool StartsAdvanced(int32_t kind) {
  return kind == 35 || kind == 37 || kind == 39 || kind == 41 || kind == 44 || kind == 46;
}

void Advance(int32_t kind, uint32_t object) {
  if (!StartsAdvanced(kind)) return;
  for (int32_t i = 0; i < kAdvancedSteps; ++i) effects::StepEffectObjectLink(object);
}

void SetUnturnedDirection(SceneEffectLocals& l) {
  l.d[0] = *math::kZero;
  l.d[1] = *math::kZero;
  l.d[2] = *kEffectDirZ;
}

// Besides creating two objects, this settles whether the effect faces with or against the default
// view's axis. The answer is stored by changing the record's kind, so it is decided once at spawn
// and the update only reads it.
void SpawnBack(SceneEffectRecord& r, SceneEffectLocals& l, float value) {
  PlaceWithOffset(l, *kEffectOffsetFar, false);
  for (be_f32& s : l.scale) s = *kBackScale;
  r.handles[0] = effects::CreatePresetEffectObject(GuestAt(l.p), GuestAt(l.a), GuestAt(l.scale), value);
  views::PushView(views::GetDefaultViewId());
  views::GetViewAxis(GuestPtrTo(l.q));
  views::PopView();
  const GuestPtr<be_f32> m = GuestPtrTo(l.m);
  math::MatrixSetIdentity(m);
  math::ApplyRotationZ(m, l.a[2]);
  math::ApplyRotationY(m, float{l.a[1]} + float{*kYawOffset});
  math::ApplyRotationX(m, l.a[0]);
  // D = R x (0, 0, z): the rotation's third column scaled.
  float d[3];
  // The matrix has four floats to a row, so elements 2, 6 and 10 are the third column. No
  // translation was applied, and the result is a pure direction.
  for (int i = 0; i < 3; ++i) d[i] = float{l.m[4 * i + 2]} * float{*kEffectDirZ};
  for (int i = 0; i < 3; ++i) l.d[i] = d[i];
  const float dot = d[0] * float{l.q[0]} + d[1] * float{l.q[1]} + d[2] * float{l.q[2]};
  // For example, d (0, 0, -1) against an axis of (0, 0, 1) gives -1, and the record becomes kind
  // 33.
  if (dot < *math::kZero) r.kind = kSceneEffectBackTurned;
  SetPlacement(l, GuestAt(l.p), GuestAt(l.d), 0);
  r.handles[1] = effects::CreateEffectObject(kBodyEffectBack, kBodyEffectKind, GuestAt(&l.desc));
}

void SpawnPreset(SceneEffectRecord& r, SceneEffectLocals& l, float value) {
  PlaceWithOffset(l, *kEffectOffsetNear, false);
  for (be_f32& s : l.scale) s = *math::kOne;
  r.handles[0] = effects::CreatePresetEffectObject(GuestAt(l.p), GuestAt(l.a), GuestAt(l.scale), value);
  // The direction ignores the point's angles here; the first update replaces it with one taken
  // from the orientation.
  SetUnturnedDirection(l);
  SetPlacement(l, GuestAt(l.p), GuestAt(l.d), 0);
  // Kind 36 gets body 3, for example, while kind 44 gets body 4 and is then stepped 90 times by
  // Advance.
  const uint32_t type = r.kind <= kSceneEffectPresetLast ? kBodyEffectPreset : kBodyEffectPresetB;
  r.handles[1] = effects::CreateEffectObject(type, kBodyEffectKind, GuestAt(&l.desc));
  Advance(r.kind, r.handles[1]);
}

void SpawnHandled(SceneEffectRecord& r, SceneEffectLocals& l) {
  // The whole top matrix is kept in t because the handled object takes a matrix, while the body
  // created below needs only the position in p.
  PlaceWithOffset(l, *kEffectOffsetNear, true);
  r.handles[0] = effects::CreateHandledEffectObjectB(kHandledModelId, GuestPtrTo(l.t), 0, kHandledModelState);
  SetUnturnedDirection(l);
  SetPlacement(l, GuestAt(l.p), GuestAt(l.d), 0);
  r.handles[1] = effects::CreateEffectObject(kBodyEffectHandled, kBodyEffectKind, GuestAt(&l.desc));
  Advance(r.kind, r.handles[1]);
}

// The point is used as resolved: unlike the preset and handled kinds, it gets no base matrix and
// no z offset.
void SpawnModel(SceneEffectRecord& r, SceneEffectLocals& l) {
  const GuestPtr<be_f32> m = GuestPtrTo(l.m);
  math::MatrixSetIdentity(m);
  math::ApplyTranslation(m, GuestPtrTo(l.p));
  math::ApplyRotationZ(m, l.a[2]);
  math::ApplyRotationY(m, l.a[1]);
  math::ApplyRotationX(m, l.a[0]);
  r.handles[0] = effects::CreateModelEffectObject(GuestAt(l.m), 0, 0, *math::kOne);
}

// w[0] is left alone, so the caller has to set it first.
void DrawScatter(SceneEffectLocals& l) {
  l.w[1] = math::RandomFloatRange(*kScatterYMin, *kScatterYMax);
  l.w[2] = math::RandomFloatRange(*kDriftScale, *kScatterZMax);
}

void SpawnScatter(SceneEffectRecord& r, SceneEffectLocals& l) {
  const float base = *math::kZero;
  l.w[0] = base;
  l.w[1] = *kScatterYMax;
  l.w[2] = *kScatterZMax;
  const GuestPtr<be_f32> m = GuestPtrTo(l.m);
  math::MatrixSetIdentity(m);
  // The height moves into the matrix before p's y is cleared; the other order would lose it. A
  // point (5, 3, 7) gives a matrix translation of (0, 3, 0) and a position of (5, 0, 7).
  math::ApplyTranslationXYZ(m, base, l.p[1], base);
  l.p[1] = base;
  SetPlacement(l, GuestAt(l.p), GuestAt(l.w), GuestAt(l.m));
  r.handles[1] = effects::CreateEffectObject(kBodyEffectScatter, kNoEffectKind, GuestAt(&l.desc));
  // The descriptor holds w's address, so the new draw reaches the next object without refilling
  // the descriptor.
  DrawScatter(l);
  r.handles[2] = effects::CreateEffectObject(kBodyEffectScatter, kNoEffectKind, GuestAt(&l.desc));
  DrawScatter(l);
  r.handles[3] = effects::CreateEffectObject(kBodyEffectScatter, kNoEffectKind, GuestAt(&l.desc));
  // With the position left out, the loop below gives the three objects new directions without
  // passing the position again.
  l.desc.position = 0;
  for (int h = 1; h <= 3; ++h) {
    DrawScatter(l);
    effects::ApplyObjectTransform(r.handles[h], GuestAt(&l.desc));
  }
}

SceneEffectRecord* FreeRecord(LayerWorkPtr work) {
  for (SceneEffectRecord& record : work->effects) {
    if (record.in_use == 0u) return &record;
  }
  return nullptr;
}

}  // namespace

void SpawnSceneEffect(LayerWorkPtr work, uint32_t, uint32_t event) {
  SceneEffectScratch scratch;
  SceneEffectLocals& l = scratch.l();
  const float value = SceneEffectValue();
  SceneEffectRecord* found = FreeRecord(work);
  if (found == nullptr) return;
  SceneEffectRecord& r = *found;
  const ElementEvent* header = GuestRecord<ElementEvent>(event);
  const be_i32* params = GuestRecord<be_i32>(event + sizeof(ElementEvent));
  // The record is filled while still marked free, so an unknown kind returns below without taking
  // a slot.
  r.in_use = 0;
  r.kind = params[0];
  r.point = params[4];
  r.timer = *math::kZero;
  r.duration = static_cast<float>(header->value) + float{*math::kOne};
  // Each kind fills only some of the slots, and release treats a nonzero handle as an object to
  // let go, so leftovers from an earlier effect must not survive.
  for (be_u32& handle : r.handles) handle = 0;

  const int32_t kind = r.kind;
  if (!IsKnownKind(kind)) return;
  r.in_use = 1;
  const GuestPtr<be_f32> p = GuestPtrTo(l.p);
  const GuestPtr<be_f32> a = GuestPtrTo(l.a);
  const uint32_t s = GuestAt(l.s);
  switch (kind) {
    case kSceneEffectGroup:
      // This kind ignores the event's lifetime; the update can also end it early by zeroing the
      // duration.
      r.duration = *kGroupEffectDuration;
      GetSceneReferencePoint(work, r.point, p, GuestPtr<be_f32>());
      r.handles[0] = camera::SpawnEffectGroupDefault(kGroupEffectFamily, p.address(), s);
      return;
    case kSceneEffectGroupB:
    case kSceneEffectGroupC:
      GetSceneReferencePoint(work, r.point, p, GuestPtr<be_f32>());
      // No handle is kept for these groups, so the record only occupies its slot until its time
      // runs out.
      camera::SpawnEffectGroup(kind == kSceneEffectGroupB ? kGroupEffectFamilyB : kGroupEffectFamilyC, p.address(), s,
                               kGroupSpawnParam);
      return;
    case kSceneEffectBackTurned:
      return;
    default:
      break;
  }
  // Without a point no object is made, but the record stays in use with zero handles until its
  // duration passes.
  if (GetSceneReferencePoint(work, r.point, p, a) == 0u) return;
  if (kind == kSceneEffectBack) {
    SpawnBack(r, l, value);
  } else if (IsPresetKind(kind)) {
    SpawnPreset(r, l, value);
  } else if (IsHandledKind(kind)) {
    SpawnHandled(r, l);
  } else if (kind == kSceneEffectPointed) {
    SetPlacement(l, p.address(), 0, 0);
    r.handles[1] = effects::CreateEffectObject(kBodyEffectPointed, kNoEffectKind, GuestAt(&l.desc));
  } else if (kind == kSceneEffectModel) {
    SpawnModel(r, l);
  } else if (kind == kSceneEffectScatter) {
    SpawnScatter(r, l);
  }
}

}  // namespace korvend::stage
