#pragma once
// The render-target table of the screen effects, as far as the draw path
// uses it: 21 entries, the frame's base target, one pushed target and the
// target bound now. An entry doubles as a DrawItem's texture source, so its
// words +8..+16 lie as in a pack texture (width, height, texture name and
// target); word +56 is the frame buffer that display lists compiled for it
// record into (0 for every entry so far); the composite passes and the
// screen effects read the texture target again at +120. Some entries get a
// plain texture at start-up (render_target_textures.h), none a frame buffer
// yet: binding only moves the bound-target word, and the screen capture, its
// redraw and the composition of an entry are only counted.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

inline constexpr uint32_t kRenderTargetCount = 21;

struct RenderTargetEntry {
  uint8_t reserved_0[8];
  be_i16 width;
  be_i16 height;
  be_u32 texture_name;
  be_u32 texture_target;
  uint8_t reserved_20[36];
  be_u32 drawing_id;
  uint8_t reserved_60[60];
  be_u32 bind_target;
};
KORVEND_RECORD_SIZE(RenderTargetEntry, 124);
KORVEND_FIELD_AT(RenderTargetEntry, width, 8);
KORVEND_FIELD_AT(RenderTargetEntry, height, 10);
KORVEND_FIELD_AT(RenderTargetEntry, texture_name, 12);
KORVEND_FIELD_AT(RenderTargetEntry, texture_target, 16);
KORVEND_FIELD_AT(RenderTargetEntry, drawing_id, 56);
KORVEND_FIELD_AT(RenderTargetEntry, bind_target, 120);

struct RenderTargetTable {
  RenderTargetEntry entries[kRenderTargetCount];
  be_u32 base;    // entry bound as the frame's base target (0: none yet)
  be_u32 pushed;  // entry pushed over the base, 0 when none
  be_u32 bound;   // entry bound now
  be_u32 captures;  // CaptureBaseTarget calls
  be_u32 restores;  // RestoreBaseTarget calls
  be_u32 composites;      // CompositeRenderTargetEntry calls
  be_u32 last_composite;  // the entry the last of them drew
};
KORVEND_RECORD_SIZE(RenderTargetTable, 124 * 21 + 28);

extern GuestGlobal<RenderTargetTable> gRenderTargets;
// Set by the screen effects once a target's contents were taken over; the
// sprite drawing clears it before each list it draws.
extern GuestGlobal<be_u32> gRenderTargetFlag;

// The entry's address for 0..20, else 0.
uint32_t GetRenderTargetEntry(uint32_t index);
uint32_t GetBaseRenderTarget();
// Makes target the base target (and the bound one) when it differs; 1.
uint32_t SetBaseRenderTarget(uint32_t target);
// Binds target over the base: 1, or 0 when one is pushed already.
uint32_t PushRenderTarget(uint32_t target);
// Binds the base target again: 1, or 0 when nothing is pushed.
uint32_t PopRenderTarget();
void CaptureBaseTarget();
void RestoreBaseTarget();
void ClearRenderTargetFlag();
// Draws the entry's image over the bound target; for now only counted.
void CompositeRenderTargetEntry(uint32_t entry);
// Creates the targets' textures (those of render_target_textures.h) and
// programs (none yet).
void SetupRenderTargetShaders();

}  // namespace korvend::render
