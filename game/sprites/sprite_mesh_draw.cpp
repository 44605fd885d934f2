/*
 * Draws one sprite group from its descriptor, with its own material or under a shader override.
 * Both drawers set the arrays, issue the indexed draws through DrawSpriteMeshIndices and undo the
 * arrays again. The package header carries the state shared between calls: batch_open says whether
 * the caller has already opened the client arrays, and bound_material which material is still in
 * place. Without an open batch, each draw opens and ends its own.
 */
#include "game/sprites/sprite_mesh_draw.h"

#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_pending_flush.h"
#include "game/render/gl/gl_vertex_arrays.h"
#include "game/render/shader_options.h"
#include "game/sprites/image_constants_sprite_meshes.h"
#include "game/sprites/sprite_gl_names.h"
#include "game/sprites/sprite_mesh_arrays.h"
#include "game/sprites/sprite_mesh_material.h"
#include "game/sprites/sprite_model_draw_state.h"
#include "game/sprites/sprite_model_records.h"
#include "game/sprites/sprite_package_records.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

namespace korvend::sprites {
namespace {

constexpr uint32_t kInstanceAttribute = 7;
// Each instance's rows take three constant vectors.
constexpr int32_t kInstanceConstantStride = 3;

// A model file's kind or type past its image table skips the group; the
// first such group is logged.
bool GroupTablesHold(const SpriteGroup& group, uint32_t group_address) {
  if (group.primitive_kind < kSpritePrimitiveModeCount && group.index_type < kSpriteIndexTypeCount) return true;
  static bool logged = false;
  if (!logged) {
    logged = true;
    VELA_LOG("sprites", spdlog::level::warn,
             "sprite group {:08X} skipped: primitive kind {} (0..{}) or index type {} (0..{}) has no table entry",
             group_address, uint32_t{group.primitive_kind}, kSpritePrimitiveModeCount - 1, uint32_t{group.index_type},
             kSpriteIndexTypeCount - 1);
  }
  return false;
}

// The group's indices: an offset into the bound index buffer, or the model's
// own index data without one.
uint32_t GroupIndices(const SpriteGroupDraw& draw, const SpriteGroup& group) {
  // As in SetSpriteMeshArrays, the index buffer alone decides: when one is bound, GL takes the
  // value as a byte offset, otherwise as an address.
  return draw.index_buffer != 0u ? uint32_t{group.index_offset} : uint32_t{group.indices};
}

// Vertex and normal arrays are common to all groups and are enabled once per batch. Zeroing
// bound_material makes the next DrawSpriteMesh bind its material, whatever was bound earlier.
void OpenClientArrays() {
  render::glEnableClientState(gl::kVertexArray);
  render::glEnableClientState(gl::kNormalArray);
  gSpritePackageHeader->bound_material = 0u;
}

}  // namespace

// Instancing is done by repeating the draw: attribute 7 carries the first constant row of the
// instance, so instance 2 gets 6. A count of 0 draws nothing and adds 0 to the counters.
void DrawSpriteMeshIndices(uint32_t count, uint32_t group_address, uint32_t indices) {
  render::FlushPendingGpuState();
  const SpriteGroup& group = *GuestRecord<SpriteGroup>(group_address);
  if (!GroupTablesHold(group, group_address)) return;
  // Both table reads depend on the range check above, since the kind and type come from the model
  // file.
  uint32_t mode = (*kSpritePrimitiveModes)[group.primitive_kind];
  uint32_t type = (*kSpriteIndexTypes)[group.index_type];
  uint32_t index_count = group.index_count;
  for (uint32_t i = 0; i < count; ++i) {
    render::glVertexAttrib1sARB(kInstanceAttribute, static_cast<int16_t>(kInstanceConstantStride * i));
    render::glDrawElements(mode, static_cast<int32_t>(index_count), type, indices);
  }
  AddModelDrawCounter(kModelDrawIndices, index_count * count);
  if (mode == gl::kTriangles) {
    // A list of 36 indices drawn for 4 instances counts 36 / 3 * 4 = 48 triangles. A strip of 10
    // counts (10 - 2) * 4 = 32, and other modes add to the index counter only.
    AddModelDrawCounter(kModelDrawTriangles, index_count / 3 * count);
  } else if (mode == gl::kTriangleStrip) {
    AddModelDrawCounter(kModelDrawTriangles, (index_count - 2) * count);
  }
}

void DrawSpriteMesh(uint32_t descriptor) {
  const SpriteGroupDraw& draw = *GuestRecord<SpriteGroupDraw>(descriptor);
  SpritePackageHeader& header = *gSpritePackageHeader;
  bool open = header.batch_open != 0;
  if (!open) OpenClientArrays();
  uint32_t material = draw.material;
  // Materials are compared by address. The old one is reset before the new one is bound, because
  // the new one may leave alone texture units the old one used; 0 means there is nothing to undo.
  if (material != header.bound_material) {
    if (header.bound_material != 0u) ResetSpriteMaterialLayers(header.bound_material);
    BindSpriteMaterial(descriptor);
    header.bound_material = material;
  }
  SetSpriteMeshArrays(descriptor);
  const SpriteGroup& group = *GuestRecord<SpriteGroup>(draw.group);
  // Index type 0 marks a group with nothing to draw. The arrays are still set and undone and the
  // group is still counted.
  if (group.index_type != 0u) DrawSpriteMeshIndices(draw.instance_count, draw.group, GroupIndices(draw, group));
  ResetSpriteMeshArrays(descriptor);
  AddModelDrawCounter(kModelDrawGroups, 1);
  if (!open) EndSpriteMeshes();
}

// Binds no material and leaves bound_material alone inside an open batch. Without an override, the
// draw uses whatever program is current.
void DrawSpriteGroupFlagged(uint32_t descriptor) {
  const SpriteGroupDraw& draw = *GuestRecord<SpriteGroupDraw>(descriptor);
  bool open = gSpritePackageHeader->batch_open != 0;
  if (!open) OpenClientArrays();
  SetSpriteMeshArrays(descriptor);
  // Kept in a local so that the bind before the draw and the reset after it are decided by the
  // same value.
  uint32_t program = gSpritePackageHeader->shader_name_override;
  if (program != 0) render::BindShaderRecordByName(program);
  const SpriteGroup& group = *GuestRecord<SpriteGroup>(draw.group);
  if (group.index_type != 0u) DrawSpriteMeshIndices(draw.instance_count, draw.group, GroupIndices(draw, group));
  if (program != 0) render::ResetShaderPrograms();
  ResetSpriteMeshArrays(descriptor);
  AddModelDrawCounter(kModelDrawGroups, 1);
  if (!open) EndSpriteMeshes();
}

}  // namespace korvend::sprites
