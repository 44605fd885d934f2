#pragma once
// What the texture-object tests share: a set-up device with a recorder,
// guest arrays of names, and runtime textures to put into records.

#include "game/render/gl/gl_layer_state.h"
#include "game/render/gl/gl_texture_objects.h"
#include "platform/d3d/texture.h"
#include "tests/game/render/gl/gl_device_fixture.h"

#include <cstring>
#include <vector>

namespace korvend::render::test {

class GlTextureFixture : public GlDeviceFixture {
 protected:
  void SetUp() override {
    GlDeviceFixture::SetUp();
    TakeTexts();
  }

  static GlTextureState& block() { return TextureState(); }
  static GlTextureObject& record(uint32_t name) { return block().records[name - 1]; }
  static uint32_t Reference(uint32_t name) { return TextureRecordReference(&record(name)); }

  // Zeroed guest memory.
  static uint32_t Guest(uint32_t size) {
    uint32_t address = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
    std::memset(GuestRecord<uint8_t>(address), 0, size);
    return address;
  }

  static std::vector<uint32_t> Gen(int32_t count) {
    uint32_t names = Guest(static_cast<uint32_t>(count) * 4);
    glGenTextures(count, names);
    std::vector<uint32_t> out;
    for (int32_t i = 0; i < count; ++i) out.push_back(GuestRecord<be_u32>(names)[i]);
    return out;
  }

  static void Delete(const std::vector<uint32_t>& names) {
    uint32_t array = Guest(static_cast<uint32_t>(names.size()) * 4);
    for (size_t i = 0; i < names.size(); ++i) GuestRecord<be_u32>(array)[i] = names[i];
    glDeleteTextures(static_cast<int32_t>(names.size()), array);
  }

  // A 16 x 16 linear RGBA8 runtime texture of one level.
  static uint32_t MakeTexture() {
    return d3d::D3DCreateTexture(16, 16, 1, 1, 0, 0x1A200006, 0, d3d::kResourceTypeTexture);
  }

  static uint32_t SamplerTexture(uint32_t unit) { return device().samplers[unit].texture.get(); }
};

}  // namespace korvend::render::test
