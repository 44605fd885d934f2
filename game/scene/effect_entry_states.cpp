/*
 * Runs one update of an instance's effect entries in three passes over the same table: kinds 0, 6
 * and 7 first, then kinds 3 to 5, then kinds 1 and 2. The passes handle separate kinds, so an
 * entry is served by at most one of them. An entry's index also selects its object slot, hold-over
 * state and level in the instance, and that is how an object is found again on the next update.
 * Addresses, vectors and mode words go to the effect calls through one zeroed scratch block, whose
 * owner-frame direction has to be ready before the first pass.
 */
#include "game/scene/effect_entry_states.h"

#include "game/camera/effects/spray_effects.h"
#include "game/effects/effect_state_params.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_inverse.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/figures/brmv_points.h"
#include "game/effects/effect_objects.h"
#include "game/camera/effects/effect_spawns.h"
#include "game/effects/handled_effect_objects.h"
#include "game/effects/linked_objects.h"
#include "game/scene/image_constants_model_update.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/scene/sprite_model_nodes.h"
#include "game/tasks/game_clock.h"
#include "generated/default/guest_thread.h"

#include <cstring>

namespace korvend::scene {
namespace {

// Everything whose guest address a callee gets lives on the guest stack.
struct EntryStateScratch {
  be_f32 inverse[16];
  be_f32 local_direction[3];
  be_f32 zero_point[3];
  be_f32 mounted_point[3];
  be_f32 mounted_direction[3];  // (zero, zero, unit)
  be_f32 direction[3];          // kind 7's scaled direction
  be_f32 factor;                // kind 6's
  be_f32 pair[2];               // kind 7's
  be_f32 reference_point[3];
  // Passed by address when an object is refreshed, but copied into the block when one is made.
  be_u32 word;
  be_u32 block[4];  // position, direction, matrix addresses, word
  effects::EffectTransformSource source;
};

uint32_t AddressOf(const void* host) { return vela::GuestMemory::GuestAddress(host); }

// Lives for one update: the scratch reference ends with the caller's stack block, and the key is a
// copy looked up once for the whole table.
struct EntryPass {
  ModelInstance& instance;
  ModelUpdateParams& owner;
  EntryStateScratch& s;
  ModelKeyEntry key;
  GuestPtr<PartMount> mounts;
};

bool OwnerHas(const EntryPass& p, uint32_t flag) { return (p.owner.flags & flag) != 0u; }

// The model-bound object of entry i while its owner is active: made with
// mode 3, refreshed with mode 1, its hold-over re-armed.
void KeepBoundObject(EntryPass& p, int32_t i, uint32_t position, uint32_t direction, int32_t model_key) {
  EntryStateScratch& s = p.s;
  // A reference into the instance, because the spawn call is given the slot's own address for the
  // new handle.
  be_u32& slot = p.instance.entry_slots[i];
  s.block[0] = position;
  s.block[1] = direction;
  s.block[2] = AddressOf(p.owner.matrix);
  if (slot == 0u) {
    s.word = kEntryModeFresh;
    s.block[3] = s.word;
    // Without a model key the slot stays 0, so the next active update comes through this branch
    // again.
    if (model_key != kNoModelKey) {
      camera::SpawnSprayEffectIntoHandle(model_key, AddressOf(s.block), AddressOf(&slot));
    }
  } else {
    s.word = kEntryModeHeld;
    effects::SetEffectStateParams(slot, AddressOf(&s.word), 0, GuestPtrTo(p.owner.matrix));
  }
  // Runs on both branches, even when no object was made.
  p.instance.entry_states[i] = kEntryHoldOver;
}

// The passive refresh: mode 1 while the hold-over lasts, then 3.
void HoldBoundObject(EntryPass& p, int32_t i) {
  const uint32_t slot = p.instance.entry_slots[i];
  if (slot == 0u) return;
  EntryStateScratch& s = p.s;
  s.word = kEntryModeFresh;
  be_i32& state = p.instance.entry_states[i];
  // Starting from 5, five passive updates send mode 1 and bring the state to 0; the sixth and
  // later ones send mode 3. The object is not released here and its slot stays set.
  if (state > 0) {
    state = state - 1;
    s.word = kEntryModeHeld;
  }
  effects::SetEffectStateParams(slot, AddressOf(&s.word), 0, GuestPtrTo(p.owner.matrix));
}

void KeepKindZero(EntryPass& p, int32_t i, InstanceEffectEntry& entry) {
  if (!OwnerHas(p, kOwnerActive)) {
    HoldBoundObject(p, i);
    return;
  }
  KeepBoundObject(p, i, AddressOf(entry.position), AddressOf(p.s.local_direction), p.key.key);
  // Tested for each active kind-0 entry on each update, so two such entries spawn the group twice.
  if (p.key.enable != 0u) {
    camera::SpawnEffectGroupDefault(kEntrySpawnGroup, AddressOf(p.owner.position), AddressOf(p.s.zero_point));
  }
}

// Kinds 6 and 7 share one timer per kind; each served entry lowers it once.
void KeepTimedEntry(EntryPass& p, int32_t i, InstanceEffectEntry& entry, bool kind7) {
  EntryStateScratch& s = p.s;
  ModelInstance& instance = p.instance;
  be_u32& slot = instance.entry_slots[i];
  // One timer serves all entries of a kind: creating an object restarts it for the others too, and
  // two refreshed entries lower it by two clock steps in one update.
  be_f32& timer = kind7 ? instance.kind7_timer : instance.kind6_timer;
  const bool active = OwnerHas(p, kOwnerActive);
  // Active: only with the key's enable word and the owner's flag; passive:
  // only an object already there.
  const bool served = active ? p.key.enable != 0u && OwnerHas(p, kOwnerTimedKinds) : slot != 0u;
  // An active owner without the enable word or the timed flag ends here as well, which leaves an
  // existing object unmoved and its timer standing.
  if (!served) return;

  const float scale = *math::kCentringFactor;
  // Cleared for each entry, otherwise a kind-6 entry after a kind-7 one would still carry the pair
  // address.
  s.source = {};
  s.source.position = AddressOf(entry.position);
  s.source.matrix = AddressOf(p.owner.matrix);
  if (kind7) {
    const std::array<float, 4> n = NormaliseEntryVector(entry.direction[0], entry.direction[1], entry.direction[2]);
    for (int k = 0; k < 3; ++k) s.direction[k] = scale * n[k];
    s.pair[0] = scale;
    s.pair[1] = scale;
    s.source.second = AddressOf(s.direction);
    s.source.pair = AddressOf(s.pair);
  } else {
    s.factor = scale;
    s.source.second = AddressOf(entry.direction);
    if (active) s.source.factor = AddressOf(&s.factor);
  }
  // Reached with an empty slot only while active, since a passive entry is served only when it has
  // an object. A new object gets neither a transform nor a timer step in this update.
  if (slot == 0u) {
    slot = effects::CreateEffectObject(kind7 ? kKind7EffectId : kKind6EffectId, -1, AddressOf(&s.source));
    timer = kind7 ? *kEntryKind7TimerStart : *kEntryKind6TimerStart;
    return;
  }
  effects::ApplyObjectTransform(slot, AddressOf(&s.source));
  timer = float{timer} - tasks::GetGameClockRate();
  // The timer also falls while the owner is active but ends nothing then. If it has already run
  // out, the first served passive update releases the object.
  if (!active && timer <= float{*math::kZero}) {
    effects::MarkInstanceUsed(slot, 0);
    slot = 0;
  }
}

void RunOwnerPass(EntryPass& p, InstanceEffectEntry* entries) {
  // The index is tested before the entry is read, so a full table without an end mark stops at the
  // capacity.
  for (int32_t i = 0; i < kEffectEntryCapacity && entries[i].flags != kEffectEntryEnd; ++i) {
    const uint32_t kind = entries[i].kind;
    if (kind == 0u) KeepKindZero(p, i, entries[i]);
    if (kind == 6u || kind == 7u) KeepTimedEntry(p, i, entries[i], kind == 7u);
  }
}

bool IsMountedKind(uint32_t kind) { return kind >= 3u && kind <= 5u; }

// Kind 4 hangs on pivot 0 and node 3, kind 5 on pivot 1 and node 4, turned
// the other way.
void ApplyKindMount(EntryPass& p, uint32_t kind) {
  const int32_t side = kind == 4u ? 0 : 1;
  PartMount& mount = p.mounts.get()[side];
  // Works on the matrix the caller pushed and leaves the result there. The offset comes first,
  // then the pivot turns in Z, Y, X order, then the node's own angles; another order would put the
  // point elsewhere.
  math::MatrixTranslateVecUnchecked(GuestPtrTo(mount.offset));
  const float unit = *kAngleScale;
  float a = float{p.instance.pose[kPosePivot]} * unit;
  if (side == 1) a = -a;
  const uint32_t axes = mount.axes;
  if (axes & kPartMountRotateZ) math::MatrixRotateZ(a);
  if (axes & kPartMountRotateY) math::MatrixRotateY(a);
  if (axes & kPartMountRotateX) math::MatrixRotateX(a);
  // A model without the tagged node simply gets no further turn.
  if (const SpriteModelNode* node = FindSpriteModelNode(p.instance.model, kPartPointTaggedNodes[side])) {
    math::MatrixRotateZYX(float{node->angles[0]} * unit, float{node->angles[1]} * unit,
                          float{node->angles[2]} * unit);
  }
}

void PlaceMountedEntry(EntryPass& p, int32_t i, InstanceEffectEntry& entry) {
  EntryStateScratch& s = p.s;
  const uint32_t kind = entry.kind;
  // Starting from identity keeps whatever is on the stack out of the point. For kind 3, or without
  // mounts, the transformed point equals the entry's own position.
  math::MatrixPushIdentity();
  if (p.mounts && (kind == 4u || kind == 5u)) ApplyKindMount(p, kind);
  math::MatrixTransformPointAlt(GuestPtrTo(s.mounted_point), GuestPtrTo(entry.position));
  math::MatrixPop();
  // All mounted entries share one point buffer, so this call has to follow the transform of the
  // same entry.
  KeepBoundObject(p, i, AddressOf(s.mounted_point), AddressOf(s.mounted_direction), kMountedEntryModelKey);
}

void RunMountedPass(EntryPass& p, InstanceEffectEntry* entries) {
  p.s.mounted_direction[2] = *math::kOne;
  const bool mounted = OwnerHas(p, kOwnerMounted);
  for (int32_t i = 0; i < kEffectEntryCapacity && entries[i].flags != kEffectEntryEnd; ++i) {
    const uint32_t kind = entries[i].kind;
    if (!IsMountedKind(kind)) continue;
    // Without the flag, objects of all three kinds run down their hold-over. With it, only the
    // selected kind is served: for a mounted kind of 4, entries of kinds 3 and 5 keep both object
    // and state unchanged.
    if (!mounted) {
      HoldBoundObject(p, i);
    } else if (static_cast<int32_t>(kind) == p.owner.mounted_kind) {
      PlaceMountedEntry(p, i, entries[i]);
    }
  }
}

// Fades the object found in the slot, keeps it at the reference point and
// lets it go the update after its level ran out.
void FadeEntry(EntryPass& p, int32_t i) {
  ModelInstance& instance = p.instance;
  be_u32& slot = instance.entry_slots[i];
  be_f32& level = instance.entry_levels[i];
  const float zero = *math::kZero;
  // An empty slot puts the level back to its start, ready for the next object.
  if (slot == 0u) {
    level = *math::kOne;
    return;
  }
  // Tested before the level is lowered, so the object is shown once at zero. With a fall of 0.25,
  // say, it gets 0.75, 0.5, 0.25 and 0, and is let go on the fifth update.
  if (float{level} <= zero) {
    effects::MarkInstanceUsed(slot, 1);
    slot = 0;
    return;
  }
  const float lowered = float{level} - float{*kEntryLevelFall};
  level = lowered < zero ? zero : lowered;
  effects::SetInstanceFactor(slot, level);
  be_f32* point = p.s.reference_point;
  for (int k = 0; k < 3; ++k) point[k] = zero;
  figures::GetBrmvPointPosition(kFadingEntryPoint, GuestPtrTo(point));
  effects::SetInstancePosition(slot, AddressOf(point));
}

void RunFadePass(EntryPass& p, InstanceEffectEntry* entries) {
  // Written as a negated comparison so that a NaN fade also skips the pass; levels and objects
  // then stay as they are.
  if (!(float{p.owner.fade} > float{*math::kZero})) return;
  for (int32_t i = 0; i < kEffectEntryCapacity && entries[i].flags != kEffectEntryEnd; ++i) {
    const uint32_t kind = entries[i].kind;
    if (kind == 1u || kind == 2u) FadeEntry(p, i);
  }
}

}  // namespace

void UpdateEffectEntryStates(GuestPtr<ModelInstance> instance, GuestPtr<InstanceEffectEntry> entries,
                             GuestPtr<ModelUpdateParams> owner, GuestPtr<PartMount> mounts,
                             GuestPtr<ModelKeyEntry> keys) {
  if (!instance || !entries || !owner) return;
  GuestStackScratch scratch(sizeof(EntryStateScratch));
  EntryStateScratch& s = *scratch.as<EntryStateScratch>();
  // The passes rely on these zeros, among them the zero point and the first two parts of the
  // mounted direction.
  std::memset(static_cast<void*>(&s), 0, sizeof(s));
  ModelUpdateParams& o = *owner;

  // The inversion works in place, so it is given a copy and the owner's matrix stays usable for
  // the passes.
  std::memcpy(static_cast<void*>(s.inverse), o.matrix, sizeof(s.inverse));
  math::InvertMatrix4x4(GuestPtrTo(s.inverse));
  const std::array<float, 3> local = LocalEntryDirection(s.inverse, o.point, o.position);
  for (int k = 0; k < 3; ++k) s.local_direction[k] = local[k];

  EntryPass pass{*instance, o, s, FindModelKeyEntry(keys, o.key_index), mounts};
  InstanceEffectEntry* table = entries.get();
  RunOwnerPass(pass, table);
  RunMountedPass(pass, table);
  RunFadePass(pass, table);
}

}  // namespace korvend::scene
