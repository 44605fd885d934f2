#include "platform/d3d/shader_constants.h"

#include "generated/default/guest_pointer.h"
#include "platform/d3d/backend.h"
#include "platform/runtime/logging.h"

#include <array>
#include <vector>

namespace korvend::d3d {
namespace {

bool RegisterRangeValid(uint32_t start, uint32_t count) {
  return count != 0 && start < kConstantRegisterCount && count <= kConstantRegisterCount - start;
}

// Host floats of `count` registers of big-endian guest floats.
std::vector<float> ReadRegisters(const be_f32* guest, uint32_t count) {
  std::vector<float> values(count * 4);
  for (uint32_t i = 0; i < values.size(); ++i) values[i] = guest[i].get();
  return values;
}

using ConstantCopy = be_f32[kConstantRegisterCount][4];

template <typename Send>
void SetConstantF(uint32_t handle, uint32_t start, uint32_t values, uint32_t count, const char* call,
                  ConstantCopy D3DDevice::*copy, Send send) {
  D3DDevice* device = CheckDevice(handle, call);
  if (device == nullptr) return;
  if (!RegisterRangeValid(start, count) || values == 0) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: registers {}..+{} from 0x{:08X} refused", call, start, count, values);
    return;
  }
  std::vector<float> host = ReadRegisters(GuestRecord<be_f32>(values), count);
  be_f32* registers = &(device->*copy)[start][0];
  for (uint32_t i = 0; i < host.size(); ++i) registers[i] = host[i];
  send(*device, DeviceBackend(*device), std::span<const float>(host));
}

}  // namespace

void FlushPendingConstantBlock(D3DDevice& device, D3DBackend& backend) {
  uint32_t address = device.pending_block_address.get();
  uint32_t count = device.pending_block_count.get();
  device.pending_block_address = 0;
  std::vector<float> host = ReadRegisters(GuestRecord<be_f32>(address), count);
  backend.SetShaderConstantBlock(device, device.pending_block_kind.get(), device.pending_block_start.get(),
                                 std::span<const float>(host));
}

void D3DSetVertexShaderConstantF(uint32_t device, uint32_t start, uint32_t values, uint32_t count) {
  SetConstantF(device, start, values, count, "D3DSetVertexShaderConstantF", &D3DDevice::vertex_constants,
               [start](D3DDevice& d, D3DBackend& b, std::span<const float> v) { b.SetVertexShaderConstantF(d, start, v); });
}

void D3DSetPixelShaderConstantF(uint32_t device, uint32_t start, uint32_t values, uint32_t count) {
  SetConstantF(device, start, values, count, "D3DSetPixelShaderConstantF", &D3DDevice::pixel_constants,
               [start](D3DDevice& d, D3DBackend& b, std::span<const float> v) { b.SetPixelShaderConstantF(d, start, v); });
}

uint32_t D3DSetShaderConstantBlock(uint32_t handle, uint32_t kind, uint32_t start, uint32_t count) {
  D3DDevice* device = CheckDevice(handle, "D3DSetShaderConstantBlock");
  if (device == nullptr) return 0;
  if ((kind != kShaderKindVertex && kind != kShaderKindPixel) || !RegisterRangeValid(start, count)) {
    VELA_LOG("d3d", spdlog::level::warn, "D3DSetShaderConstantBlock: kind {}, registers {}..+{} refused", kind, start,
             count);
    return 0;
  }
  // A block handed out before this one is complete now: send it first.
  if (device->pending_block_address.get() != 0) DeviceBackend(*device);
  uint32_t address = device->constant_stream.get();
  device->pending_block_kind = kind;
  device->pending_block_start = start;
  device->pending_block_count = count;
  device->pending_block_address = address;
  return address;
}

}  // namespace korvend::d3d
