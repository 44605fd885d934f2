/*
 * Animates one brightness level per point and queues a quad at that brightness. Creation allocates
 * three parallel float arrays and stores their guest addresses in the kind_data words; the update
 * rewrites the levels, and the draw reads them together with the point records. Creation has to
 * come before the first update, which follows those addresses unchecked, and n must stay the same
 * across the calls because it sizes the arrays.
 */
#include "game/object_pool/ground/blink_point_groups.h"

#include "game/effects/entry_quads.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/math/point_transform.h"
#include "game/memory/memory_api.h"
#include "game/views/view_values.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <limits>

namespace korvend::object_pool {
namespace {

constexpr int kLevels = 0, kSteps = 1, kPhases = 2;
constexpr int32_t kPulsePeriod = 60;
constexpr int32_t kPulseLit = 31;

// R and U are the two ends of a level's range, zero and one.
float R() { return math::kZero->get(); }
float U() { return math::kOne->get(); }

be_f32* Array(uint32_t kind_data, int word) { return GuestRecord<be_f32>(GuestRecord<be_u32>(kind_data)[word].get()); }

// A count of 2^30 or more asks for a size the allocator cannot give.
uint32_t BlockSize(uint32_t n) { return n >= (1u << 30) ? 0xFFFFFFFFu : 4u * n; }

// Truncation toward zero; NaN the lowest integer, 2^31 and above the
// highest.
int32_t Truncate(float t) {
  // NaN and out-of-range values are settled before the cast, whose result C++ leaves undefined for
  // them.
  if (std::isnan(t)) return std::numeric_limits<int32_t>::min();
  if (t >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (t <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(t);
}

void Bounce(be_f32& level, be_f32& step, be_f32& phase) {
  if (phase.get() > R()) {
    phase = phase.get() - U();
    level = R();
    return;
  }
  const float next = level.get() + step.get();
  level = next;
  // The negated test also catches a NaN sum, which therefore ends at U.
  if (!(next < U())) {
    step = step.get() * kBlinkBounceFactor->get();
    level = U();
  } else if (!(next > R())) {
    step = step.get() * kBlinkBounceFactor->get();
    level = R();
  }
}

// The level depends on phase and time alone, with no stored state. Phase 10 at time 75 gives 85 %
// 60 = 25, still lit; with a length of 31 and a step of 1/31 that is (6/31)^4, about 0.0014. The
// fourth power makes the fade steep at first, and from 31 to 59 the point is dark.
float Pulse(float phase, float time) {
  const int32_t d = Truncate(phase + time) % kPulsePeriod;
  if (d >= kPulseLit) return R();
  const float q = (kBlinkPulseLength->get() - static_cast<float>(d)) * kBlinkStep->get();
  const float q2 = q * q;
  return q2 * q2;
}

// One quad a point, in white at the point's level times row_value_a, around
// the point under the top matrix.
KORVEND_FMA_CLONES void QueuePointQuads(uint32_t n, BlinkPoint* p, const be_f32* levels, float row_value_a) {
  const math::MatrixRows top = math::ReadMatrixRows(math::MatrixTop());
  be_f32 colour[4] = {U(), U(), U(), R()};
  effects::EntryQuadRun run = effects::StartEntryQuads();
  for (uint32_t i = 0; i < n; ++i) {
    colour[3] = levels[i].get() * row_value_a;
    const float local[3] = {p[i].position[0].get(), p[i].position[1].get(), p[i].position[2].get()};
    float centre[3];
    math::TransformPointAlt(top, local, centre);
    // A negative index becomes a huge unsigned value, so the single comparison rejects both ends
    // and passes -1 as the entry.
    const auto slot = static_cast<size_t>(p[i].index.get());
    const int32_t k = slot < kBlinkSlotCount ? (*kBlinkSlotTable)[slot].get() : -1;
    effects::QueueEntryQuad(run, k, centre, colour,
                            GuestPtrTo(&p[i].drawParams[0]).address(), kBlinkDrawLayer, R());
  }
  effects::FinishEntryQuads(run);
}

}  // namespace

uint32_t CreateBlinkPointGroup(uint32_t n, uint32_t points, uint32_t, uint32_t kind_data, uint32_t, float) {
  be_u32* words = GuestRecord<be_u32>(kind_data);
  // Allocation order differs from word order: phases fill word 2 before steps fill word 1.
  words[kLevels] = core::OperatorNew(BlockSize(n));
  words[kPhases] = core::OperatorNew(BlockSize(n));
  words[kSteps] = core::OperatorNew(BlockSize(n));
  const BlinkPoint* p = GuestRecord<BlinkPoint>(points);
  be_f32* levels = Array(kind_data, kLevels);
  be_f32* phases = Array(kind_data, kPhases);
  be_f32* steps = Array(kind_data, kSteps);
  for (uint32_t i = 0; i < n; ++i) {
    levels[i] = R();
    // Copied because Bounce counts the phase down; the point record keeps its starting value.
    phases[i] = p[i].phase;
    steps[i] = kBlinkStep->get();
  }
  return 0xFFFFFFFFu;
}

void UpdateBlinkPointGroup(uint32_t, uint32_t n, uint32_t points, uint32_t, uint32_t kind_data, uint32_t, float,
                           float time) {
  // Must precede the mode read, since an empty group has no first point.
  if (n == 0u) return;
  const int32_t mode = GuestRecord<BlinkPoint>(points)->mode;
  be_f32* levels = Array(kind_data, kLevels);
  be_f32* phases = Array(kind_data, kPhases);
  be_f32* steps = Array(kind_data, kSteps);
  for (uint32_t i = 0; i < n; ++i) {
    if (mode == kBlinkBounce) {
      Bounce(levels[i], steps[i], phases[i]);
    } else if (mode == kBlinkPulse) {
      levels[i] = Pulse(phases[i].get(), time);
    } else {
      levels[i] = U();
    }
  }
}

void DrawBlinkPointGroup(uint32_t n, uint32_t points, uint32_t matrix, uint32_t kind_data, uint32_t, float row_value_a,
                         float) {
  if (GuestRecord<be_u32>(kind_data)[kLevels] == 0u) return;
  GuestStackScratch scratch(16 * sizeof(be_f32));
  // QueuePointQuads reads the top matrix, so view and tile matrix are combined before it and
  // popped only afterwards.
  math::MatrixPushLoad(views::CopyViewMatrix(GuestPtr<be_f32>(scratch.address())));
  math::MatrixMultiply(math::MatrixPtr(matrix));
  QueuePointQuads(n, GuestRecord<BlinkPoint>(points), Array(kind_data, kLevels), row_value_a);
  math::MatrixPop();
}

}  // namespace korvend::object_pool
