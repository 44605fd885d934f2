// The segment test and clip over the enabled slots, the one-shot query
// words, and the hit accessors with the hit slot's kept key.

#include "game/collision/segment_queries.h"
#include "game/collision/slot_hit_accessors.h"
#include "game/collision/transform_slots.h"
#include "tests/game/collision/collision_fixture.h"

namespace korvend::collision::test {
namespace {

class SegmentQueriesTest : public CollisionTest {
 protected:
  // A floor at y = 0 (group 1) and a wall at z = -10 facing +z (group 2),
  // both in world coordinates.
  uint32_t Floor(uint16_t flags = 0x0001) { return korvend::test::PlacePlaneSlot(1, 1, 0.0f, flags); }
  uint32_t Wall(uint16_t flags = 0x0001) { return korvend::test::PlacePlaneSlot(2, 2, -10.0f, flags); }
  int32_t Test(V a, V b) { return TestSegmentAgainstSlots(P(0, a), P(1, b)); }
  int32_t Clip(V end, V start) { return ComputeSlotPointSecondary(P(2), P(0, end), P(1, start)); }
  static void ExpectAtRest() {
    EXPECT_EQ(*gSlotQueryKey, 0u);
    EXPECT_EQ(*gSlotQueryRequiredFlags, 1u);
    EXPECT_EQ(*gSlotQueryExcludedFlags, 0u);
  }
  static void Place(uint32_t key, V t) {
    GuestStackScratch m(64);
    be_f32* f = m.as<be_f32>();
    for (int i = 0; i < 16; ++i) f[i] = i % 5 == 0 ? 1.0f : 0.0f;
    f[3] = t[0];
    f[7] = t[1];
    f[11] = t[2];
    SetTransformSlotMatrix(key, GuestPtr<be_f32>(m.address()));
  }
};

TEST_F(SegmentQueriesTest, WithoutAnEnabledSlotNothingIsHit) {
  const uint32_t key = Floor();
  EnableTransformSlotsByMask(2);
  EXPECT_EQ(Test({0, 1, 0}, {0, -1, 0}), 0);
  EXPECT_EQ(Clip({1, -1, 2}, {0, 1, 0}), 0);
  EXPECT_EQ(Read(2), (V{1, -1, 2})) << "out is the end";
  EXPECT_EQ(gSlotHitRecord->hit, 0u);
  EnableTransformSlotsByMask(1);
  SetSlotQueryKey(key + 1);
  EXPECT_EQ(Test({0, 1, 0}, {0, -1, 0}), 0) << "a key no slot carries";
  ExpectAtRest();
  EXPECT_EQ(Test({0, 1, 0}, {0, -1, 0}), 1) << "the restriction held for one query";
  SlotAt(0).enable = 0;
  SetSlotQueryKey(key);
  EXPECT_EQ(Test({0, 1, 0}, {0, -1, 0}), 0) << "the key of a disabled slot";
  ExpectAtRest();
}

TEST_F(SegmentQueriesTest, TheTestHitsEitherSideTheClipOnlyAFrontEntry) {
  const uint32_t key = Floor();
  EXPECT_EQ(Test({0, 1, 0}, {0, -1, 0}), 1);
  ExpectAtRest();
  EXPECT_EQ(Test({2, -1, 3}, {2, 1, 3}), 1) << "from behind";
  EXPECT_EQ(Test({2, 0, 3}, {5, 0, 3}), 0) << "in the face's plane";
  EXPECT_EQ(Test({200, 1, 0}, {200, -1, 0}), 0) << "outside the polygon";
  EXPECT_EQ(Clip({2, -1, 3}, {2, 1, 3}), 1);
  EXPECT_EQ(Read(2), (V{2, 0, 3}));
  ExpectAtRest();
  EXPECT_EQ(Clip({2, 1, 3}, {2, -1, 3}), 0) << "from behind to the front passes";
  EXPECT_EQ(Read(2), (V{2, 1, 3}));
  // A hit id names the slot and the face.
  EXPECT_EQ(Test({0, 1, 0}, {0, -1, 0}), 1);
  EXPECT_EQ(GetSlotHitId(), key << 16);
}

TEST_F(SegmentQueriesTest, AFaceWithoutBitOneIsNeverHit) {
  korvend::test::ClearCollisionBlock();
  tools::CollisionGroupSpec spec;
  spec.meshes.push_back(tools::PlaneMesh(1, 0.0f, 100.0f, 0x0008));
  korvend::test::InstallCollisionGroup(1, spec);
  AddTransformSlot(1u << 6, 1, 0);
  EXPECT_EQ(Test({0, 1, 0}, {0, -1, 0}), 0);
  EXPECT_EQ(Clip({0, -1, 0}, {0, 1, 0}), 0);
}

TEST_F(SegmentQueriesTest, TheNearerOfTwoSlotsClipsAndKeepsTheRecord) {
  Floor();
  const uint32_t wall = Wall(0x0005);
  // From above and in front of both, down behind both: the wall is met
  // first (z = -10 at a quarter of the way), the floor at half.
  EXPECT_EQ(Clip({0, -4, -40}, {0, 4, 0}), 1);
  EXPECT_EQ(Read(2), (V{0, 2, -10}));
  EXPECT_EQ(GetSlotHitId(), wall << 16);
  EXPECT_EQ(GetSlotHitFaceFlags(), 5);
  EXPECT_EQ(GetSlotHitNormalWorld(P(3)), 1);
  EXPECT_EQ(Read(3), (V{0, 0, 1}));
  // The test takes the first slot in table order instead.
  EXPECT_EQ(Test({0, 4, 0}, {0, -4, -40}), 1);
  EXPECT_EQ(GetSlotHitId() >> 16, SlotAt(0).key);
}

TEST_F(SegmentQueriesTest, SlotFramesGoThroughTheMatrixStackAndBack) {
  const uint32_t key = Floor();
  Place(key, {0, 5, 0});  // the floor now at y = 5
  const int32_t depth = math::gMatrixStack->depth;
  EXPECT_EQ(Test({0, 1, 0}, {0, -1, 0}), 0);
  EXPECT_EQ(Test({1, 6, 2}, {1, 4, 2}), 1);
  EXPECT_EQ(Read(0), (V{1, 6, 2})) << "the caller's points stay";
  EXPECT_EQ(GetSlotHitPointWorld(P(3)), 1);
  EXPECT_EQ(Read(3), (V{1, 5, 2}));
  EXPECT_EQ(gSlotHitRecord->point[1], 0.0f) << "the record is mesh-local";
  EXPECT_EQ(Clip({1, 4, 2}, {1, 6, 2}), 1);
  EXPECT_EQ(Read(2), (V{1, 5, 2}));
  EXPECT_EQ(math::gMatrixStack->depth, depth);
}

TEST_F(SegmentQueriesTest, Accessors) {
  // Right after the reset: nothing, nothing written.
  P(3, {7, 7, 7});
  EXPECT_EQ(GetSlotHitFaceFlags(), 0);
  EXPECT_EQ(GetSlotHitId(), 0u);
  EXPECT_EQ(GetSlotHitPointWorld(P(3)), 0);
  EXPECT_EQ(GetSlotHitNormalWorld(P(3)), 0);
  EXPECT_EQ(Read(3), (V{7, 7, 7}));
  // 0x8000 reads negative through the hit and as 32,768 or more by id.
  korvend::test::ClearCollisionBlock();
  const uint32_t first = korvend::test::PlacePlaneSlot(1, 1, 0.0f, 0x8000);
  EXPECT_EQ(Test({0, 1, 0}, {0, -1, 0}), 1);
  EXPECT_EQ(GetSlotHitFaceFlags(), static_cast<int16_t>(0x8001));
  const uint32_t id = GetSlotHitId();
  EXPECT_EQ(GetSlotFaceFlags(id), 0x8001);
  EXPECT_EQ(GetSlotFaceNormal(id, P(3)), 1);
  EXPECT_EQ(Read(3), (V{0, 1, 0}));
  EXPECT_EQ(GetSlotFaceFlags(id + 1), 0) << "a face past the mesh's count";
  // A miss writes nothing.
  P(3, {7, 7, 7});
  EXPECT_EQ(Test({300, 1, 0}, {300, -1, 0}), 0);
  EXPECT_EQ(GetSlotHitPointWorld(P(3)), 0);
  EXPECT_EQ(Read(3), (V{7, 7, 7}));
  // The kept key: a removal before the hit slot moves another slot into
  // its position, and the accessors still read the hit slot.
  const uint32_t second = AddTransformSlot(1u << 6, 1, 0);
  Place(second, {0, 5, 0});
  EXPECT_EQ(Test({0, 6, 0}, {0, 4, 0}), 1);
  EXPECT_EQ(FindTransformSlot(first), 1);
  EXPECT_EQ(GetSlotHitPointWorld(P(3)), 1);
  EXPECT_EQ(Read(3), (V{0, 5, 0}));
  EXPECT_EQ(GetSlotHitId(), second << 16);
  // Once the hit slot is gone too, every accessor answers "no hit".
  EXPECT_EQ(FindTransformSlot(second), 1);
  EXPECT_EQ(GetSlotHitId(), 0u);
  EXPECT_EQ(GetSlotHitFaceFlags(), 0);
  EXPECT_EQ(GetSlotHitPointWorld(P(3)), 0);
  // An id kept past its slot's removal names the face of the next slot
  // that takes the same number on the same mesh.
  EXPECT_EQ(GetSlotFaceFlags(id), 0);
  EXPECT_EQ(AddTransformSlot(1u << 6, 1, 0), first);
  EXPECT_EQ(GetSlotFaceFlags(id), 0x8001);
}

}  // namespace
}  // namespace korvend::collision::test
