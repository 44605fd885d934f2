// The compositions on the GL backend over a headless software context, with
// task 26 running so that the kind table's programs are compiled: what each
// one draws into the frame, read back pixel by pixel.

#include <cstdlib>
#include <cstring>
#include <functional>

#include "game/score/view_settings.h"
#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_clear_values.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_draw_input.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_texture_formats.h"
#include "game/render/gl/gl_texture_images.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_state.h"
#include "game/render/gl/gl_view_helpers.h"
#include "game/render/gl/gl_viewport_state.h"
#include "game/screen_effects/focus_composite.h"
#include "game/screen_effects/glow_composite.h"
#include "game/screen_effects/history_trail.h"
#include "game/draw/texture_table.h"
#include "game/screen_effects/screen_effect_pack.h"
#include "game/screen_effects/trail_grade.h"
#include "game/screen_effects/render_target_build.h"
#include "game/screen_effects/render_targets.h"
#include "game/screen_effects/scene_filters.h"
#include "game/screen_effects/screen_effect_defaults.h"
#include "game/screen_effects/screen_effect_records.h"
#include "game/screen_effects/screen_effect_task.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_calls.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "tests/game/screen_effects/render_targets_gl_fixture.h"
#include "tests/support/log_recorder.h"

namespace korvend::screen_effects::test {
namespace {

using d3d::opengl::GlImage;

constexpr float kWidth = 1280.0f, kHeight = 720.0f;
constexpr uint32_t kBlack = 0x000000FFu, kWhite = 0xFFFFFFFFu;

uint8_t Channel(uint32_t rgba, int c) { return static_cast<uint8_t>(rgba >> (24 - 8 * c)); }
bool Near(uint32_t a, uint32_t b, int tolerance = 2) {
  for (int c = 0; c < 3; ++c) {
    if (std::abs(int{Channel(a, c)} - int{Channel(b, c)}) > tolerance) return false;
  }
  return true;
}

class CompositionsOnBackendTest : public RenderTargetsOnBackendTest {
 protected:
  void SetUp() override {
    RenderTargetsOnBackendTest::SetUp();
    score::SetViewSize(kWidth, kHeight);
    SetupRenderTargetShaders();
    const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
    tasks::InitTaskManager(none, none);
    korvend::test::LogRecorder log;
    CreateScreenEffectTask();
    tasks::RunTaskPass();  // the init compiles every kind's programs
    for (const korvend::test::LogLine& line : log.Lines()) {
      EXPECT_LT(line.level, spdlog::level::warn) << line.text;
    }
    Work().source_target = GetRenderTargetEntry(kSceneTarget);
    render::glViewport(0, 0, static_cast<int32_t>(kWidth), static_cast<int32_t>(kHeight));
  }
  void TearDown() override {
    tasks::DestroyAllTasks();
    RenderTargetsOnBackendTest::TearDown();
  }

  static uint32_t WorkAddress() { return ScreenEffectWorkArea(); }
  static ScreenEffectWork& Work() { return *GuestRecord<ScreenEffectWork>(WorkAddress()); }
  GlImage Frame() { return backend_->ReadBackSurface(render::DeviceState().render_target.get()); }

  // An entry of `kind` with its defaults and the running task's programs;
  // `edit` changes the request first.
  template <typename Edit>
  uint32_t Entry(int32_t kind, Edit edit) {
    GuestStackScratch request(sizeof(ScreenEffectRequest));
    std::memset(request.as<uint8_t>(), 0, sizeof(ScreenEffectRequest));
    InitScreenEffectRequest(kind, request.address());
    edit(*request.as<ScreenEffectRequest>());
    StoreScreenEffectEntry(entry_.address(), request.address(), GuestPtrTo(&Work().kind_state[kind]).address());
    return entry_.address();
  }
  static void SetFloat(ScreenEffectRequest& r, int word, float value) { r.params[word] = std::bit_cast<uint32_t>(value); }

  // Draws into entry 0 as the scene does, then returns to the back buffer
  // cleared green, in pixel space with y down.
  template <typename Draw>
  static void DrawScene(Draw draw) {
    SetBaseRenderTarget(GetRenderTargetEntry(kSceneTarget));
    PixelProjection();
    draw();
    SetBaseRenderTarget(0);
    Clear(0, 1, 0);
    PixelProjection();
  }
  static void PixelProjection() { RenderTargetsOnBackendTest::PixelProjection(kWidth, kHeight); }
  // Vertical stripes of 160 pixels in red, blue, white and black: the same
  // image whichever way up a pass reads it.
  static void Stripes() {
    Clear(0, 0, 0);
    for (int i = 0; i < 8; ++i) {
      const float x = 160.0f * static_cast<float>(i);
      const int c = i % 4;
      Rectangle(x, 0, x + 160.0f, kHeight, c == 0 || c == 2 ? 1.0f : 0.0f, c == 2 ? 1.0f : 0.0f,
                c == 1 || c == 2 ? 1.0f : 0.0f);
    }
  }

  // A white band over the top quarter of a black image: the image the other
  // way up shows the band at the bottom.
  static void TopBand() {
    Clear(0, 0, 0);
    Rectangle(0, 0, kWidth, 180, 1, 1, 1);
  }
  // Entry `index`'s lookup row filled with `value`. Each row is filled once
  // before its first use: the backend checks a texture's guest bytes again
  // only in the next frame.
  static void FillRow(uint32_t index, uint8_t value) {
    GuestStackScratch row(kDepthBlurTableWidth);
    std::memset(row.as<uint8_t>(), value, kDepthBlurTableWidth);
    const RenderTargetEntry& entry = gRenderTargets->entries[index];
    render::glBindTexture(entry.bind_target, entry.texture_name);
    render::glTexImage1D(entry.bind_target, 0, render::kGlLuminance8, kDepthBlurTableWidth, 0, 0x1909, 0x1401,
                         row.address());
    render::glBindTexture(entry.bind_target, 0);
  }
  // The four history entries cleared to black.
  static void ClearHistories() {
    for (uint32_t i = 7; i <= 10; ++i) {
      PushRenderTarget(GetRenderTargetEntry(i));
      Clear(0, 0, 0);
      PopRenderTarget();
    }
  }
  // A white pattern as the pack's texture 13 (entry 14 cleared white), its
  // record 8 texels wide as the authored pattern is; kept until TearDown.
  void InstallWhitePattern() {
    PushRenderTarget(GetRenderTargetEntry(14));
    Clear(1, 1, 1);
    PopRenderTarget();
    draw::PackTexture& record = *pattern_record_.as<draw::PackTexture>();
    record = draw::PackTexture{};
    record.width = 8;
    record.height = 8;
    record.name = gRenderTargets->entries[14].texture_name;
    record.target = kRenderTargetTextureTarget;
    be_u32* words = pattern_list_.as<be_u32>();
    words[0] = 14;
    for (int i = 1; i <= 14; ++i) words[i] = pattern_record_.address();
    words[15] = 0;
    gScreenEffectPack->texture_list = pattern_list_.address() + 4;
    gScreenEffectPack->selected_texture = static_cast<int32_t>(kPackTextureIndex);
  }
  static void RemovePattern() { *gScreenEffectPack = ScreenEffectPack{}; }

  GuestStackScratch entry_{sizeof(ScreenEffectEntry)};
  GuestStackScratch pattern_record_{sizeof(draw::PackTexture)};
  GuestStackScratch pattern_list_{16 * 4};
};

TEST_F(CompositionsOnBackendTest, AUniformImageThroughTheFourTapFilterStaysUniform) {
  DrawScene([] {
    Clear(0.25f, 0.5f, 0.75f);
  });
  const uint32_t expected = 0x4080BFFFu;
  DrawFourTapFilter(WorkAddress(), Entry(13, [](ScreenEffectRequest& r) { SetFloat(r, 0, 6.0f); }));
  const GlImage frame = Frame();
  for (auto [x, y] : {std::pair{0u, 0u}, {640u, 360u}, {1279u, 719u}, {5u, 700u}}) {
    EXPECT_TRUE(Near(frame.At(x, y), expected, 3)) << std::hex << frame.At(x, y) << " at " << std::dec << x << ", " << y;
  }
  EXPECT_NE(Work().flags & kPresentedFlag, 0u);
}

TEST_F(CompositionsOnBackendTest, SaturationZeroInTheColourMatrixGivesGreyAndOneTheImage) {
  DrawScene(Stripes);
  const auto Sample = [this](float saturation) {
    DrawColorMatrixPass(WorkAddress(), Entry(28, [saturation](ScreenEffectRequest& r) { SetFloat(r, 2, saturation); }));
    return Frame();
  };
  const GlImage grey = Sample(0.0f);
  const GlImage same = Sample(1.0f);
  for (uint32_t x : {80u, 240u, 400u, 560u}) {
    const uint32_t g = grey.At(x, 360);
    EXPECT_TRUE(Near(g, (uint32_t{Channel(g, 0)} * 0x01010100u) | 0xFF, 2)) << std::hex << g << " at " << std::dec << x;
  }
  EXPECT_TRUE(Near(grey.At(80, 360), 0x555555FFu, 3)) << "red: a third " << std::hex << grey.At(80, 360);
  EXPECT_TRUE(Near(grey.At(400, 360), kWhite, 3)) << "white stays white";
  EXPECT_TRUE(Near(same.At(80, 360), 0xFF0000FFu)) << std::hex << same.At(80, 360);
  EXPECT_TRUE(Near(same.At(240, 360), 0x0000FFFFu)) << std::hex << same.At(240, 360);
  EXPECT_TRUE(Near(same.At(560, 360), kBlack)) << std::hex << same.At(560, 360);
}

TEST_F(CompositionsOnBackendTest, AWhiteSquareThroughTheGlowBrightensItsNeighbourhoodAndLeavesFarPixels) {
  DrawScene([] {
    Clear(0, 0, 0);
    Rectangle(600, 320, 680, 400, 1, 1, 1);
  });
  DrawGlowComposite(WorkAddress(), Entry(10, [](ScreenEffectRequest& r) { SetFloat(r, 0, 1.0f); }));
  const GlImage frame = Frame();
  EXPECT_TRUE(Near(frame.At(640, 360), kWhite)) << "the square";
  const uint32_t beside = frame.At(690, 360);
  EXPECT_GT(Channel(beside, 0), 8) << std::hex << beside;
  EXPECT_TRUE(Near(frame.At(100, 100), kBlack, 0)) << std::hex << frame.At(100, 100);
  EXPECT_TRUE(Near(frame.At(1200, 650), kBlack, 0)) << std::hex << frame.At(1200, 650);
  EXPECT_NE(Work().flags & kPresentedFlag, 0u);
}

TEST_F(CompositionsOnBackendTest, TheFocusWithAnAllZeroLookupRowShowsTheSharpSource) {
  DrawScene(Stripes);
  FillRow(18, 0);
  FillRow(19, 255);
  const uint32_t entry = Entry(5, [](ScreenEffectRequest&) {});
  tasks::TaskState().pass_index = 2;  // even: row 18
  ComposeDepthBlurPass(WorkAddress(), entry);
  const GlImage sharp = Frame();
  tasks::TaskState().pass_index = 3;  // odd: row 19
  ComposeDepthBlurPass(WorkAddress(), entry);
  const GlImage blurred = Frame();
  for (auto [x, expected] : {std::pair{80u, 0xFF0000FFu}, {240u, 0x0000FFFFu}, {400u, kWhite}, {560u, kBlack}}) {
    for (uint32_t x_near : {x - 79, x, x + 79}) {
      EXPECT_TRUE(Near(sharp.At(x_near, 360), expected, 0)) << std::hex << sharp.At(x_near, 360) << " at " << std::dec << x_near;
    }
  }
  // At a stripe's edge the blurred copies mix both sides.
  EXPECT_FALSE(Near(blurred.At(480, 360), sharp.At(480, 360), 8)) << std::hex << blurred.At(480, 360);
  EXPECT_TRUE(Near(blurred.At(560, 360), kBlack)) << "inside a stripe";
  EXPECT_NE(Work().flags & kPresentedFlag, 0u);
  // The pairs end in their first entries, which hold the blurred copies.
  const GlImage third = backend_->ReadBackTexture(
      render::TextureState().records[gRenderTargets->entries[3].texture_name - 1].texture, 0);
  EXPECT_FALSE(Near(third.At(240, 180), 0xFFFFFFFFu, 8)) << std::hex << third.At(240, 180) << ": beside an edge";
}

TEST_F(CompositionsOnBackendTest, TheHistoryTrailMixesTheSourceWithTheFourHistoryImages) {
  DrawScene([] { Clear(1, 1, 1); });
  ClearHistories();
  PixelProjection();
  const auto Trail = [this](float mix) {
    DrawHistoryTrail(WorkAddress(), Entry(9, [mix](ScreenEffectRequest& r) {
                       SetFloat(r, 4, 1.0f);
                       SetFloat(r, 5, mix);
                       SetFloat(r, 6, 0.0f);
                     }));
    return Frame();
  };
  EXPECT_TRUE(Near(Trail(0.0f).At(640, 360), kWhite)) << "the source alone";
  // The second call's copy goes to entry 8: two of the four history images
  // are white now, the mean a half.
  const uint32_t half = Trail(1.0f).At(640, 360);
  EXPECT_TRUE(Near(half, 0x808080FFu, 3)) << std::hex << half;
}

// Kind 36's defaults grade to grey; the trail mixes three quarters of the
// source with a quarter of the history mean. By the second call entries 7
// and 8 hold the source (the mean half of it): 0.875 of the source, whose
// channel mean 0.4 gives 0.35 x 255 = 89.
TEST_F(CompositionsOnBackendTest, TheTrailGradeLaysTheGradedTrailOverTheFrameThroughThePattern) {
  DrawScene([] { Clear(0.8f, 0.2f, 0.2f); });
  ClearHistories();
  PixelProjection();
  const auto Grade = [this] {
    DrawTrailGrade(WorkAddress(), Entry(36, [](ScreenEffectRequest& r) { SetFloat(r, 0, 1.0f); }));
    return Frame().At(640, 360);
  };
  const uint32_t without = Grade();
  EXPECT_TRUE(Near(without, 0xCC3333FFu)) << "no pattern: entry 0 alone " << std::hex << without;

  InstallWhitePattern();
  PixelProjection();
  const uint32_t graded = Grade();
  RemovePattern();
  EXPECT_TRUE(Near(graded, 0x595959FFu, 4)) << std::hex << graded;
  EXPECT_NE(Work().flags & kPresentedFlag, 0u);
}

// Every composition that shows entry 0 shows it the way it was drawn: the
// white band over the top quarter stays on top: brighter than the image
// below it. Each case's colours are the effect's own (kind 9 mixes the
// source half and half with the mean of the history images, the first of
// which holds the source by then; kind 36 shows the graded trail over the
// white pattern; kind 13's taps 1 to 3 get no coordinates from the built-in
// vertex program, so only its first tap follows the image).
TEST_F(CompositionsOnBackendTest, EveryCompositionShowsTheSceneTheRightWayUp) {
  FillRow(18, 0);
  struct Case {
    int32_t kind;
    std::function<void()> draw;
  };
  const Case cases[] = {
      {13, [this] {
         DrawFourTapFilter(WorkAddress(), Entry(13, [](ScreenEffectRequest& r) { SetFloat(r, 0, 6.0f); }));
       }},
      {5, [this] {
         tasks::TaskState().pass_index = 2;
         ComposeDepthBlurPass(WorkAddress(), Entry(5, [](ScreenEffectRequest&) {}));
       }},
      {9, [this] {
         DrawHistoryTrail(WorkAddress(), Entry(9, [](ScreenEffectRequest& r) {
                            SetFloat(r, 4, 1.0f);
                            SetFloat(r, 5, 0.5f);
                            SetFloat(r, 6, 0.0f);
                          }));
       }},
      {10, [this] {
         DrawGlowComposite(WorkAddress(), Entry(10, [](ScreenEffectRequest& r) { SetFloat(r, 0, 1.0f); }));
       }},
      {28, [this] {
         DrawColorMatrixPass(WorkAddress(), Entry(28, [](ScreenEffectRequest& r) { SetFloat(r, 2, 1.0f); }));
       }},
      {36, [this] {
         InstallWhitePattern();
         PixelProjection();
         for (int call = 0; call < 2; ++call) {
           DrawTrailGrade(WorkAddress(), Entry(36, [](ScreenEffectRequest& r) { SetFloat(r, 0, 1.0f); }));
         }
         RemovePattern();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ClearHistories();
    DrawScene(TopBand);
    c.draw();
    const GlImage frame = Frame();
    const uint32_t top = frame.At(640, 60), bottom = frame.At(640, 660);
    EXPECT_GT(int{Channel(top, 1)}, int{Channel(bottom, 1)} + 48)
        << std::hex << top << " in the band, " << bottom << " below it";
  }
}

}  // namespace
}  // namespace korvend::screen_effects::test
