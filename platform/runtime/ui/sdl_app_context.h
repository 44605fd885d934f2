#pragma once
// The SDL implementation of the UI context. Without a display it falls back
// to SDL's offscreen, then dummy, video driver, so the program runs headless.

#include "platform/runtime/ui/app_context.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace vela::ui {

// How often the message loop asks the windows whether they need a paint:
// the display's 60 Hz.
inline constexpr std::chrono::microseconds kPaintInterval{16667};

// When the paint check after one due at `due` is due, seen at `now` once that
// check is done: one interval after `due`, so the time a paint takes does not
// stretch the interval (a frame presented at 60 Hz is shown at 60 Hz); a loop
// that is behind checks again at once, without a burst of catch-up paints.
std::chrono::steady_clock::time_point NextPaintTime(std::chrono::steady_clock::time_point due,
                                                    std::chrono::steady_clock::time_point now);

class SDLWindowedAppContext final : public WindowedAppContext {
 public:
  SDLWindowedAppContext();
  ~SDLWindowedAppContext() override;

  // Initialises SDL's video and events; false (logged) when no driver works.
  bool Initialize();
  // Runs until QuitFromUIThread; returns the exit code (0). Each turn waits
  // until a function is queued or the next paint check is due, then takes
  // SDL's events, runs the queued functions and paints the windows that need it.
  int RunMainMessageLoop();

  bool CallInUIThread(std::function<void()> fn) override;
  bool CallInUIThreadDeferred(std::function<void()> fn) override;
  void QuitFromUIThread() override;
  void ExecutePendingFunctionsFromUIThread(bool is_final) override;

 private:
  bool Enqueue(std::function<void()> fn);
  void WaitForQueuedFunction(std::chrono::steady_clock::time_point deadline);

  std::mutex lock_;
  std::condition_variable queued_;
  std::deque<std::function<void()>> pending_;
  bool closed_ = false;
  bool quit_requested_ = false;
  bool initialized_ = false;
};

}  // namespace vela::ui
