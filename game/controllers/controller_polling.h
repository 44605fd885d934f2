#pragma once
// The per-frame controller poll: the four controllers read through XInput
// into the controller table, with edges, auto-repeat and vibration, followed
// by the evaluation of the two input sources.

#include "game/controllers/controller_state.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::core {

// Repeat settings of a constructed table: the d-pad, the left stick's
// directions and both shoulder buttons repeat, first after 24 polls, then
// every 3rd.
inline constexpr uint32_t kDefaultRepeatMask = 0x000FF0C0;
inline constexpr uint8_t kDefaultRepeatDelay = 24;
inline constexpr uint8_t kDefaultRepeatInterval = 3;

// Once per frame from the application's pump, before the services: the
// controllers, then input source 0 and input source 1.
void PollInput();

// Reads controllers 0..3 in turn. A failing read is a disconnection: the
// held buttons clear (so this poll reports them released) and the vibration
// request is dropped. While the system interface is active every controller
// reads as released and loses its request. Each connected controller gets
// its motor speeds every poll, 0 when nothing is requested.
void PollControllers(GuestPtr<ControllerTable> table);

// Drops the controller's vibration request: the off level, no frames left,
// no priority.
void ResetVibration(ControllerState& state);

// 1 while the system interface shows or a sign-in interface is requested.
uint32_t IsSystemUiActive();

// The global initialiser's constructor: every controller disconnected with
// no request, and the default repeat settings. Registers the (empty)
// exit-time destructor.
void ConstructControllerTable(GuestPtr<ControllerTable> table);
void DestroyControllerTable();
// The global initialiser: constructs the game's table.
void ConstructGameControllerTable();

}  // namespace korvend::core
