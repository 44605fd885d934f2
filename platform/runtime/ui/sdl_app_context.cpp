#include "platform/runtime/ui/sdl_app_context.h"

#include "platform/runtime/logging.h"
#include "platform/runtime/ui/window.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>

namespace vela::ui {
namespace {

using Clock = std::chrono::steady_clock;
// The loop takes SDL's events and asks the windows whether they need a paint
// every kPaintInterval. SDL's own wait cannot sleep while game controllers are
// open or under the headless video drivers: it polls every millisecond. So the
// loop sleeps on its queue instead, and input waits one interval at most.

bool InitVideo() { return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; }

// Tries the display driver SDL picks, then, unless the user named one, the
// headless drivers.
bool InitVideoWithFallback() {
  if (InitVideo()) return true;
  std::string first_error = SDL_GetError();
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) {
    VELA_LOG("ui", spdlog::level::err, "SDL video initialisation failed: {}", first_error);
    return false;
  }
  for (const char* driver : {"offscreen", "dummy"}) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (InitVideo()) return true;
  }
  VELA_LOG("ui", spdlog::level::err, "SDL video initialisation failed: {}; the offscreen and dummy drivers failed too: {}",
           first_error, SDL_GetError());
  return false;
}

uint32_t EventWindowId(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT: return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return event.key.windowID;
    case SDL_TEXTINPUT: return event.text.windowID;
    case SDL_MOUSEMOTION: return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.windowID;
    case SDL_MOUSEWHEEL: return event.wheel.windowID;
    default: return 0;
  }
}

void DispatchEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    // Addressed to no window: every window is asked to close.
    for (uint32_t id : Window::AllWindowIds()) {
      if (Window* window = Window::FromSDLWindowId(id)) window->Dispatch(event);
    }
    return;
  }
  uint32_t id = EventWindowId(event);
  if (id == 0) return;
  if (Window* window = Window::FromSDLWindowId(id)) window->Dispatch(event);
}

void PaintWindows() {
  for (uint32_t id : Window::AllWindowIds()) {
    if (Window* window = Window::FromSDLWindowId(id)) window->PaintIfNeeded();
  }
}

}  // namespace

Clock::time_point NextPaintTime(Clock::time_point due, Clock::time_point now) {
  Clock::time_point next = due + kPaintInterval;
  return next > now ? next : now;
}

SDLWindowedAppContext::SDLWindowedAppContext() = default;

SDLWindowedAppContext::~SDLWindowedAppContext() {
  if (initialized_) SDL_Quit();
}

bool SDLWindowedAppContext::Initialize() {
  // Closing the last window is a close request the listeners may refuse; SDL
  // must not turn it into a second request (SDL_QUIT) of its own.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (!InitVideoWithFallback()) return false;
  VELA_LOG("ui", spdlog::level::debug, "SDL video driver: {}", SDL_GetCurrentVideoDriver());
  initialized_ = true;
  return true;
}

int SDLWindowedAppContext::RunMainMessageLoop() {
  auto next_paint = Clock::now();
  while (!quit_requested_) {
    WaitForQueuedFunction(next_paint);
    SDL_Event event;
    while (!quit_requested_ && SDL_PollEvent(&event)) DispatchEvent(event);
    if (quit_requested_) break;
    ExecutePendingFunctionsFromUIThread(false);
    if (!quit_requested_ && Clock::now() >= next_paint) {
      PaintWindows();
      next_paint = NextPaintTime(next_paint, Clock::now());
    }
  }
  return 0;
}

bool SDLWindowedAppContext::CallInUIThread(std::function<void()> fn) {
  if (!IsInUIThread()) return Enqueue(std::move(fn));
  {
    std::lock_guard guard(lock_);
    if (closed_) return false;
  }
  fn();
  return true;
}

bool SDLWindowedAppContext::CallInUIThreadDeferred(std::function<void()> fn) { return Enqueue(std::move(fn)); }

void SDLWindowedAppContext::QuitFromUIThread() { quit_requested_ = true; }

void SDLWindowedAppContext::ExecutePendingFunctionsFromUIThread(bool is_final) {
  // One batch per call: a function that queues another one waits for the
  // next turn of the loop instead of starving it. The final call drains
  // everything, including what the batch queued, before closing.
  while (true) {
    std::deque<std::function<void()>> batch;
    {
      std::lock_guard guard(lock_);
      if (pending_.empty()) {
        if (is_final) closed_ = true;
        return;
      }
      batch.swap(pending_);
    }
    for (auto& fn : batch) fn();
    if (!is_final) return;
  }
}

bool SDLWindowedAppContext::Enqueue(std::function<void()> fn) {
  bool was_empty;
  {
    std::lock_guard guard(lock_);
    if (closed_) return false;
    was_empty = pending_.empty();
    pending_.push_back(std::move(fn));
  }
  // The loop takes the whole queue at once, so one wake-up per batch is enough.
  if (was_empty) queued_.notify_one();
  return true;
}

void SDLWindowedAppContext::WaitForQueuedFunction(Clock::time_point deadline) {
  std::unique_lock guard(lock_);
  queued_.wait_until(guard, deadline, [this] { return !pending_.empty(); });
}

}  // namespace vela::ui
