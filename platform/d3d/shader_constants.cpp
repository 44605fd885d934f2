/*
 * Takes shader constants from guest memory to the backend as host floats, by two routes. The
 * direct setters convert at once, update the device's own copy and send. A block call only notes
 * kind, range and address in the device; the values are read when the backend is next fetched for
 * that device, after the caller has written them. One block at most is pending per device.
 */
#include "platform/d3d/shader_constants.h"

#include "generated/default/guest_pointer.h"
#include "platform/d3d/backend.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <array>
#include <span>

namespace korvend::d3d {
namespace {

// Subtracts rather than adding, because `start + count` could wrap: start 1 with count 0xFFFFFFFF
// would sum to 0 and look valid.
bool RegisterRangeValid(uint32_t start, uint32_t count) {
  return count != 0 && start < kConstantRegisterCount && count <= kConstantRegisterCount - start;
}

// Host floats of up to every register, read from big-endian guest floats
// on the stack: constants are sent before every draw.
class HostRegisters {
 public:
  // `size_` counts floats, so 2 registers give 8. Clamping before the multiplication keeps the
  // loop inside `values_` even for a count read back from the device record, which is not checked
  // again.
  HostRegisters(const be_f32* guest, uint32_t count) : size_(std::min(count, kConstantRegisterCount) * 4) {
    for (uint32_t i = 0; i < size_; ++i) values_[i] = guest[i].get();
  }
  uint32_t size() const { return size_; }
  float operator[](uint32_t i) const { return values_[i]; }
  std::span<const float> span() const { return {values_.data(), size_}; }

 private:
  std::array<float, kConstantRegisterCount * 4> values_;
  uint32_t size_;
};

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
  const HostRegisters host(GuestRecord<be_f32>(values), count);
  // Rows of four lie end to end, so one flat index runs on from register `start` through the
  // following ones.
  be_f32* registers = &(device->*copy)[start][0];
  for (uint32_t i = 0; i < host.size(); ++i) registers[i] = host[i];
  send(*device, DeviceBackend(*device), host.span());
}

}  // namespace

// Call only while a block is pending, as the address is not tested here. The device's own constant
// copies are left alone.
void FlushPendingConstantBlock(D3DDevice& device, D3DBackend& backend) {
  uint32_t address = device.pending_block_address.get();
  uint32_t count = device.pending_block_count.get();
  // Cleared before the backend call, so the block is no longer pending while it is being sent.
  device.pending_block_address = 0;
  const HostRegisters host(GuestRecord<be_f32>(address), count);
  backend.SetShaderConstantBlock(device, device.pending_block_kind.get(), device.pending_block_start.get(),
                                 host.span());
}

void D3DSetVertexShaderConstantF(uint32_t device, uint32_t start, uint32_t values, uint32_t count) {
  // The lambda captures `start` because `SetConstantF` hands it only the device, backend and
  // values.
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
  // The stream position is not advanced here, so two blocks can share an address; the earlier one
  // has to be read before the caller overwrites it.
  uint32_t address = device->constant_stream.get();
  device->pending_block_kind = kind;
  device->pending_block_start = start;
  device->pending_block_count = count;
  // A non-zero address is what marks a block as pending.
  device->pending_block_address = address;
  return address;
}

}  // namespace korvend::d3d
