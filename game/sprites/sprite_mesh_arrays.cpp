/*
 * Points GL at the vertex data of one sprite group and undoes it after the draw.
 * SetSpriteMeshArrays derives the offsets from the part's format, binds the buffers, sets the
 * fixed arrays and then lets the texture stages claim units. The claims are kept in a
 * TextureUnitTable, which the blend arrays read afterwards. ResetSpriteMeshArrays builds its own
 * table by the same claiming pass, so the descriptor and the records it names must not change
 * between the two calls.
 */
#include "game/sprites/sprite_mesh_arrays.h"

#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_buffer_objects.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_program_parameters.h"
#include "game/render/gl/gl_vertex_arrays.h"
#include "game/sprites/image_constants_sprite_meshes.h"
#include "game/sprites/sprite_gl_names.h"
#include "game/sprites/sprite_mesh_draw.h"
#include "game/sprites/sprite_model_records.h"
#include "game/sprites/sprite_package_records.h"
#include "generated/default/guest_pointer.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace korvend::sprites {
namespace {

constexpr uint32_t kStageMatrixOffset = offsetof(SpriteTextureStage, matrix);
constexpr uint32_t kStageMatrixBytes = 64;
// Coordinate sets 0..3 have a stream kind (4 + set) and a place in the vertex.
constexpr uint32_t kCoordinateSets = 4;

// Byte offsets inside the interleaved vertex, from the part's format.
struct VertexLayout {
  uint32_t coordinates;  // set s at coordinates + 8 s
  uint32_t colour;
  uint32_t after_colour;
};

// Position and normal fill bytes 0..23, the optional four floats of bit 0x4 follow, then 8 bytes
// for each set bit in 0xF0, then the colour. Format 0x134 gives coordinates at 40, colour at 40 +
// 2 * 8 = 56 and after_colour at 72.
VertexLayout LayoutOf(uint32_t format) {
  VertexLayout layout{};
  layout.coordinates = (format & 0x4) ? 40 : 24;
  layout.colour = layout.coordinates + 8 * static_cast<uint32_t>(std::popcount(format & 0xF0));
  layout.after_colour = layout.colour + ((format & 0x100) ? 16 : 0);
  return layout;
}

// An array pointer: the vertex buffer offset with buffer objects, else the
// part's stream of that kind.
struct ArraySource {
  bool buffer_objects;
  uint32_t stride;
  const SpritePart* part;
  // With a buffer bound, GL reads the pointer as a byte offset into it. Without buffer objects
  // each kind is a separate stream, and the stride of 0 set by SetSpriteMeshArrays tells GL that
  // it is tightly packed.
  uint32_t At(uint32_t offset, uint32_t kind) const { return buffer_objects ? offset : uint32_t{part->streams[kind]}; }
};

uint32_t StageAddress(uint32_t material, uint32_t j) {
  return material + offsetof(SpriteMaterial, stages) + j * sizeof(SpriteTextureStage);
}

// Whether stage j of the material gets a coordinate array: it has a texture,
// a set the vertex can hold, and a kind that reads coordinates.
bool StageHasCoordinates(const SpriteTextureStage& stage, uint32_t set) {
  // Only the low four bits of the kind field select the kind; the rest must be masked off before
  // comparing.
  uint32_t kind = stage.kind & 0xF;
  return stage.texture_index != -1 && set < kCoordinateSets && kind != 8 && kind != 9;
}

void EnableAttribute(uint32_t index, int32_t size, uint32_t stride, uint32_t pointer) {
  render::glVertexAttribPointerARB(index, size, gl::kFloat, 0, stride, pointer);
  render::glEnableVertexAttribArrayARB(index);
}

// Calls use(unit, stage address, set) for each stage that claims a texture
// unit of its own, filling the table as the stages claim them.
template <typename Use>
void ForEachClaimedUnit(const SpriteGroupDraw& draw, TextureUnitTable& table, Use use) {
  const SpriteGroup& group = *GuestRecord<SpriteGroup>(draw.group);
  for (uint32_t j = 0; j < kSpriteTextureStages; ++j) {
    // Clearing entry j cannot drop an earlier claim: FindTextureUnitForSet never returns a unit
    // above the stage's own number, so stages before j have claimed only units below j.
    table[j] = TextureUnitEntry{};
    uint32_t stage_address = StageAddress(draw.material, j);
    uint32_t set = group.stage_sets[j];
    if (!StageHasCoordinates(*GuestRecord<SpriteTextureStage>(stage_address), set)) continue;
    uint32_t unit = FindTextureUnitForSet(stage_address, j, set, table);
    // The unit was claimed by an earlier stage, whose coordinate array and matrix serve this one
    // as well. Skipping it makes use run once per unit.
    if (table[unit].set != kFreeTextureUnit) continue;
    table[unit] = TextureUnitEntry{static_cast<uint8_t>(set), stage_address + kStageMatrixOffset};
    use(unit, stage_address, set);
  }
}

void SetStageArrays(const SpriteGroupDraw& draw, const ArraySource& source, const VertexLayout& layout,
                    TextureUnitTable& table) {
  // The matrix loads below go to the current matrix mode, so texture mode must be set first and
  // modelview put back afterwards, or later transforms would land in a texture matrix.
  render::glMatrixMode(gl::kTexture);
  ForEachClaimedUnit(draw, table, [&](uint32_t unit, uint32_t stage_address, uint32_t set) {
    // GL keeps two unit selectors: the client one chooses which coordinate array is set, the one
    // from glActiveTexture chooses which texture matrix is loaded. Both must name the same unit.
    render::glClientActiveTexture(gl::kTexture0 + unit);
    render::glEnableClientState(gl::kTextureCoordArray);
    render::glTexCoordPointer(2, gl::kFloat, source.stride, source.At(layout.coordinates + 8 * set, 4 + set));
    render::glActiveTexture(gl::kTexture0 + unit);
    // The transpose form is needed because the stage holds its matrix row by row, while
    // glLoadMatrixf expects columns.
    render::glLoadTransposeMatrixf(GuestPtr<const be_f32>(stage_address + kStageMatrixOffset));
  });
  render::glMatrixMode(gl::kModelview);
}

// The second element's vertices of a blend, read as generic attributes.
void SetBlendArrays(const SpriteGroupDraw& draw, uint32_t format, uint32_t stride, const VertexLayout& layout,
                    const TextureUnitTable& table) {
  // A GL array pointer remembers the buffer bound when it was set, so the first element's arrays
  // keep their own buffer. This must therefore run after they are set; a pointer set later would
  // read the blend buffer.
  render::glBindBuffer(gl::kArrayBuffer, draw.blend_vertex_buffer);
  EnableAttribute(1, 3, stride, 0);
  EnableAttribute(4, 3, stride, 12);
  if (format & 0x4) EnableAttribute(7, 4, stride, 24);
  // Reads the claims SetStageArrays left in the table. If unit 1 holds set 2 and coordinates start
  // at 24, attribute 13 reads from 24 + 8 * 2 = 40.
  for (uint32_t unit = 0; unit < 4; ++unit) {
    if (table[unit].set == kFreeTextureUnit) continue;
    EnableAttribute(12 + unit, 2, stride, layout.coordinates + 8 * table[unit].set);
  }
  if (format & 0x100) EnableAttribute(5, 4, stride, layout.colour);
}

}  // namespace

// Besides returning the unit, this writes a fragment program parameter for kinds 2 and 3: number
// 12 or 13 receives the vector of the chosen unit. If stage 0 (kind 2) and stage 1 (kind 3) have
// the same set and matrix, both get unit 0 and both parameters receive vector 0.
uint32_t FindTextureUnitForSet(uint32_t stage, uint32_t j, uint32_t set, const TextureUnitTable& table) {
  uint32_t kind = GuestRecord<SpriteTextureStage>(stage)->kind & 0xF;
  if (kind != 2 && kind != 3) return j;
  const uint8_t* matrix = GuestRecord<uint8_t>(stage + kStageMatrixOffset);
  uint32_t unit = 0;
  // Ends at a match, at the first free unit or at j, so the result is either a unit to share or
  // one to claim.
  for (; unit < j && table[unit].set != kFreeTextureUnit; ++unit) {
    // The matrices are compared byte by byte, so two that differ only in the sign of a zero count
    // as different.
    if (table[unit].set == set && std::memcmp(GuestRecord<uint8_t>(table[unit].matrix), matrix, kStageMatrixBytes) == 0) {
      break;
    }
  }
  // Only units 0 and 1 can be told apart by the fragment program; kind 2's
  // note of the fallback goes to the debug print, which is silent.
  if (unit > 1) unit = 0;
  render::glProgramEnvParameter4fvARB(gl::kFragmentProgram, kind == 2 ? 12 : 13,
                                      GuestPtr<const be_f32>(kSpriteStageSelectVectors.address() + 16 * unit));
  return unit;
}

// The buffers are bound before any pointer is set, because each pointer call takes the array
// buffer bound at that moment. Vertex and normal arrays get only their pointers here; the drawers
// enable them when no batch is open.
void SetSpriteMeshArrays(uint32_t descriptor) {
  const SpriteGroupDraw& draw = *GuestRecord<SpriteGroupDraw>(descriptor);
  const SpritePart& part = *GuestRecord<SpritePart>(draw.part);
  bool buffer_objects = gSpritePackageHeader->buffer_objects != 0;
  ArraySource source{buffer_objects, buffer_objects ? uint32_t{part.vertex_size} : 0u, &part};
  uint32_t format = part.vertex_format;
  VertexLayout layout = LayoutOf(format);
  if (draw.index_buffer != 0u) render::glBindBuffer(gl::kElementArrayBuffer, draw.index_buffer);
  if (buffer_objects && draw.vertex_buffer != 0u) render::glBindBuffer(gl::kArrayBuffer, draw.vertex_buffer);
  render::glVertexPointer(3, gl::kFloat, source.stride, source.At(0, 0));
  render::glNormalPointer(gl::kFloat, source.stride, source.At(12, 1));
  if (format & 0x4) EnableAttribute(6, 4, source.stride, source.At(24, 2));
  // Starts with each unit free through the entry's default member value; SetStageArrays fills it
  // and SetBlendArrays needs it filled.
  TextureUnitTable table;
  SetStageArrays(draw, source, layout, table);
  if (format & 0x100) {
    render::glColorPointer(4, gl::kFloat, source.stride, source.At(layout.colour, 8));
    render::glEnableClientState(gl::kColorArray);
  }
  if (format & 0x400) {
    // Bit 0x200 stands for 16 more bytes after the colour. Format 0x700 has no coordinate sets, so
    // the colour is at 24, after_colour at 40, and the two attributes read from 56 and 72.
    uint32_t first = layout.after_colour + ((format & 0x200) ? 16 : 0);
    EnableAttribute(1, 4, source.stride, source.At(first, 10));
    EnableAttribute(7, 4, source.stride, source.At(first + 16, 11));
  }
  if (draw.blend_vertex_buffer != 0u && buffer_objects) SetBlendArrays(draw, format, source.stride, layout, table);
  render::glSelectBufferDeclaration(1);
}

// Tests the same format bits and buffer conditions as SetSpriteMeshArrays. An array left enabled
// would make the next draw read through a stale pointer.
void ResetSpriteMeshArrays(uint32_t descriptor) {
  const SpriteGroupDraw& draw = *GuestRecord<SpriteGroupDraw>(descriptor);
  uint32_t format = GuestRecord<SpritePart>(draw.part)->vertex_format;
  bool buffer_objects = gSpritePackageHeader->buffer_objects != 0;
  bool blend = draw.blend_vertex_buffer != 0u && buffer_objects;
  if (format & 0x4) render::glDisableVertexAttribArrayARB(6);
  if (format & 0x100) render::glDisableClientState(gl::kColorArray);
  if (format & 0x400) {
    render::glDisableVertexAttribArrayARB(1);
    render::glDisableVertexAttribArrayARB(7);
  }
  if (blend) {
    // Disables all four whatever the format is; disabling an attribute array that is already off
    // has no effect in GL.
    for (uint32_t index : {1u, 4u, 7u, 5u}) render::glDisableVertexAttribArrayARB(index);
  }
  if (draw.vertex_buffer != 0u && buffer_objects) render::glBindBuffer(gl::kArrayBuffer, 0);
  if (draw.index_buffer != 0u) render::glBindBuffer(gl::kElementArrayBuffer, 0);
  render::glMatrixMode(gl::kTexture);
  TextureUnitTable table;
  // Repeats the claiming pass to find the units that were switched on, then gives each an identity
  // matrix so that a later draw does not inherit this group's texture transform.
  ForEachClaimedUnit(draw, table, [&](uint32_t unit, uint32_t, uint32_t) {
    render::glClientActiveTexture(gl::kTexture0 + unit);
    render::glDisableClientState(gl::kTextureCoordArray);
    render::glActiveTexture(gl::kTexture0 + unit);
    render::glLoadIdentity();
    if (blend) render::glDisableVertexAttribArrayARB(12 + unit);
  });
  render::glMatrixMode(gl::kModelview);
  // The loop leaves the last claimed unit active; later texture calls expect unit 0.
  render::glActiveTexture(gl::kTexture0);
  render::glSelectBufferDeclaration(0);
}

}  // namespace korvend::sprites
