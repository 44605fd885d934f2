#include "platform/runtime/ui/dialogs.h"

#include "platform/runtime/system/kernel_state.h"
#include "tests/platform/runtime/ui/sdl_test_context.h"

#include <imgui_internal.h>

namespace vela::ui {
namespace {

using ToastTest = testing::SdlTest;

// Runs frames of one second each in a context of the test's own and counts
// the frames that showed a toast.
int FramesWithAToast(AchievementNotificationDialog& toast, int frames) {
  ImGuiContext* context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.DisplaySize = ImVec2(800, 600);
  unsigned char* pixels;
  int width, height;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  int shown = 0;
  for (int frame = 0; frame < frames; ++frame) {
    io.DeltaTime = 1.0f;
    ImGui::NewFrame();
    toast.OnDraw(io);
    ImGui::EndFrame();
    ImGuiWindow* window = ImGui::FindWindowByName("Achievement toast");
    shown += window && window->Active;
  }
  ImGui::DestroyContext(context);
  return shown;
}

TEST_F(ToastTest, EachNotificationShowsForFourSecondsOneAfterAnother) {
  auto window = Window::Create(context_.get(), "korvend", 320, 200);
  ASSERT_NE(window, nullptr);
  ImGuiDrawer drawer(window.get(), 64, nullptr, nullptr);
  AchievementToastDialog toast(&drawer, nullptr, nullptr);
  EXPECT_EQ(FramesWithAToast(toast, 3), 0);
  EXPECT_FALSE(toast.IsShowing());
  EXPECT_FALSE(drawer.IsShowing());

  toast.OnAchievementUnlocked({1, "First", "One"});
  toast.OnAchievementUnlocked({2, "Second", ""});
  EXPECT_TRUE(toast.IsShowing());
  EXPECT_TRUE(drawer.IsShowing());
  EXPECT_EQ(FramesWithAToast(toast, 12), 8);
  EXPECT_FALSE(toast.IsShowing());
}

}  // namespace
}  // namespace vela::ui
