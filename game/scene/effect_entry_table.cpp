/*
 * Updates the effect entries of kinds 0, 1 and 2 from the camera, the owner's matrix and a gate
 * value. The camera-local flag decides where the shared point and the gate value come from: the
 * owner's point and fade, or a stored point taken off the instance and a curve over its kind-2
 * count. Kind-0 entries are served first; kinds 1 and 2 follow only while the gate value is below
 * its ceiling. New kind-2 objects record the shared point and raise the count that the curve reads
 * on a later update.
 */
#include "game/scene/effect_entry_table.h"

#include "game/camera/effects/spray_effects.h"
#include "game/effects/effect_state_params.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_inverse.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/effects/effect_objects.h"
#include "game/effects/handled_effect_objects.h"
#include "game/effects/linked_objects.h"
#include "game/views/view_position.h"
#include "game/views/view_table.h"
#include "game/scene/image_constants_model_update.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::scene {
namespace {

inline constexpr uint32_t kKind1EffectId = 51;
inline constexpr uint32_t kKind2EffectId = 50;

// Everything whose guest address a callee gets lives on the guest stack.
struct EntryTableScratch {
  be_f32 camera[3];
  be_f32 inverse[16];
  be_f32 local_direction[3];
  // Holds the owner's point in the owner's frame in camera-local mode, otherwise the stored point
  // just taken, or zeros when there was none.
  be_f32 point[3];  // P
  be_f32 six[6];    // P then L: the kind-0 objects' camera-local block
  be_f32 direction[3];
  be_f32 factor;
  be_u32 word;
  be_u32 block[4];  // position, direction, matrix addresses, word
  effects::EffectTransformSource source;
};

uint32_t AddressOf(const void* host) { return vela::GuestMemory::GuestAddress(host); }

// Converts value by value, because a raw copy of host floats would keep the host's byte order.
void Store3(be_f32* to, const float* from) {
  for (int i = 0; i < 3; ++i) to[i] = from[i];
}

// The default view's position.
void ReadCamera(be_f32* camera) {
  // Push and pop have to stay paired so that the view selected before is current again.
  views::PushView(views::kDefaultViewId);
  views::GetViewPosition(GuestPtrTo(camera));
  views::PopView();
}

// P from the last stored point and E from the kind-2 count curve, or the zero
// point and the owner's gate input when no stored point is left.
float TakeStoredPoint(ModelInstance& instance, const ModelUpdateParams& owner, be_f32* point) {
  const int32_t count = instance.stored_point_count;
  // Zero and negative counts both mean empty. The point is left untouched, which gives zeros
  // because the caller cleared the scratch.
  if (count <= 0) return owner.fade;
  if (count > kModelPointCapacity) {
    VELA_LOG("scene", spdlog::level::warn, "Model instance 0x{:08X}: stored point count {} above {}; none used",
             GuestPtrTo(&instance).address(), count, kModelPointCapacity);
    return owner.fade;
  }
  // Takes from the end: a count of 3 reads index 2 and leaves a count of 2.
  std::memcpy(static_cast<void*>(point), instance.stored_points[count - 1].xyz, sizeof(ModelPoint));
  instance.stored_point_count = count - 1;
  const float zero = *math::kZero;
  // With a base of 10, a slope of 0.1 and an offset of 0.2, say, a count of 3 gives 0.7 - 0.2 =
  // 0.5. The result is then held between zero and one.
  const float c = (float{*kEntryCountBase} - static_cast<float>(int32_t{instance.kind2_point_count})) *
                      float{*kEntryCountSlope} -
                  float{*kEntryCountOffset};
  const float clamped = c >= 0.0f ? c : zero;
  const float one = *math::kOne;
  return clamped < one ? clamped : one;
}

// The owner's point in the owner's own frame.
void ToOwnerFrame(be_f32* inverse, be_f32* owner_point, be_f32* point) {
  // Expects a matrix that is already inverted; the push and pop leave the stack as it was.
  math::MatrixPushLoadUnchecked(GuestPtrTo(inverse));
  math::MatrixTransformPointAlt(GuestPtrTo(point), GuestPtrTo(owner_point));
  math::MatrixPop();
}

struct EntryPass {
  ModelInstance& instance;
  ModelUpdateParams& owner;
  EntryTableScratch& s;
  ModelKeyEntry key;
  bool camera_local;
};

// Entries with the local-point flag share one point, while the others use the position in their
// own table row.
uint32_t PositionOf(const EntryPass& p, InstanceEffectEntry& entry) {
  return AddressOf((entry.flags & kEffectEntryAtLocalPoint) ? p.s.point : entry.position);
}

void KeepKindZero(EntryPass& p, InstanceEffectEntry& entry, be_u32& slot) {
  EntryTableScratch& s = p.s;
  const GuestPtr<be_f32> matrix = GuestPtrTo(p.owner.matrix);
  // Outside camera-local mode existing objects are only refreshed; an empty slot stays empty.
  if (!p.camera_local) {
    if (slot == 0u) return;
    s.word = kEntryStoredPointWord;
    effects::SetEffectStateParams(slot, AddressOf(&s.word), 0, matrix);
    return;
  }
  s.block[0] = PositionOf(p, entry);
  s.block[1] = AddressOf(s.local_direction);
  s.block[2] = matrix.address();
  if (slot != 0u) {
    // Only this refresh also passes the six-value block with the local point and direction.
    s.word = kEntryCameraWord;
    effects::SetEffectStateParams(slot, AddressOf(&s.word), AddressOf(s.six), matrix);
    return;
  }
  s.word = kEntryCreateWord;
  s.block[3] = s.word;
  // Without a key nothing is made and the slot stays 0, so the next camera-local update tries
  // again.
  if (p.key.key != kNoModelKey) {
    camera::SpawnSprayEffectIntoHandle(p.key.key, AddressOf(s.block), AddressOf(&slot));
  }
}

// The gate admits the first object at any value below the ceiling, then one
// more for each threshold the value does not exceed.
bool GateRefuses(float e, int32_t served) {
  // Each clause stands alone, so the smallest limit whose threshold is exceeded decides. At a
  // value equal to zero no clause holds, and only the table's length limits the number of objects.
  return (e > float{*kEntryGateFirst} && served >= 1) || (e > float{*math::kCentringFactor} && served >= 2) ||
         (e > float{*kEntryCountSlope} && served >= 3) || (e > float{*math::kZero} && served >= 4);
}

// Releases the slot's object when the owner asks for it; true when it did.
bool ReleaseGated(const EntryPass& p, be_u32& slot) {
  // The flag alone decides the result: an empty slot also returns true, which keeps the caller
  // from making a new object while the flag is set.
  if ((p.owner.flags & kOwnerReleaseGated) == 0u) return false;
  if (slot != 0u) {
    effects::MarkInstanceUsed(slot, 0);
    slot = 0;
  }
  return true;
}

void RecordKind2Point(ModelInstance& instance, const be_f32* point) {
  const int32_t count = instance.kind2_point_count;
  // A full list drops the new point and keeps the count, so the write stays inside the array.
  if (count < 0 || count >= kModelPointCapacity) return;
  std::memcpy(static_cast<void*>(instance.kind2_points[count].xyz), point, sizeof(ModelPoint));
  instance.kind2_point_count = count + 1;
}

void KeepGatedEntry(EntryPass& p, InstanceEffectEntry& entry, be_u32& slot, bool kind1) {
  EntryTableScratch& s = p.s;
  effects::EffectTransformSource& source = s.source;
  if (slot != 0u) {
    // An existing object is refreshed with the matrix and factor only; position and direction are
    // supplied when it is made.
    source.position = 0;
    source.second = 0;
    effects::ApplyObjectTransform(slot, AddressOf(&source));
    return;
  }
  source.position = PositionOf(p, entry);
  if (kind1) {
    const std::array<float, 4> n = NormaliseEntryVector(entry.direction[0], entry.direction[1], entry.direction[2]);
    const float scale = *math::kCentringFactor;
    for (int i = 0; i < 3; ++i) s.direction[i] = scale * n[i];
    source.second = AddressOf(s.direction);
    slot = effects::CreateEffectObject(kKind1EffectId, -1, AddressOf(&source));
    return;
  }
  source.second = AddressOf(entry.direction);
  slot = effects::CreateEffectObject(kKind2EffectId, -1, AddressOf(&source));
  // Stores the shared point, even when the entry placed its object at its own position.
  RecordKind2Point(p.instance, s.point);
}

void RunGatedPass(EntryPass& p, InstanceEffectEntry* entries, float e) {
  EntryTableScratch& s = p.s;
  // Factor and matrix addresses are set once for the pass; the entries change only the position
  // and direction addresses and the value behind the factor.
  s.source = {};
  s.source.factor = AddressOf(&s.factor);
  s.source.matrix = AddressOf(p.owner.matrix);
  const float level = p.instance.level;
  // Counted separately, so kind-1 objects use up none of the kind-2 allowance. Refreshed objects
  // count as well as new ones.
  int32_t served[2] = {0, 0};  // kind 1, kind 2
  for (int32_t i = 0; i < kEffectEntryCapacity && entries[i].flags != kEffectEntryEnd; ++i) {
    const uint32_t kind = entries[i].kind;
    if (kind != 1u && kind != 2u) continue;
    be_u32& slot = p.instance.entry_slots[i];
    // Comes before the gate so that objects the gate would pass over are released too.
    if (ReleaseGated(p, slot)) continue;
    int32_t& count = served[kind - 1u];
    if (GateRefuses(e, count)) continue;
    if (kind == 1u) {
      s.factor = (p.owner.flags & kOwnerScaleKind1) ? level * float{*kEntryKind1FactorScale} : level;
    } else {
      // Falls as the gate value rises: a gate value of 0.25 and a level of 0.8 give 0.6 before the
      // last factor. It has to be written before the call below, which hands over only its
      // address.
      s.factor = (float{*math::kOne} - e) * level * float{*math::kCentringFactor};
    }
    KeepGatedEntry(p, entries[i], slot, kind == 1u);
    ++count;
  }
}

}  // namespace

void UpdateEffectEntryTable(GuestPtr<ModelInstance> instance, GuestPtr<InstanceEffectEntry> entries,
                            GuestPtr<ModelUpdateParams> owner, GuestPtr<ModelKeyEntry> keys) {
  if (!instance || !entries || !owner) return;
  GuestStackScratch scratch(sizeof(EntryTableScratch));
  EntryTableScratch& s = *scratch.as<EntryTableScratch>();
  std::memset(static_cast<void*>(&s), 0, sizeof(s));
  ModelUpdateParams& o = *owner;

  ReadCamera(s.camera);
  // Inverts a copy, since the passes still need the owner's matrix itself. Both the local
  // direction and the owner-frame point depend on this result.
  std::memcpy(static_cast<void*>(s.inverse), o.matrix, sizeof(s.inverse));
  math::InvertMatrix4x4(GuestPtrTo(s.inverse));
  const std::array<float, 3> local = LocalEntryDirection(s.inverse, o.point, s.camera);
  Store3(s.local_direction, local.data());

  const bool camera_local = (o.flags & kOwnerCameraLocal) != 0u;
  float e = o.fade;
  if (camera_local) {
    ToOwnerFrame(s.inverse, o.point, s.point);
  } else {
    // Uses up one stored point per update, whatever entries the table holds.
    e = TakeStoredPoint(*instance, o, s.point);
  }
  // Packed only now, because both branches above may still write the point.
  std::memcpy(static_cast<void*>(s.six), s.point, sizeof(s.point));
  std::memcpy(static_cast<void*>(s.six + 3), s.local_direction, sizeof(s.local_direction));

  EntryPass pass{*instance, o, s, ModelKeyEntry{kNoModelKey, 0u}, camera_local};
  InstanceEffectEntry* table = entries.get();
  bool key_read = false;
  for (int32_t i = 0; i < kEffectEntryCapacity && table[i].flags != kEffectEntryEnd; ++i) {
    if (table[i].kind != 0u) continue;
    // The key is looked up only when an object may have to be made, and at most once per update,
    // even if the lookup finds no key.
    if (camera_local && instance->entry_slots[i] == 0u && !key_read) {
      pass.key = FindModelKeyEntry(keys, o.key_index);
      key_read = true;
    }
    KeepKindZero(pass, table[i], instance->entry_slots[i]);
  }
  // At or above the ceiling, entries of kinds 1 and 2 are not visited at all, so neither refresh
  // nor release happens.
  if (e < float{*kEntryGateCeiling}) RunGatedPass(pass, table, e);
}

}  // namespace korvend::scene
