// The depth-blur table of kind-31 requests: the band around the default
// view's focus, its two ramps, and the upload into render target 18 or 19
// read back from the texture.

#include "game/flow/depth_blur_request.h"
#include "game/flow/image_constants_brightness.h"
#include "game/score/view_settings.h"
#include "game/views/view_manager.h"
#include "game/views/view_pose.h"
#include "game/views/view_table.h"
#include "game/views/view_values.h"
#include "game/render/gl/gl_texture_formats.h"
#include "game/render/gl/gl_texture_images.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_readback.h"
#include "game/screen_effects/render_target_build.h"
#include "game/screen_effects/render_targets.h"
#include "game/screen_effects/screen_effect_records.h"
#include "game/tasks/task_calls.h"
#include "tests/game/render/gl/gl_device_fixture.h"
#include "generated/default/guest_call.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::flow {
namespace {

constexpr uint32_t kGlLuminance = 0x1909;

class DepthBlurRequestTest : public render::test::GlDeviceFixture {
 protected:
  void SetUp() override {
    GlDeviceFixture::SetUp();
    std::memset(static_cast<void*>(screen_effects::gRenderTargets.get()), 0, sizeof(screen_effects::RenderTargetTable));
    screen_effects::SetupRenderTargetShaders();
    work_ = xapi::XPhysicalAlloc(sizeof(screen_effects::ScreenEffectWork), 0, 0, 0x20000404);
    std::memset(GuestRecord<uint8_t>(work_), 0, sizeof(screen_effects::ScreenEffectWork));
    Work().source_target = screen_effects::GetRenderTargetEntry(screen_effects::kSceneTarget);
    views::ViewTable& views = *views::gViewTable;
    views.default_view = GuestPtrTo(&views.views[0]);
    views.current = GuestPtr<views::ViewRecord>();
    views.stack_count = 0;
    FocusAt(1, -2.0f);
    for (int i = 0; i < 16; ++i) views.views[0].view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    views.views[0].near_dist = 1.0f;
    views.views[0].far_dist = 101.0f;
    tasks::TaskState().pass_index = 0;
    SetWidths(4, 2);
  }

  // The view's focus point in `mode` (1 the look-at target, 2 the orbit
  // centre) at eye depth z (the view matrix is the identity).
  static void FocusAt(uint8_t mode, float z) {
    views::ViewRecord& view = views::gViewTable->views[0];
    view.mode = mode;
    be_f32* point = mode == views::kViewModeOrbit ? view.param_a : view.param_b;
    point[0] = 0.0f;
    point[1] = 0.0f;
    point[2] = z;
  }

  void SetWidths(uint32_t near_width, uint32_t far_width) {
    request_.as<DepthBlurRequestWords>()->near_width = near_width;
    request_.as<DepthBlurRequestWords>()->far_width = far_width;
  }

  // The texels of render target `index`'s texture.
  DepthBlurTable TableOf(uint32_t index) {
    const screen_effects::RenderTargetEntry& entry = screen_effects::gRenderTargets->entries[index];
    GuestStackScratch texels(kDepthBlurTableSize);
    std::memset(texels.as<uint8_t>(), 0xAB, kDepthBlurTableSize);
    render::glBindTexture(entry.bind_target, entry.texture_name);
    render::glGetTexImage(entry.bind_target, 0, kGlLuminance, 0x1401, texels.address());
    render::glBindTexture(entry.bind_target, 0);
    DepthBlurTable table;
    std::memcpy(table.data(), texels.as<uint8_t>(), table.size());
    return table;
  }

  void TearDown() override {
    xapi::XPhysicalFree(work_);
    GlDeviceFixture::TearDown();
  }

  screen_effects::ScreenEffectWork& Work() const { return *GuestRecord<screen_effects::ScreenEffectWork>(work_); }
  // As the screen effects reach it: through the kind-31 handler word.
  void Draw() { CallGuest(uint32_t{*kDepthBlurHandlerWord}, work_, request_.address()); }
  // Whether the composite ran since the last call: it presents the frame.
  bool Composed() {
    const bool presented = (Work().flags & screen_effects::kPresentedFlag) != 0;
    Work().flags = 0;
    return presented;
  }

  uint32_t work_ = 0;

  GuestStackScratch request_{sizeof(DepthBlurRequestWords)};
};

DepthBlurTable Filled(uint8_t value) {
  DepthBlurTable table;
  table.fill(value);
  return table;
}

TEST_F(DepthBlurRequestTest, TableTargetsAreLuminanceLinesWithTextureNamesOfTheirOwn) {
  const screen_effects::RenderTargetTable& targets = *screen_effects::gRenderTargets;
  for (uint32_t index : {18u, 19u}) {
    const screen_effects::RenderTargetEntry& entry = targets.entries[index];
    EXPECT_EQ(entry.width, 256) << index;
    EXPECT_EQ(entry.height, 1) << index;
    EXPECT_NE(entry.texture_name, 0u) << index;
    EXPECT_EQ(entry.texture_target, screen_effects::kRenderTargetTextureTarget) << index;
    EXPECT_EQ(entry.bind_target, screen_effects::kRenderTargetTextureTarget) << index;
  }
  EXPECT_NE(targets.entries[18].texture_name, targets.entries[19].texture_name);
}

// Focus 2 units deep between planes 1 and 101: the band term 0.99 gives a
// half width of 126 around index 128 (depth 0.505), so the near ramp covers
// 0 and 1 (2 x 2^30 and 2^30, bits 24..31: 128 and 64), the far ramp 254
// and 255 (0, then 2^31: 128).
TEST_F(DepthBlurRequestTest, OneFocusGivesItsHandComputedTableAndComposes) {
  for (uint8_t kind : {1, 2}) {
    SCOPED_TRACE(kind);
    FocusAt(kind, -2.0f);
    Draw();
    DepthBlurTable expected = Filled(0);
    expected[0] = 128;
    expected[1] = 64;
    expected[255] = 128;
    EXPECT_EQ(TableOf(18), expected);
    EXPECT_TRUE(Composed());
  }
  EXPECT_EQ(views::gViewTable->stack_count, 0) << "the push is popped";
}

// The same focus through the view manager: view 0 looks from the origin at a
// point 2 units down -z, its view matrix built by the manager's update.
TEST_F(DepthBlurRequestTest, ViewZeroOfTheViewManagerGivesTheSameTable) {
  score::SetViewSize(1280.0f, 720.0f);
  views::ViewManagerInit(0);
  Draw();
  EXPECT_FALSE(Composed()) << "view 0 starts in mode 0: no focus";
  GuestStackScratch points(24);
  be_f32* p = points.as<be_f32>();
  for (int i = 0; i < 6; ++i) p[i] = i == 5 ? -2.0f : 0.0f;
  views::SetViewLookAt(GuestPtr<const be_f32>(points.address()), GuestPtr<const be_f32>(points.address() + 12), 0.0f);
  views::SetViewClipRange(1.0f, 101.0f);
  views::ViewManagerUpdate(0);
  Draw();
  DepthBlurTable expected = Filled(0);
  expected[0] = 128;
  expected[1] = 64;
  expected[255] = 128;
  EXPECT_EQ(TableOf(18), expected);
  EXPECT_TRUE(Composed());
  EXPECT_EQ(views::gViewTable->current, views::ViewAt(0)) << "the push is popped";
}

TEST_F(DepthBlurRequestTest, WithoutAFocusPointNothingIsUploadedOrComposed) {
  const DepthBlurTable before = TableOf(18);
  for (uint8_t kind : {0, 3}) {
    FocusAt(kind, -2.0f);
    Draw();
  }
  views::gViewTable->default_view = GuestPtr<views::ViewRecord>();
  Draw();
  EXPECT_EQ(TableOf(18), before);
  EXPECT_FALSE(Composed());
  EXPECT_EQ(views::gViewTable->stack_count, 0);
  EXPECT_EQ(views::gViewTable->current.address(), 0u);
}

TEST_F(DepthBlurRequestTest, TheTableGoesToTarget18OnEvenPassesAnd19OnOdd) {
  struct Case {
    int32_t pass;
    uint32_t written;
    uint32_t kept;
  };
  for (Case c : {Case{0, 18, 19}, Case{1, 19, 18}, Case{2, 18, 19}, Case{5, 19, 18}}) {
    SCOPED_TRACE(c.pass);
    tasks::TaskState().pass_index = c.pass;
    for (uint32_t index : {18u, 19u}) {
      GuestStackScratch zeros(kDepthBlurTableSize);
      std::memset(zeros.as<uint8_t>(), 0, kDepthBlurTableSize);
      const screen_effects::RenderTargetEntry& entry = screen_effects::gRenderTargets->entries[index];
      render::glBindTexture(entry.bind_target, entry.texture_name);
      render::glTexImage1D(entry.bind_target, 0, render::kGlLuminance8, kDepthBlurTableSize, 0, kGlLuminance,
                           0x1401, zeros.address());
    }
    Draw();
    EXPECT_EQ(TableOf(c.written)[0], 128);
    EXPECT_EQ(TableOf(c.kept), Filled(0));
  }
}

TEST_F(DepthBlurRequestTest, FocusAtTheNearPlaneLeavesNoBlurYetStillComposes) {
  FocusAt(1, -1.0f);  // band term exactly the unit level
  Draw();
  EXPECT_EQ(TableOf(18), Filled(0));
  EXPECT_TRUE(Composed());
}

// The band in index space, straight from the depths; widths of 0 count as 1.
TEST(DepthBlurBandTest, BandEdgesClampAtBothEndsOfTheTable) {
  LoadTitleImage();
  struct Case {
    const char* what;
    float eye_z;
    uint32_t lo, hi;
  } cases[] = {
      {"centred band", -2.0f, 2, 254},
      // Depth index 2 with half width 127: the band starts at 0.
      {"half wider than the focus index", -1.01f, 0, 129},
      // Index 253 with half width 52: the band runs to the end.
      {"band past the last index", -60.0f, 201, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DepthBlurBand band = ComputeDepthBlurBand(c.eye_z, 1.0f, 101.0f, 0, 0);
    EXPECT_FALSE(band.sharp_everywhere);
    EXPECT_EQ(band.lo, c.lo);
    EXPECT_EQ(band.hi, c.hi);
    EXPECT_EQ(band.near_rate, 0xFFFFFFFFu);
    EXPECT_EQ(band.far_rate, 0xFFFFFFFFu);
  }
}

TEST(DepthBlurBandTest, RampsSaturateAndTheLastIndexAloneInTheFarRampIsZero) {
  LoadTitleImage();
  DepthBlurTable table;
  // Width 1: every ramp step is past the saturation level.
  BuildDepthBlurTable({false, 3, 250, 0xFFFFFFFFu, 0xFFFFFFFFu}, table);
  for (uint32_t i = 0; i < kDepthBlurTableSize; ++i) {
    const uint8_t expected = i < 3 || i > 250 ? 255 : 0;
    EXPECT_EQ(table[i], expected) << i;
  }
  BuildDepthBlurTable({false, 0, 255, 0xFFFFFFFFu, 0xFFFFFFFFu}, table);
  EXPECT_EQ(table, Filled(0)) << "band from 0, only index 255 in the far ramp, at its start";
  table.fill(7);
  BuildDepthBlurTable({true, 3, 250, 1, 1}, table);
  EXPECT_EQ(table, Filled(0));
}

}  // namespace
}  // namespace korvend::flow
