#pragma once
// The GL layer's state-buffer block: 32 sets of 15 Direct3D state buffers
// made at set-up.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlStateBufferSetCount = 32;
constexpr uint32_t kGlStateBuffersPerSet = 15;

struct GlStateBufferSets {
  be_u32 sets[kGlStateBufferSetCount][kGlStateBuffersPerSet];
};
KORVEND_RECORD_SIZE(GlStateBufferSets, 1920);

GlStateBufferSets& StateBufferSets();

}  // namespace korvend::render
