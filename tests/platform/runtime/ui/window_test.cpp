/*
 * Drives a window through opening, input, closing and painting, and checks what its listeners hear
 * and when it paints. Events are either built here and dispatched straight to the window, or
 * pushed to SDL's queue and delivered by the message loop. Listeners and key recorders write what
 * they hear to lists, so the tests compare whole sequences and notice a missing, extra or
 * misplaced call. The presenter and overlay draw nothing; they only give the window reasons to
 * paint.
 */
#include "platform/runtime/ui/window.h"

#include "platform/runtime/ui/presenter.h"
#include "tests/platform/runtime/ui/sdl_test_context.h"

#include <functional>
#include <string>
#include <vector>

namespace vela::ui {
namespace {

using WindowTest = testing::SdlTest;

// Records the window's events in order. `allow_close` is its answer to a close request: false
// keeps the window open.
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

// Writes entries such as "early down <key code>" to a list that several recorders share, so the
// list shows who heard a key first.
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

// Fills in the window's SDL id as SDL itself would, so the event can go through SDL's queue as
// well as straight to Dispatch.
SDL_Event KeyEventFor(Window& window, SDL_Keycode key, bool pressed) {
  SDL_Event event{};
  event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = SDL_GetWindowID(window.sdl_window());
  event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  return event;
}

SDL_Event WindowEventFor(Window& window, SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = SDL_GetWindowID(window.sdl_window());
  event.window.event = id;
  return event;
}

SDL_Event CloseEventFor(Window& window) { return WindowEventFor(window, SDL_WINDOWEVENT_CLOSE); }

// Counts paints; a frame image is new until the next paint.
class CountingPresenter : public Presenter {
 public:
  void SetFrameImage(uint32_t, uint32_t, const uint32_t*) override { new_frame_ = true; }
  void Paint() override {
    new_frame_ = false;
    DrawUILayers();
  }
  SDL_Renderer* sdl_renderer() const override { return nullptr; }

 protected:
  bool HasNewFrame() override { return new_frame_; }

 private:
  bool new_frame_ = false;
};

// Draws nothing; the window only asks whether it is showing, and the test switches that on and
// off.
class OverlayLayer : public UIDrawer {
 public:
  void Draw() override {}
  bool IsShowing() const override { return showing; }
  bool showing = false;
};

TEST_F(WindowTest, CreateOpenTitleAndSize) {
  auto window = Window::Create(context_.get(), "korvend", 640, 360);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->context(), context_.get());
  // The SDL window exists and can be found by its id before Open; only the state still says
  // closed.
  EXPECT_EQ(Window::FromSDLWindowId(SDL_GetWindowID(window->sdl_window())), window.get());
  EXPECT_EQ(window->state(), WindowState::kClosed);

  RecordingListener listener;
  window->AddListener(&listener);
  EXPECT_TRUE(window->Open());
  EXPECT_EQ(listener.events, std::vector<std::string>{"opened"});
  EXPECT_EQ(window->state(), WindowState::kNormal);

  window->SetTitle("korvend [stamp]");
  EXPECT_EQ(window->title(), "korvend [stamp]");
  // The title is checked in SDL too, since the window's own copy could change without the real
  // title following.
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
  // Added out of order on purpose: lower numbers hear first (-1000, 0, 0, 10), and the two at 0
  // hear in the order they were added.
  window->AddInputListener(&late, 10);
  window->AddInputListener(&app, 0);
  window->AddInputListener(&removed, 5);
  window->AddInputListener(&early, -1000);
  window->AddInputListener(&app_second, 0);
  window->RemoveInputListener(&removed);

  SDL_Event key = KeyEventFor(*window, SDLK_F3, true);
  // SDL copies the event into its queue, so a local variable will do.
  SDL_PushEvent(&key);
  // Queued before the loop starts, as the key is; the loop has to deliver the key even though it
  // is asked to quit in its first turns.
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
  // Drops "opened", so that the lists below hold only what closing causes.
  listener.events.clear();

  listener.allow_close = false;
  window->Dispatch(CloseEventFor(*window));
  // A refusal ends the matter: neither "closing" nor "closed" follows.
  EXPECT_EQ(listener.events, std::vector<std::string>{"close requested"});
  EXPECT_NE(window->state(), WindowState::kClosed);

  listener.events.clear();
  listener.allow_close = true;
  // SDL_QUIT names no window, yet the window treats it as a close request and asks its listeners
  // first.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  window->Dispatch(quit);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"close requested", "closing", "closed"}));
  EXPECT_EQ(window->state(), WindowState::kClosed);
}

// After the paint that follows opening, three turns of the message loop.
TEST_F(WindowTest, PaintsOnlyWhenWhatItShowsWouldChange) {
  using Step = std::function<void(Window&, Presenter&, OverlayLayer&)>;
  // `before_open` sets what the first paint already shows, `cause` is what happens after that
  // paint, and `painted` holds the expected result of each of the three turns that follow.
  struct Case {
    const char* name;
    Step before_open;
    Step cause;
    std::vector<bool> painted;
  };
  auto nothing = [](Window&, Presenter&, OverlayLayer&) {};
  auto dispatch = [](SDL_WindowEventID id) {
    // The id is captured by value, because the returned function is used after this call has
    // ended.
    return [id](Window& window, Presenter&, OverlayLayer&) { window.Dispatch(WindowEventFor(window, id)); };
  };
  auto show_overlay = [](Window&, Presenter&, OverlayLayer& overlay) { overlay.showing = true; };
  // The frame image step passes on this pixel's address, so it is declared outside the step and
  // lasts through all the cases.
  const uint32_t pixel = 0xFF102030;
  // An overlay that shows is painted in every turn, as it may change at any time. One that has
  // closed needs a single paint more to take it off the screen, and losing focus changes nothing
  // visible.
  const Case cases[] = {
      {"none", nothing, nothing, {false, false, false}},
      {"new frame", nothing,
       [&](Window&, Presenter& presenter, OverlayLayer&) { presenter.SetFrameImage(1, 1, &pixel); },
       {true, false, false}},
      {"overlay open", nothing, show_overlay, {true, true, true}},
      {"overlay closed", show_overlay, [](Window&, Presenter&, OverlayLayer& overlay) { overlay.showing = false; },
       {true, false, false}},
      {"exposed", nothing, dispatch(SDL_WINDOWEVENT_EXPOSED), {true, false, false}},
      {"resized", nothing, dispatch(SDL_WINDOWEVENT_SIZE_CHANGED), {true, false, false}},
      {"restored", nothing, dispatch(SDL_WINDOWEVENT_RESTORED), {true, false, false}},
      {"focus lost", nothing, dispatch(SDL_WINDOWEVENT_FOCUS_LOST), {false, false, false}},
  };
  for (const Case& c : cases) {
    // A new window and presenter for each case, so that no pending paint carries over from the one
    // before.
    auto window = Window::Create(context_.get(), "korvend", 320, 200);
    ASSERT_NE(window, nullptr);
    CountingPresenter presenter;
    OverlayLayer overlay;
    presenter.AddUIDrawer(&overlay, 64);
    EXPECT_FALSE(window->PaintIfNeeded()) << c.name << ": not open, no presenter";
    window->SetPresenter(&presenter);
    EXPECT_FALSE(window->PaintIfNeeded()) << c.name << ": not open";
    // Has to come before the first paint: a closed overlay causes a paint only if it was showing
    // at the last one.
    c.before_open(*window, presenter, overlay);
    window->Open();
    // Uses up the paint that opening asks for, so the turns below show only the effect of `cause`.
    EXPECT_TRUE(window->PaintIfNeeded()) << c.name << ": first paint";

    c.cause(*window, presenter, overlay);
    std::vector<bool> painted;
    // Three turns tell a single paint {true, false, false} from one that repeats.
    for (int turn = 0; turn < 3; ++turn) painted.push_back(window->PaintIfNeeded());
    EXPECT_EQ(painted, c.painted) << c.name;
    // The presenter is declared after the window and destroyed before it, so it is detached first.
    window->SetPresenter(nullptr);
  }
}

TEST_F(WindowTest, ListenerRemovedByAnEarlierOneIsNotCalled) {
  auto window = Window::Create(context_.get(), "korvend", 320, 200);
  ASSERT_NE(window, nullptr);
  std::vector<std::string> heard;
  KeyRecorder second("second", &heard);
  // Removes another listener while the window is still passing the same key round, so the window
  // must cope with its list changing in mid-dispatch.
  struct Remover : WindowInputListener {
    Window* window;
    WindowInputListener* victim;
    void OnKeyEvent(KeyEvent&) override { window->RemoveInputListener(victim); }
  } first;
  // The pointers have no initial value and must both be set before a key is dispatched.
  first.window = window.get();
  first.victim = &second;
  window->AddInputListener(&first, 0);
  window->AddInputListener(&second, 1);

  window->Dispatch(KeyEventFor(*window, SDLK_a, true));
  // Had the window gone through a copy of the list made beforehand without checking it again,
  // "second" would still have heard the key.
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace vela::ui
