/*
 * Runs the software GPU plug-in from a bare load up to a message loop that draws overlays. The
 * plain tests work without an SDL context: they check which name and API pairs load and which
 * folder the shader storage goes into. The fixture tests hand the plug-in's presenter to a window,
 * follow when a paint is due, and take the presenter away again while plug-in and window still
 * exist. CountingDialog ends the loop in the last test.
 */
#include "platform/runtime/gpu/graphics_system.h"

#include "platform/runtime/log_capture_sink.h"
#include "platform/runtime/logging.h"
#include "platform/runtime/system/kernel_state.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/imgui_drawer.h"
#include "platform/runtime/ui/window.h"
#include "tests/platform/runtime/ui/sdl_test_context.h"

#include <spdlog/sinks/ostream_sink.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <vector>

namespace vela::system {
namespace {

using GpuPluginTest = ui::testing::SdlTest;

TEST(LoadGpuPluginTest, SoftwarePluginHasPresenterAndProvider) {
  EXPECT_EQ(GpuPluginNames(), (std::vector<std::string_view>{"software", "opengl"}));
  for (std::string_view api : {"any", "software"}) {
    auto graphics = LoadGpuPlugin("software", api);
    ASSERT_NE(graphics, nullptr) << api;
    EXPECT_LT(graphics->Setup(nullptr), 0x40000000u);
    ASSERT_NE(graphics->presenter(), nullptr);
    EXPECT_EQ(graphics->presenter()->sdl_renderer(), nullptr);  // no window yet
    ASSERT_NE(graphics->provider(), nullptr);
    EXPECT_NE(graphics->provider()->CreateImmediateDrawer(), nullptr);
  }
  // The name is known but the API does not fit it, so nothing is loaded.
  EXPECT_EQ(LoadGpuPlugin("software", "vulkan"), nullptr);
}

TEST(LoadGpuPluginTest, NameNotBuiltInIsRefusedWithTheKnownNames) {
  std::ostringstream logged;
  auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(logged);
  AddSink(sink);
  // Neither a path nor another spelling gets through: the capital S shows that the match is
  // case-sensitive.
  for (std::string_view name : {"vulkan", "", "/usr/lib/libgpu.so", "Software"}) {
    EXPECT_EQ(LoadGpuPlugin(name, "any"), nullptr) << name;
  }
  // The sink writes into the local stream by reference, so it has to be detached before that
  // stream goes away.
  RemoveSink(sink);
  EXPECT_NE(logged.str().find("GPU plugin '/usr/lib/libgpu.so' is not built into this program"), std::string::npos)
      << logged.str();
  // None of the refused names contains a lower-case "software", so finding it shows that the
  // built-in names are logged too.
  EXPECT_NE(logged.str().find("software"), std::string::npos);
}

TEST(LoadGpuPluginTest, ShaderStorageFolderIsNamedByTheTitleId) {
  // Per process: other builds may run this test at the same time.
  std::filesystem::path cache =
      std::filesystem::path(::testing::TempDir()) / ("korvend_gpu_cache_" + std::to_string(getpid()));
  // A folder left by an earlier process with the same id would let the checks pass without the
  // plug-in creating anything.
  std::filesystem::remove_all(cache);
  auto graphics = LoadGpuPlugin("software", "any");
  ASSERT_NE(graphics, nullptr);
  graphics->InitializeShaderStorage(cache, 0x4D5307E6, true);
  EXPECT_TRUE(std::filesystem::is_directory(cache / "shaders" / "4D5307E6"));
  // A small id is padded with zeros to eight hex digits: 0x1F gives 0000001F.
  graphics->InitializeShaderStorage(cache, 0x1F, true);
  EXPECT_TRUE(std::filesystem::is_directory(cache / "shaders" / "0000001F"));
  std::filesystem::remove_all(cache);
}

TEST_F(GpuPluginTest, PresenterBindsToTheWindowItIsGivenTo) {
  auto graphics = LoadGpuPlugin("software", "any");
  auto window = ui::Window::Create(context_.get(), "korvend", 320, 200);
  ASSERT_NE(window, nullptr);
  ui::Presenter* presenter = graphics->presenter();
  window->SetPresenter(presenter);
  EXPECT_NE(presenter->sdl_renderer(), nullptr);
  window->Open();
  EXPECT_TRUE(window->PaintIfNeeded());
  EXPECT_FALSE(window->PaintIfNeeded());  // nothing new: an idle window is not repainted

  const uint32_t pixels[6] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF, 0xFF000000, 0xFF808080};
  presenter->SetFrameImage(3, 2, pixels);
  EXPECT_TRUE(window->PaintIfNeeded());
  EXPECT_FALSE(window->PaintIfNeeded());
  // An empty image takes the frame away, which counts as a change, so one more paint is due.
  presenter->SetFrameImage(0, 0, nullptr);
  EXPECT_TRUE(window->PaintIfNeeded());

  window->SetPresenter(nullptr);
  EXPECT_EQ(presenter->sdl_renderer(), nullptr);
}

class CountingDialog : public ui::ImGuiDialog {
 public:
  CountingDialog(ui::ImGuiDrawer* drawer, ui::WindowedAppContext* context) : ImGuiDialog(drawer), context_(context) {}
  void OnDraw(ImGuiIO& io) override {
    ImGui::Begin("Counting");
    ImGui::Text("%d", draws);
    ImGui::End();
    display_width = io.DisplaySize.x;
    // The text is built before the count goes up, so the three draws show 0, 1 and 2, and the
    // third asks the loop to stop.
    if (++draws == 3) context_->QuitFromUIThread();
  }
  int draws = 0;
  float display_width = 0;

 private:
  ui::WindowedAppContext* context_;
};

// The message loop paints the window; the overlay layer draws every open dialog.
TEST_F(GpuPluginTest, LoopPaintsTheOverlaysWithEveryDialogOpen) {
  auto graphics = LoadGpuPlugin("software", "any");
  ASSERT_NE(graphics, nullptr);
  auto window = ui::Window::Create(context_.get(), "korvend", 640, 360);
  ASSERT_NE(window, nullptr);
  ui::Presenter* presenter = graphics->presenter();
  // Declared outside the block below so that it outlives the dialogs that are given its raw
  // pointer.
  auto immediate_drawer = graphics->provider()->CreateImmediateDrawer();
  immediate_drawer->SetPresenter(presenter);
  {
    ui::ImGuiDrawer drawer(window.get(), 64, nullptr, nullptr);
    drawer.SetPresenter(presenter);
    drawer.SetImmediateDrawer(immediate_drawer.get());
    window->SetPresenter(presenter);
    window->Open();

    // Attached for a single warning, so the console dialog has a captured line, and detached
    // before the loop runs.
    auto sink = std::make_shared<LogCaptureSink>();
    AddSink(sink);
    GetLoggerRaw(RegisterLogCategory("ui"))->warn("a line for the console");
    RemoveSink(sink);

    CountingDialog counting(&drawer, context_.get());
    // The overlay and the console are each opened with and without their source, so the null case
    // is drawn as well.
    ui::DebugOverlayDialog debug_overlay(&drawer, nullptr);
    ui::DebugOverlayDialog debug_overlay_with_stats(&drawer, [] { return ui::FrameStats{60.0, 16.7, 42}; });
    ui::ConsoleDialog console(&drawer, sink);
    ui::ConsoleDialog console_without_sink(&drawer, nullptr);
    ui::SettingsDialog settings(&drawer, "/tmp/korvend.toml");
    ui::AchievementToastDialog toast(&drawer, immediate_drawer.get(), nullptr);
    toast.OnAchievementUnlocked({1, "First steps", "Started the game"});
    AchievementManager achievements;
    achievements.Unlock({2, "Second steps", ""});
    ui::AchievementsOverlayDialog achievements_overlay(&drawer, immediate_drawer.get(), nullptr, &achievements);

    EXPECT_EQ(RunLoop(), 0);
    EXPECT_EQ(counting.draws, 3);
    EXPECT_FLOAT_EQ(counting.display_width, 640.0f);
    drawer.SetPresenter(nullptr);
  }
  window->SetPresenter(nullptr);
}

}  // namespace
}  // namespace vela::system
