/*
 * Gives five render-target entries an empty texture each by way of the GL layer and writes its
 * size, name and target into the entry. A nonzero texture_name marks an entry as done, so a
 * repeated start-up call makes nothing new and retries just the entries that got no name.
 */
#include "game/render/render_target_textures.h"

#include "game/render/gl/gl_texture_formats.h"
#include "game/render/gl/gl_texture_images.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/render_targets.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

namespace korvend::render {
namespace {

constexpr uint32_t kTexelBytes = 0x1401;  // GL_UNSIGNED_BYTE

}  // namespace

void MakeRenderTargetTexture(uint32_t index, uint32_t width, uint32_t height, uint32_t internal_format,
                             uint32_t format) {
  RenderTargetEntry& entry = gRenderTargets->entries[index];
  if (entry.texture_name != 0u) return;
  GuestStackScratch name_word(4);
  *name_word.as<be_u32>() = 0u;
  glGenTextures(1, name_word.address());
  const uint32_t name = *name_word.as<be_u32>();
  if (name == 0u) {
    VELA_LOG("render", spdlog::level::err, "render target {}: no texture name left for its {} x {} texture", index,
             width, height);
    return;
  }
  glBindTexture(kRenderTargetTextureTarget, name);
  // The last argument, a null pixel pointer, reserves storage without filling it.
  glTexImage2D(kRenderTargetTextureTarget, 0, internal_format, width, height, 0, format, kTexelBytes, 0);
  glBindTexture(kRenderTargetTextureTarget, 0);
  // The entry is filled in only once a name exists; sizes must fit 16 signed bits, so up to 32767.
  entry.width = static_cast<int16_t>(width);
  entry.height = static_cast<int16_t>(height);
  entry.texture_name = name;
  entry.texture_target = kRenderTargetTextureTarget;
  entry.bind_target = kRenderTargetTextureTarget;
}

void CreateRenderTargetTextures() {
  for (uint32_t index = kFirstBrightnessTarget; index < kFirstBrightnessTarget + 3; ++index) {
    MakeRenderTargetTexture(index, kBrightnessTargetSide, kBrightnessTargetSide, kGlRgba8, kGlRgba);
  }
  // Entries 18 and 19, each 256 x 1.
  for (uint32_t index : {kFirstDepthBlurTableTarget, kFirstDepthBlurTableTarget + 1}) {
    MakeRenderTargetTexture(index, kDepthBlurTableWidth, 1, kGlLuminance8, kGlLuminance);
  }
}

}  // namespace korvend::render
