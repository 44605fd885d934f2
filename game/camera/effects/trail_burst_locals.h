#pragma once
// The guest scratch a trail burst's start or re-emission hands to other
// modules: the reference and view vectors, the view's second matrix, the
// pair every child takes, twelve positions, twelve velocities and twelve
// descriptor entries, and the emitter's descriptor.

#include "game/camera/effects/group_records.h"
#include "game/camera/effects/group_vectors.h"
#include "game/camera/effects/zeroed_scratch.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_objects.h"
#include "generated/default/guest_thread.h"

#include <cstddef>
#include <cstring>

namespace korvend::camera {

struct TrailLocals {
  be_f32 reference[3];
  be_f32 view_position[3];
  be_f32 view[16];
  be_f32 pair[2];
  be_f32 impulse[3];
  be_f32 positions[kTrailLimit][3];
  be_f32 velocities[kTrailLimit][3];
  effects::EffectTransformSource entries[kTrailLimit];
  be_u32 emitter[4];
};

class TrailScratch {
 public:
  TrailScratch() : scratch_(sizeof(TrailLocals)) { ZeroScratch(scratch_.as<uint8_t>(), sizeof(TrailLocals)); }
  TrailLocals* operator->() const { return scratch_.as<TrailLocals>(); }
  uint32_t Address(size_t offset) const { return scratch_.address() + static_cast<uint32_t>(offset); }
  uint32_t Position(int32_t i) const {
    return Address(offsetof(TrailLocals, positions) + 12u * static_cast<uint32_t>(i));
  }
  uint32_t Velocity(int32_t i) const {
    return Address(offsetof(TrailLocals, velocities) + 12u * static_cast<uint32_t>(i));
  }
  uint32_t Entries() const { return Address(offsetof(TrailLocals, entries)); }
  // `count` children of `kind` (kind parameter -1) made from the entries.
  uint32_t CreateChildren(int32_t kind, int32_t count) const {
    return effects::CreateEffectObjectMulti(static_cast<uint32_t>(kind), -1, Entries(), count);
  }
  uint32_t Pair() const { return Address(offsetof(TrailLocals, pair)); }
  // Entry i = {position i (set to `at`), velocity (0 = none), 0, 0, pair, 0}.
  void SetEntry(int32_t i, const Vec3f& at, uint32_t velocity) const {
    Write3(scratch_.as<TrailLocals>()->positions[i], at);
    effects::EffectTransformSource& e = scratch_.as<TrailLocals>()->entries[i];
    e.position = Position(i);
    e.second = velocity;
    e.factor = 0u;
    e.matrix = 0u;
    e.pair = Pair();
    e.word = 0u;
  }

 private:
  GuestStackScratch scratch_;
};

// A burst's start before its throws: every child takes the kind's scale as
// its pair, and the object becomes a trail burst that the manager removes
// once it has finished.
inline void BeginBurst(TrailBurstObject& o, const TrailBurstParams& g, const TrailScratch& s) {
  s->pair[0] = g.scale;
  s->pair[1] = g.scale;
  o.frame.type = kTrailBurstObjectType;
  o.frame.flags = o.frame.flags | effects::kEffectAutoRemove;
}

}  // namespace korvend::camera
