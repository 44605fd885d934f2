/*
 * Routes the GL layer's allocations through two guest routines held in the device globals, so the
 * hooks must be set before the first allocation.
 */
#include "game/render/gl/graphics_alloc.h"

#include "game/memory/xmem_alloc.h"
#include "game/render/gl/gl_device_state.h"
#include "generated/default/guest_call.h"

#include <algorithm>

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

uint32_t GraphicsRealloc(uint32_t block, uint32_t old_size, uint32_t size) {
  // Tested before the size, so a null block with size 0 still calls the allocation routine.
  if (block == 0) return GraphicsAlloc(size);
  if (size == 0) {
    GraphicsFree(block);
    return 0;
  }
  // The old block is freed only after the copy. Shrinking from 64 to 16 bytes copies 16.
  uint32_t moved = GraphicsAlloc(size);
  if (moved == 0) return 0;
  core::CopyMemoryAuto(moved, block, std::min(old_size, size));
  GraphicsFree(block);
  return moved;
}

}  // namespace korvend::render
