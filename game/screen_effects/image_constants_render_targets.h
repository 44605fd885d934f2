#pragma once
// Data of the title image that the render targets, the texture-stage pass
// and the layer merge read: the shared float constants, the texture
// environment values, the two diagnostics, the table's 21 descriptors and
// the module's two built-in program texts.

#include <array>
#include <cstdint>

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

namespace korvend::screen_effects {

// The zero of the screen effects (clear colour, the quad's near edges and
// depth, projection origin), the unit scale and the centre fraction.
extern ImageConstant<be_f32> kOriginValue;
extern ImageConstant<be_f32> kDefaultScale;
extern ImageConstant<be_f32> kDefaultAnchor;
// Factor of the first coordinate of a view-mapped stage.
extern ImageConstant<be_f32> kViewMapFactor;

// GL enumerants as floats for glTexEnvf, by role.
inline constexpr uint32_t kEnvValueCount = 10;
extern ImageConstant<std::array<be_f32, kEnvValueCount>> kEnvValue;

extern ImageConstant<core::ImageText<48>> kPushDiagnosticFormat;
extern ImageConstant<core::ImageText<48>> kPopDiagnosticFormat;

struct RenderTargetDescriptor {
  be_i32 width_spec;   // > 0 pixels; 0 the view width; < 0 the view width halved -spec times
  be_i32 height_spec;  // the same with the view height
  be_u32 color_format;
  uint8_t has_depth;  // non-zero: 24 depth and 8 stencil bits
  uint8_t unread_13[3];
  be_u32 texture_target;
  be_u32 surface_options;  // 0, or the option word for SetRenderTargetSurfaceOptions
};
KORVEND_RECORD_SIZE(RenderTargetDescriptor, 24);
KORVEND_FIELD_AT(RenderTargetDescriptor, color_format, 8);
KORVEND_FIELD_AT(RenderTargetDescriptor, has_depth, 12);
KORVEND_FIELD_AT(RenderTargetDescriptor, texture_target, 16);
KORVEND_FIELD_AT(RenderTargetDescriptor, surface_options, 20);

extern ImageConstant<std::array<RenderTargetDescriptor, 21>> kRenderTargetDescriptors;

// The built-in programs' texts and their fixed lengths.
inline constexpr uint32_t kBuiltinVertexProgramLength = 460;
inline constexpr uint32_t kBuiltinFragmentProgramLength = 944;
extern ImageConstant<core::ImageText<kBuiltinVertexProgramLength + 1>> kBuiltinVertexProgramText;
extern ImageConstant<core::ImageText<kBuiltinFragmentProgramLength + 1>> kBuiltinFragmentProgramText;

}  // namespace korvend::screen_effects
