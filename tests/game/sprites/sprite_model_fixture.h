#pragma once
// What the model-file tests share: the title image, a guest thread and the
// game heap (from the device fixture), and model files built by the sprite
// package writer copied into guest memory between guard bytes.

#include "game/sprites/sprite_model_records.h"
#include "generated/default/guest_pointer.h"
#include "platform/xapi/physical_memory.h"
#include "tests/game/render/gl/gl_device_fixture.h"
#include "tests/support/log_recorder.h"
#include "tools/sprite_package_writer.h"

#include <cstring>
#include <vector>

namespace korvend::sprites::test {

constexpr uint32_t kGuardBytes = 16;
constexpr uint8_t kGuard = 0xA5;

class SpriteModelFixture : public render::test::GlDeviceFixture {
 protected:
  void TearDown() override {
    for (uint32_t block : blocks_) xapi::XPhysicalFree(block);
    GlDeviceFixture::TearDown();
  }

  // The bytes in guest memory with guard bytes on both sides; their address.
  uint32_t Guest(const std::vector<uint8_t>& bytes) {
    uint32_t size = static_cast<uint32_t>(bytes.size());
    uint32_t block = xapi::XPhysicalAlloc(size + 2 * kGuardBytes, 0, 0, 0x20000404);
    blocks_.push_back(block);
    std::memset(GuestRecord<uint8_t>(block), kGuard, size + 2 * kGuardBytes);
    std::memcpy(GuestRecord<uint8_t>(block + kGuardBytes), bytes.data(), size);
    return block + kGuardBytes;
  }

  static std::vector<uint8_t> Bytes(uint32_t address, uint32_t size) {
    const uint8_t* host = GuestRecord<uint8_t>(address);
    return std::vector<uint8_t>(host, host + size);
  }
  static bool GuardsIntact(uint32_t data, uint32_t size) {
    for (uint32_t k = 0; k < kGuardBytes; ++k) {
      if (*GuestRecord<uint8_t>(data - 1 - k) != kGuard || *GuestRecord<uint8_t>(data + size + k) != kGuard) {
        return false;
      }
    }
    return true;
  }

  static SpriteModelHeader& Header(uint32_t data) { return *GuestRecord<SpriteModelHeader>(data); }
  static SpriteElement& Element(uint32_t address) { return *GuestRecord<SpriteElement>(address); }
  static SpritePart& Part(uint32_t address) { return *GuestRecord<SpritePart>(address); }
  static SpriteGroup& Group(uint32_t address) { return *GuestRecord<SpriteGroup>(address); }
  static uint32_t EntryOf(uint32_t table, uint32_t i) { return GuestRecord<be_u32>(table)[i]; }

  std::vector<uint32_t> blocks_;
  korvend::test::LogRecorder log_;
};

}  // namespace korvend::sprites::test
