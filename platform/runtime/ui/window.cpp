/*
 * Wraps an SDL window, turns its events into listener calls and decides when its presenter has to
 * paint. Live windows are kept in one list, through which the message loop finds them by SDL id
 * before it calls Dispatch or PaintIfNeeded. Dispatch sorts the events into window, key, text,
 * mouse and close handling, and window events that spoil the picture set damaged_, which the next
 * paint clears. Closing only hides the SDL window, so Open can show it again; the destructor is
 * what destroys it.
 */
#include "platform/runtime/ui/window.h"

#include "platform/runtime/ui/presenter.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cmath>

namespace vela::ui {
namespace {

// Every live window in creation order; touched on the UI thread only.
std::vector<Window*>& Windows() {
  static std::vector<Window*> windows;
  return windows;
}

template <typename T>
bool Contains(const std::vector<T*>& items, T* item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

// A handler may add or remove listeners: the walk goes over a copy and skips
// the ones removed meanwhile.
template <typename Fn>
void Window::ForEachListener(Fn&& fn) {
  // A listener added during the walk is not in the copy and first hears the next event.
  std::vector<WindowListener*> snapshot = listeners_;
  for (WindowListener* listener : snapshot) {
    if (Contains(listeners_, listener)) fn(listener);
  }
}

template <typename Fn>
void Window::ForEachInputListener(Fn&& fn) {
  auto snapshot = input_listeners_;
  for (const auto& [ordering, listener] : snapshot) {
    // Only the pointer is compared, so a listener that was added again with another ordering is
    // still called, at its old place in this walk.
    bool still_there = std::any_of(input_listeners_.begin(), input_listeners_.end(),
                                   [listener](const auto& entry) { return entry.second == listener; });
    if (still_there) fn(listener);
  }
}

std::unique_ptr<Window> Window::Create(WindowedAppContext* context, std::string_view title, uint32_t width,
                                       uint32_t height, uint32_t sdl_flags) {
  // A string_view need not end in a null character, which SDL's title must.
  std::string text(title);
  // The window starts hidden and appears with Open. The caller's flags can add to the ones set
  // here but not take them away.
  SDL_Window* sdl_window = SDL_CreateWindow(
      text.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(width), static_cast<int>(height),
      SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | sdl_flags);
  if (!sdl_window) {
    VELA_LOG("ui", spdlog::level::err, "Cannot create a {}x{} window '{}': {}", width, height, text, SDL_GetError());
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<Window>(new Window(context, sdl_window, title));
}

Window::Window(WindowedAppContext* context, SDL_Window* window, std::string_view title)
    : context_(context), sdl_window_(window), title_(title) {
  Windows().push_back(this);
}

Window::~Window() {
  // Leaves the list first, so that a lookup by id no longer finds a window that is being torn
  // down. Listeners are not told. A presenter that is still set must be alive here, since it is
  // called below.
  std::erase(Windows(), this);
  // The presenter's renderer belongs to the SDL window and must go first.
  if (presenter_) presenter_->BindWindow(nullptr);
  SDL_DestroyWindow(sdl_window_);
}

bool Window::Open() {
  // Opening an open window succeeds without a second OnOpened.
  if (open_) return true;
  SDL_ShowWindow(sdl_window_);
  open_ = true;
  damaged_ = true;
  // The value that a later display change is compared with.
  last_density_ = GetCurrentDensity();
  ForEachListener([this](WindowListener* listener) {
    UIEvent event{this};
    listener->OnOpened(event);
  });
  return true;
}

void Window::SetTitle(std::string_view title) {
  title_ = title;
  SDL_SetWindowTitle(sdl_window_, title_.c_str());
}

void Window::SetFullscreen(bool fullscreen) {
  // The desktop variant keeps the display's current mode and stretches the window over it.
  if (SDL_SetWindowFullscreen(sdl_window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    VELA_LOG("ui", spdlog::level::warn, "Cannot set full screen to {}: {}", fullscreen, SDL_GetError());
  }
}

// SDL's desktop full screen value contains the SDL_WINDOW_FULLSCREEN bit, so this test covers both
// kinds. Asking SDL keeps the answer right after a failed switch.
bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(sdl_window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::SetPresenter(Presenter* presenter) {
  if (presenter == presenter_) return;
  // The old presenter lets go before the new one binds, because an SDL window can have only one
  // renderer at a time.
  if (presenter_) presenter_->BindWindow(nullptr);
  presenter_ = presenter;
  if (presenter_) presenter_->BindWindow(sdl_window_);
  damaged_ = true;
}

void Window::AddListener(WindowListener* listener) {
  // A listener added twice is kept once and hears each event once.
  if (!Contains(listeners_, listener)) listeners_.push_back(listener);
}

void Window::RemoveListener(WindowListener* listener) { std::erase(listeners_, listener); }

void Window::AddInputListener(WindowInputListener* listener, int ordering) {
  // Adding a listener again moves it to the new ordering. With orderings 0, 5, 5 in the list, a
  // new 5 goes to the end and a new 3 goes between 0 and the first 5.
  RemoveInputListener(listener);
  // After the listeners of the same ordering: equal ones hear input in the order they came.
  auto position = std::upper_bound(input_listeners_.begin(), input_listeners_.end(), ordering,
                                   [](int value, const auto& entry) { return value < entry.first; });
  input_listeners_.insert(position, {ordering, listener});
}

void Window::RemoveInputListener(WindowInputListener* listener) {
  std::erase_if(input_listeners_, [listener](const auto& entry) { return entry.second == listener; });
}

WindowState Window::state() const {
  // SDL can set several of these flags at once, so the order of the tests decides: a maximised
  // window that is minimised reports kMinimized. Closed comes first because a closed window is
  // also hidden.
  if (!open_) return WindowState::kClosed;
  uint32_t flags = SDL_GetWindowFlags(sdl_window_);
  if (flags & SDL_WINDOW_MINIMIZED) return WindowState::kMinimized;
  if (flags & SDL_WINDOW_HIDDEN) return WindowState::kHidden;
  if (flags & SDL_WINDOW_FULLSCREEN) return WindowState::kFullscreen;
  if (flags & SDL_WINDOW_MAXIMIZED) return WindowState::kMaximized;
  return WindowState::kNormal;
}

uint32_t Window::GetClientWidthPixels() const {
  int width = 0;
  SDL_GetWindowSizeInPixels(sdl_window_, &width, nullptr);
  // A negative size would become a huge unsigned number, so it is raised to 0.
  return static_cast<uint32_t>(std::max(width, 0));
}

uint32_t Window::GetClientHeightPixels() const {
  int height = 0;
  SDL_GetWindowSizeInPixels(sdl_window_, nullptr, &height);
  return static_cast<uint32_t>(std::max(height, 0));
}

uint32_t Window::GetCurrentDensity() const {
  int display = SDL_GetWindowDisplayIndex(sdl_window_);
  float horizontal_dpi = 0;
  if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &horizontal_dpi, nullptr) != 0) return 0;
  // Written as a negation so that NaN is turned away along with zero and negative values.
  if (!(horizontal_dpi > 0)) return 0;
  return static_cast<uint32_t>(std::lround(horizontal_dpi));
}

void Window::Dispatch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      HandleCloseRequest();
      break;
    case SDL_WINDOWEVENT:
      DispatchWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      DispatchKey(event.key);
      break;
    case SDL_TEXTINPUT: {
      // The view points into the event, so a listener that keeps the text must copy it.
      std::string_view text(event.text.text);
      ForEachInputListener([this, text](WindowInputListener* listener) {
        UIEvent ui_event{this};
        listener->OnTextInput(ui_event, text);
      });
      break;
    }
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      DispatchMouse(event);
      break;
    default:
      break;
  }
}

void Window::Paint() {
  if (!open_ || !presenter_) return;
  // Cleared before painting, so that damage reported during the paint leads to another one.
  damaged_ = false;
  presenter_->Paint();
}

bool Window::PaintIfNeeded() {
  // damaged_ stays set here, so the paint is made up for once the window is open and has a
  // presenter.
  if (!open_ || !presenter_) return false;
  if (!damaged_ && !presenter_->NeedsPaint()) return false;
  Paint();
  return true;
}

Window* Window::FromSDLWindowId(uint32_t id) {
  for (Window* window : Windows()) {
    if (SDL_GetWindowID(window->sdl_window_) == id) return window;
  }
  // An id taken from AllWindowIds ends here if its window has been destroyed since.
  return nullptr;
}

std::vector<uint32_t> Window::AllWindowIds() {
  std::vector<uint32_t> ids;
  for (Window* window : Windows()) ids.push_back(SDL_GetWindowID(window->sdl_window_));
  return ids;
}

void Window::DispatchWindowEvent(const SDL_WindowEvent& event) {
  using Handler = void (WindowListener::*)(UIEvent&);
  // Calls through a pointer to a virtual member still reach the listener's override.
  auto notify = [this](Handler handler) {
    ForEachListener([this, handler](WindowListener* listener) {
      UIEvent ui_event{this};
      (listener->*handler)(ui_event);
    });
  };
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: HandleCloseRequest(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: notify(&WindowListener::OnFocusGained); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: notify(&WindowListener::OnFocusLost); break;
    case SDL_WINDOWEVENT_SHOWN:
      damaged_ = true;
      notify(&WindowListener::OnShown);
      break;
    case SDL_WINDOWEVENT_HIDDEN: notify(&WindowListener::OnHidden); break;
    case SDL_WINDOWEVENT_EXPOSED: damaged_ = true; break;
    // Minimising and restoring change the client size listeners see (none while minimised).
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      damaged_ = true;
      notify(&WindowListener::OnResized);
      break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: {
      uint32_t density = GetCurrentDensity();
      // Moving to a display of equal density is not reported. Unknown counts as 0, so going from
      // 96 to unknown is.
      if (density == last_density_) break;
      last_density_ = density;
      notify(&WindowListener::OnDensityChanged);
      break;
    }
    default: break;
  }
}

void Window::DispatchKey(const SDL_KeyboardEvent& event) {
  ForEachInputListener([this, &event](WindowInputListener* listener) {
    // Built anew for each listener, so what one changes in its event the next does not see. No
    // listener can hold a key back from the others.
    KeyEvent key_event{};
    key_event.window = this;
    key_event.key_code = event.keysym.sym;
    key_event.pressed = event.state == SDL_PRESSED;
    key_event.repeat = event.repeat != 0;
    key_event.shift = (event.keysym.mod & KMOD_SHIFT) != 0;
    key_event.ctrl = (event.keysym.mod & KMOD_CTRL) != 0;
    key_event.alt = (event.keysym.mod & KMOD_ALT) != 0;
    listener->OnKeyEvent(key_event);
  });
}

void Window::DispatchMouse(const SDL_Event& event) {
  MouseEvent mouse_event{};
  mouse_event.window = this;
  using Handler = void (WindowInputListener::*)(MouseEvent&);
  Handler handler = nullptr;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      mouse_event.x = event.motion.x;
      mouse_event.y = event.motion.y;
      handler = &WindowInputListener::OnMouseMove;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      mouse_event.x = event.button.x;
      mouse_event.y = event.button.y;
      mouse_event.button = event.button.button;  // SDL's numbers: 1 left, 2 middle, 3 right
      handler = event.type == SDL_MOUSEBUTTONDOWN ? &WindowInputListener::OnMouseDown : &WindowInputListener::OnMouseUp;
      break;
    default:  // SDL_MOUSEWHEEL
      // The position is read from SDL's mouse state, so it is where the pointer was at SDL's
      // latest update, not necessarily when the wheel turned.
      SDL_GetMouseState(&mouse_event.x, &mouse_event.y);
      mouse_event.wheel_delta = event.wheel.y;
      handler = &WindowInputListener::OnMouseWheel;
      break;
  }
  ForEachInputListener([&mouse_event, handler](WindowInputListener* listener) {
    // Each listener gets its own copy, since the handlers may write to the event.
    MouseEvent copy = mouse_event;
    (listener->*handler)(copy);
  });
}

void Window::HandleCloseRequest() {
  // SDL_QUIT is sent to closed windows too, and they must not go through closing again.
  if (!open_) return;
  bool allowed = true;
  ForEachListener([this, &allowed](WindowListener* listener) {
    UIEvent event{this};
    // After the first refusal the remaining listeners are not asked, and the window stays as it
    // was.
    if (allowed && !listener->OnCloseRequested(event)) allowed = false;
  });
  if (!allowed) return;
  // OnClosing runs while the window is still open. By OnClosed open_ is false, so state() gives
  // kClosed there.
  ForEachListener([this](WindowListener* listener) {
    UIEvent event{this};
    listener->OnClosing(event);
  });
  SDL_HideWindow(sdl_window_);
  open_ = false;
  ForEachListener([this](WindowListener* listener) {
    UIEvent event{this};
    listener->OnClosed(event);
  });
}

}  // namespace vela::ui
