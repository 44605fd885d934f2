#pragma once
// The SDL implementation of the UI context. Without a display it falls back
// to SDL's offscreen, then dummy, video driver, so the program runs headless.

#include "platform/runtime/ui/app_context.h"

#include <cstdint>
#include <deque>
#include <mutex>

namespace vela::ui {

class SDLWindowedAppContext final : public WindowedAppContext {
 public:
  SDLWindowedAppContext();
  ~SDLWindowedAppContext() override;

  // Initialises SDL's video and events; false (logged) when no driver works.
  bool Initialize();
  // Runs until QuitFromUIThread; returns the exit code (0).
  int RunMainMessageLoop();

  bool CallInUIThread(std::function<void()> fn) override;
  bool CallInUIThreadDeferred(std::function<void()> fn) override;
  void QuitFromUIThread() override;
  void ExecutePendingFunctionsFromUIThread(bool is_final) override;

 private:
  bool Enqueue(std::function<void()> fn);
  void WakeLoop();

  std::mutex lock_;
  std::deque<std::function<void()>> pending_;
  bool closed_ = false;
  bool quit_requested_ = false;
  bool initialized_ = false;
  uint32_t wake_event_ = 0;
};

}  // namespace vela::ui
