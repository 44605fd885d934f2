#include "game/effects/trail_sprite_emitters.h"

#include "game/effects/emitter_frame.h"
#include "game/effects/emitter_sprite_steps.h"
#include "game/effects/image_constants_emitters.h"
#include "game/effects/image_constants_particles.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/settings/option_predicates.h"
#include "game/views/view_sphere_bounds.h"
#include "game/views/view_sphere_test.h"
#include "generated/default/guest_thread.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvend::effects {
namespace {

namespace trail {
constexpr uint32_t kRampEndWeight = 108;
constexpr uint32_t kLimit = 112;
constexpr uint32_t kRampStartAge = 148;
constexpr uint32_t kRampEndAge = 152;
constexpr uint32_t kRampStartWeight = 156;
constexpr uint32_t kGapRotationStep = 288;
constexpr uint32_t kMinimumOpacity = 292;
constexpr uint32_t kFadeDistance = 304;
}  // namespace trail

// The definitions the low-detail option leaves undrawn.
constexpr int32_t kGatedFirst = 1;
constexpr int32_t kGatedLast = 8;

enum class Submission { kBatched, kSeparate };

struct TrailCall {
  EmitterFrame frame;
  Submission submission;
  float minimum_opacity;
  float rotation_step;
  float pair_weight;
  // Read once a call: the record's factor and the trail constants.
  float factor;
  float minimum_gap_size;
  float triple_weight;
  float wrap_limit;
  float wrap_step;
  bool guest_reads_centre;  // a guest routine writes the sprites
  views::ViewSphereBounds bounds;  // when none does
  bool centre_pending;      // a centre the locals do not hold yet
};

// What one sprite draws with; its view-space centre is in the frame.
struct SpriteLook {
  float size;
  float rotation;
  float colour[3];
  float opacity;
  uint32_t frame;
};

// The trail weight of every particle of the walk's range, whatever its life.
KORVEND_FMA_CLONES void WeighTrail(const InstanceRecord& r, const EffectDefinition& d) {
  using namespace trail;
  const float start_age = DefinitionFloat(d, kRampStartAge);
  const float end_age = DefinitionFloat(d, kRampEndAge);
  const float start_weight = DefinitionFloat(d, kRampStartWeight);
  const float end_weight = DefinitionFloat(d, kRampEndWeight);
  const float age_span = end_age - start_age;
  const float weight_span = end_weight - start_weight;
  for (uint32_t n = NodeAt(r.write_node).prev; n != r.tail_node; n = NodeAt(n).prev) {
    const uint32_t particle = NodeAt(n).particle;
    if (particle == 0u) continue;
    Particle& p = *GuestRecord<Particle>(particle);
    const float a = p.trail_age;
    float weight = end_weight;
    if (a < end_age) {
      if (a > start_age) {
        const float difference = a - start_age;
        const float quotient = difference / age_span;
        weight = std::fmaf(quotient, weight_span, start_weight);
      } else {
        weight = start_weight;
      }
    }
    p.trail_weight = weight;
  }
}

// The view-space centre of a point. The locals get it only when a guest
// routine reads it from there; otherwise the call leaves its last centre in
// them once it ends (KeepLastCentre).
void StoreCentre(EmitterFrame& f) {
  be_f32* c = f.locals->centre;
  for (int32_t k = 0; k < 3; ++k) c[k] = f.centre[k];
  c[3] = *math::kZero;
}

[[gnu::always_inline]] inline void PlaceCentre(TrailCall& c, float x, float y, float z) {
  EmitterFrame& f = c.frame;
  f.centre[0] = EmitterRow(f.m, x, y, z);
  f.centre[1] = EmitterRow(f.m + 4, x, y, z);
  f.centre[2] = EmitterRow(f.m + 8, x, y, z);
  if (c.guest_reads_centre) {
    StoreCentre(f);
  } else {
    c.centre_pending = true;
  }
}

void KeepLastCentre(TrailCall& c) {
  if (c.centre_pending) StoreCentre(c.frame);
}

bool InFront(const EmitterFrame& f) { return f.centre[2] < f.quad.zero; }

// The sphere test: against the bounds read once a call when the quads are
// written here, through the locals when a guest routine (which might change
// the view) writes them.
[[gnu::always_inline]] inline bool InView(const TrailCall& c, float size) {
  const EmitterFrame& f = c.frame;
  const float radius = size * c.pair_weight;
  if (!c.guest_reads_centre) return views::IsSphereInBounds(c.bounds, f.centre[0], f.centre[1], f.centre[2], radius);
  const uint32_t centre = f.locals_address + uint32_t{offsetof(EmitterLocals, centre)};
  return views::IsSphereInView(GuestPtr<const be_f32>(centre), radius) != 0u;
}

// Reserves and fills one sprite at the frame's centre; false when the batch
// refused it (not counted).
[[gnu::always_inline]] inline bool EmitSprite(TrailCall& c, const SpriteLook& s) {
  EmitterFrame& f = c.frame;
  const int32_t n = ReserveSpriteVertices(f);
  f.command->first = n;
  if (n < 0) return false;
  WriteFacingSpriteInline(f, {s.size, s.size, s.rotation, {s.colour[0], s.colour[1], s.colour[2]}, s.opacity, s.frame, 0u});
  if (c.submission == Submission::kBatched) {
    if (f.first_vertex == -1) f.first_vertex = n;
    if (!(f.centre[2] > f.depth_key)) f.depth_key = f.centre[2];
    ++f.drawn;
    return true;
  }
  f.command->indices = 0u;
  f.command->depth_key = f.centre[2];
  f.command->count = 4;
  QueueEmitterDraw(f);
  ++f.drawn;
  return true;
}

SpriteLook LookOf(const Particle& p, float opacity) {
  return {p.size, p.rotation, {p.colour[0], p.colour[1], p.colour[2]}, opacity, p.frame};
}

// A quotient truncated into 32 bits: NaN the lowest value, the range's ends
// saturated.
int32_t GapCount(float quotient) {
  if (std::isnan(quotient)) return std::numeric_limits<int32_t>::min();
  if (quotient >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (quotient <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(quotient);
}

// The gap sprites from the newer neighbour q toward p. The loop ends once
// the limit is reached: a point past it draws nothing and leaves the
// rotation as it is, so a spacing of zero costs no more than the limit.
[[gnu::always_inline]] inline void DrawGap(TrailCall& c, const Particle& p, const Particle& q, float weight) {
  EmitterFrame& f = c.frame;
  const float zero = *math::kZero;
  const float spacing = q.size * weight;
  const float dx = p.position[0] - q.position[0];
  const float dy = p.position[1] - q.position[1];
  const float dz = p.position[2] - q.position[2];
  const float dw = p.position[3] - q.position[3];
  float square = dw * dw;
  square = std::fmaf(dx, dx, square);
  square = std::fmaf(dz, dz, square);
  square = std::fmaf(dy, dy, square);
  const int32_t n = GapCount(std::sqrt(square) / spacing);
  if (n <= 0) return;
  const float step = *math::kOne / static_cast<float>(static_cast<int64_t>(n) + 1);
  const float inc[3] = {step * dx, step * dy, step * dz};
  const float size_step = step * (p.size - q.size);
  const float alpha_step = step * (p.alpha - q.alpha);
  const float colour_inc[3] = {step * (p.colour[0] - q.colour[0]), step * (p.colour[1] - q.colour[1]),
                               step * (p.colour[2] - q.colour[2])};
  float x = q.position[0], y = q.position[1], z = q.position[2];
  SpriteLook s{0.0f, zero, {q.colour[0], q.colour[1], q.colour[2]}, 0.0f, p.frame};
  const int32_t last = std::min(n, std::max(f.limit, 0));
  for (int32_t k = 1; k <= last && f.drawn < f.limit; ++k) {
    x = x + inc[0];
    y = y + inc[1];
    z = z + inc[2];
    s.colour[0] = s.colour[0] + colour_inc[0];
    s.colour[1] = s.colour[1] + colour_inc[1];
    s.colour[2] = s.colour[2] + colour_inc[2];
    const float kf = static_cast<float>(k);
    s.size = std::fmaf(kf, size_step, q.size);
    s.opacity = std::fmaf(kf, alpha_step, q.alpha) * c.factor;
    if (!(s.opacity > c.minimum_opacity)) continue;
    PlaceCentre(c, x, y, z);
    if (!InFront(f) || !InView(c, p.size)) continue;
    if (!EmitSprite(c, s)) continue;
    s.rotation = s.rotation + c.rotation_step;
    if (s.rotation > c.wrap_limit) s.rotation = s.rotation - c.wrap_step;
  }
}

const Particle* ParticleOf(uint32_t node) {
  const uint32_t particle = NodeAt(node).particle;
  return particle != 0u ? GuestRecord<Particle>(particle) : nullptr;
}

// The gap weight and sprites of p at node n, by the routine's neighbour rules.
[[gnu::always_inline]] inline void DrawGapToNewer(TrailCall& c, uint32_t n, const Particle& p) {
  const InstanceRecord& r = *c.frame.record;
  const Particle* q = ParticleOf(NodeAt(n).next);
  const uint32_t older_node = NodeAt(n).prev;
  const Particle* o = ParticleOf(older_node);
  if (q == nullptr) return;  // a node the exhausted pool left empty
  if (c.submission == Submission::kSeparate && o == nullptr) return;
  if (q->size < c.minimum_gap_size) return;
  float weight;
  if (older_node == r.tail_node || o == nullptr) {
    weight = (q->trail_weight + p.trail_weight) * c.pair_weight;
  } else {
    weight = ((o->trail_weight + q->trail_weight) + p.trail_weight) * c.triple_weight;
  }
  DrawGap(c, p, *q, weight);
}

[[gnu::always_inline]] inline void DrawOwnSprite(TrailCall& c, const Particle& p) {
  EmitterFrame& f = c.frame;
  const float opacity = p.alpha * c.factor;
  if (!(opacity > c.minimum_opacity)) return;
  PlaceCentre(c, p.position[0], p.position[1], p.position[2]);
  if (f.drawn >= f.limit || !InFront(f) || !InView(c, p.size)) return;
  EmitSprite(c, LookOf(p, opacity));
}

[[gnu::always_inline]] inline void DrawHeadSprite(TrailCall& c, const Particle& p) {
  EmitterFrame& f = c.frame;
  const float opacity = p.alpha * c.factor;
  if (!(opacity > c.minimum_opacity)) return;
  PlaceCentre(c, p.position[0], p.position[1], p.position[2]);
  if (!InFront(f)) return;
  EmitSprite(c, LookOf(p, opacity));
}

// The sprites of the live particles newest first: the head its own
// sprite, every other one its gap toward the newer neighbour and its own.
KORVEND_FMA_CLONES void DrawParticles(TrailCall& c, const InstanceRecord& r) {
  const EmitterFrame& f = c.frame;
  const float zero = *math::kZero;
  const uint32_t head = NodeAt(r.write_node).prev;
  for (uint32_t n = head; n != r.tail_node && n != r.write_node; n = NodeAt(n).prev) {
    const Particle* p = ParticleOf(n);
    if (p == nullptr || !(p->life > zero)) continue;
    if (p->frame >= static_cast<uint32_t>(f.frame_rows)) continue;  // no texture row for it
    if (n == head) {
      DrawHeadSprite(c, *p);
      continue;
    }
    DrawGapToNewer(c, n, *p);
    DrawOwnSprite(c, *p);
  }
}

void DrawTrail(int32_t index, Submission submission) {
  if (index < 0 || index >= kInstanceRecordCount || *gInstanceRecords == 0u) return;
  const InstanceRecord& r = InstanceRecordAt(index);
  const int32_t definition = r.definition;
  if (definition < 0 || definition >= kEffectDefinitionCount) return;
  if (definition >= kGatedFirst && definition <= kGatedLast && settings::OptionByteTenIsOneThreeFour() != 0u) return;
  GuestStackScratch locals(sizeof(EmitterLocals));
  TrailCall c{};
  c.submission = submission;
  // The weights come before the probe: a record without a batch still gets them.
  WeighTrail(r, DefinitionAt(definition));
  if (!BeginEmitterFrame(index, locals.address(), trail::kFadeDistance, trail::kLimit, c.frame)) return;
  EmitterFrame& f = c.frame;
  c.minimum_opacity = DefinitionFloat(*f.definition, trail::kMinimumOpacity);
  c.rotation_step = DefinitionFloat(*f.definition, trail::kGapRotationStep);
  UseHostStreams(f);
  c.guest_reads_centre = f.host_quad == EmitterFrame::HostQuad::kNone;
  if (!c.guest_reads_centre) c.bounds = views::CurrentViewSphereBounds();
  c.pair_weight = *kTrailPairWeight;
  c.factor = f.record->factor;
  c.minimum_gap_size = *kTrailMinimumGapSize;
  c.triple_weight = *kTrailTripleWeight;
  c.wrap_limit = *kTrailRotationWrapLimit;
  c.wrap_step = *kTrailRotationWrapStep;
  f.frame_rows = std::max(DefinitionInt(*f.definition, definition::kFrameCount), 0);
  DrawParticles(c, r);
  FlushFacingSprites(f);
  KeepLastCentre(c);
  if (submission == Submission::kBatched) FinishEmitterFrame(f);
}

}  // namespace

int32_t DrawTrailSpritesBatched(int32_t index) {
  DrawTrail(index, Submission::kBatched);
  return 0;
}

int32_t DrawTrailSpritesSeparately(int32_t index) {
  DrawTrail(index, Submission::kSeparate);
  return 0;
}

}  // namespace korvend::effects
