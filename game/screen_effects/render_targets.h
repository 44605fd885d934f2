#pragma once
// The render-target table: 21 entries, each an image source for the draw
// code (its words +8..+16 lie as in a pack texture: width, height, texture
// name and target) around its own render-target object at +28, whose frame
// buffer (+56) is also the drawing id that display lists compiled for the
// entry record into. Beside it: the frame's base target, one pushed target
// over it, and the flag that lets one capture into entry 2 serve a frame.
// The entries' GL objects come from SetupRenderTargetShaders
// (render_target_build.h).

#include <cstdint>

#include "game/screen_effects/render_target.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

namespace korvend::screen_effects {

inline constexpr uint32_t kRenderTargetCount = 21;

// Entries with fixed roles.
inline constexpr uint32_t kSceneTarget = 0;             // the frame's scene, copied and drawn back
inline constexpr uint32_t kSceneDepthTarget = 1;        // entry 0's depth texture
inline constexpr uint32_t kCaptureTarget = 2;           // CaptureRenderTargetEntry's copy of the frame
inline constexpr uint32_t kFirstBrightnessTarget = 14;  // three 32 x 32 copies of the scene
inline constexpr uint32_t kBrightnessTargetSide = 32;
inline constexpr uint32_t kFirstDepthBlurTableTarget = 18;  // two 256 x 1 luminance rows
inline constexpr uint32_t kDepthBlurTableWidth = 256;
inline constexpr uint32_t kSpriteLayerTarget = 20;  // sprites drawn apart and merged back by depth

inline constexpr uint32_t kRenderTargetTextureTarget = 0x9000;  // the GL layer's 2D target

struct RenderTargetEntry {
  uint8_t image_head[8];
  be_u16 width;
  be_u16 height;
  be_u32 texture_name;
  be_u32 texture_target;
  uint8_t reserved_20[8];
  RenderTarget render_target;
  uint8_t reserved_92[28];
  be_u32 bind_target;  // the target texture_name is bound on; equals texture_target
};
KORVEND_RECORD_SIZE(RenderTargetEntry, 124);
KORVEND_FIELD_AT(RenderTargetEntry, width, 8);
KORVEND_FIELD_AT(RenderTargetEntry, height, 10);
KORVEND_FIELD_AT(RenderTargetEntry, texture_name, 12);
KORVEND_FIELD_AT(RenderTargetEntry, texture_target, 16);
KORVEND_FIELD_AT(RenderTargetEntry, render_target, 28);
KORVEND_FIELD_AT(RenderTargetEntry, bind_target, 120);

struct RenderTargetTable {
  RenderTargetEntry entries[kRenderTargetCount];
};
KORVEND_RECORD_SIZE(RenderTargetTable, 124 * 21);

extern GuestGlobal<RenderTargetTable> gRenderTargets;  // 0x84A3E7BC
extern GuestGlobal<be_u32> gBaseTarget;                // 0x84A3F1F0: 0 = the back buffer
extern GuestGlobal<be_u32> gPushedTarget;              // 0x84A3F1F4: 0 = none
// Set once a capture copied the frame into entry 2; the sprite drawing and
// the animated scene objects clear it.
extern GuestGlobal<be_u32> gRenderTargetFlag;  // 0x84A3E7B8

RenderTargetEntry& RenderTargetEntryAt(uint32_t entry);
// The address of an entry's render-target object.
inline uint32_t RenderTargetObjectOf(uint32_t entry) { return entry + 28; }

// The entry's address for 0..20 (compared unsigned), else 0.
uint32_t GetRenderTargetEntry(uint32_t index);
// Entry 2.
uint32_t GetFixedRenderTargetEntry();
uint32_t GetBaseRenderTarget();
// When entry differs from the base: unbinds the old base, binds entry (when
// not 0) and makes it the base. 1 in every case; the pushed target is not
// looked at.
uint32_t SetBaseRenderTarget(uint32_t entry);
// Binds entry over the base: 1; 0 with the push diagnostic on standard
// error when a target is pushed already or entry is 0.
uint32_t PushRenderTarget(uint32_t entry);
// Unbinds the pushed target and binds the base again: 1; 0 with the pop
// diagnostic when nothing is pushed.
uint32_t PopRenderTarget();
// Copies the frame buffer into entry 2, once until ClearRenderTargetFlag.
void CaptureRenderTargetEntry();
void ClearRenderTargetFlag();
// The game's CopyFrameToFirstEntry: the frame buffer into entry 0.
void CaptureBaseTarget();
// The game's DrawFirstEntry: entry 0's texture drawn through a draw item.
void RestoreBaseTarget();

}  // namespace korvend::screen_effects
