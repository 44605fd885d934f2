/*
 * Manages the GL objects behind one off-screen target: a frame buffer with a colour texture and,
 * if asked for, a depth texture. A record is constructed first, then given its GL objects, after
 * which it can be bound and unbound around drawing. Releasing the GL objects and deleting the
 * record are separate steps. The record holds the GL names, the creation values and the viewport
 * to return to, so binding and unbinding must come in pairs.
 */
#include "game/screen_effects/render_target.h"

#include <cstddef>
#include <cstring>

#include "game/memory/memory_api.h"
#include "game/render/gl/gl_attrib_stack.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_framebuffer_names.h"
#include "game/render/gl/gl_framebuffer_objects.h"
#include "game/render/gl/gl_framebuffer_surfaces.h"
#include "game/render/gl/gl_state_queries.h"
#include "game/render/gl/gl_texture_formats.h"
#include "game/render/gl/gl_texture_images.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_parameters.h"
#include "game/render/gl/gl_viewport_state.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

namespace korvend::screen_effects {
namespace {

using namespace render;  // the GL layer

constexpr uint32_t kGlUnsignedByte = 0x1401;
constexpr uint32_t kGlAlpha = 0x1906;
constexpr uint32_t kGlLuminance = 0x1909;
constexpr uint32_t kGlRgba = 0x1908;
constexpr uint32_t kGlDepthStencil = 0x84F9;
constexpr uint32_t kGlUnsignedInt248 = 0x84FA;
constexpr uint32_t kGlUnsignedShort4444Rev = 0x8365;
constexpr uint32_t kGlDepthTextureMode = 0x884B;
constexpr int32_t kDepthBits16 = 16;

struct PixelLayout {
  uint32_t format;
  uint32_t type;
};

// Gives the pixel format and type that go with an internal format in glTexImage2D. Formats not
// listed, RGBA8 among them, are treated as four unsigned bytes.
PixelLayout ColorLayout(uint32_t color_format) {
  switch (color_format) {
    case kGlRgba4:
      return {kGlRgba, kGlUnsignedShort4444Rev};
    case kGlAlpha8:
      return {kGlAlpha, kGlUnsignedByte};
    case kGlLuminance8:
      return {kGlLuminance, kGlUnsignedByte};
    case kGlDepthComponent24:
      return {kGlDepthStencil, kGlUnsignedInt248};
    default:
      return {kGlRgba, kGlUnsignedByte};
  }
}

RenderTarget& At(uint32_t object) { return *GuestRecord<RenderTarget>(object); }
// The guest address of a field, for the GL calls that write names there.
#define FIELD_ADDRESS(object, field) ((object) + static_cast<uint32_t>(offsetof(RenderTarget, field)))

void MakeTexture(uint32_t name_address, uint32_t target, uint32_t internal_format, int32_t width, int32_t height,
                 PixelLayout layout) {
  glGenTextures(1, name_address);
  // GL writes the name into the guest record, so it is read back from there in big-endian form.
  const uint32_t name = *GuestRecord<be_u32>(name_address);
  glBindTexture(target, name);
  // The null pixel address reserves storage without filling it; the contents are undefined until
  // something is drawn or copied in. The texture stays bound on return.
  glTexImage2D(target, 0, internal_format, static_cast<uint32_t>(width), static_cast<uint32_t>(height), 0,
               layout.format, layout.type, 0);
}

}  // namespace

GuestClassTable<1> kRenderTargetClass{"kRenderTargetClass", PinnedAt{0x8201A750}, {GuestSlot<&DeleteRenderTarget>()}};

void ConstructRenderTarget(uint32_t object) {
  RenderTarget& target = At(object);
  // The viewport is carried across the clearing, so those four words keep what the memory held
  // before, while every other field starts at zero. The class table is written last because the
  // memset would wipe it.
  be_i32 viewport[4];
  std::memcpy(viewport, target.saved_viewport, sizeof(viewport));
  std::memset(static_cast<void*>(&target), 0, sizeof(RenderTarget));
  std::memcpy(target.saved_viewport, viewport, sizeof(viewport));
  target.class_table = kRenderTargetClass.address();
}

// Frees no GL objects. ReleaseRenderTargetObject has to run before the record goes, or the names
// in it are lost.
void DestructRenderTarget(uint32_t object) { At(object).class_table = kRenderTargetClass.address(); }

uint32_t DeleteRenderTarget(uint32_t object, uint32_t flags) {
  DestructRenderTarget(object);
  // Bit 0 asks for the memory to be freed too. The address is returned either way, and after
  // freeing it must not be dereferenced.
  if ((flags & 1u) != 0u) core::OperatorDelete(object);
  return object;
}

// Returns the colour texture's name. Names already in the record are overwritten without being
// deleted, so a target in use has to be released before it is created again.
uint32_t CreateRenderTargetObject(uint32_t object, int32_t width, int32_t height, uint32_t color_format,
                                  int32_t depth_bits, int32_t stencil_bits, int32_t creation_word,
                                  uint32_t texture_target) {
  RenderTarget& target = At(object);
  // The GL layer's attribute stack does not take texturing enables back:
  // the target's is put back by hand before the pop.
  const bool texturing = glIsEnabled(texture_target) != 0u;
  glPushAttrib(kGlEnableBit);
  glEnable(texture_target);
  glGenFramebuffersOES(1, FIELD_ADDRESS(object, framebuffer));
  // The attachments and the status check below act on the bound frame buffer, so this must precede
  // them.
  glBindFramebufferOES(kGlFramebufferTarget, target.framebuffer);
  MakeTexture(FIELD_ADDRESS(object, color_texture), texture_target, color_format, width, height,
              ColorLayout(color_format));
  glFramebufferTexture2DOES(kGlFramebufferTarget, kGlColorAttachment0, texture_target, target.color_texture, 0);
  // Zero means no depth texture, 16 selects a 16-bit one, and any other value gives 24 bits.
  if (depth_bits != 0) {
    const bool short_depth = depth_bits == kDepthBits16;
    MakeTexture(FIELD_ADDRESS(object, depth_texture), texture_target,
                short_depth ? kGlDepthComponent16 : kGlDepthComponent24, width, height,
                {kGlDepthStencil, short_depth ? kGlUnsignedShort : kGlUnsignedInt248});
    // Makes a sample of the depth texture return the depth in its colour channels, where a program
    // can read it as red.
    glTexParameteri(texture_target, kGlDepthTextureMode, static_cast<int32_t>(kGlLuminance));
    glFramebufferTexture2DOES(kGlFramebufferTarget, kGlDepthAttachment, texture_target, target.depth_texture, 0);
  }
  const uint32_t status = glCheckFramebufferStatusOES(kGlFramebufferTarget);
  // An incomplete frame buffer is only logged: the fields are still filled in and the texture name
  // is returned as usual.
  if (status != kGlFramebufferComplete) {
    VELA_LOG("render", spdlog::level::warn,
             "render target {:#x}: frame buffer {} of {} x {} (format {:#x}, depth {}) is incomplete: status {:#x}",
             object, uint32_t{target.framebuffer}, width, height, color_format, depth_bits, status);
  }
  // Binds the default frame buffer and not the one bound on entry, so a caller in the middle of
  // drawing to another target must bind that again.
  glBindFramebufferOES(kGlFramebufferTarget, 0);
  if (!texturing) glDisable(texture_target);
  glPopAttrib();
  target.width = width;
  target.height = height;
  target.color_format = color_format;
  // Kept for the release, which decides from the stored depth and stencil bits which names to
  // delete.
  target.depth_bits = depth_bits;
  target.stencil_bits = stencil_bits;
  target.creation_word = creation_word;
  target.texture_target = texture_target;
  return target.color_texture;
}

// The names stay in the record afterwards. A second call would delete the same numbers again,
// which GL may have given to other objects by then.
void ReleaseRenderTargetObject(uint32_t object) {
  RenderTarget& target = At(object);
  glDeleteFramebuffersOES(1, FIELD_ADDRESS(object, framebuffer));
  glDeleteTextures(1, FIELD_ADDRESS(object, color_texture));
  if (target.depth_bits != 0) glDeleteTextures(1, FIELD_ADDRESS(object, depth_texture));
  if (target.stencil_bits != 0) glDeleteRenderbuffersOES(1, FIELD_ADDRESS(object, renderbuffer));
}

void SetRenderTargetSurfaceOptions(uint32_t object, int32_t width, int32_t height, uint32_t options) {
  glRenderbufferStorageOES(At(object).framebuffer, width, height, options);
}

void BindRenderTargetObject(uint32_t object) {
  RenderTarget& target = At(object);
  // The old viewport must be read before glViewport replaces it. There is one save slot per
  // target, so binding the same target twice in a row would save its own viewport and lose the
  // outer one.
  glGetIntegerv(kGlViewport, GuestPtr<be_i32>(FIELD_ADDRESS(object, saved_viewport)));
  glBindFramebufferOES(kGlFramebufferTarget, target.framebuffer);
  glViewport(0, 0, target.width, target.height);
}

void UnbindRenderTargetObject(uint32_t object) {
  const RenderTarget& target = At(object);
  glBindFramebufferOES(kGlFramebufferTarget, 0);
  // Valid only after a bind of the same target, which filled these four values.
  glViewport(target.saved_viewport[0], target.saved_viewport[1], target.saved_viewport[2], target.saved_viewport[3]);
}

}  // namespace korvend::screen_effects
