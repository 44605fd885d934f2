/*
 * Supplies two lists for registration: the controller functions paired with their guest addresses,
 * and pointers to the two vibration constants. Both arrays are function-local statics, so the
 * returned spans stay valid after the call.
 */
#include "game/controllers/guest_lists.h"

#include "game/controllers/controller_polling.h"
#include "game/controllers/image_constants_controller.h"

namespace korvend::core {

std::span<const GuestFunctionDef> ControllerGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x82142F48, ConstructControllerTable),
      // The controller table's initialiser and its exit-time destructor.
      GUEST_FUNCTION_AT(0x825005D8, ConstructGameControllerTable),
      GUEST_FUNCTION_AT(0x82501628, DestroyControllerTable),
  };
  return functions;
}

std::span<GuestGlobalBase* const> ControllerGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kVibrationOffLevel,
      &kVibrationMotorScale,
  };
  return globals;
}

}  // namespace korvend::core
