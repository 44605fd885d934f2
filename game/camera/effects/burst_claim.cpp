/*
 * Turns a new burst object into a filled record: ClaimBurstRecord picks a slot, seeds the random
 * numbers, has ScatterBurstPoints write a walk into scratch memory, and passes each point to
 * AddBurstParticle. The object's kind, kind_param, position and scale must be set beforehand,
 * since all are read here. The claim does not reset particle_count: the zero it starts from comes
 * from ReleaseBurstRecord or from the clearing in RegisterBurstResources.
 */
#include "game/camera/effects/burst_claim.h"

#include "game/camera/effects/burst_records.h"
#include "game/camera/effects/image_constants_bursts.h"
#include "game/camera/effects/spawn_objects.h"
#include "game/effects/effect_object_access.h"
#include "game/math/image_constants_math.h"
#include "game/math/random_numbers.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/random.h"
#include "platform/runtime/logging.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <set>

namespace korvend::camera {
namespace {

// Needs an allocated table, as the records are dereferenced unchecked. The object's own record
// ends the scan at once, while a free one is overwritten by later finds: with 3 and 799 free the
// result is 799. It is -1 when other objects hold all the records.
int32_t FindRecord(uint32_t object) {
  int32_t candidate = -1;
  for (int32_t n = 0; n < kBurstRecordCount; ++n) {
    const BurstRecord& r = *BurstRecordAt(n);
    if (r.active == 1u && r.owner == object) return n;
    if (r.active == 0u) candidate = n;
  }
  return candidate;
}

// The integer part toward zero, saturated to 32 bits (NaN gives the low
// bound), as the seed takes it.
uint32_t SaturatedSeed(float seed) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it. In
  // range, -1.5 becomes -1 and so the seed 0xFFFFFFFF.
  if (std::isnan(seed)) return 0x80000000u;
  if (seed >= 2147483648.0f) return 0x7FFFFFFFu;
  if (seed < -2147483648.0f) return 0x80000000u;
  return static_cast<uint32_t>(static_cast<int32_t>(seed));
}

// A total of 40 gives 32 and one warning for the kind, which the static set remembers. A negative
// total passes through and the claim's loop then adds nothing.
int32_t CappedTotal(int32_t kind, int32_t total) {
  if (total <= kBurstParticleCapacity) return total;
  static std::set<int32_t> logged;
  if (logged.insert(kind).second) {
    VELA_LOG("camera", spdlog::level::warn, "burst kind {}: particle total {} capped at {}", kind, total,
             kBurstParticleCapacity);
  }
  return kBurstParticleCapacity;
}

// The point is copied to x, y and z first because the rows overwrite p in place. The fourth number
// of a row is the translation. A kind_param of -1 or an empty entry leaves the point as it was.
void ApplyKindTransform(int32_t kind_param, be_f32* p) {
  if (kind_param < 0 || kind_param >= effects::kEffectKindCount) return;
  const uint32_t entry = effects::GetEffectKindEntry(kind_param);
  if (entry == 0u) return;
  const be_f32* m = GuestRecord<effects::EffectKindEntry>(entry)->derived_matrix;
  const float x = p[0], y = p[1], z = p[2];
  for (int row = 0; row < 3; ++row) {
    p[row] = m[4 * row] * x + m[4 * row + 1] * y + m[4 * row + 2] * z + m[4 * row + 3];
  }
}

}  // namespace

uint32_t ClaimBurstRecord(uint32_t object) {
  if (*gBurstRecordTable == 0u) return 0;
  const BurstObject& spawned = ObjectAs<BurstObject>(object);
  if (BurstConfigOf(spawned.frame.kind) == nullptr) return 0;
  const int32_t n = FindRecord(object);
  if (n < 0) return 0;
  BurstObject& o = ObjectAs<BurstObject>(object);
  BurstRecord& r = *BurstRecordAt(n);
  o.frame.record_index = n;
  // Saved before the overwrite. Mode must be non-zero afterwards, or UpdateBurstObject and
  // DrawBurstObject pass the record over.
  r.previous_mode = r.mode;
  r.mode = 1;
  r.kind_param = o.frame.kind_param;
  r.burst_kind = o.frame.kind;
  r.frame_count = 0;
  for (be_f32& v : r.velocity) v = *math::kZero;
  r.scale = o.scale;
  std::memcpy(r.transform, math::IdentityMatrix->data(), sizeof(r.transform));

  const BurstKindConfig& c = *BurstConfigOf(o.frame.kind);
  // Seeding has to precede the scatter and the particles, which both draw random numbers.
  crt::srand(c.seed_mode == 0 ? SaturatedSeed(c.fixed_seed) : tasks::ClockNow());
  GuestStackScratch points(kBurstParticleCapacity * 12);
  be_f32* p = points.as<be_f32>();
  for (int32_t i = 0; i < kBurstParticleCapacity * 3; ++i) p[i] = *math::kZero;
  // The walk takes guest addresses, so the config's address word is fetched again instead of using
  // the host reference c.
  const uint32_t config = (*BurstKindConfigs)[o.frame.kind];
  ScatterBurstPoints(points.address(), object + offsetof(SpawnFrame, position),
                     config + offsetof(BurstKindConfig, scatter_y), c.particle_total, c.scatter_step);
  for (int32_t k = 0; k < CappedTotal(o.frame.kind, c.particle_total); ++k) {
    be_f32* point = p + 3 * k;
    // Applied after the walk, so the height band holds for the untransformed points and not
    // necessarily for the stored ones.
    ApplyKindTransform(r.kind_param, point);
    AddBurstParticle(n, o.frame.kind, points.address() + 12 * static_cast<uint32_t>(k));
  }
  r.owner = object;
  r.active = 1;
  // Reseeds from the clock so that a kind's fixed seed does not determine the random numbers drawn
  // after the claim.
  crt::srand(tasks::ClockNow());
  return 1;
}

uint32_t ClaimBurstRecordForward(uint32_t object) { return ClaimBurstRecord(object); }

void ScatterBurstPoints(uint32_t out, uint32_t start, uint32_t bounds, int32_t count, float step) {
  const be_f32* s = GuestRecord<be_f32>(start);
  const be_f32* b = GuestRecord<be_f32>(bounds);
  float p[3] = {s[0], s[1], s[2]};
  const float centre = *math::kCentringFactor;
  const float spread = *SparkSpreadScale;
  const auto& bias = *SparkDirectionBias;
  be_f32* o = GuestRecord<be_f32>(out);
  const int32_t n = count < kBurstParticleCapacity ? count : kBurstParticleCapacity;
  for (int32_t i = 0; i < n; ++i) {
    // The walk's own position is clamped, so the next step starts from the bound. With a band of 0
    // to 5, a height of 7 is written as 5.
    if (b[0] > p[1]) p[1] = b[0];
    if (b[1] < p[1]) p[1] = b[1];
    for (int a = 0; a < 3; ++a) o[3 * i + a] = p[a];
    float v[3];
    for (float& c : v) c = (math::RandomUnitFloat() - centre) * spread;
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int a = 0; a < 3; ++a) {
      // A zero vector has no direction; the zero here avoids the division and lets the bias alone
      // move the point.
      const float unit = length > 0.0f ? v[a] / length : 0.0f;
      p[a] += step * (unit + bias[a]);
    }
  }
}

void AddBurstParticle(int32_t index, int32_t kind, uint32_t point) {
  BurstRecord* r = BurstRecordAt(index);
  if (r == nullptr) return;
  const int32_t n = r->particle_count;
  if (n > kBurstParticleCapacity - 1) return;
  // The first particle fixes the record's kind; for later ones the argument is ignored and the
  // stored kind gives the sizes.
  if (n == 0) r->burst_kind = kind;
  const BurstKindConfig* c = BurstConfigOf(r->burst_kind);
  if (c == nullptr) return;
  BurstParticle& q = r->particles[n < 0 ? 0 : n];
  std::memcpy(q.position, GuestRecord<be_f32>(point), sizeof(q.position));
  q.w = *math::kOne;
  // The order of the draws matters: with a fixed seed, swapping them would change the sizes and
  // angles a kind shows.
  const float r1 = math::RandomUnitFloat();
  const float r2 = math::RandomUnitFloat();
  const float r3 = math::RandomUnitFloat();
  // Linear between the bounds: low 2, high 6 and r1 of 0.25 give 3.
  q.width = c->width_low + r1 * (c->width_high - c->width_low);
  q.height = c->height_low + r2 * (c->height_high - c->height_low);
  q.angle = static_cast<float>(static_cast<double>(r3) * *ParticleAngleScale);
  q.size_factor = c->size_factor;
  q.frame = math::RandomIntRange(0, c->resource_count - 1);
  r->particle_count = (n < 0 ? 0 : n) + 1;
}

}  // namespace korvend::camera
