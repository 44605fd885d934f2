#pragma once
// What the runtime's tests share: guest memory, the runtime's allocator over
// XPhysicalAlloc (as the title's XMemAlloc would serve it), a scratch page for
// arguments and out-parameters, and a device made fresh for each test.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/device.h"
#include "platform/d3d/storage.h"
#include "platform/d3d/vertex_declaration.h"
#include "platform/runtime/guest_memory.h"
#include "platform/xapi/physical_memory.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace korvend::d3d::test {

constexpr uint32_t kScratchAddress = 0x40010000;
constexpr uint32_t kScratchSize = 0x10000;
constexpr uint32_t kBackBufferWidth = 1280;
constexpr uint32_t kBackBufferHeight = 720;

inline uint32_t PhysicalAlloc(uint32_t size, uint32_t /*attributes*/) {
  return xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
}
inline void PhysicalFree(uint32_t block, uint32_t /*attributes*/) { xapi::XPhysicalFree(block); }

// Byte `offset` of the scratch area, as a guest address.
inline uint32_t Scratch(uint32_t offset = 0) { return kScratchAddress + offset; }

// Writes declaration elements at scratch `offset`, followed by the end
// element unless `end` is false; returns the address.
inline uint32_t WriteElements(uint32_t offset, std::initializer_list<D3DVertexElement> elements, bool end = true) {
  auto* out = GuestRecord<D3DVertexElementRecord>(Scratch(offset));
  for (const D3DVertexElement& e : elements) {
    *out = {};
    out->stream = static_cast<uint16_t>(e.stream);
    out->offset = static_cast<uint16_t>(e.offset);
    out->type = e.type;
    out->usage = static_cast<uint8_t>(e.usage);
    out->usage_index = static_cast<uint8_t>(e.usage_index);
    ++out;
  }
  if (end) {
    *out = {};
    out->stream = kElementEndStream;
    out->type = 0xFFFFFFFF;
  }
  return Scratch(offset);
}

class D3DTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    vela::GuestMemory::Reserve();
    vela::GuestMemory::Commit(kScratchAddress, kScratchSize, "d3d test scratch");
  }

  void SetUp() override {
    SetD3DAllocator({&PhysicalAlloc, &PhysicalFree});
    FailNextD3DCreations(0);
    device_ = CreateHardwareDevice();
    ASSERT_NE(device_, 0u);
  }

  void TearDown() override {
    SetD3DBackend(nullptr);
    FailNextD3DCreations(0);
  }

  // A type-1 device over a 1280 x 720 back buffer; 0 on failure.
  static uint32_t CreateHardwareDevice() {
    auto* parameters = GuestRecord<D3DPresentParameters>(Scratch(0xF000));
    *parameters = {};
    parameters->back_buffer_width = kBackBufferWidth;
    parameters->back_buffer_height = kBackBufferHeight;
    uint32_t out = Scratch(0xF100);
    *GuestRecord<be_u32>(out) = 0;
    if (D3DCreateDevice(0, kDeviceTypeHardware, 0, 4, Scratch(0xF000), out) != kD3DOk) return 0;
    return GuestRecord<be_u32>(out)->get();
  }

  D3DDevice& device() { return *GuestRecord<D3DDevice>(device_); }

  // Writes big-endian floats into the scratch area at `offset`; returns the address.
  static uint32_t WriteFloats(uint32_t offset, std::initializer_list<float> values) {
    auto* out = GuestRecord<be_f32>(Scratch(offset));
    for (float v : values) *out++ = v;
    return Scratch(offset);
  }

  uint32_t device_ = 0;
};

}  // namespace korvend::d3d::test
