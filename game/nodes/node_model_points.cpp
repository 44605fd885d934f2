/*
 * Small helpers shared by launching and posing: they find a model type's point table, step through
 * its point lists, normalise directions and run timers down.
 */
#include "game/nodes/node_model_points.h"

#include "game/actors/actor_accessors.h"
#include "game/math/image_constants_math.h"
#include "game/nodes/node_kinds.h"
#include "game/player/player_record_queries.h"
#include "game/scene/model_instance_access.h"

#include <cmath>

namespace korvend::nodes {

const scene::TypePointTable* NodePointTable(const Task7Node& node) {
  const int32_t type = GuestRecord<NodeKindEntry>(node.kind_entry)->model_type;
  const uint32_t table = scene::GetInstanceTypeWord(type);
  return table != 0u ? GuestRecord<scene::TypePointTable>(table) : nullptr;
}

int32_t AdvancePointIndex(uint32_t list, be_i32& index) {
  index = index + 1;
  // Looks at the new index before settling on it, so with the marker at entry 3 an index of 2
  // wraps to 0. The list must end in a marker, as no length is checked.
  if (PointAt(list, index).marker == -1) index = 0;
  return index;
}

const scene::TypeEmitPoint& PointAt(uint32_t list, int32_t index) {
  return GuestRecord<scene::TypeEmitPoint>(list)[index];
}

void NormalizeLaunchDirection(const float (&d)[3], be_f32* out) {
  const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  const float scale = length > 0.0f ? 1.0f / length : 0.0f;
  for (int i = 0; i < 3; ++i) out[i] = d[i] * scale;
}

// With a base value of 0 and a step of 1, a timer of 1.5 gives 0.5 and true, then -0.5 and false.
// A run-out timer is not lowered further.
bool RunLaunchTimer(be_f32& timer) {
  if (timer > *math::kZero) {
    const float unit = *math::kOne;
    const float step = player::PlayerGetStatusFlag() != 0u ? actors::GetActorPoolValue(GuestPtr<be_f32>()) : unit;
    timer = timer - step;
  }
  return timer > *math::kZero;
}

}  // namespace korvend::nodes
