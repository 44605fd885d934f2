#pragma once
// The console's controller calls over the runtime's input system. Each returns
// a Win32 error code: 0, kErrorDeviceNotConnected for a controller that is
// not connected or an index above 3, kErrorInvalidParameter for a null record.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::xam {

struct XInputGamepad {
  be_u16 buttons;  // vela::input::buttons bits
  be_u8 left_trigger;
  be_u8 right_trigger;
  be_i16 thumb_lx;
  be_i16 thumb_ly;  // positive = up
  be_i16 thumb_rx;
  be_i16 thumb_ry;
};
KORVEND_RECORD_SIZE(XInputGamepad, 12);
KORVEND_FIELD_AT(XInputGamepad, buttons, 0);
KORVEND_FIELD_AT(XInputGamepad, left_trigger, 2);
KORVEND_FIELD_AT(XInputGamepad, right_trigger, 3);
KORVEND_FIELD_AT(XInputGamepad, thumb_lx, 4);
KORVEND_FIELD_AT(XInputGamepad, thumb_ly, 6);
KORVEND_FIELD_AT(XInputGamepad, thumb_rx, 8);
KORVEND_FIELD_AT(XInputGamepad, thumb_ry, 10);

struct XInputState {
  be_u32 packet_number;  // changes whenever the gamepad state does
  XInputGamepad gamepad;
};
KORVEND_RECORD_SIZE(XInputState, 16);
KORVEND_FIELD_AT(XInputState, packet_number, 0);
KORVEND_FIELD_AT(XInputState, gamepad, 4);

struct XInputVibration {
  be_u16 left_motor_speed;
  be_u16 right_motor_speed;
};
KORVEND_RECORD_SIZE(XInputVibration, 4);
KORVEND_FIELD_AT(XInputVibration, left_motor_speed, 0);
KORVEND_FIELD_AT(XInputVibration, right_motor_speed, 2);

// What a controller offers: the gamepad fields hold the buttons it has and the
// full range of each analogue value, the vibration block each motor's top speed.
struct XInputCapabilities {
  be_u8 type;
  be_u8 sub_type;
  be_u16 flags;
  XInputGamepad gamepad;
  XInputVibration vibration;
};
KORVEND_RECORD_SIZE(XInputCapabilities, 20);
KORVEND_FIELD_AT(XInputCapabilities, type, 0);
KORVEND_FIELD_AT(XInputCapabilities, sub_type, 1);
KORVEND_FIELD_AT(XInputCapabilities, flags, 2);
KORVEND_FIELD_AT(XInputCapabilities, gamepad, 4);
KORVEND_FIELD_AT(XInputCapabilities, vibration, 16);

constexpr uint8_t kDeviceTypeGamepad = 1;
constexpr uint8_t kDeviceSubTypeGamepad = 1;
// XInputGetCapabilities flag: gamepads only. Every controller here is one.
constexpr uint32_t kCapabilitiesGamepadOnly = 1;

uint32_t XInputGetState(uint32_t user_index, GuestPtr<XInputState> state);
uint32_t XInputGetCapabilities(uint32_t user_index, uint32_t flags, GuestPtr<XInputCapabilities> capabilities);
// The speeds are recorded per controller in the input system.
uint32_t XInputSetState(uint32_t user_index, GuestPtr<XInputVibration> vibration);

}  // namespace korvend::xam
