#include "platform/xam/xinput.h"

#include "platform/runtime/system/input_system.h"
#include "platform/xam/message_box.h"
#include "platform/xapi/last_error.h"

#include <optional>

namespace korvend::xam {
namespace {

using vela::input::GuestInputSystem;

constexpr uint32_t kDialogPacketBit = 0x80000000;

bool IsConnected(vela::input::InputSystem* input, uint32_t user_index) {
  return input && input->IsConnected(user_index);
}

}  // namespace

uint32_t XInputGetState(uint32_t user_index, GuestPtr<XInputState> state) {
  vela::input::InputSystem* input = GuestInputSystem();
  std::optional<vela::input::ControllerReading> reading = input ? input->ReadController(user_index) : std::nullopt;
  if (!reading) return xapi::kErrorDeviceNotConnected;
  if (!state) return xapi::kErrorInvalidParameter;
  // A system dialog over the title takes the pads: the title reads them
  // neutral. Readers convert a state only when its packet number changes, so
  // the neutral state has its own number (the live one with the top bit
  // flipped), and the live number comes back when the dialog closes.
  const bool dialog_open = IsMessageBoxOpen();
  const vela::input::GamepadState pad = dialog_open ? vela::input::GamepadState{} : reading->gamepad;
  state->packet_number = dialog_open ? reading->packet_number ^ kDialogPacketBit : reading->packet_number;
  state->gamepad = XInputGamepad{pad.buttons,  pad.left_trigger, pad.right_trigger, pad.thumb_lx,
                                 pad.thumb_ly, pad.thumb_rx,     pad.thumb_ry};
  return xapi::kErrorSuccess;
}

uint32_t XInputGetCapabilities(uint32_t user_index, uint32_t /*flags*/, GuestPtr<XInputCapabilities> capabilities) {
  if (!IsConnected(GuestInputSystem(), user_index)) return xapi::kErrorDeviceNotConnected;
  if (!capabilities) return xapi::kErrorInvalidParameter;
  XInputCapabilities& caps = *capabilities;
  caps.type = kDeviceTypeGamepad;
  caps.sub_type = kDeviceSubTypeGamepad;
  caps.flags = 0;
  caps.gamepad = XInputGamepad{0xF3FF, 0xFF, 0xFF, -1, -1, -1, -1};
  caps.vibration = XInputVibration{0xFFFF, 0xFFFF};
  return xapi::kErrorSuccess;
}

uint32_t XInputSetState(uint32_t user_index, GuestPtr<XInputVibration> vibration) {
  vela::input::InputSystem* input = GuestInputSystem();
  if (!IsConnected(input, user_index)) return xapi::kErrorDeviceNotConnected;
  if (!vibration) return xapi::kErrorInvalidParameter;
  input->SetVibration(user_index, {vibration->left_motor_speed, vibration->right_motor_speed});
  return xapi::kErrorSuccess;
}

}  // namespace korvend::xam
