#pragma once
// The input map: two input sources between the four controllers and the
// game, each bound to one controller, with the table that turns held buttons
// into the game's action bits.
//
// The block also holds the controller table (at +536). gInputMap is the one
// global that owns those bytes; the controller poll reaches the table at its
// fixed address (core::kControllerTableAddress, through core::Controllers())
// and pins no global of its own over it.

#include "game/controllers/controller_state.h"
#include "game/tasks/pad_input_sample.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::tasks {

inline constexpr int kInputSourceCount = 2;
inline constexpr int kInputMappingCount = 24;
// Entries 0..9 take the player's own action assignments; the rest follow the
// source's preset.
inline constexpr int kAssignableMappingCount = 10;
inline constexpr int32_t kNoController = -1;

struct InputMapEntry {
  be_u32 mask;     // PadButtons
  be_u32 actions;  // or'ed into the frame's action bits while any mask bit is held
};
KORVEND_RECORD_SIZE(InputMapEntry, 8);

struct InputSource {
  InputMapEntry mappings[kInputMappingCount];
  PadInputSample output;        // written once per frame
  be_i32 preset;                // stick treatment and default actions
  be_i32 controller;            // 0..3; anything else: no controller
  be_i32 output_slot;           // whose output block a reader of this source receives
  be_u32 forced_actions;        // or'ed into every frame's action bits
  uint8_t vibration_allowed;    // option
  uint8_t second_axis_option;   // picks the factor of output value 1
  uint8_t first_axis_option;    // picks the factor of output value 0
  uint8_t reserved_263;
};
KORVEND_RECORD_SIZE(InputSource, 264);
KORVEND_FIELD_AT(InputSource, mappings, 0);
KORVEND_FIELD_AT(InputSource, output, 192);
KORVEND_FIELD_AT(InputSource, preset, 244);
KORVEND_FIELD_AT(InputSource, controller, 248);
KORVEND_FIELD_AT(InputSource, output_slot, 252);
KORVEND_FIELD_AT(InputSource, forced_actions, 256);
KORVEND_FIELD_AT(InputSource, vibration_allowed, 260);
KORVEND_FIELD_AT(InputSource, second_axis_option, 261);
KORVEND_FIELD_AT(InputSource, first_axis_option, 262);

struct InputMap {
  uint8_t enabled[kInputSourceCount];
  uint8_t reserved_2[6];
  InputSource sources[kInputSourceCount];
  core::ControllerTable controllers;
};
KORVEND_RECORD_SIZE(InputMap, 832);
KORVEND_FIELD_AT(InputMap, enabled, 0);
KORVEND_FIELD_AT(InputMap, sources, 8);
KORVEND_FIELD_AT(InputMap, controllers, 536);

extern GuestGlobal<InputMap> gInputMap;  // 0x84B33BF0

// Source s's record, or null for a source other than 0 or 1.
InputSource* SourceAt(int32_t source);
// Source s's controller record, or null when s is not 0 or 1 or its
// controller index is outside 0..3.
core::ControllerState* SourceController(int32_t source);

// Start-up: both sources enabled on controllers 0 and 1, preset 0 throughout.
void InitInputMap();

// Mode 2 enables both sources; mode 0 only source 0, mode 1 only source 1;
// any other mode disables both.
void SetInputSources(int32_t mode);
uint8_t IsInputSourceEnabled(int32_t source);
// Source s's controller index, or -1 for a source other than 0 or 1.
int32_t GetSourcePad(int32_t source);
uint8_t IsSourcePadConnected(int32_t source);

// Binds the sources to the active user's controller (source `mode` gets it,
// the other none), or to controllers 0 and 1 when there is no active user,
// and stops watching the sign-in of every other controller.
void AssignSourcePads(int32_t mode);

// Copies the action bits of the preset's ten assignable entries into out.
void SetInputDefaults(GuestPtr<be_u32> out, int32_t preset);
// Stores the player's ten actions, the preset's remaining actions, the preset
// number and the three options on source s. Other sources are ignored.
void SetSourceMapping(int32_t source, int32_t preset, GuestPtr<be_u32> actions, uint8_t vibration_option,
                      uint8_t second_axis_option, uint8_t first_axis_option);
// A user's saved input settings onto the player's source (user 0 or 1; any
// other user is ignored). A preset the table does not hold falls back to
// preset 0, logged, so a damaged save still leaves a usable mapping.
void ApplyUserInputSettings(int32_t user, int32_t preset, GuestPtr<be_u32> mapping, uint8_t vibration_option,
                            uint8_t second_axis_option, uint8_t first_axis_option);

}  // namespace korvend::tasks
