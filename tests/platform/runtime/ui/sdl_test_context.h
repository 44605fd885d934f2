#pragma once
// A headless UI context for tests: SDL's offscreen driver, and a message loop
// that aborts the test program instead of hanging when it never quits.

#include "platform/runtime/ui/sdl_app_context.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace vela::ui::testing {

class SdlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    context_ = std::make_unique<SDLWindowedAppContext>();
    ASSERT_TRUE(context_->Initialize());
  }

  int RunLoop() {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    std::thread watchdog([&] {
      std::unique_lock guard(lock);
      if (!ended.wait_for(guard, std::chrono::seconds(10), [&] { return done; })) {
        std::fprintf(stderr, "the message loop did not end within 10 s\n");
        std::abort();
      }
    });
    int result = context_->RunMainMessageLoop();
    {
      std::lock_guard guard(lock);
      done = true;
    }
    ended.notify_one();
    watchdog.join();
    return result;
  }

  std::unique_ptr<SDLWindowedAppContext> context_;
};

}  // namespace vela::ui::testing
