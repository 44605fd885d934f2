#pragma once
// The group drawers. A descriptor (SpriteGroupDraw, 36 bytes) names a group,
// its part and material, the instance's texture names and buffers, the
// texture base index and the instance count.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::sprites {

struct SpriteGroupDraw {
  be_u32 group;
  be_u32 part;
  be_u32 material;
  be_u32 texture_names;         // renderer texture name per package texture, 0 = none
  be_u32 index_buffer;          // 0 = none
  be_u32 vertex_buffer;         // 0 = none
  be_u32 blend_vertex_buffer;   // 0 = none
  be_i32 texture_base;          // added to stage texture indices when not negative
  be_u32 instance_count;        // indexed draws of the group, attribute 7 reading constant 3 i
};
KORVEND_RECORD_SIZE(SpriteGroupDraw, 36);
KORVEND_FIELD_AT(SpriteGroupDraw, group, 0);
KORVEND_FIELD_AT(SpriteGroupDraw, part, 4);
KORVEND_FIELD_AT(SpriteGroupDraw, material, 8);
KORVEND_FIELD_AT(SpriteGroupDraw, texture_names, 12);
KORVEND_FIELD_AT(SpriteGroupDraw, index_buffer, 16);
KORVEND_FIELD_AT(SpriteGroupDraw, vertex_buffer, 20);
KORVEND_FIELD_AT(SpriteGroupDraw, blend_vertex_buffer, 24);
KORVEND_FIELD_AT(SpriteGroupDraw, texture_base, 28);
KORVEND_FIELD_AT(SpriteGroupDraw, instance_count, 32);

// Draws the group with its material, which stays bound while a batch is
// open and the next group shares it.
void DrawSpriteMesh(uint32_t descriptor);
// Draws the group without its material, under the header's shader-name
// override when one is set.
void DrawSpriteGroupFlagged(uint32_t descriptor);
// `count` indexed draws of the group; `indices` is an offset into the bound
// index buffer or the address of the index data.
void DrawSpriteMeshIndices(uint32_t count, uint32_t group, uint32_t indices);

}  // namespace korvend::sprites
