#pragma once
// Texture parameters: each call stores the device code and the value as
// passed in the record bound to the target's kind, and writes the device
// code to the active unit's sampler at once. Also the choice between a
// record's primary texture and its alternate view, which follows the filters.

#include "game/render/gl/gl_texture_state.h"

#include <cstdint>
#include <optional>

namespace korvend::render {

constexpr uint32_t kGlTextureWidth = 0x1000;
constexpr uint32_t kGlTextureHeight = 0x1001;
constexpr uint32_t kGlTextureBorderColor = 0x1004;
constexpr uint32_t kGlTextureMagFilter = 0x2800;
constexpr uint32_t kGlTextureMinFilter = 0x2801;
constexpr uint32_t kGlTextureWrapS = 0x2802;
constexpr uint32_t kGlTextureWrapT = 0x2803;
constexpr uint32_t kGlTextureWrapR = 0x8072;
constexpr uint32_t kGlTextureBaseLevel = 0x813C;
constexpr uint32_t kGlTextureMaxLevel = 0x813D;
constexpr uint32_t kGlTextureMaxAnisotropy = 0x84FE;
constexpr uint32_t kGlTextureCompareMode = 0x884C;
constexpr uint32_t kGlTextureCompareFunc = 0x884D;
constexpr uint32_t kGlCompareRToTexture = 0x884E;

constexpr uint32_t kGlNearest = 0x2600;
constexpr uint32_t kGlLinear = 0x2601;
constexpr uint32_t kGlNearestMipmapNearest = 0x2700;
constexpr uint32_t kGlLinearMipmapNearest = 0x2701;
constexpr uint32_t kGlNearestMipmapLinear = 0x2702;
constexpr uint32_t kGlLinearMipmapLinear = 0x2703;

constexpr uint32_t kGlClamp = 0x2900;
constexpr uint32_t kGlRepeat = 0x2901;
constexpr uint32_t kGlClampToBorder = 0x812D;
constexpr uint32_t kGlClampToEdge = 0x812F;
constexpr uint32_t kGlMirroredRepeat = 0x8370;
constexpr uint32_t kGlMirrorClamp = 0x8742;
constexpr uint32_t kGlMirrorClampToEdge = 0x8743;
constexpr uint32_t kGlMirrorClampToBorder = 0x8912;

// The device address code of a GL wrap mode, or nothing for an unknown one.
std::optional<uint32_t> MapWrapMode(uint32_t wrap);

// `values` are read in the parameter's own type (floats for the LOD bias,
// anisotropy and border colour, integers otherwise), whatever the caller.
void TexParameterCore(GlTextureState& block, uint32_t target, uint32_t pname, const be_u32* values);
// Selects the record's alternate view when all its filters are point
// filters (and back), re-applying kind 0 when the selection changes.
void UpdateAlternateSelection(GlTextureState& block, GlTextureObject& record);
// Kind 0's record onto the active unit when that unit has a binding;
// otherwise kind 0 and the unit are unbound.
void ReapplyKind0Binding(GlTextureState& block);
// One result word (four for the border colour); nothing for an unknown
// parameter, no bound record or a level above 12.
void GetTexParameterCore(GlTextureState& block, uint32_t target, uint32_t level, uint32_t pname, be_u32* result);

void glTexParameteri(uint32_t target, uint32_t pname, int32_t value);
void glTexParameterf(uint32_t target, uint32_t pname, float value);
void glTexParameterfv(uint32_t target, uint32_t pname, uint32_t values);
void glGetTexLevelParameteriv(uint32_t target, uint32_t level, uint32_t pname, uint32_t result);

}  // namespace korvend::render
