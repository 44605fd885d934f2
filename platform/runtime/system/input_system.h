#pragma once
// The runtime's input system: controller and keyboard state for the guest.
// The console's controller calls build on it.

#include "platform/runtime/ui/window.h"

#include <SDL.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace vela::input {

constexpr uint32_t kControllerCount = 4;

// Button bits of a controller as the console reports them.
namespace buttons {
constexpr uint16_t kDpadUp = 0x0001;
constexpr uint16_t kDpadDown = 0x0002;
constexpr uint16_t kDpadLeft = 0x0004;
constexpr uint16_t kDpadRight = 0x0008;
constexpr uint16_t kStart = 0x0010;
constexpr uint16_t kBack = 0x0020;
constexpr uint16_t kLeftThumb = 0x0040;
constexpr uint16_t kRightThumb = 0x0080;
constexpr uint16_t kLeftShoulder = 0x0100;
constexpr uint16_t kRightShoulder = 0x0200;
constexpr uint16_t kA = 0x1000;
constexpr uint16_t kB = 0x2000;
constexpr uint16_t kX = 0x4000;
constexpr uint16_t kY = 0x8000;
}  // namespace buttons

// One controller's buttons, triggers (0..255) and sticks (positive Y = up).
// All zero is the neutral state.
struct GamepadState {
  uint16_t buttons = 0;
  uint8_t left_trigger = 0;
  uint8_t right_trigger = 0;
  int16_t thumb_lx = 0;
  int16_t thumb_ly = 0;
  int16_t thumb_rx = 0;
  int16_t thumb_ry = 0;
  bool operator==(const GamepadState&) const = default;
};

// A controller's state with the packet number that changes whenever the state
// does, so that a reader can skip an unchanged state. Never 0.
struct ControllerReading {
  uint32_t packet_number = 0;
  GamepadState gamepad;
};

struct Vibration {
  uint16_t left_motor_speed = 0;
  uint16_t right_motor_speed = 0;
  bool operator==(const Vibration&) const = default;
};

class InputSystem {
 public:
  virtual ~InputSystem() = default;
  // Takes keyboard input from the window; null detaches it.
  virtual void AttachWindow(ui::Window* window) = 0;
  // Input reaches the guest only while the callback returns true.
  virtual void SetActiveCallback(std::function<bool()> callback) = 0;
  virtual bool IsActive() const = 0;

  // Controller `index` as the guest reads it: nothing when no controller is
  // connected there (or the index is 0..3 no more), neutral while input is
  // withheld. An input system without controller drivers has none.
  virtual std::optional<ControllerReading> ReadController(uint32_t /*index*/) { return std::nullopt; }
  // Whether a controller is connected at `index`, without taking a reading:
  // a key tapped since the last reading is still reported by the next one.
  virtual bool IsConnected(uint32_t index) { return ReadController(index).has_value(); }
  // The motor speeds that the guest last set for controller `index`.
  virtual void SetVibration(uint32_t /*index*/, Vibration /*vibration*/) {}
  virtual Vibration GetVibration(uint32_t /*index*/) const { return {}; }
};

// The default input system:
// - a scripted source for tests: SetScriptedController connects controller
//   `index` with a given state, DisconnectScriptedController takes it away;
// - with window input (there is a UI thread pumping SDL events), SDL game
//   controllers on controllers 0-3 in the order they are plugged in, and the
//   keyboard of the attached window on controller 0.
// Sources that share a controller are merged: buttons of either, the larger
// trigger and the stick value further from the centre.
//
// The keyboard controller is connected while a window is attached; keys count
// only while the window has focus, and losing focus releases them. A key that
// goes down and up again between two readings of controller 0, or a game
// controller's button between two readings of its controller, shows as held
// in the next reading only, so that no quick tap is lost. Keys:
//   arrow keys        d-pad              Enter, keypad Enter  Start
//   Z, Space          A (confirm)        Backspace            Back
//   X, Escape         B (cancel)         Q, E                 left, right shoulder
//   C                 X                  V                    Y
//
// Every call is thread-safe: SDL events arrive on the UI thread while the
// guest reads controllers from its own.
class DefaultInputSystem final : public InputSystem, public ui::WindowInputListener, public ui::WindowListener {
 public:
  explicit DefaultInputSystem(bool with_window_input);
  ~DefaultInputSystem() override;
  DefaultInputSystem(const DefaultInputSystem&) = delete;
  DefaultInputSystem& operator=(const DefaultInputSystem&) = delete;

  void AttachWindow(ui::Window* window) override;
  void SetActiveCallback(std::function<bool()> callback) override;
  bool IsActive() const override;
  std::optional<ControllerReading> ReadController(uint32_t index) override;
  bool IsConnected(uint32_t index) override;
  void SetVibration(uint32_t index, Vibration vibration) override;
  Vibration GetVibration(uint32_t index) const override;

  void SetScriptedController(uint32_t index, const GamepadState& state);
  void DisconnectScriptedController(uint32_t index);

  // The keyboard path: the attached window's key and focus events.
  void OnKeyEvent(ui::KeyEvent& event) override;
  void OnFocusGained(ui::UIEvent& event) override;
  void OnFocusLost(ui::UIEvent& event) override;

 private:
  struct SdlPad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID instance = -1;
    GamepadState state;
    // Buttons pressed since this controller was last read, released or not.
    uint16_t unread_buttons = 0;
  };
  struct Reported {
    std::optional<GamepadState> state;
    uint32_t packet_number = 0;
  };

  static int OnSdlEvent(void* self, SDL_Event* event);
  void HandleSdlEvent(const SDL_Event& event);
  void OpenPad(int device_index);
  void ClosePad(SDL_JoystickID instance);
  void UpdatePad(SDL_JoystickID instance, const std::function<void(SdlPad&)>& change);
  SdlPad* FindPad(SDL_JoystickID instance);
  std::optional<GamepadState> MergedState(uint32_t index) const;

  const bool sdl_events_;
  mutable std::mutex lock_;
  std::function<bool()> active_callback_;
  ui::Window* window_ = nullptr;
  uint32_t window_id_ = 0;
  bool window_focused_ = false;
  std::vector<SDL_Keycode> held_keys_;
  // Keys pressed since controller 0 was last read, released or not.
  std::vector<SDL_Keycode> unread_presses_;
  std::array<std::optional<GamepadState>, kControllerCount> scripted_;
  std::array<SdlPad, kControllerCount> pads_;
  std::array<Reported, kControllerCount> reported_;
  std::array<Vibration, kControllerCount> vibration_;
};

std::unique_ptr<DefaultInputSystem> CreateDefaultInputSystem(bool with_window_input);

namespace detail {
inline std::atomic<InputSystem*> guest_input_system{nullptr};
}  // namespace detail

// The input system that the console's controller calls read: the default
// input system made last, until it is destroyed; null when there is none.
// Kept in this header so that those calls need no link to the runtime.
inline InputSystem* GuestInputSystem() { return detail::guest_input_system.load(); }

}  // namespace vela::input
