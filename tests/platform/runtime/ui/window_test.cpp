#include "platform/runtime/ui/window.h"

#include "tests/platform/runtime/ui/sdl_test_context.h"

#include <string>
#include <vector>

namespace vela::ui {
namespace {

using WindowTest = testing::SdlTest;

class RecordingListener : public WindowListener {
 public:
  void OnOpened(UIEvent&) override { events.push_back("opened"); }
  void OnClosing(UIEvent&) override { events.push_back("closing"); }
  bool OnCloseRequested(UIEvent&) override {
    events.push_back("close requested");
    return allow_close;
  }
  void OnClosed(UIEvent&) override { events.push_back("closed"); }

  bool allow_close = true;
  std::vector<std::string> events;
};

class KeyRecorder : public WindowInputListener {
 public:
  KeyRecorder(std::string name, std::vector<std::string>* heard) : name_(std::move(name)), heard_(heard) {}
  void OnKeyEvent(KeyEvent& event) override {
    heard_->push_back(name_ + (event.pressed ? " down " : " up ") + std::to_string(event.key_code));
  }

 private:
  std::string name_;
  std::vector<std::string>* heard_;
};

SDL_Event KeyEventFor(Window& window, SDL_Keycode key, bool pressed) {
  SDL_Event event{};
  event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = SDL_GetWindowID(window.sdl_window());
  event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  return event;
}

SDL_Event CloseEventFor(Window& window) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = SDL_GetWindowID(window.sdl_window());
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  return event;
}

TEST_F(WindowTest, CreateOpenTitleAndSize) {
  auto window = Window::Create(context_.get(), "korvend", 640, 360);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->context(), context_.get());
  EXPECT_EQ(Window::FromSDLWindowId(SDL_GetWindowID(window->sdl_window())), window.get());
  EXPECT_EQ(window->state(), WindowState::kClosed);

  RecordingListener listener;
  window->AddListener(&listener);
  EXPECT_TRUE(window->Open());
  EXPECT_EQ(listener.events, std::vector<std::string>{"opened"});
  EXPECT_EQ(window->state(), WindowState::kNormal);

  window->SetTitle("korvend [stamp]");
  EXPECT_EQ(window->title(), "korvend [stamp]");
  EXPECT_STREQ(SDL_GetWindowTitle(window->sdl_window()), "korvend [stamp]");
  EXPECT_EQ(window->GetClientWidthPixels(), 640u);
  EXPECT_EQ(window->GetClientHeightPixels(), 360u);
  window->RemoveListener(&listener);
}

TEST_F(WindowTest, InputListenersHearKeysByOrderingThroughTheMessageLoop) {
  auto window = Window::Create(context_.get(), "korvend", 320, 200);
  ASSERT_NE(window, nullptr);
  std::vector<std::string> heard;
  KeyRecorder late("late", &heard), early("early", &heard), app("app", &heard), app_second("app2", &heard),
      removed("removed", &heard);
  window->AddInputListener(&late, 10);
  window->AddInputListener(&app, 0);
  window->AddInputListener(&removed, 5);
  window->AddInputListener(&early, -1000);
  window->AddInputListener(&app_second, 0);
  window->RemoveInputListener(&removed);

  SDL_Event key = KeyEventFor(*window, SDLK_F3, true);
  SDL_PushEvent(&key);
  context_->CallInUIThreadDeferred([&] { context_->QuitFromUIThread(); });
  EXPECT_EQ(RunLoop(), 0);

  std::string f3 = std::to_string(SDLK_F3);
  EXPECT_EQ(heard, (std::vector<std::string>{"early down " + f3, "app down " + f3, "app2 down " + f3,
                                             "late down " + f3}));
}

TEST_F(WindowTest, CloseRequestCanBeRefusedOtherwiseClosingThenClosed) {
  auto window = Window::Create(context_.get(), "korvend", 320, 200);
  ASSERT_NE(window, nullptr);
  RecordingListener listener;
  window->AddListener(&listener);
  window->Open();
  listener.events.clear();

  listener.allow_close = false;
  window->Dispatch(CloseEventFor(*window));
  EXPECT_EQ(listener.events, std::vector<std::string>{"close requested"});
  EXPECT_NE(window->state(), WindowState::kClosed);

  listener.events.clear();
  listener.allow_close = true;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  window->Dispatch(quit);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"close requested", "closing", "closed"}));
  EXPECT_EQ(window->state(), WindowState::kClosed);
}

TEST_F(WindowTest, ListenerRemovedByAnEarlierOneIsNotCalled) {
  auto window = Window::Create(context_.get(), "korvend", 320, 200);
  ASSERT_NE(window, nullptr);
  std::vector<std::string> heard;
  KeyRecorder second("second", &heard);
  struct Remover : WindowInputListener {
    Window* window;
    WindowInputListener* victim;
    void OnKeyEvent(KeyEvent&) override { window->RemoveInputListener(victim); }
  } first;
  first.window = window.get();
  first.victim = &second;
  window->AddInputListener(&first, 0);
  window->AddInputListener(&second, 1);

  window->Dispatch(KeyEventFor(*window, SDLK_a, true));
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace vela::ui
