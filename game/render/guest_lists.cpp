#include "game/render/guest_lists.h"

#include "game/render/game_shutdown.h"
#include "game/render/gl_frame.h"
#include "game/render/graphics_alloc_hooks.h"
#include "game/render/root_task.h"
#include "game/render/vblank_counter.h"

namespace korvend::render {

std::span<const GuestFunctionDef> RenderGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(OnGraphicsInterrupt),
      GUEST_FUNCTION(CountFrameVblank),
      GUEST_FUNCTION(RootTaskUpdate),
      GUEST_FUNCTION(RootTaskDraw),
      GUEST_FUNCTION(GameShutdownHandler),
  };
  return functions;
}

std::span<GuestGlobalBase* const> RenderGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gGlFrameState,
      &gGraphicsAllocHooks,
      &gGlVblankState,
  };
  return globals;
}

}  // namespace korvend::render
