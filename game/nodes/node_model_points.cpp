#include "game/nodes/node_model_points.h"

#include "game/actors/actor_accessors.h"
#include "game/math/image_constants_math.h"
#include "game/nodes/node_kinds.h"
#include "game/player/player_record_queries.h"
#include "game/scene/model_instance_access.h"

namespace korvend::nodes {

const scene::TypePointTable* NodePointTable(const Task7Node& node) {
  const int32_t type = GuestRecord<NodeKindEntry>(node.kind_entry)->model_type;
  const uint32_t table = scene::GetInstanceTypeWord(type);
  return table != 0u ? GuestRecord<scene::TypePointTable>(table) : nullptr;
}

int32_t AdvancePointIndex(uint32_t list, be_i32& index) {
  index = index + 1;
  if (PointAt(list, index).marker == -1) index = 0;
  return index;
}

const scene::TypeEmitPoint& PointAt(uint32_t list, int32_t index) {
  return GuestRecord<scene::TypeEmitPoint>(list)[index];
}

bool RunLaunchTimer(be_f32& timer) {
  if (timer > *math::kZero) {
    const float unit = *math::kOne;
    const float step = player::PlayerGetStatusFlag() != 0u ? actors::GetActorPoolValue(GuestPtr<be_f32>()) : unit;
    timer = timer - step;
  }
  return timer > *math::kZero;
}

}  // namespace korvend::nodes
