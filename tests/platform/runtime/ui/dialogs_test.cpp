/*
 * Steps the achievement toast and the message box through frames by hand, in bare ImGui contexts
 * with no renderer, and looks their windows up by name to see whether they showed. The drawer only
 * keeps track of the dialogs here; the helpers call OnDraw themselves. A dialog's own state
 * carries over from one helper call to the next, while the ImGui context is new each time.
 */
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/message_box_dialog.h"

#include "platform/runtime/system/kernel_state.h"
#include "tests/platform/runtime/ui/sdl_test_context.h"

#include <imgui_internal.h>

namespace vela::ui {
namespace {

using ToastTest = testing::SdlTest;

// Runs frames of one second each in a context of the test's own and counts
// the frames that showed a toast.
int FramesWithAToast(AchievementNotificationDialog& toast, int frames) {
  // CreateContext makes the new context current only when none is, so the helper relies on the
  // caller having no current context.
  ImGuiContext* context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Without a file name ImGui neither reads nor writes window settings on disk.
  io.IniFilename = nullptr;
  io.DisplaySize = ImVec2(800, 600);
  unsigned char* pixels;
  int width, height;
  // Fetching the pixels builds the font atlas, which NewFrame needs; a renderer would normally do
  // it. The pixels themselves are not used.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  int shown = 0;
  for (int frame = 0; frame < frames; ++frame) {
    io.DeltaTime = 1.0f;
    ImGui::NewFrame();
    toast.OnDraw(io);
    ImGui::EndFrame();
    ImGuiWindow* window = ImGui::FindWindowByName("Achievement toast");
    // ImGui keeps a window after it was last shown, so finding it is not enough: Active tells
    // whether it was begun in this frame.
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
  // Twelve frames of one second: four for each of the two toasts, then four with nothing to show.
  EXPECT_EQ(FramesWithAToast(toast, 12), 8);
  EXPECT_FALSE(toast.IsShowing());
}

}  // namespace
}  // namespace vela::ui

namespace vela::ui {
namespace {

using MessageBoxDialogTest = testing::SdlTest;

// Frames of the dialog in a context of the test's own; `key` (a key map
// index, or -1) is held down in the frame `pressed_at`. Whether the box's
// window showed in the last frame.
bool RunBox(MessageBoxDialog& dialog, int frames, int key, int pressed_at) {
  ImGuiContext* context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.DisplaySize = ImVec2(800, 600);
  // Maps ImGui's Enter and Escape to slots 1 and 2 of KeysDown, the numbers that `key` uses.
  io.KeyMap[ImGuiKey_Enter] = 1;
  io.KeyMap[ImGuiKey_Escape] = 2;
  unsigned char* pixels;
  int width, height;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  bool shown = false;
  for (int frame = 0; frame < frames; ++frame) {
    io.DeltaTime = 1.0f / 60.0f;
    // The key is down for one frame only and up in the next, which makes a single press; -1
    // matches neither slot.
    io.KeysDown[1] = key == 1 && frame == pressed_at;
    io.KeysDown[2] = key == 2 && frame == pressed_at;
    ImGui::NewFrame();
    dialog.OnDraw(io);
    ImGui::EndFrame();
    // ImGui hashes a name from "###" on, so the title before it does not affect the lookup.
    ImGuiWindow* window = ImGui::FindWindowByName("Yes or no###Message box");
    shown = window && window->Active;
  }
  ImGui::DestroyContext(context);
  return shown;
}

TEST_F(MessageBoxDialogTest, EnterAnswersTheFocusButtonAndEscapeDismisses) {
  auto window = Window::Create(context_.get(), "korvend", 320, 200);
  ASSERT_NE(window, nullptr);
  ImGuiDrawer drawer(window.get(), 64, nullptr, nullptr);
  // The last 1 is the index of the focus button, "No", so Enter is expected to answer 1.
  const korvend::xam::MessageBoxView view{0, "Yes or no", "Save the game?", {"Yes", "No"}, 1};
  struct Case {
    const char* name;
    int key;
    int32_t answer;
  };
  for (const Case& c : {Case{"Enter", 1, 1}, Case{"Escape", 2, MessageBoxDialog::kDismissed}}) {
    // Declared before the dialog, whose callback refers to it, so that it outlives the dialog.
    std::vector<int32_t> answers;
    MessageBoxDialog dialog(&drawer, view, [&](int32_t button) { answers.push_back(button); });
    EXPECT_TRUE(dialog.IsShowing()) << c.name;
    EXPECT_TRUE(RunBox(dialog, 3, -1, 0)) << c.name << ": the window with its texts shows";
    EXPECT_TRUE(answers.empty()) << c.name;
    // The key goes down in the second of four frames, which leaves two more frames in which a
    // repeated answer would show up in `answers`.
    EXPECT_FALSE(RunBox(dialog, 4, c.key, 1)) << c.name << ": answered, it shows no more";
    EXPECT_EQ(answers, std::vector<int32_t>{c.answer}) << c.name << ": answered once";
    EXPECT_FALSE(dialog.IsShowing()) << c.name;
  }
}

}  // namespace
}  // namespace vela::ui
