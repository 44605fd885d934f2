#pragma once
// Collision groups built by the collision group writer and installed as a
// completed load leaves them: the file in a heap-4 block that the group's
// request owns, passed through the completion callback (checked, converted,
// face planes built). A release frees them as it frees a loaded file. Needs
// the heap set.

#include "game/collision/collision_block.h"
#include "game/collision/collision_groups.h"
#include "game/collision/transform_slots.h"
#include "game/memory/memory_api.h"
#include "generated/default/guest_pointer.h"
#include "tools/collision_group_writer.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace korvend::test {

// The slot table, hit record, query words and groups as the start-up's reset
// leaves them, without the resident group's load (tests install it). The
// groups are forgotten, not released: for a fresh heap set.
inline void ClearCollisionBlock() {
  using namespace collision;
  std::memset(static_cast<void*>(gTransformSlotTable.get()), 0, sizeof(TransformSlotTable));
  *gTransformSlotCount = 0;
  std::memset(static_cast<void*>(gCollisionGroupTable.get()), 0, sizeof(CollisionGroupTable));
  gSlotHitRecord->hit = 0;
  *gSlotHitKey = 0;
  ResetSlotQueryWords();
}

// Every group that holds a reference released until none is left (its file
// and face planes given back), then the block cleared as above: the end of a
// benchmark that installed groups over a block it cleared.
inline void ReleaseCollisionBlock() {
  using namespace collision;
  for (int32_t g = 0; g < kCollisionGroupCount; ++g) {
    while (GroupAt(g).references > 0) ReleaseCollisionGroup(g);
  }
  ClearCollisionBlock();
}

// Group g's request as the loader hands its file to the completion
// callback: the heap-4 block it owns, read whole.
inline data::LoadRequest& ReadyGroupRequest(int32_t g, uint32_t block, uint32_t size) {
  data::LoadRequest& request = data::LoadRequestAt(collision::GroupLoadRequest(g));
  request = data::LoadRequest{};
  request.operation = data::kLoadOperationRead;
  request.heap = 4;
  request.state = data::kLoadDataReady;
  request.data = block;
  request.size = size;
  return request;
}

// Counts a reference on group g and completes its load with `bytes`; the
// group's mesh count afterwards (0 when the file was refused).
inline int32_t InstallCollisionGroup(int32_t g, const std::vector<uint8_t>& bytes) {
  using namespace collision;
  const auto size = static_cast<uint32_t>(bytes.size());
  const uint32_t block = core::AllocFromHeap(4, size, 0, 0);
  std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), size);
  CollisionGroup& group = GroupAt(g);
  group.references = group.references + 1;
  data::LoadRequest& request = ReadyGroupRequest(g, block, size);
  OnCollisionGroupLoaded(block, GuestPtrTo(&group).address());
  if (request.state == data::kLoadDataReady) {
    request.state = data::kLoadComplete;
    request.queue_class = data::kLoadClassFinished;
  }
  return group.mesh_count;
}

inline int32_t InstallCollisionGroup(int32_t g, const tools::CollisionGroupSpec& spec) {
  return InstallCollisionGroup(g, tools::WriteCollisionGroup(spec));
}

// A group of `meshes` unit boxes without grid.
inline tools::CollisionGroupSpec BoxGroup(int32_t meshes) {
  tools::CollisionGroupSpec group;
  for (int32_t m = 0; m < meshes; ++m) group.meshes.push_back(tools::BoxMesh({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}));
  return group;
}

// Installs group g holding one plane (tools::PlaneMesh, flags with 0x0001
// added so that the clip meets it too) and places it in an enabled slot
// (mask 1) without matrix, so the queries see it in world coordinates; the
// slot's key.
inline uint32_t PlacePlaneSlot(int32_t g, int axis, float level, uint16_t flags, float half = 100.0f,
                               uint32_t mask = 1) {
  tools::CollisionGroupSpec group;
  group.meshes.push_back(tools::PlaneMesh(axis, level, half, static_cast<uint16_t>(flags | 0x0001)));
  InstallCollisionGroup(g, group);
  return collision::AddTransformSlot(static_cast<uint32_t>(g) << 6, mask, 0);
}

// Installs group g holding the one mesh and places it in a slot with that
// mask, without matrix; the slot's key.
inline uint32_t PlaceMeshSlot(int32_t g, const tools::CollisionMeshSpec& mesh, uint32_t mask = 1) {
  tools::CollisionGroupSpec group;
  group.meshes.push_back(mesh);
  InstallCollisionGroup(g, group);
  return collision::AddTransformSlot(static_cast<uint32_t>(g) << 6, mask, 0);
}

// Group 7 as the demo data holds it: the floor and meshes 1-12.
inline int32_t InstallResidentCollisionGroup() {
  return InstallCollisionGroup(collision::kResidentCollisionGroup, tools::DemoCollisionGroup(7));
}

}  // namespace korvend::test
