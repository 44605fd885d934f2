// Groups loaded by reference: one submit for two loads, releases down to
// 0, sets clamped to their table, a callback without data, a face-plane
// buffer the heap cannot give, and a last release while the load runs.

#include "game/collision/collision_groups.h"
#include "game/collision/image_constants_collision.h"
#include "game/data/load_request.h"
#include "game/memory/memory_api.h"
#include "generated/default/guest_string.h"
#include "tests/game/collision/collision_fixture.h"
#include "tests/support/log_recorder.h"

#include <vector>

namespace korvend::collision::test {
namespace {

class CollisionLoadingTest : public CollisionTest {
 protected:
  void SetUp() override {
    CollisionTest::SetUp();
    for (int32_t g = 0; g < kCollisionGroupCount; ++g) data::InitLoadRequest(GroupLoadRequest(g));
  }
  // What a submitted load leaves, without a loader: the request in flight
  // with its callback set.
  static void Submitted(int32_t g) {
    data::LoadRequest& r = data::LoadRequestAt(GroupLoadRequest(g));
    r.operation = data::kLoadOperationRead;
    r.state = data::kLoadOpen;
    r.callbacks[0] = GuestAddressOf<&OnCollisionGroupLoaded>();
    r.contexts[0] = GuestPtrTo(&GroupAt(g)).address();
  }
};

TEST_F(CollisionLoadingTest, ReferencesCountAndTheLastReleaseFreesTheBuffers) {
  ASSERT_EQ(korvend::test::InstallCollisionGroup(3, korvend::test::BoxGroup(2)), 2);
  EXPECT_EQ(LoadCollisionGroup(3), 1u) << "loaded: only counts";
  EXPECT_EQ(GroupAt(3).references, 2);
  EXPECT_EQ(ReleaseCollisionGroup(3), 1u);
  EXPECT_NE(GroupAt(3).data, 0u) << "one reference keeps it";
  EXPECT_EQ(ReleaseCollisionGroup(3), 1u);
  EXPECT_EQ(GroupAt(3).data, 0u);
  EXPECT_EQ(GroupAt(3).mesh_count, 0);
  EXPECT_EQ(GroupAt(3).face_planes[0], 0u);
  EXPECT_EQ(data::LoadRequestAt(GroupLoadRequest(3)).data, 0u) << "the file went back to the heap";
  EXPECT_EQ(ReleaseCollisionGroup(3), 0u) << "at count 0";
  EXPECT_EQ(GroupAt(3).references, 0);
}

TEST_F(CollisionLoadingTest, SetsAreClampedAndWalkTheirLists) {
  struct Case {
    int32_t set;
    int32_t group;
  };
  for (const Case& c : {Case{-5, 1}, Case{40, 1 + 27 % 9}, Case{9, 1}}) {
    SCOPED_TRACE(c.set);
    GroupAt(c.group).references = 1;  // loading already: the set only counts
    EXPECT_EQ(LoadCollisionSet(c.set), 1u);
    EXPECT_EQ(GroupAt(c.group).references, 2);
    EXPECT_EQ(ReleaseCollisionSet(c.set), 1u);
    EXPECT_EQ(GroupAt(c.group).references, 1);
    GroupAt(c.group).references = 0;
  }
  // An empty list loads nothing.
  be_u32* list = GuestRecord<be_u32>((*kCollisionSetLists)[0]);
  const uint32_t first = list[0];
  list[0] = 0;
  EXPECT_EQ(LoadCollisionSet(0), 1u);
  for (int32_t g = 0; g < kCollisionGroupCount; ++g) EXPECT_EQ(GroupAt(g).references, 0) << g;
  list[0] = first;
  EXPECT_EQ(ReadGuestString((*kCollisionGroupNames)[7]), "collision\\group07.col");
}

TEST_F(CollisionLoadingTest, ACallbackWithoutDataLeavesTheGroupEmpty) {
  GroupAt(6).references = 1;
  OnCollisionGroupLoaded(0, GuestPtrTo(&GroupAt(6)).address());
  EXPECT_EQ(GroupAt(6).data, 0u);
  EXPECT_EQ(GroupAt(6).mesh_count, 0);
  EXPECT_EQ(ReleaseCollisionGroup(6), 0u);
}

TEST_F(CollisionLoadingTest, AFacePlaneBufferTheHeapCannotGiveLeavesNoData) {
  // Take heap 4 down to less than one buffer.
  std::vector<uint32_t> taken;
  for (uint32_t size = 1u << 24; size >= 1024; size /= 2) {
    for (uint32_t block; (block = core::AllocFromHeap(4, size, 0, 0)) != 0;) taken.push_back(block);
  }
  // The file itself fits in what is left of a freed small block.
  core::FreeToHeap(4, taken.back());
  taken.pop_back();
  core::FreeToHeap(4, taken.back());
  taken.pop_back();
  korvend::test::LogRecorder log;
  EXPECT_EQ(korvend::test::InstallCollisionGroup(8, korvend::test::BoxGroup(1)), 0);
  EXPECT_EQ(GroupAt(8).data, 0u);
  EXPECT_EQ(GroupAt(8).face_planes[0], 0u);
  EXPECT_FALSE(log.Texts("collision", spdlog::level::err).empty());
  for (uint32_t block : taken) core::FreeToHeap(4, block);
}

TEST_F(CollisionLoadingTest, TheLastReleaseWhileLoadingCancelsAndALateCallbackDropsItsData) {
  GroupAt(2).references = 1;
  Submitted(2);
  EXPECT_EQ(ReleaseCollisionGroup(2), 0u) << "no data yet";
  EXPECT_NE(data::LoadRequestAt(GroupLoadRequest(2)).cancel, 0) << "the loader aborts it at its next step";
  // Had it completed anyway, the group at count 0 keeps nothing.
  EXPECT_EQ(korvend::test::InstallCollisionGroup(2, korvend::test::BoxGroup(1)), 1) << "installing counts one";
  GroupAt(2).references = 0;
  ReleaseCollisionGroup(2);
  GroupAt(2).references = 0;
  const std::vector<uint8_t> bytes = tools::WriteCollisionGroup(korvend::test::BoxGroup(1));
  const uint32_t block = core::AllocFromHeap(4, static_cast<uint32_t>(bytes.size()), 0, 0);
  std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
  data::LoadRequest& r = korvend::test::ReadyGroupRequest(2, block, static_cast<uint32_t>(bytes.size()));
  OnCollisionGroupLoaded(block, GuestPtrTo(&GroupAt(2)).address());
  EXPECT_EQ(GroupAt(2).data, 0u);
  EXPECT_EQ(r.data, 0u) << "the file released";
  EXPECT_EQ(r.state, data::kLoadIdle);
}

}  // namespace
}  // namespace korvend::collision::test
