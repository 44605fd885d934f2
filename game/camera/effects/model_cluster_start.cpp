/*
 * Starts a model cluster: registers the three models first, then fills the object, and for types
 * other than 2 and 3 adds sparks and an emitter. The typed entries set the type before the shared
 * start, which branches on it. One zeroed scratch block serves the whole start; helpers write
 * vectors and descriptors into it and pass their guest addresses on, so it has to stay alive until
 * the last helper returns.
 */
#include "game/camera/effects/model_clusters.h"

#include "game/camera/effects/emitter_slots.h"
#include "game/camera/effects/group_records.h"
#include "game/camera/effects/group_vectors.h"
#include "game/camera/effects/image_constants_bursts.h"
#include "game/camera/effects/image_constants_group_motion.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_objects.h"
#include "game/effects/instance_records.h"
#include "game/flow/brightness_task.h"
#include "game/math/image_constants_math.h"
#include "game/math/random_numbers.h"
#include "game/models/model_accessors.h"
#include "game/models/model_animation.h"
#include "game/models/model_entries.h"
#include "game/views/view_table.h"
#include "game/views/view_values.h"
#include "generated/default/guest_thread.h"

#include <cstddef>
#include <cstring>

namespace korvend::camera {
namespace {

constexpr uint32_t kSparkDescriptorWord = 4;
constexpr int32_t kClusterEmitterKind = 0;

// What the start hands to other modules by address.
struct StartLocals {
  be_f32 position[3];
  be_f32 part_position[3];
  be_f32 unit_scale[3];
  be_f32 view[16];
  effects::EffectTransformSource spark;
  be_u32 emitter[4];
};

GuestPtr<be_f32> At(const GuestStackScratch& s, size_t offset) {
  return GuestPtr<be_f32>(s.address() + static_cast<uint32_t>(offset));
}

// Three entries of the cluster's model, or none: the ones made before a
// failing registration are given back, so no stray copy stays in the
// registry.
bool RegisterParts(uint32_t (&keys)[kClusterParts]) {
  for (int32_t i = 0; i < kClusterParts; ++i) {
    keys[i] = models::CreateModel(kClusterModel, GuestPtr<be_f32>(), GuestPtr<be_f32>());
    if (keys[i] == 0u) {
      for (int32_t j = 0; j < i; ++j) models::DestroyModel(keys[j]);
      return false;
    }
  }
  return true;
}

// One random number r drives both delays. With r = 38, d is 8: part 1 waits 13 steps at plus or
// minus 23 units on x and y, each axis with its own sign. e is then 3, so part 2 waits 16 steps,
// also 23 units out.
void DrawDelaysAndOffsets(ModelClusterObject& o) {
  const int32_t r = math::RandomInt();
  const int32_t d = r % 10;
  const float unit = *ClusterUnit;
  o.part_delays[1] = d + 5;
  o.part_offsets[0][0] = static_cast<float>(math::RandomSign() * (d + 15)) * unit;
  o.part_offsets[0][1] = static_cast<float>(math::RandomSign() * (d + 15)) * unit;
  // Part 2 joins when d is 8 or 9, which makes e 3 or 4. Otherwise its delay is left as it was;
  // the step code shows a part when a positive delay reaches 0, so a delay of 0 keeps it hidden.
  if (d < 8) return;
  const int32_t e = r % 5;
  o.part_delays[2] = o.part_delays[1] + e;
  o.part_offsets[1][0] = static_cast<float>(math::RandomSign() * (e + 20)) * unit;
  o.part_offsets[1][1] = static_cast<float>(math::RandomSign() * (e + 20)) * unit;
}

// Treats an offset as a step in the default view's plane and turns it by the first two rows of the
// inverse view matrix, leaving out the translation. The turned z is dropped, since an offset holds
// just x and y.
void TurnOffsetsByDefaultView(ModelClusterObject& o, const GuestStackScratch& s) {
  StartLocals& l = *s.as<StartLocals>();
  std::memset(static_cast<void*>(l.view), 0, sizeof(l.view));
  views::PushView(views::GetDefaultViewId());
  views::CopyInverseViewMatrix(At(s, offsetof(StartLocals, view)));
  views::PopView();
  const be_f32* m = l.view;
  const float zero = *math::kZero;
  for (auto& offset : o.part_offsets) {
    // Both inputs are read before offset[0] is overwritten, as the second row needs the old x.
    const float x = offset[0];
    const float y = offset[1];
    offset[0] = m[0] * x + m[1] * y + m[2] * zero;
    offset[1] = m[4] * x + m[5] * y + m[6] * zero;
  }
}

void PlaceParts(ModelClusterObject& o, const uint32_t (&keys)[kClusterParts], const GuestStackScratch& s) {
  StartLocals& l = *s.as<StartLocals>();
  const Vec3f p = Read3(o.frame.position);
  for (int32_t i = 0; i < kClusterParts; ++i) {
    Vec3f at = p;
    if (i > 0) {
      at[0] += o.part_offsets[i - 1][0];
      at[1] += o.part_offsets[i - 1][1];
    }
    Write3(l.part_position, at);
    models::SetModelNodeTransform(keys[i], 0, At(s, offsetof(StartLocals, part_position)), GuestPtr<be_f32>(),
                                  At(s, offsetof(StartLocals, unit_scale)));
    o.part_keys[i] = keys[i];
    // All parts start hidden, part 0 too; the caller shows that one once placing is done.
    models::SetModelPartVisible(keys[i], 0, 0);
  }
}

void ThrowSparks(ModelClusterObject& o, const GuestStackScratch& s) {
  StartLocals& l = *s.as<StartLocals>();
  const Vec3f p = Read3(o.frame.position);
  const float c = *math::kCentringFactor;
  const float spread = *SparkSpreadScale;
  const float speed = *SparkSpeed;
  const float zero = *math::kZero;
  for (SparkSlot& slot : o.sparks) {
    Write3(l.position, p);
    std::memset(static_cast<void*>(&l.spark), 0, sizeof(l.spark));
    l.spark.position = s.address() + offsetof(StartLocals, position);
    l.spark.word = kSparkDescriptorWord;
    // The three draws go to z, y and x in that order; changing it changes the sparks a given
    // random sequence gives.
    const float u1 = math::RandomUnitFloat();
    const float u2 = math::RandomUnitFloat();
    const float u3 = math::RandomUnitFloat();
    const Vec3f v = {(u3 - c) * spread, (u2 - c) * spread, (u1 - c) * spread};
    const uint32_t child =
        effects::CreateEffectObject(kSparkEffectKind, -1, s.address() + offsetof(StartLocals, spark));
    const Vec3f d = NormaliseBiased(v);
    slot.child = child;
    Write3(slot.position, p);
    Write3(slot.spare, {zero, zero, zero});
    Write3(slot.velocity, {d[0] * speed * c, d[1] * speed, d[2] * speed * c});
    if (o.frame.type != 1u) effects::SetInstanceGameDrift(child, 1);
  }
}

void AttachEmitter(ModelClusterObject& o, uint32_t object, const GuestStackScratch& s) {
  StartLocals& l = *s.as<StartLocals>();
  Write3(l.position, Read3(o.frame.position));
  l.emitter[0] = s.address() + offsetof(StartLocals, position);
  l.emitter[1] = l.emitter[2] = l.emitter[3] = 0u;
  // The spawn gets the address of the object's emitter field for its handle, so the flag below has
  // to be set after this call.
  SpawnEmitterIntoHandle(kClusterEmitterKind, -1, s.address() + offsetof(StartLocals, emitter),
                         object + offsetof(ModelClusterObject, emitter));
  if (o.frame.type != 1u) SetEmitterSlotFlag(o.emitter, 1);
}

uint32_t InitAs(uint32_t object, uint32_t type) {
  ModelClusterObject& o = ObjectAs<ModelClusterObject>(object);
  o.frame.type = type;
  // Types 1 and 2 begin with direction equal to the position, so an update that takes the
  // difference of the two sees no jump from the origin. Type 0 leaves direction as it was.
  if (type == 1u || type == 2u) Write3(o.direction, Read3(o.frame.position));
  if (type == 3u) Write3(o.direction, {*math::kZero, *math::kZero, *math::kZero});
  return InitModelCluster(object);
}

}  // namespace

uint32_t InitModelCluster(uint32_t object) {
  uint32_t keys[kClusterParts] = {};
  if (!RegisterParts(keys)) return 0;
  ModelClusterObject& o = ObjectAs<ModelClusterObject>(object);
  o.frame.flags = o.frame.flags | effects::kEffectAutoRemove;
  o.frame.run_state = 1;
  DrawDelaysAndOffsets(o);
  GuestStackScratch scratch(sizeof(StartLocals));
  std::memset(scratch.as<uint8_t>(), 0, sizeof(StartLocals));
  // The scratch is all zero here and PlaceParts passes this scale on, so without the fill the
  // parts would be scaled to nothing.
  for (be_f32& one : scratch.as<StartLocals>()->unit_scale) one = *math::kOne;
  TurnOffsetsByDefaultView(o, scratch);
  PlaceParts(o, keys, scratch);
  models::SetModelPartVisible(keys[0], 0, 1);
  models::StartModelAnimation(keys[0], *math::kZero, *math::kOne);
  flow::RegisterBrightModel(keys[0]);
  if (o.frame.type == 2u || o.frame.type == 3u) return 1;
  ThrowSparks(o, scratch);
  AttachEmitter(o, object, scratch);
  return 1;
}

uint32_t InitModelClusterType0(uint32_t object) { return InitAs(object, 0); }

uint32_t InitModelClusterType1(uint32_t object) {
  const uint32_t result = InitAs(object, 1);
  SpawnFrame& f = ObjectAs<SpawnFrame>(object);
  // The shared start sets this flag, so clearing it any earlier would be undone.
  f.flags = f.flags & ~effects::kEffectAutoRemove;
  return result;
}

uint32_t InitModelClusterType2(uint32_t object) { return InitAs(object, 2); }

uint32_t InitModelClusterType3(uint32_t object) {
  if (InitAs(object, 3) == 0u) return 0;
  ModelClusterObject& o = ObjectAs<ModelClusterObject>(object);
  // Whole-number halves: 13 becomes 6 and 16 becomes 8. A delay of 5 becomes 2, still positive, so
  // the part counts down and shows.
  o.part_delays[1] = o.part_delays[1] / 2;
  o.part_delays[2] = o.part_delays[2] / 2;
  return 1;
}

}  // namespace korvend::camera
