/*
 * Checks the order in which a presenter draws its layers, and how the ImGui drawer treats its
 * context, its dialogs and the keys it hears. The layers and dialogs here record or count their
 * draws, and the presenter has no renderer, so nothing reaches a screen. Each drawer is built on a
 * window and must be gone before that window, which the order of declaration ensures.
 */
#include "platform/runtime/ui/imgui_drawer.h"

#include "tests/platform/runtime/ui/sdl_test_context.h"

#include <string>
#include <vector>

namespace vela::ui {
namespace {

using ImGuiDrawerTest = testing::SdlTest;

// Paints the UI layers only; it has a renderer when given one.
class LayerPresenter : public Presenter {
 public:
  void SetFrameImage(uint32_t, uint32_t, const uint32_t*) override {}
  void Paint() override { DrawUILayers(); }
  SDL_Renderer* sdl_renderer() const override { return nullptr; }
};

// Adds its name to a list shared by several layers, so that the list shows the order in which they
// drew. The list is not owned and must outlive the layer.
class NamedLayer : public UIDrawer {
 public:
  NamedLayer(std::string name, std::vector<std::string>* drawn) : name_(std::move(name)), drawn_(drawn) {}
  void Draw() override { drawn_->push_back(name_); }

 private:
  std::string name_;
  std::vector<std::string>* drawn_;
};

// Counts its draws; a count of 0 shows that the drawer never reached its dialogs.
class CountingDialog : public ImGuiDialog {
 public:
  using ImGuiDialog::ImGuiDialog;
  void OnDraw(ImGuiIO&) override { ++draws; }
  int draws = 0;
};

TEST(PresenterTest, UILayersDrawInAscendingZOrderEqualOnesAsAdded) {
  std::vector<std::string> drawn;
  NamedLayer overlay("overlay", &drawn), background("background", &drawn), second_overlay("overlay2", &drawn),
      removed("removed", &drawn);
  LayerPresenter presenter;
  presenter.AddUIDrawer(&overlay, 64);
  presenter.AddUIDrawer(&removed, 10);
  // The layers are added out of order on purpose: -5 has to come before both at 64, and those two
  // keep the order in which they were added.
  presenter.AddUIDrawer(&background, -5);
  presenter.AddUIDrawer(&second_overlay, 64);
  presenter.RemoveUIDrawer(&removed);
  presenter.Paint();
  EXPECT_EQ(drawn, (std::vector<std::string>{"background", "overlay", "overlay2"}));
}

TEST_F(ImGuiDrawerTest, SetUpFunctionsRunOnceAndTheStyleApplies) {
  auto window = Window::Create(context_.get(), "korvend", 320, 200);
  ASSERT_NE(window, nullptr);
  int font_setups = 0;
  int style_setups = 0;
  // Both functions are called from within the constructor, so the counts are checked right after
  // it. The style function's font scale has to end up in the ImGui IO.
  ImGuiDrawer drawer(
      window.get(), 64, [&](ImFontAtlas* atlas) { font_setups += atlas != nullptr; },
      [&](ImGuiStyle&, Style& style) {
        ++style_setups;
        style.font_scale = 1.5f;
      });
  EXPECT_EQ(font_setups, 1);
  EXPECT_EQ(style_setups, 1);
  EXPECT_FLOAT_EQ(drawer.GetIO().FontGlobalScale, 1.5f);
}

// A drawer's context is its own: making and destroying drawers leaves the
// caller's current context as it was, and never a destroyed one current.
TEST_F(ImGuiDrawerTest, MakingAndDestroyingADrawerLeavesTheCurrentContextAsItWas) {
  auto window = Window::Create(context_.get(), "korvend", 320, 200);
  ASSERT_NE(window, nullptr);
  // The checks below mean something only if no context is current to begin with.
  ASSERT_EQ(ImGui::GetCurrentContext(), nullptr);
  {
    ImGuiDrawer drawer(window.get(), 64, nullptr, nullptr);
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
  }
  EXPECT_EQ(ImGui::GetCurrentContext(), nullptr) << "the destroyed drawer's context is not left current";
  ImGuiContext* own = ImGui::CreateContext();
  ImGui::SetCurrentContext(own);
  { ImGuiDrawer drawer(window.get(), 64, nullptr, nullptr); }
  EXPECT_EQ(ImGui::GetCurrentContext(), own);
  // Destroying the current context also leaves none current, so later tests start as this one did.
  ImGui::DestroyContext(own);
}

TEST_F(ImGuiDrawerTest, DrawsNothingWithoutAPresenterRenderer) {
  auto window = Window::Create(context_.get(), "korvend", 320, 200);
  ASSERT_NE(window, nullptr);
  ImGuiDrawer drawer(window.get(), 64, nullptr, nullptr);
  CountingDialog dialog(&drawer);
  EXPECT_EQ(drawer.dialogs(), std::vector<ImGuiDialog*>{&dialog});

  // Two ways of having nothing to draw with: first no presenter at all, then one whose renderer is
  // null.
  drawer.Draw();
  LayerPresenter presenter;  // has no renderer
  drawer.SetPresenter(&presenter);
  presenter.Paint();
  EXPECT_EQ(dialog.draws, 0);
  // The presenter is declared after the drawer and so destroyed before it; it is detached first.
  drawer.SetPresenter(nullptr);
}

TEST_F(ImGuiDrawerTest, OverlayHearsKeysBeforeTheApplication) {
  auto window = Window::Create(context_.get(), "korvend", 320, 200);
  ASSERT_NE(window, nullptr);
  struct AppListener : WindowInputListener {
    ImGuiDrawer* drawer = nullptr;
    bool overlay_had_key = false;
    void OnKeyEvent(KeyEvent&) override {
      // KeysDown is indexed by scancode, but the event below carries only a key code, so the
      // drawer has to work out the scancode from it.
      overlay_had_key = drawer->GetIO().KeysDown[SDL_SCANCODE_F3];
    }
  } app;
  // Added before the drawer exists, so the drawer cannot hear the key first merely by having been
  // added earlier.
  window->AddInputListener(&app, 0);
  ImGuiDrawer drawer(window.get(), 64, nullptr, nullptr);
  // The listener uses this pointer without a check, so it is set before the event is dispatched.
  app.drawer = &drawer;

  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = SDLK_F3;
  window->Dispatch(event);
  EXPECT_TRUE(app.overlay_had_key);
  window->RemoveInputListener(&app);
}

TEST_F(ImGuiDrawerTest, DialogLeavesTheDrawerWhenDestroyed) {
  auto window = Window::Create(context_.get(), "korvend", 320, 200);
  ASSERT_NE(window, nullptr);
  ImGuiDrawer drawer(window.get(), 64, nullptr, nullptr);
  {
    CountingDialog first(&drawer);
    CountingDialog second(&drawer);
    // A dialog joins the drawer in its constructor, without a separate call, and leaves it at the
    // end of this scope.
    EXPECT_EQ(drawer.dialogs().size(), 2u);
  }
  EXPECT_TRUE(drawer.dialogs().empty());
}

}  // namespace
}  // namespace vela::ui
