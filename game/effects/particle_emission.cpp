/*
 * Turns a placed effect object into particles by claiming an instance record for it, copying its
 * matrix into the record and, on a whole clock tick, passing a position and velocity to
 * EmitInstanceNode. Both vectors are built in guest scratch memory: the velocity gets its random
 * spread first, then the pair may be moved into the kind entry's frame. The record's routines are
 * chosen only when it goes from idle to emitting, so the emitting flags must be shifted before
 * that test. The thinned variant runs a plain emission first and then may take a node back out of
 * the record's list.
 */
#include "game/effects/particle_emission.h"

#include "game/effects/effect_definitions.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_object_access.h"
#include "game/effects/instance_records.h"
#include "game/effects/particle_format1.h"
#include "game/effects/record_updates.h"
#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/math/random_numbers.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <cstring>

namespace korvend::effects {
namespace {

// This and the next column lie past 0 to 3, the values the two flag bits can produce.
constexpr int32_t kTrailColumn = 5;
constexpr int32_t kRibbonColumn = 4;
constexpr uint32_t kLitRowBit = 0x80000000;

// The scratch of one emission: position, velocity and the direction's angles.
struct EmissionLocals {
  be_f32 position[4];
  be_f32 velocity[4];
  be_f32 angles[4];
  be_f32 forward[4];
};

// The fraction above the truncated value is what gets compared, so a clock just short of a whole
// number counts as nearly a full tick away. The negated comparison lets a NaN clock pass.
bool OnWholeTick(float clock) {
  const int32_t n = TruncateToInt32(clock);
  return !(std::fabs(clock - static_cast<float>(n)) > *kEffectTickTolerance);
}

// Flag bits 9 and 10 pick the column unless the update routine dictates one; flags of 0x400 give
// column 2.
int32_t VertexColumn(uint32_t update, uint32_t flags) {
  const int32_t bits = static_cast<int32_t>((flags >> 9) & 3u);
  if (update == GuestAddressOf<&UpdateRecordType2>()) return kRibbonColumn;
  if (update == GuestAddressOf<&UpdateRecordType4>()) return (flags & definition::kTrail) != 0u ? kTrailColumn : bits;
  return bits;
}

// Expects d to be range-checked already, since it indexes both the definitions and the routine
// table without a test.
void InstallRoutines(InstanceRecord& r, int32_t d) {
  const EffectDefinition& def = DefinitionAt(d);
  const EffectRoutineRecord& e = (*kEffectRoutineTable)[d];
  const uint32_t flags = DefinitionWord(def, definition::kFlags);
  r.clock = *math::kZero;
  r.update_routine = e.update;
  r.draw_routine = (flags & definition::kFirstDrawRoutine) != 0u ? e.draw_first : e.draw_second;
  const int32_t row = (DefinitionWord(def, definition::kEntryId) & kLitRowBit) != 0u ? 1 : 0;
  // The table is flat, row after row: a type 2 record in row 1 reads entry kVertexRoutineColumns +
  // 4.
  r.vertex_routine = (*kVertexRoutineTable)[row * kVertexRoutineColumns + VertexColumn(e.update, flags)];
}

// The direction turned by the spread and scaled back to its speed; zero
// without drawing a random number for a zero direction.
void EmissionVelocity(const PlacedEffectObject& o, const EffectDefinition& def, uint32_t locals_address) {
  EmissionLocals& l = *GuestRecord<EmissionLocals>(locals_address);
  const float zero = *math::kZero;
  const float vx = o.direction[0], vy = o.direction[1], vz = o.direction[2];
  if (vx == zero && vy == zero && vz == zero) {
    for (int32_t k = 0; k < 3; ++k) l.velocity[k] = zero;
    return;
  }
  const uint32_t angles = locals_address + offsetof(EmissionLocals, angles);
  const uint32_t velocity = locals_address + offsetof(EmissionLocals, velocity);
  const uint32_t forward = locals_address + offsetof(EmissionLocals, forward);
  // The velocity slot serves twice: it is the input for the angles here and later receives the
  // rotated forward vector.
  for (int32_t k = 0; k < 3; ++k) l.velocity[k] = o.direction[k];
  // A direction too short for the angles keeps them at zero.
  l.angles[0] = zero;
  l.angles[1] = zero;
  math::VectorToAngles(GuestPtr<be_f32>(velocity), GuestPtr<be_f32>(angles));
  const float scale = *kEffectSpreadScale;
  const float split = *kEffectSplit;
  // Pitch and yaw are drawn in separate statements, which fixes the order in which random numbers
  // are consumed.
  const float a0 = l.angles[0] + DefinitionFloat(def, definition::kSpreadPitch) * (math::RandomUnitFloat() - split) * scale;
  const float a1 = l.angles[1] + DefinitionFloat(def, definition::kSpreadYaw) * (math::RandomUnitFloat() - split) * scale;
  l.forward[0] = zero;
  l.forward[1] = zero;
  l.forward[2] = *kEffectForward;
  // Starting from identity keeps the caller's current matrix out of the rotation. The pop has to
  // follow the transform, which uses the pushed matrix.
  math::MatrixPushIdentity();
  math::MatrixRotateY(a1);
  math::MatrixRotateX(a0);
  math::MatrixTransformVector(GuestPtr<be_f32>(velocity), GuestPtr<be_f32>(forward));
  math::MatrixPop();
  // The rotated forward vector has lost the original speed, so it is measured from the untouched
  // direction: (3, 0, 4) gives 5.
  const float speed = std::sqrt(vx * vx + vy * vy + vz * vz);
  for (int32_t k = 0; k < 3; ++k) l.velocity[k] = speed * l.velocity[k];
}

// Position and velocity into the kind entry's frame.
void IntoKindFrame(int32_t kind, EmissionLocals& l) {
  const EffectKindEntry& entry = *GuestRecord<EffectKindEntry>(GetEffectKindEntry(kind));
  const be_f32* m = entry.derived_matrix;
  // Results go to temporaries because each row reads all three old components. Only the position
  // takes the translation in m[4 * row + 3].
  float p[3], v[3];
  for (int32_t row = 0; row < 3; ++row) {
    p[row] = m[4 * row] * l.position[0] + m[4 * row + 1] * l.position[1] + m[4 * row + 2] * l.position[2] + m[4 * row + 3];
    v[row] = m[4 * row] * l.velocity[0] + m[4 * row + 1] * l.velocity[1] + m[4 * row + 2] * l.velocity[2];
  }
  for (int32_t k = 0; k < 3; ++k) {
    l.position[k] = p[k];
    l.velocity[k] = v[k];
  }
}

}  // namespace

uint32_t EmitObjectParticle(uint32_t object) {
  if (object == 0u) return 0;
  PlacedEffectObject& o = *GuestRecord<PlacedEffectObject>(object);
  const int32_t d = static_cast<int32_t>(o.definition.get());
  if (d < 0 || d >= kEffectDefinitionCount) return 0;
  const int32_t index = ClaimInstanceRecord(object);
  if (index < 0) return 0;
  o.record_index = index;
  InstanceRecord& r = InstanceRecordAt(index);
  // The matrix is refreshed before the tick test, so the record follows the object even on calls
  // that emit nothing.
  std::memcpy(static_cast<void*>(r.matrix), o.matrix, sizeof(r.matrix));
  if (!OnWholeTick(r.clock)) return 0;
  if (r.ending != 0) return 1;
  r.was_emitting = r.emitting;
  r.emitting = 1;
  if (r.was_emitting == 0) InstallRoutines(r, d);
  GuestStackScratch scratch(sizeof(EmissionLocals));
  EmissionLocals& l = *scratch.as<EmissionLocals>();
  EmissionVelocity(o, DefinitionAt(d), scratch.address());
  for (int32_t k = 0; k < 3; ++k) l.position[k] = o.position[k];
  const int32_t kind = o.kind_entry;
  r.kind_entry = kind;
  if ((o.descriptor_flags & kDescriptorKeepFrame) == 0u && kind >= 0 && kind < kEffectKindCount) IntoKindFrame(kind, l);
  // Set ahead of EmitInstanceNode, because particle initialisation takes the record's factor.
  r.factor = o.scale;
  EmitInstanceNode(index, d, scratch.address() + offsetof(EmissionLocals, position),
                   scratch.address() + offsetof(EmissionLocals, velocity), object + offsetof(PlacedEffectObject, pair));
  InstanceOwnerEntry& e = (*gInstanceOwnerTable)[index];
  e.active = 1;
  e.owner = object;
  e.drained = 0;
  return 1;
}

uint32_t EmitObjectParticleOnCreate(uint32_t object) {
  if (object != 0u && (GuestRecord<PlacedEffectObject>(object)->descriptor_flags & kDescriptorSkipCreate) != 0u) {
    return 1;
  }
  return EmitObjectParticle(object);
}

uint32_t EmitObjectParticleThinned(uint32_t object) {
  // A nonzero result guarantees that record_index was stored, so the lookup below is valid.
  if (EmitObjectParticle(object) == 0u) return 0;
  const int32_t index = GuestRecord<PlacedEffectObject>(object)->record_index;
  InstanceRecord& r = InstanceRecordAt(index);
  if (r.emitting == 0) return 1;
  const int32_t period = DefinitionInt(DefinitionAt(r.definition), definition::kThinPeriod);
  if (period < 2) return 1;
  const int32_t c = r.thin_counter;
  // With a period of 3 and a counter starting at 0, the first two particles stay, the next two are
  // released, and from then on one stays for every two released.
  if (c < 2) {
    r.thin_counter = c + 1;
    return 1;
  }
  const uint32_t x = NodeAt(r.write_node).prev;
  // The predecessor is read before the release so that nothing has to be read from x afterwards.
  // The write position moves back only if the release reports 1.
  const uint32_t p = NodeAt(x).prev;
  if (ReleaseInstanceNode(InstanceRecordAddress(index), x) == 1u) r.write_node = NodeAt(p).next;
  r.thin_counter = c >= period ? 1 : c + 1;
  return 1;
}

uint32_t EmitObjectParticleThinnedEntry(uint32_t object) { return EmitObjectParticleThinned(object); }

}  // namespace korvend::effects
