/*
 * Keeps the drawing counters and the state of a mesh batch in the shared package header:
 * BeginSpriteMeshes must come before the meshes, and EndSpriteMeshes puts the GL and shader state
 * back after them.
 */
#include "game/sprites/sprite_model_draw_state.h"

#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_vertex_arrays.h"
#include "game/render/shader_options.h"
#include "game/sprites/sprite_gl_names.h"
#include "game/sprites/sprite_mesh_material.h"
#include "game/sprites/sprite_package_records.h"
#include "generated/default/guest_pointer.h"

namespace korvend::sprites {

void ResetModelDrawCounters() {
  for (be_u32& counter : gSpritePackageHeader->model_draw_counters) counter = 0u;
}

uint32_t GetModelDrawCounters(uint32_t destination) {
  if (destination != 0) {
    be_u32* words = GuestRecord<be_u32>(destination);
    for (uint32_t k = 0; k < kModelDrawCounterCount; ++k) words[k] = gSpritePackageHeader->model_draw_counters[k];
  }
  // The counters sit at offset 0 of the header, so the header's address is also theirs.
  return kSpritePackageHeaderAddress;
}

void AddModelDrawCounter(ModelDrawCounter counter, uint32_t amount) {
  be_u32& word = gSpritePackageHeader->model_draw_counters[counter];
  word = word + amount;
}

void BeginSpriteMeshes() {
  render::glEnableClientState(gl::kVertexArray);
  render::glEnableClientState(gl::kNormalArray);
  // No material is bound yet, so an EndSpriteMeshes with nothing drawn between skips the layer
  // reset.
  gSpritePackageHeader->bound_material = 0u;
  gSpritePackageHeader->batch_open = 1;
}

void EndSpriteMeshes() {
  SpritePackageHeader& header = *gSpritePackageHeader;
  // The layers are reset before the field is cleared, because the call needs the material's
  // address.
  if (header.bound_material != 0u) ResetSpriteMaterialLayers(header.bound_material);
  header.bound_material = 0u;
  header.batch_open = 0;
  render::glEnable(gl::kCullFace);
  render::ResetShaderOptions();
  render::ResetShaderPrograms();
  render::glDisableClientState(gl::kVertexArray);
  render::glDisableClientState(gl::kNormalArray);
}

}  // namespace korvend::sprites
