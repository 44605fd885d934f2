#include "game/render/gl/graphics_alloc.h"

#include "game/render/gl/gl_device_state.h"
#include "generated/default/guest_call.h"

namespace korvend::render {

void SetGraphicsAllocHooks(uint32_t alloc_routine, uint32_t free_routine) {
  GlDeviceGlobals& globals = DeviceGlobals();
  if (alloc_routine != 0) globals.alloc_routine = alloc_routine;
  if (free_routine != 0) globals.free_routine = free_routine;
}

uint32_t GraphicsAlloc(uint32_t size) { return CallGuest<uint32_t>(DeviceGlobals().alloc_routine, size); }

void GraphicsFree(uint32_t block) {
  if (block != 0) CallGuest(DeviceGlobals().free_routine, block);
}

}  // namespace korvend::render
