/*
 * Fills the block with 32 x 15 = 480 state buffers, all made on one device that is read once.
 */
#include "game/render/gl/gl_state_buffer_sets.h"

#include "game/render/gl/gl_device_state.h"
#include "generated/default/guest_pointer.h"
#include "platform/d3d/state_buffer.h"

namespace korvend::render {
namespace {

constexpr uint32_t kStateBufferKind = 9;

}  // namespace

void CreateStateBufferSets(uint32_t block) {
  auto& sets = GuestRecord<GlStateBufferSets>(block)->sets;
  uint32_t device = CurrentDevice();
  for (auto& set : sets) {
    // Made outside the loop, whose k would be 0 here, so buffers 0 and 1 both ask for 1.
    set[0] = d3d::D3DCreateStateBuffer(device, kStateBufferKind, 1);
    for (uint32_t k = 1; k < kGlStateBuffersPerSet; ++k) {
      set[k] = d3d::D3DCreateStateBuffer(device, kStateBufferKind, k);
    }
  }
}

}  // namespace korvend::render
