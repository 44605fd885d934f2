#pragma once
// Texture names, bindings and the routines that put a texture record's
// storage and sampler settings on a Direct3D sampler unit. Records are
// referred to by their guest address (0 for none) in the binding words.

#include "game/render/gl/gl_capabilities.h"  // kGlPointSprite
#include "game/render/gl/gl_texture_state.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlTextureEnv = 0x2300;
constexpr uint32_t kGlTextureEnvMode = 0x2200;
constexpr uint32_t kGlTextureFilterControl = 0x8500;
constexpr uint32_t kGlTextureLodBias = 0x8501;
constexpr uint32_t kGlCoordReplace = 0x8862;

// The record a binding word refers to, or null; and the word for a record.
GlTextureObject* TextureRecordAt(uint32_t reference);
uint32_t TextureRecordReference(const GlTextureObject* record);

// The target's word in bound_by_kind, or null for a value outside
// 0x9000..0x900A.
be_u32* LookupTargetSlot(GlTextureState& block, uint32_t target);
// The record bound to the target's kind, or null. `is_cube`, when given, is
// set to whether that record is also the cube-map binding.
GlTextureObject* LookupBoundTexture(GlTextureState& block, uint32_t target, bool* is_cube = nullptr);

// Sets the alternate view when it is selected and present, else the primary
// texture when there is one; with neither the unit keeps what it had.
void ApplyTextureToUnit(GlTextureState& block, uint32_t unit, const GlTextureObject& record);
// With no record, takes the texture off the unit. With one, only when the
// unit holds the record's texture or alternate view. True when cleared.
bool UnbindTextureFromUnit(GlTextureState& block, uint32_t unit, const GlTextureObject* record);
// The record's texture and all its sampler fields onto the unit, in the
// device's fixed order of eleven calls.
void ApplySamplerState(GlTextureState& block, uint32_t unit, const GlTextureObject& record);

void GenTexturesCore(GlTextureState& block, int32_t count, uint32_t names);
void DeleteTexturesCore(GlTextureState& block, int32_t count, uint32_t names);
void BindTextureCore(GlTextureState& block, uint32_t target, uint32_t name);
// `value` is the one value word; only the LOD-bias and coordinate-replace cases use it.
void TexEnvCore(GlTextureState& block, uint32_t target, uint32_t pname, const be_u32* value);

// Hands out `count` names into the guest array `names`; with too few free,
// none: every entry reads 0.
void glGenTextures(int32_t count, uint32_t names);
void glDeleteTextures(int32_t count, uint32_t names);
void glBindTexture(uint32_t target, uint32_t name);
uint32_t glIsTexture(uint32_t name);
// 1 for a name in use whose record has an image defined (a device texture).
uint32_t IsTextureDefined(uint32_t name);
void glTexEnvf(uint32_t target, uint32_t pname, float value);

}  // namespace korvend::render
