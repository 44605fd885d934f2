/*
 * Ages, moves and tags the particles of one instance record per call and returns how many lived
 * through the pass. UpdateRecordType1 visits marked nodes, or fades the record out once it has
 * stopped emitting; types 2 to 5 share UpdateRecordMember, which may emit or leave trails before
 * it walks the node list. BeginPass works out the shared amounts once and VisitNode applies them
 * to a node. The type and definition written into a particle's flags are what UpdateParticleRange
 * reads to pick its format update, so type 0 gets none.
 */
#include "game/effects/record_updates.h"

#include "game/effects/effect_definitions.h"
#include "game/effects/effect_object_access.h"
#include "game/effects/effect_step_time.h"
#include "game/effects/instance_node_marks.h"
#include "game/effects/instance_records.h"
#include "game/effects/particle_emission.h"
#include "game/effects/particle_format1.h"
#include "game/effects/particle_pool.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/random_numbers.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <limits>

namespace korvend::effects {
namespace {

constexpr uint32_t kTagMask = kParticleTypeMask | kParticleDefinitionMask;

// What happens when a particle's life runs out during a pass: its node is released, or it starts
// again at the full life limit.
enum class Expiry { kRelease, kRestart };

// What one pass shares over the record's particles.
struct Pass {
  int32_t type;
  float step;
  float life_limit;   // the definition's particle life
  float drift[3];     // drift velocity x step
  float game[3];      // game-vector drift
  float zero;
  bool game_drift;
  uint32_t tag;       // the definition bits
};

Pass BeginPass(const InstanceRecord& r, const EffectDefinition& d, int32_t type) {
  Pass pass{};
  pass.type = type;
  pass.zero = *math::kZero;
  pass.step = EffectStepTime();
  pass.life_limit = DefinitionFloat(d, definition::kParticleLife);
  pass.tag = (static_cast<uint32_t>(r.definition) & 0x7Fu) << kParticleDefinitionShift;
  pass.game_drift = r.game_drift != 0;
  if (pass.game_drift) {
    const float s = pass.step * GetEffectTimeScale();
    GuestStackScratch scratch(16);
    flow::GetGamePointA(GuestPtr<be_f32>(scratch.address()));
    const be_f32* g = scratch.as<be_f32>();
    const float gx = g[0], gy = g[1], gz = g[2];
    const float zero = *math::kZero;
    // A zero vector has no direction and would divide by zero, so the drift then keeps the zeros
    // the pass began with. For (3, 0, 4) the length is 5, and s = 0.5 gives an x drift of -0.3 and
    // a z drift of -0.4.
    if (!(gx == zero && gy == zero && gz == zero)) {
      const float length = std::sqrt(gx * gx + gy * gy + gz * gz);
      const float ux = gx / length, uy = gy / length, uz = gz / length;
      pass.game[0] = -s * ux;
      pass.game[1] = type == 1 ? -s * uy : s * gy;
      pass.game[2] = -s * uz;
    }
  }
  for (int32_t k = 0; k < 3; ++k) pass.drift[k] = r.drift_velocity[k] * pass.step;
  return pass;
}

void Move(Particle& p, const Pass& pass) {
  for (int32_t k = 0; k < 3; ++k) p.position[k] = p.position[k] + pass.drift[k];
  if (pass.game_drift) {
    for (int32_t k = 0; k < 3; ++k) p.position[k] = p.position[k] + pass.game[k];
  }
}

// Clears type and definition but puts back only the definition; the live and trail bits stay. The
// type remains 0 until MarkSurvivor adds it.
void Retag(Particle& p, const Pass& pass) { p.flags = (p.flags & ~kTagMask) | pass.tag; }

// The OR relies on Retag having cleared the type bits: type 2 with definition 3 gives 0x10300000.
// A particle at the full life limit, such as one just restarted, is not moved in this pass.
void MarkSurvivor(Particle& p, const Pass& pass) {
  p.flags = p.flags | (static_cast<uint32_t>(pass.type) << kParticleTypeShift);
  if (p.life < pass.life_limit) Move(p, pass);
}

// One node of a running pass; the node the walk goes on from.
[[gnu::always_inline]] inline uint32_t VisitNode(uint32_t record, uint32_t n, const Pass& pass, Expiry expiry, int32_t& count) {
  const uint32_t particle = NodeAt(n).particle;
  if (particle == 0u) return n;
  Particle& p = *GuestRecord<Particle>(particle);
  Retag(p, pass);
  const float zero = pass.zero;
  // Life used up before this pass: the particle is neither released, restarted nor counted.
  if (p.life <= zero) return n;
  p.life = p.life - pass.step;
  if (p.life <= zero) {
    if (expiry == Expiry::kRelease) {
      // Read before the release, so the walk's next step does not depend on the released node's
      // own links.
      const uint32_t next = NodeAt(n).next;
      ReleaseInstanceNode(record, n);
      return next;
    }
    p.life = pass.life_limit;
  }
  MarkSurvivor(p, pass);
  ++count;
  return n;
}

// Newest first, down to and including the tail node, at most `limit` visits.
int32_t WalkNewestFirst(int32_t index, const Pass& pass, Expiry expiry, int32_t limit) {
  if (limit <= 0) return 0;
  const uint32_t record = InstanceRecordAddress(index);
  InstanceRecord& r = InstanceRecordAt(index);
  int32_t count = 0;
  uint32_t n = NodeAt(r.write_node).prev;
  for (int32_t visits = 0;;) {
    n = VisitNode(record, n, pass, expiry, count);
    // The tail is read again after each visit, so a change made by a release is seen.
    if (n == r.tail_node) break;
    n = NodeAt(n).prev;
    // The limit counts visits, not survivors: empty nodes use it up too.
    if (++visits >= limit) break;
  }
  return count;
}

uint32_t NodeAddress(int32_t index, int32_t k) {
  return InstanceRecordAddress(index) + static_cast<uint32_t>(k) * sizeof(InstanceNode);
}

int32_t FadeOut(int32_t index, const EffectDefinition& d, const Pass& pass) {
  InstanceOwnerEntry& owner = (*gInstanceOwnerTable)[index];
  // Once a pass has found no survivor, later calls stop here.
  if (owner.drained != 0) return 0;
  const uint32_t record = InstanceRecordAddress(index);
  const float zero = *math::kZero;
  const float fade = DefinitionFloat(d, definition::kFadeRate) * pass.step;
  int32_t count = 0;
  // Goes by storage slot rather than by links, so a release cannot upset the loop.
  for (int32_t k = 0; k < kInstanceNodeCount; ++k) {
    const uint32_t n = NodeAddress(index, k);
    const uint32_t particle = NodeAt(n).particle;
    if (particle == 0u) continue;
    Particle& p = *GuestRecord<Particle>(particle);
    Retag(p, pass);
    if ((p.flags & kParticleLive) == 0u) continue;
    const float a = p.alpha;
    const float faded = a - fade;
    if (a <= zero || faded <= zero) {
      ReleaseInstanceNode(record, n);
      continue;
    }
    int64_t whole = std::numeric_limits<int64_t>::max();
    // Alpha is cut to a whole byte, so 196.5 becomes 196. Converting a float beyond the 64-bit
    // range is undefined; such values and NaN keep the maximum, whose low byte is 255.
    if (faded < 9.2e18f) whole = static_cast<int64_t>(faded);
    const float byte_alpha = static_cast<float>(static_cast<uint8_t>(whole & 0xFF));
    if (p.life <= zero) {
      p.alpha = byte_alpha;
      continue;
    }
    p.life = p.life - pass.step;
    if (p.life <= zero) {
      ReleaseInstanceNode(record, n);
      continue;
    }
    MarkSurvivor(p, pass);
    ++count;
    p.alpha = byte_alpha;
  }
  if (count == 0) owner.drained = 1;
  return count;
}

bool ValidIndex(int32_t index) { return index >= 0 && index < kInstanceRecordCount; }

void EmitFromOwner(int32_t index) { EmitObjectParticle((*gInstanceOwnerTable)[index].owner); }

// Trail particles behind the record's moving particles, newest first.
void LeaveTrails(int32_t index, const EffectDefinition& d) {
  using namespace definition;
  InstanceRecord& r = InstanceRecordAt(index);
  const int32_t limit = DefinitionInt(d, kLimitType4);
  const uint32_t flags = DefinitionWord(d, kFlags);
  if ((flags & kTrail) == 0u || r.live_count <= 0 || limit <= 0) return;
  const float zero = *math::kZero;
  const float one = *math::kOne;
  const float step = EffectStepTime();
  const float life_limit = DefinitionFloat(d, kParticleLife);
  GuestStackScratch scratch(32);
  be_f32* locals = scratch.as<be_f32>();
  for (int32_t k = 0; k < 3; ++k) locals[k] = zero;  // zero velocity
  locals[4] = one;                                   // scale pair
  locals[5] = one;
  uint32_t n = NodeAt(r.write_node).prev;
  for (int32_t visits = 0;;) {
    // Checked before each visit, because the trails made here may themselves fill the record.
    if (r.live_count >= limit) break;
    const uint32_t parent = NodeAt(n).particle;
    if (parent != 0u) {
      Particle& p = *GuestRecord<Particle>(parent);
      // Trail particles leave no trails of their own, and a parent still at full life leaves none
      // yet.
      if ((p.flags & kParticleTrail) == 0u && life_limit > p.life) {
        const uint32_t made = EmitInstanceNode(index, r.definition, parent, scratch.address(), scratch.address() + 16);
        if (made != 0u) {
          Particle& c = *GuestRecord<Particle>(NodeAt(made).particle);
          c.flags = c.flags | kParticleTrail;
          // One step less life than its parent, so the trail runs out first.
          c.life = p.life - step;
          c.alpha = p.alpha * *kEffectSplit;
          c.size = p.size;
          c.height = p.height;
          for (int32_t k = 0; k < 4; ++k) c.position[k] = p.position[k];
          c.velocity[0] = zero;
          c.velocity[1] = zero;
          c.velocity[2] = zero;
          // A positive fourth component keeps MotionStep's gate open, though the zero velocity
          // holds the trail in place.
          c.velocity[3] = one;
          if ((flags & kTrailVelocity) != 0u) {
            for (int32_t k = 0; k < 4; ++k) c.velocity[k] = p.velocity[k];
            for (int32_t k = 0; k < 3; ++k) {
              c.velocity[k] = c.velocity[k] + (math::RandomUnitFloat() - *kEffectSplit) * *kEffectTrailJitter;
            }
            // Scales all four components, the motion gate included, so the speed below multiplies
            // a unit four-vector.
            NormalizeVec4(NodeAt(made).particle + offsetof(Particle, velocity));
            const float speed = DefinitionFloat(d, kTrailSpeed);
            for (be_f32& v : c.velocity) v = v * speed;
          }
        }
      }
    }
    if (n == r.tail_node) break;
    n = NodeAt(n).prev;
    if (++visits >= limit) break;
  }
}

// Types 2 to 5: the shared scheme with the member's emission, limit and expiry.
int32_t UpdateRecordMember(int32_t index, int32_t type) {
  using namespace definition;
  if (!ValidIndex(index)) return 0;
  InstanceRecord& r = InstanceRecordAt(index);
  const EffectDefinition& d = DefinitionAt(r.definition);
  const float zero = *math::kZero;
  const float emission_time = DefinitionFloat(d, kEmissionTime);
  const bool emitting = r.emitting != 0;
  int32_t limit = 0;
  Expiry expiry = Expiry::kRelease;
  switch (type) {
    case 2:
      // A zero or negative emission time means no time limit; otherwise emission stops when the
      // clock reaches it.
      if (emitting && (emission_time <= zero || r.clock < emission_time)) EmitFromOwner(index);
      limit = DefinitionInt(d, kLimitType2);
      break;
    case 3:
      // Here only a negative time is unlimited. Zero emits nothing, and the expiry below then
      // restarts the particles already there.
      if (emitting && (emission_time < zero || (emission_time > zero && r.clock < emission_time))) {
        EmitFromOwner(index);
      }
      limit = DefinitionInt(d, kLimitType3);
      expiry = emission_time != zero ? Expiry::kRelease : Expiry::kRestart;
      break;
    case 4:
      // Trails are made before the walk, so the same pass can age and move them.
      LeaveTrails(index, d);
      limit = DefinitionInt(d, kLimitType4);
      expiry = emission_time > zero ? Expiry::kRelease : Expiry::kRestart;
      break;
    default:
      limit = DefinitionInt(d, kLimitType5);
      expiry = emission_time > zero ? Expiry::kRelease : Expiry::kRestart;
      break;
  }
  // Taken after emission, so particles just emitted can be part of this pass.
  const Pass pass = BeginPass(r, d, type);
  return WalkNewestFirst(index, pass, expiry, limit);
}

}  // namespace

int32_t UpdateRecordType1(int32_t index) {
  if (!ValidIndex(index)) return 0;
  InstanceRecord& r = InstanceRecordAt(index);
  const EffectDefinition& d = DefinitionAt(r.definition);
  const Pass pass = BeginPass(r, d, 1);
  // A record that has stopped emitting fades by alpha as well as by life, instead of only aging.
  if (r.emitting == 0) return FadeOut(index, d, pass);
  const uint32_t record = InstanceRecordAddress(index);
  // The nodes lie at the record's start, visited in order; an empty one is
  // passed over here, as the visit would, and only marked ones are looked at.
  const InstanceNode* nodes = r.nodes.data();
  int32_t count = 0;
  ForEachMarkedInstanceNode(index, [&](int32_t k) {
    if (nodes[k].particle == 0u) return;
    const uint32_t n = record + static_cast<uint32_t>(k) * sizeof(InstanceNode);
    // The returned node is not needed, since the loop goes by slot and not by links.
    VisitNode(record, n, pass, Expiry::kRelease, count);
  });
  return count;
}

int32_t UpdateRecordType2(int32_t index) { return UpdateRecordMember(index, 2); }
int32_t UpdateRecordType3(int32_t index) { return UpdateRecordMember(index, 3); }
int32_t UpdateRecordType4(int32_t index) { return UpdateRecordMember(index, 4); }
int32_t UpdateRecordType5(int32_t index) { return UpdateRecordMember(index, 5); }

// Uses the length over all four components: (1, 1, 1, 1) has length 2 and becomes 0.5 in each. A
// vector of zero length is left unchanged, which avoids dividing by zero.
void NormalizeVec4(uint32_t address) {
  be_f32* v = GuestRecord<be_f32>(address);
  float q = v[0] * v[0];
  q = std::fmaf(v[1], v[1], q);
  q = std::fmaf(v[2], v[2], q);
  q = std::fmaf(v[3], v[3], q);
  const float length = std::sqrt(q);
  if (length == *math::kZero) return;
  const float k = *math::kOne / length;
  for (int32_t i = 0; i < 4; ++i) v[i] = v[i] * k;
}

}  // namespace korvend::effects
