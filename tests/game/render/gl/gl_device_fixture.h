#pragma once
// What the frame-cycle tests share: the title image, a guest thread, the
// runtime's allocator over XPhysicalAlloc, a recorder as the backend and a
// device set up by InitGraphicsDevice; the blank source stays stopped unless
// a test steps it.

#include "game/memory/memory_hooks.h"
#include "game/core/system_state.h"
#include "game/render/gl/gl_device_setup.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_layer_state.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/device.h"
#include "platform/d3d/recorder.h"
#include "platform/d3d/storage.h"
#include "platform/xapi/performance_counter.h"
#include "platform/xapi/physical_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace korvend::render::test {

// The device's storage lives as long as the program; the blocks it still holds
// are given back after each test so a whole test program fits the physical
// memory.
inline std::set<uint32_t>& LiveDeviceBlocks() {
  static std::set<uint32_t> blocks;
  return blocks;
}
inline uint32_t PhysicalAlloc(uint32_t size, uint32_t /*attributes*/) {
  uint32_t block = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
  if (block != 0) LiveDeviceBlocks().insert(block);
  return block;
}
inline void PhysicalFree(uint32_t block, uint32_t /*attributes*/) {
  LiveDeviceBlocks().erase(block);
  xapi::XPhysicalFree(block);
}
inline void FreeLiveDeviceBlocks() {
  for (uint32_t block : LiveDeviceBlocks()) xapi::XPhysicalFree(block);
  LiveDeviceBlocks().clear();
}

class GlDeviceFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }

  void SetUp() override {
    core::gSystemState->ticks_per_microsecond = xapi::kPerformanceFrequency / 1'000'000;
    d3d::SetD3DAllocator({&PhysicalAlloc, &PhysicalFree});
    // The matrix stacks come from the game heap, as the memory start-up arranges.
    core::InitMemoryHooks();
    d3d::FailNextD3DCreations(0);
    d3d::SetD3DBackend(&recorder_);
    ASSERT_EQ(InitGraphicsDevice(), 1u);
  }
  // The device's blocks go back, and with them the device: the GL layer is
  // left as before its set-up (device words clear, context record zeroed), so
  // that no later test reaches the gone device or its records through it.
  void TearDown() override {
    d3d::SetD3DBackend(nullptr);
    d3d::FailNextD3DCreations(0);
    FreeLiveDeviceBlocks();
    DeviceGlobals().current_device = 0u;
    DeviceGlobals().parked_device = 0u;
    DeviceGlobals().secondary_device = 0u;
    std::memset(static_cast<void*>(gGlLayerState.get()), 0, sizeof(GlLayerState));
  }

  static GlDeviceState& state() { return DeviceState(); }
  static d3d::D3DDevice& device() { return *GuestRecord<d3d::D3DDevice>(CurrentDevice()); }
  // The recorded texts since the last call, which forgets them.
  std::vector<std::string> TakeTexts() {
    std::vector<std::string> texts = recorder_.Texts();
    recorder_.Clear();
    return texts;
  }

  GuestThreadContext thread_;
  d3d::D3DRecorder recorder_;
};

}  // namespace korvend::render::test
