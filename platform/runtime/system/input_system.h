#pragma once
// The runtime's input system: controller and keyboard state for the guest.
// The console's controller calls build on it.

#include <functional>
#include <memory>

namespace vela::ui {
class Window;
}

namespace vela::input {

class InputSystem {
 public:
  virtual ~InputSystem() = default;
  // Takes keyboard input from the window.
  virtual void AttachWindow(ui::Window* window) = 0;
  // Input reaches the guest only while the callback returns true.
  virtual void SetActiveCallback(std::function<bool()> callback) = 0;
  virtual bool IsActive() const = 0;
};

// The default set of input drivers; `with_window_input` adds the keyboard driver.
std::unique_ptr<InputSystem> CreateDefaultInputSystem(bool with_window_input);

}  // namespace vela::input
