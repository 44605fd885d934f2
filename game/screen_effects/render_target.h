#pragma once
// The render-target object: a frame buffer with a colour texture and, when
// it has depth bits, a depth texture, plus the viewport that was current
// when it was last bound. It is a guest class with one slot, the deleting
// destructor; construction and destruction touch no GL object.

#include <cstdint>

#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/record_layout.h"

namespace korvend::screen_effects {

struct RenderTarget {
  be_u32 class_table;
  be_i32 width;
  be_i32 height;
  be_u32 color_format;   // internal format of the colour texture
  be_i32 depth_bits;     // 0 none, 16 a 16-bit depth texture, else 24-bit depth-stencil
  be_i32 stencil_bits;   // non-zero: the release also hands over the render buffer
  be_i32 creation_word;  // kept, not read
  be_u32 framebuffer;
  be_u32 color_texture;
  be_u32 depth_texture;
  be_u32 renderbuffer;  // never assigned: stays 0 from construction
  be_i32 saved_viewport[4];
  be_u32 texture_target;
};
KORVEND_RECORD_SIZE(RenderTarget, 64);
KORVEND_FIELD_AT(RenderTarget, width, 4);
KORVEND_FIELD_AT(RenderTarget, color_format, 12);
KORVEND_FIELD_AT(RenderTarget, creation_word, 24);
KORVEND_FIELD_AT(RenderTarget, framebuffer, 28);
KORVEND_FIELD_AT(RenderTarget, color_texture, 32);
KORVEND_FIELD_AT(RenderTarget, depth_texture, 36);
KORVEND_FIELD_AT(RenderTarget, renderbuffer, 40);
KORVEND_FIELD_AT(RenderTarget, saved_viewport, 44);
KORVEND_FIELD_AT(RenderTarget, texture_target, 60);

extern GuestClassTable<1> kRenderTargetClass;  // 0x8201A750

// The class table, every field but the saved viewport zeroed.
void ConstructRenderTarget(uint32_t object);
// Only stores the class table again; releases nothing.
void DestructRenderTarget(uint32_t object);
// The destructor, then operator delete when bit 0 of flags is set.
uint32_t DeleteRenderTarget(uint32_t object, uint32_t flags);

// Makes the frame buffer, its colour texture and (depth_bits non-zero) its
// depth texture, under a pushed enable group; stores the fields and returns
// the colour texture's name. A frame buffer the GL layer finds incomplete
// is logged.
uint32_t CreateRenderTargetObject(uint32_t object, int32_t width, int32_t height, uint32_t color_format,
                                  int32_t depth_bits, int32_t stencil_bits, int32_t creation_word,
                                  uint32_t texture_target);
// Deletes the frame buffer and the textures; the names stay in the object.
void ReleaseRenderTargetObject(uint32_t object);
// The GL layer's surface options for the object's frame buffer; a width or
// height of 0 keeps the frame buffer's size.
void SetRenderTargetSurfaceOptions(uint32_t object, int32_t width, int32_t height, uint32_t options);
// Saves the viewport into the object, binds its frame buffer and sets the
// viewport to its size.
void BindRenderTargetObject(uint32_t object);
// Binds the back buffer and restores the saved viewport.
void UnbindRenderTargetObject(uint32_t object);

}  // namespace korvend::screen_effects
