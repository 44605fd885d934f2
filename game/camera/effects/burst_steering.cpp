/*
 * Changes live records on behalf of their owners. MoveBurstParticles takes a record index, as the
 * burst update passes it, while the other routines take the object and find its record through
 * RecordOf. Positions are stored per particle, so moving a burst means rewriting all particles in
 * use.
 */
#include "game/camera/effects/burst_steering.h"

#include "game/camera/effects/burst_records.h"
#include "game/camera/effects/spawn_objects.h"
#include "game/effects/linked_objects.h"
#include "game/math/image_constants_math.h"
#include "generated/default/guest_thread.h"

#include <cstring>

namespace korvend::camera {
namespace {

// An object that has not claimed a record carries index -1, for which BurstRecordAt gives null.
BurstRecord* RecordOf(uint32_t object) {
  if (object == 0u) return nullptr;
  return BurstRecordAt(ObjectAs<BurstObject>(object).frame.record_index);
}

}  // namespace

uint32_t MoveBurstParticles(int32_t index) {
  BurstRecord* r = BurstRecordAt(index);
  if (r == nullptr) return 0;
  for (int32_t i = 0; i < r->particle_count && i < kBurstParticleCapacity; ++i) {
    for (int a = 0; a < 3; ++a) r->particles[i].position[a] = r->particles[i].position[a] + r->velocity[a];
  }
  r->frame_count = r->frame_count + 1u;
  return 1;
}

uint32_t ApplyBurstDescriptor(uint32_t object, uint32_t descriptor) {
  if (object == 0u || descriptor == 0u) return 0;
  BurstRecord* r = RecordOf(object);
  if (r == nullptr) return 0;
  const BurstDescriptor& d = *GuestRecord<BurstDescriptor>(descriptor);
  const int32_t total = r->particle_count;
  const int32_t count = total < kBurstParticleCapacity ? total : kBurstParticleCapacity;
  if (d.position != 0u && count > 0) {
    const be_f32* p = GuestRecord<be_f32>(d.position);
    float delta[3];
    // Taken before the loop because particle 0 itself moves. With particle 0 at x = 2 and a target
    // of 5, the shift is 3 and a particle at 4 lands on 7, so the burst keeps its shape.
    for (int a = 0; a < 3; ++a) delta[a] = p[a] - r->particles[0].position[a];
    for (int32_t i = 0; i < count; ++i) {
      for (int a = 0; a < 3; ++a) r->particles[i].position[a] = r->particles[i].position[a] + delta[a];
    }
  }
  if (d.scale != 0u) r->scale = *GuestRecord<be_f32>(d.scale);
  return 1;
}

uint32_t ReleaseBurstRecord(uint32_t object) {
  if (object == 0u) return 0;
  if (BurstRecord* r = RecordOf(object)) {
    for (BurstParticle& q : r->particles) q.flag = 0;
    r->frame_count = 0;
    // The next claim appends from this count, so it has to be zero before the slot is free again.
    r->particle_count = 0;
    r->burst_kind = 0;
    r->kind_param = -1;
    for (be_f32& v : r->velocity) v = *math::kZero;
    std::memcpy(r->transform, math::IdentityMatrix->data(), sizeof(r->transform));
    // From here FindRecord can give the slot to another object.
    r->active = 0;
    r->owner = 0;
    r->mode = 0;
  }
  GuestStackScratch word(4);
  *word.as<be_u32>() = object;
  // The call takes the address of a word holding the object, hence the scratch word.
  effects::DetachLinkedObject(word.address());
  return 1;
}

uint32_t SetBurstMode(uint32_t object, uint32_t mode) {
  BurstRecord* r = RecordOf(object);
  if (r == nullptr) return 0;
  r->previous_mode = r->mode;
  r->mode = static_cast<uint8_t>(mode);
  return 1;
}

uint32_t SetBurstTransform(uint32_t object, uint32_t matrix) {
  BurstRecord* r = RecordOf(object);
  if (r == nullptr || matrix == 0u) return 0;
  // Copies 64 bytes, so the source must hold sixteen floats.
  std::memcpy(r->transform, GuestRecord<uint8_t>(matrix), sizeof(r->transform));
  return 1;
}

uint32_t LimitBurstParticleCount(uint32_t object, int32_t n) {
  BurstRecord* r = RecordOf(object);
  if (r == nullptr) return 0;
  // With 10 particles, 4 leaves the first four and 12 changes nothing. The cut ones stay in
  // memory, but a later AddBurstParticle overwrites them.
  if (n < r->particle_count) r->particle_count = n;
  return 1;
}

}  // namespace korvend::camera
