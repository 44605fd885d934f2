// The scene measurement: the ring of three targets, the read-back through
// the brightness task's pack buffers and the reduction of the read image,
// on 32 x 32 textures seeded through the GL layer.

#include "game/flow/brightness_measurement.h"
#include "game/flow/brightness_state.h"
#include "game/memory/heap_set.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/figures/composer/frame_composer.h"
#include "game/figures/draw_pass_switches.h"
#include "game/render/gl/gl_buffer_objects.h"
#include "game/render/gl/gl_layer_state.h"
#include "game/render/gl/gl_texture_formats.h"
#include "game/render/gl/gl_texture_images.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/screen_effects/render_target_build.h"
#include "game/screen_effects/render_targets.h"
#include "game/screen_effects/texture_stage_pass.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "tests/game/render/gl/gl_device_fixture.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace korvend::flow {
namespace {

constexpr int kSide = 32;
constexpr uint32_t kGlRgba = 0x1908;
constexpr size_t kImageBytes = kSide * kSide * 4;
using Image = std::array<uint8_t, kImageBytes>;
using Pixel = std::array<uint8_t, 4>;

// Every pixel of the window (rows and columns 8..23) from f(row, column) of
// the window, and white outside it, so that a wrong window shows.
Image WindowImage(const std::function<Pixel(int, int)>& f) {
  Image image;
  image.fill(255);
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 16; ++column) {
      Pixel p = f(row, column);
      std::memcpy(&image[((row + 8) * kSide + column + 8) * 4], p.data(), 4);
    }
  }
  return image;
}

Image Uniform(Pixel p) {
  Image image;
  for (size_t i = 0; i < kImageBytes; i += 4) std::memcpy(&image[i], p.data(), 4);
  return image;
}

// Black except one white pixel: the mean is 1/256, the middle of the range 1/2.
Image Spike() {
  return WindowImage([](int row, int column) {
    return row == 5 && column == 9 ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 255};
  });
}

class ReduceMeasureWindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
};

TEST_F(ReduceMeasureWindowTest, HandLevels) {
  struct Case {
    const char* name;
    Image image;
    float x;
    float level;
  };
  const Image grey = Uniform({128, 128, 128, 255});
  // Grey 16 k in window column k: mean and middle are both 120 / 255.
  const Image gradient = WindowImage([](int, int column) {
    auto g = static_cast<uint8_t>(16 * column);
    return Pixel{g, g, g, 255};
  });
  const Case cases[] = {
      {"uniform grey", grey, 0.5f, 128.0f / 255.0f},
      {"uniform grey, mean only", grey, 1.0f, 128.0f / 255.0f},
      {"alpha 0", Uniform({200, 100, 50, 0}), 0.5f, 0.0f},
      {"half alpha", Uniform({255, 255, 255, 51}), 0.5f, 0.2f},
      {"gradient", gradient, 0.3f, 120.0f / 255.0f},
      {"spike, mean only", Spike(), 1.0f, 1.0f / 256.0f},
      {"spike, range only", Spike(), 0.0f, 0.5f},
      {"spike, a quarter of the mean", Spike(), 0.25f, 0.75f * 0.5f + 0.25f / 256.0f},
      {"red weighs 0.299", Uniform({255, 0, 0, 255}), 0.5f, 0.299f},
      {"green weighs 0.587", Uniform({0, 255, 0, 255}), 0.5f, 0.587f},
      {"blue weighs 0.114", Uniform({0, 0, 255, 255}), 0.5f, 0.114f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ReduceMeasureWindow(c.image.data(), c.x), c.level, 2e-6f) << c.name;
  }
}

// x = 1 leaves exactly the mean term, x = 0 exactly the range term.
TEST_F(ReduceMeasureWindowTest, BlendLimitsAreExact) {
  const Image spike = Spike();
  const float mean = ReduceMeasureWindow(spike.data(), 1.0f);
  const float mid = ReduceMeasureWindow(spike.data(), 0.0f);
  EXPECT_EQ(mean, 1.0f / 256.0f);
  EXPECT_EQ(mid, 0.5f);
}

class BrightnessMeasurementTest : public render::test::GlDeviceFixture {
 protected:
  void SetUp() override {
    core::InitHeapSet();
    GlDeviceFixture::SetUp();
    const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
    tasks::InitTaskManager(none, none);
    saved_params_ = Params();
    // The GL layer starts afresh in every test: so do the render targets.
    std::memset(static_cast<void*>(screen_effects::gRenderTargets.get()), 0, sizeof(screen_effects::RenderTargetTable));
    *screen_effects::gBaseTarget = 0u;
    *screen_effects::gPushedTarget = 0u;
    screen_effects::SetupRenderTargetShaders();
    std::memset(static_cast<void*>(gBrightnessState.get()), 0, sizeof(BrightnessState));
    MakePackBuffers();
    recorder_.Clear();
  }
  void TearDown() override {
    Params() = saved_params_;
    tasks::DestroyAllTasks();
    GlDeviceFixture::TearDown();
  }

  static object_pool::BrightnessAdaptParams& Params() { return object_pool::gCurrentParamSet->body.luminance.brightness; }
  static BrightnessState& State() { return *gBrightnessState; }
  static uint32_t Entry(uint32_t index) { return screen_effects::GetRenderTargetEntry(index); }

  // The task's three pack buffers of 4,096 bytes.
  static void MakePackBuffers() {
    const uint32_t names = GuestPtrTo(&State().pack_buffers[0]).address();
    render::glGenBuffers(3, names);
    for (const be_u32& name : State().pack_buffers) {
      render::glBindBuffer(render::kGlPixelPackBuffer, name);
      render::glBufferData(render::kGlPixelPackBuffer, 4096, 0, 0x88E5);
    }
    render::glBindBuffer(render::kGlPixelPackBuffer, 0);
  }

  static void Seed(uint32_t index, const Image& image) {
    uint32_t data = xapi::XPhysicalAlloc(kImageBytes, 0, 0, 0x20000404);
    std::memcpy(GuestRecord<uint8_t>(data), image.data(), kImageBytes);
    const screen_effects::RenderTargetEntry& entry = *GuestRecord<screen_effects::RenderTargetEntry>(Entry(index));
    render::glBindTexture(entry.bind_target, entry.texture_name);
    render::glTexImage2D(entry.bind_target, 0, render::kGlRgba8, kSide, kSide, 0, kGlRgba, 0x1401, data);
    render::glBindTexture(entry.bind_target, 0);
    xapi::XPhysicalFree(data);
  }

  // The draws since the last call, whose surfaces it names.
  size_t TakeDraws() {
    const size_t draws = recorder_.Draws().size();
    recorder_.Clear();
    return draws;
  }

  static uint32_t BoundPackBuffer() {
    return render::GetBoundBufferName(render::BufferState(), render::kGlPixelPackBuffer);
  }

  object_pool::BrightnessAdaptParams saved_params_;
};

// Call n draws the scene into target 14 + ring and reads the target after it,
// which call n - 2 drew: the first two calls read targets nothing drew yet.
TEST_F(BrightnessMeasurementTest, RingDrawsOneTargetAndReadsTheOneDrawnTwoCallsEarlier) {
  const float greys[3] = {40.0f, 120.0f, 200.0f};
  for (uint32_t k = 0; k < 3; ++k) {
    auto g = static_cast<uint8_t>(greys[k]);
    Seed(14 + k, Uniform({g, g, g, 255}));
  }
  struct Step {
    uint32_t ring_after;
    uint32_t drawn;
    uint32_t read;
  };
  const Step steps[] = {{1, 14, 15}, {2, 15, 16}, {0, 16, 14}, {1, 14, 15}};
  for (const Step& step : steps) {
    const float level = MeasureSceneBrightness(kBrightnessStateAddress, 0.5f);
    EXPECT_EQ(State().ring_index, step.ring_after);
    EXPECT_NEAR(level, greys[step.read - 14] / 255.0f, 2e-6f) << "read target " << step.read;
    EXPECT_EQ(TakeDraws(), 1u) << "the scene composited into target " << step.drawn;
  }
  EXPECT_EQ(*screen_effects::gPushedTarget, 0u);
  EXPECT_EQ(BoundPackBuffer(), 0u);
}

// The pack buffer is the task's name for the ring index, not the index: a
// missing name or a buffer that cannot be mapped keeps the last level.
TEST_F(BrightnessMeasurementTest, NoBufferToReadThroughKeepsTheLastLevelAndWarnsOnce) {
  Seed(15, Uniform({255, 255, 255, 255}));
  Seed(16, Uniform({255, 255, 255, 255}));
  State().measured_level = 0.25f;
  State().pack_buffers[1] = 0u;
  // A name without storage cannot be mapped.
  const uint32_t bare = GuestPtrTo(&State().pack_buffers[2]).address();
  render::glGenBuffers(1, bare);
  ASSERT_NE(State().pack_buffers[2], 0u);
  test::LogRecorder log;
  EXPECT_EQ(MeasureSceneBrightness(kBrightnessStateAddress, 0.5f), 0.25f);
  EXPECT_EQ(MeasureSceneBrightness(kBrightnessStateAddress, 0.5f), 0.25f);
  EXPECT_EQ(State().ring_index, 2u);
  EXPECT_EQ(TakeDraws(), 2u);
  EXPECT_EQ(BoundPackBuffer(), 0u);
  size_t warnings = 0;
  for (const test::LogLine& line : log.Lines()) warnings += line.level == spdlog::level::warn;
  EXPECT_EQ(warnings, 1u);
}

TEST_F(BrightnessMeasurementTest, UpdateMeasuresOnlyWhileTask51LivesAndTheSetAdapts) {
  Seed(15, Uniform({255, 255, 255, 255}));
  State().measured_level = 0.25f;
  Params().mode = 1;
  Params().measure_blend = 0.5f;
  UpdateBrightnessMeasurement();  // no task 51
  EXPECT_EQ(State().measured_level, 0.25f);

  ASSERT_TRUE(tasks::CreateTask(51, 0, 6));
  Params().mode = 0;
  UpdateBrightnessMeasurement();
  EXPECT_EQ(State().measured_level, 0.25f);
  EXPECT_EQ(TakeDraws(), 0u);

  // The frame composer measures in its step 6.
  Params().mode = 2;
  figures::SetBrmvFlagByte(6, 1);
  figures::RunComposerStep(6);
  EXPECT_NEAR(State().measured_level, 1.0f, 2e-6f);
  EXPECT_EQ(State().ring_index, 1u);
}

}  // namespace
}  // namespace korvend::flow
