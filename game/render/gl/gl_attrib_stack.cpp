/*
 * Saves selected groups of tracked state on a fixed stack and brings back those that changed. A
 * push copies bytes into the next entry, parks the current changed-group word there and clears it,
 * so that setters called afterwards record what has been touched since. A pop intersects that word
 * with the entry's mask and hands the entry's fields to the group restorers. The copying side and
 * the restoring side must agree on which fields belong to a group, since an entry holds valid data
 * only for the groups its mask names.
 */
#include "game/render/gl/gl_attrib_stack.h"

#include "game/render/gl/gl_attrib_restore.h"
#include "game/render/gl/gl_clear_values.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_entry_frame.h"
#include "game/render/gl/gl_primitive_state.h"

#include <cstddef>
#include <cstring>

namespace korvend::render {
namespace {

using Tracked = GlTrackedRenderState;

// The groups copied as byte ranges: each range ends where the next field
// after the group's last one starts.
static_assert(offsetof(Tracked, point_sprite_coord_origin) + 4 == offsetof(Tracked, front_face));
// The + 4 is the size of the group's last field. A field inserted between the two breaks the build
// here, before it could slip into the polygon copy unnoticed.
static_assert(offsetof(Tracked, polygon_offset_units) + 4 == offsetof(Tracked, scissor_test_enabled));
static_assert(offsetof(Tracked, blend_control) + 4 == offsetof(Tracked, depth_func));

// Copies by bytes so that one template serves plain words, whole arrays such as the viewport, and
// nested structures; sizeof(Field) is the full array, which plain assignment could not copy.
template <typename Field>
void Copy(Tracked& to, const Tracked& from, Field Tracked::*field) {
  std::memcpy(static_cast<void*>(&(to.*field)), static_cast<const void*>(&(from.*field)), sizeof(Field));
}

// The bytes from one field's start to another's end.
void CopyRange(Tracked& to, const Tracked& from, size_t first, size_t end) {
  // The end is exclusive: it is the offset of the first field that must stay untouched, so the
  // length is simply end - first.
  std::memcpy(reinterpret_cast<uint8_t*>(&to) + first, reinterpret_cast<const uint8_t*>(&from) + first, end - first);
}

void CopyEnables(Tracked& to, const Tracked& from) {
  Copy(to, from, &Tracked::alpha_test_enabled);
  Copy(to, from, &Tracked::blend_enabled);
  Copy(to, from, &Tracked::dither_enabled);
  Copy(to, from, &Tracked::color_logic_op_enabled);
  Copy(to, from, &Tracked::depth_test_enabled);
  Copy(to, from, &Tracked::cull_face_enabled);
  Copy(to, from, &Tracked::polygon_offset_fill_enabled);
  for (uint32_t n = 0; n < kGlLightCount; ++n) to.lighting.lights[n].enabled = from.lighting.lights[n].enabled;
  to.lighting.lighting_enabled = from.lighting.lighting_enabled;
  to.lighting.color_material_enabled = from.lighting.color_material_enabled;
  Copy(to, from, &Tracked::point_sprite_enabled);
  Copy(to, from, &Tracked::scissor_test_enabled);
  Copy(to, from, &Tracked::normalize_enabled);
  to.fog.enabled = from.fog.enabled;
}

// Fields of groups outside the mask keep what an earlier push left in the entry. A field shared by
// two selected groups is copied twice from the same source, so the order of the branches doesn't
// matter.
void CopyGroups(Tracked& to, const Tracked& from, uint32_t mask) {
  if (mask & kGlEnableBit) CopyEnables(to, from);
  if (mask & kGlPointBit) {
    CopyRange(to, from, offsetof(Tracked, point_size), offsetof(Tracked, front_face));
  }
  if (mask & kGlLineBit) Copy(to, from, &Tracked::line_width);
  if (mask & kGlPolygonBit) {
    CopyRange(to, from, offsetof(Tracked, front_face), offsetof(Tracked, scissor_test_enabled));
  }
  if (mask & kGlLightingBit) Copy(to, from, &Tracked::lighting);
  if (mask & kGlFogBit) Copy(to, from, &Tracked::fog);
  if (mask & kGlDepthBufferBit) {
    Copy(to, from, &Tracked::depth_func);
    Copy(to, from, &Tracked::clear_depth);
    Copy(to, from, &Tracked::depth_test_enabled);
    Copy(to, from, &Tracked::depth_write_enabled);
    Copy(to, from, &Tracked::depth_reserve_flag);
  }
  if (mask & kGlStencilBufferBit) Copy(to, from, &Tracked::clear_stencil);
  if (mask & kGlViewportBit) {
    Copy(to, from, &Tracked::viewport);
    Copy(to, from, &Tracked::depth_range_near);
    Copy(to, from, &Tracked::depth_range_far);
  }
  if (mask & kGlTransformBit) {
    Copy(to, from, &Tracked::transform_matrix_mode);
    Copy(to, from, &Tracked::normalize_enabled);
  }
  if (mask & kGlColorBufferBit) {
    CopyRange(to, from, offsetof(Tracked, clear_color), offsetof(Tracked, depth_func));
  }
  if (mask & kGlTextureBit) Copy(to, from, &Tracked::texture_enabled);
  if (mask & kGlScissorBit) {
    Copy(to, from, &Tracked::scissor_test_enabled);
    Copy(to, from, &Tracked::scissor_box);
  }
}

// Each branch may read only fields that CopyGroups stored under the same bit. The caller
// guarantees this by masking the groups with the entry's own mask.
void RestoreGroups(GlRenderState& state, const Tracked& saved, uint32_t groups) {
  if (groups & kGlEnableBit) RestoreEnableGroup(state, saved);
  if (groups & kGlPointBit) RestorePointGroup(state, saved);
  if (groups & kGlLineBit) SetLineWidthCore(state, saved.line_width);
  if (groups & kGlPolygonBit) RestorePolygonGroup(state, saved);
  // The entry holds positions and directions already in eye space; converting them again would
  // apply the modelview matrix in force at the pop.
  if (groups & kGlLightingBit) RestoreLightingGroup(state, saved, LightRestore::kStoredForm);
  if (groups & kGlFogBit) RestoreFogGroup(state, saved);
  if (groups & kGlDepthBufferBit) RestoreDepthGroup(state, saved);
  if (groups & kGlStencilBufferBit) SetClearStencilCore(state, saved.clear_stencil);
  if (groups & kGlViewportBit) RestoreViewportGroup(state, saved);
  if (groups & kGlTransformBit) SetCapabilityCore(state, kGlNormalize, saved.normalize_enabled);
  if (groups & kGlColorBufferBit) RestoreColorGroup(state, saved);
  if (groups & kGlScissorBit) RestoreScissorGroup(state, saved);
}

}  // namespace

// A push at depth 15 fills the last entry and raises the depth to 16; the next one returns before
// touching anything, so the changed-group word survives an ignored push.
void PushAttribCore(GlRenderState& state, uint32_t mask) {
  int32_t depth = state.attrib_stack_depth;
  if (depth > static_cast<int32_t>(kGlAttribStackDepth) - 1) return;
  GlAttribEntry& entry = state.attrib_stack[depth];
  state.attrib_stack_depth = depth + 1;
  if (mask == kGlAllAttribBits) {
    entry.fields = state.tracked;
  } else {
    CopyGroups(entry.fields, state.tracked, mask);
  }
  entry.mask = mask;
  entry.saved_changed_groups = state.changed_groups;
  // Starts a fresh record: from here on a set bit means that a setter of that group ran after this
  // push.
  state.changed_groups = 0u;
}

// With an all-ones mask the enable group is left out: every enable also
// belongs to another group, whose restorer re-issues it.
void PopAttribCore(GlRenderState& state) {
  int32_t depth = state.attrib_stack_depth;
  if (depth <= 0) return;
  state.attrib_stack_depth = depth - 1;
  const GlAttribEntry& entry = state.attrib_stack[depth - 1];
  // With a mask of enable and line, and only the line group changed since the push, the result is
  // the line bit alone and the pop costs a single SetLineWidthCore call.
  uint32_t groups = state.changed_groups & entry.mask;
  if (entry.mask == kGlAllAttribBits) groups &= ~kGlEnableBit;
  RestoreGroups(state, entry.fields, groups);
  // Must come after the restore, because the setters run by RestoreGroups mark their own groups in
  // this word.
  state.changed_groups = entry.saved_changed_groups;
}

void glPushAttrib(uint32_t mask) { PushAttribCore(RenderState(), mask); }

void glPopAttrib() {
  GlEntryFrame([] { PopAttribCore(RenderState()); });
}

}  // namespace korvend::render
