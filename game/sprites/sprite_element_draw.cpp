/*
 * Walks an element's parts and their groups, fills one descriptor per group and hands it to the
 * drawer that the mode selects. A group's material decides its class, and the sub-pass mask
 * decides whether that class is wanted. FillSpriteElementInstance gathers the package's texture
 * and buffer tables that the walk reads, and DrawSpriteElementNow joins the two for an immediate
 * draw. Along the way the walk adds to the frame's counters in the shared queue state.
 */
#include "game/sprites/sprite_element_draw.h"

#include "game/render/gl/gl_display_lists.h"
#include "game/sprites/sprite_lookup.h"
#include "game/sprites/sprite_mesh_draw.h"
#include "game/sprites/sprite_model_draw_state.h"
#include "game/sprites/sprite_model_records.h"
#include "game/sprites/sprite_package_table.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_records.h"
#include "game/sprites/sprite_requests.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

namespace korvend::sprites {
namespace {

constexpr uint32_t kTranslucentMask = 0x2;
constexpr uint32_t kOpaqueMask = 0xD;
constexpr uint32_t kFlaggedGroup = 0x2;

bool IsTranslucent(const SpriteMaterial& material) {
  uint32_t flags = material.flags;
  // Bit 0x2 alone makes a material translucent; bit 0x1 does so only without bit 0x4. So flags 0x1
  // and 0x6 are translucent, while 0x5 and 0 are opaque.
  return (flags & 0x2) != 0 || ((flags & 0x1) != 0 && (flags & 0x4) == 0);
}

void AddStat(uint32_t k, uint32_t amount) {
  be_u32& counter = gSpriteQueueState->current_stats.counters[k];
  counter = counter + amount;
}

// A buffer table that isn't there reads as name 0 for every part.
uint32_t PartWord(uint32_t array, uint32_t i) { return array != 0 ? uint32_t{GuestRecord<be_u32>(array)[i]} : 0u; }

void DrawGroup(uint32_t mode, uint32_t descriptor) {
  switch (mode) {
    case kElementGroupsDraw:
      DrawSpriteMesh(descriptor);
      break;
    case kElementGroupsFlagged:
      // This compares the whole word, so a group with flags 0x3 is passed over although bit 0x2 is
      // set.
      if (GuestRecord<SpriteGroup>(GuestRecord<SpriteGroupDraw>(descriptor)->group)->flags == kFlaggedGroup) {
        DrawSpriteGroupFlagged(descriptor);
      }
      break;
    case kElementGroupsQueue:
      SpriteQueueBillboard(descriptor);
      break;
    case kElementGroupsCompile:
      // Without an open display list the group isn't drawn, only counted in counter 6.
      if (render::IsCompilingDisplayList() != 0) {
        DrawSpriteMesh(descriptor);
      } else {
        AddStat(6, 1);
      }
      break;
    default:
      break;
  }
}

}  // namespace

void DrawElementGroups(uint32_t mode, uint32_t mask, uint32_t instance_address, uint32_t instance_word) {
  // Queue mode draws nothing now, so it skips the begin and end calls that bracket the other
  // modes.
  if (mode != kElementGroupsQueue) BeginSpriteMeshes();
  const SpriteElementInstance& instance = *GuestRecord<SpriteElementInstance>(instance_address);
  const SpriteElement& element = *GuestRecord<SpriteElement>(instance.element);
  GuestStackScratch scratch(sizeof(SpriteGroupDraw));
  SpriteGroupDraw& draw = *scratch.as<SpriteGroupDraw>();
  for (uint32_t i = 0; i < element.part_count; ++i) {
    uint32_t part_address = element.parts + i * sizeof(SpritePart);
    const SpritePart& part = *GuestRecord<SpritePart>(part_address);
    for (uint32_t j = 0; j < part.group_count; ++j) {
      uint32_t group_address = part.groups + j * sizeof(SpriteGroup);
      uint32_t material_address =
          element.materials + GuestRecord<SpriteGroup>(group_address)->material * sizeof(SpriteMaterial);
      // All groups share this one descriptor, so it is reset each time to keep values of the
      // previous group out.
      draw = SpriteGroupDraw{};
      draw.group = group_address;
      draw.part = part_address;
      draw.material = material_address;
      draw.texture_names = instance.texture_names;
      draw.index_buffer = PartWord(instance.index_buffers, i);
      draw.vertex_buffer = PartWord(instance.vertex_buffers, i);
      draw.blend_vertex_buffer = PartWord(instance.blend_vertex_buffers, i);
      draw.texture_base = instance.param;
      draw.instance_count = instance_word;
      // A mask of 0x16 leaves 0x4 for an opaque group and 0x2 for a translucent one, so both are
      // handed on; 0x10 alone leaves 0 and skips either.
      uint32_t wanted = mask & (IsTranslucent(*GuestRecord<SpriteMaterial>(material_address)) ? kTranslucentMask
                                                                                                : kOpaqueMask);
      if (wanted != 0) DrawGroup(mode, scratch.address());
    }
    // Vertices, parts and materials are counted per walk, not per group drawn, and a purely
    // translucent mask such as 0x2 adds none of them.
    if (mask & kOpaqueMask) AddStat(3, part.vertex_count);
  }
  if (mode != kElementGroupsQueue) EndSpriteMeshes();
  if (mask & kOpaqueMask) {
    AddStat(1, element.part_count);
    AddStat(2, element.material_count);
  }
}

void FillSpriteElementInstance(SpriteElementInstance& instance, uint32_t id, uint32_t element) {
  instance.element = element;
  // The upper half of the id is the package slot: 0x00120003 belongs to slot 0x12.
  instance.texture_names = SpriteSlotTextureNames(static_cast<int32_t>(id >> 16));
  instance.index_buffers = SpriteElementMeshWord(id);
  instance.vertex_buffers = SpriteElementRecordWord(id);
  instance.blend_vertex_buffers = 0u;
  instance.param = -1;
}

void DrawSpriteElementNow(uint32_t id) {
  if (id == 0xFFFFFFFFu) return;
  uint32_t element = FindSpriteElement(id);
  // The debug print of a missing element is silent in this build.
  if (element == 0) return;
  GuestStackScratch scratch(sizeof(SpriteElementInstance));
  FillSpriteElementInstance(*scratch.as<SpriteElementInstance>(), id, element);
  // Mask 0x1F wants both classes, so opaque and translucent groups come out in the order the
  // element stores them.
  DrawElementGroups(kElementGroupsDraw, 0x1F, scratch.address(), 1);
}

}  // namespace korvend::sprites
