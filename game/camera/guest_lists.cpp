#include "game/camera/guest_lists.h"

#include "game/camera/state/current_save_sub_record.h"
#include "game/camera/state/image_constants_sub_record.h"
#include "game/camera/state/option_forwards.h"
#include "game/camera/state/startup_flag.h"

namespace korvend::camera {

std::span<const GuestFunctionDef> CameraGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x8219FC20, ForwardOptionQuery),
  };
  return functions;
}

std::span<GuestGlobalBase* const> CameraGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gCurrentSaveSubRecord,
      &gStartupFlag,
      &SubRecordDefaultWords,
      &SubRecordDefaultTail,
  };
  return globals;
}

}  // namespace korvend::camera
