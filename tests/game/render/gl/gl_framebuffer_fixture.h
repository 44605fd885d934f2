#pragma once
// What the frame-buffer tests share: a set-up device with a recorder, guest
// name arrays, texture records with storage to attach, and records built
// through the GL calls the game's render-target code makes.

#include "game/render/gl/gl_framebuffer_names.h"
#include "game/render/gl/gl_framebuffer_objects.h"
#include "game/render/gl/gl_framebuffer_surfaces.h"
#include "game/render/gl/gl_layer_state.h"
#include "game/render/gl/gl_texture_objects.h"
#include "platform/d3d/texture.h"
#include "tests/game/render/gl/gl_device_fixture.h"

#include <fmt/format.h>

#include <cstring>
#include <vector>

namespace korvend::render::test {

class GlFramebufferFixture : public GlDeviceFixture {
 protected:
  void SetUp() override {
    GlDeviceFixture::SetUp();
    TakeTexts();
  }

  static GlFramebufferState& block() { return FramebufferState(); }
  static GlFramebufferObject& record(uint32_t name) { return block().records[name - 1]; }
  static uint32_t Reference(uint32_t name) { return FramebufferRecordReference(&record(name)); }
  static uint32_t ColorSurface(uint32_t name) { return GuestPtrTo(&record(name).color.surface_header).address(); }
  static uint32_t DepthSurface(uint32_t name) { return GuestPtrTo(&record(name).depth.surface_header).address(); }

  // A zeroed guest array of `count` words.
  static uint32_t Words(uint32_t count) {
    uint32_t address = xapi::XPhysicalAlloc(count * 4, 0, 0, 0x20000404);
    std::memset(GuestRecord<uint8_t>(address), 0, count * 4);
    return address;
  }
  static std::vector<uint32_t> Read(uint32_t array, uint32_t count) {
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < count; ++i) out.push_back(GuestRecord<be_u32>(array)[i]);
    return out;
  }
  static std::vector<uint32_t> Gen(int32_t count) {
    uint32_t names = Words(static_cast<uint32_t>(count));
    glGenFramebuffersOES(count, names);
    return Read(names, static_cast<uint32_t>(count));
  }
  static void Delete(const std::vector<uint32_t>& names) {
    uint32_t array = Words(static_cast<uint32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) GuestRecord<be_u32>(array)[i] = names[i];
    glDeleteFramebuffersOES(static_cast<int32_t>(names.size()), array);
  }

  // Texture name `name` in use with a level 0 of width x height, backed by a
  // small runtime texture as the resolve destination.
  static void MakeTexture(uint32_t name, uint32_t width, uint32_t height, uint32_t format_code = 0x00000186) {
    GlTextureObject& texture = TextureState().records[name - 1];
    texture.flags = kTextureFlagInUse;
    texture.texture = d3d::D3DCreateTexture(16, 16, 1, 1, 0, 0x1A200006, 0, d3d::kResourceTypeTexture);
    texture.level_width[0] = width;
    texture.level_height[0] = height;
    texture.format_code = format_code;
  }
  static uint32_t TextureHandle(uint32_t name) { return TextureState().records[name - 1].texture; }

  // A frame buffer as the game's render-target code builds it: colour
  // texture `color` and, when not 0, depth texture `depth`, attached while
  // bound; left unbound.
  static uint32_t MakeFramebuffer(uint32_t color, uint32_t depth = 0) {
    uint32_t name = Gen(1)[0];
    glBindFramebufferOES(kGlFramebufferTarget, name);
    glFramebufferTexture2DOES(kGlFramebufferTarget, kGlColorAttachment0, kTextureTarget2D, color, 0);
    if (depth != 0) glFramebufferTexture2DOES(kGlFramebufferTarget, kGlDepthAttachment, kTextureTarget2D, depth, 0);
    glBindFramebufferOES(kGlFramebufferTarget, 0);
    return name;
  }

  // The recorder's texts of the calls below.
  static std::string SetTarget(uint32_t surface) {
    return fmt::format("SetRenderTarget(index=0, surface={})", d3d::FormatArgument(surface));
  }
  static std::string SetDepth(uint32_t surface) {
    return fmt::format("SetDepthStencilSurface(surface={})", d3d::FormatArgument(surface));
  }
  static std::string TileOrigin(float x, float y) {
    return fmt::format("SetShaderConstantBlock(kind=1, start=40, values=[({}, {}, 0, 0)])", x, y);
  }
  static std::string Flush(uint32_t mask) { return fmt::format("FlushRenderTargetState(tile_mask={})", mask); }
};

}  // namespace korvend::render::test
