/*
 * Checks what Runtime::Setup builds from its configuration and what it refuses. Small fakes stand
 * in for graphics, input and audio, and the factories note the arguments they receive. The
 * remaining tests cover an empty configuration, a second Setup and a load before any Setup.
 */
#include "platform/runtime/system/runtime.h"
#include "tests/platform/runtime/system/system_test_support.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

namespace vela {
namespace {

// Does nothing and hands out null for presenter and provider, so Setup has to succeed without
// using either.
class FakeGraphicsSystem final : public system::GraphicsSystem {
 public:
  uint32_t Setup(ui::WindowedAppContext*) override { return 0; }
  ui::Presenter* presenter() override { return nullptr; }
  system::GraphicsProvider* provider() override { return nullptr; }
  void InitializeShaderStorage(const std::filesystem::path&, uint32_t, bool) override {}
};

class FakeInputSystem final : public input::InputSystem {
 public:
  void AttachWindow(ui::Window*) override {}
  void SetActiveCallback(std::function<bool()>) override {}
  bool IsActive() const override { return true; }
};

class FakeAudioSystem final : public audio::AudioSystem {
 public:
  bool is_silent() const override { return true; }
  // One hertz is a marker that no real output would report; finding it later proves that the
  // runtime holds the object the factory made.
  uint32_t sample_rate() const override { return 1; }
  uint32_t channel_count() const override { return 1; }
  void SetRenderSource(audio::RenderSource*) override {}
};

TEST(RuntimeSetupTest, BuildsTheSystemsFromTheConfiguration) {
  Runtime runtime("data", "user", "update", "cache", "metadata");
  Runtime* initialised_runtime = nullptr;
  system::KernelState* initialised_kernel = nullptr;
  // Empty until the factory runs. Comparing an empty optional with false gives unequal, so the
  // later check fails both when the factory was never called and when it was passed true.
  std::optional<bool> input_with_window;
  runtime::FunctionDispatcher* audio_dispatcher = nullptr;

  RuntimeConfig config;
  auto graphics = std::make_unique<FakeGraphicsSystem>();
  // Taken before the move, after which the local pointer is null; it serves to check that the
  // runtime keeps this very object.
  system::GraphicsSystem* graphics_pointer = graphics.get();
  config.graphics_system = std::move(graphics);
  // Only notes its arguments, which are compared after Setup with the runtime and the kernel state
  // it owns.
  config.kernel_initializer = [&](Runtime* r, system::KernelState* k) {
    initialised_runtime = r;
    initialised_kernel = k;
  };
  config.input_system_factory = [&](bool with_window) {
    input_with_window = with_window;
    return std::make_unique<FakeInputSystem>();
  };
  config.audio_system_factory = [&](runtime::FunctionDispatcher* dispatcher) {
    audio_dispatcher = dispatcher;
    return std::make_unique<FakeAudioSystem>();
  };

  ASSERT_EQ(runtime.Setup(PPCImageInfo{}, std::move(config)), kStatusSuccess);
  ASSERT_NE(runtime.kernel_state(), nullptr);
  EXPECT_EQ(initialised_runtime, &runtime);
  EXPECT_EQ(initialised_kernel, runtime.kernel_state());
  EXPECT_EQ(input_with_window, false);  // no window was given
  EXPECT_NE(runtime.input_system(), nullptr);
  EXPECT_NE(audio_dispatcher, nullptr);
  EXPECT_EQ(runtime.audio_system()->sample_rate(), 1u);
  EXPECT_EQ(runtime.graphics_system(), graphics_pointer);
  EXPECT_NE(runtime.memory(), nullptr);
  EXPECT_EQ(runtime.cache_root(), "cache");
}

// Setup succeeds with an empty configuration and still makes the kernel state, but the three
// systems stay null, so code that uses them has to allow for that.
TEST(RuntimeSetupTest, WithoutFactoriesThereAreNoSystems) {
  Runtime runtime("data", "", "", "", "");
  ASSERT_EQ(runtime.Setup(PPCImageInfo{}, RuntimeConfig{}), kStatusSuccess);
  EXPECT_NE(runtime.kernel_state(), nullptr);
  EXPECT_EQ(runtime.input_system(), nullptr);
  EXPECT_EQ(runtime.audio_system(), nullptr);
  EXPECT_EQ(runtime.graphics_system(), nullptr);
}

TEST(RuntimeSetupTest, SecondSetupIsRefusedAndKeepsTheKernel) {
  Runtime runtime("data", "", "", "", "");
  ASSERT_EQ(runtime.Setup(PPCImageInfo{}, RuntimeConfig{}), kStatusSuccess);
  system::KernelState* kernel = runtime.kernel_state();
  // The id marks the kernel's contents: an equal pointer alone would not show that the refused
  // Setup left the state untouched.
  kernel->set_title_id(7);
  // Started after the first Setup, so the single error counted belongs to the refusal.
  korvend::test::LogRecorder log;

  EXPECT_EQ(runtime.Setup(PPCImageInfo{}, RuntimeConfig{}), kStatusInvalidState);
  EXPECT_EQ(runtime.kernel_state(), kernel);
  EXPECT_EQ(runtime.kernel_state()->title_id(), 7u);
  EXPECT_EQ(log.Texts("core", spdlog::level::err).size(), 1u);
}

// The data folder is only a name here, but the answer must be the invalid state, not a missing
// file: the order of calls is checked before the path.
TEST(RuntimeSetupTest, LoadBeforeSetupIsRefused) {
  Runtime runtime("data", "", "", "", "");
  EXPECT_EQ(runtime.LoadXexImage("game:\\default.xex"), kStatusInvalidState);
}

}  // namespace
}  // namespace vela
