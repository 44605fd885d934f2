// Walks of a loaded model's group tree. The package check bounds the depth of
// the tree, so the recursion is bounded as well.

#include "game/data/scene_package_records.h"
#include "game/scene/scene_bank.h"
#include "generated/default/guest_pointer.h"

namespace korvend::scene {

uint32_t GetModelRootGroup(uint32_t model) {
  if (model == 0) return 0;
  const data::SceneModel& record = *GuestRecord<data::SceneModel>(model);
  if (record.group_count <= 0) return 0;
  return record.groups + 8u * static_cast<uint32_t>(int32_t{record.group_count}) - 8u;
}

int32_t CountModelNodes(uint32_t group, int32_t count) {
  if (group == 0) return count;
  const data::ModelGroup& record = *GuestRecord<data::ModelGroup>(group);
  for (int32_t i = 0; i < record.node_count; ++i) {
    const data::ModelNodeDesc& node = GuestRecord<data::ModelNodeDesc>(record.nodes)[i];
    count += 1;
    if (node.kind == data::kModelNodeGroup) count = CountModelNodes(node.child, count);
  }
  return count;
}

}  // namespace korvend::scene
