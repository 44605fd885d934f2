#include "game/render/guest_lists.h"

#include "game/render/game_shutdown.h"
#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_matrix_scratch.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_gpu_lock.h"
#include "game/render/gl/gl_layer_state.h"
#include "game/render/gl/gl_swap.h"
#include "game/render/image_constants_gl.h"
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
      GUEST_FUNCTION(SwapCallback),
      GUEST_FUNCTION_AT(0x82170B10, glClear),
      GUEST_FUNCTION_AT(0x8216C0C8, glClearColor),
      GUEST_FUNCTION_AT(0x8216C450, glClearDepthf),
      GUEST_FUNCTION_AT(0x8216C988, glClearStencil),
      GUEST_FUNCTION_AT(0x82170158, EnableGpuLocking),
      GUEST_FUNCTION_AT(0x82170208, DisableGpuLocking),
      GUEST_FUNCTION_AT(0x82169838, glMatrixMode),
      GUEST_FUNCTION_AT(0x821699D8, glLoadIdentity),
      GUEST_FUNCTION_AT(0x82169B20, glLoadTransposeMatrixf),
  };
  return functions;
}

std::span<GuestGlobalBase* const> RenderGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gGlDeviceGlobals,
      &gGlLayerState,
      &gGlVblankState,
      &kStartupClearDepth,
      &kResolveClearDepth,
      &kRecordedClearScale,
      &kColorScale,
      &kGlEpsilon,
      &kDegreesToRadians,
      &kSetupVertexShaderText,
      &kSetupPixelShaderText,
      &kSetupShaderEntryPoint,
      &kSetupVertexElements,
      &gLoadTransposeScratch,
      &gMultTransposeScratch,
      &gRotationScratch,
      &gFrustumScratch,
      &gOrthoScratch,
  };
  return globals;
}

}  // namespace korvend::render
