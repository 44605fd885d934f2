// The view settings: the display mode's size, the aspect and the scales.

#include "game/score/image_constants_view.h"
#include "game/score/view_ratio.h"
#include "game/score/view_settings.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::score {
namespace {

// Checks the view settings record through its getters: zero before init, then filled from a
// display mode or an explicit size. The title image is loaded once for the suite, so the record is
// shared and each test clears it first. Expected sizes are read from the image's own mode table.
class ViewSettingsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override { std::memset(static_cast<void*>(gViewSettings.get()), 0, sizeof(ViewSettings)); }
  GuestThreadContext thread_;
};

TEST_F(ViewSettingsTest, GettersReadZeroBeforeInitAndANullScaleWritesNothing) {
  EXPECT_EQ(GetViewWidth(), 0.0f);
  EXPECT_EQ(GetViewHeight(), 0.0f);
  EXPECT_EQ(GetViewAspect(), 0.0f);
  // A null destination has to return without writing; the -1 values below then prove that a real
  // one gets both scales.
  GetViewSizeScale(nullptr);
  float scales[2] = {-1.0f, -1.0f};
  GetViewSizeScale(scales);
  EXPECT_EQ(scales[0], 0.0f);
  EXPECT_EQ(scales[1], 0.0f);
}

TEST_F(ViewSettingsTest, TheModeIsClampedAndGivesItsSizeAspectAndScales) {
  struct Case {
    int32_t mode, want_mode;
  };
  // Covers both sides of the range: -1 becomes 0, 13 and 99 become 12, while 0 and 12 stay.
  for (const Case c : {Case{-1, 0}, Case{13, 12}, Case{99, 12}, Case{12, 12}, Case{0, 0}}) {
    SCOPED_TRACE(c.mode);
    InitViewSettings(c.mode);
    const DisplayModeSize& size = (*DisplayModeTable)[static_cast<size_t>(c.want_mode)];
    const float w = static_cast<float>(size.width.get());
    const float h = static_cast<float>(size.height.get());
    EXPECT_EQ(gViewSettings->mode.get(), c.want_mode);
    EXPECT_EQ(gViewSettings->reference_mode.get(), kReferenceDisplayMode);
    EXPECT_EQ(GetViewWidth(), w);
    EXPECT_EQ(GetViewHeight(), h);
    EXPECT_EQ(GetViewAspect(), w / h);
    float scales[2];
    GetViewSizeScale(scales);
    EXPECT_EQ(scales[0], w * *kInitialWidthScale);
    EXPECT_EQ(scales[1], h * *kInitialHeightScale);
  }
  InitViewSettings(12);
  float scales[2];
  GetViewSizeScale(scales);
  EXPECT_EQ(scales[0], 1.0f) << "the start-up's mode is the reference size";
  EXPECT_EQ(scales[1], 1.0f);
}

TEST_F(ViewSettingsTest, SetViewSizeMeasuresTheScalesAgainstTheReference) {
  // Init stores the reference mode that the clearing had zeroed; starting from mode 0 means the
  // scales of 1 must come from SetViewSize.
  InitViewSettings(0);
  const DisplayModeSize& reference = (*DisplayModeTable)[kReferenceDisplayMode];
  const float w = static_cast<float>(reference.width.get());
  const float h = static_cast<float>(reference.height.get());
  SetViewSize(w, h);
  float scales[2];
  GetViewSizeScale(scales);
  EXPECT_EQ(scales[0], 1.0f);
  EXPECT_EQ(scales[1], 1.0f);
  SetViewSize(w / 2.0f, h * 2.0f);
  GetViewSizeScale(scales);
  EXPECT_EQ(scales[0], 0.5f);
  EXPECT_EQ(scales[1], 2.0f);
  // Half the width over twice the height is a quarter of the reference aspect, divided in double
  // and rounded once to float so that the exact comparison holds.
  EXPECT_EQ(GetViewAspect(), static_cast<float>(double{w / 2.0f} / double{h * 2.0f}));
}

}  // namespace
}  // namespace korvend::score
