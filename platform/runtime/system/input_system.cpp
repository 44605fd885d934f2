#include "platform/runtime/system/input_system.h"

#include <mutex>

namespace vela::input {
namespace {

// Holds the window and the activity predicate; controller and keyboard
// drivers attach here as they are written.
class DefaultInputSystem final : public InputSystem {
 public:
  void AttachWindow(ui::Window* window) override {
    std::lock_guard guard(lock_);
    window_ = window;
  }

  void SetActiveCallback(std::function<bool()> callback) override {
    std::lock_guard guard(lock_);
    active_callback_ = std::move(callback);
  }

  bool IsActive() const override {
    std::lock_guard guard(lock_);
    return !active_callback_ || active_callback_();
  }

 private:
  mutable std::mutex lock_;
  ui::Window* window_ = nullptr;
  std::function<bool()> active_callback_;
};

}  // namespace

std::unique_ptr<InputSystem> CreateDefaultInputSystem(bool /*with_window_input*/) {
  return std::make_unique<DefaultInputSystem>();
}

}  // namespace vela::input
