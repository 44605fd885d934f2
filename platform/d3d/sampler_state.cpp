/*
 * Writes sampler state into the device record and passes each accepted change to the backend.
 * Every setter follows one path: check device and unit, store the value, set the unit's bit in
 * `dirty_fetch_constants`, call the backend. Texture binding adds a handle check and moves the
 * references between the old and new texture.
 */
#include "platform/d3d/sampler_state.h"

#include "generated/default/guest_pointer.h"
#include "platform/d3d/backend.h"
#include "platform/runtime/logging.h"

#include <bit>

namespace korvend::d3d {
namespace {

// The device and its sampler, or null (logged) for a bad device or unit.
[[gnu::always_inline]] inline D3DDevice* CheckSampler(uint32_t handle, uint32_t unit, const char* call) {
  D3DDevice* device = CheckDevice(handle, call);
  if (device == nullptr) return nullptr;
  // Must pass before `unit` is used, as it serves both as an array index and as a shift count.
  if (unit >= kSamplerCount) [[unlikely]] {
    VELA_LOG("d3d", spdlog::level::warn, "{}: sampler {} ignored", call, unit);
    return nullptr;
  }
  return device;
}

}  // namespace

// Generates one setter per plain word; `#Api` supplies the name for the log. The value is stored
// and forwarded without a range check. Unit 3, for example, sets dirty bit 0x8.
#define KORVEND_D3D_SAMPLER_WORD(Api, field, Call)                 \
  void Api(uint32_t handle, uint32_t unit, uint32_t value) {       \
    D3DDevice* device = CheckSampler(handle, unit, #Api);          \
    if (device == nullptr) return;                                 \
    device->samplers[unit].field = value;                          \
    device->dirty_fetch_constants |= 1u << unit;                   \
    DeviceBackend(*device).Call(*device, unit, value);             \
  }

KORVEND_D3D_SAMPLER_WORD(D3DSetSamplerMinFilter, min_filter, SetSamplerMinFilter)
KORVEND_D3D_SAMPLER_WORD(D3DSetSamplerMagFilter, mag_filter, SetSamplerMagFilter)
KORVEND_D3D_SAMPLER_WORD(D3DSetSamplerMipFilter, mip_filter, SetSamplerMipFilter)
KORVEND_D3D_SAMPLER_WORD(D3DSetSamplerMaxAnisotropy, max_anisotropy, SetSamplerMaxAnisotropy)
KORVEND_D3D_SAMPLER_WORD(D3DSetSamplerMaxMipLevel, max_mip_level, SetSamplerMaxMipLevel)
KORVEND_D3D_SAMPLER_WORD(D3DSetSamplerMinMipLevel, min_mip_level, SetSamplerMinMipLevel)
KORVEND_D3D_SAMPLER_WORD(D3DSetSamplerAddressU, address_u, SetSamplerAddressU)
KORVEND_D3D_SAMPLER_WORD(D3DSetSamplerAddressV, address_v, SetSamplerAddressV)
KORVEND_D3D_SAMPLER_WORD(D3DSetSamplerAddressW, address_w, SetSamplerAddressW)
KORVEND_D3D_SAMPLER_WORD(D3DSetSamplerBorderSelect, border_select, SetSamplerBorderSelect)
KORVEND_D3D_SAMPLER_WORD(D3DSetSamplerFixedBits, fixed_bits, SetSamplerFixedBits)

#undef KORVEND_D3D_SAMPLER_WORD

void D3DSetSamplerMipLodBias(uint32_t handle, uint32_t unit, uint32_t bias_bits) {
  D3DDevice* device = CheckSampler(handle, unit, "D3DSetSamplerMipLodBias");
  if (device == nullptr) return;
  // The record keeps the raw bits while the backend gets the float they encode: 0xBF000000 is
  // stored as is and sent as -0.5.
  device->samplers[unit].mip_lod_bias = bias_bits;
  device->dirty_fetch_constants |= 1u << unit;
  DeviceBackend(*device).SetSamplerMipLodBias(*device, unit, std::bit_cast<float>(bias_bits));
}

void D3DSetTexture(uint32_t handle, uint32_t unit, uint32_t texture) {
  D3DDevice* device = CheckSampler(handle, unit, "D3DSetTexture");
  if (device == nullptr) return;
  // 0 skips the check because it unbinds the unit. A refused handle leaves the previous texture
  // bound.
  if (texture != 0 && !IsTextureOrHeader(texture)) {
    LogBadHandle(texture, "texture", "D3DSetTexture");
    return;
  }
  // If this binding held the old texture's last reference, the backend hears of its destruction
  // here, before `SetTexture` names the new one. Rebinding the same texture changes no count but
  // still marks the unit dirty and calls the backend.
  ReplaceBinding(device->samplers[unit].texture, texture);
  device->dirty_fetch_constants |= 1u << unit;
  DeviceBackend(*device).SetTexture(*device, unit, texture);
}

uint32_t D3DGetTexture(uint32_t handle, uint32_t unit) {
  D3DDevice* device = CheckDevice(handle, "D3DGetTexture");
  if (device == nullptr) return 0;
  if (unit >= kSamplerCount) {
    VELA_LOG("d3d", spdlog::level::warn, "D3DGetTexture: sampler {} ignored", unit);
    return 0;
  }
  uint32_t texture = device->samplers[unit].texture.get();
  // The caller owns this reference and must release it; for 0 or a bare header none is taken.
  HoldReference(texture);
  return texture;
}

}  // namespace korvend::d3d
