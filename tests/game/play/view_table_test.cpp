/*
 * Checks the stack of current views and the calls that read or write the current view's position
 * and clip range. A push saves the view that was current and selects another by id, and a pop
 * brings the saved one back, so the position and clip calls act on whatever the last push or pop
 * left current. All tests work on the one table in the title image, and the fixture empties its
 * stack before and after each of them.
 */
#include "game/play/view_table.h"

#include "game/play/view_position.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::play {
namespace {

class ViewTableTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    // Only the stack and the two view pointers are reset. The view records keep what a test wrote,
    // so a test must set the record fields it reads.
    Table().stack_count = 0;
    Table().current = GuestPtr<ViewRecord>();
    Table().default_view = GuestPtr<ViewRecord>();
  }
  void TearDown() override { SetUp(); }

  static ViewTable& Table() { return *gViewTable; }
  static uint32_t ViewAddress(int id) { return GuestPtrTo(&Table().views[id]).address(); }
  static uint32_t Current() { return Table().current.address(); }

  GuestThreadContext thread_;
};

TEST_F(ViewTableTest, RecordsKnowTheirIdsFromImageLoad) {
  for (int id = 0; id < kViewCount; ++id) EXPECT_EQ(Table().views[id].id, id);
  // This pins where the table sits in guest memory, 2884 bytes before that word.
  EXPECT_EQ(gViewTable.address() + 2884, 0x83C51D54u) << "the current-view word the projections read";
}

TEST_F(ViewTableTest, SevenPushesFillTheStackAndPopsRestoreInReverse) {
  // The first push saves the null current view. Pushing ids 0 to 6 therefore saves null, 0, 1 and
  // so on up to 5, and leaves 6 current.
  ASSERT_EQ(PushView(0), 1u);
  for (int id = 1; id < kViewStackCapacity; ++id) ASSERT_EQ(PushView(id), 1u) << id;
  EXPECT_EQ(Current(), ViewAddress(6));
  EXPECT_EQ(PushView(7), 0u) << "an eighth save is refused";
  EXPECT_EQ(Current(), ViewAddress(6));
  EXPECT_EQ(Table().current_id, 6);
  EXPECT_EQ(Table().stack_count, 7);
  // The loop starts at 5 because view 6 was current and never saved.
  for (int id = 5; id >= 0; --id) {
    ASSERT_EQ(PopView(), 1u);
    EXPECT_EQ(Current(), ViewAddress(id));
    EXPECT_EQ(Table().current_id, id);
  }
  // The result tells whether a save was taken off the stack, not whether a view is current: the
  // seventh pop returns 1 although it restores null.
  EXPECT_EQ(PopView(), 1u);
  EXPECT_EQ(Current(), 0u) << "popping back past the first push leaves no view current";
  EXPECT_EQ(PopView(), 0u);
  EXPECT_EQ(Table().stack_count, 0);
}

TEST_F(ViewTableTest, EightSelectsTheDefaultViewAndBadIdsAreRefused) {
  ASSERT_EQ(PushView(2), 1u);
  ASSERT_EQ(PushView(kDefaultViewId), 1u) << "no default view yet: no view current";
  EXPECT_EQ(Current(), 0u);
  ASSERT_EQ(PopView(), 1u);
  EXPECT_EQ(Current(), ViewAddress(2));
  Table().default_view = GuestPtr<ViewRecord>(ViewAddress(5));
  ASSERT_EQ(PushView(kDefaultViewId), 1u);
  EXPECT_EQ(Current(), ViewAddress(5));
  for (int id : {-1, 9, 200}) EXPECT_EQ(PushView(id), 0u) << id;
  // Refused ids save nothing. The two saves are the null from the first push and view 2 from the
  // latest push of the default view.
  EXPECT_EQ(Table().stack_count, 2);
  ASSERT_EQ(PopView(), 1u);
  EXPECT_EQ(Current(), ViewAddress(2));
}

TEST_F(ViewTableTest, PositionAndClipRangeOfTheCurrentView) {
  GuestStackScratch scratch(16);
  GuestPtr<be_f32> out(scratch.address());
  // The 9.0 marks a float that no call has written.
  for (int i = 0; i < 4; ++i) out[i] = 9.0f;
  EXPECT_EQ(GetViewPosition(out), GuestPtr<be_f32>());
  GetViewClipRange(out, GuestPtr<be_f32>(out.address() + 4));
  SetViewClipRange(1.0f, 2.0f);
  EXPECT_EQ(float(out[0]), 9.0f) << "nothing without a current view";

  ViewRecord& view = Table().views[3];
  view.position[0] = 1.5f;
  view.position[1] = -2.0f;
  view.position[2] = 8.0f;
  ASSERT_EQ(PushView(3), 1u);
  // The result points into the view record itself, and a null out does not change it.
  EXPECT_EQ(GetViewPosition(GuestPtr<be_f32>()).address(), GuestPtrTo(&view.position[0]).address());
  EXPECT_EQ(float(out[0]), 9.0f) << "a null out copies nothing";
  EXPECT_EQ(GetViewPosition(out).address(), GuestPtrTo(&view.position[0]).address());
  EXPECT_EQ(float(out[0]), 1.5f);
  EXPECT_EQ(float(out[1]), -2.0f);
  EXPECT_EQ(float(out[2]), 8.0f);
  EXPECT_EQ(float(out[3]), 9.0f);

  SetViewClipRange(0.25f, 4000.0f);
  out[0] = 9.0f;
  out[1] = 9.0f;
  // Either pointer may be null and is skipped, so each half of the range can be read alone.
  GetViewClipRange(out, GuestPtr<be_f32>());
  EXPECT_EQ(float(out[0]), 0.25f);
  EXPECT_EQ(float(out[1]), 9.0f);
  GetViewClipRange(GuestPtr<be_f32>(), GuestPtr<be_f32>(out.address() + 4));
  EXPECT_EQ(float(out[1]), 4000.0f);
  EXPECT_EQ(float(view.near_distance), 0.25f);
}

}  // namespace
}  // namespace korvend::play
