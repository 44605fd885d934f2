/*
 * Polls four controllers into the shared ControllerTable and derives button edges, timed repeats
 * and motor output from it. For each controller PollControllers reads the state, drives the motors
 * if the read succeeded, and then computes the edges against the buttons of the poll before. The
 * record carries what must survive between polls: previous buttons, repeat counter, packet number
 * and vibration request. ConstructGameControllerTable supplies the repeat settings that
 * UpdateEdges reads.
 */
#include "game/controllers/controller_polling.h"

#include "game/core/app_state.h"
#include "game/core/float_truncation.h"
#include "game/controllers/image_constants_controller.h"
#include "game/tasks/input_source.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/exit_handlers.h"
#include "platform/runtime/system/input_system.h"
#include "platform/xam/xinput.h"

#include <algorithm>

namespace korvend::core {
namespace {

namespace xbuttons = vela::input::buttons;

constexpr uint8_t kSubTypeFour = 4;

struct ButtonSource {
  uint16_t xinput;
  uint32_t pad;
};

// Triggers are missing here because XInput reports them as analog bytes; PadButtonsFrom adds their
// bits itself.
constexpr ButtonSource kButtonSources[] = {
    {xbuttons::kY, PadY},
    {xbuttons::kB, PadB},
    {xbuttons::kA, PadA},
    {xbuttons::kX, PadX},
    {xbuttons::kLeftShoulder, PadLB},
    {xbuttons::kRightShoulder, PadRB},
    {xbuttons::kBack, PadBack},
    {xbuttons::kStart, PadStart},
    {xbuttons::kRightThumb, PadRThumb},
    {xbuttons::kLeftThumb, PadLThumb},
    {xbuttons::kDpadUp, PadUp},
    {xbuttons::kDpadRight, PadRight},
    {xbuttons::kDpadDown, PadDown},
    {xbuttons::kDpadLeft, PadLeft},
};

// The four direction bits of one stick, from its up bit: up, right, down, left.
uint32_t StickBits(int32_t x, int32_t y, uint32_t up_bit) {
  // With x and y both at 20000 and PadLStickUp as up_bit, the result is 0x00030000, up and right
  // together. A value of exactly 18000 sets nothing.
  uint32_t bits = 0;
  if (y > kStickDirectionThreshold) bits |= up_bit;
  if (x > kStickDirectionThreshold) bits |= up_bit << 1;
  if (y < -kStickDirectionThreshold) bits |= up_bit << 2;
  if (x < -kStickDirectionThreshold) bits |= up_bit << 3;
  return bits;
}

uint32_t PadButtonsFrom(const xam::XInputGamepad& pad) {
  uint32_t bits = 0;
  uint16_t held = pad.buttons;
  for (const ButtonSource& source : kButtonSources) {
    if (held & source.xinput) bits |= source.pad;
  }
  // There is no threshold: the lightest pull that reads above 0 counts as held.
  if (pad.left_trigger != 0) bits |= PadLT;
  if (pad.right_trigger != 0) bits |= PadRT;
  bits |= StickBits(pad.thumb_lx, pad.thumb_ly, PadLStickUp);
  bits |= StickBits(pad.thumb_rx, pad.thumb_ry, PadRStickUp);
  return bits;
}

void ConvertState(ControllerState& state, const xam::XInputState& reading) {
  const xam::XInputGamepad& pad = reading.gamepad;
  state.left_x = int32_t{pad.thumb_lx};
  state.left_y = int32_t{pad.thumb_ly};
  state.right_x = int32_t{pad.thumb_rx};
  state.right_y = int32_t{pad.thumb_ry};
  // Scales the byte to nearly the range of a stick: 255 becomes 32640.
  state.left_trigger = int32_t{pad.left_trigger} * 128;
  state.right_trigger = int32_t{pad.right_trigger} * 128;
  state.buttons = PadButtonsFrom(pad);
  state.packet_number = reading.packet_number.get();
}

// Capabilities are read once, on connection; when they cannot be read the
// controller stays connected without motors.
void Connect(uint32_t index, ControllerState& state) {
  state.connected = 1;
  GuestStackScratch scratch(sizeof(xam::XInputCapabilities));
  GuestPtr<xam::XInputCapabilities> caps(scratch.address());
  // has_motors is still 0 here from construction or the last failed read. As connected is already
  // 1, the capabilities are not asked for again until the controller has dropped out and returned.
  if (xam::XInputGetCapabilities(index, xam::kCapabilitiesGamepadOnly, caps) != 0) return;
  state.has_motors = caps->vibration.left_motor_speed != 0 || caps->vibration.right_motor_speed != 0;
  ResetVibration(state);
  state.sub_type_4 = caps->sub_type == kSubTypeFour ? 1u : 0u;
}

// This poll's motor speed; a request that runs out is dropped after its last
// poll has been played.
uint16_t TakeMotorSpeed(ControllerState& state) {
  float level = state.vibration_level;
  // The negated comparison also turns a NaN level into speed 0.
  if (!state.has_motors || !(level > kVibrationOffLevel->get())) return 0;
  // Computed before the request can be reset below, so a request with one frame left still plays
  // this poll. The product should stay within 0 to 65535, as the cast keeps just the low 16 bits.
  auto speed = static_cast<uint16_t>(TruncateSaturating<int64_t>(level * kVibrationMotorScale->get()));
  state.vibration_frames -= 1;
  if (state.vibration_frames <= 0) ResetVibration(state);
  return speed;
}

void DriveMotors(uint32_t index, ControllerState& state) {
  uint16_t speed = TakeMotorSpeed(state);
  GuestStackScratch scratch(sizeof(xam::XInputVibration));
  GuestPtr<xam::XInputVibration> vibration(scratch.address());
  *vibration = xam::XInputVibration{speed, speed};
  // Sent even when the speed is 0, which is what stops the motors once a request has ended.
  xam::XInputSetState(index, vibration);
}

// Reads one controller into its record; false when it is not connected.
bool ReadController(uint32_t index, ControllerState& state) {
  GuestStackScratch scratch(sizeof(xam::XInputState));
  GuestPtr<xam::XInputState> reading(scratch.address());
  if (xam::XInputGetState(index, reading) != 0) {
    state.connected = 0;
    state.has_motors = 0;
    state.sub_type_4 = 0;
    state.buttons = 0;
    ResetVibration(state);
    return false;
  }
  if (state.connected == 0) Connect(index, state);
  if (IsSystemUiActive()) {
    state.buttons = 0;
    // XInput keeps the packet number while the pad does not change, so without this a button held
    // until the interface closes would stay cleared.
    state.packet_number = 0;
    // The read still counts as successful, so DriveMotors follows and sends speed 0 while the
    // interface is up.
    ResetVibration(state);
  } else if (reading->packet_number != state.packet_number) {
    ConvertState(state, *reading);
  }
  return true;
}

void UpdateEdges(const ControllerTable& table, ControllerState& state) {
  uint32_t now = state.buttons;
  uint32_t previous = state.previous;
  // With now 0b0110 and previous 0b0011, pressed is 0b0100 and released is 0b0001. previous may be
  // overwritten only after both are taken.
  uint32_t pressed = now & ~previous;
  state.pressed = pressed;
  state.released = previous & ~now;
  state.previous = now;

  uint32_t mask = table.repeat_mask;
  // A new press among the repeating bits restarts the delay for all of them. Pressing right while
  // up is held reports right alone, and both then wait out the full delay.
  if ((now & mask) == 0 || (pressed & mask) != 0) {
    state.repeat_counter = 0;
    state.repeat_events = pressed & mask;
    return;
  }
  state.repeat_events = 0;
  uint32_t delay = table.repeat_delay;
  // Keeps the remainder below from dividing by zero if the table holds an interval of 0.
  uint32_t interval = std::max<uint32_t>(table.repeat_interval, 1);
  uint32_t counter = state.repeat_counter;
  // At the top of the counter's range, step back by whole intervals so that
  // the repeats keep their rhythm.
  if (counter == 0xFFFF) counter = 0xFFFF - interval;
  // At 0xFFFF with interval 3, the counter has stepped back to 65532 and becomes 65533. Less a
  // delay of 24 this leaves remainder 1, the same as 65536 would.
  counter += 1;
  state.repeat_counter = static_cast<uint16_t>(counter);
  // The poll of the press leaves the counter at 0. With delay 24 and interval 3 the timed repeats
  // fall at counts 27, 30 and 33, since 24 itself fails the strict comparison.
  if (counter > delay && (counter - delay) % interval == 0) state.repeat_events = now & mask;
}

}  // namespace

void ResetVibration(ControllerState& state) {
  state.vibration_level = kVibrationOffLevel->get();
  state.vibration_frames = 0;
  state.vibration_priority = 0;
}

ControllerTable& Controllers() { return *GuestRecord<ControllerTable>(kControllerTableAddress); }

void PollInput() {
  PollControllers(GuestPtrTo(&Controllers()));
  tasks::UpdateInputSource(0);
  tasks::UpdateInputSource(1);
}

void PollControllers(GuestPtr<ControllerTable> table) {
  for (uint32_t index = 0; index < kControllerCount; ++index) {
    ControllerState& state = table->controllers[index];
    if (ReadController(index, state)) DriveMotors(index, state);
    // Runs after a failed read too, so buttons held at the moment of disconnection come out as
    // released.
    UpdateEdges(*table, state);
  }
}

uint32_t IsSystemUiActive() {
  const AppState& app = *gAppState;
  return app.system_ui_showing != 0u || app.signin_ui_requested != 0u ? 1u : 0u;
}

void ConstructControllerTable(GuestPtr<ControllerTable> table) {
  for (ControllerState& state : table->controllers) {
    state = ControllerState{};
    // The off level comes from an image constant, so zeroing the record is not enough to set it.
    ResetVibration(state);
  }
  table->repeat_mask = kDefaultRepeatMask;
  table->repeat_delay = kDefaultRepeatDelay;
  table->repeat_interval = kDefaultRepeatInterval;
}

// The table holds plain fields with nothing to release; the function exists to give atexit an
// address.
void DestroyControllerTable() {}

void ConstructGameControllerTable() {
  ConstructControllerTable(GuestPtrTo(&Controllers()));
  crt::atexit(GuestAddressOf<&DestroyControllerTable>());
}

}  // namespace korvend::core
