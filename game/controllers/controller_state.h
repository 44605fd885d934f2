#pragma once
// The four controller state records that the per-frame poll fills and that
// everything else in the game reads controllers through, and the game's own
// button word.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::core {

// The game's button word. The sticks are folded in as direction bits; each
// direction group runs up, right, down, left from its lowest bit.
enum PadButtons : uint32_t {
  PadY = 0x00000001,
  PadB = 0x00000002,
  PadA = 0x00000004,
  PadX = 0x00000008,
  PadLT = 0x00000010,
  PadRT = 0x00000020,
  PadLB = 0x00000040,
  PadRB = 0x00000080,
  PadBack = 0x00000100,
  PadStart = 0x00000200,
  PadRThumb = 0x00000400,
  PadLThumb = 0x00000800,
  PadUp = 0x00001000,
  PadRight = 0x00002000,
  PadDown = 0x00004000,
  PadLeft = 0x00008000,
  PadLStickUp = 0x00010000,
  PadLStickRight = 0x00020000,
  PadLStickDown = 0x00040000,
  PadLStickLeft = 0x00080000,
  PadRStickUp = 0x00100000,
  PadRStickRight = 0x00200000,
  PadRStickDown = 0x00400000,
  PadRStickLeft = 0x00800000,
};

inline constexpr int kControllerCount = 4;

// A stick value strictly beyond this on either side sets its direction bit.
inline constexpr int32_t kStickDirectionThreshold = 18000;

struct ControllerState {
  uint8_t connected;      // 1 while XInputGetState succeeds
  uint8_t has_motors;     // the capabilities reported a motor speed
  uint8_t reserved_2[2];
  be_u32 sub_type_4;      // 1 when the capabilities' sub-type is 4; nothing reads it
  be_u32 buttons;         // PadButtons held now
  be_u32 previous;        // PadButtons of the previous poll
  be_u32 pressed;         // set now, clear in the previous poll
  be_u32 released;        // clear now, set in the previous poll
  be_u32 repeat_events;   // pressed edges and timed repeats of the repeat-enabled bits
  be_u16 repeat_counter;  // polls that repeat-enabled bits have been held
  uint8_t reserved_30[2];
  be_u32 packet_number;   // of the last converted XInput state; 0 forces a conversion
  be_i32 left_x;          // raw sticks, positive Y is up
  be_i32 left_y;
  be_i32 right_x;
  be_i32 right_y;
  be_i32 left_trigger;    // trigger byte x 128
  be_i32 right_trigger;
  be_f32 vibration_level;     // VibrationOffLevel when no request is pending
  be_i32 vibration_frames;    // polls the request still drives the motors
  be_i32 vibration_priority;  // 0 when no request is pending
};
KORVEND_RECORD_SIZE(ControllerState, 72);
KORVEND_FIELD_AT(ControllerState, connected, 0);
KORVEND_FIELD_AT(ControllerState, has_motors, 1);
KORVEND_FIELD_AT(ControllerState, sub_type_4, 4);
KORVEND_FIELD_AT(ControllerState, buttons, 8);
KORVEND_FIELD_AT(ControllerState, previous, 12);
KORVEND_FIELD_AT(ControllerState, pressed, 16);
KORVEND_FIELD_AT(ControllerState, released, 20);
KORVEND_FIELD_AT(ControllerState, repeat_events, 24);
KORVEND_FIELD_AT(ControllerState, repeat_counter, 28);
KORVEND_FIELD_AT(ControllerState, packet_number, 32);
KORVEND_FIELD_AT(ControllerState, left_x, 36);
KORVEND_FIELD_AT(ControllerState, left_y, 40);
KORVEND_FIELD_AT(ControllerState, right_x, 44);
KORVEND_FIELD_AT(ControllerState, right_y, 48);
KORVEND_FIELD_AT(ControllerState, left_trigger, 52);
KORVEND_FIELD_AT(ControllerState, right_trigger, 56);
KORVEND_FIELD_AT(ControllerState, vibration_level, 60);
KORVEND_FIELD_AT(ControllerState, vibration_frames, 64);
KORVEND_FIELD_AT(ControllerState, vibration_priority, 68);

struct ControllerTable {
  ControllerState controllers[kControllerCount];
  be_u32 repeat_mask;      // the PadButtons bits that auto-repeat
  uint8_t repeat_delay;    // polls before the first timed repeat
  uint8_t repeat_interval; // polls between timed repeats; never 0
  uint8_t reserved_294[2];
};
KORVEND_RECORD_SIZE(ControllerTable, 296);
KORVEND_FIELD_AT(ControllerTable, controllers, 0);
KORVEND_FIELD_AT(ControllerTable, repeat_mask, 288);
KORVEND_FIELD_AT(ControllerTable, repeat_delay, 292);
KORVEND_FIELD_AT(ControllerTable, repeat_interval, 293);

// The table lives inside the input map block (at its +536), which owns the
// memory; the game reaches it at this fixed address.
inline constexpr uint32_t kControllerTableAddress = 0x84B33E08;

// The one table of the game.
ControllerTable& Controllers();

}  // namespace korvend::core
