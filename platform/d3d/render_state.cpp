/*
 * Keeps the device's render state and forwards changes to its backend. A setter checks the handle
 * and its input, stores the value in the device's record, brings any derived state up to date and
 * only then calls the backend, so the backend never sees a stale derived value. Two values are
 * derived: the effective scissor, from rectangle, viewport and test switch, and the depth-offset
 * switch, from the two biases. Refused input leaves the stored state as it was.
 */
#include "platform/d3d/render_state.h"

#include "generated/default/guest_pointer.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/device_word_setter.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <bit>

namespace korvend::d3d {
namespace {

D3DRect ToHost(const D3DRectRecord& r) { return {r.left.get(), r.top.get(), r.right.get(), r.bottom.get()}; }

D3DViewport ToHost(const D3DViewportRecord& v) {
  return {v.x.get(), v.y.get(), v.width.get(), v.height.get(), v.min_z.get(), v.max_z.get()};
}

// The rectangle as set, cut to the viewport while the test is on; an empty
// cut keeps its corner and has no size.
void UpdateEffectiveScissor(D3DRenderStateRecord& render) {
  // With the test off, the rectangle passes through uncut. With it on and a viewport spanning 100
  // to 300 across, a rectangle from 50 to 200 becomes 100 to 200, and one from 50 to 90 becomes
  // 100 to 100, which has no width.
  D3DRect rect = ToHost(render.scissor_rect);
  if (render.scissor_test_enable.get() != 0) {
    D3DViewport v = ToHost(render.viewport);
    // Added in 64 bits, since position plus size may not fit in 32 and a wrapped edge would put
    // the upper bound of the clamp below the lower one.
    int64_t right = static_cast<int64_t>(v.x) + v.width;
    int64_t bottom = static_cast<int64_t>(v.y) + v.height;
    // Left and top have to be cut first: they are the lower bounds for right and bottom, which
    // keeps the size from turning negative even when the given rectangle is inverted.
    rect.left = static_cast<int32_t>(std::clamp<int64_t>(rect.left, v.x, right));
    rect.top = static_cast<int32_t>(std::clamp<int64_t>(rect.top, v.y, bottom));
    rect.right = static_cast<int32_t>(std::clamp<int64_t>(rect.right, rect.left, right));
    rect.bottom = static_cast<int32_t>(std::clamp<int64_t>(rect.bottom, rect.top, bottom));
  }
  render.scissor_effective = {rect.left, rect.top, rect.right, rect.bottom};
}

// Works on the float bits: the shift drops the sign, so 0x80000000 becomes 0, while 0x3F800000
// (1.0) leaves 0x7F000000. Both biases are looked at on each change, so setting one to zero does
// not switch the offset off while the other is still in use.
void UpdateDepthOffsetEnable(D3DRenderStateRecord& render) {
  // -0.0 switches off as well as 0.0.
  bool on = (render.slope_scale_depth_bias.get() << 1) != 0 || (render.depth_bias.get() << 1) != 0;
  render.depth_offset_enable = on ? 1u : 0u;
}

}  // namespace

// A setter of a float state that arrives as its bits.
#define KORVEND_D3D_FLOAT_STATE(Api, field, Call)                  \
  void Api(uint32_t handle, uint32_t bits) {                       \
    D3DDevice* device = CheckDevice(handle, #Api);                 \
    if (device == nullptr) return;                                 \
    device->render.field = bits;                                   \
    DeviceBackend(*device).Call(*device, std::bit_cast<float>(bits)); \
  }

// The word setters name their field by its path from the device, while the float setters give only
// the name within render. Float states are stored as the bits that arrived and converted just for
// the backend: 0x3F800000 is stored unchanged and passed on as 1.0.
KORVEND_D3D_DEVICE_WORD(D3DSetAlphaTestEnable, render.alpha_test_enable, SetAlphaTestEnable)
KORVEND_D3D_DEVICE_WORD(D3DSetAlphaFunc, render.alpha_func, SetAlphaFunc)
KORVEND_D3D_DEVICE_WORD(D3DSetAlphaRef, render.alpha_ref, SetAlphaRef)
KORVEND_D3D_DEVICE_WORD(D3DSetBlendFactor, render.blend_factor, SetBlendFactor)
KORVEND_D3D_DEVICE_WORD(D3DSetColorWriteEnable, render.color_write_enable, SetColorWriteEnable)
KORVEND_D3D_DEVICE_WORD(D3DSetZEnable, render.z_enable, SetZEnable)
KORVEND_D3D_DEVICE_WORD(D3DSetZFunc, render.z_func, SetZFunc)
KORVEND_D3D_DEVICE_WORD(D3DSetZWriteEnable, render.z_write_enable, SetZWriteEnable)
KORVEND_D3D_DEVICE_WORD(D3DSetCullMode, render.cull_mode, SetCullMode)
KORVEND_D3D_DEVICE_WORD(D3DSetFillMode, render.fill_mode, SetFillMode)
KORVEND_D3D_DEVICE_WORD(D3DSetPointSpriteEnable, render.point_sprite_enable, SetPointSpriteEnable)
KORVEND_D3D_FLOAT_STATE(D3DSetPointSize, point_size, SetPointSize)
KORVEND_D3D_FLOAT_STATE(D3DSetPointSizeMin, point_size_min, SetPointSizeMin)
KORVEND_D3D_FLOAT_STATE(D3DSetPointSizeMax, point_size_max, SetPointSizeMax)

#undef KORVEND_D3D_FLOAT_STATE

void D3DSetBlendState(uint32_t handle, uint32_t target, uint32_t control) {
  D3DDevice* device = CheckDevice(handle, "D3DSetBlendState");
  if (device == nullptr) return;
  // Checked before the store, because the target indexes the blend_state array directly and a
  // larger value would write past its end.
  if (target >= kRenderTargetCount) [[unlikely]] {
    VELA_LOG("d3d", spdlog::level::warn, "D3DSetBlendState: render target {} ignored", target);
    return;
  }
  device->render.blend_state[target] = control;
  DeviceBackend(*device).SetBlendState(*device, target, control);
}

void D3DSetSlopeScaleDepthBias(uint32_t handle, uint32_t factor_bits) {
  D3DDevice* device = CheckDevice(handle, "D3DSetSlopeScaleDepthBias");
  if (device == nullptr) return;
  device->render.slope_scale_depth_bias = factor_bits;
  // Has to follow the store of the new bias, as it reads both biases back from the record.
  UpdateDepthOffsetEnable(device->render);
  DeviceBackend(*device).SetSlopeScaleDepthBias(*device, std::bit_cast<float>(factor_bits));
}

void D3DSetDepthBias(uint32_t handle, uint32_t units_bits) {
  D3DDevice* device = CheckDevice(handle, "D3DSetDepthBias");
  if (device == nullptr) return;
  device->render.depth_bias = units_bits;
  UpdateDepthOffsetEnable(device->render);
  DeviceBackend(*device).SetDepthBias(*device, std::bit_cast<float>(units_bits));
}

void D3DSetScissorTestEnable(uint32_t handle, uint32_t enable) {
  D3DDevice* device = CheckDevice(handle, "D3DSetScissorTestEnable");
  if (device == nullptr) return;
  device->render.scissor_test_enable = enable;
  UpdateEffectiveScissor(device->render);
  // The effective rectangle goes along because the switch alone changes it: turning the test off
  // brings back the full rectangle as set, turning it on cuts it to the current viewport.
  DeviceBackend(*device).SetScissorTestEnable(*device, enable, ToHost(device->render.scissor_effective));
}

void D3DSetScissorRect(uint32_t handle, uint32_t rect) {
  D3DDevice* device = CheckDevice(handle, "D3DSetScissorRect");
  if (device == nullptr) return;
  if (rect == 0) {
    VELA_LOG("d3d", spdlog::level::warn, "D3DSetScissorRect: null rectangle ignored");
    return;
  }
  // The rectangle is copied and kept uncut, so a later change of viewport can cut it afresh. A
  // rectangle 1280 wide under a viewport 640 wide has an effective width of 640, and gets its 1280
  // back once the viewport grows, without being set again.
  device->render.scissor_rect = *GuestRecord<D3DRectRecord>(rect);
  UpdateEffectiveScissor(device->render);
  DeviceBackend(*device).SetScissorRect(*device, ToHost(device->render.scissor_rect),
                                        ToHost(device->render.scissor_effective));
}

void D3DSetViewport(uint32_t handle, uint32_t viewport) {
  D3DDevice* device = CheckDevice(handle, "D3DSetViewport");
  if (device == nullptr) return;
  const D3DViewportRecord* given = viewport ? GuestRecord<D3DViewportRecord>(viewport) : nullptr;
  // The null test comes first, as the size can only be read from a real record. A refused viewport
  // leaves the previous one and its scissor in force.
  if (given == nullptr || given->width.get() == 0 || given->height.get() == 0) {
    VELA_LOG("d3d", spdlog::level::warn, "D3DSetViewport: viewport 0x{:08X} without an area ignored", viewport);
    return;
  }
  device->render.viewport = *given;
  // A new viewport moves the bounds of the scissor, so the cut is made again here and passed on
  // with the viewport, although the title set no new rectangle.
  UpdateEffectiveScissor(device->render);
  DeviceBackend(*device).SetViewport(*device, ToHost(device->render.viewport),
                                     ToHost(device->render.scissor_effective));
}

}  // namespace korvend::d3d
