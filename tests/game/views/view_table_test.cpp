// The view records and the view stack: the initialiser row, selection,
// opening and closing, the accessors and setters of the current view, and
// the refusals of ids and slots outside the table.

#include "game/views/view_table.h"

#include "game/views/image_constants_views.h"
#include "game/views/view_angle.h"
#include "game/views/view_position.h"
#include "game/views/view_values.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/exit_handlers.h"
#include "views_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace korvend::views {
namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

using ViewTableTest = ViewsTest;

TEST_F(ViewTableTest, TheTableSitsAtItsPinnedWords) {
  EXPECT_EQ(gViewTable.address(), 0x83C51210u);
  // The current pointer lies 0xB44 (2884) bytes past the table's start. The default view's pointer
  // follows 4 bytes later, the size of a guest pointer.
  EXPECT_EQ(GuestPtrTo(&Table().current).address(), 0x83C51D54u);
  EXPECT_EQ(GuestPtrTo(&Table().default_view).address(), 0x83C51D58u);
}

TEST_F(ViewTableTest, TheInitialiserRowClearsTheDerivedFieldsOfAllEightRecordsAndRegistersNoExitHandler) {
  crt::RunExitHandlers();  // whatever earlier code registered
  // The fill byte is not zero, so a byte the initialiser clears can be told from one it leaves
  // alone.
  std::memset(static_cast<void*>(&Table()), 0xA5, sizeof(ViewTable));
  ConstructViewTableRecords();
  for (int id = 0; id < kViewCount; ++id) {
    SCOPED_TRACE(id);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&View(id));
    for (int offset = 0; offset < 360; ++offset) {
      // The ranges are half-open: 24 + 192 + 68 = 284 of the 360 bytes are cleared and the other
      // 76 keep the fill. A field moved across one of these edges changes the expected pattern.
      const bool cleared = (offset >= 12 && offset < 36) || (offset >= 48 && offset < 240) || (offset >= 284 && offset < 352);
      ASSERT_EQ(bytes[offset], cleared ? 0 : 0xA5) << "byte " << offset;
    }
  }
  const auto constructed = Bytes();
  // The handlers were already run once at the top, so this second run could only reach one
  // registered by the initialiser itself.
  crt::RunExitHandlers();
  EXPECT_EQ(Bytes(), constructed) << "no exit handler touches the views";
}

TEST_F(ViewTableTest, SevenPushesFillTheStackAndPopsRestoreInReverse) {
  // Each push saves the view selected before it: pushing 1 saves 0, and pushing 7 saves 6. View 7
  // is therefore current but not on the stack.
  for (int id = 1; id <= kViewStackCapacity; ++id) ASSERT_EQ(PushView(id % kViewCount), 1u) << id;
  const auto full = Bytes();
  EXPECT_EQ(PushView(2), 0u) << "an eighth save is refused";
  EXPECT_EQ(Bytes(), full);
  // The first pop brings back 6 and the last brings back 0, the view selected by the fixture. The
  // pointer and the id are checked together because both must follow the selection.
  for (int id = kViewStackCapacity - 1; id >= 0; --id) {
    ASSERT_EQ(PopView(), 1u);
    EXPECT_EQ(Current(), ViewAddress(id));
    EXPECT_EQ(Table().current_id, id);
  }
  // Popping an empty stack answers 0 and must not take the count below zero.
  EXPECT_EQ(PopView(), 0u);
  EXPECT_EQ(Table().stack_count, 0);
}

TEST_F(ViewTableTest, EightSelectsTheDefaultViewAndIdsOutsideTheTableAreRefused) {
  // The default is moved away from view 0, so selecting it cannot be mistaken for staying on the
  // fixture's view.
  Table().default_view = ViewAt(5);
  ASSERT_EQ(PushView(2), 1u);
  ASSERT_EQ(PushView(kDefaultViewId), 1u);
  EXPECT_EQ(Current(), ViewAddress(5));
  // Entry 0 holds the fixture's view 0, so view 2 is the second entry.
  EXPECT_EQ(Table().stack_ids[1], 2) << "the previous view's id is saved";
  const auto before = Bytes();
  for (int id : {9, 255, -2}) EXPECT_EQ(PushView(id), 0u) << id;
  EXPECT_EQ(Bytes(), before);
  ASSERT_EQ(PopView(), 1u);
  EXPECT_EQ(Current(), ViewAddress(2));
}

TEST_F(ViewTableTest, OpeningClosingAndDisabling) {
  // A closed view that was enabled keeps its enabled byte but is reset.
  View(2).enabled = 1;
  View(2).mode = kViewModeOrbit;
  View(2).view_matrix[3] = 7.0f;
  // The result is 0 here and also for a refused id below, so it does not tell success from
  // refusal; the record has to be read for that.
  EXPECT_EQ(CloseView(2), 0u);
  EXPECT_EQ(OpenView(2), 2);
  EXPECT_EQ(View(2).open, 1);
  EXPECT_EQ(View(2).enabled, 1);
  EXPECT_EQ(View(2).slot, 0);
  // The mode and matrix were made dirty before closing, so finding the angles mode and the
  // identity shows that opening reset them.
  EXPECT_EQ(View(2).mode, kViewModeAngles);
  EXPECT_EQ(std::memcmp(View(2).view_matrix, math::IdentityMatrix.get(), 64), 0);
  // Opening an open view changes nothing.
  View(2).mode = kViewModeLookAt;
  EXPECT_EQ(OpenView(2), 2);
  EXPECT_EQ(View(2).mode, kViewModeLookAt);

  // An id of -1 asks for the lowest closed view. With 0 to 3 open it gives 4, then 5, 6 and 7 in
  // turn, and after that kNoFreeView.
  EXPECT_EQ(OpenView(-1), 4) << "views 0..3 stand open";
  for (int i = 5; i < kViewCount; ++i) EXPECT_EQ(OpenView(-1), i);
  const auto all_open = Bytes();
  EXPECT_EQ(OpenView(-1), kNoFreeView);
  for (int id : {8, 255}) EXPECT_EQ(OpenView(id), kNoFreeView) << id;
  for (int id : {8, 255, -2}) {
    EXPECT_EQ(CloseView(id), 0u) << id;
    EXPECT_EQ(DisableView(id), 0u) << id;
  }
  // The snapshot was taken with every view open, so a refused id that was wrapped or masked onto a
  // real record would show up as a changed byte.
  EXPECT_EQ(Bytes(), all_open) << "refused calls change nothing";

  EXPECT_EQ(DisableView(2), 0u);
  EXPECT_EQ(View(2).enabled, 0);
}

TEST_F(ViewTableTest, SetViewSlotRefusesSlotsOutsideTheTable) {
  EXPECT_EQ(SetViewSlot(3), 1u);
  EXPECT_EQ(View(0).slot, 3);
  // Slot 4 is the first one past the table. The refusal must leave the earlier 3 in place, not
  // clamp or clear it.
  EXPECT_EQ(SetViewSlot(4), 0u);
  EXPECT_EQ(View(0).slot, 3);
  EXPECT_EQ(SetViewEnabled(0), 0);
  EXPECT_EQ(View(0).enabled, 0);
}

TEST_F(ViewTableTest, VectorAndMatrixAccessorsAnswerTheLiveFields) {
  GuestStackScratch scratch(64);
  GuestPtr<be_f32> out(scratch.address());
  View(0).position[1] = 2.5f;
  // The accessors return the address of the field inside the record, and a null output only skips
  // the copy. Writing through the result would change the view itself.
  EXPECT_EQ(GetViewPosition(GuestPtr<be_f32>()).address(), GuestPtrTo(&View(0).position[0]).address());
  EXPECT_EQ(GetViewPosition(out), GuestPtrTo(&View(0).position[0]));
  EXPECT_EQ(float{out[1]}, 2.5f);
  EXPECT_EQ(GetViewAngles(GuestPtr<be_f32>()), GuestPtrTo(&View(0).angles[0]));
  EXPECT_EQ(GetViewAxis(out), GuestPtrTo(&View(0).axis[0]));
  EXPECT_EQ(float{out[2]}, -1.0f);
  EXPECT_EQ(CopyInverseViewMatrix(out), GuestPtrTo(&View(0).inverse_view_matrix[0]));
  EXPECT_EQ(CopyViewMatrix(GuestPtr<be_f32>()), GuestPtrTo(&View(0).view_matrix[0]));
  EXPECT_EQ(GetViewScale(), float{View(0).proj_scale});
}

TEST_F(ViewTableTest, WithoutACurrentViewReadersAnswerZeroAndCopyNothing) {
  Table().current = GuestPtr<ViewRecord>();
  GuestStackScratch scratch(64);
  GuestPtr<be_f32> out(scratch.address());
  // The 9.0 marks every float of the buffer, so a reader that wrote zeros for a missing view would
  // be caught.
  for (int i = 0; i < 16; ++i) out[i] = 9.0f;
  EXPECT_FALSE(GetViewPosition(out));
  EXPECT_FALSE(CopyViewMatrix(out));
  EXPECT_FALSE(CopyInverseViewMatrix(out));
  GetViewClipRange(out, out);
  GetViewPair(out);
  EXPECT_EQ(GetViewScale(), 0.0f);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(float{out[i]}, 9.0f);
  // Pushing works without a current view: the empty selection is saved like any other, and the pop
  // below restores it.
  ASSERT_EQ(PushView(kDefaultViewId), 1u);
  EXPECT_EQ(Current(), ViewAddress(0));
  ASSERT_EQ(PopView(), 1u);
  EXPECT_FALSE(Table().current) << "popping the saved no-view selects none";
}

TEST_F(ViewTableTest, TheClampedPairKeepsComponentsWithinMinusOneAndOne) {
  GuestStackScratch scratch(16);
  GuestPtr<be_f32> pair(scratch.address());
  struct Case {
    float in, stored;
  } const cases[] = {{-3.0f, -1.0f}, {-1.0f, -1.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {7.0f, 1.0f}, {kNan, 1.0f}};
  for (const Case& c : cases) {
    pair[0] = c.in;
    // The second component gets the opposite sign, so the two components run into opposite limits.
    // The loop checks the first one only; the second is read back after the last case.
    pair[1] = -c.in;
    SetViewClampedPair(GuestPtr<const be_f32>(pair.address()));
    EXPECT_EQ(float{View(0).centre_offset[0]}, c.stored) << c.in;
  }
  // This relies on the NaN case being last, which left both components at 1.
  SetViewClampedPair(GuestPtr<const be_f32>());
  EXPECT_EQ(float{View(0).centre_offset[0]}, 1.0f) << "a null pair changes nothing";
  GetViewClampedPair(pair);
  EXPECT_EQ(float{pair[1]}, 1.0f) << "-NaN clamps to one as well";
}

TEST_F(ViewTableTest, TheAngleSettersDeriveTheOtherAngleThroughTheAspect) {
  const double aspect = float{Table().display_aspect};
  // The aspect is a float quotient widened to double, not 16/9 in double precision. The exact
  // comparisons below rest on that rounded value.
  ASSERT_EQ(aspect, double{1280.0f / 720.0f});
  for (float a : {0.8f, 1.3f, 0.05f}) {
    SCOPED_TRACE(a);
    SetViewAngle(a);
    EXPECT_EQ(GetViewAngle(), a);
    const double half = static_cast<float>(0.5f * a);
    // The aspect scales the tangent of the half angle, not the angle. For 0.8, tan(0.4) = 0.4228
    // times 1.7778 is 0.7516, which gives a horizontal angle of about 1.289.
    EXPECT_EQ(GetViewHorizontalAngle(), static_cast<float>(2.0 * std::atan(std::tan(half) * aspect)));
    SetViewHorizontalAngle(a);
    EXPECT_EQ(GetViewHorizontalAngle(), a);
    // The reciprocal is rounded to float before it is widened. The results are compared exactly,
    // so the rounding must happen at the same steps. Setting 0.8 horizontally gives about 0.467
    // vertically.
    const double inverse = static_cast<float>(1.0f / static_cast<float>(aspect));
    EXPECT_EQ(GetViewAngle(), static_cast<float>(2.0 * std::atan(std::tan(half) * inverse)));
  }
}

}  // namespace
}  // namespace korvend::views
