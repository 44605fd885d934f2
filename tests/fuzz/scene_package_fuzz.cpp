// A scene bank file as its load request delivers it: whatever its bytes, the
// check either refuses the block and leaves it as it was, or the conversion
// that follows stays inside it and touches nothing around it, and what it
// leaves can be walked as the scene code walks it: models, node lists from
// the root down, nodes, links and names all inside the block.

#include "fuzz_guest_memory.h"
#include "game/data/scene_package_records.h"
#include "game/data/scene_package_relocation.h"
#include "game/scene/scene_package_check.h"

#include <cstdlib>
#include <cstring>

using namespace korvend;

namespace {

constexpr uint32_t kGuardSize = 64;
constexpr uint8_t kGuard = 0xA5;

bool GuardIntact(uint32_t block) {
  const uint8_t* guard = GuestRecord<uint8_t>(block - kGuardSize);
  for (uint32_t i = 0; i < kGuardSize; ++i) {
    if (guard[i] != kGuard) return false;
  }
  return true;
}

// Inside the block, with its terminator there too (0 is no name).
void CheckName(uint32_t name, uint32_t block, uint32_t size) {
  if (name == 0) return;
  if (name < block || name - block >= size) std::abort();
  if (std::memchr(GuestRecord<char>(name), 0, block + size - name) == nullptr) std::abort();
}

void CheckInside(uint32_t address, uint32_t length, uint32_t block, uint32_t size) {
  if (address < block || uint64_t{address} - block + length > size) std::abort();
}

// The walk the scene code makes: from the root list down the group nodes,
// no deeper than the check allows.
void CheckList(uint32_t list, uint32_t depth, uint32_t block, uint32_t size) {
  if (depth > scene::kMaxPackageDepth) std::abort();
  CheckInside(list, sizeof(data::ModelGroup), block, size);
  const data::ModelGroup& group = *GuestRecord<data::ModelGroup>(list);
  for (int32_t n = 0; n < group.node_count; ++n) {
    uint32_t node = group.nodes + static_cast<uint32_t>(n) * sizeof(data::ModelNodeDesc);
    CheckInside(node, sizeof(data::ModelNodeDesc), block, size);
    const data::ModelNodeDesc& desc = *GuestRecord<data::ModelNodeDesc>(node);
    CheckName(desc.name, block, size);
    if (desc.link != 0) CheckInside(desc.link, sizeof(data::ModelNodeDesc), block, size);
    if (desc.kind == data::kModelNodeGroup) CheckList(desc.child, depth + 1, block, size);
  }
}

void CheckConverted(uint32_t block, uint32_t size, uint32_t count) {
  const be_u32* list = GuestRecord<be_u32>(block);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t model = list[i];
    CheckInside(model, sizeof(data::SceneModel), block, size);
    const data::SceneModel& header = *GuestRecord<data::SceneModel>(model);
    if (header.group_count > 0) {
      CheckList(header.groups + static_cast<uint32_t>(header.group_count - 1) * sizeof(data::ModelGroup), 1, block,
                size);
    }
    for (int32_t m = 0; m < header.mesh_count; ++m) {
      const data::ModelMesh& mesh = GuestRecord<data::ModelMesh>(header.meshes)[m];
      for (int32_t f = 0; f < mesh.frame_count; ++f) {
        CheckName(GuestRecord<data::ModelFrame>(mesh.frames)[f].name, block, size);
      }
    }
  }
  if (list[count] != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize - kGuardSize) return 0;
  uint32_t block = fuzz::PlaceInput(data, size);
  std::memset(GuestRecord<uint8_t>(block - kGuardSize), kGuard, kGuardSize);
  auto bytes = static_cast<uint32_t>(size);

  scene::PackageCheckResult result = scene::CheckScenePackage(block, bytes);
  if (size != 0 && std::memcmp(GuestRecord<uint8_t>(block), data, size) != 0) std::abort();
  if (result.Passed()) {
    CheckConverted(block, bytes, data::RelocateScenePackage(block));
  } else if (result.detail.empty()) {
    std::abort();
  }
  if (!GuardIntact(block)) std::abort();
  return 0;
}
