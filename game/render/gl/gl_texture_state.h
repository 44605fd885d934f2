#pragma once
// The GL layer's texture block: the 1,200 texture records, the binding slots
// and the active texture unit.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlTextureCount = 1200;
constexpr uint32_t kGlTextureObjectBytes = 1252;
constexpr uint32_t kGlTextureBindingKindCount = 4;
constexpr uint32_t kGlTextureSamplerUnitCount = 16;

struct GlTextureObject {
  be_u32 flags;  // 0x80000000 in use; 0 for a free record
  uint8_t reserved_4[kGlTextureObjectBytes - 4];
};
KORVEND_RECORD_SIZE(GlTextureObject, kGlTextureObjectBytes);

constexpr uint32_t kGlTextureStateBytes = 0x175584;

struct GlTextureState {
  GlTextureObject records[kGlTextureCount];  // name n is record n - 1
  be_u32 free_hint;
  be_u32 bound_by_kind[kGlTextureBindingKindCount];
  be_u32 bound_by_unit[kGlTextureSamplerUnitCount];
  be_i32 active_unit;  // 0..15
  uint8_t reserved_16ed18[kGlTextureStateBytes - 0x16ED18];
};
KORVEND_RECORD_SIZE(GlTextureState, kGlTextureStateBytes);
KORVEND_FIELD_AT(GlTextureState, free_hint, 0x16ECC0);
KORVEND_FIELD_AT(GlTextureState, bound_by_kind, 0x16ECC4);
KORVEND_FIELD_AT(GlTextureState, bound_by_unit, 0x16ECD4);
KORVEND_FIELD_AT(GlTextureState, active_unit, 0x16ED14);

GlTextureState& TextureState();

}  // namespace korvend::render
