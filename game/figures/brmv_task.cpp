/*
 * Creates the task that fills the point table and computes the points. On each update, every point
 * picks a parameter entry by group, status flag and point number, and NewPosition turns point A
 * into the new position by that entry's mode. The handlers ignore their work argument and go
 * straight to the global table, which is also attached as the task's work area.
 */
#include "game/figures/brmv_task.h"

#include "game/effects/image_constants_effects_batch.h"
#include "game/figures/brmv_points.h"
#include "game/figures/image_constants_brmv.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/player/player_record_queries.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <cmath>

namespace korvend::figures {
namespace {

struct Vec {
  float x, y, z;
};

float Length(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// v times the reciprocal of its length, plus the normalisation addend; a
// vector of length 0 gives the addend alone.
Vec Normalise(Vec v) {
  const auto& addend = effects::kNormaliseAddend.value();
  const float squared = v.x * v.x + v.y * v.y + v.z * v.z;
  // Written as a negated test so that a NaN length also takes this branch instead of reaching the
  // division.
  if (!(squared > 0.0f)) return {addend[0], addend[1], addend[2]};
  const float r = 1.0f / std::sqrt(squared);
  return {std::fma(v.x, r, addend[0]), std::fma(v.y, r, addend[1]), std::fma(v.z, r, addend[2])};
}

Vec Scaled(float s, Vec v) { return {s * v.x, s * v.y, s * v.z}; }

// With factors 0.5 for x and z and damp_y 0.25, point A (4, 8, 2) gives (-2, 6, -1): x and z
// change sign, y is only scaled.
Vec Mirrored(const BrmvPointParams& e, Vec g) {
  const float y_factor = math::kOne->get() - e.damp_y.get();
  return {-(e.factor_x.get() * g.x), y_factor * g.y, -(e.factor_z.get() * g.z)};
}

Vec NewPosition(const BrmvPointParams& e, Vec g) {
  const float zero = math::kZero->get();
  switch (e.mode.get()) {
    case 0:
      return Mirrored(e, g);
    case 1: {
      Vec v = Mirrored(e, g);
      // The limit is tested against the difference of the two lengths, but then becomes the length
      // of the result. With point A at length 10, v at length 4 and a limit of 5, the gap 6
      // exceeds it and v is stretched to about length 5.
      float a = Length(g) - Length(v);
      if (a < zero) a = -a;
      const float limit = e.limit.get();
      if (a > limit) v = Scaled(limit, Normalise(v));
      return v;
    }
    case 2: {
      // Opposite to point A at a fixed distance, however far A is: distance 3 and A at (0, 0, 10)
      // give about (0, 0, -3).
      const Vec n = Scaled(e.distance.get(), Normalise(g));
      return {-n.x, -n.y, -n.z};
    }
    default:
      return {zero, zero, zero};
  }
}

}  // namespace

uint32_t CreateBrmvTask(uint32_t options) {
  const tasks::TaskPtr task = tasks::CreateTaggedTask(kBrmvTag, 0, kBrmvTaskGroup);
  if (!task) {
    VELA_LOG("figures", spdlog::level::warn, "CreateBrmvTask: no task record for 'BRMV'");
    return 0;
  }
  const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
  tasks::SetTaskHandlers(task, GuestAddressOf<&InitBrmvTask>(), GuestAddressOf<&UpdateBrmvTask>(), none, none);
  tasks::AttachTaskWorkArea(task, GuestPtrTo(gBrmvPointTable.get()).address());
  tasks::SetTaskOptions(task, options);
  return 1;
}

void InitBrmvTask(uint32_t /*work*/) {
  const float zero = math::kZero->get();
  for (BrmvPoint& point : *gBrmvPointTable) {
    point.params = 0u;
    for (be_f32& f : point.position) f = zero;
    for (be_f32& f : point.previous_position) f = zero;
    for (be_f32& f : point.spare) f = zero;
  }
}

void UpdateBrmvTask(uint32_t /*work*/) {
  // Reduced to 0 or 1 because it indexes a table with two entries per group.
  const uint32_t flag = player::PlayerGetStatusFlag() != 0u ? 1u : 0u;
  const BrmvParamTable& table = *kBrmvParamTable;
  for (uint32_t group = 0; group < kBrmvGroupCount; ++group) {
    for (uint32_t n = 0; n < kBrmvPointsPerGroup; ++n) {
      const BrmvPointParams& e = table[group][flag][n];
      BrmvPoint& point = (*gBrmvPointTable)[group * kBrmvPointsPerGroup + n];
      point.params = GuestPtrTo(&e).address();
      // Must come before the GetGamePointA call, which overwrites position with point A.
      for (int i = 0; i < 3; ++i) point.previous_position[i] = point.position[i];
      flow::GetGamePointA(GuestPtr<be_f32>(GuestPtrTo(&point.position[0]).address()));
      // Position serves as the buffer for point A until the computed result replaces it below.
      const Vec g = {point.position[0].get(), point.position[1].get(), point.position[2].get()};
      const Vec p = NewPosition(e, g);
      point.position[0] = p.x;
      point.position[1] = p.y;
      point.position[2] = p.z;
    }
  }
}

}  // namespace korvend::figures
