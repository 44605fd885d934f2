#pragma once
// The program's one window, with listeners for window and input events.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vela::ui {

class Presenter;
class Window;
class WindowedAppContext;

enum class WindowState : uint32_t {
  kClosed = 0,
  kNormal = 1,
  kMaximized = 2,
  kFullscreen = 3,
  kHidden = 4,
  kMinimized = 5,
};

struct UIEvent {
  Window* window;
};

struct KeyEvent : UIEvent {
  SDL_Keycode key_code;
  bool pressed;  // false on release
  bool repeat;
  bool shift, ctrl, alt;
};

struct MouseEvent : UIEvent {
  int x, y;
  int button;  // 0 for moves
  int wheel_delta;
};

// Window events, in this order: opened, closing, close requested (false keeps
// the window open), focus gained, focus lost, density changed, resized,
// became visible, became hidden, closed.
class WindowListener {
 public:
  virtual ~WindowListener() = default;
  virtual void OnOpened(UIEvent&) {}
  virtual void OnClosing(UIEvent&) {}
  virtual bool OnCloseRequested(UIEvent&) { return true; }
  virtual void OnFocusGained(UIEvent&) {}
  virtual void OnFocusLost(UIEvent&) {}
  virtual void OnDensityChanged(UIEvent&) {}
  virtual void OnResized(UIEvent&) {}
  virtual void OnShown(UIEvent&) {}
  virtual void OnHidden(UIEvent&) {}
  virtual void OnClosed(UIEvent&) {}
};

// Input events: keys (both directions), then text and mouse.
class WindowInputListener {
 public:
  virtual ~WindowInputListener() = default;
  virtual void OnKeyEvent(KeyEvent&) {}
  virtual void OnTextInput(UIEvent&, std::string_view) {}
  virtual void OnMouseDown(MouseEvent&) {}
  virtual void OnMouseMove(MouseEvent&) {}
  virtual void OnMouseUp(MouseEvent&) {}
  virtual void OnMouseWheel(MouseEvent&) {}
  virtual void OnTouch(MouseEvent&) {}
  virtual void OnGamepadEvent(UIEvent&) {}
};

class Window {
 public:
  static constexpr uint32_t kBaseDensity = 96;

  // None when SDL cannot create the window. `sdl_flags` are added to SDL's
  // window flags (SDL_WINDOW_OPENGL for a presenter that paints with GL).
  static std::unique_ptr<Window> Create(WindowedAppContext* context, std::string_view title, uint32_t width,
                                        uint32_t height, uint32_t sdl_flags = 0);
  ~Window();

  // Shows the window; its listeners get OnOpened.
  bool Open();
  void SetTitle(std::string_view title);
  const std::string& title() const { return title_; }
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;
  // Binds the presenter to this window (Presenter::BindWindow) and unbinds
  // the one it replaces; null unbinds only.
  void SetPresenter(Presenter* presenter);
  Presenter* presenter() const { return presenter_; }

  void AddListener(WindowListener* listener);
  void RemoveListener(WindowListener* listener);
  // Lower ordering values hear input first.
  void AddInputListener(WindowInputListener* listener, int ordering);
  void RemoveInputListener(WindowInputListener* listener);

  WindowState state() const;
  uint32_t GetClientWidthPixels() const;
  uint32_t GetClientHeightPixels() const;
  uint32_t GetBaseDensity() const { return kBaseDensity; }
  uint32_t GetCurrentDensity() const;  // 0 when unknown
  SDL_Window* sdl_window() const { return sdl_window_; }
  WindowedAppContext* context() const { return context_; }

  // Hands an SDL event addressed to this window to the listeners. Called by
  // the message loop.
  void Dispatch(const SDL_Event& event);
  // Paints through the presenter, when there is one.
  void Paint();
  // Paints only when that changes what the window shows: it was shown,
  // exposed or resized, or got its presenter, since the last paint, or the
  // presenter has something new (Presenter::NeedsPaint). An idle window costs
  // nothing. True when it painted.
  bool PaintIfNeeded();

  static Window* FromSDLWindowId(uint32_t id);
  // The SDL ids of every window that exists, in creation order. By id rather
  // than by pointer, so that a caller can skip a window that a listener
  // destroyed while it went through the list.
  static std::vector<uint32_t> AllWindowIds();

 private:
  Window(WindowedAppContext* context, SDL_Window* window, std::string_view title);
  void DispatchWindowEvent(const SDL_WindowEvent& event);
  void DispatchKey(const SDL_KeyboardEvent& event);
  void DispatchMouse(const SDL_Event& event);
  void HandleCloseRequest();
  template <typename Fn>
  void ForEachListener(Fn&& fn);
  template <typename Fn>
  void ForEachInputListener(Fn&& fn);

  WindowedAppContext* context_;
  SDL_Window* sdl_window_;
  std::string title_;
  Presenter* presenter_ = nullptr;
  bool open_ = false;
  // What is on screen no longer matches the last paint, whatever the presenter holds.
  bool damaged_ = true;
  uint32_t last_density_ = 0;
  std::vector<WindowListener*> listeners_;
  std::vector<std::pair<int, WindowInputListener*>> input_listeners_;
};

}  // namespace vela::ui
