/*
 * Ties emitter objects to slots of a shared table and carries them from spawn to release. A spawn
 * fills the object from the descriptor, then calls the kind's start routine, whose claim copies
 * matrix, scale and lifetime into a slot and leaves the slot's index in the object. From then on
 * the object routines find the slot by that index and pass the index, not the object, to the
 * kind's update and draw. The table must be allocated before a claim can succeed, and a release
 * makes the slot free for the next one.
 */
#include "game/camera/effects/emitter_slots.h"

#include "game/camera/effects/emitter_records.h"
#include "game/camera/effects/flare_services.h"
#include "game/camera/effects/image_constants_emitters.h"
#include "game/camera/effects/spawn_objects.h"
#include "game/effects/effect_instances.h"
#include "game/effects/effect_object_access.h"
#include "game/effects/linked_objects.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/player/player_module_flags.h"
#include "game/ui/game_memory.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"

#include <cstring>

namespace korvend::camera {
namespace {

EmitterSlot* SlotOf(uint32_t object) {
  if (object == 0u) return nullptr;
  return EmitterSlotAt(ObjectAs<SpawnFrame>(object).record_index);
}

// The scan can't stop at a free slot, because the object's own may lie further on. With slots 0 to
// 2 taken by others and the rest free, the candidate ends at 31. The table must exist, since the
// slot pointer is used without a test.
int32_t FindSlot(uint32_t object) {
  int32_t candidate = -1;
  for (int32_t i = 0; i < kEmitterSlotCount; ++i) {
    const EmitterSlot& s = *EmitterSlotAt(i);
    if (s.slot_in_use == 1u && s.owner == object) return i;
    if (s.slot_in_use == 0u) candidate = i;
  }
  return candidate;
}

// Copies the stored bytes as they are, so no value is converted on the way. The source address
// isn't tested here; callers with an optional address check it first.
void CopyFloats(be_f32* out, uint32_t source, int count) {
  std::memcpy(out, GuestRecord<uint8_t>(source), 4 * static_cast<size_t>(count));
}

// The start position: the object's, through kind entry +64 when the slot
// names one the manager holds.
void StartPosition(const EmitterObject& o, int32_t kind_param, be_f32* out) {
  for (int a = 0; a < 3; ++a) out[a] = o.frame.position[a];
  // The fourth float makes the matrix's translation apply, so `out` needs room for four. The
  // transform below reads and writes the same four floats.
  out[3] = *math::kOne;
  if (kind_param < 0 || kind_param >= effects::kEffectKindCount) return;
  const uint32_t entry = effects::GetEffectKindEntry(kind_param);
  if (entry == 0u) return;
  const uint32_t p = GuestPtrTo(out).address();
  math::TransformVectorByMatrix(GuestPtr<be_f32>(entry + offsetof(effects::EffectKindEntry, derived_matrix)),
                                GuestPtr<be_f32>(p), GuestPtr<be_f32>(p));
}

}  // namespace

GuestGlobal<EmitterTableWords> gEmitterTableWords{"EmitterTableWords"};

// Slots lie 176 bytes apart: slot 3 starts at table + 528. The range test also turns the -1 of an
// object without a slot into null.
EmitterSlot* EmitterSlotAt(int32_t i) {
  const uint32_t table = gEmitterTableWords->table;
  if (table == 0u || i < 0 || i >= kEmitterSlotCount) return nullptr;
  return GuestRecord<EmitterSlot>(table + static_cast<uint32_t>(i) * sizeof(EmitterSlot));
}

void AllocEmitterSlotTable() {
  const uint32_t table = ui::AllocGameMemory(static_cast<int32_t>(kEmitterSlotTableSize), EmitterTableTag.address());
  // A failed allocation stores 0, which the rest of the code reads as having no table. Zeroed
  // memory marks the slots free, as slot_in_use is 0. A table already held isn't given back here.
  gEmitterTableWords->table = table;
  if (table != 0u) std::memset(GuestRecord<uint8_t>(table), 0, kEmitterSlotTableSize);
}

void FreeEmitterSlotTable() {
  ui::FreeGameMemory(gEmitterTableWords->table);
  // With the pointer at 0, EmitterSlotAt answers null, so object routines that still run do
  // nothing instead of reading freed memory.
  gEmitterTableWords->table = 0u;
}

uint32_t SpawnEmitterByDescriptor(int32_t kind, int32_t kind_param, uint32_t descriptor) {
  if (descriptor == 0u || kind < 0 || kind >= kEmitterKindCount) return 0;
  if (kind_param < -1 || kind_param >= effects::kEffectKindCount) return 0;
  if (player::PlayerModuleFirstFlag() != 0u) return 0;
  const uint32_t object = effects::AllocDefaultEffectObject();
  if (object == 0u) return 0;
  EmitterObject& o = ObjectAs<EmitterObject>(object);
  o.frame.kind = kind;
  o.frame.kind_param = kind_param;
  // Until a claim succeeds the object must name no slot; otherwise SlotOf would return one that
  // belongs to another object.
  o.frame.record_index = -1;
  for (be_f32& v : o.frame.position) v = *math::kZero;
  std::memcpy(o.spawn_matrix, math::IdentityMatrix->data(), sizeof(o.spawn_matrix));
  for (be_f32& v : o.spawn_scale) v = *math::kOne;
  // Zero means no lifetime was given, and the claim then takes the kind's default.
  o.spawn_lifetime = *math::kZero;
  const EmitterDescriptor& d = *GuestRecord<EmitterDescriptor>(descriptor);
  if (d.position != 0u) CopyFloats(o.frame.position, d.position, 3);
  if (d.matrix != 0u) CopyFloats(o.spawn_matrix, d.matrix, 16);
  if (d.scale != 0u) CopyFloats(o.spawn_scale, d.scale, 3);
  if (d.lifetime != 0u) CopyFloats(&o.spawn_lifetime, d.lifetime, 1);
  // The start routine reads the spawn fields, so they are complete by now. Only the low byte of
  // its result counts: 0x100 would be a refusal.
  const uint32_t claimed = CallGuest<uint32_t>((*EmitterKindRoutines)[kind].start.get(), object) & 0xFFu;
  if (claimed == 0u) {
    effects::ClearObjectLiveFlag(object);
    return 0;
  }
  o.frame.type = kEmitterObjectType;
  o.frame.run_state = 0;
  o.frame.update_routine = GuestAddressOf<&UpdateEmitterObject>();
  o.frame.draw_routine = GuestAddressOf<&DrawEmitterObject>();
  return object;
}

uint32_t SpawnEmitterIntoHandle(int32_t kind, int32_t kind_param, uint32_t descriptor, uint32_t handle) {
  if (handle == 0u) return 0;
  const uint32_t object = SpawnEmitterByDescriptor(kind, kind_param, descriptor);
  *GuestRecord<be_u32>(handle) = object;
  // The release writes 0 through this address, so the handle word must stay valid as long as the
  // object can be released. After a failed spawn the word already holds 0.
  if (object != 0u) ObjectAs<EmitterObject>(object).owner_handle = handle;
  return object;
}

uint32_t ClaimEmitterSlot(uint32_t object) {
  if (gEmitterTableWords->table == 0u) return 0;
  const int32_t i = FindSlot(object);
  if (i < 0) return 0;
  EmitterObject& o = ObjectAs<EmitterObject>(object);
  EmitterSlot& s = *EmitterSlotAt(i);
  const EmitterKindConfig* config = EmitterConfigOf(o.frame.kind);
  // This is the last refusal; up to here neither the object nor the slot has been written.
  if (config == nullptr) return 0;
  o.frame.record_index = i;
  s.slot_active = 1;
  s.slot_age = *math::kZero;
  s.kind_param = o.frame.kind_param;
  s.emitter_kind = o.frame.kind;
  for (be_f32& v : s.drift) v = *math::kZero;
  std::memcpy(s.emitter_matrix, o.spawn_matrix, sizeof(s.emitter_matrix));
  std::memcpy(s.emitter_scale, o.spawn_scale, sizeof(s.emitter_scale));
  s.lifetime = o.spawn_lifetime > *math::kZero ? float{o.spawn_lifetime} : float{config->default_lifetime};
  GuestStackScratch start(16);
  StartPosition(o, s.kind_param, start.as<be_f32>());
  InitEmitterSlotMotion(i, o.frame.kind, start.address());
  s.owner = object;
  // Set last, since FindSlot treats a slot as owned only with this byte at 1 and a matching owner.
  s.slot_in_use = 1;
  return 1;
}

uint32_t ClaimEmitterSlotForward(uint32_t object) { return ClaimEmitterSlot(object); }

void InitEmitterSlotMotion(int32_t i, int32_t kind, uint32_t position) {
  EmitterSlot* s = EmitterSlotAt(i);
  const EmitterKindConfig* c = EmitterConfigOf(kind);
  if (s == nullptr || c == nullptr) return;
  s->emitter_kind = kind;
  CopyFloats(s->position, position, 3);
  s->position_w = *math::kOne;
  std::memcpy(s->size, c->start_size, sizeof(s->size));
  std::memcpy(s->angles, c->start_angles, sizeof(s->angles));
  s->capture.sprite_id = c->capture_sprite_id;
  // Full fade; UpdateEmitterSlot counts it down from here over the slot's lifetime.
  s->capture.fade = *math::kOne;
  s->capture.warp_strength = c->start_warp;
  s->capture.flags = 0;
}

void UpdateEmitterObject(uint32_t object) {
  const int32_t i = ObjectAs<SpawnFrame>(object).record_index;
  const EmitterSlot* s = EmitterSlotAt(i);
  if (s == nullptr || s->slot_active == 0u) return;
  const EmitterKindConfig* c = EmitterConfigOf(s->emitter_kind);
  if (c == nullptr) return;
  if (s->slot_in_use != 0u) {
    CallGuest<void>((*EmitterKindRoutines)[s->emitter_kind].update.get(), i);
  }
  // The age is read after the kind's update, so a slot can be released in the same call that
  // brings it to its lifetime. Without auto_release it stays claimed and keeps updating until its
  // owner releases it.
  if (s->slot_age < s->lifetime) return;
  if (c->auto_release == 0u) return;
  SpawnFrame& f = ObjectAs<SpawnFrame>(object);
  f.flags = f.flags | effects::kEffectFinished;
  ReleaseEmitterSlot(object);
}

void DrawEmitterObject(uint32_t object) {
  const int32_t i = ObjectAs<SpawnFrame>(object).record_index;
  const EmitterSlot* s = EmitterSlotAt(i);
  if (s == nullptr || s->slot_active == 0u || EmitterConfigOf(s->emitter_kind) == nullptr) return;
  CallGuest<void>((*EmitterKindRoutines)[s->emitter_kind].draw.get(), i);
}

uint32_t ReleaseEmitterSlot(uint32_t object) {
  if (object == 0u) return 0;
  // An object without a slot skips this block but still has its handle cleared and is still
  // detached.
  if (EmitterSlot* s = SlotOf(object)) {
    s->slot_age = *math::kZero;
    s->flag = 0;
    s->emitter_kind = 0;
    s->kind_param = -1;
    for (be_f32& v : s->drift) v = *math::kZero;
    std::memcpy(s->emitter_matrix, math::IdentityMatrix->data(), sizeof(s->emitter_matrix));
    s->slot_in_use = 0;
    s->owner = 0;
    s->slot_active = 0;
  }
  const uint32_t handle = ObjectAs<EmitterObject>(object).owner_handle;
  if (handle != 0u) *GuestRecord<be_u32>(handle) = 0u;
  GuestStackScratch word(4);
  *word.as<be_u32>() = object;
  effects::DetachLinkedObject(word.address());
  return 1;
}

// The drift is added at each moving step until replaced, so an owner that wants a single push must
// set it back to zero. Claim and release both zero it.
uint32_t SetEmitterDrift(uint32_t object, uint32_t drift) {
  EmitterSlot* s = SlotOf(object);
  if (s == nullptr || drift == 0u) return 0;
  CopyFloats(s->drift, drift, 3);
  return 1;
}

uint32_t SetEmitterSlotFlag(uint32_t object, uint32_t value) {
  EmitterSlot* s = SlotOf(object);
  if (s == nullptr) return 0;
  s->push_flag = value & 0xFFu;
  return 1;
}

uint32_t ApplyEmitterDescriptor(uint32_t object, uint32_t descriptor) {
  if (object == 0u || descriptor == 0u) return 0;
  const EmitterDescriptor& d = *GuestRecord<EmitterDescriptor>(descriptor);
  // The position goes to the object alone. The slot's own position, which the draw reads, was
  // copied at the claim and isn't changed here.
  if (d.position != 0u) CopyFloats(ObjectAs<SpawnFrame>(object).position, d.position, 3);
  EmitterSlot* s = SlotOf(object);
  if (s == nullptr) return 1;
  if (d.matrix != 0u) CopyFloats(s->emitter_matrix, d.matrix, 16);
  if (d.scale != 0u) CopyFloats(s->emitter_scale, d.scale, 3);
  if (d.lifetime != 0u) CopyFloats(&s->lifetime, d.lifetime, 1);
  return 1;
}

}  // namespace korvend::camera
