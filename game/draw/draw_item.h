#pragma once
// The parameter record of one sprite-like draw: an image or a whole texture
// placed, scaled, rotated and tinted on screen. Callers fill one on their
// stack and submit it; the layers keep copies of it. Many areas address it by
// offset, so the layout is fixed.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::draw {

// Flags (+140).
inline constexpr uint32_t kDrawMirrorX = 0x1;
inline constexpr uint32_t kDrawMirrorY = 0x2;
inline constexpr uint32_t kDrawAnchorTopLeft = 0x4;
inline constexpr uint32_t kDrawAnchorTopCentre = 0x8;
inline constexpr uint32_t kDrawAnchorTopRight = 0x10;
inline constexpr uint32_t kDrawAnchorMiddleLeft = 0x20;
inline constexpr uint32_t kDrawAnchorCentre = 0x40;
inline constexpr uint32_t kDrawAnchorMiddleRight = 0x80;
inline constexpr uint32_t kDrawAnchorBottomLeft = 0x100;
inline constexpr uint32_t kDrawAnchorBottomCentre = 0x200;
inline constexpr uint32_t kDrawAnchorBottomRight = 0x400;
inline constexpr uint32_t kDrawWidthInTexels = 0x800;    // +36 is a width in texels
inline constexpr uint32_t kDrawHeightInTexels = 0x1000;  // +40 is a height in texels
inline constexpr uint32_t kDrawPassOne = 0x80000;        // queued copy of an item on layer kZero
inline constexpr uint32_t kDrawUseMatrix = 0x100000;
inline constexpr uint32_t kDrawTexelCoordinates = 0x4000000;  // coordinates are not normalised
inline constexpr uint32_t kDrawSourceSet = 0x20000000;        // +48..+60 already hold the image's rectangle

// Packed image id (+4): bank in bits 16..23, index in bits 0..15; any of bits
// 28..31 set makes the index a whole texture of the bank.
inline constexpr uint32_t kImageIdTextureBits = 0xF0000000;
constexpr uint32_t ImageIdBank(uint32_t id) { return (id >> 16) & 0xFF; }
constexpr uint32_t ImageIdIndex(uint32_t id) { return id & 0xFFFF; }

// Draw target selectors (+164): the frame's base target, then the two
// auxiliary targets.
inline constexpr uint32_t kDrawTargetBase = 0;
inline constexpr uint32_t kDrawTargetFirst = 1;
inline constexpr uint32_t kDrawTargetSecond = 2;

// At most this many items follow the first one of a chain.
inline constexpr int kMaxChainedItems = 3;

struct DrawItem {
  be_u32 reserved_0;  // copied with the record; nothing reads it
  be_u32 image_id;
  be_u32 colour;  // ARGB, alpha in the top byte
  be_f32 pivot[3];
  be_f32 position[3];
  be_f32 scale[3];  // x and y may be sizes in texels (flags 0x800, 0x1000)
  be_f32 source[4];  // x0, y0, x1, y1 in texels
  be_f32 rotation[3];  // radians about X, Y, Z
  be_f32 matrix[16];   // row-major, used with kDrawUseMatrix
  be_u32 flags;
  be_u32 blend_mode;  // first item: BlendModeTable index; chained item: its layer mode
  be_f32 shear[2];
  be_f32 layer;
  be_u32 texture;  // PackTexture record, 0 = find it from image_id
  be_u32 target;   // draw target selector
  GuestPtr<DrawItem> next;
};
KORVEND_RECORD_SIZE(DrawItem, 172);
KORVEND_FIELD_AT(DrawItem, image_id, 4);
KORVEND_FIELD_AT(DrawItem, colour, 8);
KORVEND_FIELD_AT(DrawItem, pivot, 12);
KORVEND_FIELD_AT(DrawItem, position, 24);
KORVEND_FIELD_AT(DrawItem, scale, 36);
KORVEND_FIELD_AT(DrawItem, source, 48);
KORVEND_FIELD_AT(DrawItem, rotation, 64);
KORVEND_FIELD_AT(DrawItem, matrix, 76);
KORVEND_FIELD_AT(DrawItem, flags, 140);
KORVEND_FIELD_AT(DrawItem, blend_mode, 144);
KORVEND_FIELD_AT(DrawItem, shear, 148);
KORVEND_FIELD_AT(DrawItem, layer, 156);
KORVEND_FIELD_AT(DrawItem, texture, 160);
KORVEND_FIELD_AT(DrawItem, target, 164);
KORVEND_FIELD_AT(DrawItem, next, 168);

// Zeroes the item, then opaque white, unit scale x and y, kDefaultLayer.
// A null item is ignored.
void InitDrawItem(GuestPtr<DrawItem> item);
// A second entry point with the same effect.
void InitDrawItemFull(GuestPtr<DrawItem> item);

// Attaches a whole texture (a PackTexture record): the rectangle becomes its
// full size and the source counts as set. 0 and no change for a null item
// or texture, else 1.
int32_t SetDrawItemSource(GuestPtr<DrawItem> item, uint32_t texture);

void CopyDrawItem(GuestPtr<DrawItem> dst, GuestPtr<DrawItem> src);

// Hangs sub at the end of item's chain: 1, or 0 with no change when three
// items already follow item. sub's own link is left as it is.
int32_t AppendDrawSubItem(GuestPtr<DrawItem> item, GuestPtr<DrawItem> sub);

}  // namespace korvend::draw
