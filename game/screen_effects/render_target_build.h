#pragma once
// The table's build from its descriptors and its release, the module's six
// program slots with the two built-in programs, and the program operations
// other modules use for their own render-target programs.

#include <array>
#include <cstdint>

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::screen_effects {

inline constexpr uint32_t kProgramSlotCount = 6;
inline constexpr uint32_t kBuiltinVertexSlot = 0;
inline constexpr uint32_t kBuiltinFragmentSlot = 2;
extern GuestGlobal<std::array<be_u32, kProgramSlotCount>> gRenderTargetPrograms;

// The game's BuildRenderTargets: every entry from its descriptor (entry 1
// takes entry 0's depth texture), then the two built-in programs into slots
// 0 and 2. A table built already is released first.
void SetupRenderTargetShaders();
// Releases and clears every entry and hands the six program names to the
// program delete.
void ReleaseRenderTargets();
// Compiles a zero-terminated program text for program_target into a new
// program whose name goes to `slot`; the program stays bound. 1.
uint32_t SetupRenderTargetShader(uint32_t text, uint32_t slot, uint32_t program_target);
// The GL layer's program delete, which keeps every program.
void DeleteRenderTargetShader(uint32_t name);

// A descriptor's size: > 0 as given, else the view size (truncated,
// saturating), halved -spec times, and at least 1 after a halving.
int32_t DescriptorSize(int32_t spec, float view_size);

}  // namespace korvend::screen_effects
