/*
 * Creates the device record, gives it its starting render state, and releases what its bindings
 * hold. Creation checks the arguments, builds the record with its constant storage and fills in
 * the state before it writes the handle out and tells the resource backend. The setters at the end
 * each store one word in the record and pass the same value to the device's backend.
 */
#include "platform/d3d/device.h"

#include "generated/default/guest_pointer.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/device_word_setter.h"
#include "platform/d3d/storage.h"
#include "platform/runtime/logging.h"

#include <bit>

namespace korvend::d3d {
namespace {

constexpr uint32_t kOneBits = 0x3F800000;  // 1.0f
constexpr uint32_t kCompareAlways = 7;
constexpr uint32_t kCompareLessEqual = 3;
constexpr uint32_t kBlendOff = 0x10001;
constexpr uint32_t kAllColorChannels = 0xF;

void SetInitialState(D3DDevice& device, uint32_t width, uint32_t height) {
  D3DRenderStateRecord& render = device.render;
  render.alpha_func = kCompareAlways;
  for (be_u32& blend : render.blend_state) blend = kBlendOff;
  render.color_write_enable = kAllColorChannels;
  render.z_enable = 1;
  render.z_func = kCompareLessEqual;
  render.z_write_enable = 1;
  // The point sizes are integer words holding float bits, so they take the bit pattern;
  // viewport.max_z is a float field and takes 1.0f itself.
  render.point_size = kOneBits;
  render.point_size_min = kOneBits;
  render.point_size_max = kOneBits;
  render.viewport.width = width;
  render.viewport.height = height;
  render.viewport.max_z = 1.0f;
  D3DRectRecord whole{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
  render.scissor_rect = whole;
  // The viewport covers the same area, so intersecting the two changes nothing yet.
  render.scissor_effective = whole;
  for (D3DSamplerRecord& sampler : device.samplers) sampler.max_anisotropy = 1;
}

D3DDevice* CreateDeviceRecord(uint32_t device_type, uint32_t behaviour_flags) {
  uint32_t address = CreateResourceRecord(ResourceKind::kDevice, sizeof(D3DDevice), "D3DCreateDevice");
  if (address == 0) return nullptr;
  // The record already exists here, so a failure has to discard it before returning.
  if (!AttachResourceStorage(address, kConstantBlockBytes, "D3DCreateDevice")) {
    DiscardResourceRecord(address);
    return nullptr;
  }
  auto* device = GuestRecord<D3DDevice>(address);
  device->device_type = device_type;
  device->behaviour_flags = behaviour_flags;
  // One bit stands for four registers, so 64 set bits select the device's own copy for all 256.
  device->vertex_constant_mask = ~0ull;
  device->pixel_constant_mask = ~0ull;
  device->constant_stream = device->header.storage_address.get();
  return device;
}

}  // namespace

int32_t D3DCreateDevice(uint32_t adapter, uint32_t device_type, uint32_t /*focus_window*/, uint32_t behaviour_flags,
                        uint32_t present_parameters, uint32_t out_device) {
  bool hardware = device_type == kDeviceTypeHardware && present_parameters != 0;
  bool recording = device_type == kDeviceTypeRecording;
  // Hardware without present parameters is refused like an unknown type. Nothing is written to
  // out_device on this path.
  if (out_device == 0 || adapter != 0 || !(hardware || recording)) {
    VELA_LOG("d3d", spdlog::level::warn,
             "D3DCreateDevice: refused adapter {}, type {}, present parameters 0x{:08X}, out 0x{:08X}", adapter,
             device_type, present_parameters, out_device);
    return kD3DErrorInvalidCall;
  }
  D3DDevice* device = CreateDeviceRecord(device_type, behaviour_flags);
  if (device == nullptr) return kD3DErrorOutOfVideoMemory;
  if (hardware) {
    auto* parameters = GuestRecord<D3DPresentParameters>(present_parameters);
    SetInitialState(*device, parameters->back_buffer_width, parameters->back_buffer_height);
  } else {
    // A recording device has no back buffer to take a size from, so its viewport and scissor start
    // empty.
    SetInitialState(*device, 0, 0);
  }
  uint32_t handle = GuestPtrTo(device).address();
  *GuestRecord<be_u32>(out_device) = handle;
  ResourceBackend().ResourceCreated(static_cast<uint32_t>(ResourceKind::kDevice), handle);
  return kD3DOk;
}

// A new field that holds a counted handle must be added here as well, or its reference outlasts
// the device. fvf is a plain value and needs no release.
void ReleaseDeviceBindings(D3DDevice& device) {
  for (be_u32& target : device.render_targets) ReplaceBinding(target, 0);
  ReplaceBinding(device.depth_stencil, 0);
  ReplaceBinding(device.vertex_declaration, 0);
  ReplaceBinding(device.index_buffer, 0);
  ReplaceBinding(device.vertex_shader, 0);
  ReplaceBinding(device.pixel_shader, 0);
  for (D3DStreamBinding& stream : device.streams) ReplaceBinding(stream.buffer, 0);
  for (D3DSamplerRecord& sampler : device.samplers) ReplaceBinding(sampler.texture, 0);
}

KORVEND_D3D_DEVICE_WORD(D3DStoreDeviceSetting, stored_setting, StoreDeviceSetting)
KORVEND_D3D_DEVICE_WORD(D3DSetDeviceSettingBits, setting_bits, SetDeviceSettingBits)
KORVEND_D3D_DEVICE_WORD(D3DSetDeviceFlagBit, flag_bit_setting, SetDeviceFlagBit)

}  // namespace korvend::d3d
