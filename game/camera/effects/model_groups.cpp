/*
 * Starts a model group from the parameter record of its kind: it builds a scaled transform,
 * creates a model effect and two child effects, then an emitter and a timed impulse. Descriptors
 * sit in one zeroed scratch block and go out as guest addresses, so each must be filled before the
 * call that takes it. What the spawns return is kept in the object's parts.
 */
#include "game/camera/effects/model_groups.h"

#include "game/camera/effects/emitter_slots.h"
#include "game/camera/effects/group_records.h"
#include "game/camera/effects/image_constants_effect_groups.h"
#include "game/camera/effects/image_constants_group_motion.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_objects.h"
#include "game/effects/handled_effect_objects.h"
#include "game/flow/brightness_task.h"
#include "game/math/image_constants_math.h"
#include "generated/default/guest_thread.h"

#include <cstring>

namespace korvend::camera {
namespace {

constexpr uint32_t kFirstChildKind = 71;
constexpr uint32_t kSecondChildKind = 47;
constexpr int32_t kModelGroupEmitterKind = 0;
constexpr uint32_t kModelOptionWord = 64;
constexpr int32_t kModelEffectMode = 21;

struct ModelLocals {
  be_f32 matrix[16];
  be_u32 options;
  be_f32 pairs[2][2];
  effects::EffectTransformSource entry;
  be_u32 emitter[4];
};

// A kind outside the table, or one with a zero entry, gets a shared zeroed record, so the scale
// and both pairs come out as 0. It is static because a reference to it is returned.
const ModelGroupParams& ParamsOf(const TrailBurstObject& o) {
  static const ModelGroupParams kNone{};
  const int32_t kind = o.frame.kind_param;
  const uint32_t at = kind >= 0 && kind < kEffectGroupKindCount ? uint32_t{(*EffectGroupParams)[kind]} : 0u;
  return at != 0u ? *GuestRecord<ModelGroupParams>(at) : kNone;
}

}  // namespace

uint32_t InitModelGroup(uint32_t object) {
  TrailBurstObject& o = ObjectAs<TrailBurstObject>(object);
  o.frame.flags = o.frame.flags | effects::kEffectAutoRemove;
  o.frame.type = kTrailBurstObjectType;
  const ModelGroupParams& p = ParamsOf(o);
  const float s = p.scale;
  GuestStackScratch scratch(sizeof(ModelLocals));
  std::memset(scratch.as<uint8_t>(), 0, sizeof(ModelLocals));
  ModelLocals& l = *scratch.as<ModelLocals>();
  const auto at = [&](size_t offset) { return scratch.address() + static_cast<uint32_t>(offset); };
  for (int i = 0; i < 2; ++i) {
    l.pairs[0][i] = s * p.first_pair[i];
    l.pairs[1][i] = s * p.second_pair[i];
  }
  // Diagonal scale, translation the position.
  const auto& identity = *math::IdentityMatrix;
  for (int i = 0; i < 16; ++i) l.matrix[i] = identity[static_cast<size_t>(i)];
  for (int r = 0; r < 3; ++r) {
    // The axis scale belongs to the row: with s 2 and model_scale[1] 0.5, element 5 stays 1.
    // Elements 3, 7 and 11 take the position.
    for (int c = 0; c < 3; ++c) l.matrix[4 * r + c] = l.matrix[4 * r + c] * (s * p.model_scale[r]);
    l.matrix[4 * r + 3] = o.frame.position[r];
  }
  l.options = kModelOptionWord;
  o.parts[kTrailChild] = effects::CreateHandledEffectObjectAtPoint(
      p.model_word, GuestPtr<be_f32>(at(offsetof(ModelLocals, matrix))), at(offsetof(ModelLocals, options)),
      o.frame.record_index, kModelEffectMode);
  // This is the address of the object's own position, not a scratch copy, so it stays good after
  // the scratch block is gone.
  const uint32_t position = object + static_cast<uint32_t>(offsetof(SpawnFrame, position));
  l.entry = {be_u32{position}, be_u32{0u}, be_u32{0u}, be_u32{0u}, be_u32{at(offsetof(ModelLocals, pairs))}, be_u32{0u}};
  o.parts[kScatterChild] = effects::CreateEffectObject(kFirstChildKind, -1, at(offsetof(ModelLocals, entry)));
  // The entry is reused with just the pair moved on 8 bytes, past the first two floats to the
  // second pair. The first child must be created before this change.
  l.entry.pair = at(offsetof(ModelLocals, pairs) + 8u);
  o.parts[kFrontChild] = effects::CreateEffectObject(kSecondChildKind, -1, at(offsetof(ModelLocals, entry)));
  l.emitter[0] = position;
  SpawnEmitterIntoHandle(kModelGroupEmitterKind, -1, at(offsetof(ModelLocals, emitter)),
                         object + static_cast<uint32_t>(offsetof(TrailBurstObject, parts) + 4u * kPartEmitter));
  flow::AddTimedImpulse(0, GuestPtr<const be_f32>(position), *ImpulseStrength, *ImpulseTime);
  return 1;
}

}  // namespace korvend::camera
