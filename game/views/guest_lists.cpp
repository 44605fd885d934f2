/*
 * Supplies the tables through which the views area registers its functions and globals. Functions
 * are bound to a fixed address, except the view manager's init and update, which
 * CreateViewManagerTask hands to the task as guest addresses. Both tables are function-local
 * statics, so the returned spans stay valid after the call.
 */
#include "game/views/guest_lists.h"

#include "game/views/image_constants_views.h"
#include "game/views/view_matrices.h"
#include "game/views/view_angle.h"
#include "game/views/view_manager.h"
#include "game/views/view_pose.h"
#include "game/views/view_position.h"
#include "game/views/view_sphere_test.h"
#include "game/views/view_table.h"
#include "game/views/view_values.h"

namespace korvend::views {

std::span<const GuestFunctionDef> ViewsGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x824FA9B0, ConstructViewTableRecords),
      GUEST_FUNCTION_AT(0x8219CB88, ConstructViewRecord),
      GUEST_FUNCTION_AT(0x8219C0B0, PushView),
      GUEST_FUNCTION_AT(0x8219C120, PopView),
      GUEST_FUNCTION_AT(0x8219C230, GetViewPosition),
      GUEST_FUNCTION_AT(0x8219C2C0, CopyViewMatrix),
      GUEST_FUNCTION_AT(0x8219C328, CopyInverseViewMatrix),
      GUEST_FUNCTION_AT(0x8219C390, GetViewScale),
      GUEST_FUNCTION_AT(0x8219C3E0, SetViewAngle),
      GUEST_FUNCTION_AT(0x8219C508, SetViewClipRange),
      GUEST_FUNCTION_AT(0x8219C520, GetViewClipRange),
      GUEST_FUNCTION_AT(0x8219C628, GetViewFocusPoint),
      GUEST_FUNCTION_AT(0x8219C6A8, IsSphereInViewScaled),
      GUEST_FUNCTION(ViewManagerInit),
      GUEST_FUNCTION(ViewManagerUpdate),
  };
  return functions;
}

std::span<GuestGlobalBase* const> ViewsGuestGlobals() {
  // ClearFloat, UnitFloat and FlipFloat are not listed because they are only references to
  // constants owned by the maths and scene areas.
  static GuestGlobalBase* const globals[] = {
      &gViewTable,       &K_projFactor,    &K_angleFactor,  &K_defaultAngle,
      &K_defaultTanArg,  &K_defaultFar,    &K_defaultAspect, &K_view1AtanArg,
      &K_minProjSize,    &K_projSizeFactor,
  };
  return globals;
}

}  // namespace korvend::views
