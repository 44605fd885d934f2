/*
 * Turns a sprite material into GL state and shader options, and takes its textures and blending
 * out again. BindSpriteMaterial binds the stages' textures, sets blending and culling, chooses the
 * shader options, binds the program and loads the lighting colours. ResetSpriteMaterialLayers is
 * its counterpart and must be given the same material, because it reads the stages and flags again
 * to know what to undo. A stage whose texture index is -1 is unused and is skipped throughout.
 */
#include "game/sprites/sprite_mesh_material.h"

#include "game/math/image_constants_math.h"
#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_blend_state.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_lighting.h"
#include "game/render/gl/gl_program_parameters.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_parameters.h"
#include "game/render/shader_options.h"
#include "game/sprites/image_constants_sprite_meshes.h"
#include "game/sprites/sprite_gl_names.h"
#include "game/sprites/sprite_mesh_draw.h"
#include "game/sprites/sprite_model_records.h"
#include "game/sprites/sprite_package_records.h"
#include "generated/default/guest_pointer.h"

#include <cstddef>

namespace korvend::sprites {
namespace {

constexpr uint32_t kStageKindFlat = 8;
constexpr uint32_t kStageKindSecondTarget = 9;
// Bits 22..28, the same seven bits BindStage builds the bias from, so the reset touches the bias
// just where a bind could have set it.
constexpr uint32_t kStageLodBits = 0x1FC00000;
constexpr uint32_t kVertexProgramSelectParameter = 64;

uint32_t StageKind(const SpriteTextureStage& stage) { return stage.kind & 0xF; }
uint32_t StageTarget(const SpriteTextureStage& stage) {
  return StageKind(stage) == kStageKindSecondTarget ? gl::kSecondTextureTarget : gl::kTextureTarget;
}

// The texture count of the package whose name table this is; 0 when no slot
// owns it.
uint32_t TextureCountOfTable(uint32_t table) {
  // The descriptor carries only the table's address, so its size is found by searching the slots
  // for the owner. A result of 0 makes StageTextureName reject any index.
  for (int32_t slot = 0; slot < kSpritePackageSlotCount; ++slot) {
    const SpritePackageSlot& record = SpritePackageSlotAt(SpritePackageSlotAddress(slot));
    if (record.texture_names == table) return record.texture_count;
  }
  return 0;
}

// The renderer name of the stage's texture. A package without textures has
// no table, and a model file's index may lie past the package's textures:
// both bind texture 0 rather than read outside the table.
uint32_t StageTextureName(const SpriteGroupDraw& draw, const SpriteTextureStage& stage) {
  uint32_t table = draw.texture_names;
  if (table == 0) return 0;
  // Held in 64 bits so that adding the base cannot overflow, and so that the comparison with the
  // unsigned count is made on signed values.
  int64_t index = int32_t{stage.texture_index};
  // With base 4, stage index 2 reads entry 6; a negative base leaves the index at 2.
  if (draw.texture_base >= 0) index += int32_t{draw.texture_base};
  if (index < 0 || index >= TextureCountOfTable(table)) return 0;
  return GuestRecord<be_u32>(table)[index];
}

// Mirroring wins when both bits are set, and clamping applies when neither is. With flags 0x06, S
// (bits 0x04 and 0x01) is mirrored and T (bits 0x08 and 0x02) repeats.
uint32_t WrapMode(uint32_t flags, uint32_t mirrored, uint32_t repeat) {
  if (flags & mirrored) return gl::kMirroredRepeat;
  if (flags & repeat) return gl::kRepeat;
  return gl::kClampToEdge;
}

// Makes unit i active first, because the bind, the wrap modes and the bias all act on the active
// unit.
void BindStage(const SpriteGroupDraw& draw, const SpriteTextureStage& stage, uint32_t i) {
  render::glActiveTexture(gl::kTexture0 + i);
  uint32_t target = StageTarget(stage);
  render::glBindTexture(target, StageTextureName(draw, stage));
  uint32_t flags = stage.flags;
  render::glTexParameteri(target, gl::kWrapS, static_cast<int32_t>(WrapMode(flags, 0x04, 0x01)));
  render::glTexParameteri(target, gl::kWrapT, static_cast<int32_t>(WrapMode(flags, 0x08, 0x02)));
  // Joins bits 24..28 as the high part and 22..23 as the low part: flags 0x01400000 give (1 << 2)
  // | 1 = 5 steps of bias. The value is unsigned, 0..127, and 0 leaves the bias as it is, which
  // relies on the reset having cleared the last one.
  uint32_t lod = (((flags >> 24) & 0x1F) << 2) | ((flags >> 22) & 0x3);
  if (lod != 0) {
    render::glTexEnvf(gl::kTextureFilterControl, gl::kTextureLodBias, static_cast<float>(lod) * *kSpriteLodBiasStep);
  }
}

// Bit 0x4 overrides the two blend bits. Binding and resetting both ask this function, so blending
// is restored exactly for the materials that changed it.
bool Blends(uint32_t flags) { return (flags & 0x4) == 0 && (flags & 0x3) != 0; }

void ApplyBlend(uint32_t flags) {
  if (!Blends(flags)) return;
  render::glBlendEquation(SpriteBlendEquationEntry((flags >> 13) & 0x7));
  // The source factor's index is split: bit 8 is worth 8 and bits 5..7 hold the rest. Flags 0x0D21
  // give source 8 + 1 = 9, destination 6 and equation 0.
  uint32_t source = ((flags >> 8) & 0x1) * 8 + ((flags >> 5) & 0x7);
  render::glBlendFunc(SpriteBlendFactorEntry(source), SpriteBlendFactorEntry((flags >> 9) & 0xF));
}

void SetFrontMaterial(uint32_t material) {
  render::glMaterialfv(gl::kFront, gl::kDiffuse, GuestPtr<const be_f32>(material + offsetof(SpriteMaterial, diffuse)));
  render::glMaterialfv(gl::kFront, gl::kAmbient, GuestPtr<const be_f32>(material + offsetof(SpriteMaterial, ambient)));
  render::glMaterialfv(gl::kFront, gl::kSpecular,
                       GuestPtr<const be_f32>(material + offsetof(SpriteMaterial, specular)));
  render::glMaterialfv(gl::kFront, gl::kEmission,
                       GuestPtr<const be_f32>(material + offsetof(SpriteMaterial, emission)));
  render::glMaterialf(gl::kFront, gl::kShininess, GuestRecord<SpriteMaterial>(material)->shininess);
}

// 3 for stage flag value 1, 2 for 4, else 1.
uint32_t StageOptionValue(const SpriteTextureStage& stage) {
  // Bits 5..9 of the flags; for example, flags 0x80 give f = 4 and so option value 2.
  uint32_t f = (stage.flags >> 5) & 0x1F;
  if (f == 1) return 3;
  if (f == 4) return 2;
  return 1;
}

// Options 10 and 11 depend on the stage's kind, the others on its position. Option 11 holds the
// stage number plus one, so stage 0 of kind 8 or 9 sets it to 1. Stages 6 and 7 have no option of
// their own.
void SetStageOptions(const SpriteTextureStage& stage, uint32_t j) {
  uint32_t kind = StageKind(stage);
  if (kind == kStageKindSecondTarget) {
    render::SetShaderOption(10, 1);
    render::SetShaderOption(11, j + 1);
  } else if (kind == kStageKindFlat) {
    render::SetShaderOption(11, j + 1);
  }
  if (j < 4) {
    render::SetShaderOption((*kSpriteStageOptionNumbers)[j], StageOptionValue(stage));
  } else if (j == 4) {
    render::SetShaderOption(12, 1);
  } else if (j == 5) {
    render::SetShaderOption(14, 1);
  }
}

}  // namespace

// Needs the whole descriptor, not just the material, because texture names come from the package's
// table and the shader options also depend on the group and the part.
void BindSpriteMaterial(uint32_t descriptor) {
  const SpriteGroupDraw& draw = *GuestRecord<SpriteGroupDraw>(descriptor);
  uint32_t material_address = draw.material;
  const SpriteMaterial& material = *GuestRecord<SpriteMaterial>(material_address);
  for (uint32_t i = 0; i < kSpriteTextureStages; ++i) {
    if (material.stages[i].texture_index != -1) BindStage(draw, material.stages[i], i);
  }
  uint32_t flags = material.flags;
  ApplyBlend(flags);
  // Culling is set both ways on each bind because ResetSpriteMaterialLayers does not restore it;
  // otherwise a material with bit 0x8 would leave culling off for the next one.
  if (flags & 0x8) {
    render::glDisable(gl::kCullFace);
  } else {
    render::glEnable(gl::kCullFace);
  }
  // A four-bit selector counted from 1, with 0 for none. Options 0x0C00 give 3, and the vertex
  // program receives 2.0. The same bits turn on option 3 in SetSpriteMeshShaderOptions.
  uint32_t select = (material.options >> 10) & 0xF;
  if (select != 0) {
    float zero = *math::kZero;
    render::glProgramEnvParameter4fARB(gl::kVertexProgram, kVertexProgramSelectParameter,
                                       static_cast<float>(select - 1), zero, zero, zero);
  }
  SetSpriteMeshShaderOptions(descriptor);
  uint32_t name = gSpritePackageHeader->shader_name_override;
  // The header's override replaces the material's own shader name, but the options chosen above
  // stay those of the material.
  render::BindShaderRecordByName(name != 0 ? name : material_address + offsetof(SpriteMaterial, shader_name));
  SetFrontMaterial(material_address);
}

// Takes the material's address rather than a descriptor, since DrawSpriteMesh calls it for the
// previous material after moving on to another group. The stages must still read as they did at
// the bind, or the wrong units and targets would be cleared.
void ResetSpriteMaterialLayers(uint32_t material_address) {
  const SpriteMaterial& material = *GuestRecord<SpriteMaterial>(material_address);
  float bias = *math::kZero;
  for (uint32_t i = 0; i < kSpriteTextureStages; ++i) {
    const SpriteTextureStage& stage = material.stages[i];
    if (stage.texture_index == -1) continue;
    render::glActiveTexture(gl::kTexture0 + i);
    uint32_t target = StageTarget(stage);
    // Units 4..7 are sampled by the shaders alone; only 0..3 have a target switch.
    if (i < 4) render::glDisable(target);
    render::glBindTexture(target, 0);
    if (stage.flags & kStageLodBits) render::glTexEnvf(gl::kTextureFilterControl, gl::kTextureLodBias, bias);
  }
  // The loop leaves the last used unit active, so unit 0 is made current again for later texture
  // calls.
  render::glActiveTexture(gl::kTexture0);
  if (Blends(material.flags)) {
    render::glBlendEquation(gl::kFuncAdd);
    // Puts back plain alpha blending, the state that materials without blend flags draw with,
    // since ApplyBlend leaves it alone for them.
    render::glBlendFunc(gl::kSrcAlpha, gl::kOneMinusSrcAlpha);
  }
}

void SetSpriteMeshShaderOptions(uint32_t descriptor) {
  const SpriteGroupDraw& draw = *GuestRecord<SpriteGroupDraw>(descriptor);
  const SpriteGroup& group = *GuestRecord<SpriteGroup>(draw.group);
  const SpritePart& part = *GuestRecord<SpritePart>(draw.part);
  const SpriteMaterial& material = *GuestRecord<SpriteMaterial>(draw.material);
  // Options are built up from a reset on each call, so the code below sets only those that depart
  // from the reset state.
  render::ResetShaderOptions();
  uint32_t format = part.vertex_format;
  // Format bit 0x400 takes precedence over blending. The second case tests the same two conditions
  // as SetSpriteMeshArrays, so option 15 is 2 only when the blend arrays are set as well.
  if (format & 0x400) {
    render::SetShaderOption(15, 1);
  } else if (draw.blend_vertex_buffer != 0u && gSpritePackageHeader->buffer_objects != 0) {
    render::SetShaderOption(15, 2);
  }
  uint32_t options = material.options;
  if ((options & 0x10) == 0) render::SetShaderOption(4, 0);
  if (options & 0x3C00) render::SetShaderOption(3, 1);
  if (group.flags & 0x1) render::SetShaderOption(13, 1);
  if (material.flags & 0x100000) render::SetShaderOption(2, 0);
  if (format & 0x100) render::SetShaderOption(1, 1);
  for (uint32_t j = 0; j < kSpriteTextureStages; ++j) {
    if (material.stages[j].texture_index != -1) SetStageOptions(material.stages[j], j);
  }
}

}  // namespace korvend::sprites
