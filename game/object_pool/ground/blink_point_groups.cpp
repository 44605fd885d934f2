#include "game/object_pool/ground/blink_point_groups.h"

#include "game/effects/entry_quads.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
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

float R() { return math::kZero->get(); }
float U() { return math::kOne->get(); }

be_f32* Array(uint32_t kind_data, int word) { return GuestRecord<be_f32>(GuestRecord<be_u32>(kind_data)[word].get()); }

// A count of 2^30 or more asks for a size the allocator cannot give.
uint32_t BlockSize(uint32_t n) { return n >= (1u << 30) ? 0xFFFFFFFFu : 4u * n; }

// Truncation toward zero; NaN the lowest integer, 2^31 and above the
// highest.
int32_t Truncate(float t) {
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
  if (!(next < U())) {
    step = step.get() * kBlinkBounceFactor->get();
    level = U();
  } else if (!(next > R())) {
    step = step.get() * kBlinkBounceFactor->get();
    level = R();
  }
}

float Pulse(float phase, float time) {
  const int32_t d = Truncate(phase + time) % kPulsePeriod;
  if (d >= kPulseLit) return R();
  const float q = (kBlinkPulseLength->get() - static_cast<float>(d)) * kBlinkStep->get();
  const float q2 = q * q;
  return q2 * q2;
}

}  // namespace

uint32_t CreateBlinkPointGroup(uint32_t n, uint32_t points, uint32_t, uint32_t kind_data, uint32_t, float) {
  be_u32* words = GuestRecord<be_u32>(kind_data);
  words[kLevels] = core::OperatorNew(BlockSize(n));
  words[kPhases] = core::OperatorNew(BlockSize(n));
  words[kSteps] = core::OperatorNew(BlockSize(n));
  const BlinkPoint* p = GuestRecord<BlinkPoint>(points);
  be_f32* levels = Array(kind_data, kLevels);
  be_f32* phases = Array(kind_data, kPhases);
  be_f32* steps = Array(kind_data, kSteps);
  for (uint32_t i = 0; i < n; ++i) {
    levels[i] = R();
    phases[i] = p[i].phase;
    steps[i] = kBlinkStep->get();
  }
  return 0xFFFFFFFFu;
}

void UpdateBlinkPointGroup(uint32_t, uint32_t n, uint32_t points, uint32_t, uint32_t kind_data, uint32_t, float,
                           float time) {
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
  GuestStackScratch scratch(16 * sizeof(be_f32) + 4 * sizeof(be_f32) + 3 * sizeof(be_f32));
  const uint32_t view = scratch.address();
  be_f32* colour = scratch.as<be_f32>() + 16;
  be_f32* position = colour + 4;
  colour[0] = colour[1] = colour[2] = U();
  colour[3] = R();
  position[0] = position[1] = position[2] = R();
  math::MatrixPushLoad(views::CopyViewMatrix(GuestPtr<be_f32>(view)));
  math::MatrixMultiply(math::MatrixPtr(matrix));
  const be_f32* levels = Array(kind_data, kLevels);
  BlinkPoint* p = GuestRecord<BlinkPoint>(points);
  for (uint32_t i = 0; i < n; ++i) {
    colour[3] = levels[i].get() * row_value_a;
    math::MatrixTransformPointAlt(GuestPtrTo(&position[0]), GuestPtrTo(&p[i].position[0]));
    const auto slot = static_cast<size_t>(p[i].index.get());
    const int32_t k = slot < kBlinkSlotCount ? (*kBlinkSlotTable)[slot].get() : -1;
    effects::QueueEffectVertexPair(k, GuestPtrTo(&position[0]).address(), GuestPtrTo(&colour[0]).address(),
                                   GuestPtrTo(&p[i].drawParams[0]).address(), 0u, kBlinkDrawLayer, R());
  }
  math::MatrixPop();
}

}  // namespace korvend::object_pool
