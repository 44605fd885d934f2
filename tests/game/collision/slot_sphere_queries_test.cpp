// The sphere and point queries over the slots: the key restriction, table
// order, the probe's record and a raised slot's empty answer, the touch
// test's first slot, the query words and the matrix stack after every
// query, and values worked by hand on a turned and moved slot.

#include "game/collision/slot_hit_accessors.h"
#include "game/collision/slot_sphere_queries.h"
#include "game/collision/transform_slots.h"
#include "game/collision/image_constants_collision.h"
#include "tests/game/collision/collision_fixture.h"

#include <cmath>
#include <functional>

namespace korvend::collision::test {
namespace {

class SlotSphereQueriesTest : public CollisionTest {
 protected:
  // A floor at height y facing up, in its own group and slot.
  uint32_t Floor(int32_t g, float y, float half = 100.0f) { return korvend::test::PlacePlaneSlot(g, 1, y, 0, half); }
  // The slot with that key placed by a matrix (row-major, translation in
  // 3, 7, 11).
  void Place(uint32_t key, const std::array<float, 16>& m) {
    GuestStackScratch matrix(64);
    for (int i = 0; i < 16; ++i) matrix.as<be_f32>()[i] = m[static_cast<size_t>(i)];
    ASSERT_EQ(SetTransformSlotMatrix(key, GuestPtr<be_f32>(matrix.address())), 1);
  }
  uint32_t HitKey() const { return GetSlotHitId() >> 16; }
};

std::array<float, 16> Translation(float x, float y, float z) {
  return {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1};
}

TEST_F(SlotSphereQueriesTest, AKeyRestrictsOneQueryToItsSlot) {
  Floor(1, 0.0f);
  const uint32_t second = Floor(2, 0.25f);
  SetSlotQueryKey(second);
  EXPECT_EQ(PushSphereOutOfSlots(P(1), P(0, {0, 0.125f, 0}), 0.5f), 0) << "the centre is behind the second";
  EXPECT_EQ(Read(1)[1], 0.125f);
  EXPECT_EQ(*gSlotQueryKey, 0u);
  EXPECT_EQ(PushSphereOutOfSlots(P(1), P(0), 0.5f), 1) << "both again";
}

TEST_F(SlotSphereQueriesTest, OverlappingSlotsPushInTableOrder) {
  Floor(1, 0.0f);
  const uint32_t second = Floor(2, 0.25f);
  EXPECT_EQ(PushSphereOutOfSlots(P(0), P(0, {0, 0.125f, 0}), 0.5f), 1) << "out may be the centre";
  EXPECT_EQ(Read(0)[1], 0.75f) << "the second saw the centre the first had pushed";
  EXPECT_EQ(HitKey(), second);
  EXPECT_EQ(PushSphereOutOfSlotWalls(P(1), P(0, {0, 0.125f, 0}), 0.5f), 0) << "floors are no walls";
  EXPECT_EQ(GetSlotHitFaceFlags(), 0);
}

TEST_F(SlotSphereQueriesTest, TheProbeAnswersTheHighestAndRecordsTheLastSlotThatFoundOne) {
  Floor(1, 2.0f);
  const uint32_t lower = Floor(2, 1.0f);
  EXPECT_EQ(ProbeSlotGroundHeight(P(0, {0, 5, 0})), 2.0f);
  EXPECT_EQ(HitKey(), lower) << "the last slot that recorded, not the highest";
  ASSERT_EQ(GetSlotHitPointWorld(P(1)), 1);
  EXPECT_FLOAT_EQ(Read(1)[1], 1.0f);
}

TEST_F(SlotSphereQueriesTest, ARaisedSlotThatFindsNothingStillTakesPart) {
  const uint32_t key = Floor(1, 0.0f, 1.0f);
  Place(key, Translation(50, 500000, 0));  // the floor lies far from the point
  EXPECT_EQ(ProbeSlotGroundHeight(P(0, {0, 5, 0})), *kNoGroundHeight + 500000.0f);
  EXPECT_EQ(uint32_t{gSlotHitRecord->hit}, 0u);
  *gTransformSlotCount = 0;
  EXPECT_EQ(ProbeSlotGroundHeight(P(0)), *kNoGroundHeight) << "no slot";
}

TEST_F(SlotSphereQueriesTest, TheTouchTestStopsAtTheFirstSlotTouched) {
  const uint32_t first = Floor(1, 0.0f);
  Floor(2, 0.25f);
  EXPECT_EQ(SphereTouchesSlots(P(0, {0, 0.375f, 0}), 0.5f), 1);
  EXPECT_EQ(HitKey(), first);
  EXPECT_EQ(SphereTouchesSlots(P(0, {0, 2, 0}), 0.5f), 0);
  EXPECT_EQ(uint32_t{gSlotHitRecord->hit}, 0u);
}

TEST_F(SlotSphereQueriesTest, EveryQueryLeavesTheWordsAtRestAndTheStackAsItWas) {
  const uint32_t key = Floor(1, 0.0f);
  Place(key, Translation(1, 2, 3));
  const int32_t depth = math::gMatrixStack->depth;
  const std::function<void()> queries[] = {
      [&] { PushSphereOutOfSlots(P(1), P(0, {1, 2.25f, 3}), 0.5f); },
      [&] { PushSphereOutOfSlotWalls(P(1), P(0, {1, 2.25f, 3}), 0.5f); },
      [&] { SphereTouchesSlots(P(0, {1, 2.25f, 3}), 0.5f); },  // ends at the first slot
      [&] { ProbeSlotGroundHeight(P(0, {1, 2.25f, 3})); },
  };
  for (const auto& query : queries) {
    *gSlotQueryRequiredFlags = 3;
    *gSlotQueryExcludedFlags = 4;
    SetSlotQueryKey(0x7777);
    query();
    EXPECT_EQ(*gSlotQueryRequiredFlags, 1u);
    EXPECT_EQ(*gSlotQueryExcludedFlags, 0u);
    EXPECT_EQ(*gSlotQueryKey, 0u);
    EXPECT_EQ(math::gMatrixStack->depth, depth);
    EXPECT_EQ(uint32_t{gSlotHitRecord->hit}, 0u) << "the key named no slot";
  }
  EXPECT_EQ(SphereTouchesSlots(P(0, {1, 2.25f, 3}), 0.5f), 1) << "the slot itself answers";
  EXPECT_EQ(*gSlotQueryRequiredFlags, 1u);
}

TEST_F(SlotSphereQueriesTest, ATurnedAndMovedSlotGivesTheWorkedValues) {
  // A slope facing (0.6, 0.8, 0) through the local origin, turned a quarter
  // about y (local x to world -z) and moved to (5, 2, -3).
  tools::CollisionMeshSpec mesh;
  mesh.vertices = {{-8, 6, -10}, {-8, 6, 10}, {8, -6, 10}, {8, -6, -10}};
  mesh.normals = {{0.6f, 0.8f, 0.0f}};
  mesh.distances = {0.0f};
  mesh.faces = {{1, 0, 0, {0, 1, 2, 3}}};
  mesh.cells = {{0}};
  const uint32_t key = korvend::test::PlaceMeshSlot(1, mesh);
  Place(key, {0, 0, 1, 5, 0, 1, 0, 2, -1, 0, 0, -3, 0, 0, 0, 1});
  // World (5, 2.25, -3.5) is local (0.5, 0.25, 0).
  const float lx = 0.5f, ly = 0.25f, r = 1.0f;
  const float dot = std::fma(0.8f, ly, 0.6f * lx);
  const float k = 0.0f - dot;
  const float fx = std::fma(k, 0.6f, lx), fy = std::fma(k, 0.8f, ly);
  const float px = std::fma(r, 0.6f, fx), py = std::fma(r, 0.8f, fy);
  ASSERT_EQ(PushSphereOutOfSlots(P(1), P(0, {5, 2.25f, -3.5f}), r), 1);
  EXPECT_EQ(Read(1)[0], 5.0f);
  EXPECT_EQ(Read(1)[1], py + 2.0f);
  EXPECT_EQ(Read(1)[2], -3.0f - px);
  // The wall push: h = (0.6, 0, 0), D = 0.36.
  const float t = (0.0f - dot) / std::fma(0.8f, 0.0f, std::fma(0.6f, 0.6f, 0.0f));
  const float qx = std::fma(t, 0.6f, lx);
  const float ux = std::fma(0.6f, 1.0f / std::sqrt(0.6f * 0.6f), 0.0f);  // h normalised
  ASSERT_EQ(PushSphereOutOfSlotWalls(P(1), P(0), r), 1);
  EXPECT_EQ(Read(1)[1], 2.25f) << "the height kept";
  EXPECT_EQ(Read(1)[2], -3.0f - std::fma(r, ux, qx));
  // The probe from local (0.5, 0.25, 0) down meets the slope at -0.375.
  const float w = (0.25f - 1000.0f) - 0.25f;
  const float crossing = std::fma((0.0f - dot) / (0.8f * w), w, ly);
  EXPECT_EQ(ProbeSlotGroundHeight(P(0)), crossing + 2.0f);
  EXPECT_EQ(HitKey(), key);
}

}  // namespace
}  // namespace korvend::collision::test
