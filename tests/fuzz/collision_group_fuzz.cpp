// A collision group file as its load request delivers it: whatever its
// bytes, the completion callback either refuses the file and leaves it as it
// was with the group holding no data, or converts it inside the file and
// builds face planes whose records all point into it. Each mesh of an
// accepted group is then placed and both segment queries run on segments
// drawn from the input, then the four sphere queries over the slots with
// centres, radii and slot matrices drawn from it (turned, scaled, moved or
// singular), which must keep every read inside the file, the face planes
// and the cell list, and the matrix stack's depth as it was.

#include "fuzz_guest_memory.h"
#include "game/collision/collision_block.h"
#include "game/collision/collision_groups.h"
#include "game/collision/segment_queries.h"
#include "game/collision/slot_hit_accessors.h"
#include "game/collision/slot_sphere_queries.h"
#include "game/collision/transform_slots.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/logging.h"
#include "tests/support/guarded_block.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <cstring>

using namespace korvend;
using namespace korvend::collision;

namespace {

constexpr int32_t kGroup = 3;
constexpr int kSegments = 24;
constexpr int kSpheres = 16;

void Ready() {
  static const bool ready = [] {
    LoadTitleImage();
    static GuestThreadContext thread;
    core::InitHeapSet();
    math::ConstructMatrixStack();
    // Every refused file and cut walk is logged by design.
    vela::SetLogLevel(vela::RegisterLogCategory("collision"), spdlog::level::off);
    return true;
  }();
  (void)ready;
}

// The group's request as the loader hands a file to its callback; the data
// word stays 0, so dropping the file frees nothing of the fuzzer's block.
void ReadyRequest(uint32_t size) {
  data::LoadRequest& request = data::LoadRequestAt(GroupLoadRequest(kGroup));
  request = data::LoadRequest{};
  request.state = data::kLoadDataReady;
  request.size = size;
}

void CheckPlanes(uint32_t block, uint32_t size) {
  const CollisionGroup& group = GroupAt(kGroup);
  for (int32_t m = 0; m < group.mesh_count; ++m) {
    const uint32_t mesh = GuestRecord<be_u32>(block)[m];
    fuzz::CheckInside(mesh, sizeof(CollisionMesh), block, size);
    if (group.face_planes[m] == 0u) std::abort();
  }
}

struct Segments {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(static_cast<int32_t>(state >> 8) % 4096) / 32.0f - 64.0f;
  }
};

// Each slot placed by a matrix drawn from the input (a few kept without
// one), then the sphere queries at drawn centres and radii, NaN among them.
void Spheres(Segments& random) {
  GuestStackScratch scratch(64 + 24);
  const GuestPtr<be_f32> matrix(scratch.address()), centre(scratch.address() + 64), out(scratch.address() + 76);
  for (int32_t i = 0; i < TransformSlotCount(); ++i) {
    if (random.Next() < -48.0f) continue;
    for (int k = 0; k < 16; ++k) matrix[k] = random.Next() / 32.0f;
    SetTransformSlotMatrix(SlotAt(i).key, matrix);
  }
  for (int s = 0; s < kSpheres; ++s) {
    for (int i = 0; i < 3; ++i) centre[i] = random.Next();
    const float pick = random.Next();
    const float radius = pick < -60.0f ? std::numeric_limits<float>::quiet_NaN() : std::fabs(pick) / 4.0f;
    if (s % 4 == 0) SetSlotQueryKey(SlotAt(0).key);
    PushSphereOutOfSlots(out, centre, radius);
    GetSlotHitPointWorld(out);
    PushSphereOutOfSlotWalls(out, centre, radius);
    GetSlotHitNormalWorld(out);
    SphereTouchesSlots(centre, radius);
    GetSlotHitId();
    ProbeSlotGroundHeight(centre);
  }
}

void Query(const uint8_t* data, size_t size) {
  const CollisionGroup& group = GroupAt(kGroup);
  for (int32_t m = 0; m < group.mesh_count; ++m) {
    if (AddTransformSlot(static_cast<uint32_t>(kGroup << 6 | m), 1, 0) == 0) std::abort();
  }
  Segments random{static_cast<uint32_t>(size) * 2654435761u ^ (size >= 4 ? data[size - 1] * 16777619u : 7u)};
  GuestStackScratch points(40);
  const GuestPtr<be_f32> a(points.address()), b(points.address() + 12), out(points.address() + 24);
  const int32_t depth = math::gMatrixStack->depth;
  for (int s = 0; s < kSegments; ++s) {
    for (int i = 0; i < 3; ++i) {
      a[i] = random.Next();
      b[i] = random.Next();
    }
    TestSegmentAgainstSlots(a, b);
    GetSlotHitId();
    GetSlotHitPointWorld(out);
    ComputeSlotPointSecondary(out, b, a);
    const uint32_t id = GetSlotHitId();
    GetSlotFaceFlags(id);
    GetSlotFaceNormal(id, out);
  }
  if (math::gMatrixStack->depth != depth) std::abort();
  Spheres(random);
  if (math::gMatrixStack->depth != depth) std::abort();
}

// The slot table and the groups emptied, without the resident group's load
// (there is no loader here).
void Clear() {
  std::memset(static_cast<void*>(gTransformSlotTable.get()), 0, sizeof(TransformSlotTable));
  *gTransformSlotCount = 0;
  std::memset(static_cast<void*>(gCollisionGroupTable.get()), 0, sizeof(CollisionGroupTable));
  gSlotHitRecord->hit = 0;
  ResetSlotQueryWords();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize - test::kGuardSize) return 0;
  Ready();
  const uint32_t block = fuzz::PlaceInput(data, size);
  test::FillGuard(block);
  const auto bytes = static_cast<uint32_t>(size);
  Clear();
  GroupAt(kGroup).references = 1;
  ReadyRequest(bytes);
  OnCollisionGroupLoaded(block, GuestPtrTo(&GroupAt(kGroup)).address());
  const CollisionGroup& group = GroupAt(kGroup);
  if (group.data == 0u) {
    if (group.mesh_count != 0 || (size != 0 && std::memcmp(GuestRecord<uint8_t>(block), data, size) != 0)) {
      std::abort();
    }
  } else {
    if (group.data != block) std::abort();
    CheckPlanes(block, bytes);
    Query(data, size);
  }
  if (!test::GuardIntact(block)) std::abort();
  *gTransformSlotCount = 0;
  ReleaseCollisionGroup(kGroup);
  Clear();
  return 0;
}
