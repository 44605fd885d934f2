// The collision queries with the null backend: twenty enabled slots with
// matrices, each a 1,000-face mesh in an 8 x 2 x 8 grid, and a segment
// across about six cells of each: TestSegmentAgainstSlots at most 5 us,
// ComputeSlotPointSecondary at most 6 us. A sphere where four cells of the
// upper field meet, reaching into it in every slot: PushSphereOutOfSlots
// and PushSphereOutOfSlotWalls at most 6 us each, ProbeSlotGroundHeight
// from above it at most 4 us, SphereTouchesSlots restricted to one slot at
// most 1 us. A 1 MiB group file: the check, and the check with conversion
// and face planes, at most 3 ms.

#include "game/collision/collision_block.h"
#include "game/collision/collision_group_check.h"
#include "game/collision/collision_groups.h"
#include "game/collision/image_constants_collision.h"
#include "game/collision/segment_queries.h"
#include "game/collision/slot_sphere_queries.h"
#include "game/collision/transform_slots.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/collision_groups.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::collision {
namespace {

// Fields of nx x nz unit quads facing up, one per layer of an 8 x 2 x 8
// grid over them (at a third of each layer's height), each quad listed in
// the cell that holds its centre.
tools::CollisionMeshSpec QuadFields(int32_t nx, int32_t nz, int32_t layers) {
  tools::CollisionMeshSpec mesh;
  tools::CollisionGridSpec grid;
  grid.cells_per_unit = 8.0f / float(nx);
  const float cell = 1.0f / grid.cells_per_unit;
  grid.origin = {0.0f, -cell, 0.0f};
  grid.counts = {8, 2, 8};
  mesh.grid = grid;
  mesh.cells.resize(128);
  mesh.normals.push_back({0.0f, 1.0f, 0.0f});
  for (int32_t layer = 0; layer < layers; ++layer) {
    const float y = (float(layer) - 1.0f + 1.0f / 3.0f) * cell;
    const auto first = static_cast<int32_t>(mesh.vertices.size());
    mesh.distances.push_back(y);
    for (int32_t z = 0; z <= nz; ++z) {
      for (int32_t x = 0; x <= nx; ++x) mesh.vertices.push_back({float(x), y, float(z)});
    }
    const auto at = [&](int32_t i, int32_t k) { return static_cast<int16_t>(first + k * (nx + 1) + i); };
    for (int32_t z = 0; z < nz; ++z) {
      for (int32_t x = 0; x < nx; ++x) {
        mesh.faces.push_back({0x0001, 0, static_cast<int16_t>(layer), {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x + 1, z)}});
        const auto cx = static_cast<int32_t>((float(x) + 0.5f) * grid.cells_per_unit);
        const auto cz = static_cast<int32_t>((float(z) + 0.5f) * grid.cells_per_unit);
        mesh.cells[static_cast<size_t>(cx + 8 * (cz + 8 * layer))].push_back(
            static_cast<uint16_t>(mesh.faces.size() - 1));
      }
    }
  }
  return mesh;
}

// The collision block cleared for one benchmark; the groups it installs are
// released and the block cleared again when it ends. After the title image
// and a guest thread.
struct BenchCollisionBlock {
  BenchCollisionBlock() {
    core::InitHeapSet();
    math::ConstructMatrixStack();
    korvend::test::ClearCollisionBlock();
  }
  ~BenchCollisionBlock() { korvend::test::ReleaseCollisionBlock(); }
  BenchCollisionBlock(const BenchCollisionBlock&) = delete;
  BenchCollisionBlock& operator=(const BenchCollisionBlock&) = delete;
};

// Twenty slots of group 1's mesh 0, each placed a little lower.
void PlaceTwenty() {
  tools::CollisionGroupSpec spec;
  spec.meshes.push_back(QuadFields(25, 20, 2));  // 1,000 faces
  korvend::test::InstallCollisionGroup(1, spec);
  GuestStackScratch m(64);
  be_f32* f = m.as<be_f32>();
  for (int i = 0; i < 16; ++i) f[i] = i % 5 == 0 ? 1.0f : 0.0f;
  for (int s = 0; s < 20; ++s) {
    const uint32_t key = AddTransformSlot(1u << 6, 1, 0);
    f[7] = -0.01f * float(s);
    SetTransformSlotMatrix(key, GuestPtr<be_f32>(m.address()));
  }
}

// Across six cells of the upper layer, between the fields: no hit, so every
// face of those cells is tested.
constexpr float kNear[3] = {1.0f, 0.5f, 1.0f};
constexpr float kFar[3] = {16.0f, 0.5f, 4.0f};

// The scratch's first two points.
void WriteSegment(const GuestStackScratch& points, const float* first, const float* second) {
  be_f32* p = points.as<be_f32>();
  for (int i = 0; i < 3; ++i) {
    p[i] = first[i];
    p[3 + i] = second[i];
  }
}

void BM_TestSegmentAgainstSlots(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const BenchCollisionBlock bench_block;
  PlaceTwenty();
  GuestStackScratch points(36);
  WriteSegment(points, kNear, kFar);
  for (auto _ : bench) {
    benchmark::DoNotOptimize(TestSegmentAgainstSlots(GuestPtr<be_f32>(points.address()),
                                                     GuestPtr<be_f32>(points.address() + 12)));
  }
}
BENCHMARK(BM_TestSegmentAgainstSlots)->Unit(benchmark::kMicrosecond);

void BM_ComputeSlotPointSecondary(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const BenchCollisionBlock bench_block;
  PlaceTwenty();
  GuestStackScratch points(36);
  WriteSegment(points, kFar, kNear);  // end, start
  for (auto _ : bench) {
    benchmark::DoNotOptimize(ComputeSlotPointSecondary(GuestPtr<be_f32>(points.address() + 24),
                                                       GuestPtr<be_f32>(points.address()),
                                                       GuestPtr<be_f32>(points.address() + 12)));
  }
}
BENCHMARK(BM_ComputeSlotPointSecondary)->Unit(benchmark::kMicrosecond);

// On the corner of four cells of the upper layer, 0.3 above its field (at
// a third of the layer's 3.125 height), radius 0.5.
constexpr float kSphereCentre[3] = {3.125f, 3.125f / 3.0f + 0.3f, 3.125f};
constexpr float kSphereRadius = 0.5f;

// The sphere's centre in the scratch's first point; the slots placed.
void SetUpSphere(const GuestStackScratch& points) {
  PlaceTwenty();
  WriteSegment(points, kSphereCentre, kSphereCentre);
}

template <int32_t (*Push)(GuestPtr<be_f32>, GuestPtr<be_f32>, float)>
void BM_PushSphere(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const BenchCollisionBlock bench_block;
  GuestStackScratch points(36);
  SetUpSphere(points);
  int32_t pushed = 0;
  for (auto _ : bench) {
    pushed = Push(GuestPtr<be_f32>(points.address() + 12), GuestPtr<be_f32>(points.address()), kSphereRadius);
    benchmark::DoNotOptimize(pushed);
  }
  if (Push == PushSphereOutOfSlots && pushed == 0) bench.SkipWithError("the sphere met no face");
}
BENCHMARK(BM_PushSphere<PushSphereOutOfSlots>)->Name("BM_PushSphereOutOfSlots")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PushSphere<PushSphereOutOfSlotWalls>)
    ->Name("BM_PushSphereOutOfSlotWalls")
    ->Unit(benchmark::kMicrosecond);

void BM_ProbeSlotGroundHeight(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const BenchCollisionBlock bench_block;
  GuestStackScratch points(36);
  SetUpSphere(points);
  float height = 0.0f;
  for (auto _ : bench) {
    height = ProbeSlotGroundHeight(GuestPtr<be_f32>(points.address()));
    benchmark::DoNotOptimize(height);
  }
  if (height == *kNoGroundHeight) bench.SkipWithError("the probe found no ground");
}
BENCHMARK(BM_ProbeSlotGroundHeight)->Unit(benchmark::kMicrosecond);

void BM_SphereTouchesOneSlot(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const BenchCollisionBlock bench_block;
  GuestStackScratch points(36);
  SetUpSphere(points);
  const uint32_t key = SlotAt(10).key;
  int32_t touched = 0;
  for (auto _ : bench) {
    SetSlotQueryKey(key);
    touched = SphereTouchesSlots(GuestPtr<be_f32>(points.address()), kSphereRadius);
    benchmark::DoNotOptimize(touched);
  }
  if (touched == 0) bench.SkipWithError("the sphere touched nothing");
}
BENCHMARK(BM_SphereTouchesOneSlot)->Unit(benchmark::kMicrosecond);

// Ten meshes of 4,000 faces: a file of about 1 MiB.
std::vector<uint8_t> LargeGroup() {
  tools::CollisionGroupSpec spec;
  for (int m = 0; m < 10; ++m) spec.meshes.push_back(QuadFields(50, 40, 2));
  return tools::WriteCollisionGroup(spec);
}

void BM_CheckCollisionGroup(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const BenchCollisionBlock bench_block;
  const std::vector<uint8_t> bytes = LargeGroup();
  const auto size = static_cast<uint32_t>(bytes.size());
  const uint32_t block = core::AllocFromHeap(4, size, 0, 0);
  std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), size);
  for (auto _ : bench) benchmark::DoNotOptimize(CheckCollisionGroup(block, size).Passed());
  bench.counters["bytes"] = size;
  core::FreeToHeap(4, block);
}
BENCHMARK(BM_CheckCollisionGroup)->Unit(benchmark::kMillisecond);

void BM_LoadCollisionGroup(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const BenchCollisionBlock bench_block;
  const std::vector<uint8_t> bytes = LargeGroup();
  for (auto _ : bench) {
    bench.PauseTiming();
    const auto size = static_cast<uint32_t>(bytes.size());
    const uint32_t block = core::AllocFromHeap(4, size, 0, 0);
    std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), size);
    GroupAt(2).references = 1;
    korvend::test::ReadyGroupRequest(2, block, size);
    bench.ResumeTiming();
    OnCollisionGroupLoaded(block, GuestPtrTo(&GroupAt(2)).address());
    bench.PauseTiming();
    if (GroupAt(2).mesh_count != 10) bench.SkipWithError("the group was refused");
    ReleaseCollisionGroup(2);
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_LoadCollisionGroup)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvend::collision
